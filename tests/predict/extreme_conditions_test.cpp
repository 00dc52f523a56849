/*
 * Checks the life of a list of extreme conditions: marking them against a period, thinning them
 * out, planning and running history windows, formatting the report and appending to the zh_selfzb
 * tables. The fixture supplies a formula engine and a six-period history, 2020001 to 2020006. Many
 * expected results are worked out by hand from its z_num1 column, so changing that history means
 * recalculating them.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "combination/globals.h"
#include "core/errors.h"
#include "core/text/atomic_file.h"
#include "formula/globals.h"
#include "history_fixture.h"
#include "predict/extreme_conditions.h"
#include "test_env.h"

namespace {

// The three tables are globals that outlive a test, so their counts are cleared on both sides of
// it. Without that, conditions exported by one test would shift the node numbers and totals seen
// by another.
class extreme_conditions_test : public ::testing::Test {
protected:
    void SetUp() override {
        create_formula_engine();
        use_small_dlt_history(); // z_num1 by record: 1 3 2 5 1 3
        zh_selfzb.count = zh_blue_selfzb.count = zh_fq_selfzb.count = 0;
    }
    void TearDown() override { zh_selfzb.count = zh_blue_selfzb.count = zh_fq_selfzb.count = 0; }
};

// The values are the allowed results of the formula. The line text always names 1 as excluded,
// whatever values are passed, since these tests only look at the mark added behind it.
extreme_condition condition(const std::string& formula, std::vector<int32_t> values) {
    return {"名" + formula, formula, std::move(values), "名" + formula + " (遗传极限排除值：1)"};
}

} // namespace

// A condition is right when the formula's value at the checked period is among its values. At
// 2020005 z_num1 is 1, which {1, 2} holds and {3, 4} does not; at 2020002 it is 3 and the marks
// swap. Each line must still end in a single mark after the second check.
TEST_F(extreme_conditions_test, checking_twice_replaces_the_marks) {
    std::vector<extreme_condition> cs{condition("z_num1", {1, 2}), condition("z_num1", {3, 4})};
    // Evaluating at another period may move the shared cursor, so its position is recorded here
    // and must be the same after both checks.
    const auto before = cursor_now();
    EXPECT_EQ(check_extreme_conditions(cs, 2020005), (check_tally{1, 1})); // z_num1 = 1
    EXPECT_EQ(cs[0].line, "名z_num1 (遗传极限排除值：1)---正确");
    EXPECT_EQ(cs[1].line, "名z_num1 (遗传极限排除值：1)---错误");
    EXPECT_EQ(check_extreme_conditions(cs, 2020002), (check_tally{1, 1})); // z_num1 = 3
    EXPECT_EQ(cs[0].line, "名z_num1 (遗传极限排除值：1)---错误");
    EXPECT_EQ(cs[1].line, "名z_num1 (遗传极限排除值：1)---正确");
    EXPECT_EQ(cursor_now(), before);
    EXPECT_EQ(check_summary({3, 2}), "一共5个条件,其中错误的条件2个,正确的条件3个");
}

// Conditions are marked in order, so the first already carries its mark when the second throws. A
// caller that catches the error is left with a partly marked list.
TEST_F(extreme_conditions_test, a_formula_that_does_not_compile_stops_the_check) {
    std::vector<extreme_condition> cs{condition("z_num1", {1}), condition("nosuch(", {1})};
    try {
        check_extreme_conditions(cs, 2020005);
        FAIL() << "no error";
    } catch (const engine_error& e) {
        EXPECT_STREQ(e.what(), "无权限使用该指标，或指标有误");
    }
    EXPECT_EQ(cs[0].line, "名z_num1 (遗传极限排除值：1)---正确");
}

TEST_F(extreme_conditions_test, tidying_keeps_only_evenly_spread_formulas) {
    // z_num1 over the table: 1 and 3 twice in six (33%), each of 1..5 evenly 20%.
    const struct {
        int32_t tolerance;
        std::vector<std::string> kept;
    } cases[] = {{10, {"z_num1*0"}}, {15, {"z_num1", "z_num1*0"}}};
    for (const auto& c : cases) {
        // The largest share of z_num1 is about 13 points above even, which is too much for a
        // tolerance of 10 but within 15. The formula z_num1*0 yields only 0, so its one value has
        // the full share expected of it and stays in both cases.
        std::vector<extreme_condition> cs{condition("z_num1", {1}), condition("z_num1*0", {0})};
        tidy_extreme_conditions(cs, c.tolerance);
        std::vector<std::string> kept;
        for (const auto& k : cs)
            kept.push_back(k.formula);
        EXPECT_EQ(kept, c.kept) << c.tolerance;
    }
}

// A step holds the first period, the last period and the period to verify, which comes right after
// the last. The third and fourth arguments bound the last period. Starting at 2020001 the first
// period stays put; starting at 2020002 the window keeps its three periods, so both ends move on
// together.
TEST_F(extreme_conditions_test, history_grows_a_window_from_the_first_period_and_slides_any_other) {
    EXPECT_EQ(history_steps(2020001, 2020003, 2020002, 2020004),
              (std::vector<history_step>{
                  {2020001, 2020002, 2020003}, {2020001, 2020003, 2020004}, {2020001, 2020004, 2020005}}));
    EXPECT_EQ(history_steps(2020002, 2020004, 2020004, 2020005),
              (std::vector<history_step>{{2020002, 2020004, 2020005}, {2020003, 2020005, 2020006}}));
    // The newest period cannot be verified.
    EXPECT_THROW(history_steps(2020001, 2020003, 2020004, 2020006), range_error);
}

// The total is the sum of the two counts, 12 + 3 = 15. Counts are padded to three places, and a
// longer one such as 1234 widens the line instead of being cut.
TEST_F(extreme_conditions_test, history_report_lines_right_align_the_counts) {
    EXPECT_EQ(history_report_line(2020005, {12, 3}),
              "预测2020005期 共  15个条件,其中错误条件   3个,正确条件  12个");
    EXPECT_EQ(history_report_line(2020006, {1234, 0}),
              "预测2020006期 共1234个条件,其中错误条件   0个,正确条件1234个");
    EXPECT_EQ(history_report_tail({"和值 z_hz", "z_kd"}),
              (std::vector<std::string>{"", "上述结果依据以下指标搜索得出:", "和值 z_hz", "z_kd"}));
}

// Nodes are numbered from 1, so node 3 is the first condition of the second export. The last
// argument of the export becomes fault_tolerant, 1 for the first pair and 0 for the second.
TEST_F(extreme_conditions_test, exporting_twice_appends_twice_to_the_chosen_table) {
    const std::vector<extreme_condition> cs{condition("z_num1", {1, 2}), condition("z_num2", {3})};
    for (const selfzb_target target : {selfzb_target::main, selfzb_target::blue, selfzb_target::fq}) {
        tselfzb& table = selfzb_table(target);
        EXPECT_TRUE(export_extreme_conditions(cs, target, true).appended);
        EXPECT_TRUE(export_extreme_conditions(cs, target, false).appended);
        ASSERT_EQ(table.count, 4);
        EXPECT_EQ(table.node(3).name, "名z_num1");
        EXPECT_EQ(table.node(3).formula, "z_num1");
        EXPECT_EQ(table.node(3).values, (std::vector<int32_t>{1, 2}));
        EXPECT_EQ(table.node(1).fault_tolerant, 1);
        EXPECT_EQ(table.node(4).fault_tolerant, 0);
    }
    // Four per table and no more shows that an export leaves the other two tables alone.
    EXPECT_EQ(zh_selfzb.count + zh_blue_selfzb.count + zh_fq_selfzb.count, 12);
}

// One place is free and two conditions arrive. The count must not move, so even the condition that
// would fit is held back.
TEST_F(extreme_conditions_test, an_export_without_room_for_all_appends_nothing) {
    zh_selfzb.count = tselfzb::capacity - 1;
    const std::vector<extreme_condition> cs{condition("z_num1", {1}), condition("z_num2", {3})};
    const export_outcome out = export_extreme_conditions(cs, selfzb_target::main, false);
    EXPECT_FALSE(out.appended);
    EXPECT_NE(out.message.find("1个条件"), std::string::npos) << out.message;
    EXPECT_EQ(zh_selfzb.count, tselfzb::capacity - 1);
}

TEST_F(extreme_conditions_test, a_history_run_reports_each_step_then_the_indicators) {
    temp_data_folder data;
    extreme_search_options o;
    // The default features are cleared first so that feature 0 alone is searched, which gives one
    // condition per window here.
    o.features = {};
    o.features[0] = true;
    o.start_period = 2020001;
    o.end_period = 2020003;
    std::vector<std::string> captions;
    const history_run run =
        run_history_verification({"首位 z_num1"}, o, 2020003, 2020005, std::nullopt,
                                 [&](int32_t k, int32_t n) { captions.push_back(history_caption(k, n)); });
    EXPECT_EQ(captions,
              (std::vector<std::string>{"特殊条件搜索 1/3", "特殊条件搜索 2/3", "特殊条件搜索 3/3"}));
    // Windows 1..3, 1..4, 1..5 of 1 3 2 5 1 3: each changes every period, so its last value is
    // excluded; the next values 5, 1, 3 are each allowed.
    EXPECT_EQ(run.report, (std::vector<std::string>{
                              "预测2020004期 共   1个条件,其中错误条件   0个,正确条件   1个",
                              "预测2020005期 共   1个条件,其中错误条件   0个,正确条件   1个",
                              "预测2020006期 共   1个条件,其中错误条件   0个,正确条件   1个",
                              "",
                              "上述结果依据以下指标搜索得出:",
                              "首位 z_num1",
                          }));
    // The run writes to the caller's options: end_period now holds the last window's end, no
    // longer the 2020003 set above.
    EXPECT_EQ(o.end_period, 2020005);
    // The conditions kept are those of the last window. It ends at 2020005 with value 1, which is
    // excluded, and 2020006 brings 3, so the mark is 正确.
    ASSERT_EQ(run.conditions.size(), 1u);
    EXPECT_EQ(run.conditions[0].line, "首位 (遗传极限排除值：1)---正确");
    write_history_report({"预测", "z"});
    // The file is written in GBK, two bytes for each Chinese character, and every line ends in CR
    // LF, the last one included.
    EXPECT_EQ(read_file_bytes(history_report_path()), "\xD4\xA4\xB2\xE2\r\nz\r\n");
}

// The cancel flag is set before the run begins. The outcome is reported through cancelled, and the
// report stays empty, without lines for a part of the steps.
TEST_F(extreme_conditions_test, a_cancelled_history_run_gives_no_report) {
    extreme_search_options o;
    o.start_period = 2020002;
    o.end_period = 2020003;
    walk_control control;
    control.cancel = true;
    const history_run run =
        run_history_verification({"首位 z_num1"}, o, 2020003, 2020004, 10, nullptr, &control);
    EXPECT_TRUE(run.cancelled);
    EXPECT_TRUE(run.report.empty());
}
