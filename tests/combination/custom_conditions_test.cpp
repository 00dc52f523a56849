/*
 * Checks the removal figures of conditions, meaning how many bets each would remove if it were the
 * only one. Small kinds are counted by brute force or by the one-condition counter and compared
 * with the single walk that counts all conditions together. The report and the sort are then run
 * on top of those counts, with checks on the written bytes, the resulting order and the state put
 * back afterwards. Conditions live in global tables, and direct calls to the counters need
 * compile_zq_conds before and free_zq_conds after them.
 */
#include <filesystem>
#include <set>

#include "combination/custom_conditions.h"
#include "combination/group_conditions.h"
#include "core/globals.h"
#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "workbench_fixture.h"

namespace {

class custom_conditions_test : public workbench_test {};

tselfzbnode node_of(const std::string& name, const std::string& formula, std::vector<int32_t> values,
                    bool tolerant) {
    tselfzbnode n;
    n.name = name;
    n.formula = formula;
    n.values = std::move(values);
    n.fault_tolerant = tolerant ? 1 : 0;
    return n;
}

TEST(custom_condition_lines, follow_the_list_rules) {
    struct line_case {
        tselfzbnode node;
        bool packed_rule;
        std::string line;
    };
    // An empty name falls back to the formula. With packed_rule set, the combine_cond entry shows
    // its name alone, without fault mark or values; with it off, the same entry is listed like any
    // other. An empty value list still leaves the 取值 label.
    const line_case cases[] = {
        {node_of("和值", "z_hz", {90, 91}, true), true, "和值 容错 取值: 90 91 "},
        {node_of("", "z_hz", {3}, false), true, "z_hz 取值: 3 "},
        {node_of("组1E|a", "combine_cond(1)", {1}, true), true, "组1E|a"},
        {node_of("组1E|a", "combine_cond(1)", {1}, false), false, "组1E|a 取值: 1 "},
        {node_of("大号", "z_dhgs", {}, false), false, "大号 取值: "},
    };
    for (const line_case& c : cases)
        EXPECT_EQ(selfzb_list_line(c.node, c.packed_rule), c.line);
    EXPECT_EQ(selfzb_modify_line(node_of("和值", "z_hz", {90, 91}, true)), "和值  容错 取值: 90 91 ");

    tzh_group_cond g;
    g.n = 2;
    g.numbers[1] = 5;
    g.numbers[2] = 12;
    g.values = {0, 1};
    EXPECT_EQ(number_group_import_line(g), "号码组: 05  12  ;命中个数: 0  1  ");
    // Only the contents of the two slots change, n stays 2. The number 0 is a real tail and must
    // be printed, not taken for an unused slot.
    g.numbers[1] = 0;
    g.numbers[2] = 5;
    g.values = {1};
    g.fault_tolerant = 1;
    g.option = 1;
    EXPECT_EQ(tail_group_import_line(g), "尾号组: 0 5 ;命中个数: 1 容错(相同尾数仅计算一次)");
}

// The result holds zero-based positions, largest count first when the flag is true. Equal counts
// keep their order both ways (0 before 2, 1 before 3), so one direction is not the reverse of the
// other. 16777216 and 16777217 would be equal as 32-bit floats and come out in the wrong order.
TEST(custom_condition_sort, is_exact_and_stable_both_ways) {
    const std::vector<int64_t> counts{5, 3, 5, 3, 16777216, 16777217};
    EXPECT_EQ(removal_order(counts, true), (std::vector<int32_t>{5, 4, 0, 2, 1, 3}));
    EXPECT_EQ(removal_order(counts, false), (std::vector<int32_t>{1, 3, 0, 2, 4, 5}));
}

// Two decimals, rounded, with trailing zeros cut: 1200 of 3200 gives 37.5 and 2 of 3 gives 66.67.
// The rounding can reach the ends, so 100 does not prove that every bet was removed, nor 0 that
// none was.
TEST(custom_condition_report, percentages_come_from_exact_integers) {
    EXPECT_EQ(removal_percent(1200, 3200), "37.5");
    EXPECT_EQ(removal_percent(1, 3), "33.33");
    EXPECT_EQ(removal_percent(2, 3), "66.67");
    EXPECT_EQ(removal_percent(7, 7), "100");
    EXPECT_EQ(removal_percent(0, 7), "0");
    EXPECT_EQ(removal_percent(1, 2147483647), "0");
    EXPECT_EQ(removal_percent(2147483646, 2147483647), "100");
}

// Every set of 5 of 1..12, brute force against one walk for all conditions, on one and on many
// threads.
TEST_F(custom_conditions_test, counts_equal_brute_force_on_a_small_kind) {
    use_kind({5, 0, 1, 12, 0, 0});
    fill_seeded_history(20, 5, 12, 3);
    add_custom("z_hz", {25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35});
    add_number_group({1, 2, 3}, {1});
    add_tail_group({1, 2}, {0, 1}, 0);
    add_tail_group({1, 2}, {1}, 1);
    EXPECT_EQ(removal_total(main_count), 792);

    // One slot per condition, in the order they were added above, which is also the order of the
    // counts returned by the walk.
    std::vector<int64_t> brute(4, 0);
    for (int a = 1; a <= 12; ++a)
        for (int b = a + 1; b <= 12; ++b)
            for (int c = b + 1; c <= 12; ++c)
                for (int d = c + 1; d <= 12; ++d)
                    for (int e = d + 1; e <= 12; ++e) {
                        const int bet[] = {a, b, c, d, e};
                        int sum = 0, low = 0, tails = 0;
                        std::set<int> tails_met;
                        for (int x : bet) {
                            sum += x;
                            low += x <= 3;
                            // Tails 1 and 2 belong to the numbers 1, 2, 11 and 12. A set with 1, 2
                            // and 11 has three hits when each number counts, but two when each
                            // tail counts once; the last two conditions differ in just this.
                            if (x % 10 == 1 || x % 10 == 2) {
                                ++tails;
                                tails_met.insert(x % 10);
                            }
                        }
                        brute[0] += sum < 25 || sum > 35;
                        brute[1] += low != 1;
                        brute[2] += tails > 1;
                        brute[3] += tails_met.size() != 1;
                    }
    ASSERT_TRUE(compile_zq_conds());
    for (int threads : {0, 3}) {
        zq_walk_control control;
        const zq_removal_counts counts =
            count_all_removals(zh_zq, removal_condition_count(), threads, control);
        EXPECT_FALSE(counts.cancelled);
        EXPECT_EQ(counts.removed, brute) << threads;
    }
    free_zq_conds();
}

// The one walk that counts every condition at once against the counter of one condition alone,
// condition by condition, on a lotto kind and a digit kind, on one and on many threads. A
// condition without values and a tolerant one count as any other.
TEST_F(custom_conditions_test, one_walk_counts_equal_the_one_condition_counter) {
    struct kind_case {
        kind_layout layout;
        bool lotto;
    };
    const kind_case kinds[] = {{{5, 0, 1, 14, 0, 0}, true}, {{3, 0, 0, 9, 0, 0}, false}};
    for (const kind_case& k : kinds) {
        SCOPED_TRACE(k.lotto ? "lotto" : "digits");
        use_kind(k.layout, k.lotto);
        fill_seeded_history(20, main_count, main_max, 7);
        // Two common, three custom, two number and two tail conditions make the nine asserted
        // below.
        add_entry(zh_common_zb, "z_jsgs", {1, 2});
        add_entry(zh_common_zb, "z_num1", {});
        add_custom("z_hz", {12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26});
        add_custom("z_cmgs", {0}, true);
        add_custom("(z_num1+z_num2)%3", {0, 2});
        add_number_group({1, 2, 3, 4}, {1});
        add_number_group({5, 6, 7}, {0, 1}, true);
        add_tail_group({1, 2, 2}, {0, 1}, 0);
        add_tail_group({3, 4}, {1}, 1);
        const int32_t conditions = removal_condition_count();
        ASSERT_EQ(conditions, 9);
        ASSERT_TRUE(compile_zq_conds());
        work_dm->last();
        std::vector<int64_t> alone;
        {
            // The block ends the life of the trees and the kernel before the compiled conditions
            // are freed.
            const zq_cond_trees trees = table_trees();
            const zq_kernel kernel(zh_zq, history, trees);
            for (int32_t i = 1; i <= conditions; ++i) {
                // Counter and enumeration stack start from zero for each condition, as every call
                // is a complete walk of its own.
                int32_t counter = 0;
                zh_enum_stack[0] = 0;
                count_cond_removals(kernel, main_min - 1, main_max, counter, i);
                alone.push_back(counter);
            }
        }
        // If no condition removed anything, equal results would prove little.
        EXPECT_GT(*std::max_element(alone.begin(), alone.end()), 0);
        for (int threads : {0, 1, 3}) {
            zq_walk_control control;
            const zq_removal_counts counts = count_all_removals(zh_zq, conditions, threads, control);
            EXPECT_FALSE(counts.cancelled);
            EXPECT_EQ(counts.removed, alone) << threads << " threads";
        }
        free_zq_conds();
    }
}

// With one number from 1 to 24 the figures can be checked by hand. The sum never reaches 100, so
// all 24 bets go; 9 of 24 is 37.5% and 8 of 24 is 33.33%. The last group holds all ten tails, so
// each number hits exactly one and none is removed.
TEST_F(custom_conditions_test, report_bytes_and_state_put_back) {
    use_kind({1, 0, 1, 24, 0, 0});
    fill_seeded_history(10, 1, 24, 4);
    add_custom("z_hz", {100});
    zh_selfzb.node(1).name = "和值";
    add_number_group({1, 2, 3, 4, 5, 6, 7, 8, 9}, {0});
    add_number_group({1, 2, 3, 4, 5, 6, 7, 8}, {0});
    add_tail_group({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {1}, 1);
    std::filesystem::create_directories(app_dir + "database");
    // The tables and the cursor are recorded before the run, because the report works on a history
    // cut at the chosen draw and has to put both back.
    const std::string before = table_bytes();
    const int32_t cursor = work_dm->rec_no();
    zh_zq.cb_glqh = std::to_string(work_dm->record(5).fields[0]); // cut at the fifth draw

    const std::string path = run_removal_report(zh_zq);
    ASSERT_EQ(path, app_dir + "database/condlcgs.txt");
    const std::string expected =
        "以下是用户设置的每个条件在单个条件过滤的情况下所滤除的注数：\r\n"
        "\r\n"
        "自定义指标过滤设置：\r\n"
        "<1>和值:100,：滤除注数24注，滤除比例100%\r\n"
        "\r\n"
        "出号设置：\r\n"
        "<1>号码组:1,2,3,4,5,6,7,8,9,命中个数:0,：滤除注数9注，滤除比例37.5%\r\n"
        "<2>号码组:1,2,3,4,5,6,7,8,命中个数:0,：滤除注数8注，滤除比例33.33%\r\n"
        "\r\n"
        "尾号设置：\r\n"
        "<1>尾号组:0,1,2,3,4,5,6,7,8,9,命中个数:1,(重复号不累加)：滤除注数0注，滤除比例0%\r\n";
    // The report is written in GBK, while the expected text is UTF-8 and must be converted first.
    EXPECT_EQ(read_file_bytes(path), utf8_to_gbk(expected));
    EXPECT_EQ(table_bytes(), before);
    EXPECT_EQ(work_dm->rec_no(), cursor);
    EXPECT_TRUE(log.texts.empty());
}

TEST_F(custom_conditions_test, too_many_sets_and_a_cancel_write_nothing) {
    use_kind(keno_layout); // 20 of 80: about 3.5e18 sets
    fill_seeded_history(10, 20, 80, 5);
    add_custom("z_hz", {100});
    std::filesystem::create_directories(app_dir + "database");
    const std::string before = table_bytes();
    EXPECT_EQ(run_removal_report(zh_zq), "");
    EXPECT_EQ(table_bytes(), before);
    ASSERT_EQ(log.texts.size(), 1u);
    EXPECT_EQ(log.texts[0], "当前玩法的组合数超过2147483647注，无法计算滤除注数。");
    // Totals beyond 2147483647 are not given exactly: the result stops one above the limit, which
    // is enough to tell that it was passed.
    EXPECT_EQ(removal_total(7), 2147483648); // 任选七 of 80: 3,176,716,400 sets
    EXPECT_EQ(removal_total(5), 24040016);

    // Far more sets than the workers can test before the cancel arrives.
    use_kind({5, 0, 1, 80, 0, 0});
    fill_seeded_history(10, 5, 80, 5);
    add_custom("z_hz", {10});
    zh_zq.cb_glqh = std::to_string(work_dm->record(5).fields[0]);
    const std::string cut_before = table_bytes();
    zq_run_hooks hooks;
    // The hook sets the cancel flag instead of waiting for the workers. A cancelled run returns an
    // empty path, leaves no file and still restores the tables.
    hooks.wait_for_workers = [](zq_walk_control& control) { control.cancel = true; };
    zq_run_config config;
    config.threads = 2;
    EXPECT_EQ(run_removal_report(zh_zq, hooks, config), "");
    EXPECT_FALSE(file_exists(app_dir + "database/condlcgs.txt"));
    EXPECT_EQ(table_bytes(), cut_before);
}

TEST_F(custom_conditions_test, digit_kinds_count_every_tuple) {
    use_kind({2, 0, 0, 9, 0, 0}, false);
    fill_seeded_history(10, 2, 9, 6);
    // Of the 100 ordered pairs, 10 have 0 first and 10 have it second; 0,0 is in both, which
    // leaves 19.
    add_number_group({0}, {0}); // removes the tuples holding a 0
    EXPECT_EQ(removal_total(main_count), 100);
    ASSERT_TRUE(compile_zq_conds());
    zq_walk_control control;
    EXPECT_EQ(count_all_removals(zh_zq, 1, 0, control).removed, std::vector<int64_t>{19});
    free_zq_conds();
}

// The four entries remove 462, 252, 791 and 462 sets. c1 and c4 tie, so c1 stays ahead of c4 in
// both directions.
TEST_F(custom_conditions_test, sort_reorders_the_custom_table) {
    use_kind({5, 0, 1, 12, 0, 0});
    fill_seeded_history(20, 5, 12, 3);
    add_custom("z_num1", {1});    // removes the sets not starting with 1: 792 - 330
    add_custom("z_num1", {1, 2}); // 792 - 330 - 210
    add_custom("z_num1", {8});    // 792 - 1
    add_custom("z_num1", {1});
    for (int32_t i = 1; i <= 4; ++i)
        zh_selfzb.node(i).name = "c" + std::to_string(i);
    auto names = [] {
        std::string s;
        for (int32_t i = 1; i <= zh_selfzb.count; ++i)
            s += zh_selfzb.node(i).name;
        return s;
    };
    ASSERT_TRUE(run_removal_sort(zh_zq, true));
    EXPECT_EQ(names(), "c3c1c4c2");
    ASSERT_TRUE(run_removal_sort(zh_zq, false));
    EXPECT_EQ(names(), "c2c1c4c3");
}

// Gathering the common indicator adds a condition and so moves the numbers of the custom ones. The
// counts differ (462, 252, 791), so a shifted number would show up as the wrong count beside a
// name.
TEST_F(custom_conditions_test, a_checked_common_indicator_is_gathered_before_the_conditions_are_numbered) {
    use_kind({5, 0, 1, 12, 0, 0});
    fill_seeded_history(20, 5, 12, 3);
    // As right after the start: checked in the grid, not yet gathered into zh_common_zb.
    add_catalogue_entry("首号", "z_num1", {1}, true); // removes 792 - 330
    add_custom("z_num1", {1, 2});                     // 792 - 330 - 210
    add_custom("z_num1", {8});                        // 792 - 1
    zh_selfzb.node(1).name = "c1";
    zh_selfzb.node(2).name = "c2";
    ASSERT_EQ(zh_common_zb.count, 0);
    std::filesystem::create_directories(app_dir + "database");

    const std::string path = run_removal_report(zh_zq);
    ASSERT_FALSE(path.empty());
    const std::string text = gbk_to_utf8(read_file_bytes(path));
    for (const char* line : {"<1>首号:1,：滤除注数462注，滤除比例58.33%\r\n", "<1>c1:1,2,：滤除注数252注，",
                             "<2>c2:8,：滤除注数791注，"})
        EXPECT_NE(text.find(line), std::string::npos) << line;

    // Emptying the table before each sort recreates the state in which the checked indicator has
    // yet to be gathered; otherwise only the first run would cover it.
    zh_common_zb.count = 0;
    auto names = [] { return zh_selfzb.node(1).name + zh_selfzb.node(2).name; };
    ASSERT_TRUE(run_removal_sort(zh_zq, true));
    EXPECT_EQ(names(), "c2c1");
    zh_common_zb.count = 0;
    ASSERT_TRUE(run_removal_sort(zh_zq, false));
    EXPECT_EQ(names(), "c1c2");
}

} // namespace
