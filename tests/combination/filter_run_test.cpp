/*
 * Runs the number-combination filter, and the continue filter that thins its results, against
 * small histories and checks the rows, messages and leftover state. A test picks a kind, fills the
 * history table, sets options and conditions in shared globals, then calls the run and reads the
 * global result table. Because the history table and the bet size are shared with the rest of the
 * program, many checks compare them before and after, also when a formula raises. Where a loop
 * goes over thread counts, the same expectations must hold for 0 and for several.
 */
#include <algorithm>
#include <set>

#include "combination/filter_run.h"
#include "combination/globals.h"
#include "core/draw/prediction_row.h"
#include "core/globals.h"
#include "test_env.h"
#include "workbench_fixture.h"

namespace {

class filter_run_test : public workbench_test {
public:
    // A pool of the given numbers only.
    static void use_pool(const std::vector<int>& numbers) { set_zq_marks(zh_zq.zq_selectable, numbers, -1); }
    // More than 1000 records are required because the test below takes its filter period from
    // record(1000). ASSERT_GT returns from the enclosing function without a value, so the helper
    // has to be void.
    static void load_keno_history() { ASSERT_GT(fill_work_dm_from_csv("kl8/kuaile8.csv"), 1000); }
};

TEST_F(filter_run_test, the_history_window_is_cut_and_restored_byte_for_byte) {
    load_keno_history();
    // The cursor is put at 700, away from either end, so a run that moves it and does not put it
    // back shows up in the rec_no() checks.
    work_dm->set_rec_no(700);
    const std::string before = table_bytes();
    const int32_t records = work_dm->record_count();
    zh_zq.cb_glqh = std::to_string(work_dm->record(1000).fields[0]);
    use_pool({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    // The formula sees only the draws before the filter period.
    add_advanced("z_num1>0");
    const zq_run_report report = run_zq_filter(zh_zq, false);
    ASSERT_TRUE(report.ran);
    EXPECT_EQ(zh_result_count, 0); // 20 of 12: nothing
    EXPECT_EQ(table_bytes(), before);
    EXPECT_EQ(work_dm->record_count(), records);
    EXPECT_EQ(work_dm->rec_no(), 700);

    // The same after a formula raises in the middle of the walk.
    use_kind({3, 0, 1, 80, 0, 0});
    // Three numbers out of six: 01 02 03 gives 1/(2-3) = -1, the accepted value, and so do the
    // other sets with 02 in second place. The first set with 03 there divides by zero.
    use_pool({1, 2, 3, 4, 5, 6});
    zh_zq.cb_glqh = std::to_string(work_dm->record(1000).fields[0]);
    add_custom("1/(z_num2-3)", {-1});
    for (int threads : {0, 4}) {
        zq_run_config config;
        config.threads = threads;
        EXPECT_THROW(run_zq_filter(zh_zq, false, {}, config), zero_divide_error);
        EXPECT_EQ(table_bytes(), before);
        EXPECT_EQ(work_dm->rec_no(), 700);
        EXPECT_EQ(zh_result_count, 4); // 01 02 03 .. 01 02 06 passed before 01 03 04 raised
        // The throw must also release the compiled form of the condition. The second pass of the
        // loop then starts from the same state as the first.
        EXPECT_EQ(zh_selfzb.node(1).compiled, nullptr);
    }
}

TEST_F(filter_run_test, columns_after_the_bet_hold_nothing_of_the_filter_period) {
    use_kind({5, 0, 1, 35, 0, 0});
    fill_work_dm({{1, 2, 3, 4, 5, 9, 9}, {6, 7, 8, 9, 10, 11, 12}, {1, 3, 5, 7, 9, 11, 12}});
    zh_zq.cb_glqh = "2020002";
    use_pool({1, 2, 3, 4, 5, 6});
    // Only the value 0 is accepted. All C(6,5) = 6 sets can pass only if f_num1 reads 0 for each
    // of them, although the draw of period 2020002 is stored with 11 and 12 after its five
    // numbers.
    add_custom("f_num1", {0});
    for (int threads : {0, 2}) {
        zq_run_config config;
        config.threads = threads;
        ASSERT_TRUE(run_zq_filter(zh_zq, false, {}, config).ran);
        EXPECT_EQ(zh_result_count, 6);
    }
}

TEST_F(filter_run_test, the_filter_period_draw_passes_and_earlier_draws_do_not) {
    use_kind({3, 0, 1, 9, 0, 0});
    fill_work_dm({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
    // With the filter period at the second draw, only 01 02 03 counts as history. The draw of the
    // period itself, 04 05 06, stays a valid bet, and so does the later 07 08 09, which is why 84
    // sets lose just one.
    zh_zq.cb_nothistory = true;
    zh_zq.cb_glqh = "2020002";
    ASSERT_TRUE(run_zq_filter(zh_zq, false).ran);
    const std::vector<std::string> rows = result_rows(3);
    EXPECT_EQ(rows.size(), 83u); // C(9,3) - 1
    EXPECT_EQ(std::count(rows.begin(), rows.end(), "01 02 03"), 0);
    EXPECT_EQ(std::count(rows.begin(), rows.end(), "04 05 06"), 1);
    EXPECT_EQ(work_dm->record_count(), 3);
}

TEST_F(filter_run_test, six_of_33_stops_at_the_table_size_with_a_message) {
    // C(33,6) = 1,107,568 sets with no condition to thin them, which is just above the table's
    // 1,000,000 rows, so the cap is reached near the end of the walk.
    use_kind(ssq_layout);
    fill_seeded_history(100, 6, 33, 1);
    for (int threads : {0, 8}) {
        // The log collects over runs, so it is emptied on each pass for the check that one run
        // writes exactly one message.
        log.texts.clear();
        zq_run_config config;
        config.threads = threads;
        const zq_run_report report = run_zq_filter(zh_zq, false, {}, config);
        EXPECT_TRUE(report.walk.capped);
        EXPECT_EQ(zh_result_count, 1000000);
        EXPECT_EQ(result_rows(6).back(), "10 16 22 24 27 29") << "the 1,000,000th set in walk order";
        ASSERT_EQ(log.texts.size(), 1u);
        EXPECT_NE(log.texts[0].find("1000000"), std::string::npos);
        EXPECT_EQ(report.result_line.rfind("投注结果：共1000000注  耗时", 0), 0u);
        // The two characters of the ending take three bytes each in UTF-8, hence 6.
        EXPECT_EQ(report.result_line.substr(report.result_line.size() - 6), "毫秒");
    }
}

TEST_F(filter_run_test, any_n_plays_bet_the_chosen_size_and_leave_the_kind_whole) {
    use_kind(keno_layout, true, "任选玩法");
    fill_seeded_history(50, 20, 80, 2);
    const std::string before = table_bytes();
    zh_zq.rx_bet_size = 3;
    use_pool({1, 2, 3, 4, 5});
    // If this condition were applied, only the sets starting with 01 would stay, C(4,2) = 6. The
    // 10 rows expected below are the full C(5,3), so it has been dropped rather than tested.
    add_custom("z_num1", {1});
    ASSERT_TRUE(run_zq_filter(zh_zq, false).ran);
    EXPECT_EQ(zh_result_count, 10);
    EXPECT_EQ(zh_result_numbers, 3);
    EXPECT_EQ(result_rows(3)[9], "03 04 05");
    // The bet size is the workbench's: every other module still sees the 20 drawn numbers.
    EXPECT_EQ(main_count, 20);
    EXPECT_EQ(table_bytes(), before);
    EXPECT_EQ(zh_selfzb.count, 0); // custom conditions are for 任选五 only
    ASSERT_EQ(log.texts.size(), 1u);

    // 任选五 and its continue filter test five numbers and leave the kind alone as well.
    zh_zq.rx_bet_size = 5;
    use_pool({1, 2, 3, 4, 5, 6, 7});
    ASSERT_TRUE(run_zq_filter(zh_zq, false).ran);
    EXPECT_EQ(zh_result_count, 21);
    // Accepts zero hits on 07, so the 21 sets from seven numbers shrink to the C(6,5) = 6 sets
    // without it.
    add_number_group({7}, {0});
    ASSERT_TRUE(run_zq_contfilter(zh_zq).ran);
    EXPECT_EQ(zh_result_count, 6);
    EXPECT_EQ(result_rows(5)[5], "02 03 04 05 06");
    EXPECT_EQ(main_count, 20);
    EXPECT_EQ(table_bytes(), before);

    // Also when the table fills up.
    log.texts.clear();
    zh_zq.rx_bet_size = 8;
    // The pool of seven numbers and the group on 07 have to go first: no set of eight fits in
    // seven numbers, and the table would stay empty instead of filling up.
    reset_zq_conds(zh_zq);
    const zq_run_report report = run_zq_filter(zh_zq, false);
    EXPECT_TRUE(report.walk.capped);
    EXPECT_EQ(zh_result_count, 1000000);
    EXPECT_EQ(main_count, 20);
    // The count goes on past the rows that are stored, and this total does not fit in 32 bits.
    EXPECT_EQ(report.passed_in_all, 28987537150); // C(80, 8): nothing filters
    ASSERT_EQ(log.texts.size(), 1u);
    EXPECT_EQ(log.texts[0],
              "通过条件的组合共28987537150注，超过投注结果1000000注的上限；投注结果保留了按号码顺序排在"
              "最前的1000000注。");
}

TEST_F(filter_run_test, random_picks_follow_the_seed_and_the_count) {
    use_kind(ssq_layout);
    fill_seeded_history(10, 6, 33, 3);
    zh_zq.rb_jxzh = true;
    for (const auto& [text, count] :
         std::vector<std::pair<std::string, int>>{{"", 10}, {"0005", 5}, {" 7 ", 7}}) {
        zh_zq.me_jxzh = text;
        // Two generators with the same seed, one for each run. Sharing one would let the second
        // run start where the first left off, and the rows would differ. The texts show that an
        // empty count means 10 and that leading zeros and outer blanks are accepted.
        std::mt19937 a(42), b(42);
        zq_run_config config;
        config.rng = &a;
        ASSERT_TRUE(run_zq_filter(zh_zq, false, {}, config).ran);
        const std::vector<std::string> first = result_rows(6);
        ASSERT_EQ(first.size(), static_cast<size_t>(count));
        for (int32_t r = 1; r <= zh_result_count; ++r) {
            const auto& row = zh_result[static_cast<size_t>(r)].b;
            // The numbers of a row are in slots 1 to 6, so the range starts at begin() + 1 and
            // ends before slot 7.
            EXPECT_TRUE(std::is_sorted(row.begin() + 1, row.begin() + 7));
            EXPECT_EQ(std::set<int>(row.begin() + 1, row.begin() + 7).size(), 6u);
        }
        config.rng = &b;
        ASSERT_TRUE(run_zq_filter(zh_zq, false, {}, config).ran);
        EXPECT_EQ(result_rows(6), first);
    }
}

TEST_F(filter_run_test, a_random_subset_keeps_every_survivor_when_there_are_fewer) {
    use_kind({3, 0, 1, 9, 0, 0});
    fill_work_dm({{1, 2, 3}});
    use_pool({1, 2, 3, 4, 5});
    add_number_group({1, 2}, {2}); // survivors: 01 02 03, 01 02 04, 01 02 05
    zh_zq.rb_jxzh = true;
    std::mt19937 rng(7);
    zq_run_config config;
    config.rng = &rng;
    ASSERT_TRUE(run_zq_filter(zh_zq, true, {}, config).ran);
    std::vector<std::string> rows = result_rows(3);
    // Sorted before comparing, so the test asks only which rows were picked and not in what order.
    // Three survivors are fewer than the 10 asked for by default, so each of them must appear
    // once.
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (std::vector<std::string>{"01 02 03", "01 02 04", "01 02 05"}));
}

TEST_F(filter_run_test, continue_filter_removes_rows_and_keeps_the_order) {
    use_kind({2, 0, 1, 9, 0, 0});
    fill_work_dm({{1, 2}});
    use_pool({1, 2, 3, 4});
    ASSERT_TRUE(run_zq_filter(zh_zq, false).ran);
    ASSERT_EQ(zh_result_count, 6);
    for (int threads : {0, 4}) {
        zq_run_config config;
        config.threads = threads;
        // The formula turns a pair into its own number, 01 03 into 13, so the list names the six
        // rows one by one.
        add_custom("z_num1*10+z_num2", {12, 13, 14, 23, 24, 34}); // keeps everything
        ASSERT_TRUE(run_zq_contfilter(zh_zq, {}, config).ran);
        EXPECT_EQ(zh_result_count, 6);
        // The conditions stay in the table after a run. Without this the next pass would add the
        // same one a second time, and it would still be active in the steps below.
        zh_selfzb.count = 0;
    }
    // A row survives an advanced condition when the formula is not zero. For 01 02 it is 12 - 12 =
    // 0, and for the other five pairs it is above zero.
    add_advanced("(z_num1*10+z_num2)-12"); // removes row 1 only
    ASSERT_TRUE(run_zq_contfilter(zh_zq, {}, {}).ran);
    EXPECT_EQ(result_rows(2), (std::vector<std::string>{"01 03", "01 04", "02 03", "02 04", "03 04"}));
    // A raising condition changes no row.
    zh_funcparts.clear();
    // Divides by zero at 03 04, the last of the five rows. The verdicts on the four rows before it
    // must therefore not have reached the table when the error is raised.
    add_advanced("1/(z_num1-3)");
    EXPECT_THROW(run_zq_contfilter(zh_zq, {}, {}), zero_divide_error);
    EXPECT_EQ(zh_result_count, 5);
    EXPECT_EQ(work_dm->record_count(), 1);
}

TEST_F(filter_run_test, bad_numbers_stop_the_run_before_anything_changes) {
    use_kind({2, 0, 1, 9, 0, 0});
    fill_work_dm({{1, 2}, {3, 4}});
    // A prediction row at the end of the history would itself stop the run and be removed. While
    // the numbers are bad it must stay, which shows that the numbers are read first.
    append_placeholder_row(*work_dm, 2);
    zh_result_count = 2;
    zh_result[1].b[1] = 9;
    const std::string before = table_bytes();
    bool charts_told = false;
    zq_run_hooks hooks;
    hooks.prediction_row_removed = [&] { charts_told = true; };
    for (auto [from, to, picks] : {std::tuple{"x", "3", ""},
                                   {"0", "3a", ""},
                                   {"0", "3", "1_2"},
                                   {"-", "3", ""},
                                   {"0", "+", ""},
                                   {"1-", "3", ""},
                                   {"--1", "3", ""}}) {
        zh_zq.combo_rcnum_from = from;
        zh_zq.combo_rcnum_to = to;
        // Random picking is switched on only for the case that has a pick text, "1_2". The other
        // cases must fail on the fault range alone.
        zh_zq.rb_jxzh = picks[0] != 0;
        zh_zq.me_jxzh = picks;
        log.texts.clear();
        EXPECT_FALSE(run_zq_filter(zh_zq, false, hooks).ran);
        EXPECT_EQ(log.texts.size(), 1u);
        EXPECT_EQ(table_bytes(), before);
        EXPECT_EQ(zh_result_count, 2);
        EXPECT_FALSE(zh_zq.b_contfilter_enabled);
    }
    EXPECT_FALSE(charts_told);

    // With good numbers the prediction row stops the run and is removed.
    zh_zq.combo_rcnum_from = "0";
    zh_zq.combo_rcnum_to = "3";
    zh_zq.rb_jxzh = false;
    log.texts.clear();
    // The run still reports that it did not run: it removes the row, calls the hook, logs why and
    // leaves the results alone.
    EXPECT_FALSE(run_zq_filter(zh_zq, false, hooks).ran);
    EXPECT_TRUE(charts_told);
    EXPECT_EQ(work_dm->record_count(), 2);
    EXPECT_EQ(zh_result_count, 2);
    ASSERT_EQ(log.texts.size(), 1u);
    EXPECT_EQ(log.texts[0].rfind("在过滤前，如果预测区存在", 0), 0u);
}

TEST_F(filter_run_test, fault_ranges_are_signed) {
    use_kind({2, 0, 1, 9, 0, 0});
    fill_work_dm({{1, 2}});
    use_pool({1, 2, 3});
    zh_zq.cb_rcnumlimit = true;
    // A sign and outer blanks are accepted in both fields, whereas a sign without digits is
    // refused in the test above.
    zh_zq.combo_rcnum_from = " -1";
    zh_zq.combo_rcnum_to = "+2 ";
    ASSERT_TRUE(run_zq_filter(zh_zq, false).ran);
    EXPECT_EQ(zh_zq.rc_from, -1);
    EXPECT_EQ(zh_zq.rc_to, 2);
    EXPECT_EQ(zh_result_count, 3);
    EXPECT_TRUE(log.texts.empty());
}

TEST_F(filter_run_test, an_error_the_compiler_raises_is_raised_not_named_as_a_bad_formula) {
    use_kind(keno_layout, true, "任选玩法");
    fill_seeded_history(20, 20, 80, 2);
    set_result_rows({{1, 2, 3, 4, 5}});
    add_custom("z_num1", {1});
    add_custom("z_js", {1});
    // The error leaves as an exception, so no message blames a condition. By then the first
    // condition may be compiled and the bet size in use, so both are checked for clean-up, and the
    // earlier result row must remain.
    EXPECT_THROW(run_zq_filter(zh_zq, false), int_overflow_error);
    EXPECT_TRUE(log.texts.empty());
    EXPECT_EQ(zh_selfzb.node(1).compiled, nullptr);
    EXPECT_EQ(zh_result_count, 1);
    EXPECT_EQ(main_count, 20);
}

TEST_F(filter_run_test, compile_failures_name_the_condition) {
    use_kind({2, 0, 1, 9, 0, 0});
    fill_work_dm({{1, 2}});
    add_custom("z_num1", {1});
    add_custom("no_such_thing(", {1});
    EXPECT_FALSE(run_zq_filter(zh_zq, false).ran);
    ASSERT_EQ(log.texts.size(), 1u);
    EXPECT_EQ(log.texts[0], "第2条自定义指标有误,请修正好");
    // A failure at the second condition also releases the first, which had compiled. Setting the
    // count to 1 below then drops the bad condition, so that the empty advanced one is what stops
    // the next run.
    EXPECT_EQ(zh_selfzb.node(1).compiled, nullptr);
    zh_selfzb.count = 1;
    add_advanced("");
    log.texts.clear();
    EXPECT_FALSE(run_zq_filter(zh_zq, false).ran);
    EXPECT_EQ(log.texts.at(0), "第1个高级条件<>条件设置有误或者条件为空,请修正好再过滤！");
}

TEST_F(filter_run_test, continue_filter_in_an_any_n_play_needs_five) {
    use_kind(keno_layout, true, "任选玩法");
    zh_zq.rx_bet_size = 4;
    // Refused because of the bet size before anything else is looked at: there are no result rows
    // and no conditions here.
    EXPECT_FALSE(run_zq_contfilter(zh_zq).ran);
    EXPECT_EQ(log.texts.at(0), "任选玩法中只有任选五才能使用继续过滤功能！");
}

} // namespace
