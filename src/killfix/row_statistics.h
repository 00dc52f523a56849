// How strongly the formulas of a back-test grid agree: the row statistic (how many formulas gave
// each value in one row, by value and by count) and the 统计 window's count of the 不定位杀号
// kills over the last periods.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "killfix/backtest.h"

// What a row statistic lists and counts on a tab.
struct row_stat_scope {
    int32_t from = 0; // listed values
    int32_t to = 0;
    int32_t table_max = 80; // values 0..table_max are counted
    enum { decimal, padded, two_digits, names } label = decimal;
    int32_t digits = 0;                   // padded: the width
    bool ascending_digits = false;        // 大底推荐 in a 组 style: only codes whose digits ascend
    std::vector<std::string> value_names; // names: the pattern's value names, also read from cells
};

// The scope of tab under the current kind. range is the tab's own range where it has one
// (自定义杀: its indicator's; 常用指标荐杀: the target's) and style 大底推荐's 大底类型. On
// 常用指标荐杀 the caller sets the label (two digits for 二码, the names for a pattern).
row_stat_scope tdsh_row_stat_scope(tdsh_tab tab, int32_t range_from, int32_t range_to, int32_t style);

constexpr const char* ROW_STAT_NO_ROW = "请先在上面图表中选中要统计的那一期所在行。";
// A row a statistic may count: a period or the prediction row.
bool row_stat_row_ok(int32_t row, int32_t periods);

struct row_stat_result {
    std::string by_value; // m_resultjq_1
    std::string by_count; // m_resultjq_2
    std::string caption;
};
// The statistic of formulas 1..n in row. A cell that is not an integer raises convert_error, a value
// outside 0..table_max range_error.
row_stat_result tdsh_row_statistic(tdsh_tab tab, const tdsh_grid& g, int32_t row, int32_t n,
                                   const row_stat_scope& scope);

constexpr const char* TDSH_TJ_TOO_MANY = "统计期数不能大于定胆杀号中的显示期数!";
// The 统计 window's lines over the 不定位杀号 grid of periods rows and n formulas: the last k rows
// through the prediction row, the numbers lo..hi formulas kill in each, then the second pass.
// labels: two digits (lotto kinds) or decimal. range_error for a value outside 0..80.
std::vector<std::string> tdsh_tj_lines(const tdsh_grid& g, int32_t periods, int32_t n, int32_t k, int32_t lo,
                                       int32_t hi, bool two_digit_labels);
