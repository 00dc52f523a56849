/*
 * Checks the geometry of the number picker: a grid of tiles, with the group and operation boxes
 * stacked below it.
 */
#include <gtest/gtest.h>

#include "combination/choice_layout.h"
#include "core/errors.h"

TEST(choice_layout, tiles_in_rows_of_twenty_with_the_boxes_below) {
    // Tiles are 30 apart and start at 5. For 1..33 the last tile has index 32, row 1 and column
    // 12, so left is 5 + 12 * 30 = 365 and top is 5 + 30 = 35.
    struct layout_case {
        int32_t first, last;
        size_t tiles;
        int32_t last_left, last_top;
    } cases[] = {{1, 80, 80, 575, 95}, {1, 33, 33, 365, 35}, {0, 0, 1, 5, 5}, {0, 99, 100, 575, 125}};
    for (const layout_case& c : cases) {
        choice_layout l = choice_labels_layout(c.first, c.last, 100, 50);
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
    choice_layout l = choice_labels_layout(1, 33, 100, 50);
    EXPECT_EQ(l.tiles[19].top, 5);
    EXPECT_EQ(l.tiles[20].value, 21);
    EXPECT_EQ(l.tiles[20].left, 5);
    EXPECT_EQ(l.tiles[20].top, 35);
    // 0..99 above also makes 100 tiles, so it is the value 100 that is refused, not the number of
    // tiles.
    EXPECT_THROW(choice_labels_layout(1, 100, 0, 0), range_error);
    EXPECT_THROW(choice_labels_layout(-1, 10, 0, 0), range_error);
}
