// Scheme comparison and combination: the chosen schemes of one tab's scheme table side by side,
// for one analysis period (方案比较) or for every period from a start period to the coming draw
// (方案组合). Each scheme's first N texts are evaluated at a record as the back-tests evaluate them
// (formula_columns.h: "[q]" texts by the interpreter, every other text compiled once), its values
// marked, listed and counted against the draw; the union of the chosen schemes' lists is the
// combination. The grids come with every look decision, so a form only paints.
//
// Both fills leave the working table as found (a record for the coming draw is appended for the
// run only) and never change a scheme.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "formula/walks/worker_runner.h"
#include "killfix/backtest.h"
#include "killfix/tdsh_view.h"

// The scheme types of both pages, in chooser order.
constexpr int32_t FAZH_TYPE_COUNT = 5;
struct fazh_type_info {
    const char* caption; // "红码杀号", ...
    tdsh_tab tab;        // whose scheme table is read
    bool fix;            // 红码定胆: the lists are kept numbers
};
// range_error outside 0..4.
const fazh_type_info& fazh_type(int32_t type);
// Formulas per scheme of the type (the formula-count chooser's last item).
int32_t fazh_capacity(int32_t type);

struct fazh_request {
    int32_t type = 0;
    std::vector<int32_t> schemes; // 1..10, in the chosen order
    int32_t formula_count = 5;    // N
    int32_t list_mode = 0;        // 0 "常规显示", 1 "按频率从低到高", 2 "按频率从高到低"
    std::string indicator;        // 自定义杀号: the custom kill indicator's formula
    int threads = 1;
    walk_control* control = nullptr;
    walk_wait_hook wait;
};

struct fazh_grid {
    int32_t rows = 0;
    int32_t cols = 0;
    std::vector<tdsh_cell_look> cells; // row-major; list cells carry their values and colours
    std::vector<tdsh_column_width> widths;
    // 自定义杀号's value at the analysis period (方案比较), empty when it has none.
    std::string indicator_value;
    // "公式有误" when a text fails: the rows before the failing one are kept.
    std::string failure;
    bool cancelled = false;

    tdsh_cell_look& at(int32_t r, int32_t c) { return cells[static_cast<size_t>(r) * cols + c]; }
    const tdsh_cell_look& at(int32_t r, int32_t c) const { return cells[static_cast<size_t>(r) * cols + c]; }
};

// 方案比较 at period (nothing: the coming draw, "预测期"). range_error for a type, N, list mode or
// scheme out of range, a period that is no period of the working table, or an empty table;
// engine_error "自定义指标有误" when 自定义杀号's indicator does not compile.
fazh_grid fill_fabj_grid(const fazh_request& request, std::optional<int32_t> period);
// 方案组合 from start_period to the coming draw; the same refusals.
fazh_grid fill_fazh_grid(const fazh_request& request, int32_t start_period);

// "开奖号：" of 方案比较: fields 1..6 of the period's record, two digits and a blank each, then
// "..."; "尚未开奖" for the coming draw.
std::string fabj_draw_text(std::optional<int32_t> period);
// The scheme number of a "方案组合设置" item: its last character, 0 meaning 10.
int32_t fazh_scheme_number(const std::string& item);
// The items of both width choosers: "默认", "50" .. "110" by 10, "150" .. "1000" by 50.
std::vector<std::string> fazh_width_items();

// The spreadsheet rows of 方案比较: "方案" and "<type>（分析期号：<period>）", then each row's
// label and list.
std::vector<std::vector<std::string>> fabj_export_rows(const fazh_grid& grid, int32_t type,
                                                       const std::string& period_text);
// The spreadsheet rows of 方案组合: every cell (all) or columns 0..2 and the combination column.
std::vector<std::vector<std::string>> fazh_export_rows(const fazh_grid& grid, bool all);
