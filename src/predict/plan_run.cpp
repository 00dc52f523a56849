/*
 * Replays one item's formula over the records of work_dm and turns the events into the lines of
 * the plan text. run_ssjh checks the formula, gets the setup from ssjh_setup_of, and then replays
 * inside an ssjh_issue_scope, which holds the appended issue for just that long. ssjh_start_record
 * counts on that issue being the last record, so it must be called while the scope is alive. Each
 * event reaches plan_line through a callback, and the totals are added after the scope has ended.
 * plan_search.cpp uses the same setup, scope and start record, so both begin at the same place.
 */
#include "predict/plan_run.h"

#include "combination/filter_kernel.h"
#include "core/convert.h"
#include "core/draw/cp_styles.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/text/gbk.h"
#include "core/text/number_text.h"
#include "formula/compile/compiler.h"
#include "predict/plan_items.h"

namespace {

// Longer plan texts are cut when the item asks for it, at a whole character.
constexpr size_t SHORT_TEXT_BYTES = 31;

// Length is measured in GBK bytes, where a Chinese character takes two, so the cut is made in that
// encoding and converted back. gbk_prefix_length keeps the cut from splitting a character.
std::string shortened(const std::string& text) {
    const std::string gbk = utf8_to_gbk(text);
    if (gbk.size() <= SHORT_TEXT_BYTES)
        return text;
    return gbk_to_utf8(gbk.substr(0, gbk_prefix_length(gbk, SHORT_TEXT_BYTES))) + "...(略)";
}

// "奖号:02 04 06", and "-" with the second area's numbers when the layout has one.
std::string draw_text(const tdm_rec& r) {
    const auto numbers = [&](int32_t first, int32_t count) {
        std::string s;
        for (int32_t i = first; i < first + count; ++i)
            s += (s.empty() ? "" : " ") + format_two_digits(r.fields[i]);
        return s;
    };
    std::string s = "奖号:" + numbers(1, main_count);
    if (sub_count > 0)
        s += "-" + numbers(main_count + 1, sub_count);
    return s;
}

std::string plan_line(const ssjh_plan_event& e, const std::string& type, const std::string& label,
                      const std::string& values) {
    const bool pick = type == "任选";
    std::string s = short_period_text(e.start_period) + "-" + short_period_text(e.end_period) + "期计划 ";
    switch (e.outcome) {
    case plan_outcome::running:
        // A running plan returns here, before a record is read for its draw, since the issue it
        // waits for has no numbers yet.
        return s + "第[" + std::to_string(e.issue) + (pick ? "]期     " : "]期  ") + label + "【" + values +
               "】 " + "计划进行中......     ";
    case plan_outcome::hit:
        s +=
            "中 " + std::to_string(e.issue) + (pick ? "期中" + std::to_string(e.hit_count) + "个 " : "期中 ");
        break;
    case plan_outcome::miss:
        s += pick ? "错          " : "错       ";
        break;
    }
    const tdm_rec& r = work_dm->record(e.record);
    return s + label + "【" + values + "】 " + short_period_text(r.fields[0]) + "期" + draw_text(r);
}

} // namespace

bool is_first_issue_of_day(int64_t period) {
    const std::string text = std::to_string(period);
    // 160101001 has nine characters, so the text from index 6 is "001" and the result is true;
    // 160101012 gives "012" and false. Periods of four characters or fewer end before the part and
    // give false.
    const size_t at = text.size() < 7 ? 4 : 6;
    if (at >= text.size())
        return false;
    const std::optional<int32_t> v = try_str_to_int(text.substr(at, 3));
    return v && *v == 1;
}

int32_t ssjh_start_record(const tzhgl_ssjh_item_data& item, bool from001) {
    const t_s_dm& dm = *work_dm;
    const int32_t last = dm.record_count();
    if (from001) {
        // Begins one before the last because the last record is the appended issue, which has no
        // draw. If no record qualifies, the run starts at the appended issue itself.
        for (int32_t rec = last - 1; rec >= 1; --rec)
            if (is_first_issue_of_day(dm.record(rec).fields[0]))
                return rec;
        return last;
    }
    if (item.b_ssjh_fix_qsq != 0)
        return record_of_period(dm, item.i_ssjh_fix_qsq).value_or(1);
    // With the appended issue as record 101 and a window of 50, the run starts at record 51. A
    // window longer than the table starts at record 1.
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t(last) - item.i_ssjh_qs, 1, last));
}

ssjh_item_setup ssjh_setup_of(const tzhgl_ssjh_item_data& item, bool sort) {
    ssjh_item_setup out;
    const std::string& type = item.str_ssjh_item_type;
    const std::optional<plan_value_range> range = get_item_value_range(type);
    if (!range) {
        out.error = "指标代码有误！";
        return out;
    }
    // This has to precede the narrowing casts below: a range such as 0..10^12 - 1 would not
    // survive them, but is refused here by its size.
    if (range->size() < 1 || range->size() > SSJH_VALUE_CAPACITY) {
        out.error = "该项目的取值范围有" + std::to_string(std::max<int64_t>(range->size(), 0)) +
                    "个值，计划只能排列1到" + std::to_string(SSJH_VALUE_CAPACITY) + "个值，无法计算！";
        return out;
    }
    // The tree compiled for the range is gone by now, so the code is compiled again for the
    // replay. setup keeps only a raw pointer to this tree, so the returned struct must outlive
    // each use of its setup.
    if (is_indicator_item(type))
        out.indicator = compile_or_empty(indicator_item_code(type));
    out.setup = {type,
                 item.b_ssjh_style,
                 item.i_ssjh_hmgs,
                 item.i_ssjh_zq,
                 sort,
                 static_cast<int32_t>(range->from),
                 static_cast<int32_t>(range->to),
                 cur_cp_index >= 0 && cur_cp_index < CP_KIND_COUNT && cp_styles[cur_cp_index].lotto_type == 1,
                 out.indicator.get()};
    return out;
}

ssjh_issue_scope::ssjh_issue_scope() {
    t_s_dm& dm = *work_dm;
    if (dm.record_count() > 0 && dm.field(0) == PREDICT_QH)
        dm.delete_record(false);
    // The new period is the last one plus 1, or 1 in an empty table.
    row.emplace(dm.record_count() > 0 ? checked_add(dm.record(dm.record_count()).fields[0], 1) : 1);
}

ssjh_issue_scope::~ssjh_issue_scope() {
    // The row has to go first; otherwise last() would leave the cursor on the record about to be
    // removed.
    row.reset();
    work_dm->last();
}

ssjh_run_result run_ssjh(const tzhgl_ssjh_item_data& item, const ssjh_run_options& options) {
    ssjh_run_result out;
    // ssjh_issue_scope looks for a prediction row through field(0), which names no record, so the
    // cursor is placed on the last one beforehand.
    work_dm->last();
    const std::string header = plan_header(item);
    out.lines = {header, ""};
    // A scheme number past the formulas gives an empty text, which ends the run as an empty
    // formula does.
    const std::string formula = item.b_ssjh_fa < item.gs.size() ? item.gs[item.b_ssjh_fa] : std::string();
    const ssjh_terms terms = compile_ssjh_formula(formula);
    if (terms.section_count == 0) {
        out.error = "公式栏不能为空!";
        show_message(out.error);
        return out;
    }
    const std::string& type = item.str_ssjh_item_type;
    const ssjh_item_setup prepared = ssjh_setup_of(item, options.sort);
    if (!prepared.error.empty()) {
        out.error = prepared.error;
        show_message(out.error);
        return out;
    }
    const ssjh_plan_setup& setup = prepared.setup;
    std::optional<std::vector<std::string>> names;
    if (is_indicator_item(type))
        names = get_shape_value_names(type, setup.from, setup.to);

    ssjh_replay replay;
    {
        // Declared before the start record is worked out and destroyed at the closing brace, also
        // when the replay throws.
        const ssjh_issue_scope issue;
        const std::string label = plan_label(item);
        replay = replay_ssjh(setup, terms, ssjh_start_record(item, options.from001),
                             [&](const ssjh_plan_event& e, const ssjh_plan_values& values) {
                                 std::string text = plan_value_text(setup, values, names);
                                 if (options.nolong)
                                     text = shortened(text);
                                 out.lines.push_back(plan_line(e, type, label, text));
                             });
    }
    // No return here: the plans finished before the failure still get their statistics below.
    if (!replay.formula_ok) {
        out.error = "公式有误或无权使用该公式，请核对！";
        show_message(out.error);
    }
    const ssjh_counters& c = replay.counters;
    out.counters = c;
    out.ssjh_values = replay.values;
    out.issues_left = replay.issues_left;
    out.lines.push_back("");
    out.lines.push_back("当前共有" + std::to_string(c.plans) + "个计划，其中错误" + std::to_string(c.errors) +
                        "个，正确率:" + (c.plans > 0 ? accuracy_text(c.plans - c.errors, c.plans) : "--") +
                        " %");
    out.lines.push_back("最大连对" + std::to_string(c.longest_right) + "个，当前连对" +
                        std::to_string(c.right_run) + "个，最大连错" + std::to_string(c.longest_error) +
                        "个，当前连错" + std::to_string(c.error_run) + "个");
    out.lines.push_back("");
    out.lines.push_back(header + " <善意提醒：小心参考，理性投资>");
    return out;
}
