// What the user does on the picture of the vertical trend chart, without the window: which chart
// column lies under a point, a column's formula and caption, the clicks in the selection row
// "选号区", the zoom step, the spreadsheet table of the chart's columns, the numbers typed for the
// prediction row, and the condition that picked values become in the combination workbench.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "combination/globals.h"
#include "core/paint/grid.h"
#include "trend/ver_zsd_builder.h"

// The chart column whose grid columns hold the cell, or -1 (no cell, or no chart column there).
int ver_zsd_data_column(const std::vector<ver_zsd_column>& cols, grid_cell_pos cell);

// The formula a column stands for and the suffix of its caption. A 分组图 column gives the group
// formula of the clicked grid column and "第k列(列名:name)"; the others their own formula
// wrapped in their feature type and the feature's caption.
struct ver_zsd_column_formula {
    std::string formula;
    std::string suffix;
};
ver_zsd_column_formula ver_zsd_formula_of(const ver_zsd_column& c, int32_t grid_col);

// 分布图, 列表 and 空列 columns are no indicator: indicator analysis and the code refuse them.
bool ver_zsd_is_indicator(const ver_zsd_column& c);
inline constexpr const char* ver_zsd_not_indicator_message = "空列、分布图或列表图都不是指标!";

// The cell size after 放大 (larger) or 缩小: 2 pixels more, or 2 fewer while above 5.
int32_t ver_zsd_zoom(int32_t cell_size, bool larger);

// A click on grid column x of the selection row (grid row `row`). Changes the row's cells and
// saves the row into the grid's spare row. A 走势图 pick hands its column's formula, caption
// (caption_prefix + column caption + feature caption) and value over.
struct ver_zsd_pick {
    bool changed = false;     // some cell of the row changed
    bool cleared = false;     // a picked cell was cleared
    bool picked = false;      // a 走势图 value was picked: the hand-over fields below are set
    bool new_formula = false; // the picked column's formula differs from current_formula
    std::string sel_formula;
    std::string sel_caption;
    int32_t sel_value = 0;
    std::string error; // the colour formula of a 分布图 does not compile: nothing changed
};
// rec: the record the colour formula of a 分布图 is evaluated on.
ver_zsd_pick ver_zsd_select(t_s_grid& g, const std::vector<ver_zsd_column>& cols, int32_t row, int32_t x,
                            const std::string& caption_prefix, const std::string& current_formula,
                            int32_t rec);

// The table the export writes: row 0 the headers ("期号" and one per exported column), then one
// row per record of the working table. Every exported column is compiled first; a 空列 column is
// skipped (its cells stay empty); a column that does not compile or evaluate gives the message
// naming it and no table.
struct ver_zsd_export {
    std::vector<std::vector<std::string>> cells;
    std::string error;
};
// only: the one column to export (into the table's second column), or -1 for all, column i
// into table column i + 1.
ver_zsd_export ver_zsd_export_table(const std::vector<ver_zsd_column>& cols, int only);

// The input mask of the prediction-row edit for main_count numbers and sub_count second-area ones,
// two optional digits per number ("00" in a QLineEdit mask), e.g. "00-00-00;_".
std::string predict_mask(int32_t main_count, int32_t sub_count);
// The numbers typed in the prediction-row edit ("03-17-22", ":" before the second area), or the
// message that keeps the dialog open: an empty or non-numeric field, a number outside its area's
// range, a repeat within an area of a lotto-type kind.
std::variant<std::vector<int32_t>, std::string> parse_predict_numbers(const std::string& text);

// The values typed in the hand-over panel's value field: whole numbers 0..2000 separated by
// anything but digits, "-" and "."; else the message.
std::variant<std::vector<int32_t>, std::string> parse_picked_values(const std::string& text);
// The allowed values over min..max: the picked ones, or with filter_out every value not picked.
// A range leaving 0..2000 with filter_out, or no allowed value left, gives the message.
std::variant<std::vector<int32_t>, std::string>
picked_allowed_values(const std::vector<int32_t>& picked, int32_t min, int32_t max, bool filter_out);
// The condition's line in the workbench's list.
std::string picked_condition_line(const std::string& caption, bool fault_tolerant,
                                  const std::vector<int32_t>& values);
