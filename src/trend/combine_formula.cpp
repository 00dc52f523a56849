/*
 * Turns the state of the combination page into one formula text: the codes of the filled slots
 * joined by commas, then the parameters of the chosen function. Captions and layouts are constant
 * tables indexed by the enum value, so their rows have to stay in enum order. Parameter texts are
 * trimmed but not checked here.
 */
#include "trend/combine_formula.h"

#include "core/text/text_list.h"
#include "formula/indicators/zb_groups.h"

const std::array<const char*, COMBINE_FUNCTION_COUNT> combine_function_captions = {
    "特征", "不定位遗漏", "次数相关", "冷温热", "范围统计", "尾值形态", "值统计"};

namespace {
constexpr combine_param_default none{nullptr, nullptr};
constexpr combine_param_default periods{"5", "统计期数"};
constexpr combine_param_default repeats{"1", "0代表重复不累加"};

// The sixth and seventh rows, tail_pattern and value_count, show neither group.
const std::array<combine_function_layout, COMBINE_FUNCTION_COUNT> layouts = {{
    {true, false, {none, none, none, none, none}},
    {false, true, {{{"1", "指标序数"}, none, none, none, none}}},
    {false, true, {{periods, {"3", "最少出现次数"}, {"5", "最多出现次数"}, repeats, none}}},
    {false, true, {{periods, {"1", "冷码上界"}, {"3", "热码下界"}, repeats, {"1", "指标序数"}}}},
    {false, true, {{{"1", "下限值"}, {"2", "上限值"}, none, none, none}}},
    {false, false, {none, none, none, none, none}},
    {false, false, {none, none, none, none, none}},
}};
} // namespace

const combine_function_layout& combine_layout(combine_function f) {
    return layouts[static_cast<size_t>(f)];
}

std::string combine_slot_code(const std::string& slot) {
    return split_zb_list_text(slot).code;
}

std::string build_combine_formula(const combine_page_texts& page) {
    std::string codes;
    for (const std::string& slot : page.slot_texts) {
        if (slot.empty())
            continue;
        // Tests the codes gathered so far, not the slot's position, so an empty first slot leaves
        // no leading comma.
        if (!codes.empty())
            codes += ",";
        codes += combine_slot_code(slot);
    }
    // Each case below reads just the boxes that its row in layouts gives a caption.
    auto p = [&page](size_t i) { return std::string(trim_text(page.params[i])); };
    switch (page.function) {
    case combine_function::feature:
        return "combine(" + codes + "," + std::to_string(page.feature) + ")";
    case combine_function::omission:
        return "combine_yl_toall(" + codes + "," + p(0) + ")";
    case combine_function::counts:
        return "combine_cs(" + codes + "," + p(0) + "," + p(1) + "," + p(2) + "," + p(3) + ")";
    case combine_function::cold_hot:
        return "combine_lwr(" + codes + "," + p(0) + "," + p(1) + "," + p(2) + "," + p(3) + "," + p(4) + ")";
    case combine_function::range_count:
        return "combine_count(" + codes + "," + p(0) + "," + p(1) + ")";
    case combine_function::value_count: {
        const std::string values(trim_text(page.values));
        // The jgf separator stays even when no value is picked: values "1,3" end the call in
        // ",jgf,1,3)", no values in ",jgf)".
        return "combine_count_v(" + codes + ",jgf" + (values.empty() ? "" : "," + values) + ")";
    }
    // Leaves the switch for the final return, which takes the codes alone.
    case combine_function::tail_pattern:
        break;
    }
    return "combine_wdxt(" + codes + ")";
}
