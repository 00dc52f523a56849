/*
 * Translates a plan item into one workbench condition: a group of numbers with accepted counts, or
 * an indicator formula with accepted values, together with its list line and a message.
 * build_plan_condition cuts the three plan sections to N entries, matches the type and hands the
 * pieces to group_condition or selfzb_condition, the latter partly through met_condition. A
 * refusal comes back as a condition whose kind stays none and whose error is set.
 * set_plan_condition_fault is meant for the finished result.
 */
#include "predict/plan_conditions.h"

#include <algorithm>

#include "core/draw/cp_styles.h"
#include "core/globals.h"
#include "core/text/number_text.h"
#include "core/text/text_list.h"
#include "formula/compile/compiler.h"
#include "formula/tree/tree_routines.h"

namespace {

const char* const CODE_ERROR = "指标代码有误！";

// The first n entries of a present section.
std::vector<int32_t> first_values(const std::vector<int32_t>& section, int32_t n) {
    // A negative N would put the end before the beginning, hence the early return; an N larger
    // than the section is cut to its size.
    if (section.empty() || section[0] < 0 || n <= 0)
        return {};
    return {section.begin(), section.begin() + std::min<std::ptrdiff_t>(n, std::ssize(section))};
}

// Puts before and after around every value, so {3, 7} becomes ",3,7" for a formula or "3 7 " for a
// list line.
std::string joined(const std::vector<int32_t>& v, const std::string& before, const std::string& after) {
    std::string s;
    for (int32_t x : v)
        s += before + std::to_string(x) + after;
    return s;
}

std::string together(const std::vector<int32_t>& v) {
    return joined(v, "", "");
}

std::string group_message(std::string_view type, const char* list) {
    return "已将" + std::string(type) + "的预测期数据转换成过滤条件，可在超强组号中的" + list +
           "列表中查看，点击过滤即可得到投注结果。";
}

std::string selfzb_message(const std::string& name) {
    return "已将" + name +
           "预测数据转换成过滤条件，可在超强组号中的自定义指标列表中查看。点击过滤即可得到投注结果。";
}

plan_condition refused(std::string message) {
    plan_condition c;
    c.error = std::move(message);
    return c;
}

plan_condition group_condition(plan_condition_kind kind, const std::vector<int32_t>& numbers,
                               std::vector<int32_t> counts, std::string head, const std::string& count_word,
                               bool two_digits, std::string message) {
    // Checked before the copy below, which fills the group's slots from 1 up to the count and
    // leaves slot 0 alone.
    if (std::ssize(numbers) > GROUP_NUMBER_CAPACITY)
        return refused("一个号码组最多容纳" + std::to_string(GROUP_NUMBER_CAPACITY) +
                       "个号码，无法转换成过滤条件！");
    plan_condition c;
    c.kind = kind;
    for (size_t i = 0; i < numbers.size(); ++i) {
        c.group.numbers[i + 1] = static_cast<uint8_t>(numbers[i]);
        head += (two_digits ? format_two_digits(numbers[i]) : std::to_string(numbers[i])) + " ";
    }
    c.group.n = static_cast<uint8_t>(numbers.size());
    c.group.option = 0;
    // Built before the counts are moved away on the next line. Numbers 3 and 7 with counts 1 to 3
    // give "号码组: 03 07 ;命中个数:1 2 3 ".
    c.line_head = head + ";" + count_word + joined(counts, "", " ");
    c.group.values = std::move(counts);
    c.fault_mark = "容错";
    c.message = std::move(message);
    return c;
}

std::vector<int32_t> one_to(int32_t last) {
    std::vector<int32_t> v;
    for (int32_t i = 1; i <= last; ++i)
        v.push_back(i);
    return v;
}

plan_condition selfzb_condition(std::string name, std::string formula, std::vector<int32_t> allowed,
                                const std::string& value_text) {
    plan_condition c;
    c.kind = plan_condition_kind::indicator;
    c.node.name = name;
    c.node.formula = std::move(formula);
    c.node.values = std::move(allowed);
    c.line_head = name;
    // The leading blank parts the mark from the name; a group line needs none because its counts
    // end in one.
    c.fault_mark = " 容错";
    c.line_tail = " 取值: " + value_text;
    c.message = selfzb_message(name);
    return c;
}

// D, E and F: a formula that holds 1 when the plan is met.
plan_condition met_condition(std::string name, std::string formula, int32_t style) {
    // The formula is the same for both styles; dropping is expressed by accepting the result 0
    // instead of 1.
    const int32_t v = style == 0 ? 1 : 0;
    return selfzb_condition(std::move(name), std::move(formula), {v}, std::to_string(v) + " ");
}

std::string pair_text(const std::string& a, const std::string& b, const std::string& la,
                      const std::string& lb) {
    return "(in(" + a + la + ")=1)&(in(" + b + lb + ")=1)";
}

} // namespace

plan_condition build_plan_condition(std::string_view type, int32_t style, int32_t n,
                                    const ssjh_plan_values& values) {
    const std::vector<int32_t> v1 = first_values(values[0], n);
    const std::vector<int32_t> v2 = first_values(values[1], n);
    const std::vector<int32_t> v3 = first_values(values[2], n);
    const std::string l1 = joined(v1, ",", "");
    const std::string t(type);
    // The type name, not style, picks the accepted hit counts here: with main_count 3, 不定位胆码
    // accepts 1, 2 and 3, and 不定位杀码 accepts 0.
    if (type == "不定位胆码" || type == "不定位杀码")
        return group_condition(plan_condition_kind::number_group, v1,
                               type == "不定位胆码" ? one_to(main_count) : std::vector<int32_t>{0},
                               "号码组: ", "命中个数:", true, group_message(type, "出号设置"));
    if (type == "尾胆" || type == "杀尾")
        return group_condition(plan_condition_kind::tail_group, v1,
                               type == "尾胆" ? one_to(main_count) : std::vector<int32_t>{0},
                               "尾号组: ", "命中个数:", false, group_message(type, "尾号设置"));
    if (type == "组选复式" || type.find("任选") != std::string_view::npos) {
        std::vector<int32_t> counts;
        // With main_count 3, dropping accepts 0, 1 and 2; keeping accepts a single count, N capped
        // at main_count, so N = 5 gives 3.
        if (style != 0) {
            counts = one_to(main_count - 1);
            counts.insert(counts.begin(), 0);
        } else {
            counts = {n < main_count ? n : main_count};
        }
        return group_condition(plan_condition_kind::number_group, v1, std::move(counts),
                               "号码组: ", "出现个数:", false, group_message(type, "出号设置"));
    }
    const std::string tag = "(1:定码;0:杀码)";
    // The name shows the sections run together, as in "直选复式12-3-45" plus the tag, while the
    // formula lists them with commas, as in "in(z_num1,1,2)". build_zh_condition makes the same
    // formula, so the two have to change together.
    if (type == "直选复式")
        return met_condition("直选复式" + together(v1) + "-" + together(v2) + "-" + together(v3) + tag,
                             "(in(z_num1" + l1 + ")=1)&(in(z_num2" + joined(v2, ",", "") + ")=1)&(in(z_num3" +
                                 joined(v3, ",", "") + ")=1)",
                             style);
    if (type == "百十位复式" || type == "十个位复式" || type == "百个位复式") {
        const std::string p = type == "十个位复式" ? "z_num2" : "z_num1";
        const std::string q = type == "百十位复式" ? "z_num2" : "z_num3";
        return met_condition(t + together(v1) + "-" + together(v2) + tag,
                             pair_text(p, q, l1, joined(v2, ",", "")), style);
    }
    if (type == "不定位两码合差" || type == "不定位两码合值" || type == "不定位两码差值") {
        // The pairs are 1-2, 2-3 and 1-3: numbers 7, 8 and 1 give sum digits 5, 9 and 8 and
        // differences 1, 7 and 6. Section 1 alone supplies the values for both.
        const std::string sums = "(in((z_num1+z_num2)%10" + l1 + ")=1)#(in((z_num2+z_num3)%10" + l1 +
                                 ")=1)#(in((z_num1+z_num3)%10" + l1 + ")=1)";
        const std::string diffs = "(in(abs(z_num1-z_num2)" + l1 + ")=1)#(in(abs(z_num2-z_num3)" + l1 +
                                  ")=1)#(in(abs(z_num1-z_num3)" + l1 + ")=1)";
        const std::string formula = type == "不定位两码合值"   ? sums
                                    : type == "不定位两码差值" ? diffs
                                                               : sums + "#" + diffs;
        return met_condition(t + together(v1) + tag, formula, style);
    }
    if (type == "单选大底" || type == "组选大底") {
        // 杀码 allows the rest of the range, whatever its size (section 1 holds all of it).
        const std::vector<int32_t> allowed =
            style == 0 ? v1 : plan_section_entries(values[0], n, std::ssize(values[0]) - 1);
        std::string text;
        for (int32_t x : allowed) {
            std::string s = std::to_string(x);
            // Short codes are zero-padded for the list text alone, 35 becoming "035" with
            // main_count 3; the accepted values stay plain numbers. The test also keeps the
            // unsigned subtraction from wrapping.
            if (std::ssize(s) < main_count)
                s.insert(0, size_t(main_count) - s.size(), '0');
            text += s + " ";
        }
        return selfzb_condition(t, type == "单选大底" ? "z_dxhm" : "z_zxhm", allowed, text);
    }
    const size_t blank = type.find(' ');
    if (blank == std::string_view::npos)
        return refused(CODE_ERROR);
    const std::string caption(type.substr(0, blank));
    const std::string code(trim_text(type.substr(blank + 1)));
    std::vector<int32_t> allowed = v1;
    {
        // The tree serves to verify the code and read its range; the block releases it before the
        // condition, which holds the code as text, is built.
        tbtree_handle tree = compile_or_empty(code);
        if (!tree)
            return refused(CODE_ERROR);
        if (style != 0) {
            const formula_range r = formula_min_max(*tree, 1, work_dm->record_count());
            // The last index is max - min: results 3 to 10 are eight values, so indices N to 7 are
            // taken. They are then sorted, whereas keeping leaves the plan's order.
            allowed = plan_section_entries(values[0], n, int64_t(r.max) - r.min);
            std::sort(allowed.begin(), allowed.end());
        }
    }
    plan_condition c = selfzb_condition(caption, code, allowed, joined(allowed, "", " "));
    // Code that mentions f_num changes the message alone: it names the caption of the current
    // kind's sub area when sub_count is 1, otherwise 副区.
    if (code.find("f_num") != std::string::npos) {
        c.message = sub_count == 1 ? "已将" + caption + "预测数据转换成过滤条件，可在超强组号中" +
                                         cp_styles[size_t(cur_cp_index)].sub_caption +
                                         "过滤选项卡中的自定义指标列表中查看。点击过滤即可得到投注结果。"
                                   : "已将" + caption +
                                         "预测数据转换成过滤条件，可在超强组号中副区过滤选项卡中的自定义指标"
                                         "列表中查看。点击过滤即可得到投注结果。";
    }
    return c;
}

// line() builds text without touching the records, so the same flag has to be passed here for
// record and line to agree. Both records are set because the kind is not consulted.
void set_plan_condition_fault(plan_condition& c, bool fault_tolerant) {
    c.group.fault_tolerant = fault_tolerant ? 1 : 0;
    c.node.fault_tolerant = fault_tolerant ? 1 : 0;
}

// Both bounds are inclusive: {4, 9, 2, 7} from 1 to 9 gives 9, 2, 7, and a from beyond to gives
// nothing. A negative first entry marks the whole section as absent.
std::vector<int32_t> plan_section_entries(const std::vector<int32_t>& section, int64_t from, int64_t to) {
    std::vector<int32_t> v;
    if (section.empty() || section[0] < 0)
        return v;
    for (int64_t i = std::max<int64_t>(from, 0); i <= to && i < std::ssize(section); ++i)
        v.push_back(section[size_t(i)]);
    return v;
}
