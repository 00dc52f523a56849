// The ordering of a scheme's formulas: the formula count of a tab takes the first N of them, so
// reordering decides which take part. The used formulas are ordered by their accuracy in the last
// back-test or by how many used formulas gave the same value in a chosen row; slots after the
// count are never touched.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "killfix/backtest.h"

// The grid column of formula 1 minus 1 on tab: 2 on the five number tabs, 3 on the others.
int32_t formula_column_offset(tdsh_tab tab);
// The highest value the frequency sort counts on tab: 80, 999 on 大底推荐, 2000 on 自定义杀 and
// 常用指标荐杀.
int32_t frequency_table_top(tdsh_tab tab);

// Ids 1..count in the stable order of their keys (single precision, equal keys keep their order).
std::vector<int32_t> order_by_keys(const std::vector<float>& keys, bool descending);

// The new order of formulas 1..count by the accuracy row of g. convert_error when a cell is not
// a number (the grid holds no back-test), range_error when count exceeds the grid.
std::vector<int32_t> accuracy_order(tdsh_tab tab, const tdsh_grid& g, int32_t count, bool descending);

// The new order of formulas 1..count by how many formulas share each one's value in grid row row
// (the cell up to its right mark, trimmed, as a decimal integer; with names, the first index whose
// name equals the text). convert_error for a value that is not one, range_error for a value
// outside 0..frequency_table_top or a row that is no period or prediction row.
std::vector<int32_t> frequency_order(tdsh_tab tab, const tdsh_grid& g, int32_t row, int32_t count,
                                     bool descending, const std::vector<std::string>& names = {});

// Slot k of the scheme (k = 1..order.size()) takes the formula that stood at slot order[k-1].
void reorder_scheme(ttdsh_fa_table& table, int32_t scheme, const std::vector<int32_t>& order);
