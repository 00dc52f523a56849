/*
 * Checks found conditions against a drawn period and repeats the search over past periods to count
 * how often its conditions held. The history run turns the search range into one window per step,
 * searches it, optionally tidies the result, then checks it on the period right after the window
 * and adds a report line. Formulas are evaluated through the global working table's cursor, which
 * the check puts back before it returns or throws. Conditions can also be copied into a custom
 * condition table, and a report written to a text file.
 */
#include "predict/extreme_conditions.h"

#include <algorithm>

#include "core/draw/draw_table.h"
#include "core/errors.h"
#include "core/globals.h"
#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "core/text/number_text.h"
#include "formula/compile/compiler.h"
#include "formula/interpreter/shared_formula_ops.h"
#include "formula/tree/tree.h"

namespace {

// Turns an unknown period into range_error, so callers can use the result as a record number
// without testing it.
int32_t record_or_raise(int32_t period) {
    const std::optional<int32_t> rec = record_of_period(*work_dm, period);
    if (!rec)
        throw range_error();
    return *rec;
}

std::string count_text(int32_t n) {
    return pad_text(std::to_string(n), " ", 4, false);
}

} // namespace

// Removes at most one mark, and only at the end of the line. This is what lets a condition be
// checked repeatedly without marks piling up.
std::string without_check_mark(const std::string& line) {
    for (const std::string_view mark : {EXTREME_MARK_RIGHT, EXTREME_MARK_WRONG})
        if (line.ends_with(mark))
            return line.substr(0, line.size() - mark.size());
    return line;
}

check_tally check_extreme_conditions(std::vector<extreme_condition>& conditions, int32_t period) {
    // The period is resolved before any line is touched, so an unknown one leaves the conditions
    // as they were. Old marks are then stripped from all lines up front: if a formula fails
    // midway, the lines from there on show no stale verdict, while earlier ones keep their new
    // marks.
    const int32_t rec = record_or_raise(period);
    for (extreme_condition& c : conditions)
        c.line = without_check_mark(c.line);
    t_s_dm& dm = *work_dm;
    const t_s_dm::cursor_mark mark = dm.mark_cursor();
    check_tally tally;
    try {
        for (extreme_condition& c : conditions) {
            // The cursor is set again for each condition, so every formula starts at the checked
            // record wherever the previous evaluation left it.
            dm.set_rec_no(rec);
            tbtree_handle root = compile_or_empty(c.formula);
            if (!root)
                throw engine_error("无权限使用该指标，或指标有误");
            const int32_t value = walk_value(*root);
            // A condition is right when its value on the checked record is one of its listed
            // values: with values 2 and 5, a result of 5 is right and 3 is wrong. An empty list is
            // always wrong.
            const bool right = std::find(c.values.begin(), c.values.end(), value) != c.values.end();
            c.line += right ? EXTREME_MARK_RIGHT : EXTREME_MARK_WRONG;
            ++(right ? tally.right : tally.wrong);
        }
    } catch (...) {
        dm.restore_cursor(mark);
        throw;
    }
    dm.restore_cursor(mark);
    return tally;
}

std::string check_summary(const check_tally& tally) {
    return "一共" + std::to_string(tally.right + tally.wrong) + "个条件,其中错误的条件" +
           std::to_string(tally.wrong) + "个,正确的条件" + std::to_string(tally.right) + "个";
}

void tidy_extreme_conditions(std::vector<extreme_condition>& conditions, int32_t tolerance) {
    std::erase_if(conditions,
                  [&](const extreme_condition& c) { return !formula_spread_ok(c.formula, tolerance); });
}

// Each window ends one record later than the one before. With a search range of records 11..20 and
// from..to at records 30..31, the steps are 21..30 checked on 31 and 22..31 checked on 32. A from
// later than to gives no steps.
std::vector<history_step> history_steps(int32_t start, int32_t end, int32_t from, int32_t to) {
    const int32_t s = record_or_raise(start);
    const int32_t e = record_or_raise(end);
    const int32_t h = record_or_raise(from);
    const int32_t m = record_or_raise(to);
    // The last window needs a following record to be checked on, so to may not be the final
    // record.
    if (m >= work_dm->record_count() || s > e)
        throw range_error();
    const auto period = [](int32_t rec) { return work_dm->record(rec).fields[0]; };
    std::vector<history_step> steps;
    for (int32_t end_rec = h; end_rec <= m; ++end_rec) {
        // A range starting at record 1 means all history, so its start stays put and the window
        // grows with each step. Otherwise the length is kept, cut short at record 1 when the
        // window would begin before the table.
        const int32_t start_rec = s == 1 ? 1 : std::max(1, end_rec - (e - s));
        steps.push_back({period(start_rec), period(end_rec), period(end_rec + 1)});
    }
    return steps;
}

std::string history_report_line(int32_t checked_period, const check_tally& tally) {
    return "预测" + std::to_string(checked_period) + "期 共" + count_text(tally.right + tally.wrong) +
           "个条件,其中错误条件" + count_text(tally.wrong) + "个,正确条件" + count_text(tally.right) + "个";
}

std::vector<std::string> history_report_tail(const std::vector<std::string>& indicator_lines) {
    std::vector<std::string> out{"", "上述结果依据以下指标搜索得出:"};
    out.insert(out.end(), indicator_lines.begin(), indicator_lines.end());
    return out;
}

history_run run_history_verification(const std::vector<std::string>& lines, extreme_search_options& options,
                                     int32_t from, int32_t to, const std::optional<int32_t>& tolerance,
                                     const std::function<void(int32_t step, int32_t steps)>& step,
                                     walk_control* control, const walk_wait_hook& wait) {
    // All windows are worked out before the loop, because each step overwrites the start and end
    // period in the caller's options. Those fields keep the values of the last step begun.
    const std::vector<history_step> steps = history_steps(options.start_period, options.end_period, from, to);
    const int32_t n = static_cast<int32_t>(steps.size());
    history_run run;
    std::vector<std::string> report;
    for (int32_t k = 0; k < n; ++k) {
        if (step)
            step(k + 1, n);
        options.start_period = steps[static_cast<size_t>(k)].start_period;
        options.end_period = steps[static_cast<size_t>(k)].end_period;
        // Progress restarts for each step's search; the step callback reports the position in the
        // whole run.
        if (control != nullptr)
            control->done = 0;
        extreme_search_result found = search_extreme_conditions(lines, options, control, wait);
        // Cancellation is tested before the result is used, so run.conditions still holds those of
        // the last completed step, marks included, and the report stays empty.
        if (found.cancelled || (control != nullptr && control->cancel)) {
            run.cancelled = true;
            return run;
        }
        // A negative failed_line means that no line failed. On failure the conditions found so far
        // are handed over with the message, but neither tidied nor checked, and the report is
        // dropped.
        if (found.failed_line >= 0) {
            run.message = found.message;
            run.conditions = std::move(found.conditions);
            return run;
        }
        run.conditions = std::move(found.conditions);
        // Tidying comes before the check, so removed conditions count neither as right nor as
        // wrong.
        if (tolerance)
            tidy_extreme_conditions(run.conditions, *tolerance);
        const check_tally tally =
            check_extreme_conditions(run.conditions, steps[static_cast<size_t>(k)].checked_period);
        report.push_back(history_report_line(steps[static_cast<size_t>(k)].checked_period, tally));
    }
    const std::vector<std::string> tail = history_report_tail(lines);
    report.insert(report.end(), tail.begin(), tail.end());
    run.report = std::move(report);
    return run;
}

std::string history_caption(int32_t step, int32_t steps) {
    return "特殊条件搜索 " + std::to_string(step) + "/" + std::to_string(steps);
}

std::string history_report_path() {
    return data_path("特殊条件搜索历史验证结果.txt");
}

// Every line, the last included, ends in CR LF, and the whole text is converted to GBK before the
// single write.
void write_history_report(const std::vector<std::string>& report) {
    std::string text;
    for (const std::string& line : report)
        text += line + "\r\n";
    write_file_atomic(history_report_path(), utf8_to_gbk(text));
}

export_outcome export_extreme_conditions(const std::vector<extreme_condition>& conditions,
                                         selfzb_target target, bool fault_tolerant) {
    if (target == selfzb_target::none)
        return {};
    tselfzb& table = selfzb_table(target);
    // Room is tested for the whole batch before the first append, so an export is all or nothing:
    // 5 conditions with room for 3 add none and return the message.
    const int32_t room = tselfzb::capacity - table.count;
    if (static_cast<int32_t>(conditions.size()) > room)
        return {false, "自定义指标条件表只能再容纳" + std::to_string(room) + "个条件，本次的" +
                           std::to_string(conditions.size()) + "个条件没有导出。"};
    for (const extreme_condition& c : conditions) {
        // Only the name, formula and values are carried over, with the caller's tolerance flag.
        // The display line stays behind, and any check mark with it.
        tselfzbnode node;
        node.name = c.name;
        node.formula = c.formula;
        node.values = c.values;
        node.fault_tolerant = fault_tolerant ? 1 : 0;
        append_selfzb(target, std::move(node));
    }
    return {true, {}};
}

std::string export_done_message(const std::string& area_name) {
    return "右下角列表中的条件现已成功导出到超强组号" + area_name +
           "过滤的自定义指标条件中。如果点击超强组号中的过滤按钮即可得到组号结果。";
}
