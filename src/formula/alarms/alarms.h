// Evaluation of the formula alarms: every condition of alarm_infos at the latest record of the
// working table, and the history ring of the evaluations that fired.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/shell/alarm_files.h"

// The period label of a ring record: "预测期" for the prediction row, else the period + "期".
std::string alarm_period_label(int32_t qh);

struct alarm_evaluation {
    std::vector<talarminfodata> fired; // the conditions whose value is exactly 1, in list order
    // One text per condition that could not be compiled or evaluated this time and was not
    // reported before; a condition that fails at every data change is reported once.
    std::vector<std::string> new_failures;
};

// Compiles every condition anew and evaluates it at the last record of work_dm. A condition that
// gives no tree or raises is skipped and the others still run; the cursor ends on the last record.
alarm_evaluation evaluate_alarm_conditions(const std::vector<talarminfodata>& conditions);

// Forgets which failing conditions were reported, so they are reported again.
void forget_alarm_failures();

// Makes the fired conditions the newest record of the ring (replacing the oldest), labelled from
// the period qh of the latest working record. Returns the label.
std::string push_alarm_record(talarm_calc& ring, std::vector<talarminfodata> fired, int32_t qh);

// The ring record b_view_slot shows after each navigation command.
uint8_t alarm_oldest_slot(const talarm_calc& ring);
uint8_t alarm_prior_slot(uint8_t slot);
uint8_t alarm_next_slot(const talarm_calc& ring, uint8_t slot); // stays on the newest
// "警报信息（截至" + label + "）"
std::string alarm_window_title(const std::string& label);
