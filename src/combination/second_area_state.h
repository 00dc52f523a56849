// The state of the two second-area filters beside the workbench globals: the standard conditions
// of the second-zone filter (pairs of second numbers, kinds with two or more) and of the
// blue-number filter (one second number), their value lists, the resets, and the rows of the
// second-area result table zh_fq_result as the lists and grids show them. The pool and fixed
// numbers of the second zone are zh_zq.fq_selectable and zh_zq.fq_fixed; the custom conditions
// are zh_fq_selfzb and zh_blue_selfzb.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "combination/globals.h"

// The value lists of the standard conditions, lists 1..30 (slot 0 unused); each holds at most
// ZH_VALUE_CAPACITY values. Only the first five of either filter are used.
constexpr int32_t ZH_AREA_LIST_COUNT = 30;
using zh_area_lists = std::array<std::vector<int32_t>, ZH_AREA_LIST_COUNT + 1>;
extern zh_area_lists zh_fq_cond_values;
extern zh_area_lists zh_blue_cond_values;
// Empties all 30 lists.
void clear_area_lists(zh_area_lists& lists);

// The five standard conditions of the second zone, rows 1..5.
constexpr int32_t FQ_ROW_COUNT = 5;
struct fq_row_def {
    const char* check_caption; // cb_f_num1 ...
    const char* formula;       // evaluated on the pair's record
    const char* picker_name;
};
extern const std::array<fq_row_def, FQ_ROW_COUNT + 1> fq_rows; // rows 1..5

// The second-zone controls a run and the files read.
struct fq_conds {
    std::array<bool, FQ_ROW_COUNT + 1> checked{};  // cb_f_num1 .. cb_f_cz
    std::array<bool, FQ_ROW_COUNT + 1> tolerant{}; // cb_f_num1rc .. cb_f_czrc
    bool cb_fqgl_rcnum = false;
    std::string combo_fqgl_rcnum_from = "0";
    std::string combo_fqgl_rcnum_to = "3";
};
extern fq_conds zh_fq;

// The thirteen standard conditions of the blue-number filter, rows 1..13 in run order: 1..3 a
// choice of two, 4..8 a value list (lists 1..5), 9..13 a mean over 2, 3, 4, 5 and 10 periods.
constexpr int32_t BLUE_ROW_COUNT = 13;
constexpr int32_t BLUE_FIRST_LIST_ROW = 4;
constexpr int32_t BLUE_FIRST_MEAN_ROW = 9;
enum class blue_row_kind { choice, list, mean };
struct blue_row_def {
    blue_row_kind kind;
    const char* check_caption;
    const char* choices[2];  // choice rows: the combo's items
    const char* formula;     // list rows: the picker's formula
    const char* picker_name; // list rows
    int32_t periods;         // mean rows
};
extern const std::array<blue_row_def, BLUE_ROW_COUNT + 1> blue_rows; // rows 1..13

struct blue_conds {
    std::array<bool, BLUE_ROW_COUNT + 1> checked{};
    std::array<bool, BLUE_ROW_COUNT + 1> tolerant{};
    std::array<int32_t, BLUE_ROW_COUNT + 1> choice{}; // choice rows: the combo's item index, 0 or 1
    std::array<std::string, BLUE_ROW_COUNT + 1> mean_from, mean_to; // mean rows: the edits' texts
    bool cb_bluercnum = false;
    std::string combo_bluercnum_from = "0";
    std::string combo_bluercnum_to = "3";
};
extern blue_conds zh_blue;

// The second-zone reset: every number sub_min..sub_max in the pool and none fixed, the 30 lists
// emptied, the five rows and the fault range switched off (their fault marks stay), the custom
// conditions emptied. The results stay.
void reset_fq_conds(fq_conds& st, zq_state& marks);
// The blue reset: the range and the thirteen rows off; a choice or mean row loses its fault mark
// and a mean row its texts; the custom conditions emptied. The value lists stay, and so do the
// results (the reset button and the file loader empty those as well).
void reset_blue_conds(blue_conds& st);
// A row switched on by its check box: a mean row's edits become "1" and sub_max.
void check_blue_row(blue_conds& st, int32_t row, bool on);

// Appends a row (the blue filter's rows hold one number, second 0); refused with a message when the table
// holds ZH_FQ_RESULT_CAPACITY rows.
bool add_fq_result(uint8_t first, uint8_t second);
// Removes row r (1..count); later rows move up.
void remove_fq_result(int32_t r);
void clear_fq_results();
// The refusal of a row past the capacity.
std::string fq_result_full_message();

// The texts of a value list as its edit shows it: every value followed by one blank.
std::string area_values_text(const std::vector<int32_t>& values);

// The second-zone grid: header "序号", "副号一", "副号二", then "第r条" and the pair as two digits.
std::vector<std::vector<std::string>> fq_result_grid_rows();
// The label of both result views: "投注结果：共" + count + "注".
std::string fq_result_label();
// The blue result list: one line per row, the number as two digits after a run, as plain
// decimal after a hand edit.
std::vector<std::string> blue_result_lines(bool two_digits);
