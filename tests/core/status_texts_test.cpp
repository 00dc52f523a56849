/*
 * Checks the texts and the geometry of the status bar: the line for the latest draw, the line for
 * the current kind and its interval settings, and the split of the bar into two panels. The draw
 * line is built from records added to a t_s_dm in memory, the kind line from a tcpdatainfotype
 * whose style decides which settings are shown.
 */
#include <gtest/gtest.h>
#include <string>

#include "core/shell/status_texts.h"

namespace {
// Numbers go into the fields from 1 on; fields past the end of the list are not set here.
void add(t_s_dm& dm, int32_t period, std::initializer_list<int32_t> numbers, const std::string& text) {
    dm.append();
    dm.set_field(0, period);
    int i = 1;
    for (int32_t n : numbers)
        dm.set_field(i++, n);
    dm.set_text(text);
}
} // namespace

TEST(status_texts, latest_draw_line) {
    t_s_dm dm;
    EXPECT_EQ(latest_draw_line(dm, 5, 2), "");
    add(dm, 2024001, {1, 2, 3, 4, 5, 6, 7}, "2024-01-01 20:30");
    add(dm, 2024002, {1, 12, 23, 34, 35, 3, 11}, "");
    // Moves off the latest draw on purpose. The line must still show 2024002, and the call leaves
    // the table on record 2.
    dm.first();
    // No date; the second area after "-"; every number two digits.
    EXPECT_EQ(latest_draw_line(dm, 5, 2), " 期号:2024002 奖号:01,12,23,34,35-03,11 点此可快速更新数据");
    EXPECT_EQ(dm.rec_no(), 2);
    dm.set_rec_no(1);
    dm.delete_record(false);
    EXPECT_EQ(latest_draw_line(dm, 5, 2), " 期号:2024002 奖号:01,12,23,34,35-03,11 点此可快速更新数据");
    add(dm, 2024003, {9, 8, 7, 6, 5, 4, 3}, "2024-01-03");
    // With three main numbers and no second area, the other four stored numbers are left out, and
    // so is the dash.
    EXPECT_EQ(latest_draw_line(dm, 3, 0),
              "开奖时间:2024-01-03 期号:2024003 奖号:09,08,07 点此可快速更新数据");
}

TEST(status_texts, kind_status_line) {
    tcpdatainfotype play;
    EXPECT_EQ(kind_status_text("北京快乐8", play), "北京快乐8  无间隔  ");
    play.b_jgcl_style = 1;
    play.i_jgcl_qs = 2;
    play.i_jgcl_offset = 1;
    EXPECT_EQ(kind_status_text("双色球", play), "双色球  间隔期数:2,间隔位移:1  ");
    play.b_jgcl_style = 2;
    play.b_jgcl_qwh = 7;
    EXPECT_EQ(kind_status_text("双色球", play), "双色球  期尾号:7  ");
}

TEST(status_texts, status_bar_halves) {
    // The odd width shows the rounding: half of 801 is taken as 400. The kind line is placed from
    // the right edge, so it starts at 801 - 393 = 408.
    status_bar_layout l = lay_out_status_bar(801, 22);
    EXPECT_EQ(l.panel0_width, 400);
    EXPECT_EQ(l.panel1_width, 397);
    EXPECT_EQ(l.draw_line.width, 396);
    EXPECT_EQ(l.draw_line.height, 20);
    EXPECT_EQ(l.kind_line.width, 393);
    EXPECT_EQ(l.kind_line.left, 801 - 393);
}
