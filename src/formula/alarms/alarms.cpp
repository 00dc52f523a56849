/*
 * Runs alarm formulas at the last record of the working table and keeps past firings in a ring.
 * The caller evaluates a condition list, may pass the fired ones to push_alarm_record, and moves
 * between records with the slot functions. The set of reported failures outlives an evaluation, so
 * a condition that keeps failing gives one message until it succeeds or forget_alarm_failures
 * clears the set.
 */
#include "formula/alarms/alarms.h"

#include <exception>
#include <set>

#include "core/draw/draw_table.h"
#include "core/globals.h"
#include "formula/compile/compiler.h"
#include "formula/globals.h"

namespace {

// The conditions (caption and formula) already reported as failing.
std::set<std::pair<std::string, std::string>> reported_failures;

std::string failure_text(const talarminfodata& c, const std::string& reason) {
    return "警报条件“" + c.str_caption + "”无法计算（" + reason + "），已跳过。";
}

} // namespace

std::string alarm_period_label(int32_t qh) {
    if (qh == PREDICT_QH)
        return "预测期";
    return std::to_string(qh) + "期";
}

alarm_evaluation evaluate_alarm_conditions(const std::vector<talarminfodata>& conditions) {
    alarm_evaluation out;
    if (!work_dm || work_dm->is_empty())
        return out;
    // Must precede the loop, which parses through gs_compiler; after the first call it changes
    // nothing.
    create_formula_engine();
    for (const talarminfodata& c : conditions) {
        std::string reason;
        // Compiling calls every getter at the current record, so the cursor goes to the last
        // record first; a getter or function that raises may leave it anywhere.
        work_dm->last();
        try {
            tbtree_handle tree = gs_compiler->parse(c.str_zb);
            if (!tree) {
                reason = "公式有误";
            } else {
                work_dm->last();
                if (tree->evaluate() == 1)
                    out.fired.push_back(c);
            }
        } catch (const std::exception& e) {
            reason = e.what();
        }
        const auto key = std::make_pair(c.str_caption, c.str_zb);
        // Success drops the key, so a later failure is reported anew; for a key already present
        // insert gives false in second, which keeps a repeated failure silent.
        if (reason.empty())
            reported_failures.erase(key);
        else if (reported_failures.insert(key).second)
            out.new_failures.push_back(failure_text(c, reason));
    }
    work_dm->last();
    return out;
}

void forget_alarm_failures() {
    reported_failures.clear();
}

std::string push_alarm_record(talarm_calc& ring, std::vector<talarminfodata> fired, int32_t qh) {
    // b_cur moves before the writes, so afterwards it names the newest record; from
    // ALARM_HISTORY_SIZE - 1 it wraps to 0.
    ring.b_cur = uint8_t((ring.b_cur + 1) % ALARM_HISTORY_SIZE);
    ring.history[ring.b_cur] = std::move(fired);
    ring.str_qs[ring.b_cur] = alarm_period_label(qh);
    return ring.str_qs[ring.b_cur];
}

uint8_t alarm_oldest_slot(const talarm_calc& ring) {
    // The slot after the newest is the one the next push overwrites.
    return uint8_t((ring.b_cur + 1) % ALARM_HISTORY_SIZE);
}

uint8_t alarm_prior_slot(uint8_t slot) {
    return slot == 0 ? uint8_t(ALARM_HISTORY_SIZE - 1) : uint8_t(slot - 1);
}

uint8_t alarm_next_slot(const talarm_calc& ring, uint8_t slot) {
    if (slot == ring.b_cur)
        return slot;
    return uint8_t((slot + 1) % ALARM_HISTORY_SIZE);
}

std::string alarm_window_title(const std::string& label) {
    return "警报信息（截至" + label + "）";
}
