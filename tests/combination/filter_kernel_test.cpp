/*
 * Checks whether the filter keeps or rejects a single bet, under each sort of condition and at its
 * edges. Each test fills the working table, sets switches or adds conditions in the shared
 * globals, and then asks passes for the verdict. An ordinary condition rejects on its first miss;
 * a tolerant one just adds to a miss count, which matters only while the range is on. The
 * remaining tests cover group hit counts, the comparison with past draws, and the state of the
 * table after a formula raises an error.
 */
#include "combination/filter_kernel.h"
#include "combination/filter_run.h"
#include "core/globals.h"
#include "workbench_fixture.h"

namespace {

class filter_kernel_test : public workbench_test {};

struct kernel_case {
    const char* what;
    // Runs after the kind and the table are ready, since the conditions it adds belong to that
    // state.
    std::function<void(filter_kernel_test&)> setup;
    std::vector<int> bet;
    bool kept;
};

TEST_F(filter_kernel_test, edge_cases) {
    // For equal spacing, 3, 6, 9, 12 has three gaps of 3 and is rejected, while 13 at the end
    // makes the last gap 4. Two numbers have a single gap with nothing to compare it to, so they
    // are kept.
    const kernel_case cases[] = {
        {"range 3..3 without tolerant conditions",
         [](auto&) {
             // No tolerant condition means 0 misses, which is below the lower bound 3.
             zh_zq.cb_rcnumlimit = true;
             zh_zq.rc_from = zh_zq.rc_to = 3;
         },
         {1, 2, 3, 4},
         false},
        {"range off, tolerant misses never reject",
         [](auto& t) {
             // The bet holds both 1 and 2, so both groups miss, but without a range the misses are
             // not held against it.
             t.add_number_group({1}, {0}, true);
             t.add_number_group({2}, {0}, true);
         },
         {1, 2, 3, 4},
         true},
        // The formula after the second miss would divide by zero: it is never evaluated.
        {"range 0..1, rejected at the second tolerant miss",
         [](auto& t) {
             zh_zq.cb_rcnumlimit = true;
             zh_zq.rc_from = 0;
             zh_zq.rc_to = 1;
             t.add_number_group({1}, {0}, true);
             t.add_number_group({2}, {0}, true);
             t.add_custom("1/0", {1});
         },
         {1, 2, 3, 4},
         false},
        {"range 1..2 needs a miss",
         [](auto& t) {
             // The first number 1 is an allowed value, so there are 0 misses where at least 1 is
             // required.
             zh_zq.cb_rcnumlimit = true;
             zh_zq.rc_from = 1;
             zh_zq.rc_to = 2;
             t.add_custom("z_num1", {1}, true);
         },
         {1, 2, 3, 4},
         false},
        {"number group without allowed counts",
         [](auto& t) {
             // The bet has 0 hits, but with no count allowed even 0 is a miss.
             t.add_number_group({1, 2}, {});
         },
         {5, 6, 7, 8},
         false},
        {"tolerant number group without allowed counts",
         [](auto& t) {
             // The same miss as above, only tolerated, and no range is on to judge it.
             t.add_number_group({1, 2}, {}, true);
         },
         {5, 6, 7, 8},
         true},
        {"tail group counts every pair",
         [](auto& t) {
             // 1 and 11 both end in 1, and that tail is listed twice: 2 * 2 = 4 hits.
             t.add_tail_group({1, 1}, {4});
         },
         {1, 11, 20, 30},
         true},
        {"tail group counts each tail once",
         [](auto& t) {
             // With the last argument 1, the tail 1 is one hit, however many numbers end in it and
             // however often it is listed.
             t.add_tail_group({1, 1}, {1}, 1);
         },
         {1, 11, 20, 30},
         true},
        {"equal spacing with two numbers", [](auto&) { zh_zq.cb_notequaldist = true; }, {3, 6}, true},
        {"equal spacing 03 06 09 12", [](auto&) { zh_zq.cb_notequaldist = true; }, {3, 6, 9, 12}, false},
        {"equal spacing 03 06 09 13", [](auto&) { zh_zq.cb_notequaldist = true; }, {3, 6, 9, 13}, true},
        {"special runs: a run of four", [](auto&) { zh_zq.cb_specnext = true; }, {1, 2, 3, 4, 10, 20}, false},
        {"special runs: three runs of two",
         [](auto&) { zh_zq.cb_specnext = true; },
         {1, 2, 5, 6, 9, 10},
         false},
        {"special runs: none", [](auto&) { zh_zq.cb_specnext = true; }, {1, 3, 5, 7, 20, 30}, true},
        // A bet under six numbers has no six positions to compare.
        {"special runs on five numbers", [](auto&) { zh_zq.cb_specnext = true; }, {1, 2, 3, 4, 5}, true},
        {"indicator without values is not tested",
         [](auto& t) { t.add_custom("1/0", {}); },
         {1, 2, 3, 4},
         true},
        {"indicator value allowed",
         [](auto& t) {
             // The second number is 2, and one match among the allowed values is enough.
             t.add_custom("z_num2", {7, 2});
         },
         {1, 2, 3, 4},
         true},
        {"indicator value not allowed", [](auto& t) { t.add_custom("z_num2", {7}); }, {1, 2, 3, 4}, false},
        {"advanced condition 0 is a miss", [](auto& t) { t.add_advanced("z_num1=2"); }, {1, 2, 3, 4}, false},
        {"advanced condition satisfied", [](auto& t) { t.add_advanced("z_num1=1"); }, {1, 2, 3, 4}, true},
        // The virtual row holds nothing of a real draw beyond the bet.
        {"columns after the bet are 0", [](auto& t) { t.add_custom("f_num1", {0}); }, {1, 2, 3, 4}, true},
    };
    for (const kernel_case& c : cases) {
        SCOPED_TRACE(c.what);
        use_kind(keno_layout);
        // The stored draw is longer than any bet tested, so a value left over from it would show
        // in the columns after the bet.
        fill_work_dm({{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}});
        // Emptied before setup adds its own, so that entries of an earlier case cannot decide this
        // one.
        zh_funcparts.clear();
        c.setup(*this);
        EXPECT_EQ(passes(c.bet), c.kept);
    }
}

TEST_F(filter_kernel_test, group_hits) {
    // The group's numbers are filled from index 1, and so is the bet below; the bet's size goes to
    // hits as a separate argument.
    tzh_group_cond g;
    g.n = 2;
    g.numbers[1] = g.numbers[2] = 1;
    const uint8_t bet[] = {0, 1, 11, 20};
    EXPECT_EQ(group_test(g, true).hits(bet, 3), 4);
    g.option = 1;
    EXPECT_EQ(group_test(g, true).hits(bet, 3), 1);
    // With false whole numbers are compared, so 11 does not match 01. The option still set to 1
    // does not merge the double entry here: it counts 2.
    EXPECT_EQ(group_test(g, false).hits(bet, 3), 2); // 01 listed twice
    g.numbers[2] = 20;
    EXPECT_EQ(group_test(g, false).hits(bet, 3), 2);
}

TEST_F(filter_kernel_test, past_draws_are_matched_exactly_in_any_order) {
    use_kind({3, 0, 0, 9, 0, 0}, false);
    fill_work_dm({{0, 1, 2}, {9, 8, 7}, {5, 5, 1}});
    zh_zq.cb_nothistory = true;
    // The past draws are collected from the working table, so the table must be filled first.
    fill_past_draws(history);
    EXPECT_FALSE(passes({0, 1, 2}));
    EXPECT_FALSE(passes({2, 0, 1})); // a permuted past draw
    // Matches 5,5,1 once order is ignored; the double 5 has to agree as well.
    EXPECT_FALSE(passes({1, 5, 5}));
    EXPECT_TRUE(passes({0, 1, 3}));
    EXPECT_TRUE(passes({1, 1, 5})); // same numbers, other counts
    EXPECT_TRUE(passes({7, 8}));    // part of a draw is not the draw
}

TEST_F(filter_kernel_test, numbers_above_the_old_range_are_keyed_too) {
    use_kind(keno_layout);
    fill_work_dm({{71, 72, 73, 74, 75}, {76, 77, 78, 79, 80}});
    zh_zq.cb_nothistory = true;
    // Set to the length of the draws before the history is built, because each draw here has five
    // numbers.
    main_count = 5;
    fill_past_draws(history);
    EXPECT_FALSE(passes({76, 77, 78, 79, 80}));
    // Four numbers of one draw with the last of the other are still no past draw.
    EXPECT_TRUE(passes({71, 72, 73, 74, 80}));
}

TEST_F(filter_kernel_test, a_raising_formula_leaves_no_virtual_row) {
    fill_work_dm({{1, 2, 3, 4, 5}});
    add_custom("z_num1/0", {1});
    EXPECT_THROW(passes({1, 2, 3, 4, 5}), zero_divide_error);
    // Drops the custom condition; otherwise its division by zero would raise first and the
    // advanced one would not be tested.
    zh_selfzb.count = 0;
    // The divisor becomes 0 through the bet itself: z_num1 is 1, so z_num1-1 is 0.
    add_advanced("1/(z_num1-1)");
    EXPECT_THROW(passes({1, 2, 3, 4, 5}), zero_divide_error);
    // Both calls ended in an exception, yet the count is back at the one real draw, so the row
    // made for the bet is removed on that path too.
    EXPECT_EQ(work_dm->record_count(), 1);
    // The last record must be the real draw again, with its own first field.
    work_dm->last();
    EXPECT_EQ(work_dm->field(0), 2020001);
}

} // namespace
