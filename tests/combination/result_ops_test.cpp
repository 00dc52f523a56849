/*
 * Runs the operations that change the result table in place: prize check, removal by list,
 * conversion between direct and group bets, restoring original numbers, and adding, editing or
 * deleting a row. A test sets the play, fills the table, calls one operation and compares three
 * things: the rows, the byte behind each row's numbers that holds its hits, and the flag that
 * shows the prize column. The refusal tests also check the logged message and that the rows stay
 * as they were. Period checks need draws in work_dm first, and restoring needs bh_map_dm and
 * bh_style as well.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "combination/result_ops.h"
#include "core/errors.h"
#include "core/globals.h"
#include "workbench_fixture.h"

namespace {

constexpr kind_layout five_of_35{5, 0, 1, 35, 0, 0};
constexpr kind_layout three_digits{3, 0, 0, 9, 0, 0};

using rows = std::vector<std::string>;

class result_ops_test : public workbench_test {
public:
    // The restore test changes bh_style and fills bh_map_dm, which are globals. Without this reset
    // a later test would start with its mapping records. The base class cleans up last.
    void TearDown() override {
        bh_style = 0;
        bh_map_dm->reset();
        workbench_test::TearDown();
    }
    // The width comes from zh_result_numbers, so an operation that wrongly changed the numbers per
    // bet would fail the row comparison too.
    static rows table() { return result_rows(zh_result_numbers); }
    // The hit byte follows the last number, so its place moves with the table: b[6] for five
    // numbers, b[4] for three.
    static std::vector<int> extra_bytes() {
        std::vector<int> bytes;
        for (int32_t r = 1; r <= zh_result_count; ++r)
            bytes.push_back(zh_result[static_cast<size_t>(r)].b[static_cast<size_t>(zh_result_numbers) + 1]);
        return bytes;
    }
    // Hit counts and the prize column on, as a prize check leaves them.
    static void mark_hits(uint8_t hits) {
        // Call this after set_result_rows, since both the rows covered and the byte written depend
        // on the table as it is now.
        for (int32_t r = 1; r <= zh_result_count; ++r)
            zh_result[static_cast<size_t>(r)].b[static_cast<size_t>(zh_result_numbers) + 1] = hits;
        zh_view.show_prize = 1;
    }
};

TEST_F(result_ops_test, the_prize_check_counts_hits_and_sorts_stably) {
    use_kind(five_of_35);
    fill_work_dm({{2, 5, 7, 20, 30}, {7, 8, 9, 20, 30}});
    struct check {
        int period;
        std::vector<std::vector<int>> bets;
        rows sorted;
        std::vector<int> hits;
    };
    // Period 2020001 is the first draw, 2 5 7 20 30. The bet 1 to 5 hits 2 and 5, and the bet 6 to
    // 10 hits 7, so the order stays. In 2020002 the numbers 7, 8 and 9 give the second bet three
    // hits and move it to the top.
    const check checks[] = {
        {2020001, {{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}}, {"01 02 03 04 05", "06 07 08 09 10"}, {2, 1}},
        {2020002, {{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}}, {"06 07 08 09 10", "01 02 03 04 05"}, {3, 0}},
        // A number held twice counts at both places; equal hits keep their order.
        {2020001,
         {{2, 2, 11, 12, 13}, {5, 11, 12, 13, 14}, {7, 11, 12, 13, 14}},
         {"02 02 11 12 13", "05 11 12 13 14", "07 11 12 13 14"},
         {2, 1, 1}},
    };
    for (const check& c : checks) {
        // The table is filled anew for each check, because the one before has reordered it and
        // written its hits.
        set_result_rows(c.bets);
        ASSERT_TRUE(zh_prize_check(c.period));
        EXPECT_EQ(table(), c.sorted);
        EXPECT_EQ(extra_bytes(), c.hits);
        EXPECT_EQ(zh_view.show_prize, 1);
    }
    EXPECT_TRUE(log.texts.empty());
}

TEST_F(result_ops_test, a_bet_of_three_is_checked_against_all_twenty_drawn_numbers) {
    use_kind(keno_layout, true, "任选玩法");
    std::vector<int> draw;
    for (int k = 61; k <= 80; ++k)
        draw.push_back(k);
    fill_work_dm({draw});
    main_count = 3; // what a run of the any-three play leaves
    set_result_rows({{1, 2, 3}, {70, 79, 80}});
    // The three numbers of a bet must not limit how much of the draw is read. Compared with the
    // first three drawn numbers alone, 61 62 63, the bet 70 79 80 would score 0 instead of 3.
    ASSERT_TRUE(zh_prize_check(2020001));
    EXPECT_EQ(table(), (rows{"70 79 80", "01 02 03"}));
    EXPECT_EQ(extra_bytes(), (std::vector<int>{3, 0}));
}

TEST_F(result_ops_test, a_period_not_held_changes_nothing) {
    use_kind(five_of_35);
    fill_work_dm({{1, 2, 3, 4, 5}});
    // The second bet matches the held draw in full, so a check that fell back on that draw would
    // move it to the top.
    set_result_rows({{6, 7, 8, 9, 10}, {1, 2, 3, 4, 5}});
    ASSERT_FALSE(zh_prize_check(2020009));
    EXPECT_EQ(log.texts, (rows{"当前数据中没有第2020009期，不能对奖。"}));
    EXPECT_EQ(table(), (rows{"06 07 08 09 10", "01 02 03 04 05"}));
    EXPECT_EQ(zh_view.show_prize, 0);
}

TEST_F(result_ops_test, listed_bets_are_removed_position_by_position) {
    use_kind(five_of_35);
    set_result_rows({{1, 3, 5, 7, 9}, {2, 4, 6, 8, 10}, {1, 3, 5, 7, 9}, {1, 2, 3, 4, 5}});
    mark_hits(2);
    // Blank and separator-only lines are passed over without an error. "01 03 05 07 09" takes out
    // both equal rows, the first and the third, and "0102030405" the fourth, so one row is left.
    // Its hits are cleared and the prize column goes off.
    ASSERT_TRUE(zh_remove_listed({"09,07,05,03,01", " ,;- ", "", "01 03 05 07 09", "0102030405"}));
    EXPECT_EQ(table(), (rows{"02 04 06 08 10"}));
    EXPECT_EQ(extra_bytes(), (std::vector<int>{0}));
    EXPECT_EQ(zh_view.show_prize, 0);
    EXPECT_TRUE(log.texts.empty());
}

TEST_F(result_ops_test, a_short_removal_line_changes_nothing) {
    use_kind(five_of_35);
    set_result_rows({{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}});
    mark_hits(4);
    // The first line alone would remove a row. It must not, because the second has two numbers
    // instead of five: every line has to be good before any row goes.
    ASSERT_FALSE(zh_remove_listed({"01 02 03 04 05", "0102"}));
    EXPECT_EQ(log.texts, (rows{"第2行号码组有误，请正确填入"}));
    EXPECT_EQ(table(), (rows{"01 02 03 04 05", "06 07 08 09 10"}));
    EXPECT_EQ(extra_bytes(), (std::vector<int>{4, 4}));
    EXPECT_EQ(zh_view.show_prize, 1);
}

TEST_F(result_ops_test, a_six_number_table_in_a_five_number_play_works_on_six_numbers) {
    use_kind(five_of_35);
    // The play has five numbers but the rows have six. The table's own width must decide, or two
    // different bets that share their first five numbers would look the same.
    set_result_rows({{1, 2, 3, 4, 5, 7}, {1, 2, 3, 4, 5, 6}, {6, 5, 4, 3, 2, 1}});
    ASSERT_TRUE(zh_remove_listed({"01 02 03 04 05 07"}));
    EXPECT_EQ(table(), (rows{"01 02 03 04 05 06", "06 05 04 03 02 01"}));
    // Five numbers are too few for a six-number table, although they are a full bet of the current
    // play.
    ASSERT_FALSE(zh_remove_listed({"01 02 03 04 05"}));
    // 06 05 04 03 02 01 sorts into the row already held, so one of the two goes. The hit byte of a
    // six-number row is b[7].
    ASSERT_TRUE(zh_direct_to_group());
    EXPECT_EQ(table(), (rows{"01 02 03 04 05 06"}));
    EXPECT_EQ(zh_result[1].b[7], 0);
}

TEST_F(result_ops_test, the_list_parser_keeps_pieces_of_the_given_count) {
    // Lines without digits vanish. Short lines and a single left-over digit stay visible as "01
    // 02" and "01 02 3", so a caller can still see that the line is wrong, while numbers beyond
    // the count are cut.
    EXPECT_EQ(removal_list_entries({"01,02,03", "", "--", "0102", "01023", "01 02 03 04"}, 3),
              (rows{"01 02 03", "01 02", "01 02 3", "01 02 03"}));
}

TEST_F(result_ops_test, direct_bets_become_group_bets_keeping_the_first) {
    use_kind(three_digits, false);
    // The first three bets all sort to 1 2 3 and become one row, and 9 0 9 becomes 0 9 9. The
    // marked hits must go with the change.
    set_result_rows({{3, 2, 1}, {1, 2, 3}, {2, 1, 3}, {9, 0, 9}});
    mark_hits(1);
    ASSERT_TRUE(zh_direct_to_group());
    EXPECT_EQ(table(), (rows{"01 02 03", "00 09 09"}));
    EXPECT_EQ(extra_bytes(), (std::vector<int>{0, 0}));
    EXPECT_EQ(zh_view.show_prize, 0);
}

TEST_F(result_ops_test, group_bets_become_every_ordering_in_swap_order) {
    use_kind(three_digits, false);
    // A bet of three gives 3 * 2 * 1 = 6 rows, even with a repeated number: 1 1 2 yields each of
    // its three different orderings twice. The order comes from swapping places, so 3 2 1 precedes
    // 3 1 2; a sorted permutation routine would turn these two round.
    set_result_rows({{1, 2, 3}, {1, 1, 2}});
    ASSERT_TRUE(zh_group_to_direct());
    EXPECT_EQ(table(), (rows{"01 02 03", "01 03 02", "02 01 03", "02 03 01", "03 02 01", "03 01 02",
                             "01 01 02", "01 02 01", "01 01 02", "01 02 01", "02 01 01", "02 01 01"}));
}

TEST_F(result_ops_test, conversions_refuse_what_they_cannot_hold) {
    use_kind(five_of_35, true, "任选玩法");
    set_result_rows({{1, 2, 3, 4, 5}});
    EXPECT_FALSE(zh_direct_to_group());
    EXPECT_FALSE(zh_group_to_direct());
    // The play is refused before the list matters: even an empty list logs the same message.
    EXPECT_FALSE(zh_remove_listed({}));
    use_kind(keno_layout);
    set_result_rows({{1, 2, 3, 4, 5, 6, 7, 8}});
    EXPECT_FALSE(zh_group_to_direct());
    std::vector<std::vector<int>> many(8334, {1, 2, 3, 4, 5, 6});
    set_result_rows(many); // 8334 * 720 orderings pass a million rows
    EXPECT_FALSE(zh_group_to_direct());
    // The total is worked out before any row is written, so the table still holds its 8334 bets.
    EXPECT_EQ(zh_result_count, 8334);
    EXPECT_EQ(log.texts,
              (rows{"任选玩法中，此功能不能用！", "任选玩法中，此功能不能用！", "任选玩法中，此功能不能用！",
                    "每注8个号码，组转直最多只能转换每注7个号码的组号。",
                    "组转直后共有6000480注，超过了1000000注，投注结果未改变。"}));
}

TEST_F(result_ops_test, restoring_maps_through_the_chosen_record_once) {
    use_kind(five_of_35);
    // Record i maps the number k to k + 10 * i.
    std::vector<std::vector<int>> maps;
    // Field k holds what number k turns into. Record 2 starts 25 24 23 22 21 and leaves the
    // numbers above 5 unchanged, so the bet 1 2 3 4 5 becomes those five values and appears sorted
    // as 21 22 23 24 25.
    for (int i = 1; i <= 3; ++i) {
        std::vector<int> fields;
        for (int k = 1; k <= 35; ++k)
            fields.push_back(k <= 5 ? 10 * i + 6 - k : k);
        maps.push_back(fields);
    }
    fill_work_dm(maps);
    for (int32_t r = 1; r <= work_dm->record_count(); ++r)
        bh_map_dm->insert_record(r, work_dm->record(r));
    // A second argument of 0 leads to the last record, 3. Otherwise it is the record itself:
    // 2020002 is the second period, yet the 1 beside it gives record 1.
    EXPECT_EQ(zh_restore_record("未开奖期", 3), 3);
    EXPECT_EQ(zh_restore_record("2020001", 0), 3);
    EXPECT_EQ(zh_restore_record("2020002", 1), 1);

    set_result_rows({{1, 2, 3, 4, 5}});
    // With bh_style at 0 the numbers count as original already, so there is nothing to restore.
    EXPECT_FALSE(zh_restore_original(1));
    bh_style = 1;
    ASSERT_TRUE(zh_restore_original(2));
    EXPECT_EQ(table(), (rows{"21 22 23 24 25"}));
    // A second pass would map 21 to 25 onto themselves, so the rows alone could not reveal it. The
    // return value and the log do.
    EXPECT_FALSE(zh_restore_original(2));
    EXPECT_EQ(table(), (rows{"21 22 23 24 25"}));

    set_result_rows({{1, 2, 3, 4, 5}, {1, 2, 3, 4, 36}});
    // Without this the call below would be refused as already restored and never reach the number
    // 36.
    zh_view.restored = 0; // a new table
    // The mapping has 35 numbers, so 36 has no original. The first bet could be mapped but stays
    // too, because nothing is written until each number has been found.
    EXPECT_FALSE(zh_restore_original(1));
    EXPECT_EQ(table(), (rows{"01 02 03 04 05", "01 02 03 04 36"}));
    EXPECT_EQ(log.texts, (rows{"现在已是原始数据，无需恢复！", "现在已是原始数据，无需恢复！",
                               "第2注的号码36没有对应的原始号码，投注结果未改变。"}));
}

TEST_F(result_ops_test, typed_rows_are_read_whole_and_kept_as_typed) {
    use_kind(five_of_35);
    // The typed order is kept, 5 before 3, and the twenty numbers below show that single digits
    // need no leading zero.
    EXPECT_EQ(parse_typed_row("05-03", 2), (std::vector<int32_t>{5, 3}));
    std::string twenty;
    for (int k = 1; k <= 20; ++k)
        twenty += (k > 1 ? "-" : "") + std::to_string(k);
    EXPECT_EQ(parse_typed_row(twenty, 20).back(), 20);
    // An empty last piece, a letter, too few pieces and a blank piece are all refused. "300" is a
    // whole number and the right count, so its size alone is the reason.
    const std::pair<const char*, int32_t> bad[] = {
        {"01-", 2}, {"01-x", 2}, {"01", 2}, {"01- -03", 3}, {"300", 1}};
    for (const auto& [text, n] : bad)
        EXPECT_THROW(parse_typed_row(text, n), convert_error) << text;

    set_result_rows({{1, 2, 3, 4, 5}});
    mark_hits(3);
    // The new row goes to the end unsorted. Adding it clears the hits of the older rows as well,
    // since the prize column no longer covers the whole table.
    ASSERT_TRUE(zh_add_row({5, 3, 9, 1, 2}));
    EXPECT_EQ(table(), (rows{"01 02 03 04 05", "05 03 09 01 02"}));
    EXPECT_EQ(extra_bytes(), (std::vector<int>{0, 0}));
    EXPECT_EQ(zh_view.show_prize, 0);
    // The edit text has the dashed form that parse_typed_row reads, so a row can be shown, changed
    // and typed back.
    EXPECT_EQ(zh_row_edit_text(2), "05-03-09-01-02");
    ASSERT_TRUE(zh_modify_row(1, {9, 7, 8, 35, 1}));
    EXPECT_EQ(table(), (rows{"09 07 08 35 01", "05 03 09 01 02"}));
    // A bet that cannot be played is refused, naming the number.
    EXPECT_FALSE(zh_modify_row(1, {7, 7, 7, 7, 7}));
    EXPECT_FALSE(zh_add_row({1, 2, 3, 4, 36}));
    EXPECT_EQ(log.texts, (std::vector<std::string>{"号码07重复，不能投注。",
                                                   "号码36超出本彩种的号码范围01-35，不能投注。"}));
    EXPECT_EQ(table(), (rows{"09 07 08 35 01", "05 03 09 01 02"}));
    EXPECT_FALSE(zh_modify_row(3, {1, 1, 1, 1, 1}));
}

TEST_F(result_ops_test, deleting_moves_the_rows_below_up_whole) {
    use_kind(five_of_35);
    set_result_rows({{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}, {11, 12, 13, 14, 15}});
    mark_hits(0);
    // Only the third row has hits, so the 4 must turn up in row 2 once the row above it is
    // deleted. The prize column stays on because the remaining hits still belong to their bets.
    zh_result[3].b[6] = 4;
    ASSERT_TRUE(zh_delete_row(2));
    EXPECT_EQ(table(), (rows{"01 02 03 04 05", "11 12 13 14 15"}));
    EXPECT_EQ(extra_bytes(), (std::vector<int>{0, 4}));
    EXPECT_EQ(zh_view.show_prize, 1);
    // Row 2 is now the former third row. Deleting it and then row 1 also covers removing the last
    // row and emptying the table.
    ASSERT_TRUE(zh_delete_row(2));
    ASSERT_TRUE(zh_delete_row(1));
    EXPECT_EQ(zh_result_count, 0);
    EXPECT_FALSE(zh_delete_row(1));
    EXPECT_EQ(log.texts, (rows{"请先在上边的列表中选择一组需要删除的号码"}));
}

TEST_F(result_ops_test, a_full_table_takes_no_added_row) {
    use_kind(five_of_35);
    // Setting the count is enough to make the table full without filling a million rows, since the
    // refusal depends on the count alone.
    zh_result_count = ZH_RESULT_CAPACITY;
    EXPECT_FALSE(zh_add_row({1, 2, 3, 4, 5}));
    EXPECT_EQ(zh_result_count, ZH_RESULT_CAPACITY);
    EXPECT_EQ(log.texts, (rows{"投注结果已有1000000注，不能再添加组号。"}));
}

} // namespace
