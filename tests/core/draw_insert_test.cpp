/*
 * Inserts draws out of period order and checks that the table ends up ascending, with the cursor
 * on the draw just inserted. Inserting a period the table already holds must return false and
 * leave both the stored records and the cursor as they were.
 */
#include <gtest/gtest.h>

#include "core/draw/draw_insert.h"

namespace {
tdm_rec draw(int32_t period, int32_t first) {
    tdm_rec r{};
    r.fields[0] = period;
    r.fields[1] = first;
    r.text_len = 1;
    r.text[0] = 'd';
    r.pad[1] = 7; // kept as held
    return r;
}
std::vector<int32_t> periods(const t_s_dm& dm) {
    std::vector<int32_t> p;
    for (int32_t i = 1; i <= dm.record_count(); ++i)
        p.push_back(dm.record(i).fields[0]);
    return p;
}
} // namespace

TEST(draw_insert, keeps_the_order_and_refuses_a_stored_period) {
    t_s_dm dm;
    EXPECT_TRUE(insert_draw_sorted(dm, draw(2024005, 5)));
    EXPECT_TRUE(insert_draw_sorted(dm, draw(2024007, 7)));
    EXPECT_TRUE(insert_draw_sorted(dm, draw(2024001, 1)));
    EXPECT_TRUE(insert_draw_sorted(dm, draw(2024006, 6)));
    // 2024006 arrived last but sorts behind 2024001 and 2024005, so it is record 3 of 4.
    EXPECT_EQ(dm.rec_no(), 3);
    EXPECT_EQ(dm.field(1), 6);
    EXPECT_EQ(periods(dm), (std::vector<int32_t>{2024001, 2024005, 2024006, 2024007}));
    EXPECT_EQ(dm.record(3).pad[1], 7);
    EXPECT_EQ(dm.get_text(), "d");

    dm.first();
    EXPECT_FALSE(insert_draw_sorted(dm, draw(2024005, 99)));
    EXPECT_EQ(dm.record_count(), 4);
    EXPECT_EQ(dm.record(2).fields[1], 5);
    EXPECT_EQ(dm.rec_no(), 1);
    EXPECT_STREQ(duplicate_period_message, "数据库中已经存在此期的记录");
}
