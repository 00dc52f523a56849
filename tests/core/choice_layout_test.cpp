#include <gtest/gtest.h>

#include "core/choice_layout.h"
#include "core/errors.h"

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
    EXPECT_EQ(layout.group_top, 35 + 40);
    EXPECT_EQ(layout.oper_top, 75 + 100 + 10);
    EXPECT_EQ(layout.client_height, 185 + 40 + 10);
}

TEST(choice_layout, one_to_eighty_gives_four_rows) {
    const choice_layout layout = layout_choice_labels(1, 80, 0, 0);
    EXPECT_EQ(layout.tiles.back().top, 3 * 30 + 5);
    EXPECT_EQ(layout.tiles.back().left, 19 * 30 + 5);
}

TEST(choice_layout, only_the_tiles_0_to_99_exist) {
    EXPECT_NO_THROW(layout_choice_labels(0, 99, 0, 0));
    EXPECT_THROW(layout_choice_labels(-1, 5, 0, 0), range_error);
    EXPECT_THROW(layout_choice_labels(1, 100, 0, 0), range_error);
    EXPECT_THROW(layout_choice_labels(5, 4, 0, 0), range_error);
}

} // namespace
