/*
 * Draws a chart with one row per period and one column per number, and handles clicks on it. The
 * association kind chooses sprite frames from runs and shapes formed by neighbouring hits; the
 * other kind colours each number as hot, warm or cold from the preceding draws. A selection row
 * after the last record holds the user's picks, which are kept in the grid's spare row between
 * redraws. fill_fbd lays out the grid, places the window and draws; fbd_press only changes picks
 * or the highlighted row and asks for a redraw. Columns depend on the global main_min and
 * main_max.
 */
#include "trend/fbd_chart.h"

#include <algorithm>
#include <iterator>

#include "core/convert.h"
#include "core/draw/cp_styles.h"
#include "core/draw/lwr_settings.h"
#include "core/globals.h"
#include "core/text/number_text.h"
#include "core/text/text_list.h"
#include "formula/globals.h"
#include "formula/support/containers.h"
#include "formula/support/omission_stats.h"

namespace {
using work_rows = std::array<std::array<uint8_t, FBD_NUMBER_MAX + 1>, FBD_WINDOW_ROWS + 1>;

// One direction of a pair family: cell (b, i) with its partner (b + db, i + di). A pair whose
// first cell already belongs to a pair of the family grows the chain (long code); the first cell
// of a chain is raised afterwards, since it was marked before its partner grew.
void mark_pairs(const bln_2w& hits, work_rows& w, int32_t lo, int32_t hi, int db, int di, uint8_t pair_code,
                uint8_t long_code) {
    // The limits on b and i keep the partner cell inside the rows and inside lo..hi, so the loops
    // need no further check.
    const int32_t last_row = FBD_WINDOW_ROWS - db;
    const int32_t from = di < 0 ? lo + 1 : lo;
    const int32_t to = di > 0 ? hi - 1 : hi;
    for (int32_t b = 1; b <= last_row; ++b)
        for (int32_t i = from; i <= to; ++i)
            if (hits[b][i] && hits[b + db][i + di]) {
                // For hits at 3, 4 and 5 in one row with codes 1 and 4, the first step sets 3 and
                // 4 to 1, and the next finds 4 marked and sets 4 and 5 to 4.
                const uint8_t code = (w[b][i] == pair_code || w[b][i] == long_code) ? long_code : pair_code;
                w[b][i] = code;
                w[b + db][i + di] = code;
            }
    // Only the first cell of a chain can still hold the pair code here; in the example above, cell
    // 3 is raised from 1 to 4.
    for (int32_t b = 1; b <= last_row; ++b)
        for (int32_t i = from; i <= to; ++i)
            if (w[b][i] == pair_code && w[b + db][i + di] == long_code)
                w[b][i] = long_code;
}

// A long chain wins over everything marked before; a pair only fills unmarked cells.
void merge_marks(const work_rows& w, byte_2w& marks, uint8_t long_code, int32_t lo, int32_t hi) {
    // A cell with mark 1 stays 1 when this family gives it 2, but becomes 5 when it gives 5.
    // Calling order therefore decides between two long chains: the later one wins.
    for (int32_t b = 1; b <= FBD_WINDOW_ROWS; ++b)
        for (int32_t i = lo; i <= hi; ++i)
            if (w[b][i] == long_code || marks[b][i] == 0)
                marks[b][i] = w[b][i];
}

// db counts rows downwards and di counts numbers to the right; a negative di points left.
struct cell_offset {
    int db;
    int di;
};

// The cells of each pattern code relative to (b, i).
std::vector<cell_offset> pattern_cells(uint8_t kind) {
    // FBD_DIAG and 0 have no cells of their own and give an empty list; mark_fbd_pattern handles
    // both cases.
    switch (kind) {
    case FBD_RUN:
        return {{0, 0}, {0, 1}};
    case FBD_REPEAT:
        return {{0, 0}, {1, 0}};
    case FBD_LEFT_DIAG:
        return {{0, 0}, {1, -1}};
    case FBD_RIGHT_DIAG:
        return {{0, 0}, {1, 1}};
    case FBD_TRI_UL:
        return {{0, 0}, {0, 1}, {1, 0}};
    case FBD_TRI_UR:
        return {{0, 0}, {0, 1}, {1, 1}};
    case FBD_TRI_LL:
        return {{0, 0}, {1, 0}, {1, 1}};
    case FBD_TRI_LR:
        return {{0, 0}, {1, -1}, {1, 0}};
    case FBD_TRIANGLE:
        return {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    default:
        return {};
    }
}

// Marks every placement of the cells whose hits number at least `needed`, writing `code` into
// the hit ones.
void mark_shape(const bln_2w& hits, byte_2w& marks, const std::vector<cell_offset>& cells, size_t needed,
                uint8_t code, int32_t lo, int32_t hi) {
    // The extents of the shape limit the placements. For cells (0,0) and (1,-1), min_di is -1, so
    // i starts at lo + 1 and the lower cell never falls left of lo.
    int min_di = 0, max_di = 0, max_db = 0;
    for (const cell_offset& c : cells) {
        min_di = std::min(min_di, c.di);
        max_di = std::max(max_di, c.di);
        max_db = std::max(max_db, c.db);
    }
    for (int32_t b = 1; b + max_db <= FBD_WINDOW_ROWS; ++b)
        for (int32_t i = lo - min_di; i + max_di <= hi; ++i) {
            size_t hit = 0;
            for (const cell_offset& c : cells)
                hit += hits[b + c.db][i + c.di] ? 1 : 0;
            if (hit < needed)
                continue;
            // When fewer hits than cells are enough, the cell without a hit stays unmarked. Marks
            // are never removed, so overlapping placements add up.
            for (const cell_offset& c : cells)
                if (hits[b + c.db][i + c.di])
                    marks[b + c.db][i + c.di] = code;
        }
}

// The list counts from 1 to count() inclusive.
bool in_list(const tseqlist& list, int32_t v) {
    for (int32_t k = 1; k <= list.count(); ++k)
        if (list.get(k) == v)
            return true;
    return false;
}

bool number_in_range(int32_t n) {
    return n >= main_min && n <= main_max;
}

// The drawn numbers of record rec that have a column.
std::vector<int32_t> drawn_numbers(int32_t rec) {
    // Field 0 holds the period, so the numbers start at field 1. Numbers outside
    // main_min..main_max are dropped because callers use them as column and array indexes.
    std::vector<int32_t> numbers;
    const tdm_rec& r = work_dm->record(rec);
    for (int32_t k = 1; k <= main_count && k < DM_FIELD_COUNT; ++k)
        if (number_in_range(r.fields[k]))
            numbers.push_back(r.fields[k]);
    return numbers;
}

std::string first_numbers_text(int32_t rec) {
    const tdm_rec& r = work_dm->record(rec);
    std::string text;
    for (int32_t k = 1; k <= std::min(main_count, 6); ++k)
        text += format_two_digits(r.fields[k]) + " ";
    return text + "...";
}

std::string period_text(int32_t rec) {
    const int32_t period = work_dm->record(rec).fields[0];
    return period == PREDICT_QH ? "预测区" : std::to_string(period);
}

// The view's grid layout: the last number column and whether the kind fits the grid.
struct fbd_columns {
    int32_t last = 1; // last number column (1: none)
    bool fits = true;
};

// A kind fits when its numbers can index the mark arrays and its last column lies inside the grid.
// With main_min 1 and main_max 35 the last column is 36, so 37 columns are needed. last is clamped
// even when the kind does not fit, so that set_up_grid stays inside the grid; this needs at least
// two columns.
fbd_columns columns_of_kind(const t_s_grid& grid) {
    fbd_columns c;
    c.fits = main_min >= 0 && main_max <= FBD_NUMBER_MAX && main_max >= main_min &&
             fbd_column_of(main_max) < grid.cols();
    c.last = std::clamp(fbd_column_of(main_max), 1, grid.cols() - 1);
    return c;
}

// Resets the cells and rebuilds headings, widths and colours before each fill. The picks are read
// from the spare row after this call, so clearing the cells must leave that row alone.
void set_up_grid(t_s_grid& grid, const fbd_fill_request& request, const fbd_columns& columns) {
    grid.clear_cells();
    // Column 0 shows the period and column 1 the first drawn numbers, so the number columns begin
    // at 2 and last = 1 means there are none.
    const int32_t col_count = columns.last + 1;
    grid.col_group_count = 1;
    grid.col_groups[0] = {2, columns.last};
    grid.data_row_count = work_dm->record_count();
    grid.fixed_rows = 2;
    grid.fixed_cols = 1;
    grid.layout_cols = col_count;

    grid.set_col_width(0, 60);
    grid.set_col_width(1, request.first_col_width);
    grid.set_col_color(0, color_white);
    grid.set_col_color(1, color_white);
    for (int32_t c = 2; c < col_count; ++c)
        grid.set_col_width(c, 20);
    for (int32_t c = 0; c < col_count; ++c)
        grid.set_col_borders(c, {rgb(163, 204, 207), 2, pen_solid});
    grid.set_col_border_visible(0, false);

    if (columns.last >= 2)
        grid.merge_cols(0, 2, columns.last);
    for (int32_t c = 2; c < col_count; ++c)
        grid.set_col_color(c, color_white);
    for (int32_t c = 1; c < col_count; ++c) {
        grid.cell(c, 0).background = rgb(29, 108, 103);
        grid.cell(c, 1).background = rgb(2, 122, 185);
    }

    for (int32_t c = 2; c < col_count; ++c)
        for (int32_t r = 0; r < grid.rows(); ++r) {
            grid.cell(c, r).font.color = color_white;
            grid.cell(c, r).font.size = 10;
        }
    grid.cell(1, 0).font.color = color_white;
    grid.cell(1, 0).font.size = 10;
    for (int32_t r = 0; r < grid.rows(); ++r)
        grid.cell(0, r).font.color = color_black;
    // Row 0 of this column keeps the white set above, as the loop starts at row 1.
    const t_color first_col_font =
        request.kind == fbd_chart_kind::association ? color_red_pure : rgb(65, 65, 65);
    for (int32_t r = 1; r < grid.rows(); ++r)
        grid.cell(1, r).font.color = first_col_font;

    grid.set_text(1, 0, "开奖号");
    // The conditional yields a temporary string that this reference keeps alive until the function
    // ends. A kind index outside the table gives an empty caption.
    const std::string& caption =
        cur_cp_index >= 0 && cur_cp_index < CP_KIND_COUNT ? cp_styles[cur_cp_index].main_caption : "";
    if (columns.last >= 2)
        grid.set_text(2, 0, "开奖" + caption);
    for (int32_t c = 2; c < col_count; ++c)
        grid.set_text(c, 1, format_two_digits(fbd_number_of(c)));

    grid.set_bounds(request.target);
}

// The top row: kept while it names a record, else the window ends on the second-last visible row
// so the last one stays free for the selection row.
int32_t place_window(t_s_grid& grid) {
    // Needs at least one record, which fill_fbd checks first. With 100 records and 20 visible rows
    // the window starts at 100 - 18 = 82, shows 19 records and leaves one row. With exactly 20
    // records it starts at 2 for the same reason.
    const int32_t count = work_dm->record_count();
    if (grid.first_row < 1 || grid.first_row > count) {
        const int32_t v = grid.visible_rows;
        grid.first_row = count < v ? 1 : std::clamp(count - (v - 2), 1, count);
    }
    work_dm->set_rec_no(grid.first_row);
    return grid.first_row;
}

// Together with shows_number_text this splits the show mode in two: 0 and 1 use sprite set 1, 2
// and 3 use set 0, and of these 0 and 2 also write the number.
uint8_t sprite_set_of(int32_t show_mode) {
    return show_mode == 2 || show_mode == 3 ? 0 : 1;
}

bool shows_number_text(int32_t show_mode) {
    return show_mode == 0 || show_mode == 2;
}

// A drawn or picked number's picture.
void put_picture(t_s_cell& cell, int32_t number, int32_t show_mode) {
    // The sprite frame is left alone on purpose of the callers: the association chart sets it
    // beside this call, while the other chart keeps the frame written by fill_classes.
    cell.shape = shape_sprite;
    cell.sprite_set = sprite_set_of(show_mode);
    cell.text = shows_number_text(show_mode) ? format_two_digits(number) : "";
    cell.tag = 1;
}

// The number columns whose spare cell holds a pick.
std::vector<int32_t> picked_columns(const t_s_grid& grid, const fbd_columns& columns) {
    // Reads the spare row rather than the visible one, so picks are found even when the selection
    // row is scrolled out of view. Columns come back in ascending order.
    std::vector<int32_t> picked;
    for (int32_t c = 2; c <= columns.last; ++c)
        if (grid.spare_cell(c).tag == 1)
            picked.push_back(c);
    return picked;
}

// Grid rows 2.. of the window and the selection row after the last record when it is within the
// grid's rows.
struct window_rows {
    int32_t top = 0;
    int32_t shown = 0;          // records shown
    int32_t selection_row = -1; // grid row of 选号区
};

window_rows rows_of_window(const t_s_grid& grid, int32_t top) {
    window_rows w;
    w.top = top;
    const int32_t count = work_dm->record_count();
    // With 100 records, top 82 and 20 visible rows this gives min(20, 19) = 19 records in grid
    // rows 2 to 20, and the selection row becomes 21 if the grid has that row.
    w.shown = std::max(0, std::min(grid.visible_rows, count - top + 1));
    const int32_t last_row = 2 + w.shown - 1;
    // The selection row exists only when the last record is on screen; otherwise -1 tells the
    // drawing code to skip it.
    if (w.shown > 0 && top + w.shown - 1 == count && last_row + 1 < grid.rows())
        w.selection_row = last_row + 1;
    return w;
}

void fill_period_columns(t_s_grid& grid, int32_t g, int32_t rec) {
    grid.set_text(0, g, period_text(rec));
    grid.set_text(1, g, first_numbers_text(rec));
}

void begin_selection_row(t_s_grid& grid, int32_t row) {
    // The label is written after the restore so that the restored cells cannot replace it.
    grid.restore_row(row);
    grid.set_text(0, row, "选号区");
}

void draw_association(t_s_grid& grid, const fbd_fill_request& request, const fbd_columns& columns,
                      const window_rows& w) {
    const int32_t count = work_dm->record_count();
    // Up to two records above the window are included, so that a chain of three ending on the top
    // row is recognised. d is how many were added, from 0 to 2.
    const int32_t start = std::max(1, w.top - 2);
    const int32_t d = w.top - start;

    bln_2w hits{};
    // Row r of hits is record start + r - 1. If the records run out first, r stops on the row
    // after the last one, which is where the picks go.
    int32_t r = 1;
    for (; r <= FBD_WINDOW_ROWS && start + r - 1 <= count; ++r)
        for (int32_t n : drawn_numbers(start + r - 1))
            hits[r][n] = true;
    const std::vector<int32_t> picks = picked_columns(grid, columns);
    // Picks count as hits of a further period, so they can extend runs and shapes of the last
    // records and change their frames too.
    if (r <= FBD_WINDOW_ROWS)
        for (int32_t c : picks)
            hits[r][fbd_number_of(c)] = true;

    byte_2w run_marks{}, pattern_marks{};
    mark_fbd_runs(hits, run_marks, main_min, main_max);
    const fbd_mode mode = fbd_mode_of(request.mode_text);
    mark_fbd_pattern(hits, pattern_marks, mode.pattern, main_min, main_max);

    // Array row of the top record. With top 82, start is 80 and record 82 is row 3. After the loop
    // over a window that reaches the last record, m is the row of the picks. The visible rows, the
    // extra ones and the picks must fit FBD_WINDOW_ROWS.
    int32_t m = 1 + d;
    for (int32_t k = 0; k < w.shown; ++k, ++m) {
        const int32_t g = 2 + k;
        const int32_t rec = w.top + k;
        fill_period_columns(grid, g, rec);
        for (int32_t n : drawn_numbers(rec)) {
            t_s_cell& cell = grid.cell(fbd_column_of(n), g);
            put_picture(cell, n, request.show_mode);
            cell.sprite_frame = fbd_frame(mode, run_marks[m][n], pattern_marks[m][n]);
        }
    }
    if (w.selection_row < 0)
        return;
    begin_selection_row(grid, w.selection_row);
    for (int32_t c : picks) {
        const int32_t n = fbd_number_of(c);
        t_s_cell& cell = grid.cell(c, w.selection_row);
        cell.sprite_frame = fbd_frame(mode, run_marks[m][n], pattern_marks[m][n]);
        put_picture(cell, n, request.show_mode);
        cell.font.color = color_white;
    }
}

// Every number of row g as text in the colour of its class after classify_numbers_lwr.
void fill_classes(t_s_grid& grid, int32_t g, const fbd_columns& columns) {
    for (int32_t c = 2; c <= columns.last; ++c) {
        const int32_t n = fbd_number_of(c);
        t_s_cell& cell = grid.cell(c, g);
        // The hot list is asked first, so a number in both lists would count as hot; one in
        // neither is warm. The lists are globals, so classify_numbers_lwr has to run for the
        // wanted period just before this.
        if (in_list(*red_hot_list, n)) {
            cell.sprite_frame = 0;
            cell.font.color = fbd_hot_color;
        } else if (in_list(*red_cold_list, n)) {
            cell.sprite_frame = 2;
            cell.font.color = fbd_cold_color;
        } else {
            cell.sprite_frame = 1;
            cell.font.color = fbd_warm_color;
        }
        cell.text = format_two_digits(n);
    }
}

void draw_cold_warm_hot(t_s_grid& grid, const fbd_fill_request& request, const fbd_columns& columns,
                        const window_rows& w) {
    // Each period is classed by the draws before it; the first record by its own.
    for (int32_t k = 0; k < w.shown; ++k) {
        const int32_t g = 2 + k;
        const int32_t rec = w.top + k;
        fill_period_columns(grid, g, rec);
        // Record 10 is classed by the period of record 9, and record 1 by its own because of the
        // max. The call sits inside the loop since each row needs its own lists.
        classify_numbers_lwr(work_dm->record(std::max(1, rec - 1)).fields[0]);
        fill_classes(grid, g, columns);
    }
    const std::vector<int32_t> picks = picked_columns(grid, columns);
    if (w.selection_row >= 0) {
        begin_selection_row(grid, w.selection_row);
        // The picks stand for the draw after the last record, so that record's period is the one
        // to class by.
        classify_numbers_lwr(work_dm->record(work_dm->record_count()).fields[0]);
        fill_classes(grid, w.selection_row, columns);
    }
    // Runs after the classes are filled, because fill_classes writes text and colour into each
    // number cell. The frame set there remains and shows the drawn number's class.
    for (int32_t k = 0; k < w.shown; ++k)
        for (int32_t n : drawn_numbers(w.top + k)) {
            t_s_cell& cell = grid.cell(fbd_column_of(n), 2 + k);
            put_picture(cell, n, request.show_mode);
            cell.font.color = color_white;
        }
    if (w.selection_row < 0)
        return;
    for (int32_t c : picks) {
        t_s_cell& cell = grid.cell(c, w.selection_row);
        put_picture(cell, fbd_number_of(c), request.show_mode);
        cell.font.color = color_white;
    }
}
} // namespace

// Gives each hit its run code: 1 for a horizontal pair, 2 for a vertical one and 3 for a diagonal
// one, or 4, 5 and 6 for the matching chains of three or more. The families are merged in that
// order, so a diagonal chain overrides a vertical one, and that a horizontal one. Cells without a
// neighbouring hit stay 0.
void mark_fbd_runs(const bln_2w& hits, byte_2w& marks, int32_t lo, int32_t hi) {
    for (auto& row : marks)
        row.fill(0);
    {
        work_rows w{};
        mark_pairs(hits, w, lo, hi, 0, 1, 1, 4);
        for (int32_t b = 1; b <= FBD_WINDOW_ROWS; ++b)
            for (int32_t i = lo; i <= hi; ++i)
                marks[b][i] = w[b][i];
    }
    {
        work_rows w{};
        mark_pairs(hits, w, lo, hi, 1, 0, 2, 5);
        merge_marks(w, marks, 5, lo, hi);
    }
    // Each direction gets its own work rows, so a left step followed by a right step makes two
    // pairs and not one chain.
    for (int di : {-1, 1}) {
        work_rows w{};
        mark_pairs(hits, w, lo, hi, 1, di, 3, 6);
        merge_marks(w, marks, 6, lo, hi);
    }
}

// Unlike mark_fbd_runs this does not clear marks first, so the caller passes them zeroed. An
// unknown kind or 0 leaves them untouched.
void mark_fbd_pattern(const bln_2w& hits, byte_2w& marks, uint8_t kind, int32_t lo, int32_t hi) {
    if (kind == FBD_DIAG) {
        // Both directions write the combined code, because fbd_frame compares the mark with the
        // kind that was asked for.
        mark_shape(hits, marks, pattern_cells(FBD_LEFT_DIAG), 2, kind, lo, hi);
        mark_shape(hits, marks, pattern_cells(FBD_RIGHT_DIAG), 2, kind, lo, hi);
        return;
    }
    const std::vector<cell_offset> cells = pattern_cells(kind);
    if (cells.empty())
        return;
    // A triangle is any three hits of a two-by-two square, and a full square is marked whole; the
    // other shapes need every cell hit.
    mark_shape(hits, marks, cells, kind == FBD_TRIANGLE ? 3 : cells.size(), kind, lo, hi);
}

fbd_mode fbd_mode_of(std::string_view text) {
    if (text == fbd_mode_items[0])
        return {2, 0};
    if (text == fbd_mode_items[1])
        return {3, 0};
    // These codes stand in the order of fbd_mode_items from its third entry on; moving an entry in
    // one list needs the same move in the other.
    static constexpr uint8_t codes[] = {FBD_LEFT_DIAG, FBD_RIGHT_DIAG, FBD_DIAG,   FBD_RUN,    FBD_REPEAT,
                                        FBD_TRI_UL,    FBD_TRI_UR,     FBD_TRI_LL, FBD_TRI_LR, FBD_TRIANGLE};
    for (size_t k = 0; k < std::size(codes); ++k)
        if (text == fbd_mode_items[k + 2])
            return {0, codes[k]};
    return {};
}

// Frame 0 marks a long chain or a cell of the chosen shape, 1 a mere pair, and 2 the rest. Run
// mark 2 gives frame 1 when mode.runs is 2, but frame 2 when it is 3.
uint8_t fbd_frame(const fbd_mode& mode, uint8_t run_mark, uint8_t pattern_mark) {
    if (mode.runs != 0) {
        if (run_mark >= 4 && run_mark <= 6)
            return 0;
        if (mode.runs == 2 && run_mark >= 1 && run_mark <= 3)
            return 1;
        return 2;
    }
    return mode.pattern != 0 && pattern_mark == mode.pattern ? 0 : 2;
}

// With main_min 1, number 1 is in column 2 and number 35 in column 36. fbd_number_of is the exact
// inverse, so both have to change together.
int32_t fbd_column_of(int32_t number) {
    return number - main_min + 2;
}

int32_t fbd_number_of(int32_t column) {
    return column - 2 + main_min;
}

fbd_fill_result fill_fbd(t_s_grid& grid, const fbd_fill_request& request) {
    fbd_fill_result result;
    const fbd_columns columns = columns_of_kind(grid);
    set_up_grid(grid, request, columns);
    result.visible_rows = grid.visible_rows;
    // The headings are already drawn and visible_rows is already set at this point; only the
    // records are left out.
    if (!columns.fits) {
        result.message = fbd_too_wide_message;
        return result;
    }
    if (work_dm->record_count() == 0)
        return result;
    const window_rows w = rows_of_window(grid, place_window(grid));
    if (request.kind == fbd_chart_kind::association)
        draw_association(grid, request, columns, w);
    else
        draw_cold_warm_hot(grid, request, columns, w);
    result.selection_row = w.selection_row;
    // Makes the top record current again, whatever record the drawing used last.
    work_dm->set_rec_no(w.top);
    return result;
}

fbd_click fbd_press(t_s_grid& grid, grid_cell_pos at, fbd_button button) {
    if (at.col < 0 || at.row < 0)
        return fbd_click::nothing;
    // The selection row is recognised by its label in column 0, so the text has to match the one
    // begin_selection_row writes.
    if (grid.get_text(0, at.row).find("选号区") != std::string::npos) {
        if (button == fbd_button::right)
            return fbd_click::open_pm2;
        const fbd_columns columns = columns_of_kind(grid);
        if (at.col >= 2 && at.col <= columns.last) {
            t_s_cell& cell = grid.cell(at.col, at.row);
            if (cell.tag != 0) {
                cell.tag = 0;
                cell.text.clear();
                cell.shape = shape_none;
            } else {
                // The picture set here is provisional: the redraw applies the show mode and the
                // frame.
                cell.shape = shape_sprite;
                cell.sprite_set = 1;
                cell.text = format_two_digits(fbd_number_of(at.col));
                cell.tag = 1;
            }
            // Saving the row is what makes the toggle last, since the next fill takes its picks
            // from the spare row. A cleared tag is saved as well, and the loop below then empties
            // that cell.
            grid.save_row(at.row);
            // The spare row keeps the picks only: the class texts of 冷温热分布 are redrawn anyway
            // and would show stale in 关联分布.
            for (int32_t c = 2; c <= columns.last; ++c)
                if (grid.spare_cell(c).tag != 1) {
                    grid.spare_cell(c).text.clear();
                    grid.spare_cell(c).shape = shape_none;
                }
        }
        return fbd_click::redraw;
    }
    if (button == fbd_button::left) {
        // Stores a record number, not a grid row: row 5 with first_row 82 highlights record 85.
        grid.highlight_row = at.row - 2 + grid.first_row;
        return fbd_click::redraw;
    }
    return button == fbd_button::right ? fbd_click::open_pm1 : fbd_click::nothing;
}

std::vector<int> fbd_picked_numbers(const t_s_grid& grid) {
    std::vector<int> numbers;
    for (int32_t c : picked_columns(grid, columns_of_kind(grid)))
        numbers.push_back(fbd_number_of(c));
    return numbers;
}

// Empties the spare row only; the visible selection row changes with the next fill.
void fbd_clear_picks(t_s_grid& grid) {
    const fbd_columns columns = columns_of_kind(grid);
    for (int32_t c = 2; c <= columns.last; ++c) {
        t_s_cell& cell = grid.spare_cell(c);
        cell.tag = 0;
        cell.text.clear();
        cell.shape = shape_none;
    }
}

// An empty result means success, and only then is out written. The checks run in order and the
// first failure is reported, so the hot limit is compared with a cold limit already known to be
// valid. Limits 1 and 3 pass; 3 and 3 are refused, as hot must exceed cold.
std::string check_fbd_lwr(const std::string& periods, const std::string& cold, const std::string& hot,
                          fbd_lwr_values& out) {
    const std::optional<int32_t> p = try_str_to_int(trim_text(periods));
    const std::optional<int32_t> c = try_str_to_int(trim_text(cold));
    const std::optional<int32_t> h = try_str_to_int(trim_text(hot));
    if (!p || *p < 1 || *p > lwr_periods_max)
        return "期数范围应为1到" + std::to_string(lwr_periods_max) + "之间的整数";
    if (!c || *c < 0)
        return "冷号的出现次数应为不小于0的整数";
    if (!h || *h <= *c)
        return "热号的出现次数应为大于冷号次数的整数";
    out = {*p, *c, *h};
    return {};
}
