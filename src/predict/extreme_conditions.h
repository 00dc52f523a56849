// What the extreme condition search does with its found conditions: check them against a
// period, keep those whose values spread evenly, replay the search over past periods, and hand
// them to the combination workbench's custom-indicator tables.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "combination/condition_imports.h"
#include "predict/extreme_search.h"

constexpr const char* EXTREME_MARK_RIGHT = "---正确";
constexpr const char* EXTREME_MARK_WRONG = "---错误";

struct check_tally {
    int32_t right = 0;
    int32_t wrong = 0;
    bool operator==(const check_tally&) const = default;
};

// The line without a mark an earlier check appended.
std::string without_check_mark(const std::string& line);
// Marks every condition's line right or wrong by its formula's value at the record of period
// (a period of work_dm, otherwise range_error), replacing earlier marks. A formula that does not
// compile raises engine_error "无权限使用该指标，或指标有误" (the lines before it keep their new
// marks). The cursor is left where it was.
check_tally check_extreme_conditions(std::vector<extreme_condition>& conditions, int32_t period);
// "一共n个条件,其中错误的条件w个,正确的条件r个"
std::string check_summary(const check_tally& tally);

// Keeps the conditions whose formula passes formula_spread_ok with the tolerance, order kept.
void tidy_extreme_conditions(std::vector<extreme_condition>& conditions, int32_t tolerance);

// One step of the history verification: the search window and the period checked after it.
struct history_step {
    int32_t start_period;
    int32_t end_period;
    int32_t checked_period;
    bool operator==(const history_step&) const = default;
};
// The steps for verification periods from..to (window ends; periods of work_dm, to before the
// newest record, otherwise range_error), for the search window start..end: a window starting at
// the first record grows from it; any other keeps its width and slides (never before record 1).
std::vector<history_step> history_steps(int32_t start, int32_t end, int32_t from, int32_t to);
// "预测<period>期 共   n个条件,其中错误条件   w个,正确条件   r个" (counts right-aligned in 4).
std::string history_report_line(int32_t checked_period, const check_tally& tally);
// The report's closing lines: an empty line, the heading and every indicator line.
std::vector<std::string> history_report_tail(const std::vector<std::string>& indicator_lines);

// A whole verification of the lines for verification periods from..to, starting from the
// search options' window and moving it as history_steps does: per step a search, the optional
// tidy, a check against the period after the window, and a report line. step(k, n) is told
// before step k of n. A cancelled search, or one that stops at a failing line, ends the run
// without a report (cancelled, or message set). options keeps the last step's window.
struct history_run {
    std::vector<std::string> report;           // the whole report, tail included; empty when none
    std::vector<extreme_condition> conditions; // the last step's, with their marks
    bool cancelled = false;
    std::string message;
};
history_run run_history_verification(const std::vector<std::string>& lines, extreme_search_options& options,
                                     int32_t from, int32_t to, const std::optional<int32_t>& tolerance,
                                     const std::function<void(int32_t step, int32_t steps)>& step = nullptr,
                                     walk_control* control = nullptr, const walk_wait_hook& wait = nullptr);
// "特殊条件搜索 k/n", the caption while step k of n runs.
std::string history_caption(int32_t step, int32_t steps);
// The report's file in the data folder.
std::string history_report_path();
// Writes the report lines there (GBK, CRLF), atomically.
void write_history_report(const std::vector<std::string>& report);

// Appends every condition to the table (all or none): false when the table lacks room, with a
// message naming how many fit. fault_tolerant is given to each.
struct export_outcome {
    bool appended = false;
    std::string message;
};
export_outcome export_extreme_conditions(const std::vector<extreme_condition>& conditions,
                                         selfzb_target target, bool fault_tolerant);
// The message after a successful export to the area of that name.
std::string export_done_message(const std::string& area_name);
