/*
 * Names the pattern kinds and turns a pattern code into labels, legend lines, dialog items and
 * formula text. The index in zbxt_kinds is the code itself, and the labels come from pattern_text
 * by the kind's pattern name. Legend and dialog share zbxt_value_items, so they list the same
 * values in the same order.
 */
#include "trend/pattern_kinds.h"

#include "combination/value_labels.h"
#include "trend/analysis_frame.h"
#include "trend/combine_formula.h"

// The order is fixed: each rule takes an even code for 单选 and the next odd one for 组选, which
// zbxt_column_code relies on. The 尾的 kinds drop that prefix in their pattern name.
const std::array<zbxt_kind, ZBXT_KIND_COUNT> zbxt_kinds{{
    {"rb_dxjo", "单选奇偶", "单选奇偶"},
    {"rb_zxjo", "组选奇偶", "组选奇偶"},
    {"rb_dxzh", "单选质合", "单选质合"},
    {"rb_zxzh", "组选质合", "组选质合"},
    {"rb_wddxdx", "尾的单选大小", "单选大小"},
    {"rb_wdzxdx", "尾的组选大小", "组选大小"},
    {"rb_wddxdzx", "尾的单选大中小", "单选大中小"},
    {"rb_wdzxdzx", "尾的组选大中小", "组选大中小"},
    {"rb_dx012", "单选012路", "单选012路"},
    {"rb_zx012", "组选012路", "组选012路"},
    {"rb_dxfgz", "单选复隔中", "单选复隔中"},
    {"rb_zxfgz", "组选复隔中", "组选复隔中"},
    {"rb_dxlgc", "单选邻孤传", "单选邻孤传"},
    {"rb_zxlgc", "组选邻孤传", "组选邻孤传"},
    {"rb_dxyy", "单选阴阳", "单选阴阳"},
    {"rb_zxyy", "组选阴阳", "组选阴阳"},
    {"rb_dxsj", "单选升降", "单选升降"},
    {"rb_zxsj", "组选升降", "组选升降"},
    {"rb_dxspj", "单选升平降", "单选升平降"},
    {"rb_zxspj", "组选升平降", "组选升平降"},
    {"rb_wddxlwr", "单选上下平", "单选上下平"},
    {"rb_wdzxlwr", "组选上下平", "组选上下平"},
}};

// Item i has code ZBXT_MORE_FIRST + i, so "AC值" at index 2 is code 24.
const std::array<const char*, 17> zbxt_more_items{
    "负1D",         "位积和",       "AC值",          "遗传值",           "码距值",      "跨度值",
    "平均值",       "最大数",       "中间数",        "最小数",           "和值",        "和尾",
    "同位奇偶遗传", "同位质合遗传", "同位012路遗传", "同位尾数大小遗传", "同位重号个数"};

int32_t zbxt_label_count(int32_t code, int32_t indicators) {
    if (code < 0 || code >= ZBXT_KIND_COUNT)
        return 0;
    int32_t n = 0;
    // Probes values from 0 until the text comes back empty, so a kind's labels must run without
    // gaps.
    while (!pattern_text(zbxt_kinds[static_cast<size_t>(code)].pattern, n, indicators).empty())
        ++n;
    return n;
}

std::string zbxt_label(int32_t code, int32_t v, int32_t indicators) {
    std::string text;
    if (code >= 0 && code < ZBXT_KIND_COUNT)
        text = pattern_text(zbxt_kinds[static_cast<size_t>(code)].pattern, v, indicators);
    return text.empty() ? std::to_string(v) : text;
}

std::string build_zbxt_formula(const zbxt_formula_input& in) {
    std::string f = in.three ? "e_3zbxt(" : "e_2zbxt(";
    // With two indicators the third field is ignored even when it holds text.
    for (size_t i = 0; i < (in.three ? 3u : 2u); ++i)
        f += combine_slot_code(in.fields[i]) + ",";
    return f + std::to_string(in.code) + ")";
}

std::string zbxt_legend(int32_t code, int32_t indicators) {
    std::string text;
    for (const std::string& item : zbxt_value_items(code, indicators))
        text += "      " + item;
    return text;
}

std::array<std::string, 3> zbxt_group_fields(const std::string& entry,
                                             const zbxt_name_lookup& indicator_name) {
    const std::vector<std::string> codes = style_line_codes(entry);
    std::array<std::string, 3> fields;
    for (size_t k = 0; k < 3 && k < codes.size(); ++k) {
        std::string name;
        // The lookup itself is tested first, as calling an empty std::function throws; without a
        // name the bare code is shown.
        fields[k] = indicator_name && indicator_name(codes[k], name) ? name + " " + codes[k] : codes[k];
    }
    return fields;
}

std::vector<std::string> zbxt_value_items(int32_t code, int32_t indicators) {
    std::vector<std::string> items;
    const int32_t n = zbxt_label_count(code, indicators);
    for (int32_t v = 0; v < n; ++v)
        items.push_back(std::to_string(v) + "=  " + zbxt_label(code, v, indicators));
    return items;
}

int32_t zbxt_column_code(int32_t column, int32_t indicators) {
    const int32_t fixed = indicators == 2 ? 4 : 5;
    // With three indicators column 6 is rule 1, giving code 2 (单选质合); a fixed column makes rule
    // negative and gives -1.
    const int32_t rule = column - fixed;
    return rule >= 0 && rule < ZBXT_KIND_COUNT / 2 ? 2 * rule : -1;
}
