/*
 * Checks the pixel layout of a grid of numbered tiles and of the two boxes stacked below it. A
 * tile's place follows from its index in the range, not from its value: the column is index % 20,
 * the row index / 20, with 30 pixels per step and a margin of 5. The boxes hang from the last row,
 * so the whole height follows from the number of rows and the two box heights passed in.
 */
#include <gtest/gtest.h>

#include "core/errors.h"
#include "core/paint/choice_layout.h"

namespace {

TEST(choice_layout, tiles_go_twenty_to_a_row_with_the_groups_below) {
    const choice_layout layout = layout_choice_labels(1, 33, 100, 40);
    ASSERT_EQ(layout.tiles.size(), 33u);
    EXPECT_EQ(layout.tiles[0].value, 1);
    EXPECT_EQ(layout.tiles[0].left, 5);
    EXPECT_EQ(layout.tiles[0].top, 5);
    EXPECT_EQ(layout.tiles[19].left, 19 * 30 + 5);
    EXPECT_EQ(layout.tiles[20].value, 21);
    EXPECT_EQ(layout.tiles[20].left, 5);
    EXPECT_EQ(layout.tiles[20].top, 35);
    // The last row starts at 35 and the group box 40 below it. Its height of 100 plus a gap of 10
    // gives 185, and the second box of 40 plus 10 gives a client height of 235.
    EXPECT_EQ(layout.group_top, 35 + 40);
    EXPECT_EQ(layout.oper_top, 75 + 100 + 10);
    EXPECT_EQ(layout.client_height, 185 + 40 + 10);
}

TEST(choice_layout, one_to_eighty_gives_four_rows) {
    const choice_layout layout = layout_choice_labels(1, 80, 0, 0);
    // 80 tiles fill four rows exactly, so the last tile closes row 3, counted from 0, and no fifth
    // row is begun.
    EXPECT_EQ(layout.tiles.back().top, 3 * 30 + 5);
    EXPECT_EQ(layout.tiles.back().left, 19 * 30 + 5);
}

TEST(choice_layout, only_the_tiles_0_to_99_exist) {
    EXPECT_NO_THROW(layout_choice_labels(0, 99, 0, 0));
    EXPECT_THROW(layout_choice_labels(-1, 5, 0, 0), range_error);
    EXPECT_THROW(layout_choice_labels(1, 100, 0, 0), range_error);
    // A range that ends before it starts raises as well, rather than giving an empty layout.
    EXPECT_THROW(layout_choice_labels(5, 4, 0, 0), range_error);
}

TEST(choice_layout, the_last_tile_and_the_boxes_for_several_ranges) {
    struct layout_case {
        int32_t first, last;
        size_t tiles;
        int32_t last_left, last_top;
    } cases[] = {{1, 80, 80, 575, 95}, {1, 33, 33, 365, 35}, {0, 0, 1, 5, 5}, {0, 99, 100, 575, 125}};
    for (const layout_case& c : cases) {
        choice_layout l = layout_choice_labels(c.first, c.last, 100, 50);
        ASSERT_EQ(l.tiles.size(), c.tiles);
        EXPECT_EQ(l.tiles.front().value, c.first);
        EXPECT_EQ(l.tiles.front().left, 5);
        EXPECT_EQ(l.tiles.front().top, 5);
        EXPECT_EQ(l.tiles.back().left, c.last_left) << c.last;
        EXPECT_EQ(l.tiles.back().top, c.last_top) << c.last;
        EXPECT_EQ(l.group_top, c.last_top + 40);
        EXPECT_EQ(l.oper_top, c.last_top + 40 + 100 + 10);
        EXPECT_EQ(l.client_height, l.oper_top + 50 + 10);
    }
    // 1..33: 01..20 in the first row, 21 starts the second.
    choice_layout l = layout_choice_labels(1, 33, 100, 50);
    EXPECT_EQ(l.tiles[19].top, 5);
    EXPECT_EQ(l.tiles[20].value, 21);
    EXPECT_EQ(l.tiles[20].left, 5);
    EXPECT_EQ(l.tiles[20].top, 35);
    EXPECT_THROW(layout_choice_labels(1, 100, 0, 0), range_error);
    EXPECT_THROW(layout_choice_labels(-1, 10, 0, 0), range_error);
}

} // namespace
