/*
 * Runs the pair filter and the blue-number filter over small histories and compares the numbers
 * that survive. A test selects a layout, fills work_dm, sets conditions in zh_fq or zh_blue and
 * starts a run, which leaves its rows in zh_fq_result for pairs() or blues() to read. A run works
 * with a temporary row in work_dm, so several tests compare the table bytes and the cursor before
 * and after it, also when a formula raises an error. The layout has to be chosen before the
 * history, because the length of a draw depends on it.
 */
#include <gtest/gtest.h>

#include "combination/second_area_filters.h"
#include "combination/second_area_state.h"
#include "core/draw/prediction_row.h"
#include "core/errors.h"
#include "workbench_fixture.h"

namespace {

constexpr kind_layout sixteen_pairs_layout{5, 2, 1, 35, 1, 16}; // 2 of 1..16: 120 pairs
// A second area of three numbers, for which the pair filter has to refuse the run.
constexpr kind_layout three_second_layout{5, 3, 1, 35, 1, 12};

class second_area_test : public workbench_test {
public:
    // The second-zone result rows as "01 05".
    static std::vector<std::string> pairs() {
        std::vector<std::string> out;
        for (int32_t r = 1; r <= zh_fq_result_count; ++r) {
            const auto& p = zh_fq_result[static_cast<size_t>(r)];
            // row_text reads from index 1, while a result row starts at 0, hence the leading
            // filler.
            const uint8_t row[3] = {0, p[0], p[1]};
            out.push_back(row_text(row, 2));
        }
        return out;
    }
    // A blue result uses only the first place of its row, so the second is not looked at.
    static std::vector<int> blues() {
        std::vector<int> out;
        for (int32_t r = 1; r <= zh_fq_result_count; ++r)
            out.push_back(zh_fq_result[static_cast<size_t>(r)][0]);
        return out;
    }
    // Five-plus-two draws whose second areas are given.
    static void second_area_history(const std::vector<std::vector<int>>& seconds) {
        std::vector<std::vector<int>> draws;
        for (const std::vector<int>& s : seconds) {
            std::vector<int> d{1, 2, 3, 4, 5, 6};
            // Cuts the six numbers to the current main_count, so the layout must be set before the
            // call: with 5 the draw is 1 to 5 followed by its second area.
            d.resize(static_cast<size_t>(main_count));
            d.insert(d.end(), s.begin(), s.end());
            draws.push_back(d);
        }
        fill_work_dm(draws);
    }
};

// The pairs of one fixed number with every other, smaller number first. For 5 of 12 these are 01
// 05 to 04 05 and then 05 06 to 05 12, the same order in which the filter walks.
std::vector<std::string> pairs_with(int fixed, int max) {
    std::vector<std::string> out;
    for (int n = 1; n <= max; ++n)
        if (n != fixed)
            out.push_back(
                workbench_test::row_text(std::array<uint8_t, 3>{0, static_cast<uint8_t>(std::min(n, fixed)),
                                                                static_cast<uint8_t>(std::max(n, fixed))}
                                             .data(),
                                         2));
    return out;
}

} // namespace

TEST_F(second_area_test, pairs_come_in_walk_order_from_pool_and_fixed_numbers) {
    use_area_kind(dlt_layout);
    use_small_dlt_history();
    const std::string before = table_bytes();
    const int32_t cursor = 3;
    // The cursor is put on a middle row, where a run that appends and removes a row would not
    // leave it by chance.
    work_dm->set_rec_no(cursor);

    fq_run_report report = run_fq_filter(zh_fq, zh_zq);
    EXPECT_TRUE(report.ran);
    // 12 * 11 / 2 pairs. The first number moves slowest: 01 takes the indexes 0 to 10, so 02 03 is
    // at 11.
    ASSERT_EQ(zh_fq_result_count, 66);
    EXPECT_EQ(pairs().front(), "01 02");
    EXPECT_EQ(pairs()[1], "01 03");
    EXPECT_EQ(pairs()[11], "02 03");
    EXPECT_EQ(pairs().back(), "11 12");
    EXPECT_EQ(report.caption, "超强组号  已得到符合条件的副号组有66个");
    EXPECT_EQ(fq_result_label(), "投注结果：共66注");
    EXPECT_EQ(table_bytes(), before);
    EXPECT_EQ(work_dm->rec_no(), cursor);

    // A -1 marks a number as fixed, and then each pair has to contain it, which leaves 11 of the
    // 66.
    zh_zq.fq_fixed[5] = -1;
    run_fq_filter(zh_fq, zh_zq);
    EXPECT_EQ(pairs(), pairs_with(5, 12));

    // Two fixed numbers: the one pair, whatever the pool holds.
    zh_zq.fq_fixed[9] = -1;
    // With an empty pool the pair can come only from the fixed numbers, so these need not be
    // selectable.
    zh_zq.fq_selectable.fill(0);
    run_fq_filter(zh_fq, zh_zq);
    EXPECT_EQ(pairs(), std::vector<std::string>{"05 09"});
    EXPECT_TRUE(log.texts.empty());
}

TEST_F(second_area_test, second_zone_fault_tolerance_needs_the_range_for_any_miss) {
    use_area_kind(dlt_layout);
    use_small_dlt_history();
    zh_fq.checked[1] = true;
    zh_fq.tolerant[1] = true;
    zh_fq_cond_values[1] = {1};
    // With one tolerant condition a pair has 0 or 1 faults. Without the range only 0 passes, which
    // gives 11 pairs; the range 1 to 2 turns that round and keeps the other 55.
    struct {
        bool range;
        int32_t count;
        const char* first;
    } cases[] = {
        {false, 11, "01 02"}, // one tolerated miss is already too many
        {true, 55, "02 03"},  // 1..2 faults: exactly the pairs that miss
    };
    for (const auto& c : cases) {
        zh_fq.cb_fqgl_rcnum = c.range;
        // The ends are set in both cases, so the first also shows that they have no effect while
        // the range is off.
        zh_fq.combo_fqgl_rcnum_from = "1";
        zh_fq.combo_fqgl_rcnum_to = "2";
        run_fq_filter(zh_fq, zh_zq);
        EXPECT_EQ(zh_fq_result_count, c.count) << c.range;
        EXPECT_EQ(pairs().front(), c.first) << c.range;
    }

    // A row with an empty list is skipped; the standard formulas see the pair.
    zh_fq.cb_fqgl_rcnum = false;
    zh_fq.tolerant[1] = false;
    // Row 1 stays checked. If its empty list were applied, no value could match it and nothing
    // would be left.
    zh_fq_cond_values[1].clear();
    zh_fq.checked[4] = true;
    // The pairs left add up to 13 and differ by 3 or 1. 04 09 also gives 13 but differs by 5, so
    // it goes.
    zh_fq_cond_values[4] = {13};
    zh_fq.checked[5] = true;
    zh_fq_cond_values[5] = {1, 3};
    run_fq_filter(zh_fq, zh_zq);
    EXPECT_EQ(pairs(), (std::vector<std::string>{"05 08", "06 07"}));
}

TEST_F(second_area_test, the_virtual_row_holds_only_the_pair_and_goes_on_every_way_out) {
    use_area_kind(dlt_layout);
    use_small_dlt_history();
    const std::string before = table_bytes();
    // The first area of the virtual row is 0 and its period the virtual one.
    add_entry(zh_fq_selfzb, "z_num1+z_num5", {0});
    // Keeps neighbours only, 01 02 to 11 12, which is 11 pairs; the entry before it holds for each
    // pair.
    add_entry(zh_fq_selfzb, "f_num2-f_num1", {1});
    run_fq_filter(zh_fq, zh_zq);
    EXPECT_EQ(zh_fq_result_count, 11);

    // A plain miss ends the test before a later formula can raise; without it the error is raised
    // and the row is still removed.
    add_entry(zh_fq_selfzb, "10/(f_num2-f_num1-2)", {});
    work_dm->set_rec_no(2);
    EXPECT_NO_THROW(run_fq_filter(zh_fq, zh_zq));
    // With the second entry tolerant, a pair that differs by 2, such as 01 03, is carried on to
    // the third entry, where the divisor is 2 - 2 = 0.
    zh_fq_selfzb.node(2).fault_tolerant = 1;
    EXPECT_THROW(run_fq_filter(zh_fq, zh_zq), zero_divide_error);
    EXPECT_EQ(table_bytes(), before);
    EXPECT_EQ(work_dm->rec_no(), 2);
    // The compiled form lasts for one run and has to be dropped after an exception too.
    EXPECT_FALSE(zh_fq_selfzb.node(1).compiled);
}

TEST_F(second_area_test, a_run_refuses_bad_conditions_and_a_prediction_row_before_changing_results) {
    use_area_kind(dlt_layout);
    use_small_dlt_history();
    add_fq_result(1, 2);
    add_entry(zh_fq_selfzb, "f_num1", {1});
    // The formula ends in an operator. The message must give its place in the list, 2, although
    // the first entry is valid.
    add_entry(zh_fq_selfzb, "f_num1+", {1});
    EXPECT_FALSE(run_fq_filter(zh_fq, zh_zq).ran);
    EXPECT_EQ(log.texts, std::vector<std::string>{"第2条自定义指标有误,请修正好"});
    EXPECT_EQ(zh_fq_result_count, 1);
    zh_fq_selfzb.node(2).formula = "f_num2";

    // The range is off by default, but its text is checked before a run all the same.
    zh_fq.combo_fqgl_rcnum_to = "x";
    EXPECT_FALSE(run_fq_filter(zh_fq, zh_zq).ran);
    zh_fq.combo_fqgl_rcnum_to = "3";

    const int32_t records = work_dm->record_count();
    // A prediction row left in the table stops the run. The run removes it and announces that
    // once, without touching the results, so the next call with the same conditions goes through.
    append_placeholder_row(*work_dm, main_count);
    int announced = 0;
    second_area_hooks hooks;
    hooks.prediction_row_changed = [&] { ++announced; };
    EXPECT_FALSE(run_fq_filter(zh_fq, zh_zq, hooks).ran);
    EXPECT_EQ(work_dm->record_count(), records);
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(zh_fq_result_count, 1);
    EXPECT_TRUE(run_fq_filter(zh_fq, zh_zq, hooks).ran);
    // One message from each of the three refusals so far; the successful run adds none.
    EXPECT_EQ(log.texts.size(), 3u);

    use_area_kind(three_second_layout);
    EXPECT_FALSE(run_fq_filter(zh_fq, zh_zq).ran);
    EXPECT_EQ(log.texts.size(), 4u);
}

TEST_F(second_area_test, the_result_table_stops_at_one_hundred_rows) {
    use_area_kind(sixteen_pairs_layout);
    second_area_history({{1, 2}, {3, 4}});
    const fq_run_report report = run_fq_filter(zh_fq, zh_zq);
    EXPECT_TRUE(report.capped);
    EXPECT_EQ(zh_fq_result_count, 100);
    // The pairs that start with 01 to 09 number 15 + 14 + ... + 7 = 99, so the hundredth is 10 11.
    EXPECT_EQ(pairs().back(), "10 11");
    // One message for the whole run, not one for each of the 20 pairs left over.
    ASSERT_EQ(log.texts.size(), 1u);
    EXPECT_FALSE(add_fq_result(1, 2));
    EXPECT_EQ(log.texts.back(), fq_result_full_message());
    EXPECT_EQ(zh_fq_result_count, 100);
}

// ---- the blue number ---------------------------------------------------------------------------

TEST_F(second_area_test, blue_choice_rows_keep_their_half) {
    use_area_kind(ssq_layout);
    fill_work_dm({{1, 2, 3, 4, 5, 6, 8}, {7, 8, 9, 10, 11, 12, 3}});
    // Row 3 splits 1 to 16 into small and large, row 2 into primes and the rest with 1 among the
    // primes, row 1 into odd and even. Choice 0 is the first half of each.
    struct {
        int32_t row, choice;
        bool tolerant;
        std::vector<int> kept;
    } cases[] = {
        {3, 0, false, {1, 2, 3, 4, 5, 6, 7, 8}},     {3, 1, false, {9, 10, 11, 12, 13, 14, 15, 16}},
        {2, 0, false, {1, 2, 3, 5, 7, 11, 13}},      {2, 1, false, {4, 6, 8, 9, 10, 12, 14, 15, 16}},
        {1, 0, true, {1, 3, 5, 7, 9, 11, 13, 15}}, // a tolerated miss is a fault too many
        {1, 1, false, {2, 4, 6, 8, 10, 12, 14, 16}},
    };
    for (const auto& c : cases) {
        // Takes away the row checked by the case before, which would otherwise narrow this one as
        // well.
        reset_blue_conds(zh_blue);
        check_blue_row(zh_blue, c.row, true);
        zh_blue.choice[static_cast<size_t>(c.row)] = c.choice;
        zh_blue.tolerant[static_cast<size_t>(c.row)] = c.tolerant;
        const blue_run_report report = run_blue_filter(zh_blue);
        EXPECT_EQ(blues(), c.kept) << c.row << " " << c.choice;
        EXPECT_EQ(report.result_line, "过滤结果：共" + std::to_string(c.kept.size()) + "个");
    }
    // The last case kept the even numbers, so the first line is 2, written with two digits because
    // true is passed.
    EXPECT_EQ(blue_result_lines(true).front(), "02");
}

TEST_F(second_area_test, blue_means_are_whole_tenths_of_the_last_periods) {
    use_area_kind(ssq_layout);
    // The candidate counts as the newest period. In row 9 it is averaged with the last blue 8: 2
    // gives 5 and 12 gives 10, so 2 to 12 stay. In row 13 the sum 18 + 7 gives 2.5, the upper end.
    // In row 11 the sum is 21 plus the candidate, divided by 4.
    struct {
        std::vector<int> history; // the blue numbers of the stored draws
        int32_t row;
        const char *from, *to;
        std::vector<int> kept;
    } cases[] = {
        {{3, 8}, 9, "5", "10", {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {{4, 6, 8}, 13, "2", "2.5", {2, 3, 4, 5, 6, 7}}, // three records and the row, divided by 10
        {{7, 7, 7}, 11, "7.2", "7.2", {8}},              // 7.25 to even: 7.2
        {{7, 7, 7}, 11, " 7.8 ", "7.8", {10}},           // 7.75: 7.8
    };
    for (const auto& c : cases) {
        std::vector<std::vector<int>> draws;
        // The first area is the same in each draw, since only the blue number enters the means.
        for (int b : c.history)
            draws.push_back({1, 2, 3, 4, 5, 6, b});
        fill_work_dm(draws);
        reset_blue_conds(zh_blue);
        check_blue_row(zh_blue, c.row, true);
        zh_blue.mean_from[static_cast<size_t>(c.row)] = c.from;
        zh_blue.mean_to[static_cast<size_t>(c.row)] = c.to;
        run_blue_filter(zh_blue);
        EXPECT_EQ(blues(), c.kept) << c.row << " " << c.from;
    }
}

TEST_F(second_area_test, blue_list_rows_and_custom_conditions) {
    use_area_kind(ssq_layout);
    fill_work_dm({{1, 2, 3, 4, 5, 6, 5}, {1, 2, 3, 4, 5, 6, 9}, {1, 2, 3, 4, 5, 6, 12}});
    const std::string before = table_bytes();
    // 除三余数 0, then the amplitude against the last blue 12 at most 6.
    check_blue_row(zh_blue, 4, true);
    // Row 4 keeps the multiples of 3. Of these 3 is 9 away from the last blue 12 and falls to row
    // 7, which leaves 6, 9, 12 and 15.
    zh_blue_cond_values[1] = {0};
    check_blue_row(zh_blue, 7, true);
    zh_blue_cond_values[4] = {0, 1, 2, 3, 4, 5, 6};
    // The first-area fields of the prediction row hold 1..main_count.
    add_entry(zh_blue_selfzb, "z_num6", {6});
    run_blue_filter(zh_blue);
    EXPECT_EQ(blues(), (std::vector<int>{6, 9, 12, 15}));
    EXPECT_EQ(table_bytes(), before);

    // The omission of 9 is 1 (the draw before the last), of a never-drawn number 3.
    reset_blue_conds(zh_blue);
    check_blue_row(zh_blue, 8, true);
    // Counted back from the newest draw, 12 has omission 0, 9 has 1 and 5 has 2, so the list picks
    // out 9 alone.
    zh_blue_cond_values[5] = {1};
    run_blue_filter(zh_blue);
    EXPECT_EQ(blues(), std::vector<int>{9});
}

TEST_F(second_area_test, blue_custom_misses_still_evaluate_the_rest_and_the_row_always_goes) {
    use_area_kind(ssq_layout);
    fill_work_dm({{1, 2, 3, 4, 5, 6, 5}, {1, 2, 3, 4, 5, 6, 9}});
    const std::string before = table_bytes();
    work_dm->set_rec_no(1);
    // The number 2 misses this entry, yet the next one is still worked out and divides by 2 - 2.
    // The pair filter differs: there a plain miss ends the test.
    add_entry(zh_blue_selfzb, "f_num1", {1});
    add_entry(zh_blue_selfzb, "10/(f_num1-2)", {});
    int announced = 0;
    second_area_hooks hooks;
    hooks.prediction_row_changed = [&] { ++announced; };
    EXPECT_THROW(run_blue_filter(zh_blue, hooks), zero_divide_error);
    EXPECT_EQ(table_bytes(), before);
    EXPECT_EQ(work_dm->rec_no(), 1);
    // The hook is called once although the run ends in an exception.
    EXPECT_EQ(announced, 1);

    // A standard miss ends the number's test before the custom conditions.
    check_blue_row(zh_blue, 1, true); // 奇数: 2 misses
    EXPECT_NO_THROW(run_blue_filter(zh_blue));
    EXPECT_EQ(blues(), std::vector<int>{1});
}

TEST_F(second_area_test, blue_run_reads_its_edits_before_appending_the_row) {
    use_area_kind(ssq_layout);
    fill_work_dm({{1, 2, 3, 4, 5, 6, 5}});
    const std::string before = table_bytes();
    // A result from before the run; it has to outlast both refusals below.
    add_fq_result(7, 0);
    check_blue_row(zh_blue, 10, true);
    zh_blue.mean_to[10] = "abc";
    EXPECT_FALSE(run_blue_filter(zh_blue).ran);
    EXPECT_EQ(log.texts, std::vector<std::string>{"三期均值的范围必须是数字，请修正好再过滤！"});
    EXPECT_EQ(table_bytes(), before);
    EXPECT_EQ(blues(), std::vector<int>{7});

    // A prediction row present: removed, announced, nothing filtered.
    check_blue_row(zh_blue, 10, false);
    append_placeholder_row(*work_dm, main_count);
    EXPECT_FALSE(run_blue_filter(zh_blue).ran);
    EXPECT_EQ(table_bytes(), before);
    EXPECT_EQ(blues(), std::vector<int>{7});
    EXPECT_EQ(log.texts.size(), 2u);

    // Hand adds show plain numbers; a run two digits.
    add_fq_result(3, 0);
    EXPECT_EQ(blue_result_lines(false), (std::vector<std::string>{"7", "3"}));
    // Result rows count from 1, so this removes the 7 and the 3 moves up.
    remove_fq_result(1);
    EXPECT_EQ(blues(), std::vector<int>{3});
}

TEST_F(second_area_test, menu_items_write_the_prediction_row) {
    use_area_kind(dlt_layout);
    use_small_dlt_history();
    const int32_t records = work_dm->record_count();
    // There are no results yet, so the call must report this and must not append a row first.
    EXPECT_FALSE(fq_result_to_prediction_row(1));
    EXPECT_EQ(log.texts, std::vector<std::string>{AREA_NO_ROW_MESSAGE});
    EXPECT_EQ(work_dm->record_count(), records);

    add_fq_result(3, 11);
    add_fq_result(4, 12);
    ASSERT_TRUE(fq_result_to_prediction_row(0)); // no row chosen: the first
    const tdm_rec& row = work_dm->record(records + 1);
    EXPECT_EQ(row.fields[0], PREDICT_QH);
    // The period field comes first, then the first area with its placeholder values 1 to 5, then
    // the chosen pair in fields 6 and 7.
    EXPECT_EQ((std::vector<int>(row.fields + 1, row.fields + 8)), (std::vector<int>{1, 2, 3, 4, 5, 3, 11}));
    work_dm->set_rec_no(records + 1);
    // Stands for a first-area number entered by hand. The next call must replace the pair alone
    // and reuse the row, so the 9 stays and the record count does not grow.
    work_dm->set_field(1, 9);
    ASSERT_TRUE(fq_result_to_prediction_row(2));
    EXPECT_EQ((std::vector<int>(row.fields + 1, row.fields + 8)), (std::vector<int>{9, 2, 3, 4, 5, 4, 12}));
    EXPECT_EQ(work_dm->record_count(), records + 1);

    use_area_kind(ssq_layout);
    blue_to_prediction_row(7);
    const tdm_rec& blue = work_dm->record(records + 1);
    // In a 6+1 play the blue number goes into field 7, behind six first-area fields, and field 8
    // is zero.
    EXPECT_EQ((std::vector<int>(blue.fields + 1, blue.fields + 9)),
              (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 0}));
}
