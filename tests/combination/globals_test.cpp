#include <gtest/gtest.h>

#include "combination/cond_file.h"
#include "combination/globals.h"
#include "combination/second_area_state.h"
#include "combination/two_zone.h"

// A run's conditions, results and options are gone after the reset, rows past the count included:
// a table that is all zero bytes is taken as empty without being written.
TEST(combination_state, reset_gives_a_new_process_state) {
    zh_selfzb.node(1).formula = "z_hz";
    zh_selfzb.node(1).values = {3, 4};
    zh_selfzb.count = 1;
    zh_hmset.row(2).n = 4;
    zh_hmset.count = 2;
    zh_result[1].b[1] = 7;
    zh_result[5].b[3] = 9; // beyond the count, as a shortened run leaves it
    zh_result_count = 1;
    zh_view.result_page = 4;
    zh_zq.rb_jxzh = true;
    zh_zq.cb_glqh = "2020001";
    zh_cond_ring.current = 2;
    zh_fq.cb_fqgl_rcnum = true;
    sq_rows[3].b[1] = 5;
    sq_count = 3;

    reset_combination_state();

    EXPECT_EQ(zh_selfzb.count, 0);
    EXPECT_TRUE(zh_selfzb.node(1).formula.empty());
    EXPECT_EQ(zh_selfzb.node(1).count(), 0);
    EXPECT_EQ(zh_hmset.count, 0);
    EXPECT_EQ(zh_hmset.row(2).n, 0);
    EXPECT_EQ(zh_result_count, 0);
    EXPECT_EQ(zh_result.size(), size_t(ZH_RESULT_CAPACITY + 1));
    EXPECT_EQ(zh_result[1].b[1], 0);
    EXPECT_EQ(zh_result[5].b[3], 0);
    EXPECT_EQ(zh_view.result_page, 1);
    EXPECT_FALSE(zh_zq.rb_jxzh);
    EXPECT_EQ(zh_zq.cb_glqh, ZH_NO_PERIOD);
    EXPECT_EQ(zh_cond_ring.current, -1);
    EXPECT_FALSE(zh_fq.cb_fqgl_rcnum);
    EXPECT_EQ(sq_count, 0);
    EXPECT_EQ(sq_rows.size(), size_t(SQ_CAPACITY + 1));
    EXPECT_EQ(sq_rows[3].b[1], 0);
}
