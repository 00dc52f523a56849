// How the workbench's result grids look and what a clicked row lists: every decision the form's
// painter and memo need, taken from the grid a back-test gave (backtest.h), so the form only
// paints.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/paint/color.h"
#include "killfix/backtest.h"

enum class tdsh_align : uint8_t {
    centre, // x = left + (cell width - text width) / 2
    left2,  // x = left + 2
    left1,  // x = left + 1
};

// One value of a list cell, drawn in its own colour.
struct tdsh_list_item {
    std::string text;
    bool red = false;
};

struct tdsh_cell_look {
    t_color fill = color_white;
    // The text colour; with grid_text_color the grid's own (normal or highlighted) colour.
    t_color text_color = color_black;
    bool grid_text_color = false;
    tdsh_align align = tdsh_align::centre;
    std::string text;
    // A list cell is drawn item by item from the left edge, each item step_sample wide (empty
    // sample: each item as wide as its text), instead of text.
    bool is_list = false;
    std::vector<tdsh_list_item> items;
    std::string step_sample;
};

// The list column of a tab's grid.
int32_t tdsh_list_column(tdsh_tab tab, const tdsh_grid& grid);
tdsh_cell_look tdsh_cell(tdsh_tab tab, const tdsh_grid& grid, int32_t row, int32_t col);

// The area numbers a row's memo line may hold.
struct tdsh_value_span {
    int32_t from;
    int32_t to;
};

// The memo line of a clicked row of a grid of n formulas: the row's predicted values in ascending
// order, each written as the tab writes it (a header or accuracy row gives an empty line). No line
// when the row has no column 4 or it is empty. span is the tab's number range (the current kind's
// areas on the number tabs); digits the main count 大底推荐 pads its codes to.
std::optional<std::string> tdsh_row_list(tdsh_tab tab, const tdsh_grid& grid, int32_t row, int32_t n,
                                         tdsh_value_span span, int32_t digits);
// The range tdsh_row_list uses for tab under the current kind.
tdsh_value_span tdsh_memo_span(tdsh_tab tab);
