/*
 * Tests how first-area and second-area results are joined into complete bets, and what is then
 * done with those rows: display, prize check, random bets, printing, editing and use as the
 * prediction row. The rows live in the globals sq_rows and sq_count, so the fixture sets a 5+2
 * play before a test and clears the counts after it. Helpers fill the two result tables, sq_match
 * or the typed-row functions build the rows, and grid() turns them into text to compare. An
 * operation that is refused puts a message in log.texts, a text that is no number throws
 * convert_error, and in both cases the old rows have to stay.
 */
#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "combination/globals.h"
#include "combination/result_file.h"
#include "combination/two_zone.h"
#include "core/draw/cp_styles.h"
#include "core/draw/prediction_row.h"
#include "core/errors.h"
#include "core/globals.h"
#include "workbench_fixture.h"

namespace {

using rows = std::vector<std::string>;

class two_zone_test : public workbench_test {
public:
    void SetUp() override {
        workbench_test::SetUp();
        use_two_areas(dlt_layout, "主号", "副号");
    }
    // These counts are globals and would carry over into the next test; they are cleared before
    // the base fixture is taken down.
    void TearDown() override {
        zh_fq_result_count = 0;
        clear_sq_rows();
        workbench_test::TearDown();
    }
    // The captions go into the style entry of the current play. Rows are cleared because their
    // split into two areas belongs to the layout before.
    static void use_two_areas(const kind_layout& layout, const std::string& main, const std::string& sub) {
        use_layout(layout);
        cp_styles[cur_cp_index].main_caption = main;
        cp_styles[cur_cp_index].sub_caption = sub;
        clear_sq_rows();
    }
    // Second-area results: pair j is (j, j + 6), or the blue number j.
    static void set_second_results(int32_t count) {
        // The table is written directly, without a range check. With a count of 60 the last row is
        // (60, 66), which is enough for tests that look at amounts only.
        zh_fq_result_count = count;
        for (int32_t j = 1; j <= count; ++j)
            zh_fq_result[static_cast<size_t>(j)] = {static_cast<uint8_t>(j), static_cast<uint8_t>(j + 6)};
    }
    // First-area results: row i is i 20 21 22 23 (up to main_count numbers).
    void set_main_results(int32_t count) {
        // The first number tells the rows apart and the others are the same in all of them. From
        // row 20 on a number can occur twice, which does not matter for pairing.
        std::vector<std::vector<int>> bets;
        for (int i = 1; i <= count; ++i) {
            std::vector<int> bet{i};
            for (int p = 2; p <= main_count; ++p)
                bet.push_back(18 + p);
            bets.push_back(bet);
        }
        set_result_rows(bets);
    }
    // The grid's rows as the user reads them: every cell after "第r条" joined by blanks.
    static rows grid() {
        rows out;
        for (int32_t r = 1; r <= sq_count; ++r) {
            std::string line;
            for (int32_t c = 1; c < sq_column_count(); ++c)
                line += (c > 1 ? " " : "") + sq_cell_text(r, c);
            out.push_back(line);
        }
        return out;
    }
    // Builds the texts a user would type and sends them through the normal parser: in a 5+2 play 1
    // to 7 becomes 1-2-3-4-5 and 6-7. The ASSERT leaves only this helper, so a calling test goes
    // on with fewer rows.
    static void set_rows(const std::vector<std::vector<int>>& bets) {
        clear_sq_rows();
        for (const std::vector<int>& bet : bets) {
            std::string main, sub;
            for (int p = 0; p < static_cast<int>(bet.size()); ++p)
                (p < sq_numbers.main ? main : sub) +=
                    (p == 0 || p == sq_numbers.main ? "" : "-") + std::to_string(bet[static_cast<size_t>(p)]);
            ASSERT_TRUE(sq_add_typed_row(main, sub));
        }
    }
};

TEST_F(two_zone_test, sequential_and_full_pairings_use_the_second_results_in_turn) {
    set_main_results(10);
    set_second_results(3);
    ASSERT_TRUE(sq_match(SQ_STYLE_SEQUENTIAL));
    rows expected;
    for (int i = 1; i <= 10; ++i) {
        // The second results start again when they run out: main rows 1, 2, 3 take pairs 1, 2, 3,
        // row 4 takes pair 1 again and row 10 pair 1 too.
        const int j = (i - 1) % 3 + 1;
        expected.push_back(std::string(i < 10 ? "0" : "") + std::to_string(i) + " 20 21 22 23 0" +
                           std::to_string(j) + " 0" + std::to_string(j + 6));
    }
    EXPECT_EQ(grid(), expected);

    ASSERT_TRUE(sq_match(SQ_STYLE_FULL));
    // Each of the 10 main rows meets each of the 3 pairs. The pair changes fastest, so the second
    // main row starts at index 3.
    ASSERT_EQ(sq_count, 30);
    EXPECT_EQ(grid()[0], "01 20 21 22 23 01 07");
    EXPECT_EQ(grid()[2], "01 20 21 22 23 03 09");
    EXPECT_EQ(grid()[3], "02 20 21 22 23 01 07");
    EXPECT_EQ(grid()[29], "10 20 21 22 23 03 09");

    // The combo can be typed into: another text builds no row.
    ASSERT_TRUE(sq_match("其他"));
    EXPECT_EQ(sq_count, 0);
}

TEST_F(two_zone_test, a_blue_kind_pairs_position_one_and_heads_its_column_with_the_caption) {
    use_two_areas(ssq_layout, "红号", "蓝号");
    set_main_results(2);
    // The helper stores the pair (1, 7), but a blue kind takes only its first number, so no 7
    // appears in the rows.
    set_second_results(1);
    ASSERT_TRUE(sq_match(SQ_STYLE_SEQUENTIAL));
    EXPECT_EQ(grid(), (rows{"01 20 21 22 23 24 01", "02 20 21 22 23 24 01"}));
    // Seven numbers and the label column.
    EXPECT_EQ(sq_column_count(), 8);
    EXPECT_EQ(sq_header_text(0), "序号");
    EXPECT_EQ(sq_header_text(1), "红号1");
    EXPECT_EQ(sq_header_text(6), "红号6");
    EXPECT_EQ(sq_header_text(7), "蓝号");
    EXPECT_EQ(sq_cell_text(2, 0), "第2条");

    use_two_areas(dlt_layout, "主号", "副号");
    EXPECT_EQ(sq_header_text(5), "主号5");
    // With two second-area numbers the headings go on counting through the whole row, 6 and 7,
    // while the single blue number above has the bare caption.
    EXPECT_EQ(sq_header_text(6), "副号6");
    EXPECT_EQ(sq_header_text(7), "副号7");
}

TEST_F(two_zone_test, random_pairing_takes_every_main_row_in_order_with_a_second_result) {
    set_main_results(40);
    set_second_results(4);
    // A fixed seed makes the draw repeatable, so the check for unused results cannot fail by
    // chance.
    std::mt19937 rng(7);
    ASSERT_TRUE(sq_match(SQ_STYLE_RANDOM, &rng));
    ASSERT_EQ(sq_count, 40);
    // Indexed by the second result 1 to 4; slot 0 is not used and is left out of the count below.
    std::vector<int> used(5);
    for (int32_t r = 1; r <= sq_count; ++r) {
        const tzh_sq_rec& rec = sq_rows[static_cast<size_t>(r)];
        EXPECT_EQ(rec.b[1], r);
        ASSERT_GE(rec.b[6], 1);
        ASSERT_LE(rec.b[6], 4);
        // The two numbers of a second result have to stay together, whichever one was drawn.
        EXPECT_EQ(rec.b[7], rec.b[6] + 6);
        ++used[rec.b[6]];
    }
    EXPECT_EQ(std::count(used.begin() + 1, used.end(), 0), 0) << "40 draws of 4 results miss none";
    const rows first = grid();
    // A second generator with the same seed must lead to the same rows, so the pairing takes its
    // randomness from the one passed in.
    std::mt19937 again(7);
    ASSERT_TRUE(sq_match(SQ_STYLE_RANDOM, &again));
    EXPECT_EQ(grid(), first);
}

TEST_F(two_zone_test, matching_refusals_come_in_order_and_keep_the_rows) {
    const std::string too_many = "双区组合后得到的注数不能超过50000条，请缩小过滤范围";
    const std::string no_main = "主区没有过滤结果，请先在主区号码中得出过滤结果";
    const std::string no_sub = "副号没有过滤结果，请先得出副号过滤结果";
    struct refusal {
        int32_t main_rows;
        int32_t second_rows;
        std::string style;
        std::string message; // empty: accepted
    };
    // The limit is tested first, even when the second area has no results or the style is unknown,
    // and then the main area before the second. Only full pairing multiplies: 1000 x 60 is too
    // many there but fine in sequence, and 1000 x 50 = 50000 just reaches the limit.
    const refusal cases[] = {
        {60000, 3, SQ_STYLE_SEQUENTIAL, too_many},
        {60000, 3, SQ_STYLE_RANDOM, too_many},
        {60000, 0, "其他", too_many},
        {1000, 60, SQ_STYLE_FULL, too_many},
        {1000, 60, SQ_STYLE_SEQUENTIAL, ""},
        {1000, 50, SQ_STYLE_FULL, ""},
        {0, 0, SQ_STYLE_FULL, no_main},
        {5, 0, SQ_STYLE_SEQUENTIAL, no_sub},
    };
    for (const refusal& c : cases) {
        // One known row for each case, which must still be there after a refusal.
        set_rows({{1, 2, 3, 4, 5, 1, 2}});
        set_main_results(std::min(c.main_rows, 1000));
        // At most 1000 rows are really filled and the count is then raised by hand. That is
        // enough, because the cases with 60000 are refused on the count.
        zh_result_count = c.main_rows;
        set_second_results(c.second_rows);
        log.texts.clear();
        const bool matched = sq_match(c.style);
        EXPECT_EQ(matched, c.message.empty()) << c.main_rows << " x " << c.second_rows << " " << c.style;
        // An accepted match replaces the known row, so the checks below apply to refusals only.
        if (matched)
            continue;
        EXPECT_EQ(log.texts, rows{c.message});
        EXPECT_EQ(grid(), rows{"01 02 03 04 05 01 02"});
    }
}

TEST_F(two_zone_test, matching_refuses_rows_of_another_length_and_wide_second_areas) {
    set_rows({{1, 2, 3, 4, 5, 1, 2}});
    set_second_results(3);
    set_result_rows({{1, 2, 3, 4, 5, 6}}); // a loaded file of six numbers in a 5+2 play
    EXPECT_FALSE(sq_match(SQ_STYLE_FULL));
    ASSERT_EQ(log.texts.size(), 1u);
    EXPECT_NE(log.texts[0].find("6个号码"), std::string::npos) << log.texts[0];

    // A second area of three numbers is refused by matching and by random bets, each with its own
    // message. The layout alone changes here, so the row from the start is still counted.
    use_layout({5, 3, 1, 35, 1, 12});
    set_main_results(3);
    log.texts.clear();
    EXPECT_FALSE(sq_match(SQ_STYLE_FULL));
    EXPECT_FALSE(sq_random_bets(""));
    EXPECT_EQ(log.texts.size(), 2u);
    EXPECT_EQ(sq_count, 1);
}

TEST_F(two_zone_test, the_class_is_the_fixed_table_of_equal_pairs) {
    struct bet {
        std::vector<int> numbers;
        std::string prize;
    };
    // 6+1 against 01 02 03 04 05 06 + 07.
    use_two_areas(ssq_layout, "红号", "蓝号");
    const bet blue[] = {
        {{1, 2, 3, 4, 5, 6, 7}, "一等奖"},
        {{1, 2, 3, 4, 5, 6, 8}, "二等奖"},
        {{1, 2, 3, 4, 5, 9, 7}, "三等奖"},
        {{1, 2, 3, 4, 5, 9, 8}, "四等奖"},
        {{1, 2, 3, 4, 9, 10, 7}, "四等奖"},
        {{1, 2, 3, 4, 9, 10, 8}, "五等奖"},
        {{1, 2, 3, 9, 10, 11, 7}, "五等奖"},
        {{9, 10, 11, 12, 13, 14, 7}, "六等奖"},
        {{9, 10, 11, 12, 13, 14, 8}, "未中奖"},
        // A number twice in the bet counts at both places: six hits.
        {{1, 1, 2, 3, 4, 5, 8}, "二等奖"},
    };
    for (const bet& b : blue) {
        set_rows({b.numbers});
        // The draw is parsed by the current layout, so the area texts must fit it: six numbers and
        // one here, five and two in the second half.
        sq_prize_check(parse_sq_draw("01-02-03-04-05-06", "07"));
        // Column 8 lies behind the seven numbers and exists once the prize check has run.
        EXPECT_EQ(sq_cell_text(1, 8), b.prize) << grid()[0];
    }
    // 5+2 against 01 02 03 04 05 + 06 07: two second hits count as none.
    use_two_areas(dlt_layout, "主号", "副号");
    // The classes are those of the blue table: 5 + 2 hits ranks like 5 + 0, the fourth prize, and
    // 0 + 2 like no hit at all, while 0 + 1 gets the sixth.
    const bet dlt[] = {
        {{1, 2, 3, 4, 5, 6, 7}, "四等奖"},
        {{1, 2, 3, 9, 10, 6, 8}, "五等奖"},
        {{9, 10, 11, 12, 13, 6, 7}, "未中奖"},
        {{9, 10, 11, 12, 13, 6, 8}, "六等奖"},
    };
    for (const bet& b : dlt) {
        set_rows({b.numbers});
        sq_prize_check(parse_sq_draw("01-02-03-04-05", "06-07"));
        EXPECT_EQ(sq_cell_text(1, 8), b.prize) << grid()[0];
    }
    EXPECT_EQ(sq_header_text(8), "中奖情况");
}

TEST_F(two_zone_test, the_prize_check_sorts_by_class_with_no_prize_last_and_sums_up) {
    set_rows({{9, 10, 11, 12, 13, 1, 2},   // 0
              {9, 10, 11, 12, 13, 6, 2},   // 6
              {1, 2, 3, 4, 5, 6, 8},       // 3? five main hits with one second hit
              {9, 10, 11, 12, 14, 1, 2},   // 0
              {9, 10, 11, 12, 15, 7, 2}}); // 6
    EXPECT_EQ(sq_column_count(), 8);
    // Blanks around the typed draw are accepted. The check sorts the rows and leaves equal classes
    // in their old order, so the bet with 13 stays before the one with 15.
    const std::array<int32_t, 7> counts = sq_prize_check(parse_sq_draw(" 01-02-03-04-05 ", "06-07"));
    EXPECT_EQ(grid(), (rows{"01 02 03 04 05 06 08 三等奖", "09 10 11 12 13 06 02 六等奖",
                            "09 10 11 12 15 07 02 六等奖", "09 10 11 12 13 01 02 未中奖",
                            "09 10 11 12 14 01 02 未中奖"}));
    // The counts add up to the five bets: one third prize, two sixth prizes and two without a
    // prize.
    EXPECT_EQ(sq_reward_line(counts),
              "一等奖:0个;二等奖:0个;三等奖:1个;四等奖:0个;五等奖:0个;六等奖:2个;未中奖:2个");
    // A text that is no number classifies nothing.
    EXPECT_THROW(parse_sq_draw("01-02-03-04-xx", "06-07"), convert_error);
    // A second area with one number too few is an error as well and is not padded.
    EXPECT_THROW(parse_sq_draw("01-02-03-04-05", "06"), convert_error);
    // Any other change hides the prize column again.
    ASSERT_TRUE(sq_delete_row(5));
    EXPECT_EQ(sq_column_count(), 8);
}

TEST_F(two_zone_test, random_bets_are_distinct_and_ordered_within_their_areas) {
    for (const kind_layout& layout : {dlt_layout, ssq_layout}) {
        use_two_areas(layout, "主号", "副号");
        std::mt19937 rng(11);
        ASSERT_TRUE(sq_random_bets("200", &rng));
        ASSERT_EQ(sq_count, 200);
        for (int32_t r = 1; r <= sq_count; ++r) {
            const tzh_sq_rec& rec = sq_rows[static_cast<size_t>(r)];
            // Places 1 to m hold the first area and those from m + 1 the second; index 0 is not
            // read.
            const int m = layout.main_count;
            for (int p = 1; p <= m; ++p) {
                EXPECT_GE(rec.b[p], 1);
                EXPECT_LE(rec.b[p], layout.main_max);
                if (p > 1) {
                    // Strictly ascending neighbours prove the order and the absence of duplicates
                    // in one check.
                    EXPECT_LT(rec.b[p - 1], rec.b[p]);
                }
            }
            for (int p = m + 1; p <= m + layout.sub_count; ++p) {
                EXPECT_GE(rec.b[p], 1);
                EXPECT_LE(rec.b[p], layout.sub_max);
            }
            // A single blue number has no neighbour to compare with.
            if (layout.sub_count == 2) {
                EXPECT_LT(rec.b[m + 1], rec.b[m + 2]);
            }
        }
    }
    // Two equal generators show that a blank and an empty text mean the same amount, 10 bets, and
    // lead to the same rows.
    std::mt19937 a(3), b(3);
    ASSERT_TRUE(sq_random_bets(" ", &a));
    EXPECT_EQ(sq_count, 10);
    const rows first = grid();
    ASSERT_TRUE(sq_random_bets("", &b));
    EXPECT_EQ(grid(), first);
    // A text that merely begins with a number is no number, and the ten rows before it have to
    // stay.
    EXPECT_THROW(sq_random_bets("1a"), convert_error);
    EXPECT_EQ(sq_count, 10);
}

TEST_F(two_zone_test, random_bets_refuse_an_area_smaller_than_a_bet) {
    // Five different numbers cannot come from 1 to 4, nor two from 1 to 1, so drawing until they
    // differ would not end; the third layout has a second area of 0 to 0.
    for (const kind_layout& layout :
         {kind_layout{5, 2, 1, 4, 1, 12}, kind_layout{5, 2, 1, 35, 1, 1}, kind_layout{6, 1, 1, 33, 0, 0}}) {
        use_two_areas(dlt_layout, "主号", "副号");
        std::mt19937 rng(1);
        // Fills the grid under a valid layout first, so there are rows a refused call could
        // damage.
        ASSERT_TRUE(sq_random_bets("3", &rng));
        use_layout(layout);
        // Called before the comparison rows are taken, because a layout with another split empties
        // the rows by itself.
        sq_layout_changed();
        std::mt19937 again(1);
        const rows before = grid();
        log.texts.clear();
        EXPECT_FALSE(sq_random_bets("3", &again));
        EXPECT_EQ(log.texts.size(), 1u);
        EXPECT_EQ(grid(), before);
    }
}

TEST_F(two_zone_test, the_print_text_puts_the_chosen_separators_between_and_before_the_second_area) {
    set_rows({{1, 2, 3, 4, 5, 6, 7}, {8, 9, 10, 11, 12, 1, 12}});
    struct layout {
        std::string between;
        std::string before;
        std::string first_line;
    };
    // The words for none and blank are translated by output_separator; other texts are used as
    // they are. The first separator also stands inside the second area, and the second one only
    // between the areas.
    const layout cases[] = {
        {"无", "无", "01020304050607"},
        {"空格", ":", "01 02 03 04 05:06 07"},
        {",", "空格", "01,02,03,04,05 06,07"},
        {":", "+", "01:02:03:04:05+06:07"},
    };
    for (const layout& c : cases) {
        const std::string text = sq_print_text(output_separator(c.between), output_separator(c.before));
        EXPECT_EQ(text.substr(0, text.find("\r\n")), c.first_line);
    }
    // This call takes the separators themselves, not the words from the list.
    const std::string path = write_sq_print_file(" ", ":");
    EXPECT_EQ(path, app_dir + "temppadnote.txt");
    // Opened in binary, so that the line ends are compared as they were written.
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    EXPECT_EQ(bytes.str(), "01 02 03 04 05:06 07\r\n08 09 10 11 12:01 12\r\n");

    use_two_areas(ssq_layout, "红号", "蓝号");
    set_rows({{1, 2, 3, 4, 5, 6, 16}});
    // A single blue number has nothing to separate, so the first separator occurs only in the main
    // area.
    EXPECT_EQ(sq_print_text(" ", ":"), "01 02 03 04 05 06:16\r\n");
}

TEST_F(two_zone_test, typed_rows_are_read_whole_before_a_row_changes) {
    // Typed numbers are not sorted, unlike random bets, and the edit texts read back below show
    // the same order.
    ASSERT_TRUE(sq_add_typed_row("05-03-01-09-07", "12-02"));
    EXPECT_EQ(grid(), rows{"05 03 01 09 07 12 02"}) << "kept in the order typed";
    EXPECT_EQ(sq_main_edit_text(1), "05-03-01-09-07");
    EXPECT_EQ(sq_sub_edit_text(1), "12-02");

    // In one call the second area is wrong and in the other the first. The unchanged row shows
    // that both are parsed before anything is stored.
    EXPECT_THROW(sq_add_typed_row("01-02-03-04-05", "06-x"), convert_error);
    EXPECT_THROW(sq_modify_typed_row(1, "01-02-03-04-xx", "06-07"), convert_error);
    EXPECT_EQ(grid(), rows{"05 03 01 09 07 12 02"});

    // An empty second-area edit keeps only the mask's separator.
    for (const char* empty : {"", "-", " - "}) {
        log.texts.clear();
        EXPECT_FALSE(sq_modify_typed_row(1, "01-02-03-04-05", empty));
        EXPECT_EQ(log.texts, rows{"副号不能为空"});
    }
    ASSERT_TRUE(sq_modify_typed_row(1, "01-02-03-04-05", "06-07"));
    EXPECT_EQ(grid(), rows{"01 02 03 04 05 06 07"});

    log.texts.clear();
    // Only row 1 exists, and 0 stands for no selection; each action has its own message for this.
    EXPECT_FALSE(sq_modify_typed_row(2, "01-02-03-04-05", "06-07"));
    EXPECT_FALSE(sq_delete_row(0));
    EXPECT_FALSE(sq_row_to_prediction_row(0));
    EXPECT_EQ(log.texts,
              (rows{"请先在上边的列表中选择一组需要修改的号码", "请先在上边的列表中选择一组需要删除的号码",
                    "请先在上边的列表中选择一组号码"}));

    // Raises the count by hand instead of filling the table. The query and the add must both
    // refuse, each with a message, and leave the count alone; TearDown clears it.
    sq_count = SQ_CAPACITY;
    log.texts.clear();
    EXPECT_FALSE(sq_room_for_row());
    EXPECT_FALSE(sq_add_typed_row("01-02-03-04-05", "06-07"));
    EXPECT_EQ(log.texts.size(), 2u);
    EXPECT_EQ(sq_count, SQ_CAPACITY);
}

TEST_F(two_zone_test, a_row_goes_into_the_prediction_row_with_both_areas) {
    fill_work_dm({{1, 2, 3, 4, 5, 1, 2}});
    set_rows({{3, 8, 12, 20, 31, 4, 11}, {1, 2, 3, 4, 5, 6, 7}});
    ASSERT_TRUE(sq_row_to_prediction_row(1));
    // The prediction row is appended behind the stored draw, so it is the last record.
    work_dm->last();
    EXPECT_EQ(work_dm->field(0), PREDICT_QH);
    std::vector<int> fields;
    // Reads two fields beyond the seven numbers, which have to be zero.
    for (int f = 1; f <= 9; ++f)
        fields.push_back(work_dm->field(f));
    EXPECT_EQ(fields, (std::vector<int>{3, 8, 12, 20, 31, 4, 11, 0, 0}));
    ASSERT_TRUE(sq_row_to_prediction_row(2));
    // The second call overwrites the prediction row and does not append another: one draw and one
    // prediction.
    EXPECT_EQ(work_dm->record_count(), 2);
    work_dm->last();
    EXPECT_EQ(work_dm->field(7), 7);
    EXPECT_TRUE(remove_prediction_row(*work_dm));
}

TEST_F(two_zone_test, a_change_of_layout_empties_the_rows_and_the_same_layout_keeps_them) {
    set_rows({{1, 2, 3, 4, 5, 6, 7}});
    // Choosing the same layout again must not cost the user the rows.
    use_layout(dlt_layout);
    sq_layout_changed();
    EXPECT_EQ(sq_count, 1);
    // A 6+1 bet also has seven numbers, so the column count cannot reveal the change; the
    // different split is what makes the old rows invalid.
    use_layout(ssq_layout);
    sq_layout_changed();
    EXPECT_EQ(sq_count, 0);
    EXPECT_EQ(sq_column_count(), 8);
    // Six and one typed numbers are accepted now, so the new split is in force for typed rows too.
    ASSERT_TRUE(sq_add_typed_row("01-02-03-04-05-06", "16"));
    EXPECT_EQ(grid(), rows{"01 02 03 04 05 06 16"});
}

} // namespace
