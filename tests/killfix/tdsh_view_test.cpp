// What the workbench's grids paint and what a clicked row lists, on small hand-made grids.
#include <gtest/gtest.h>

#include "killfix/tdsh_view.h"

namespace {

// A grid of rows x cols with R periods (rows = R + 4), every cell empty.
tdsh_grid make_grid(int32_t periods, int32_t cols) {
    // Row 0 is the header, then come the period rows, the prediction row, the repeated header and
    // the accuracy row. With periods = 2 these are rows 0, 1 to 2, 3, 4 and 5, and the cases below
    // choose their rows by that layout.
    tdsh_grid g;
    g.periods = periods;
    g.rows = periods + 4;
    g.cols = cols;
    g.cells.assign(static_cast<size_t>(g.rows) * cols, std::string());
    return g;
}

// Joins the items into one string, so a single comparison covers their order, their padding blanks
// and their colour.
std::string drawn_items(const tdsh_cell_look& look) {
    std::string out;
    for (const tdsh_list_item& item : look.items)
        out += "[" + item.text + (item.red ? "]r" : "]b");
    return out;
}

} // namespace

// Each case writes one row into a fresh grid and compares the whole line, trailing blanks
// included. The optional keeps two outcomes apart: an empty line for the header and accuracy rows,
// and no value at all when column 4 is empty.
TEST(tdsh_row_list, lists_the_values_of_a_row_as_each_tab_writes_them) {
    struct row_case {
        const char* what;
        tdsh_tab tab;
        int32_t row;
        std::vector<std::string> formulas; // from the tab's first formula column
        std::optional<std::string> expected;
    };
    const std::vector<row_case> cases = {
        {"a right mark is cut, doubles counted once, ascending",
         tdsh_tab::hmsh,
         1,
         {"05    正确", "12", "05"},
         "05 12 "},
        {"the prediction row lists too", tdsh_tab::hmsh, 3, {"7", "03", "80"}, "03 07 80 "},
        {"values outside the area are left out", tdsh_tab::hmsh, 1, {"0", "81", "9"}, "09 "},
        {"the second area is written with two blanks", tdsh_tab::lmsh, 2, {"3", "12", "1"}, "01  03  12  "},
        {"tails in one digit", tdsh_tab::hmsw, 1, {"3", "7    正确", "12"}, "3  7  "},
        {"custom values in plain decimal", tdsh_tab::selfsh, 1, {"12", "5", "999"}, "5  12  999  "},
        {"the accuracy row gives an empty line", tdsh_tab::lmsh, 5, {"50%", "1", "2"}, ""},
        {"a header row gives an empty line", tdsh_tab::hmsh, 0, {"1", "2", "3"}, ""},
        {"a row without column 4 gives nothing", tdsh_tab::hmsh, 1, {"1", "", "3"}, std::nullopt},
        {"大底推荐 pads its codes and joins them by commas",
         tdsh_tab::ddtj,
         1,
         {"5", "123", "40"},
         "005,040,123"},
    };
    for (const row_case& c : cases) {
        tdsh_grid g = make_grid(2, 12);
        // The formulas of these two tabs begin one column further right than on the others.
        const int32_t first = c.tab == tdsh_tab::ddtj || c.tab == tdsh_tab::selfsh ? 4 : 3;
        for (size_t i = 0; i < c.formulas.size(); ++i)
            g.at(c.row, first + static_cast<int32_t>(i)) = c.formulas[i];
        // Column 3 is not a formula here. It gets a text that is no number, and the expected lines
        // show that it must not turn up in the list.
        if (first == 4)
            g.at(c.row, 3) = "x";
        // Both ends belong to the span: with 1 to 80 the values 0 and 81 drop out and 9 stays, and
        // with 0 to 9 the tail 12 drops out.
        const tdsh_value_span span = c.tab == tdsh_tab::hmsh   ? tdsh_value_span{1, 80}
                                     : c.tab == tdsh_tab::lmsh ? tdsh_value_span{1, 12}
                                     : c.tab == tdsh_tab::hmsw ? tdsh_value_span{0, 9}
                                                               : tdsh_value_span{0, 999};
        EXPECT_EQ(tdsh_row_list(c.tab, g, c.row, 3, span, 3), c.expected) << c.what;
    }
}

TEST(tdsh_row_list, the_indicator_kill_tab_shows_its_list_column_on_any_row) {
    // Column 7 is the list column of this 11-column grid. The text is put in the header row, which
    // gives an empty line on the number tabs, and comes back without its outer blanks.
    tdsh_grid g = make_grid(1, 11);
    g.at(0, 4) = "公式1";
    g.at(0, 3 + 4) = " 杀号列表 ";
    EXPECT_EQ(tdsh_row_list(tdsh_tab::xtjs, g, 0, 3, {0, 999}, 3), "杀号列表");
}

// The cut goes by numbers and not by characters: seven two-digit numbers and eight single digits
// both stop after the sixth. The second case has only three numbers and still gets the dots, so
// dots do not prove that something was left out.
TEST(tdsh_cell, the_drawn_numbers_are_cut_with_dots_on_the_number_tabs) {
    struct cut_case {
        tdsh_tab tab;
        std::string text;
        std::string shown;
        tdsh_align align;
    };
    const std::vector<cut_case> cases = {
        {tdsh_tab::hmsh, "01 02 03 04 05 06 07", "01 02 03 04 05 06...", tdsh_align::left2},
        {tdsh_tab::hmtd, "01 02 03", "01 02 03...", tdsh_align::left2},
        {tdsh_tab::hmsw, "1 2 3 4 5 6 7 8", "1 2 3 4 5 6...", tdsh_align::left2},
        {tdsh_tab::lmsh, "01 02 03 04 05 06 07", "01 02 03 04 05 06 07", tdsh_align::centre},
    };
    for (const cut_case& c : cases) {
        tdsh_grid g = make_grid(1, 12);
        // Column 2 of a period row holds the drawn numbers.
        g.at(1, 2) = c.text;
        const tdsh_cell_look look = tdsh_cell(c.tab, g, 1, 2);
        EXPECT_EQ(look.text, c.shown);
        EXPECT_EQ(look.align, c.align);
        EXPECT_EQ(look.text_color, color_red_pure);
    }
}

// What makes an item red depends on the tab. Tails 1 3 9 against a draw of 5 7 3 leave only 3 red,
// while the custom kill compares with column 3, where 12 is first widened to " 12" to match the
// item.
TEST(tdsh_cell, list_items_are_red_where_the_draw_holds_them) {
    struct list_case {
        const char* what;
        tdsh_tab tab;
        std::string drawn;    // column 2
        std::string value;    // column 3
        std::string list;     // the list column
        std::string expected; // [item]r or [item]b each
    };
    const std::vector<list_case> cases = {
        {"kills that were drawn", tdsh_tab::hmsh, "05 17 33", "", " 05 12 17 ", "[05]r[12]b[17]r"},
        {"tails", tdsh_tab::hmsw, "5 7 3", "", "1 3 9", "[1]b[3]r[9]b"},
        {"custom kill: the value right-aligned in three", tdsh_tab::selfsh, "", "12", "  5  12",
         "[  5]b[ 12]r"},
        {"custom kill without a value draws no list", tdsh_tab::selfsh, "", " ", "  5  12", ""},
        {"indicator kill: items equal to the value", tdsh_tab::xtjs, "", "3", "1 3  7", "[1  ]b[3  ]r[7  ]b"},
    };
    for (const list_case& c : cases) {
        tdsh_grid g = make_grid(1, 12);
        g.at(1, 2) = c.drawn;
        g.at(1, 3) = c.value;
        // The list column is asked for by tab and grid, so the case also checks that tdsh_cell and
        // tdsh_list_column agree on its place.
        const int32_t col = tdsh_list_column(c.tab, g);
        g.at(1, col) = c.list;
        const tdsh_cell_look look = tdsh_cell(c.tab, g, 1, col);
        // The cell counts as a list even when it has no items, as in the case whose value is a
        // blank.
        EXPECT_TRUE(look.is_list) << c.what;
        EXPECT_EQ(drawn_items(look), c.expected) << c.what;
    }
}

TEST(tdsh_cell, rows_are_coloured_by_their_kind_and_outcome) {
    constexpr t_color green = rgb(139, 248, 145);
    struct fill_case {
        const char* what;
        tdsh_tab tab;
        int32_t row;
        int32_t col;
        std::string marker; // column cols - 2 (or 3 on 大底推荐)
        std::string cell;   // the painted cell's text
        t_color fill;
    };
    const std::vector<fill_case> cases = {
        {"header", tdsh_tab::hmsh, 0, 5, "", "", rgb(251, 183, 166)},
        {"repeated header", tdsh_tab::hmsh, 3, 5, "", "", rgb(251, 183, 166)},
        {"accuracy", tdsh_tab::hmsh, 4, 5, "", "", rgb(255, 162, 255)},
        {"no wrong formula on 蓝码杀号", tdsh_tab::lmsh, 1, 5, "0", "3", green},
        {"a wrong formula on 蓝码杀号", tdsh_tab::lmsh, 1, 5, "1", "3", color_white},
        {"a right cell on 不定位杀号", tdsh_tab::hmsh, 1, 4, "", "05    正确", green},
        {"a right cell on 自定义杀 keeps the row", tdsh_tab::selfsh, 1, 5, "2", "5    正确", color_white},
        {"大底推荐 won", tdsh_tab::ddtj, 1, 5, "是", "", green},
        {"大底推荐 lost", tdsh_tab::ddtj, 1, 5, "否", "", color_white},
        {"大底推荐 other", tdsh_tab::ddtj, 1, 5, "--", "", rgb(214, 234, 235)},
    };
    for (const fill_case& c : cases) {
        tdsh_grid g = make_grid(1, 12);
        // With 12 columns the marker lands in column 10, or in column 3 on 大底推荐. It is written
        // before the painted cell, which sits in another column in these cases.
        g.at(c.row, c.tab == tdsh_tab::ddtj ? 3 : g.cols - 2) = c.marker;
        g.at(c.row, c.col) = c.cell;
        // On 蓝码杀号 the marker decides for the row, so a plain 3 turns green when the marker is 0.
        // On 不定位杀号 the mark in the cell itself decides.
        EXPECT_EQ(tdsh_cell(c.tab, g, c.row, c.col).fill, c.fill) << c.what;
    }
    // Text colours need two neighbouring cells of one row: the one marked right and the plain one
    // differ. The accuracy row, row 4 here, sets a flag to use the grid's own text colour instead.
    tdsh_grid g = make_grid(1, 12);
    g.at(1, 4) = "05    正确";
    g.at(1, 5) = "07";
    EXPECT_EQ(tdsh_cell(tdsh_tab::hmsh, g, 1, 4).text_color, rgb(13, 4, 172));
    EXPECT_EQ(tdsh_cell(tdsh_tab::hmsh, g, 1, 5).text_color, rgb(194, 75, 24));
    EXPECT_TRUE(tdsh_cell(tdsh_tab::hmsh, g, 4, 5).grid_text_color);
}
