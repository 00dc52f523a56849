// What a number-chasing plan item predicts: the listed items, the item types with their value
// ranges and unit words, and the label and header lines a plan text opens with.
//
// Item types are compared as whole texts. A type holding a blank is an indicator item: the text
// before the first blank is the indicator's caption, the rest (trimmed) its code. The value range
// comes from the first rule that matches, in this order: indicator item (the code's smallest to
// largest value over every record of work_dm), "单选大底" (0 .. 10^main_count - 1), "组选大底"
// (positions 1.. in the list of codes with non-decreasing digits: 55 codes with two numbers, 220
// with three, 2002 with five, else the first 220, or the 10 there are with one number; none past
// nine numbers, whose codes do not fit 32 bits), "尾胆"
// and "杀尾" (0..9), every other type main_min..main_max.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "predict/plans.h"

// The items the list shows: 0, 1, ... up to the first empty name, at most ZHGL_ITEM_CAPACITY.
int32_t listed_item_count(const tzhgl_ssjh_item& plans);

bool is_indicator_item(std::string_view item_type);
// The code of an indicator item (the trimmed text after the first blank); empty for other types.
std::string indicator_item_code(std::string_view item_type);

// A value range from..to; 64 bits, as 单选大底 of many numbers passes 32 bits.
struct plan_value_range {
    int64_t from = 0;
    int64_t to = -1;
    int64_t size() const { return to - from + 1; }
};

// The range of an item of this type for the current kind and work_dm; nothing for an indicator
// item whose code does not compile (compile_or_empty).
std::optional<plan_value_range> get_item_value_range(std::string_view item_type);

// "个值" for indicator items and the three 两码 types, "码" for every other type.
std::string plan_unit_word(std::string_view item_type);
// "<name> 定3码": the item's name, 定 or 杀 by style, the numbers per plan and the unit word.
std::string plan_label(const tzhgl_ssjh_item_data& item);
// "【kind】预测 <label> 5期计划" with the current kind's name.
std::string plan_header(const tzhgl_ssjh_item_data& item);
// The period's decimal text without its first two characters: 2016001 gives "16001".
std::string short_period_text(int64_t period);
