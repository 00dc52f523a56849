/*
 * Checks the two walks over candidate bets: the filter run that writes them out, and the walk that
 * counts how many bets one condition removes. The first is held to literal rows and must give the
 * same order with and without threads, the second to nested loops. Both work on shared global
 * state, so the kind and the table are set before the conditions. For the counting walk the
 * conditions are then compiled, the trees taken, the kernel built on them, and the conditions
 * freed at the end.
 */
#include <algorithm>

#include "combination/enumeration.h"
#include "combination/globals.h"
#include "core/globals.h"
#include "workbench_fixture.h"

namespace {

class enumeration_test : public workbench_test {};

struct order_case {
    const char* what;
    // In the cases below the first value is the bet size, and the third and fourth are the lowest
    // and highest number.
    kind_layout layout;
    bool sorted;
    // Numbers that every bet has to contain.
    std::vector<int> fixed;
    size_t count;
    std::vector<std::string> first; // the first rows, in order
    std::string last;
};

TEST_F(enumeration_test, candidates_come_in_walk_order_on_one_and_on_many_threads) {
    // The counts follow from the pool: two of five give 10, and with 03 fixed four partners
    // remain. More fixed numbers than places leave nothing. Three digits give 10 * 10 * 10 = 1000
    // tuples, while six digits yield no rows although the run still reports that it ran.
    const order_case cases[] = {
        {"pool 01..05, bet 2",
         {2, 0, 1, 5, 0, 0},
         true,
         {},
         10,
         {"01 02", "01 03", "01 04", "01 05", "02 03", "02 04", "02 05", "03 04", "03 05", "04 05"},
         "04 05"},
        {"03 fixed", {2, 0, 1, 5, 0, 0}, true, {3}, 4, {"01 03", "02 03", "03 04", "03 05"}, "03 05"},
        {"three fixed, bet 2", {2, 0, 1, 5, 0, 0}, true, {1, 2, 3}, 0, {}, ""},
        {"as many fixed as the bet", {2, 0, 1, 5, 0, 0}, true, {2, 4}, 1, {"02 04"}, "02 04"},
        {"three digits, repeats included",
         {3, 0, 0, 9, 0, 0},
         false,
         {},
         1000,
         {"00 00 00", "00 00 01", "00 00 02"},
         "09 09 09"},
        {"two digits", {2, 0, 0, 9, 0, 0}, false, {}, 100, {"00 00", "00 01"}, "09 09"},
        {"six digits", {6, 0, 0, 9, 0, 0}, false, {}, 0, {}, ""},
    };
    for (const order_case& c : cases) {
        for (int threads : {0, 3}) {
            SCOPED_TRACE(std::string(c.what) + ", threads " + std::to_string(threads));
            // The state is set up again on each pass, because a fixed flag left from {1, 2, 3}
            // would make the case {2, 4} fix four numbers and yield no row instead of one.
            use_kind(c.layout, c.sorted);
            fill_work_dm({{1, 2}});
            for (int n : c.fixed)
                zh_zq.zq_fixed[static_cast<size_t>(n)] = 1;
            zq_run_config config;
            config.threads = threads;
            const zq_run_report report = run_zq_filter(zh_zq, false, {}, config);
            ASSERT_TRUE(report.ran);
            const std::vector<std::string> rows = result_rows(c.layout.main_count);
            // Has to stop the test on a mismatch: std::equal reads as many rows as first holds and
            // would run past the end of a shorter result.
            ASSERT_EQ(rows.size(), c.count);
            EXPECT_TRUE(std::equal(c.first.begin(), c.first.end(), rows.begin()));
            if (!rows.empty()) {
                EXPECT_EQ(rows.back(), c.last);
            }
            EXPECT_EQ(report.walk.walked, static_cast<int64_t>(c.count)); // nothing filtered
        }
    }
}

TEST_F(enumeration_test, counting_walk_equals_brute_force) {
    use_kind({3, 0, 1, 7, 0, 0});
    fill_seeded_history(30, 3, 7, 5);
    add_number_group({1, 2}, {0});
    add_custom("z_num1", {1, 2});
    ASSERT_TRUE(compile_zq_conds());
    const zq_cond_trees trees = table_trees();
    const past_draw_set none;
    const zq_kernel kernel(zh_zq, none, trees);
    const int32_t records = work_dm->record_count();
    // The custom condition is index 1 although it was added after the group, which is index 2.
    // Index 3 names no condition and must remove nothing.
    for (int32_t index : {1, 2, 3}) {
        int32_t brute = 0;
        for (int a = 1; a <= 7; ++a)
            for (int b = a + 1; b <= 7; ++b)
                for (int c = b + 1; c <= 7; ++c) {
                    // Element 0 holds how many numbers follow; the numbers themselves start at 1.
                    const uint8_t bet[] = {3, static_cast<uint8_t>(a), static_cast<uint8_t>(b),
                                           static_cast<uint8_t>(c)};
                    // Of the 35 bets the group keeps the 10 drawn from 3..7 and so removes 25. The
                    // custom condition keeps 15 bets starting with 1 and 10 starting with 2, and
                    // removes 10.
                    const bool group_keeps = (a <= 2) + (b <= 2) + (c <= 2) == 0;
                    const bool custom_keeps = a == 1 || a == 2;
                    brute += index == 1 ? !custom_keeps : index == 2 ? !group_keeps : 0;
                    EXPECT_EQ(kernel.zq_passes_one_cond(index, bet), index == 1   ? custom_keeps
                                                                     : index == 2 ? group_keeps
                                                                                  : true);
                }
        int32_t counter = 0;
        // Element 0 of the shared stack must be 0 on entry, and the walk has to leave it at 0
        // again.
        zh_enum_stack[0] = 0;
        // The start value is one below the lowest number, here 0, so that bets beginning with 1
        // are counted too.
        count_cond_removals(kernel, main_min - 1, main_max, counter, index);
        EXPECT_EQ(counter, brute) << index;
        EXPECT_EQ(zh_enum_stack[0], 0);
        // Testing bets must leave no extra record in the working table.
        EXPECT_EQ(work_dm->record_count(), records);
    }
    free_zq_conds();
}

TEST_F(enumeration_test, counting_walk_of_a_digit_kind_counts_repeated_digits) {
    use_kind({2, 0, 0, 3, 0, 0}, false);
    fill_work_dm({{1, 2}});
    add_number_group({1}, {0}); // removes the tuples holding a 1
    ASSERT_TRUE(compile_zq_conds());
    const zq_cond_trees trees = table_trees();
    const past_draw_set none;
    const zq_kernel kernel(zh_zq, none, trees);
    int32_t counter = 0;
    count_cond_removals(kernel, main_min - 1, main_max, counter, 1);
    EXPECT_EQ(counter, 7); // 16 tuples over 0..3, 9 without a 1 (11 counted once)
    // Seven positions over 0 and 1 give 128 tuples, and just the one made of zeros holds no 1.
    use_kind({7, 0, 0, 1, 0, 0}, false);
    add_number_group({1}, {0});
    counter = 0;
    count_cond_removals(kernel, main_min - 1, main_max, counter, 1);
    EXPECT_EQ(counter, 127); // seven positions are still counted
    free_zq_conds();
}

} // namespace
