// Omission tables, mean and spread, and the cold/warm/hot lists: hand-worked fixtures and a check
// against plain counting on the real histories.
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

#include "core/errors.h"
#include "core/globals.h"
#include "formula/globals.h"
#include "formula/support/containers.h"
#include "formula/support/omission_stats.h"
#include "history_fixture.h"

namespace {

// Lists count from 1 and count() is itself a valid index. The order is kept, so the comparisons
// below check the order of a list as well as its members.
std::vector<int32_t> items(const tseqlist* list) {
    std::vector<int32_t> v;
    for (int32_t i = 1; i <= list->count(); ++i)
        v.push_back(list->get(i));
    return v;
}

// Plain counting: periods since v was drawn in fields first..last, from record r back (0 when
// never drawn).
int32_t counted_omission(int32_t r, int32_t v, int first, int last) {
    // Reading by record number leaves the cursor of work_dm alone. A number drawn in record r and
    // one never drawn both give 0, so 0 alone does not show that a number was just drawn.
    for (int32_t p = r; p >= 1; --p) {
        const tdm_rec& rec = work_dm->record(p);
        if (std::find(rec.fields + first, rec.fields + last + 1, v) != rec.fields + last + 1)
            return r - p;
    }
    return 0;
}

// The window lengths and the cold and hot bounds are globals that the tests overwrite. They are
// saved before each test and put back after it, so one test's settings do not reach the next. The
// layout and the records are not restored, so each test sets its own.
class omission_stats_test : public ::testing::Test {
protected:
    void SetUp() override {
        // TearDown restores by position, so a change of order here needs the same change there.
        const int32_t now[] = {lwr_red_qs,  lwr_red_cold,  lwr_red_hot,
                               lwr_blue_qs, lwr_blue_cold, lwr_blue_hot};
        std::copy(std::begin(now), std::end(now), saved);
    }
    void TearDown() override {
        lwr_red_qs = saved[0], lwr_red_cold = saved[1], lwr_red_hot = saved[2];
        lwr_blue_qs = saved[3], lwr_blue_cold = saved[4], lwr_blue_hot = saved[5];
    }
    int32_t saved[6]{};
};

// Seen from record 5, a number's omission is the distance to the latest record holding it: 10 is
// in record 4, giving 5 - 4 = 1, and 8 is in record 1, giving 4. 7 is in records 1, 3 and 5, and
// the nearest one counts, giving 0. 80 and 13 were never drawn and give 0 too.
TEST_F(omission_stats_test, main_number_omissions_by_hand) {
    use_layout({3, 0, 1, 80, 0, 0});
    fill_work_dm({{7, 8, 9}, {1, 2, 3}, {7, 4, 6}, {10, 11, 12}, {5, 2, 7}});
    int32_t table[81];
    // A fill value that is no possible omission tells an entry written as 0 from one never
    // touched.
    std::fill(std::begin(table), std::end(table), -5);
    work_dm->set_rec_no(5);
    const cursor_state before = cursor_now();
    compute_main_number_omissions(table);
    EXPECT_EQ(cursor_now(), before);
    const std::pair<int, int32_t> want[] = {{5, 0}, {2, 0}, {7, 0}, {10, 1}, {11, 1}, {12, 1}, {4, 2},
                                            {6, 2}, {1, 3}, {3, 3}, {8, 4},  {9, 4},  {80, 0}, {13, 0}};
    for (auto [v, omission] : want)
        EXPECT_EQ(table[v], omission) << v;
    EXPECT_EQ(table[0], -5); // outside 1..80: left alone

    // From record 1 every entry is 0.
    work_dm->set_rec_no(1);
    // The table still holds the values for record 5, so this also shows that old entries are
    // overwritten.
    compute_main_number_omissions(table);
    for (int v = 1; v <= 80; ++v)
        EXPECT_EQ(table[v], 0) << v;
}

// On 0..9 number 0 is one of the range: the walk goes on until it is met.
TEST_F(omission_stats_test, range_starting_at_zero) {
    use_layout({3, 0, 0, 9, 0, 0});
    fill_work_dm({{0, 5, 5}, {1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {1, 1, 2}});
    int32_t table[81]{};
    // The cursor is not set here: the expected values are those of the last record, where filling
    // the table leaves it. 0 was drawn in record 1, giving 5 - 1 = 4, and 3 in record 2, giving 3.
    compute_main_number_omissions(table);
    const int32_t want[10] = {4, 0, 0, 3, 2, 2, 2, 1, 1, 1};
    for (int v = 0; v <= 9; ++v)
        EXPECT_EQ(table[v], want[v]) << v;
}

// 1 and 3 are main numbers in every draw, yet 2 and 1 are expected for them, so main fields must
// not count as hits. In the second area 1 was last drawn in record 1, giving 3 - 1 = 2.
TEST_F(omission_stats_test, sub_number_omissions) {
    use_layout(dlt_layout);
    fill_work_dm({{1, 2, 3, 4, 5, 1, 12}, {1, 2, 3, 4, 5, 3, 4}, {1, 2, 3, 4, 5, 4, 9}});
    int32_t table[81]{};
    compute_sub_number_omissions(table);
    const std::pair<int, int32_t> want[] = {{4, 0}, {9, 0}, {3, 1}, {1, 2}, {12, 2}, {2, 0}, {11, 0}};
    for (auto [v, omission] : want)
        EXPECT_EQ(table[v], omission) << v;
}

TEST_F(omission_stats_test, omissions_match_counting_on_real_histories) {
    use_layout(keno_layout);
    const int n = fill_work_dm_from_csv("kl8/kuaile8.csv");
    // Records 1 and 2 have almost no history behind them, which tries the end of the walk, while n
    // has all of it.
    for (int32_t r : {1, 2, 40, n}) {
        work_dm->set_rec_no(r);
        int32_t table[81]{};
        compute_main_number_omissions(table);
        for (int v = 1; v <= 80; ++v)
            ASSERT_EQ(table[v], counted_omission(r, v, 1, 20)) << r << " " << v;
    }
    use_layout(dlt_layout);
    const int m = fill_work_dm_from_csv("dlt/daletou.csv", 200);
    int32_t table[81]{};
    compute_sub_number_omissions(table);
    // With five main numbers after the period in field 0, the second area is fields 6 and 7.
    for (int v = 1; v <= 12; ++v)
        EXPECT_EQ(table[v], counted_omission(m, v, 6, 7)) << v;
}

// The table has entries 0 to 80, so 81 would be written one past its end. The error must come
// before that write.
TEST_F(omission_stats_test, numbers_outside_0_to_80_raise) {
    use_layout({3, 0, 1, 80, 0, 0});
    fill_work_dm({{1, 2, 81}});
    int32_t table[81]{};
    EXPECT_THROW(compute_main_number_omissions(table), range_error);
    EXPECT_THROW(classify_numbers_lwr(2020001), range_error);
}

// The counters are bytes: a number repeated inside draws can pass 255 within one window.
TEST_F(omission_stats_test, a_count_above_255_overflows) {
    // Each draw holds 1 three times. A window of 85 periods counts 3 * 85 = 255, the largest value
    // a byte holds, and one of 86 counts 258 and must raise instead of wrapping round to 2.
    use_layout({3, 0, 1, 80, 0, 0});
    fill_work_dm(std::vector<std::vector<int>>(86, {1, 1, 1}));
    lwr_red_qs = 85, lwr_red_cold = 2, lwr_red_hot = 8;
    classify_numbers_lwr(2020001 + 85); // 255 times
    EXPECT_EQ(items(red_hot_list), (std::vector<int32_t>{1}));
    lwr_red_qs = 86;
    EXPECT_THROW(classify_numbers_lwr(2020001 + 85), int_overflow_error);
}

// The first element, 99, is skipped, as numbers start at index 1. For 2, 4, 6, 8 the mean is 5 and
// the squared deviations add up to 20; divided by 4 that is 5, whose root is 2.236. Dividing by 3,
// as for a sample, would give 2.582. With no main numbers in the layout the division by zero
// raises.
TEST_F(omission_stats_test, mean_and_population_sd) {
    use_layout({4, 0, 1, 80, 0, 0});
    const uint8_t numbers[] = {99, 2, 4, 6, 8};
    float mean = 0, sd = 0;
    mean_and_sd(mean, sd, numbers);
    EXPECT_FLOAT_EQ(mean, 5.0f);
    EXPECT_NEAR(sd, 2.236f, 0.001f);
    use_layout({0, 0, 1, 80, 0, 0});
    EXPECT_THROW(mean_and_sd(mean, sd, numbers), float_divide_error);
}

// Window of 30 periods including the given one; cold up to 2, hot from 8.
TEST_F(omission_stats_test, cold_warm_hot_lists) {
    use_layout({3, 0, 1, 10, 0, 0});
    std::vector<std::vector<int>> draws;
    draws.push_back({1, 1, 1}); // before the 30-period window; a longer window makes 1 warm
    for (int i = 0; i < 30; ++i) {
        // 2 drawn twice, 3 three times, 4 seven times, 5 eight times, 6 every time.
        const int a = i < 2 ? 2 : i < 5 ? 3 : i < 12 ? 4 : i < 20 ? 5 : 7;
        // 7 comes ten times, 9 comes 29 times, 10 once and 8 never. 2, 3, 4 and 5 sit at the
        // bounds: two is still cold, three and seven are warm, eight is hot.
        draws.push_back({a, 6, i == 29 ? 10 : 9});
    }
    fill_work_dm(draws);
    lwr_red_qs = 30, lwr_red_cold = 2, lwr_red_hot = 8;
    work_dm->set_rec_no(10);
    const cursor_state before = cursor_now();
    // The window ends at the period passed in, record 31, and not at the cursor, which stands on
    // record 10 and must stay there.
    classify_numbers_lwr(2020001 + 30);
    EXPECT_EQ(cursor_now(), before);
    EXPECT_EQ(items(red_cold_list), (std::vector<int32_t>{1, 2, 8, 10}));
    EXPECT_EQ(items(red_warm_list), (std::vector<int32_t>{3, 4}));
    EXPECT_EQ(items(red_hot_list), (std::vector<int32_t>{5, 6, 7, 9}));

    // A window longer than the history counts every record back to the first.
    lwr_red_qs = 200;
    // Record 1 now counts, so 1 has been drawn three times and moves from cold to warm.
    classify_numbers_lwr(2020001 + 30);
    EXPECT_EQ(items(red_cold_list), (std::vector<int32_t>{2, 8, 10}));
    EXPECT_EQ(items(red_warm_list), (std::vector<int32_t>{1, 3, 4}));

    // A period that is not in the table changes nothing.
    lwr_red_qs = 1;
    // With a window of one period the lists would come out different, so finding the old ones
    // shows that nothing was recomputed.
    classify_numbers_lwr(2019999);
    EXPECT_EQ(items(red_warm_list), (std::vector<int32_t>{1, 3, 4}));

    // A window of 200 was accepted above although the history is shorter; 256 is refused.
    lwr_red_qs = 256;
    EXPECT_THROW(classify_numbers_lwr(2020001), range_error);
}

TEST_F(omission_stats_test, second_area_lists) {
    use_layout(dlt_layout);
    fill_work_dm({{1, 2, 3, 4, 5, 1, 2}, {1, 2, 3, 4, 5, 1, 3}, {1, 2, 3, 4, 5, 1, 4}});
    // The window covers records 2 and 3: 1 is drawn twice and is hot, 3 and 4 once and are warm. 2
    // was drawn in record 1, outside the window, so its count is 0 and it is cold.
    lwr_blue_qs = 2, lwr_blue_cold = 0, lwr_blue_hot = 2;
    lwr_red_qs = 0, lwr_red_cold = 0, lwr_red_hot = 1; // empty window: every main number cold
    classify_numbers_lwr(2020003);
    EXPECT_EQ(items(blue_cold_list), (std::vector<int32_t>{2, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(items(blue_warm_list), (std::vector<int32_t>{3, 4}));
    EXPECT_EQ(items(blue_hot_list), (std::vector<int32_t>{1}));
    EXPECT_EQ(red_cold_list->count(), 35);
    EXPECT_EQ(red_hot_list->count(), 0);
}

TEST_F(omission_stats_test, lists_match_counting_on_the_real_keno_history) {
    use_layout(keno_layout);
    const int n = fill_work_dm_from_csv("kl8/kuaile8.csv");
    lwr_red_qs = 30, lwr_red_cold = 3, lwr_red_hot = 8;
    // A period 100 records before the end shows that later draws stay out of the count. The loop
    // below runs from n - 100 down to n - 129, which is 30 records with the given one.
    const int32_t period = work_dm->record(n - 100).fields[0];
    classify_numbers_lwr(period);
    std::vector<int32_t> cold, warm, hot;
    for (int v = 1; v <= 80; ++v) {
        int count = 0;
        for (int32_t p = n - 100; p > n - 130; --p)
            count += std::count(work_dm->record(p).fields + 1, work_dm->record(p).fields + 21, v);
        (count <= 3 ? cold : count < 8 ? warm : hot).push_back(v);
    }
    EXPECT_EQ(items(red_cold_list), cold);
    EXPECT_EQ(items(red_warm_list), warm);
    EXPECT_EQ(items(red_hot_list), hot);
}

} // namespace
