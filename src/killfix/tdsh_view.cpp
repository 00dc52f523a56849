/*
 * Turns a back-test grid into drawing decisions and into the memo line of a row. tdsh_cell settles
 * a cell step by step: special rows first, then the row's fill, then the column, with list cells
 * split into items coloured one by one. tdsh_row_list instead collects values from the formula
 * cells, limited to a span that tdsh_memo_span supplies. The grid is only read, and texts
 * shortened for display stay whole in it.
 */
#include "killfix/tdsh_view.h"

#include <algorithm>
#include <set>

#include "core/convert.h"
#include "core/globals.h"
#include "core/text/number_text.h"
#include "core/text/text_list.h"
#include "killfix/prediction_conditions.h"

namespace {

constexpr t_color header_fill = rgb(251, 183, 166);
constexpr t_color accuracy_fill = rgb(255, 162, 255);
constexpr t_color green_fill = rgb(139, 248, 145);
constexpr t_color pale_fill = rgb(214, 234, 235);
constexpr t_color right_text = rgb(13, 4, 172);
constexpr t_color plain_text = rgb(194, 75, 24);

// These tabs share two traits: their list column lies five from the right end, and a correct
// verdict colours its own cell instead of the whole row. lmsh is not one of them.
bool kill_family(tdsh_tab tab) {
    return tab == tdsh_tab::hmsh || tab == tdsh_tab::hmtd || tab == tdsh_tab::fqtd || tab == tdsh_tab::hmsw;
}

t_color row_fill(tdsh_tab tab, const tdsh_grid& g, int32_t row) {
    switch (tab) {
    case tdsh_tab::lmsh:
    case tdsh_tab::xtjs:
    case tdsh_tab::selfsh:
        // The column count is tested first because a grid with fewer than two columns has no
        // column cols - 2.
        return g.cols >= 2 && g.at(row, g.cols - 2) == "0" ? green_fill : color_white;
    case tdsh_tab::ddtj: {
        // The conditional yields a temporary string, which the reference keeps alive to the end of
        // this block.
        const std::string& won = g.cols > 3 ? g.at(row, 3) : std::string();
        if (won == "是")
            return green_fill;
        // An empty or "否" cell leaves the row white; any text other than these and "是" gets the
        // pale fill.
        return won.empty() || won == "否" ? color_white : pale_fill;
    }
    default:
        return color_white;
    }
}

// Cuts text into items of width characters, one every step characters (length / step + 1 of them).
std::vector<std::string> cut_items(const std::string& text, size_t width, size_t step) {
    std::vector<std::string> items;
    // "01 02 03" with width 2 and step 3 gives 8 / 3 + 1 = 3 items. A ninth character, a trailing
    // space, makes the count 4, but the fourth start lies at the end of the text and its empty
    // item is dropped. step must not be 0.
    const size_t count = text.size() / step + 1;
    for (size_t k = 0; k < count; ++k) {
        const size_t at = k * step;
        std::string item = at < text.size() ? text.substr(at, width) : std::string();
        if (!item.empty())
            items.push_back(std::move(item));
    }
    return items;
}

void fill_list(tdsh_tab tab, const tdsh_grid& g, int32_t row, const std::string& text, tdsh_cell_look& look) {
    look.is_list = true;
    look.align = tab == tdsh_tab::hmsw ? tdsh_align::left1 : tdsh_align::left2;
    const std::string& drawn = g.at(row, 2);
    if (tab == tdsh_tab::selfsh) {
        const std::string& value = g.at(row, 3);
        // is_list is already set, so the cell counts as a list without items and its text is not
        // drawn.
        if (value.empty() || value == " ")
            return;
        look.step_sample = "0123";
        const std::optional<int32_t> v = try_str_to_int(trim_text(value));
        // Padded to width 3 because the items below are three characters wide and are compared as
        // text. A value that is no integer still lists the items, none of them red.
        const std::string padded = v ? pad_number(*v, 3, true) : std::string();
        // Cut from the untrimmed text: removing leading blanks would shift each following
        // position.
        for (std::string& item : cut_items(text, 3, 4))
            look.items.push_back({item, v && item == padded});
        return;
    }
    const std::string trimmed(trim_text(text));
    if (tab == tdsh_tab::xtjs) {
        const std::string& value = g.at(row, 3);
        // Runs of spaces give empty pieces, which are skipped. The two spaces are added for
        // drawing only, since this tab sets no step_sample to space the items; the comparison uses
        // the bare item.
        for (const std::string& item : split_delimited(trimmed, ' '))
            if (!item.empty())
                look.items.push_back({item + "  ", item == value});
        return;
    }
    const bool tails = tab == tdsh_tab::hmsw;
    look.step_sample = tails ? "01" : "012";
    for (std::string& item : tails ? cut_items(trimmed, 1, 2) : cut_items(trimmed, 2, 3)) {
        // Red when the item occurs anywhere in the full text of column 2. It is worked out before
        // the next line moves the item away.
        const bool red = drawn.find(item) != std::string::npos;
        look.items.push_back({std::move(item), red});
    }
}

} // namespace

int32_t tdsh_list_column(tdsh_tab tab, const tdsh_grid& grid) {
    if (tab == tdsh_tab::ddtj)
        return -1;
    // In a grid of 12 columns this is column 7 for the kill family and column 9 for the others.
    // The -1 above matches no column, so ddtj never draws a list.
    return kill_family(tab) ? grid.cols - 5 : grid.cols - 3;
}

tdsh_cell_look tdsh_cell(tdsh_tab tab, const tdsh_grid& g, int32_t row, int32_t col) {
    tdsh_cell_look look;
    look.text = g.at(row, col);
    // In a grid of 10 rows, rows 0 and 8 are headers, row 9 is the accuracy row and rows 1..7 go
    // on to the column rules.
    if (row == 0 || row == g.rows - 2) {
        look.fill = header_fill;
        return look;
    }
    if (row == g.rows - 1) {
        look.fill = accuracy_fill;
        look.grid_text_color = true;
        return look;
    }
    // The starting fill for each remaining column; only a correct verdict in the kill family
    // replaces it further down.
    look.fill = row_fill(tab, g, row);
    if (col == 0) {
        look.text_color = rgb(0, 0, 255);
        return look;
    }
    if (col == 1) {
        look.text_color = rgb(204, 102, 219);
        return look;
    }
    if (col == 2) {
        look.text_color = tab == tdsh_tab::xtjs ? rgb(0, 96, 96) : color_red_pure;
        // With two-digit numbers three characters apart, 17 characters hold six of them; with
        // single digits two apart, 11 do. The dots are added to shorter texts as well.
        const size_t keep = tab == tdsh_tab::hmsw ? 11 : 17;
        if (tab == tdsh_tab::hmsh || tab == tdsh_tab::hmtd || tab == tdsh_tab::hmsw) {
            look.text = look.text.substr(0, keep) + "...";
            look.align = tdsh_align::left2;
        }
        return look;
    }
    if (col == 3 && tab == tdsh_tab::xtjs) {
        look.text_color = color_red_pure;
        return look;
    }
    // Tested after the fixed columns, so in a narrow grid columns 0 to 2 keep their own look even
    // if the list column falls on them.
    if (col == tdsh_list_column(tab, g)) {
        // text refers to look.text itself, so fill_list must leave that field unchanged while it
        // fills the rest of look.
        fill_list(tab, g, row, look.text, look);
        return look;
    }
    if (look.text.find("正确") != std::string::npos) {
        look.text_color = right_text;
        if (kill_family(tab))
            look.fill = green_fill;
    } else {
        look.text_color = tab == tdsh_tab::xtjs ? color_red_pure : plain_text;
    }
    return look;
}

std::optional<std::string> tdsh_row_list(tdsh_tab tab, const tdsh_grid& g, int32_t row, int32_t n,
                                         tdsh_value_span span, int32_t digits) {
    // No value means there is no line to show, which differs from the empty string returned for a
    // row without predictions.
    if (row < 0 || row >= g.rows || g.cols <= 4 || g.at(row, 4).empty())
        return std::nullopt;
    if (tab == tdsh_tab::xtjs) {
        // This tab's list is taken ready-made from the grid, so span and digits play no part: with
        // n = 8 it is column 12. A grid without that column gives an empty line.
        const int32_t list = n + 4;
        return list < g.cols ? std::string(trim_text(g.at(row, list))) : std::string();
    }
    // The set both sorts the values and merges formulas that predict the same number.
    std::set<int32_t> values;
    if (row >= 1 && row <= g.periods + 1) {
        // Formulas count from 1. The column test ends the loop when n is larger than the grid has
        // room for.
        for (int32_t i = 1; i <= n && tdsh_formula_column(tab, i) < g.cols; ++i) {
            const std::optional<int32_t> v =
                try_str_to_int(tdsh_cell_value(tdsh_formula_cell(tab, g, row, i)));
            // Cells without an integer and values outside the span are passed over silently.
            if (v && *v >= span.from && *v <= span.to)
                values.insert(*v);
        }
    }
    std::string line;
    for (int32_t v : values) {
        switch (tab) {
        case tdsh_tab::hmsh:
        case tdsh_tab::hmtd:
            line += format_two_digits(v) + " ";
            break;
        case tdsh_tab::lmsh:
        case tdsh_tab::fqtd:
            line += format_two_digits(v) + "  ";
            break;
        case tdsh_tab::ddtj:
            // The comma goes before each code but the first, so the line has no trailing
            // separator, unlike the other tabs' lines.
            line += (line.empty() ? "" : ",") + pad_text(std::to_string(v), "0", digits, false);
            break;
        default:
            line += std::to_string(v) + "  ";
            break;
        }
    }
    return line;
}

// Reads the current area limits at each call, so a span fetched before a change of kind is out of
// date. A main_max of 100 is cut to 80; a sub_max of 0 gives 1..0, which no value fits.
tdsh_value_span tdsh_memo_span(tdsh_tab tab) {
    switch (tab) {
    case tdsh_tab::hmsh:
    case tdsh_tab::hmtd:
        return {std::max(main_min, 0), std::min(main_max, 80)};
    case tdsh_tab::lmsh:
    case tdsh_tab::fqtd:
        return {1, std::min(sub_max, 80)};
    case tdsh_tab::hmsw:
        return {0, 9};
    default:
        return {0, 999};
    }
}
