// Two-zone bets: complete bets of both areas, built by pairing the first-area results with the
// second-area results, or drawn at random; their prize check by class, their texts in the grid
// and in the printed list, and the edits of single rows.
//
// The rows carry their own layout (how many numbers of each area a row holds). Every operation
// on stored rows reads that layout, never the current play's, so rows built under another kind
// are never read as if a second-area number were a first-area one. Operations that build rows
// from scratch use the current main_count and sub_count.
//
// Refusals show their message, return false and leave the rows as they were. Texts that are not
// numbers raise convert_error before anything changes.
#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

// One two-area bet: b[1..main] the first-area numbers, b[main + 1..main + sub] the second-area
// numbers, the byte after them the prize class of the last check (0 no prize, 1..6).
struct tzh_sq_rec {
    std::array<uint8_t, 24> b{}; // b[1..23]
};
// A row holds at most this many numbers (the class byte follows them).
constexpr int32_t SQ_ROW_NUMBERS = 22;
constexpr int32_t SQ_CAPACITY = 50000;

struct sq_layout {
    int32_t main = 0; // first-area numbers of a row
    int32_t sub = 0;  // second-area numbers of a row
};

// Rows 1..sq_count are in use; sq_rows[0] is never a row.
extern std::vector<tzh_sq_rec> sq_rows;
extern int32_t sq_count;
extern sq_layout sq_numbers;
// The grid shows the prize column: set by a prize check, cleared by every other change.
extern bool sq_show_prize;

// The numbers of rows 1..sq_count, both areas, for the row list.
std::vector<std::vector<int32_t>> sq_row_numbers();
// "载入组号": the rows of a list read in the current layout replace the rows.
void sq_replace_rows(const std::vector<std::vector<int32_t>>& rows);
// No rows, in the current layout (the workbench's creation).
void clear_sq_rows();
// After a change of kind or play: rows of another layout than the current main_count and
// sub_count are emptied; rows of the same layout stay.
void sq_layout_changed();

// The texts of cb_sqzh_style.
inline const std::string SQ_STYLE_SEQUENTIAL = "顺序匹配";
inline const std::string SQ_STYLE_RANDOM = "随机匹配";
inline const std::string SQ_STYLE_FULL = "全组合匹配";

// "开始匹配": every result row of zh_result joined with rows of zh_fq_result, by the style text:
// in turn (顺序匹配), one at random each (随机匹配) or every one (全组合匹配); any other text
// leaves no row. Refused for more than SQ_CAPACITY rows, without results of either area, for a
// second area of more than two numbers and for result rows of another length than main_count.
// rng: the random pairing's generator, seeded from the clock when null.
bool sq_match(const std::string& style, std::mt19937* rng = nullptr);

// "机选组号": count_text trimmed rows (10 when empty) of random bets from 1..main_max and
// 1..sub_max, replacing the rows. The first-area list is reshuffled from row to row, never
// refilled; two second-area numbers are distinct and stored smaller first; every row's first
// area is sorted at the end. Refused when an area holds fewer numbers than a bet needs, for a
// second area of more than two numbers and for more than SQ_CAPACITY rows.
bool sq_random_bets(std::string_view count_text, std::mt19937* rng = nullptr);

// The drawn numbers typed into the prize dialog, in the rows' layout: the first-area text cut at
// "-"; the second-area text cut the same way for two or more numbers, else read whole.
struct sq_draw {
    std::vector<int32_t> main;
    std::vector<int32_t> sub;
};
sq_draw parse_sq_draw(std::string_view main_text, std::string_view sub_text);

// How many (row position, drawn position) pairs hold equal numbers: a number twice in the row
// (or in the draw) counts twice.
int32_t sq_equal_pairs(const uint8_t* numbers, int32_t count, const std::vector<int32_t>& drawn);
// The prize class of a bet: the same table for every kind; second hits count only when exactly
// one second-area number matches.
int32_t sq_prize_class(int32_t main_hits, int32_t sub_hits);
// "对奖": every row's class stored, the rows ordered by class with class 0 last, equal classes
// in their order, and the prize column shown. Returns the count of rows per class (index 0..6).
std::array<int32_t, 7> sq_prize_check(const sq_draw& draw);
// The summary line of m_reward.
std::string sq_reward_line(const std::array<int32_t, 7>& counts);

// The grid: columns "序号", the numbers of both areas and, after a prize check, "中奖情况".
int32_t sq_column_count();
std::string sq_header_text(int32_t column);
std::string sq_cell_text(int32_t row, int32_t column);
// "未中奖", "一等奖" .. "六等奖".
std::string sq_class_text(int32_t cls);

// "打印": one line per row, numbers with two digits, `between` between the numbers of an area
// and `before_second` between the areas; every line ends with CR LF.
std::string sq_print_text(const std::string& between, const std::string& before_second);
// The text written to app_dir + "temppadnote.txt"; returns that path.
std::string write_sq_print_file(const std::string& between, const std::string& before_second);

// "加到预测区": both areas of row `row` into the prediction row of work_dm. The message and false
// when no row is chosen.
bool sq_row_to_prediction_row(int32_t row);

// The masked edits' texts of row `row`: each area's numbers with two digits joined by "-".
std::string sq_main_edit_text(int32_t row);
std::string sq_sub_edit_text(int32_t row);
// "添加组号" may add a row (fewer than SQ_CAPACITY rows); the message when not.
bool sq_room_for_row();
// "添加组号": the typed numbers of both areas (read as the prize dialog reads them) as a new last
// row. Refused when the rows are full.
bool sq_add_typed_row(std::string_view main_text, std::string_view sub_text);
// "删除组号": removes row `row`, the rows below move up. Refused when no row is chosen.
bool sq_delete_row(int32_t row);
// Whether row `row` is chosen for "修改组号"; the message when not.
bool sq_row_chosen_for_edit(int32_t row);
// "修改组号": the typed numbers into row `row`. Refused when no row is chosen and, for a kind
// with a second area, when the second-area text holds no number (caption + "不能为空").
bool sq_modify_typed_row(int32_t row, std::string_view main_text, std::string_view sub_text);
