/*
 * Checks how the result table is shown and handed on: page spans, cell texts and colours, copying
 * a bet into the prediction row of the draw table, and filter runs that fill or refuse the table.
 * The table, its count, its numbers per bet and the zh_view settings are globals, so the tests put
 * stale values into them first and then check that a run, a hand-over or a clearing resets them.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "combination/result_table.h"
#include "core/draw/draw_table.h"
#include "core/draw/prediction_row.h"
#include "core/globals.h"
#include "workbench_fixture.h"

namespace {

using result_table_test = workbench_test;

TEST_F(result_table_test, pages_hold_ten_thousand_rows) {
    struct page_case {
        int32_t page, count;
        const char* label;
        int32_t first, rows;
    };
    // Page 2 of 10001 rows starts at (2 - 1) * 10000 + 1 = 10001 and holds the one row left. An
    // empty table has 0 pages but is still on page 1, and a page past the end keeps its number in
    // the label.
    const page_case cases[] = {
        {1, 0, "第1页/ 0页", 1, 0},         {1, 10000, "第1页/ 1页", 1, 10000},
        {1, 10001, "第1页/ 2页", 1, 10000}, {2, 10001, "第2页/ 2页", 10001, 1},
        {3, 20000, "第3页/ 2页", 20001, 0}, // rows removed under the page: header only
    };
    for (const page_case& c : cases) {
        const zh_page_span span = zh_result_page_span(c.page, c.count);
        EXPECT_EQ(span.label, c.label);
        EXPECT_EQ(span.first, c.first) << c.label;
        EXPECT_EQ(span.rows, c.rows) << c.label;
    }
}

TEST_F(result_table_test, cells_show_labels_two_digits_and_the_prize_byte) {
    use_kind({3, 0, 0, 9, 0, 0}, false);
    set_result_rows({{3, 0, 7}});
    zh_result[1].b[4] = 2;
    // Column 0 is the row label, columns 1 to 3 are the numbers and column 4, one past the
    // numbers, shows the prize byte b[4].
    EXPECT_EQ(zh_header_text(0, 3), "序号");
    EXPECT_EQ(zh_header_text(3, 3), "号3");
    EXPECT_EQ(zh_header_text(4, 3), "中奖情况");
    EXPECT_EQ(zh_cell_text(1, 0, 3), "第1条");
    EXPECT_EQ(zh_cell_text(1, 1, 3), "03");
    EXPECT_EQ(zh_cell_text(1, 2, 3), "00");
    EXPECT_EQ(zh_cell_text(1, 4, 3), "2");
    EXPECT_EQ(zh_cell_colour(true, 0).background, rgb(255, 203, 179));
    EXPECT_EQ(zh_cell_colour(false, 0).text, rgb(0, 0, 255));
    EXPECT_EQ(zh_cell_colour(false, 2).background, rgb(206, 255, 255));
}

TEST_F(result_table_test, the_prediction_row_is_written_once_and_cleared) {
    use_kind(dlt_layout);
    fill_work_dm({{1, 2, 3, 4, 5, 6, 7}});
    // A deleted record leaves its values in the slot the next append reuses.
    work_dm->append();
    for (int i = 0; i < DM_FIELD_COUNT; ++i)
        work_dm->set_field(i, 77);
    work_dm->set_text("old");
    work_dm->delete_record(false);
    set_result_rows({{1, 5, 12, 30, 33}, {2, 3, 4, 5, 35}});

    // Row 0 stands for no selection.
    EXPECT_FALSE(zh_result_to_prediction_row(0));
    EXPECT_EQ(log.texts.at(0), "请先在上边的列表中选择一组号码");
    ASSERT_TRUE(zh_result_to_prediction_row(1));
    ASSERT_TRUE(zh_result_to_prediction_row(2));
    // One draw and one prediction row: the second call rewrote the row of the first instead of
    // appending another.
    ASSERT_EQ(work_dm->record_count(), 2);
    const tdm_rec& row = work_dm->record(2);
    const std::vector<int32_t> fields(row.fields, row.fields + 10);
    // The bet has five numbers but the play has seven, so 1 and 2 fill the last two places. The
    // zeros after them, and the last field below, show that no 77 survived in the reused slot.
    EXPECT_EQ(fields, (std::vector<int32_t>{PREDICT_QH, 2, 3, 4, 5, 35, 1, 2, 0, 0}));
    EXPECT_EQ(row.fields[DM_FIELD_COUNT - 1], 0);
    // get_text reads the current record, so the prediction row has to be selected first.
    work_dm->set_rec_no(2);
    EXPECT_EQ(work_dm->get_text(), "");

    EXPECT_TRUE(remove_prediction_row(*work_dm));
    EXPECT_FALSE(remove_prediction_row(*work_dm));
    EXPECT_EQ(work_dm->record_count(), 1);
}

TEST_F(result_table_test, continue_filter_refuses_rows_it_cannot_test) {
    use_kind({2, 0, 1, 9, 0, 0});
    fill_work_dm({{1, 2}});
    set_result_rows({{1, 2, 3}});
    // The width is checked first, as a row of three numbers cannot be tested by a filter for two.
    EXPECT_FALSE(run_zq_contfilter(zh_zq).ran);
    EXPECT_EQ(log.texts.at(0), "投注结果每注3个号码，与当前玩法的2个号码不同，不能继续过滤。");
    // Only the second bet is outside the range, by its 12, and the message names that row. Neither
    // bet is removed.
    set_result_rows({{1, 2}, {5, 12}});
    EXPECT_FALSE(run_zq_contfilter(zh_zq).ran);
    EXPECT_EQ(log.texts.at(1), "投注结果第2注含有01～09以外的号码，不能继续过滤。");
    EXPECT_EQ(zh_result_count, 2);
}

TEST_F(result_table_test, a_run_leaves_no_byte_of_an_earlier_table) {
    use_kind({2, 0, 1, 4, 0, 0});
    fill_work_dm({{1, 2}});
    // Ten rows are filled although the run yields six, the pairs out of four numbers, so each new
    // row lands on old bytes.
    for (int r = 1; r <= 10; ++r)
        zh_result[static_cast<size_t>(r)].b.fill(0xEE);
    zh_view.show_prize = 1;
    zh_view.result_page = 4;
    ASSERT_TRUE(run_zq_filter(zh_zq, false).ran);
    ASSERT_EQ(zh_result_count, 6);
    for (int r = 1; r <= 6; ++r)
        for (size_t p = 3; p <= 21; ++p)
            EXPECT_EQ(zh_result[static_cast<size_t>(r)].b[p], 0) << r << " " << p;
    EXPECT_EQ(zh_view.show_prize, 0);
    EXPECT_EQ(zh_view.result_page, 1);
    EXPECT_EQ(zh_result_numbers, 2);
}

TEST_F(result_table_test, clearing_and_hand_overs_reset_the_page) {
    use_kind({5, 0, 1, 35, 0, 0});
    zh_view.result_page = 2;
    zh_view.show_prize = 1;
    // Six numbers in a five-number play tell the two widths apart: the hand-over takes the 6 it is
    // given, while clearing goes back to the 5 of the play.
    set_result_rows({{1, 2, 3, 4, 5, 6}});
    zh_results_handed_over(6);
    EXPECT_EQ(zh_view.result_page, 1);
    EXPECT_EQ(zh_view.show_prize, 0);
    EXPECT_EQ(zh_view.result_present, 1);
    EXPECT_EQ(zh_result_numbers, 6);
    EXPECT_TRUE(zh_zq.b_contfilter_enabled);
    clear_zh_result();
    EXPECT_EQ(zh_result_count, 0);
    EXPECT_EQ(zh_result_numbers, 5);
    EXPECT_EQ(zh_count_line(0), "投注结果：共0注");
}

} // namespace
