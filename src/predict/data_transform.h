// Data transforms: every draw is rewritten through an ordering of the numbers learned from the
// draws two and more periods before it, scrambled per draw, so every module analyses positions in
// that ordering instead of the numbers drawn. Plain functions over the draw tables so the view, the
// kill searches and the tests share one implementation.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/draw/draw_table.h"
#include "core/zb_collect.h"

// The numbers of the kind the transform works on. Rows hold at most 50 numbers.
struct transform_shape {
    int32_t main_count = 0;
    int32_t main_min = 1;
    int32_t main_max = 0;
};

constexpr int32_t CHANGE_ROW_MAX = 50;

// Entry 0 the count n, entries 1..n the numbers.
using change_row = std::array<int32_t, CHANGE_ROW_MAX + 1>;

// Whether the transform can serve the kind: numbers within 1..50 (keno's 80 numbers and the digit
// games starting at 0 do not fit a mapping row).
bool transform_serves(const transform_shape& shape);

// The current kind's shape (main_count, main_min, main_max).
transform_shape current_transform_shape();

// Shown, before anything changes, when the current kind cannot be transformed.
inline constexpr const char* TRANSFORM_KIND_REFUSAL =
    "数据变换只适用于号码在1至50之间的彩种，当前彩种不能使用数据变换荐杀。";

// The number of transforms offered after "原始数据": a transform k swaps position k - 1, which
// must lie in the row.
int32_t transform_count(const transform_shape& shape);

// One permutation step: swap positions b and 1, then for i = 2 .. n - 1 swap position i with
// ((number at i - 1) - 1) mod (n - 1) + 2. Nothing past the swap for n <= 2; a b outside 1..n
// leaves the row alone.
void shuffle_change_row(change_row& row, int32_t b);

// The formula value of the transform parameter on working record r (1..N).
using parameter_value = std::function<int32_t(int32_t record)>;

// A constant parameter p (p <= main_count): the formula is the number p itself.
parameter_value constant_parameter(int32_t p);

// The formula text of transform parameter p: p itself up to main_count, then the code of the
// (p - main_count)-th indicator of the system groups in order, then "1".
std::string parameter_formula_text(int32_t p, int32_t main_count, const tzbcollect& collect);

// The parameter's value on a record of the table being transformed; nothing when its formula
// does not compile.
using parameter_source = std::function<std::optional<parameter_value>(int32_t p, const t_s_dm& table)>;

// The formula source of the program: the parameter's formula compiled against the table being
// transformed and evaluated on a copy of it.
parameter_source formula_parameter_source(const tzbcollect& collect, int32_t main_count);

// Points work_dm, which formulas read, at a table for the life of the object; puts it back however
// the formula code leaves.
struct point_work_dm {
    t_s_dm* before;
    explicit point_work_dm(t_s_dm* table);
    ~point_work_dm();
    point_work_dm(const point_work_dm&) = delete;
    point_work_dm& operator=(const point_work_dm&) = delete;
};

// Shown when a parameter formula does not compile.
inline constexpr const char* PARAMETER_FORMULA_ERROR = "无权限使用该指标或无权限使用该功能";

// Rebuilds map with one mapping row per working record: fields 1..main_max of row r hold every
// number of the kind, ordered by the latest of the permuted draws 1..r-1 that holds it (latest
// first, field order inside a draw), the numbers never seen last in ascending order. Row 1 is the
// identity. A value below 1 counts as main_count.
void build_change_table(const t_s_dm& work, const transform_shape& shape, const parameter_value& value,
                        t_s_dm& map);

// Transform k >= 2 scrambles every mapping row once more with swap position k - 1.
void scramble_change_table(t_s_dm& map, const transform_shape& shape, int32_t style);

// Rewrites fields 1..main_count of every record r >= 2 through mapping row r - 1 (a number becomes
// its position in the row) in ascending order. Record 1 keeps its numbers; nothing changes without
// a mapping row per record.
void rewrite_draws(t_s_dm& work, const t_s_dm& map, const transform_shape& shape);

// Position (1..main_max) of number u in mapping row r; 0 when the row does not hold it.
int32_t position_in_row(const t_s_dm& map, int32_t r, int32_t u);
// The number behind value v in mapping row r (v itself with style 0); 0 outside the row.
int32_t number_at(const t_s_dm& map, int32_t r, int32_t v, int32_t style);

// The numbers of the prediction row (the last record when its period is PREDICT_QH) taken back to
// numbers of the kind through the second-to-last mapping row when a transform is active.
std::optional<std::vector<int32_t>> prediction_numbers(const t_s_dm& work, const t_s_dm& map,
                                                       const transform_shape& shape, int32_t style);

// After the working table was reloaded from the draws: appends the remembered prediction row,
// rebuilds the mapping table, scrambles it for transform style and rewrites the draws unless style
// is 0 ("原始数据"). A failed parameter (an empty value: no mapping rows) keeps the reloaded draws.
void apply_transform(t_s_dm& work, t_s_dm& map, const transform_shape& shape, int32_t style,
                     const parameter_value& value, const std::optional<std::vector<int32_t>>& prediction);

// The selection row: 80 flags indexed by the value shown in a column (index 0 unused).
using selection_flags = std::array<bool, 81>;

// The selected values as numbers of the kind, through the last mapping row under a transform.
std::vector<int32_t> selection_numbers(const selection_flags& flags, const t_s_dm& map, int32_t style);
// The flags marking numbers at their positions in the last mapping row (the numbers themselves
// with style 0).
selection_flags selection_from_numbers(const std::vector<int32_t>& numbers, const t_s_dm& map, int32_t style);

// "将选号导入到预测区": the selected values (first..80) in ascending order, or the message when
// not exactly main_count are selected. The interval view selects from main_min on, which may be 0.
struct prediction_import {
    std::vector<int32_t> values;
    std::string error;
};
prediction_import selected_for_prediction(const selection_flags& flags, int32_t main_count,
                                          int32_t first = 1);

// One record row of the number grid both views show: the period ("预测区" for the prediction
// row), the values of fields 1..main_count and the draw text, each value as two digits and a blank.
struct number_grid_row {
    std::string period;
    std::vector<int32_t> values;
    std::string text;
    bool drawn(int32_t v) const;
};
std::vector<number_grid_row> number_grid_rows(const t_s_dm& work, int32_t main_count);

// The colour zone (1..zones) of number column value v within first..last: zone size (last - first
// + 1) div zones, the remainder adds one number to each of the last zones. The transform view
// zones 1..main_max, the interval view main_min..main_max.
int32_t zone_of(int32_t v, int32_t first, int32_t last, int32_t zones);

// The two lines of the mapping dialog for mapping row r: "变值：" and the values 1..main_max,
// "原值：" and the number behind each; every item two digits and two blanks.
std::vector<std::string> correspondence_lines(const t_s_dm& map, int32_t r, int32_t main_max);
// Which mapping row the dialog shows for its combo entry (0-based; the last entry is "未开奖期"):
// the row that transformed that period. For the first period, never transformed, nothing: it
// shows its values unchanged.
std::optional<int32_t> correspondence_row(const t_s_dm& map, int32_t entry, int32_t entry_count);
// The identity lines shown for the first period.
std::vector<std::string> identity_correspondence_lines(int32_t main_max);

// One export line per record: the period and the numbers (with the second area when with_second),
// each a decimal followed by a blank, 0..9 with a leading "0".
std::vector<std::string> export_lines(const t_s_dm& work, int32_t main_count, int32_t sub_count,
                                      bool with_second);
// The interval view's export: the period, a blank, then fields 1..main_count as two digits each
// with no separator.
std::vector<std::string> interval_export_lines(const t_s_dm& work, int32_t main_count);
