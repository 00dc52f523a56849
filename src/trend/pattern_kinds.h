// The pattern kinds of the 形态走势 and 形态图表 pages: two or three indicators reduced to a class
// each and numbered, the same numbering e_2zbxt and e_3zbxt give. Labels, the pattern formula, the
// legend and the common indicator groups.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Codes 0..21 are the pattern kinds (rule r: 单选 2r, 组选 2r + 1); codes 22..38 the more
// statistics of three indicators.
inline constexpr int32_t ZBXT_KIND_COUNT = 22;
inline constexpr int32_t ZBXT_MORE_FIRST = 22;

struct zbxt_kind {
    const char* option;  // the option button's name
    const char* caption; // its caption
    const char* pattern; // the pattern name the value labels are generated from
};
extern const std::array<zbxt_kind, ZBXT_KIND_COUNT> zbxt_kinds;
// The items of 更多组合指标, codes 22 onwards.
extern const std::array<const char*, 17> zbxt_more_items;

// How many values the kind has with the given number of indicators (2 or 3); 0 for the more
// statistics and unknown codes.
int32_t zbxt_label_count(int32_t code, int32_t indicators);
// The label of value v; a value outside the kind's table shows as its decimal value.
std::string zbxt_label(int32_t code, int32_t v, int32_t indicators);

// What the page's controls hold for the pattern formula.
struct zbxt_formula_input {
    std::array<std::string, 3> fields; // "name code", a bare code, or empty
    bool three = true;                 // three indicators (the third field is used)
    int32_t code = 0;                  // the pattern code, or 22 + the item of 更多组合指标
};
// e_2zbxt(c1,c2,p) or e_3zbxt(c1,c2,c3,p).
std::string build_zbxt_formula(const zbxt_formula_input& in);

// The legend: "      v=  label" for every value of the kind, as one line; empty for the more
// statistics.
std::string zbxt_legend(int32_t code, int32_t indicators);

// The three field texts of a common indicator group entry ("name code code ..."): at most ten
// codes read, the first three used, each known code shown as "indicator name code" (by
// indicator_name, which returns false for an unknown code), missing ones empty.
using zbxt_name_lookup = std::function<bool(const std::string& code, std::string& name)>;
std::array<std::string, 3> zbxt_group_fields(const std::string& entry,
                                             const zbxt_name_lookup& indicator_name);

// The items of the value dialog for a pattern export: "v=  label" for every value of the kind,
// so an item's index is its pattern value.
std::vector<std::string> zbxt_value_items(int32_t code, int32_t indicators);
// The pattern code exported from a column of the pattern table: the 单选 kind of the rule the
// column shows (the pattern columns follow the 4 or 5 fixed columns), or -1 for any other column.
int32_t zbxt_column_code(int32_t column, int32_t indicators);
