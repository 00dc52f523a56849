/*
 * Runs search_extreme_conditions over small draw tables built in memory and compares the
 * conditions it returns with lists worked out by hand. The fixture creates the formula engine
 * first; each test then fills the shared draw table, sets features and a period window, and
 * searches. Besides the exclusions themselves, the tests pin down what happens with a bad line, a
 * bad window, a full result list and a cancelled search, and that the thread count does not change
 * the result.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/errors.h"
#include "formula/globals.h"
#include "history_fixture.h"
#include "predict/extreme_search.h"

namespace {

class search_extreme_conditions_test : public ::testing::Test {
protected:
    void SetUp() override { create_formula_engine(); }
};

extreme_search_options self_only(int32_t from, int32_t to) {
    extreme_search_options o;
    // Clearing the features first leaves feature 0 as the sole source of exclusions until a test
    // switches on more.
    o.features = {};
    o.features[0] = true;
    o.start_period = from;
    o.end_period = to;
    return o;
}

// n keno draws whose first number climbs 1, 2, 3, ... (so z_num1 changes every period) and whose
// other numbers follow a fixed pseudo-random walk.
void use_climbing_keno(int32_t n) {
    use_layout(keno_layout);
    std::vector<std::vector<int>> draws;
    uint32_t seed = 12345;
    for (int32_t i = 0; i < n; ++i) {
        std::vector<bool> taken(81);
        // The first number runs from 1 to 40 and then starts over, while the others come from 41
        // to 80, so it is still the smallest after sorting and stays z_num1.
        std::vector<int> draw{1 + i % 40};
        taken[static_cast<size_t>(draw[0])] = true;
        // A number already taken is skipped and the walk goes on, which keeps the 20 numbers
        // distinct. The seed carries over from draw to draw.
        while (draw.size() < 20) {
            seed = seed * 1103515245u + 12345u;
            const int v = 41 + static_cast<int>((seed >> 16) % 40);
            if (!taken[static_cast<size_t>(v)]) {
                taken[static_cast<size_t>(v)] = true;
                draw.push_back(v);
            }
        }
        std::sort(draw.begin(), draw.end());
        draws.push_back(draw);
    }
    fill_work_dm(draws);
}

} // namespace

TEST_F(search_extreme_conditions_test, a_feature_changing_every_period_excludes_its_last_value) {
    use_small_dlt_history(); // z_num1 by record: 1 3 2 5 1 3
    const auto before = cursor_now();
    const extreme_search_result r = search_extreme_conditions({"首位 z_num1"}, self_only(2020001, 2020006));
    EXPECT_EQ(cursor_now(), before);
    ASSERT_EQ(r.conditions.size(), 1u);
    // The latest value is 3 and no value was ever followed by itself, so 3 is excluded. The list
    // covers the whole span from 1 to 5, so 4 is kept although it was never drawn.
    EXPECT_EQ(r.conditions[0],
              (extreme_condition{"首位", "z_num1", {1, 2, 4, 5}, "首位 (遗传极限排除值：3)"}));
    EXPECT_EQ(r.failed_line, -1);
}

TEST_F(search_extreme_conditions_test, a_constant_feature_is_never_found) {
    use_small_dlt_history();
    extreme_search_options o = self_only(2020001, 2020006);
    for (const int32_t f : {2, 4, 12, 13, 14, 15, 16})
        o.features[static_cast<size_t>(f)] = true;
    // These features of a constant are constant too.
    EXPECT_EQ(search_extreme_conditions({"零 z_num1*0"}, o).conditions, std::vector<extreme_condition>{});
}

TEST_F(search_extreme_conditions_test, sequence_names_the_longest_length_and_the_period) {
    use_small_dlt_history();
    extreme_search_options o = self_only(2020001, 2020006);
    o.repeat_limit = false;
    o.sequence = true;
    o.shortest = 1;
    o.longest = 3;
    // The history ends in 1 3, which also stands at records 1 and 2 and was followed there by 2,
    // so 2 is excluded with length 2 and period 2020002. The longer ending 5 1 3 has no earlier
    // match.
    const extreme_search_result r = search_extreme_conditions({"首位 z_num1"}, o);
    ASSERT_EQ(r.conditions.size(), 1u);
    EXPECT_EQ(
        r.conditions[0],
        (extreme_condition{"首位", "z_num1", {1, 3, 4, 5}, "首位 (序列排除值：2) 参照期:2020002;长度:2"}));
}

TEST_F(search_extreme_conditions_test, a_failing_line_keeps_the_lines_before_it) {
    use_small_dlt_history();
    for (const int threads : {1, 3}) {
        extreme_search_options o = self_only(2020001, 2020006);
        o.threads = threads;
        const extreme_search_result r = search_extreme_conditions(
            extreme_search_lines({"首位 z_num1", "  ", "坏 nosuch(", "首位 z_num1"}), o);
        // The blank line is dropped before counting, so the bad formula has index 1 while the
        // message counts from one. The good line after it adds nothing, even when another thread
        // could have reached it.
        EXPECT_EQ(r.failed_line, 1) << threads;
        EXPECT_EQ(r.message, "第2条指标有误,或无权限使用该指标") << threads;
        ASSERT_EQ(r.conditions.size(), 1u) << threads;
        EXPECT_EQ(r.conditions[0].name, "首位");
    }
}

TEST_F(search_extreme_conditions_test, a_window_outside_the_table_is_refused) {
    use_small_dlt_history();
    EXPECT_THROW(search_extreme_conditions({"z_num1"}, self_only(2020001, 2020099)), range_error);
    EXPECT_THROW(search_extreme_conditions({"z_num1"}, self_only(2020004, 2020002)), range_error);
}

TEST_F(search_extreme_conditions_test, any_thread_count_gives_the_sequential_list) {
    use_climbing_keno(160);
    std::vector<std::string> lines{"和值 z_hz", "z_kd"};
    for (int k = 1; k <= 20; ++k)
        lines.push_back("第" + std::to_string(k) + "位 z_num" + std::to_string(k));
    extreme_search_options o;
    o.features.fill(true);
    o.sequence = true;
    o.shortest = 2;
    o.longest = 6;
    // The window starts 40 periods into the table and ends before its last record, so there are
    // draws on both sides of it.
    o.start_period = 2020001 + 40;
    o.end_period = 2020001 + 150;
    o.threads = 1;
    const extreme_search_result one = search_extreme_conditions(lines, o);
    EXPECT_EQ(one.failed_line, -1) << one.message;
    EXPECT_FALSE(one.conditions.empty());
    o.threads = 4;
    EXPECT_EQ(search_extreme_conditions(lines, o).conditions, one.conditions);
}

TEST_F(search_extreme_conditions_test, collecting_stops_at_the_table_capacity) {
    use_climbing_keno(12);
    // The lines are identical and each yields its own condition, so three more lines than the
    // capacity must overflow it; repeats are not merged.
    const std::vector<std::string> lines(EXTREME_CONDITION_CAPACITY + 3, "首位 z_num1");
    const extreme_search_result r = search_extreme_conditions(lines, self_only(2020001, 2020012));
    EXPECT_TRUE(r.capped);
    EXPECT_EQ(static_cast<int32_t>(r.conditions.size()), EXTREME_CONDITION_CAPACITY);
    const extreme_search_result fits =
        search_extreme_conditions(std::vector<std::string>(5, "首位 z_num1"), self_only(2020001, 2020012));
    EXPECT_FALSE(fits.capped);
    EXPECT_EQ(fits.conditions.size(), 5u);
}

TEST_F(search_extreme_conditions_test, a_cancelled_search_gives_nothing) {
    use_small_dlt_history();
    walk_control control;
    // Cancelling before the call makes the outcome independent of timing.
    control.cancel = true;
    const extreme_search_result r =
        search_extreme_conditions({"首位 z_num1", "首位 z_num1"}, self_only(2020001, 2020006), &control);
    EXPECT_TRUE(r.cancelled);
    EXPECT_TRUE(r.conditions.empty());
}
