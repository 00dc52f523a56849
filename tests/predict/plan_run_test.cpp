/*
 * Runs whole plans over known draws and checks the printed text, the counters and the state left
 * behind. run_ssjh works on the global work_dm, with a record appended for the issue to be
 * predicted, so run() compares the table before and after and checks the cursor. A normal result
 * has a header and a blank line, one line per plan and five closing lines, which is why tests
 * reach the plan still in progress at lines.size() - 6.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/draw/cp_styles.h"
#include "core/errors.h"
#include "core/globals.h"
#include "formula/globals.h"
#include "history_fixture.h"
#include "plan_fixture.h"
#include "predict/plan_run.h"
#include "test_env.h"

namespace {

tzhgl_ssjh_item_data plan_item(const std::string& name, const std::string& type, const std::string& formula,
                               int32_t n, int32_t cycle, int32_t window) {
    tzhgl_ssjh_item_data d;
    d.str_ssjh_mm = name;
    d.str_ssjh_item_type = type;
    // Selects formula slot 2, the only one filled, so a run that read another slot would find it
    // empty.
    d.b_ssjh_fa = 2;
    d.gs[2] = formula;
    d.i_ssjh_hmgs = n;
    d.i_ssjh_zq = cycle;
    d.i_ssjh_qs = window;
    d.b_ssjh_fix_qsq = 0;
    return d;
}

class plan_run_test : public fc3d_plan_test {
protected:
    // Runs the item and checks what every run leaves: the same records, the cursor on the last.
    ssjh_run_result run(const tzhgl_ssjh_item_data& item, ssjh_run_options options = {}) {
        const std::vector<tdm_rec> before = records_of(*work_dm);
        // The cursor starts away from the end, so finding it on the last record afterwards shows
        // that the run put it there.
        work_dm->set_rec_no(3);
        ssjh_run_result r = run_ssjh(item, options);
        after_run(before);
        return r;
    }

    static void after_run(const std::vector<tdm_rec>& before) {
        // Equal records also mean that the issue appended for the prediction has been removed.
        EXPECT_TRUE(same_records(records_of(*work_dm), before));
        EXPECT_EQ(cursor_now().rec, work_dm->record_count());
        EXPECT_FALSE(cursor_now().bof || cursor_now().eof);
    }
};

} // namespace

TEST_F(plan_run_test, golden_plan_text_over_thirty_draws) {
    // A plan ends at its first hit or after three issues, and the next starts at the following
    // issue: 11088-11090 hits in 11089, so the next starts at 11090, while 11094-11096 misses and
    // is followed by 11097. The window of 20 counts back from the appended issue 11108, so the
    // first plan starts at 11088.
    const ssjh_run_result r =
        run(plan_item("胆码", "不定位胆码", "z_num1*1.37+z_num2/3$ref(z_num3,1)*7.1~z_num2*2.9", 2, 3, 20));
    const std::vector<std::string> expected = {
        "【福彩3D】预测 <胆码> 定2码 3期计划",
        "",
        "11088-11090期计划 中 2期中 <胆码> 定2码【5,9-0,1】 11089期奖号:02 01 09",
        "11090-11092期计划 中 2期中 <胆码> 定2码【1,2-2,6】 11091期奖号:03 01 05",
        "11092-11094期计划 中 1期中 <胆码> 定2码【4,6-1,8】 11092期奖号:04 03 01",
        "11093-11095期计划 中 1期中 <胆码> 定2码【1,6-1,7】 11093期奖号:03 06 09",
        "11094-11096期计划 错       <胆码> 定2码【1,3-0,1】 11096期奖号:00 00 06",
        "11097-11099期计划 中 1期中 <胆码> 定2码【6,9-1,5】 11097期奖号:04 02 09",
        "11098-11100期计划 中 1期中 <胆码> 定2码【0,9-1,5】 11098期奖号:00 02 02",
        "11099-11101期计划 错       <胆码> 定2码【0,3-1,4】 11101期奖号:08 08 06",
        "11102-11104期计划 中 1期中 <胆码> 定2码【4,9-1,5】 11102期奖号:03 02 09",
        "11103-11105期计划 错       <胆码> 定2码【0,1-1,7】 11105期奖号:09 02 07",
        "11106-11108期计划 中 1期中 <胆码> 定2码【1,9-1,4】 11106期奖号:01 05 08",
        "11107-11109期计划 第[2]期  <胆码> 定2码【1,2-0,1】 计划进行中......     ",
        "",
        "当前共有11个计划，其中错误3个，正确率:72.7 %",
        "最大连对4个，当前连对1个，最大连错1个，当前连错0个",
        "",
        "【福彩3D】预测 <胆码> 定2码 3期计划 <善意提醒：小心参考，理性投资>",
    };
    EXPECT_EQ(r.lines, expected);
    // Eleven finished plans with three misses give 8 / 11 = 72.7 %. The longest run of hits is the
    // four before the first miss. The plan in progress is not counted.
    EXPECT_EQ(r.counters, (ssjh_counters{11, 3, 1, 4, 0, 1}));
    // 11107 was drawn without a hit, so 11108 and 11109 remain of the plan's three issues.
    EXPECT_EQ(r.issues_left, 2);
    // The running plan: every value of the range, its first two sorted; no third section.
    ASSERT_EQ(r.ssjh_values[0].size(), 10u);
    EXPECT_EQ(std::vector<int32_t>(r.ssjh_values[0].begin(), r.ssjh_values[0].begin() + 2),
              (std::vector<int32_t>{1, 2}));
    ASSERT_EQ(r.ssjh_values[1].size(), 10u);
    EXPECT_EQ(std::vector<int32_t>(r.ssjh_values[1].begin(), r.ssjh_values[1].begin() + 2),
              (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(r.ssjh_values[2], std::vector<int32_t>{-1});
    EXPECT_TRUE(messages.texts.empty());
}

TEST_F(plan_run_test, a_window_whose_first_plan_still_runs) {
    // A window of 0 starts at the appended issue itself. No plan is finished, so there is no rate
    // to divide out and -- is printed.
    const ssjh_run_result r = run(plan_item("胆码", "不定位胆码", "ref(z_num3,1)*7.1", 2, 3, 0));
    ASSERT_EQ(r.lines.size(), 8u);
    EXPECT_EQ(r.lines[2].rfind("11108-11110期计划 第[1]期  <胆码> 定2码【", 0), 0u) << r.lines[2];
    EXPECT_EQ(r.lines[4], "当前共有0个计划，其中错误0个，正确率:-- %");
    EXPECT_EQ(r.lines[5], "最大连对0个，当前连对0个，最大连错0个，当前连错0个");
    EXPECT_EQ(r.counters, ssjh_counters{});
    EXPECT_EQ(r.issues_left, 3);
}

TEST_F(plan_run_test, a_hit_at_the_first_issue_ends_two_records_ahead_or_at_start_plus_two) {
    // Ten digits of ten: every draw hits at once.
    const ssjh_run_result r = run(plan_item("全", "不定位胆码", "z_num1", 10, 3, 5));
    // Two opening lines, six plans and five closing lines: starts 11103 to 11107 hit at once, and
    // 11108 is in progress.
    ASSERT_EQ(r.lines.size(), 13u);
    EXPECT_EQ(r.lines[4].rfind("11105-11107期计划 中 1期中 ", 0), 0u) << r.lines[4];
    // Two records ahead is the appended issue.
    EXPECT_EQ(r.lines[5].rfind("11106-11108期计划 中 1期中 ", 0), 0u) << r.lines[5];
    // No record two ahead: the start period + 2.
    EXPECT_EQ(r.lines[6].rfind("11107-11109期计划 中 1期中 ", 0), 0u) << r.lines[6];
    EXPECT_EQ(r.lines[7].rfind("11108-11110期计划 第[1]期  ", 0), 0u) << r.lines[7];
    EXPECT_EQ(r.lines[9], "当前共有5个计划，其中错误0个，正确率:100 %");
}

TEST_F(plan_run_test, a_term_that_does_not_compile_stops_at_the_first_plan) {
    for (const char* formula : {"z_num1$$z_num2", "z_num1~no_such_name"}) {
        SCOPED_TRACE(formula);
        messages.texts.clear();
        const ssjh_run_result r = run(plan_item("胆码", "不定位胆码", formula, 2, 3, 20));
        EXPECT_EQ(messages.texts, std::vector<std::string>{"公式有误或无权使用该公式，请核对！"});
        // No plan line was written, but the five closing lines still follow the header.
        ASSERT_EQ(r.lines.size(), 7u);
        EXPECT_EQ(r.lines[2], "");
        EXPECT_EQ(r.lines[3], "当前共有0个计划，其中错误0个，正确率:-- %");
    }
}

TEST_F(plan_run_test, a_raising_term_leaves_the_table_as_it_was) {
    // run() is not used because the exception would leave it before its checks. The second term
    // compiles and fails only when evaluated, by dividing by zero.
    const std::vector<tdm_rec> before = records_of(*work_dm);
    EXPECT_THROW(run_ssjh(plan_item("胆码", "不定位胆码", "z_num1$1/(z_num1-z_num1)", 2, 3, 20), {}),
                 engine_error);
    after_run(before);
}

TEST_F(plan_run_test, runs_that_end_after_the_header) {
    struct row {
        const char* type;
        const char* formula;
        kind_layout layout;
        const char* message;
    };
    const kind_layout digits{3, 0, 0, 9, 0, 0};
    // Each case ends before the first plan. Four digits give 10^4 = 10000 codes, more than the
    // 2002 values a plan can rank, and the group type has no codes at all under the keno layout.
    for (const row& c : {row{"不定位胆码", "", digits, "公式栏不能为空!"},
                         row{"坏指标 no_such_code", "z_num1", digits, "指标代码有误！"},
                         row{"单选大底",
                             "z_num1",
                             {4, 0, 0, 9, 0, 0},
                             "该项目的取值范围有10000个值，计划只能排列1到2002个值，无法计算！"},
                         row{"组选大底", "z_num1", keno_layout,
                             "该项目的取值范围有0个值，计划只能排列1到2002个值，无法计算！"}}) {
        SCOPED_TRACE(c.message);
        use_layout(c.layout);
        messages.texts.clear();
        const ssjh_run_result r = run(plan_item("x", c.type, c.formula, 2, 3, 20));
        EXPECT_EQ(messages.texts, std::vector<std::string>{c.message});
        // Just the header and its blank line: unlike a term that does not compile, these cases
        // write no closing lines.
        EXPECT_EQ(r.lines.size(), 2u);
        for (const std::vector<int32_t>& section : r.ssjh_values)
            EXPECT_EQ(section, std::vector<int32_t>{-1});
    }
}

TEST_F(plan_run_test, a_prediction_row_at_the_end_is_dropped) {
    // Taken before the extra row is added. run() would record the table with that row and expect
    // it back, so run_ssjh is called directly.
    const std::vector<tdm_rec> real = records_of(*work_dm);
    work_dm->append();
    work_dm->set_field(0, PREDICT_QH);
    run_ssjh(plan_item("胆码", "不定位胆码", "z_num1", 2, 3, 20), {});
    after_run(real);
}

TEST_F(plan_run_test, group_codes_written_with_three_digits) {
    // N = 220 takes all the group codes of three digits, so the printed list does not depend on
    // how the formula ranks them.
    const ssjh_run_result r =
        run(plan_item("组选", "组选大底", "z_num1*3.3", 220, 3, 2), {true, false, false});
    const std::string& running = r.lines[r.lines.size() - 6];
    // 010 does not follow 009 because it is the same group as 001. The next code with digits in
    // rising or equal order is 011, which therefore stands at index 10.
    EXPECT_NE(running.find("【000,001,002,003,004,005,006,007,008,009,011,012,"), std::string::npos)
        << running;
    EXPECT_NE(running.find(",999】"), std::string::npos);
    EXPECT_EQ(r.ssjh_values[0].size(), 220u);
    EXPECT_EQ(r.ssjh_values[0][10], 11);
}

TEST_F(plan_run_test, long_plan_texts_are_cut_at_a_whole_character) {
    struct row {
        kind_layout layout;
        std::vector<std::vector<int>> draws;
        const char* type;
        int32_t n;
        bool nolong;
        const char* values;
    };
    // The first number runs through 0..9, because the range of the indicator z_num1 comes from the
    // draws and ten values are needed. The 不定位胆码 rows take their range from the layout, so two
    // draws are enough for them.
    std::vector<std::vector<int>> tens;
    for (int d = 0; d <= 9; ++d)
        tens.push_back({d, 1, 2});
    const std::vector<std::vector<int>> five = {{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}};
    // Lengths are counted in GBK bytes. 大大大 and its comma take 7, so four of them make 28, the
    // next 大 makes 30, and a limit of 31 falls inside the character after it.
    const std::vector<row> rows = {
        // Eleven two-digit values are 32 bytes: the first 31 stay.
        {{5, 0, 1, 11, 0, 0}, five, "不定位胆码", 11, true, "【01,02,03,04,05,06,07,08,09,10,1...(略)】"},
        {{5, 0, 1, 11, 0, 0}, five, "不定位胆码", 11, false, "【01,02,03,04,05,06,07,08,09,10,11】"},
        // Ten are 29 bytes: shown whole.
        {{5, 0, 1, 10, 0, 0}, five, "不定位胆码", 10, true, "【01,02,03,04,05,06,07,08,09,10】"},
        // The 31st byte is the first half of 中: the cut keeps 30.
        {{3, 0, 0, 9, 0, 0},
         tens,
         "单选大中小 z_num1",
         10,
         true,
         "【大大大,大大中,大大小,大中大,大...(略)】"},
    };
    for (const row& c : rows) {
        SCOPED_TRACE(c.values);
        use_layout(c.layout);
        fill_work_dm(c.draws, 2016001);
        const ssjh_run_result r =
            run(plan_item("长", c.type, "z_num1*1.7", c.n, 3, 1), {true, c.nolong, false});
        const std::string& running = r.lines[r.lines.size() - 6];
        EXPECT_NE(running.find(c.values), std::string::npos) << running;
    }
}

TEST_F(plan_run_test, pick_n_lines_carry_the_hit_count) {
    use_layout(keno_layout);
    fill_work_dm(spread_draws(keno_layout), 2016001);
    // A cycle of 1 closes each plan with its own draw, so a finished plan either hits in its first
    // issue or misses.
    const ssjh_run_result r = run(plan_item("选十", "任选", "z_num1*1.7$z_num2*3.1", 10, 1, 12));
    ASSERT_GT(r.lines.size(), 8u);
    // Plan lines begin at index 2, and i + 6 < size stops before the plan in progress, which is
    // checked after the loop.
    for (size_t i = 2; i + 6 < r.lines.size(); ++i) {
        const std::string& l = r.lines[i];
        // A miss has three more blanks here than for 不定位胆码, and so does the line in progress; hit
        // lines carry the hit count before the name.
        EXPECT_TRUE(l.find("期计划 中 1期中") != std::string::npos ||
                    l.find("期计划 错          <") != std::string::npos)
            << l;
        if (l.find("期计划 中 1期中") != std::string::npos) {
            EXPECT_NE(l.find("个 <选十> 定10码【"), std::string::npos) << l;
        }
    }
    EXPECT_NE(r.lines[r.lines.size() - 6].find("第[1]期     <选十>"), std::string::npos);
}

TEST(plan_start, first_issue_of_the_day) {
    struct row {
        int64_t period;
        bool first;
    };
    // The length of the period decides the rule. Nine digits must end in 001, so 201601101 fails.
    // With seven digits 2016011 passes as well as 2016001, so a last digit of 1 is enough. Six and
    // four digits are not accepted here, even 160011.
    for (const row& r : {row{201601001, true},
                         {201601002, false},
                         {201601101, false},
                         {2016001, true},
                         {2016002, false},
                         {2016011, true},
                         {16001, true},
                         {16002, false},
                         {160011, false},
                         {1234, false}})
        EXPECT_EQ(is_first_issue_of_day(r.period), r.first) << r.period;
}

TEST(plan_start, window_fixed_start_or_first_issue_of_the_day) {
    use_layout({3, 0, 0, 9, 0, 0});
    fill_work_dm(std::vector<std::vector<int>>(6, {1, 2, 3}), 201601998);
    // 201601998, 201601999, 201602000, 201602001, 201602002 and the appended 201602003.
    tzhgl_ssjh_item_data d;
    d.b_ssjh_fix_qsq = 0;
    d.i_ssjh_qs = 2;
    // Record 6 is the appended issue, so a window of 2 starts at 6 - 2 = 4. A window of 50 stops
    // at record 1, and a negative one counts as 0 and gives 6.
    EXPECT_EQ(ssjh_start_record(d, false), 4);
    d.i_ssjh_qs = 50;
    EXPECT_EQ(ssjh_start_record(d, false), 1);
    d.i_ssjh_qs = -3;
    EXPECT_EQ(ssjh_start_record(d, false), 6);
    d.b_ssjh_fix_qsq = 1;
    d.i_ssjh_fix_qsq = 201601999;
    EXPECT_EQ(ssjh_start_record(d, false), 2);
    // No record has this period, so the start falls back to record 1.
    d.i_ssjh_fix_qsq = 5;
    EXPECT_EQ(ssjh_start_record(d, false), 1);
    // The last first issue before the appended record wins over the fixed start.
    EXPECT_EQ(ssjh_start_record(d, true), 4);
    // Periods 201601002 to 201601004 hold no first issue, so the start is the last record, 3, and
    // not the 1 that the fixed start would give.
    fill_work_dm(std::vector<std::vector<int>>(3, {1, 2, 3}), 201601002);
    EXPECT_EQ(ssjh_start_record(d, true), 3);
}
