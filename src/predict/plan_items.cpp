/*
 * Derives from an item type's text which values a plan of that item can predict and how the item
 * is worded. The type picks the rule, while the current kind's globals and work_dm supply the
 * numbers, so a range holds only until the kind or the records change. ssjh_setup_of takes its
 * range from here and refuses one without values. The wording is layered: plan_header wraps
 * plan_label, which takes its unit from plan_unit_word.
 */
#include "predict/plan_items.h"

#include "core/draw/cp_styles.h"
#include "core/globals.h"
#include "core/text/text_list.h"
#include "formula/compile/compiler.h"
#include "formula/tree/tree_routines.h"

namespace {

// How many main_count-digit codes have non-decreasing digits: C(main_count + 9, 9).
int64_t sorted_code_count(int32_t digits) {
    // After step k, n is C(digits + k, k), a whole number, so the division is exact as long as the
    // multiplication comes first. Two digits give 3, 6, 10 and so on up to 55.
    int64_t n = 1;
    for (int32_t k = 1; k <= 9; ++k)
        n = n * (digits + k) / k;
    return n;
}

// 10^digits - 1, held at the 64-bit limit past 18 digits.
int64_t largest_code(int32_t digits) {
    int64_t v = 1;
    for (int32_t i = 0; i < digits; ++i) {
        // Tested before multiplying so that v cannot overflow: 18 digits bring it to 10^18, and a
        // 19th returns the limit.
        if (v > INT64_MAX / 10)
            return INT64_MAX;
        v *= 10;
    }
    return v - 1;
}

} // namespace

int32_t listed_item_count(const tzhgl_ssjh_item& plans) {
    int32_t n = 0;
    while (n < ZHGL_ITEM_CAPACITY && static_cast<size_t>(n) < plans.items.size() &&
           !plans.items[static_cast<size_t>(n)].str_ssjh_mm.empty())
        ++n;
    return n;
}

bool is_indicator_item(std::string_view item_type) {
    return item_type.find(' ') != std::string_view::npos;
}

std::string indicator_item_code(std::string_view item_type) {
    const size_t blank = item_type.find(' ');
    return blank == std::string_view::npos ? std::string()
                                           : std::string(trim_text(item_type.substr(blank + 1)));
}

std::optional<plan_value_range> get_item_value_range(std::string_view item_type) {
    if (is_indicator_item(item_type)) {
        tbtree_handle tree = compile_or_empty(indicator_item_code(item_type));
        if (!tree)
            return std::nullopt;
        const formula_range r = formula_min_max(*tree, 1, work_dm->record_count());
        return plan_value_range{r.min, r.max};
    }
    if (item_type == "单选大底")
        return plan_value_range{0, largest_code(main_count)};
    if (item_type == "组选大底") {
        // Codes of more than nine digits do not fit a plan value: such draws have none.
        if (main_count < 1 || main_count > 9)
            return plan_value_range{1, 0};
        const int64_t codes = main_count == 2 ? 55 : main_count == 3 ? 220 : main_count == 5 ? 2002 : 220;
        // The smaller count wins: one number gives min(220, 10) = 10, four numbers give min(220,
        // 715) = 220.
        return plan_value_range{1, std::min(codes, sorted_code_count(main_count))};
    }
    if (item_type == "尾胆" || item_type == "杀尾")
        return plan_value_range{0, 9};
    return plan_value_range{main_min, main_max};
}

std::string plan_unit_word(std::string_view item_type) {
    if (is_indicator_item(item_type) || item_type == "不定位两码合差" || item_type == "不定位两码合值" ||
        item_type == "不定位两码差值")
        return "个值";
    return "码";
}

std::string plan_label(const tzhgl_ssjh_item_data& item) {
    return "<" + item.str_ssjh_mm + "> " + (item.b_ssjh_style == 1 ? "杀" : "定") +
           std::to_string(item.i_ssjh_hmgs) + plan_unit_word(item.str_ssjh_item_type);
}

std::string plan_header(const tzhgl_ssjh_item_data& item) {
    const std::string kind =
        cur_cp_index >= 0 && cur_cp_index < CP_KIND_COUNT ? cp_styles[cur_cp_index].name : "";
    return "【" + kind + "】预测 " + plan_label(item) + " " + std::to_string(item.i_ssjh_zq) + "期计划";
}

std::string short_period_text(int64_t period) {
    const std::string s = std::to_string(period);
    // The size test yields an empty text for periods of one or two characters.
    return s.size() > 2 ? s.substr(2) : std::string();
}
