/*
 * Keeps a grid's cells in one vector and turns their sizes into positions, hits and paint bands.
 * The vectors get their size in the constructor and are not resized later, which lets merge
 * corners and links be plain pointers to cells. The owner sets sizes and layout_cols, calls
 * set_bounds for the row counts, then layout for x, y and total_width. Hit testing, the paint
 * bands and the effective sizes of merged cells read what layout left, so they are stale until it
 * runs again. The sprite functions at the end need no grid.
 */
#include "core/paint/grid.h"

#include <algorithm>

#include "core/errors.h"

void t_s_cell::reset() {
    alignment = 0;
    height = 20;
    font.name = grid_default_font_name;
    font.size = grid_default_font_size;
    font.color = color_black;
    font.style = 0;
    draw_borders = 1;
    background = color_white;
    visible = 1;
    merged = 0;
    link_color = color_black;
    link_width = 1;
    reserved = 0;
    clear_content();
}

// The linked_cell pointer is left standing, so has_link has to be tested before it is followed.
// The same holds for merge_corner and merged after reset.
void t_s_cell::clear_content() {
    shape = shape_none;
    has_link = 0;
    text.clear();
    tag = 0;
}

// Measured from this cell's x to the right edge of the corner, so layout must have placed both.
// With x 40 and a corner at x 120, 50 wide, the result is 120 + 50 - 40 = 130.
int32_t t_s_cell::effective_width() const {
    if (merged && merge_corner)
        return merge_corner->x + merge_corner->width - x;
    return width;
}

int32_t t_s_cell::effective_height() const {
    if (merged && merge_corner)
        return merge_corner->y + merge_corner->height - y;
    return height;
}

t_s_grid::t_s_grid(int32_t cols, int32_t rows) : n_cols(cols), n_rows(rows) {
    // Checked before the resize calls below, so a negative size never reaches the conversion to
    // size_t.
    if (cols < 0 || cols > max_cols || rows < 0 || rows > max_rows)
        throw range_error();
    named_colors.colors = {rgb(166, 202, 240),
                           rgb(255, 142, 98),
                           rgb(0, 255, 0),
                           rgb(255, 255, 0),
                           rgb(222, 142, 253),
                           rgb(204, 255, 128),
                           rgb(0, 128, 0),
                           rgb(255, 255, 255),
                           rgb(125, 3, 171),
                           rgb(255, 0, 255),
                           0};
    // The array has eleven slots; the last one, 0, lies outside the count.
    named_colors.count = 10;
    band_colors.colors = {rgb(255, 228, 225), rgb(255, 202, 202), rgb(209, 221, 233), rgb(240, 254, 239),
                          rgb(216, 156, 248), rgb(255, 228, 225), rgb(252, 235, 154)};
    band_colors.count = 7;
    cells.resize(static_cast<size_t>(cols) * rows);
    spare_row.resize(cols);
    reset();
}

void t_s_grid::check_col(int32_t col) const {
    if (col < 0 || col >= n_cols)
        throw range_error();
}

void t_s_grid::check_row(int32_t row) const {
    if (row < 0 || row >= n_rows)
        throw range_error();
}

t_s_cell& t_s_grid::cell(int32_t col, int32_t row) {
    check_col(col);
    check_row(row);
    // Cells of one column lie together: with 3 rows, column 2, row 1 is at index 2 * 3 + 1 = 7.
    // The row check matters even inside the vector, because row 3 of column 0 would otherwise land
    // on row 0 of column 1.
    return cells[static_cast<size_t>(col) * n_rows + row];
}

const t_s_cell& t_s_grid::cell(int32_t col, int32_t row) const {
    check_col(col);
    check_row(row);
    return cells[static_cast<size_t>(col) * n_rows + row];
}

t_s_cell& t_s_grid::spare_cell(int32_t col) {
    check_col(col);
    return spare_row[col];
}

const t_s_cell& t_s_grid::spare_cell(int32_t col) const {
    check_col(col);
    return spare_row[col];
}

// Palettes, layout_cols, target_rect, the visible and laid-out row counts and data_row_count keep
// their values, as do the column widths. Owners that need other values there set them separately.
void t_s_grid::reset() {
    fixed_rows = 1;
    fixed_cols = 1;
    h_scroll = 0;
    first_row = 0;
    highlight_row = 0;
    mark_col = -1;
    mark_row = -1;
    col_group_count = 0;
    for (t_s_cell& c : cells)
        c.reset();
    for (t_s_cell& c : spare_row)
        c.reset();
}

// All scrolled rows are assumed as high as the first one. A target 200 high with one fixed row of
// 20 and scrolled rows of 20 gives (200 - 20) / 20 = 9 visible rows and 10 laid-out rows; a partly
// visible last row is not counted.
void t_s_grid::set_bounds(const pixel_rect& rect) {
    target_rect = rect;
    int32_t fixed_height = 0;
    for (int32_t r = 0; r < fixed_rows; ++r)
        fixed_height += cell(0, r).height;
    // With nothing but fixed rows there is no scrolled row whose height could be read.
    if (fixed_rows < n_rows) {
        int32_t row_height = cell(0, fixed_rows).height;
        if (row_height == 0)
            throw zero_divide_error();
        // A target lower than the fixed rows shows no scrolled row (never a negative count).
        visible_rows = std::max(0, (rect.bottom - rect.top - fixed_height) / row_height);
    } else {
        visible_rows = 0;
    }
    // A tall target must not lay out rows the grid lacks: 5 rows with 1 fixed give at most 4
    // visible, else layout would raise range_error.
    if (visible_rows + fixed_rows > n_rows)
        visible_rows = n_rows - fixed_rows;
    layout_rows = visible_rows + fixed_rows;
}

void t_s_grid::layout() {
    // Positions stop at the largest int32 rather than wrap, whatever sizes a file gave.
    auto advance = [](int32_t at, int32_t size) {
        // The sum is made in 64 bits, so it can't overflow before it is clamped; a negative sum
        // becomes 0.
        return static_cast<int32_t>(std::clamp<int64_t>(int64_t{at} + size, 0, INT32_MAX));
    };
    // Row 0 supplies every column's width and column 0 every row's height. Cells outside
    // layout_cols and layout_rows keep their old positions.
    int32_t acc = 0;
    for (int32_t c = 0; c < layout_cols; ++c) {
        for (int32_t r = 0; r < layout_rows; ++r)
            cell(c, r).x = acc;
        acc = advance(acc, get_col_width(c));
    }
    total_width = acc;
    acc = 0;
    for (int32_t r = 0; r < layout_rows; ++r) {
        for (int32_t c = 0; c < layout_cols; ++c)
            cell(c, r).y = acc;
        acc = advance(acc, get_row_height(r));
    }
    if (highlight_row != 0) {
        // highlight_row counts data rows while cells count grid rows. With highlight_row 12,
        // first_row 10 and one fixed row, d is 2 and grid row 3 is coloured. The cells' own
        // colours are overwritten without a copy, so moving the highlight means setting them
        // again.
        int32_t d = highlight_row - first_row;
        if (d >= 0 && d < visible_rows)
            for (int32_t c = 0; c < layout_cols; ++c) {
                t_s_cell& hc = cell(c, d + fixed_rows);
                hc.background = grid_highlight_background;
                hc.font.color = grid_highlight_font;
            }
    }
    // Runs after the highlight so that the mark's font colour wins in a cell that has both. The
    // mark_col test keeps the unset value -1 away from cell, which would raise.
    if (mark_row > 0 && mark_col >= 0) {
        int32_t d = mark_row - first_row;
        if (d >= 0 && d < visible_rows)
            cell(mark_col, d + fixed_rows).font.color = grid_mark_font;
    }
}

// When every laid-out column is fixed there is no scrolled column to take x from, so the band is
// the whole width.
int32_t t_s_grid::fixed_band_width() const {
    if (fixed_cols < layout_cols)
        return cell(fixed_cols, 0).x;
    return total_width;
}

grid_cell_pos t_s_grid::cell_at_point(pixel_point p) const {
    grid_cell_pos pos;
    int32_t sx = p.x - target_rect.left;
    // With a band of 50 and h_scroll 100, target offset 30 stays 30, while offset 60 becomes grid
    // x 160.
    int32_t x = sx < fixed_band_width() ? sx : sx + h_scroll;
    for (int32_t c = 0; c < layout_cols; ++c) {
        const t_s_cell& hc = cell(c, 0);
        // The left edge belongs to the cell and the right edge to the next one, so a column of
        // width 0 is never hit. Merges are ignored: the column under the point is reported, not
        // the head of the span.
        if (hc.x <= x && x < hc.x + hc.width) {
            pos.col = c;
            break;
        }
    }
    int32_t y = p.y - target_rect.top;
    // Rows get no scroll offset, since layout places only the visible ones. The result is a grid
    // row; the owner adds first_row and takes off fixed_rows to reach the data row. A miss leaves
    // the field at -1.
    for (int32_t r = 0; r < layout_rows; ++r) {
        const t_s_cell& vc = cell(0, r);
        if (vc.y <= y && y < vc.y + vc.height) {
            pos.row = r;
            break;
        }
    }
    return pos;
}

std::string t_s_grid::get_text(int32_t col, int32_t row) const {
    return cell(col, row).text;
}

void t_s_grid::set_text(int32_t col, int32_t row, const std::string& text) {
    cell(col, row).text = text;
}

int32_t t_s_grid::get_col_width(int32_t col) const {
    return cell(col, 0).width;
}

// Written to every row, not just row 0 that layout reads, because a merged span takes the width of
// its corner cell, which may be in any row.
void t_s_grid::set_col_width(int32_t col, int32_t width) {
    for (int32_t r = 0; r < n_rows; ++r)
        cell(col, r).width = width;
}

int32_t t_s_grid::get_row_height(int32_t row) const {
    return cell(0, row).height;
}

void t_s_grid::set_col_color(int32_t col, t_color color) {
    for (int32_t r = 0; r < n_rows; ++r)
        cell(col, r).background = color;
}

void t_s_grid::set_row_color(int32_t row, t_color color) {
    for (int32_t c = 0; c < n_cols; ++c)
        cell(c, row).background = color;
}

void t_s_grid::set_col_visible(int32_t col, bool visible) {
    for (int32_t r = 0; r < n_rows; ++r)
        cell(col, r).visible = visible ? 1 : 0;
}

void t_s_grid::set_col_border_visible(int32_t col, bool visible) {
    for (int32_t r = 0; r < n_rows; ++r)
        cell(col, r).draw_borders = visible ? 1 : 0;
}

void t_s_grid::set_col_borders(int32_t col, const t_s_border& border) {
    for (int32_t r = 0; r < n_rows; ++r) {
        t_s_cell& c = cell(col, r);
        c.left_border = c.right_border = c.top_border = c.bottom_border = border;
    }
}

namespace {
void apply_border_widths(t_s_cell& c, int32_t top, int32_t left, int32_t bottom, int32_t right) {
    if (top > 0)
        c.top_border.width = top;
    if (left > 0)
        c.left_border.width = left;
    if (bottom > 0)
        c.bottom_border.width = bottom;
    if (right > 0)
        c.right_border.width = right;
}
} // namespace

void t_s_grid::set_row_border_widths(int32_t row, int32_t top, int32_t left, int32_t bottom, int32_t right) {
    for (int32_t c = 0; c < n_cols; ++c)
        apply_border_widths(cell(c, row), top, left, bottom, right);
}

void t_s_grid::set_col_border_widths(int32_t col, int32_t top, int32_t left, int32_t bottom, int32_t right) {
    for (int32_t r = 0; r < n_rows; ++r)
        apply_border_widths(cell(col, r), top, left, bottom, right);
}

void t_s_grid::merge_cols(int32_t row, int32_t first_col, int32_t last_col) {
    merge(first_col, row, last_col, row);
}

void t_s_grid::merge_rows(int32_t col, int32_t first_row, int32_t last_row) {
    merge(col, first_row, col, last_row);
}

void t_s_grid::merge(int32_t first_col, int32_t first_row, int32_t last_col, int32_t last_row) {
    // Both ends are looked up before anything is hidden, so an index out of range raises with the
    // grid unchanged. The ends must be given in ascending order.
    t_s_cell& corner = cell(last_col, last_row);
    t_s_cell& head = cell(first_col, first_row);
    // The corner is hidden too, but its position and size still count, as the head's effective
    // size is computed from them. A range of one cell hides nothing and the head becomes its own
    // corner.
    for (int32_t c = first_col; c <= last_col; ++c)
        for (int32_t r = first_row; r <= last_row; ++r)
            if (c != first_col || r != first_row)
                cell(c, r).visible = 0;
    head.merged = 1;
    head.merge_corner = &corner;
}

void t_s_grid::clear_cells() {
    for (t_s_cell& c : cells) {
        c.clear_content();
        c.visible = 1;
        c.merged = 0;
    }
}

namespace {
// What a saved row carries: text, tag, shape fields and font.
void copy_row_content(const t_s_cell& from, t_s_cell& to) {
    to.text = from.text;
    to.tag = from.tag;
    to.shape_color = from.shape_color;
    for (int i = 0; i < 3; ++i)
        to.shape_spare[i] = from.shape_spare[i];
    to.shape_pen_color = from.shape_pen_color;
    to.shape_pen_width = from.shape_pen_width;
    to.shape_pen_style = from.shape_pen_style;
    to.shape = from.shape;
    to.sprite_set = from.sprite_set;
    to.sprite_frame = from.sprite_frame;
    to.font = from.font;
}
} // namespace

void t_s_grid::save_row(int32_t row) {
    // Checked here as well as in cell, so that a bad row raises even in a grid without columns,
    // where the loop does not run.
    check_row(row);
    for (int32_t c = 0; c < n_cols; ++c)
        copy_row_content(cell(c, row), spare_row[c]);
}

void t_s_grid::restore_row(int32_t row) {
    check_row(row);
    for (int32_t c = 0; c < n_cols; ++c)
        copy_row_content(spare_row[c], cell(c, row));
}

void t_s_grid::clear_saved_row() {
    for (t_s_cell& c : spare_row) {
        c.text.clear();
        c.tag = 0;
        c.shape = shape_none;
    }
}

// Takes the target 10..310, a band of 50 and h_scroll 100. Band 0 copies grid x 0..50 with dx 10.
// Band 1 starts at 149, ends at 149 + 250 = 399 and has dx 10 + 50 - 149 = -89, so grid x 149
// appears at target x 60. The clips meet at 60 without overlapping; a target narrower than the
// band leaves the second clip empty.
std::array<grid_paint_band, 2> grid_paint_bands(const t_s_grid& grid) {
    const pixel_rect& t = grid.target_rect;
    int32_t g = grid.fixed_band_width();
    std::array<grid_paint_band, 2> bands;
    bands[0].src_left = 0;
    bands[0].src_right = g;
    bands[0].dx = t.left;
    bands[0].clip = {t.left, t.top, std::min(t.left + g, t.right), t.bottom};
    // The scrolled copy starts one pixel left of the scroll offset, as the grid always drew it.
    int32_t start = g + grid.h_scroll - 1;
    bands[1].src_left = start;
    bands[1].src_right = start + std::max(0, t.right - t.left - g);
    bands[1].dx = t.left + g - start;
    bands[1].clip = {std::min(t.left + g, t.right), t.top, t.right, t.bottom};
    for (grid_paint_band& b : bands) {
        b.src_bottom = t.bottom - t.top;
        b.dy = t.top;
    }
    return bands;
}

int32_t sprite_frame_side(int32_t style) {
    switch (style) {
    case 1:
    case 4:
    case 5:
        return 18;
    case 2:
        return 46;
    case 3:
        return 25;
    default:
        return 0;
    }
}

bool sprite_style_is_masked(int32_t style) {
    return style == 2 || style == 4;
}

pixel_rect sprite_target(int32_t style, const pixel_rect& rect) {
    if (style == 1 || style == 3)
        return rect;
    // In a rect 40 wide and 20 high at the origin the side is 20 and left is 10, giving {10, 0,
    // 30, 20}, and {11, 1, 29, 19} for style 5. An odd difference leaves the extra pixel on the
    // right or at the bottom.
    int32_t w = rect.width();
    int32_t h = rect.height();
    int32_t side = h < w ? h : w;
    int32_t left = h < w ? rect.left + (w - h) / 2 : rect.left;
    int32_t top = h < w ? rect.top : rect.top + (h - w) / 2;
    if (sprite_style_is_masked(style))
        return {left, top, left + side, top + side};
    if (style == 5)
        return {left + 1, top + 1, left + side - 1, top + side - 1};
    return {};
}

int32_t sprite_style_of_set(uint8_t sprite_set) {
    if (sprite_set == 0)
        return 1;
    if (sprite_set == 1)
        return 4;
    return 5;
}
