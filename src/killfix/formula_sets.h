// Formulas and grids leaving the workbench: formula-set files (公式集文件: GBK, one formula text per
// line, CR LF, no header), the import of such a file into a scheme, the aligned text export of a
// grid and the table a spreadsheet export writes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "killfix/backtest.h"
#include "killfix/globals.h"

// The file's first max_lines lines as read (all when max_lines < 0); file_error when it cannot be
// read.
std::vector<std::string> read_formula_set(const std::string& path, int32_t max_lines = -1);
// Lines as GBK with CR LF, saved whole or not at all. Also the text export's writer.
void write_text_lines(const std::string& path, const std::vector<std::string>& lines);

// 保存公式组: formulas 1..count of the scheme.
std::vector<std::string> formula_group_lines(const ttdsh_fa_table& table, int32_t scheme, int32_t count);

// 导入公式文件: line k into slot k of the scheme. 不定位杀号 puts its non-empty lines (blanks cut to
// judge) into slots 1..k in order; every other tab stores every line. The new formula count, or
// nothing (and the scheme unchanged) for a file without lines to store.
std::optional<int32_t> import_formula_set(tdsh_tab tab, ttdsh_fa_table& table, int32_t scheme,
                                          const std::vector<std::string>& lines);

// The text export of 蓝码杀号, 副区定胆 and 红码杀尾: a header, then rows 1..periods + 1 with each
// of formulas 1..n cut to two characters and five blanks (红码杀尾: one and six).
std::vector<std::string> text_export_lines(tdsh_tab tab, const tdsh_grid& g, int32_t periods, int32_t n);

// The spreadsheet export's cells: every cell of the grid, a right cell cut before " 正确" and its
// blanks.
std::vector<std::vector<std::string>> grid_export_table(const tdsh_grid& g);
