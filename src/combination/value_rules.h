// The rules that check the values of a kind in one go, shared by the value picker (check list)
// and the tile dialog of small numbers, and the reader of typed value lists.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Most values one condition holds.
constexpr int32_t value_list_capacity = 2001;

// A typed value list: tokens are runs of "0".."9", "-" and "."; every other character ends one.
// Each token must be a whole number ("4--10" and "1.5" raise convert_error). Only the first
// value_list_capacity values are kept; too_many tells that more were typed.
struct value_tokens {
    std::vector<int32_t> values; // in typed order
    bool too_many = false;
};
value_tokens read_value_tokens(std::string_view text);

// The values ascending (duplicates kept) and their decimal texts joined without separator.
struct quick_values {
    std::vector<int32_t> values;
    std::string value_text;
    std::string message; // set when the values are refused; the dialog stays open
};
// "取值": the typed tokens.
quick_values quick_values_from_text(std::string_view text);
// "设定范围": from .. to as typed in the two combos.
quick_values quick_values_from_range(std::string_view from, std::string_view to);

// The message of a value list that is longer than a condition holds, or empty when it fits.
std::string value_count_message(size_t count);

// The outcome of one press of a rule button: the values to check, and when a checked rule had an
// empty bound the message shown (the pass stopped there; values decided before stay chosen).
struct rule_pass {
    std::vector<int32_t> chosen;
    std::string stop_message;
};

// A rule box with two number bounds, as the edits hold them.
struct bound_rule {
    bool on = false;
    std::string from;
    std::string to;
};

// Remainder rule by N: on, and which remainders 0..N-1 are allowed.
struct remainder_rule {
    bool on = false;
    std::array<bool, 9> allowed{};
};

// The rules of the value picker.
struct picker_rules {
    bool text_on = false; // 文本方式输入
    std::string text;
    bool jo_on = false; // 奇偶
    bool odd = true;
    bool zh_on = false; // 质合
    bool prime = true;
    bool ws_on = false; // 尾数
    std::string ws_text = "0 1 2 3 4 5 6 7 8 9";
    std::array<remainder_rule, 10> rem; // 除N余数 at N = 3..9
    bound_rule change;                  // 振幅
    bool sj_on = false;                 // 升降
    bool up = true;
    bound_rule qzfw; // 取值范围
};

// Checks each value from..to against every rule that is on, in the dialog's order. c is the
// formula's current value; the rules 振幅 and 升降 need it and keep nothing without it. The
// typed list and a non-numeric bound raise convert_error.
rule_pass apply_picker_rules(int32_t from, int32_t to, const picker_rules& rules, std::optional<int32_t> c);

// The rules of the tile dialog; r is the reference value of 振幅 and 二期均值.
struct tile_rules {
    bool jo_on = false;
    bool odd = true;
    bool zh_on = false;
    bool prime = true;
    std::array<remainder_rule, 6> rem; // 除N余数 at N = 3..5
    bound_rule change;                 // 振幅
    bound_rule qzfw;                   // 取值范围
    bound_rule twojz;                  // 二期均值, bounds read as decimals
};
rule_pass apply_tile_rules(int32_t from, int32_t to, const tile_rules& rules, int32_t r);

// Widest range a value list lays out; a wider one (period numbers, say) is refused.
constexpr int32_t value_list_widest = 50000;
// The message refusing the range from..to, or empty when it can be listed.
std::string value_range_message(int32_t from, int32_t to);

// The formula's value at the working table's current record, or nothing when the text is not a
// formula.
std::optional<int32_t> current_formula_value(const std::string& formula);
