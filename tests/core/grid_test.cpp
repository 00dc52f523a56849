/*
 * Checks the cell grid by its numbers alone, without painting: row counts, cell positions, merges,
 * the spare row, hit testing, and the source and target rectangles a painter would use. The tests
 * set column widths and layout_cols first, then call set_bounds, which derives the row counts from
 * the target's height, and finally layout, which turns sizes into positions. Cell positions start
 * at 0 inside the grid, while mouse points and clip rectangles are in the target's coordinates, so
 * a target away from the origin tells the two apart.
 */
#include <gtest/gtest.h>

#include "core/errors.h"
#include "core/paint/grid.h"

namespace {
// A grid of cols x rows with every column w pixels wide, laid out over all of them.
void prepare(t_s_grid& g, int32_t w, const pixel_rect& target) {
    for (int32_t c = 0; c < g.cols(); ++c)
        g.set_col_width(c, w);
    // Only the first layout_cols columns take part in the layout and in total_width.
    g.layout_cols = g.cols();
    // set_bounds has to come before layout because it sets layout_rows, the number of rows to be
    // placed.
    g.set_bounds(target);
    g.layout();
}
} // namespace

TEST(grid, reset_gives_the_default_cells) {
    t_s_grid g(2, 2);
    EXPECT_EQ(g.fixed_rows, 1);
    EXPECT_EQ(g.fixed_cols, 1);
    // The mark is off at -1, but the highlight is off at 0: a highlight row of -1 can name a real
    // data row, as the layout cases show.
    EXPECT_EQ(g.mark_col, -1);
    EXPECT_EQ(g.mark_row, -1);
    EXPECT_EQ(g.highlight_row, 0);
    EXPECT_EQ(g.named_colors.count, 10);
    EXPECT_EQ(g.named_colors.colors[0], rgb(166, 202, 240));
    EXPECT_EQ(g.band_colors.count, 7);
    EXPECT_EQ(g.band_colors.colors[6], rgb(252, 235, 154));
    for (int32_t c = 0; c < 2; ++c)
        for (int32_t r = 0; r < 2; ++r) {
            const t_s_cell& cell = g.cell(c, r);
            EXPECT_TRUE(cell.visible);
            EXPECT_TRUE(cell.draw_borders);
            EXPECT_FALSE(cell.merged);
            EXPECT_EQ(cell.height, 20);
            EXPECT_EQ(cell.background, color_white);
            EXPECT_EQ(cell.font.name, "MS Sans Serif");
            EXPECT_EQ(cell.font.size, 8);
            EXPECT_EQ(cell.link_width, 1);
        }
    // Reset keeps the width and the shape colours; clears content.
    g.cell(1, 1).width = 33;
    g.cell(1, 1).shape_color = rgb(1, 2, 3);
    g.cell(1, 1).text = "x";
    g.cell(1, 1).shape = shape_ellipse;
    g.cell(1, 1).background = rgb(9, 9, 9);
    g.reset();
    EXPECT_EQ(g.cell(1, 1).width, 33);
    EXPECT_EQ(g.cell(1, 1).shape_color, rgb(1, 2, 3));
    EXPECT_EQ(g.cell(1, 1).text, "");
    EXPECT_EQ(g.cell(1, 1).shape, shape_none);
    EXPECT_EQ(g.cell(1, 1).background, color_white);
}

TEST(grid, indexes_outside_the_grid_raise) {
    // A grid may have at most 300 columns and 150 rows, and one more of either is refused by the
    // constructor.
    EXPECT_THROW(t_s_grid(301, 10), range_error);
    EXPECT_THROW(t_s_grid(10, 151), range_error);
    t_s_grid big(300, 150);
    EXPECT_NO_THROW(big.set_text(299, 149, "ok"));
    EXPECT_THROW(big.set_text(300, 0, "x"), range_error);
    EXPECT_THROW(big.set_col_width(300, 10), range_error);
    EXPECT_THROW(big.get_text(0, 150), range_error);
    EXPECT_THROW(big.cell(-1, 0), range_error);
    // Only the cells of the grid's size exist.
    t_s_grid small(3, 3);
    EXPECT_THROW(small.cell(3, 0), range_error);
    EXPECT_THROW(small.save_row(3), range_error);
}

TEST(grid, set_bounds_counts_the_rows_that_fit) {
    struct case_t {
        int32_t rows;
        int32_t height;
        int32_t visible;
    };
    const case_t cases[] = {
        {10, 100, 4}, // (100 - 20) / 20
        {3, 100, 2},  // no more than the grid's rows below the fixed one
        {10, 99, 3},  // truncated
        {10, 10, 0},  // lower than the fixed row: none, never a negative count
    };
    for (const case_t& c : cases) {
        t_s_grid g(2, c.rows);
        // The rectangle is left, top, right, bottom, so adding the top of 7 keeps the height equal
        // to the case's value.
        g.set_bounds({5, 7, 200, 7 + c.height});
        EXPECT_EQ(g.visible_rows, c.visible) << c.rows << " rows, " << c.height << " px";
        // layout_rows is the visible rows plus the one fixed row.
        EXPECT_EQ(g.layout_rows, c.visible + 1);
        EXPECT_EQ(g.target_rect, (pixel_rect{5, 7, 200, 7 + c.height}));
    }
    t_s_grid g(2, 10);
    // The height of the first row below the fixed one is the divisor for the visible row count, so
    // 0 raises an error instead of yielding a count.
    g.cell(0, 1).height = 0;
    EXPECT_THROW(g.set_bounds({0, 0, 100, 100}), zero_divide_error);
}

TEST(grid, layout_places_cells_and_writes_highlight_and_mark) {
    // Highlight and mark are given as data rows and land on grid row data row - first_row + 1.
    // Highlight -1 with first row -2 gives -1 + 2 + 1 = 2, while 9 with first row 3 gives 7,
    // beyond the last laid-out row 4, and colours nothing.
    struct case_t {
        int32_t highlight_row, first_row, mark_col, mark_row;
        int32_t highlighted_grid_row; // -1 none
        int32_t marked_grid_row;      // -1 none
    };
    const case_t cases[] = {
        {5, 3, -1, -1, 3, -1}, // data row 5 from first row 3 is scrolled row 2, below one fixed row
        {-1, -2, -1, -1, 2, -1}, {0, 0, -1, -1, -1, -1}, // 0 is no highlight
        {9, 3, -1, -1, -1, -1},                          // below the visible rows
        {0, 3, 1, 4, -1, 2},                             // mark
        {0, 0, 1, 0, -1, -1},                            // mark row 0 marks nothing
        {4, 3, 2, 4, 2, 2},                              // both on one row: highlight then mark
    };
    for (const case_t& c : cases) {
        t_s_grid g(3, 10);
        // layout writes highlight and mark into the cells' colours, so all four values must be in
        // place before prepare runs it.
        g.highlight_row = c.highlight_row;
        g.first_row = c.first_row;
        g.mark_col = c.mark_col;
        g.mark_row = c.mark_row;
        prepare(g, 30, {0, 0, 90, 100}); // 4 visible rows
        for (int32_t r = 0; r < g.layout_rows; ++r)
            for (int32_t col = 0; col < 3; ++col) {
                const t_s_cell& cell = g.cell(col, r);
                EXPECT_EQ(cell.x, 30 * col);
                EXPECT_EQ(cell.y, 20 * r);
                bool lit = r == c.highlighted_grid_row;
                // The highlight covers a whole row, but the mark touches one cell and only its
                // font. Where both meet, as in the last case, cell (2, 2) has red text on the
                // highlight background and its row neighbours have white text.
                bool marked = r == c.marked_grid_row && col == c.mark_col;
                EXPECT_EQ(cell.background, lit ? rgb(0, 128, 192) : color_white)
                    << c.highlight_row << " " << r;
                t_color font = marked ? rgb(255, 0, 0) : lit ? color_white : color_black;
                EXPECT_EQ(cell.font.color, font) << c.mark_row << " " << col << "," << r;
            }
    }
}

TEST(grid, layout_sums_the_laid_out_columns) {
    t_s_grid g(5, 4);
    for (int32_t c = 0; c < 5; ++c)
        g.set_col_width(c, 10 * (c + 1));
    g.layout_cols = 3;
    g.set_bounds({0, 0, 500, 80});
    g.layout();
    // 10 + 20 + 30 = 60: columns 3 and 4 lie beyond layout_cols and do not count, though their
    // widths can still be read. Column 2 starts at 10 + 20 = 30, and the fixed band is column 0
    // alone.
    EXPECT_EQ(g.total_width, 60);
    EXPECT_EQ(g.cell(2, 3).x, 30);
    EXPECT_EQ(g.fixed_band_width(), 10);
    EXPECT_EQ(g.get_col_width(4), 50);
    EXPECT_EQ(g.get_row_height(2), 20);
}

TEST(grid, positions_stop_at_the_largest_int_instead_of_wrapping) {
    t_s_grid g(4, 3);
    // One such width already reaches the largest int32_t, so adding the second would be signed
    // overflow, which C++ leaves undefined. Each sum has to stop at the maximum, and every later
    // column then shares that position.
    for (int32_t c = 0; c < 4; ++c)
        g.set_col_width(c, 2147483647);
    g.layout_cols = 4;
    g.set_bounds({0, 0, 500, 80});
    g.layout();
    EXPECT_EQ(g.cell(1, 0).x, 2147483647);
    EXPECT_EQ(g.cell(3, 0).x, 2147483647);
    EXPECT_EQ(g.total_width, 2147483647);
}

TEST(grid, border_widths_change_only_the_given_edges) {
    t_s_grid g(3, 4);
    g.set_col_borders(1, {rgb(1, 2, 3), 1, pen_dot});
    // The widths go top, left, bottom, right, and 0 means leave this edge alone, not make it 0.
    // Here the left edge becomes 2, the other three keep their 1, and colour and pen style stay as
    // set above.
    g.set_col_border_widths(1, 0, 2, 0, 0);
    for (int32_t r = 0; r < 4; ++r) {
        const t_s_cell& c = g.cell(1, r);
        EXPECT_EQ(c.left_border.width, 2);
        EXPECT_EQ(c.top_border.width, 1);
        EXPECT_EQ(c.bottom_border.width, 1);
        EXPECT_EQ(c.right_border.width, 1);
        EXPECT_EQ(c.left_border.color, rgb(1, 2, 3));
        EXPECT_EQ(c.left_border.style, pen_dot);
        EXPECT_EQ(g.cell(0, r).left_border.width, 0);
    }
    g.set_row_border_widths(2, 3, 0, 4, 5);
    for (int32_t c = 0; c < 3; ++c) {
        EXPECT_EQ(g.cell(c, 2).top_border.width, 3);
        EXPECT_EQ(g.cell(c, 2).bottom_border.width, 4);
        EXPECT_EQ(g.cell(c, 2).right_border.width, 5);
    }
    // This cell belongs to both the changed column and the changed row. The row call passed 0 for
    // the left edge, so the 2 from the column call survives.
    EXPECT_EQ(g.cell(1, 2).left_border.width, 2);
}

TEST(grid, whole_column_and_row_setters) {
    t_s_grid g(3, 4);
    g.set_col_color(1, rgb(10, 20, 30));
    // Set after the column colour, the row colour wins at cell (1, 2), where the two cross.
    g.set_row_color(2, rgb(40, 50, 60));
    g.set_col_visible(2, false);
    g.set_col_border_visible(0, false);
    for (int32_t r = 0; r < 4; ++r) {
        EXPECT_EQ(g.cell(1, r).background, r == 2 ? rgb(40, 50, 60) : rgb(10, 20, 30));
        EXPECT_FALSE(g.cell(2, r).visible);
        EXPECT_FALSE(g.cell(0, r).draw_borders);
        EXPECT_TRUE(g.cell(1, r).draw_borders);
    }
    EXPECT_EQ(g.cell(0, 2).background, rgb(40, 50, 60));
}

TEST(grid, merges_span_to_their_corner) {
    t_s_grid g(5, 5);
    g.set_col_width(0, 40);
    g.set_col_width(1, 25);
    g.set_col_width(2, 30);
    g.set_col_width(3, 35);
    g.set_col_width(4, 10);
    g.merge_cols(1, 1, 3);
    // Joins rows 1 to 3 of column 4: three heights of 20 give 60, while the width stays 10.
    g.merge_rows(4, 1, 3);
    g.layout_cols = 5;
    g.set_bounds({0, 0, 200, 100});
    g.layout();
    const t_s_cell& head = g.cell(1, 1);
    EXPECT_TRUE(head.merged);
    // The head cell points at the last cell of its span, and its effective size reaches to that
    // corner, 25 + 30 + 35 = 90. The cells it covers are hidden, not removed; cell (3, 2), one row
    // down, stays visible.
    EXPECT_EQ(head.merge_corner, &g.cell(3, 1));
    EXPECT_EQ(head.effective_width(), 25 + 30 + 35);
    EXPECT_EQ(head.effective_height(), 20);
    EXPECT_FALSE(g.cell(2, 1).visible);
    EXPECT_FALSE(g.cell(3, 1).visible);
    EXPECT_TRUE(g.cell(3, 2).visible);
    EXPECT_EQ(g.cell(4, 1).effective_height(), 60);
    EXPECT_EQ(g.cell(4, 1).effective_width(), 10);
    EXPECT_FALSE(g.cell(4, 2).visible);
    // clear_cells undoes merges and hiding, keeps colours.
    g.cell(2, 1).background = rgb(7, 7, 7);
    g.clear_cells();
    EXPECT_FALSE(head.merged);
    EXPECT_TRUE(g.cell(2, 1).visible);
    EXPECT_EQ(head.effective_width(), 25);
    EXPECT_EQ(g.cell(2, 1).background, rgb(7, 7, 7));
}

TEST(grid, saved_row_moves_texts_fonts_and_shapes_only) {
    t_s_grid g(3, 4);
    // Background, width and border are changed as well, although the spare row does not carry
    // them. Row 3 must therefore still show white, 0 and 0 after the restore.
    for (int32_t c = 0; c < 3; ++c) {
        t_s_cell& from = g.cell(c, 1);
        from.text = "t" + std::to_string(c);
        from.tag = 1;
        from.font = {"宋体", 12, rgb(1, 0, 0), font_bold};
        from.shape = shape_sprite;
        from.sprite_set = 1;
        from.sprite_frame = static_cast<uint8_t>(c);
        from.shape_color = rgb(0, 0, 9);
        from.shape_spare[2] = 77;
        from.shape_pen_width = 3;
        from.background = rgb(5, 5, 5);
        from.width = 44;
        from.left_border.width = 6;
    }
    g.save_row(1);
    g.restore_row(3);
    for (int32_t c = 0; c < 3; ++c) {
        const t_s_cell& to = g.cell(c, 3);
        EXPECT_EQ(to.text, "t" + std::to_string(c));
        EXPECT_EQ(to.tag, 1);
        EXPECT_EQ(to.font.name, "宋体");
        EXPECT_EQ(to.font.size, 12);
        EXPECT_EQ(to.font.style, font_bold);
        EXPECT_EQ(to.shape, shape_sprite);
        EXPECT_EQ(to.sprite_set, 1);
        EXPECT_EQ(to.sprite_frame, c);
        EXPECT_EQ(to.shape_color, rgb(0, 0, 9));
        EXPECT_EQ(to.shape_spare[2], 77);
        EXPECT_EQ(to.shape_pen_width, 3);
        EXPECT_EQ(to.background, color_white);
        EXPECT_EQ(to.width, 0);
        EXPECT_EQ(to.left_border.width, 0);
    }
    // Restoring from a cleared spare row is not a no-op: it overwrites the target row with empty
    // text and no shape.
    g.clear_saved_row();
    g.restore_row(2);
    EXPECT_EQ(g.cell(0, 2).text, "");
    EXPECT_EQ(g.cell(0, 2).shape, shape_none);
    // The font stays in the spare row.
    EXPECT_EQ(g.cell(0, 2).font.name, "宋体");
}

TEST(grid, cell_at_point_with_scroll_and_fixed_columns) {
    t_s_grid g(10, 20);
    g.fixed_cols = 1;
    g.set_col_width(0, 50);
    for (int32_t c = 1; c < 10; ++c)
        g.set_col_width(c, 30);
    g.layout_cols = 10;
    g.set_bounds({100, 200, 300, 300});
    g.layout();
    struct case_t {
        int32_t h_scroll, x, y;
        grid_cell_pos pos;
    };
    // A point is first made relative to the target's corner, and h_scroll is added only to the
    // right of the 50-pixel fixed band. With h_scroll 400, x 150 becomes 50 + 400 = 450, past the
    // total width of 50 + 9 * 30 = 320. Column and row are found separately, so one can be -1
    // while the other is valid.
    const case_t cases[] = {
        {0, 100, 200, {0, 0}},    // the target's corner
        {0, 149, 219, {0, 0}},    // last pixel of the fixed column and row
        {0, 150, 220, {1, 1}},    // first scrolled column, first scrolled row
        {0, 99, 250, {-1, 2}},    // left of the target
        {0, 130, 199, {0, -1}},   // above the target
        {45, 150, 250, {2, 2}},   // 50 + 45 falls in column 2 (80..109)
        {45, 120, 250, {0, 2}},   // over the fixed band the fixed column is hit, unscrolled
        {400, 150, 250, {-1, 2}}, // past the last column
        {0, 100, 300, {0, -1}},   // below the laid-out rows (4 visible)
    };
    for (const case_t& c : cases) {
        g.h_scroll = c.h_scroll;
        EXPECT_EQ(g.cell_at_point({c.x, c.y}), c.pos) << c.h_scroll << " " << c.x << "," << c.y;
    }
}

TEST(grid, paint_bands_split_fixed_and_scrolled_parts) {
    t_s_grid g(10, 20);
    g.set_col_width(0, 50);
    for (int32_t c = 1; c < 10; ++c)
        g.set_col_width(c, 30);
    g.layout_cols = 10;
    g.h_scroll = 45;
    g.set_bounds({100, 200, 300, 300});
    g.layout();
    auto bands = grid_paint_bands(g);
    // The fixed column is copied from the grid's left edge whatever h_scroll is, and its clip
    // keeps it to the first 50 pixels of the target.
    EXPECT_EQ(bands[0].src_left, 0);
    EXPECT_EQ(bands[0].src_right, 50);
    EXPECT_EQ(bands[0].dx, 100);
    EXPECT_EQ(bands[0].clip, (pixel_rect{100, 200, 150, 300}));
    // The scrolled copy starts at g + h_scroll - 1 and fills the rest of the target.
    EXPECT_EQ(bands[1].src_left, 94);
    EXPECT_EQ(bands[1].src_right, 94 + 150);
    // dx is what must be added to a source x to get its target x: 94 + (150 - 94) = 150, the right
    // edge of the fixed band. For the fixed band the same rule gives 0 + 100 = 100.
    EXPECT_EQ(bands[1].dx, 150 - 94);
    EXPECT_EQ(bands[1].clip, (pixel_rect{150, 200, 300, 300}));
    EXPECT_EQ(bands[1].dy, 200);
    EXPECT_EQ(bands[1].src_bottom, 100);
}

TEST(grid, sprite_squares) {
    struct case_t {
        // Centred styles take the rect's shorter side as the square's side and split the rest
        // evenly. A rect 20 wide and 40 high gives side 20 and top 5 + (40 - 20) / 2 = 15. An
        // unknown style gives an empty rectangle.
        int32_t style;
        pixel_rect rect;
        pixel_rect target;
    };
    const case_t cases[] = {
        {2, {0, 0, 40, 20}, {10, 0, 30, 20}},                                    // 20 x 20, 10 pixels in
        {4, {5, 5, 25, 45}, {5, 15, 25, 35}},                                    // tall: centred down
        {5, {0, 0, 40, 20}, {11, 1, 29, 19}},                                    // square shrunk by one pixel
        {1, {0, 0, 40, 20}, {0, 0, 40, 20}},                                     // stretched over the rect
        {3, {3, 4, 28, 29}, {3, 4, 28, 29}},  {6, {0, 0, 40, 20}, {0, 0, 0, 0}}, // no such style
    };
    for (const case_t& c : cases)
        EXPECT_EQ(sprite_target(c.style, c.rect), c.target) << c.style;
    EXPECT_EQ(sprite_frame_side(2), 46);
    EXPECT_EQ(sprite_frame_side(3), 25);
    EXPECT_EQ(sprite_frame_side(0), 0);
    // Sets and styles are numbered differently: set 0 is drawn with style 1, set 1 with style 4
    // and set 7 with style 5. A cell's sprite_set therefore has to be mapped before it can be used
    // as a style.
    EXPECT_EQ(sprite_style_of_set(0), 1);
    EXPECT_EQ(sprite_style_of_set(1), 4);
    EXPECT_EQ(sprite_style_of_set(7), 5);
}
