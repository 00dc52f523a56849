/*
 * Checks two text tables built from work_dm: cgsjb2_rows lists the numbers of each draw followed
 * by ratios over zones and remainders, and cgsjb3_rows sorts drawn numbers into cold, warm and
 * hot. In both, row 0 is the header, so row r shows record r. The second table depends on global
 * thresholds, which one test replaces through a guard object that puts them back.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/draw/prediction_row.h"
#include "core/globals.h"
#include "history_fixture.h"
#include "trend/regular_tables.h"

namespace {

// The cold/warm/hot settings of the first area for one test.
struct lwr_settings_for_test {
    // The members copy the globals before the constructor body overwrites them. The destructor
    // restores them even when an ASSERT leaves the test early.
    int32_t qs = lwr_red_qs, cold = lwr_red_cold, hot = lwr_red_hot;
    lwr_settings_for_test(int32_t q, int32_t c, int32_t h) {
        lwr_red_qs = q, lwr_red_cold = c, lwr_red_hot = h;
    }
    ~lwr_settings_for_test() { lwr_red_qs = qs, lwr_red_cold = cold, lwr_red_hot = hot; }
};

bool contains(const std::string& s, const std::string& part) {
    return s.find(part) != std::string::npos;
}

} // namespace

TEST(regular_tables, zones_and_remainders_of_a_keno_draw) {
    use_layout(keno_layout);
    std::vector<int> draw;
    for (int v = 1; v <= 20; ++v)
        draw.push_back(v);
    fill_work_dm({draw});
    append_placeholder_row(*work_dm, 20);
    const text_rows rows = cgsjb2_rows("蓝码");
    ASSERT_EQ(rows.size(), 3u);
    // One period, twenty numbers and seven ratios.
    ASSERT_EQ(rows[0].size(), 28u);
    EXPECT_EQ(rows[0][1], "第1位");
    EXPECT_EQ(rows[0][21], "小大比");
    EXPECT_EQ(rows[0][27], "除五余数比");
    for (size_t r : {1u, 2u}) {
        EXPECT_EQ(rows[r][1], "01");
        // With 1..20 drawn, five zones of 16 numbers give 16:4:0:0:0. Modulo 3 there are six
        // multiples (3 to 18) and seven numbers for each other remainder, hence 6:7:7. The
        // placeholder row must yield the same ratios.
        EXPECT_EQ(std::vector<std::string>(rows[r].begin() + 21, rows[r].end()),
                  (std::vector<std::string>{"20:0", "20:0:0", "16:4:0:0:0", "11:9:0:0:0:0:0", "6:7:7",
                                            "5:5:5:5", "4:4:4:4:4"}));
    }
    EXPECT_EQ(rows[1][0], "2020001");
    EXPECT_EQ(rows[2][0], "预测区");
}

TEST(regular_tables, second_area_captions) {
    use_layout(ssq_layout);
    fill_work_dm({{1, 2, 3, 4, 5, 6, 16}});
    text_rows rows = cgsjb2_rows("蓝球");
    // A second area of one number uses the caption as it is; with two numbers, 1 and 2 are
    // appended.
    EXPECT_EQ(rows[0][7], "蓝球");
    EXPECT_EQ(rows[1][7], "16");
    EXPECT_EQ(rows[0][8], "小大比");
    use_layout(dlt_layout);
    fill_work_dm({{1, 2, 3, 4, 5, 11, 12}});
    rows = cgsjb2_rows("后区");
    EXPECT_EQ((std::vector<std::string>{rows[0][6], rows[0][7], rows[1][6], rows[1][7]}),
              (std::vector<std::string>{"后区1", "后区2", "11", "12"}));
    EXPECT_EQ(rows[0].size(), 15u);
}

TEST(regular_tables, cold_warm_hot_rows) {
    use_layout(dlt_layout);
    // Thirty periods are counted; two hits still count as cold and eight already as hot.
    const lwr_settings_for_test lwr(30, 2, 8);
    // 31 draws over the pool 10..35; 7 is drawn twice and 9 eight times in the first 30.
    std::vector<std::vector<int>> draws;
    for (int r = 1; r <= 31; ++r) {
        std::vector<int> d;
        // The first 30 draws step through 150 consecutive values modulo 26, so after the
        // replacements below each pool number keeps 4 to 6 hits and is warm.
        for (int j = 0; j < 5; ++j)
            d.push_back((r * 5 + j) % 26 + 10);
        draws.push_back(d);
    }
    draws[2][0] = draws[16][0] = 7;
    for (int r = 0; r < 8; ++r)
        draws[size_t(r)][1] = 9;
    // Record 31 lies outside the first thirty periods. Its 7 and 9 are judged by the earlier
    // counts and do not add to them.
    draws[30][0] = 7;
    draws[30][1] = 9;
    fill_work_dm(draws);
    work_dm->set_rec_no(12);
    const cursor_state before = cursor_now();
    const text_rows rows = cgsjb3_rows("前区");
    EXPECT_EQ(cursor_now(), before);
    ASSERT_EQ(rows.size(), 32u);
    EXPECT_EQ(rows[0],
              (std::vector<std::string>{"期数", "前区冷温热比", "前区本期开奖冷号", "前区本期开奖温号",
                                        "前区本期开奖热号", "前区下期冷温热号"}));
    // The first row classifies its own draw: each number counted once, all cold.
    EXPECT_EQ(rows[1][1], "5:0:0");
    EXPECT_EQ(rows[1][2], "15,09,17,18,19,"); // in field order
    // Row P (record 30): 7 cold, 9 hot for the next period.
    const std::string& next = rows[30][5];
    const size_t warm_at = next.find(" 温号：");
    const size_t hot_at = next.find(" 热号：");
    // Asserted because substr throws when its start is npos. A missing warm mark would merely make
    // the first part the whole text.
    ASSERT_NE(hot_at, std::string::npos);
    EXPECT_TRUE(contains(next.substr(0, warm_at), "07,"));
    EXPECT_TRUE(contains(next.substr(hot_at), "09,"));
    // Row P + 1 reads that classification.
    EXPECT_EQ(rows[31][2].substr(0, 3), "07,");
    EXPECT_EQ(rows[31][4], "09,");
    EXPECT_EQ(rows[31][0], "2020031");
}
