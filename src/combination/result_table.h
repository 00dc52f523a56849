// The result table as the grid shows it: pages of 10,000 rows, the texts and colours of its
// cells, the operations that replace or empty the whole table, the prediction-row item and the
// check the continue filter makes before it trusts stored rows.
#pragma once

#include <cstdint>
#include <string>

#include "core/paint/color.h"

constexpr int32_t ZH_PAGE_ROWS = 10000;

struct zh_page_span {
    int32_t pages = 0; // 0 for an empty table
    int32_t first = 1; // table row of the page's first grid row
    int32_t rows = 0;  // rows on the page; 0 for a page past the end
    std::string label; // "第" page "页/ " pages "页"
};
zh_page_span zh_result_page_span(int32_t page, int32_t count);

// "投注结果：共" + count + "注".
std::string zh_count_line(int32_t count);

constexpr const char* ZH_PRIZE_HEADER = "中奖情况";
// Header cell of grid column c for rows of `numbers` numbers: "序号", "号1".., "中奖情况".
std::string zh_header_text(int32_t column, int32_t numbers);
// Cell of grid column c for table row `row`: "第" row "条", the number with two digits (digits
// too), the row's extra byte in decimal.
std::string zh_cell_text(int32_t row, int32_t column, int32_t numbers);

// The cell colours of the result grids.
struct zh_cell_colours {
    t_color background;
    t_color text;
};
zh_cell_colours zh_cell_colour(bool header_row, int32_t column);

// A new whole table of `numbers` numbers per row: page 1, no prize column.
void zh_table_replaced(int32_t numbers);
// "清空组号": no rows, page 1, rows of main_count numbers.
void clear_zh_result();
// The entry of other modules after they wrote zh_result and zh_result_count with rows of
// `numbers` numbers: the table is replaced, marked as present, and may be filtered further.
void zh_results_handed_over(int32_t numbers);

// "加到预测区": table row `row` into the prediction row of work_dm (edited in place when there
// is one). The message and false when no row is chosen (row < 1 or past the table).
bool zh_result_to_prediction_row(int32_t row);

// The stored rows can be tested by the kernel: they hold main_count numbers each, all within
// main_min..main_max. Otherwise the message why not and false.
bool zh_rows_fit_current_play();
