/*
 * Checks how several kill schemes are compared for one period and combined period by period. The
 * tests put formula texts into the table of a kill type, build a request and read the filled grid:
 * a header, then one row per scheme with a combination row last, or one row per period with a
 * combination column last. Red items mark killed numbers that were in fact drawn. The fills work
 * on the shared draw table and its cursor, so some tests record both beforehand and compare them
 * afterwards. Exports and small dialog texts are checked on top of this.
 */
#include <string>
#include <vector>

#include "core/errors.h"
#include "killfix/scheme_compare.h"
#include "killfix_support.h"

namespace {

struct scheme_texts {
    int32_t scheme;
    std::vector<std::string> texts;
};

class scheme_compare_test : public killfix_lotto_test {
protected:
    // Writes straight into the table that belongs to the type's tab. Schemes count from 1 in the
    // data and from 0 in the table; slots without a given text keep what they had.
    static void put(int32_t type, const std::vector<scheme_texts>& schemes) {
        ttdsh_fa_table& t = *tab_info(fazh_type(type).tab).table;
        for (const scheme_texts& s : schemes)
            for (size_t i = 0; i < s.texts.size(); ++i)
                t.slot(s.scheme - 1, static_cast<int32_t>(i)) = s.texts[i];
    }
    // Builds a request in which n formulas of each chosen scheme are used. The order of the
    // schemes is kept, since the rows of the grid follow it.
    static fazh_request request(int32_t type, std::vector<int32_t> schemes, int32_t n, int32_t mode = 0) {
        fazh_request r;
        r.type = type;
        r.schemes = std::move(schemes);
        r.formula_count = n;
        r.list_mode = mode;
        return r;
    }
    // Columns 0..3 of a row as the user reads them.
    static std::vector<std::string> row_texts(const fazh_grid& g, int32_t r) {
        std::vector<std::string> out;
        // The limit of 4 lets a narrower grid be read without going past its last column.
        for (int32_t c = 0; c < std::min(g.cols, 4); ++c)
            out.push_back(g.at(r, c).text);
        return out;
    }
    static std::string red_items(const tdsh_cell_look& look) {
        std::string out;
        for (const tdsh_list_item& item : look.items)
            if (item.red)
                out += item.text + " ";
        return out;
    }
};

// Five schemes of two formulas: 8 is killed by three of them, 5 and 20 by two, 1 and 11 by one.
const std::vector<scheme_texts> five = {
    {1, {"8", "5"}}, {2, {"8", "11"}}, {3, {"8", "20"}}, {4, {"5", "5"}}, {5, {"20", "1"}}};

} // namespace

// The small history's fourth draw is 05 08 11 16 29.
TEST_F(scheme_compare_test, comparison_lists_counts_and_combines_the_chosen_schemes) {
    // The formulas are plain constants, so each kills the same number in every period and the
    // expected rows can be worked out by hand. The draw 05 08 11 16 29 makes 05, 08 and 11 wrong
    // kills; the combination 01 05 08 11 20 therefore has 5 kills and 3 errors. A case without a
    // period stands for the coming draw, whose errors are unknown.
    struct compare_case {
        const char* name;
        std::vector<int32_t> schemes;
        int32_t mode;
        std::optional<int32_t> period;
        std::vector<std::vector<std::string>> rows; // rows 1.., columns 0..3
        std::string combination_red;
    };
    // Mode 2 ranks by the number of schemes, not of formulas. 5 and 8 are each given by three
    // formulas, but scheme 4 names 5 twice, so 5 counts for two schemes and comes after 8. 5 and
    // 20 tie at two schemes and are listed in ascending order.
    const std::vector<compare_case> cases = {
        {"one scheme: the combination is its list",
         {3},
         0,
         2020004,
         {{"方案3", "08 20 ", "2", "1"}, {"方案组合", "08 20 ", "2", "1"}},
         "08 "},
        {"mode 0: each value once, ascending",
         {1, 2, 3, 4, 5},
         0,
         2020004,
         {{"方案1", "05 08 ", "2", "2"},
          {"方案2", "08 11 ", "2", "2"},
          {"方案3", "08 20 ", "2", "1"},
          {"方案4", "05 ", "1", "1"},
          {"方案5", "01 20 ", "2", "0"},
          {"方案组合", "01 05 08 11 20 ", "5", "3"}},
         "05 08 11 "},
        {"mode 2: the value of three schemes first",
         {1, 2, 3, 4, 5},
         2,
         2020004,
         {{"方案1", "05 08 ", "2", "2"},
          {"方案2", "08 11 ", "2", "2"},
          {"方案3", "08 20 ", "2", "1"},
          {"方案4", "05 ", "1", "1"},
          {"方案5", "01 20 ", "2", "0"},
          {"方案组合", "08 05 20 01 11 ", "5", "3"}},
         "08 05 11 "},
        {"the chosen order is kept; 预测期 counts nothing",
         {5, 1},
         0,
         std::nullopt,
         {{"方案5", "01 20 ", "2", "未知"},
          {"方案1", "05 08 ", "2", "未知"},
          {"方案组合", "01 05 08 20 ", "4", "未知"}},
         ""},
    };
    put(0, five);
    for (const compare_case& c : cases) {
        SCOPED_TRACE(c.name);
        const fazh_grid g = fill_fabj_grid(request(0, c.schemes, 2, c.mode), c.period);
        ASSERT_EQ(g.rows, static_cast<int32_t>(c.rows.size()) + 1);
        EXPECT_EQ(row_texts(g, 0), (std::vector<std::string>{"方案", "杀号列表", "杀号个数", "杀错个数"}));
        for (size_t r = 0; r < c.rows.size(); ++r)
            EXPECT_EQ(row_texts(g, static_cast<int32_t>(r) + 1), c.rows[r]);
        // The combination is the last row and its list is in column 1.
        EXPECT_EQ(red_items(g.at(g.rows - 1, 1)), c.combination_red);
        EXPECT_TRUE(g.failure.empty());
    }
}

TEST_F(scheme_compare_test, a_kill_of_tail_3_errs_once_in_its_scheme_and_twice_in_the_combination) {
    // The first draw holds 13 and 23, two numbers that end in 3. The scheme row counts the wrong
    // kill itself, so 1, while the combination row counts the drawn numbers it hits, so 2.
    fill_work_dm({{13, 23, 4, 6, 7, 1, 2}, {1, 2, 4, 5, 6, 1, 2}});
    put(2, {{1, {"3"}}});
    const fazh_grid g = fill_fabj_grid(request(2, {1}, 1), 2020001);
    EXPECT_EQ(row_texts(g, 1), (std::vector<std::string>{"方案1", "3 ", "1", "1"}));
    EXPECT_EQ(row_texts(g, 2), (std::vector<std::string>{"方案组合", "3 ", "1", "2"}));
    EXPECT_EQ(g.at(1, 1).step_sample, "01");
}

TEST_F(scheme_compare_test, a_digit_kind_lists_plain_numbers) {
    // Must be set before the fill, which picks the number format by it. Only the list loses its
    // leading zeros; the step sample stays "01".
    cp_styles[0].lotto_type = 0;
    put(0, five);
    const fazh_grid g = fill_fabj_grid(request(0, {1}, 2), 2020004);
    EXPECT_EQ(row_texts(g, 1), (std::vector<std::string>{"方案1", "5 8 ", "2", "2"}));
    EXPECT_EQ(g.at(1, 1).step_sample, "01");
}

TEST_F(scheme_compare_test, the_custom_kill_counts_the_indicator_value_among_three_character_values) {
    // Values of this type are set right-aligned in three characters, each followed by a space, so
    // 3 and 7 read "  3   7 ". A kill is wrong when it equals the indicator's value in that
    // period.
    put(3, {{1, {"3", "7"}}});
    fazh_request r = request(3, {1}, 2);
    r.indicator = "z_num1";
    const fazh_grid g = fill_fabj_grid(r, 2020002); // z_num1 is 3 there
    EXPECT_EQ(row_texts(g, 1), (std::vector<std::string>{"方案1", "  3   7 ", "2", "1"}));
    EXPECT_EQ(red_items(g.at(1, 1)), "  3 ");
    EXPECT_EQ(g.indicator_value, "3");
    // An indicator that does not compile raises an exception, unlike a broken scheme formula,
    // which is reported in the grid's failure text.
    r.indicator = "z_num1+";
    EXPECT_THROW(fill_fabj_grid(r, 2020002), engine_error);
}

TEST_F(scheme_compare_test, the_combination_by_period_ends_with_the_coming_draw) {
    put(0, five);
    // Both are taken before the fill, which has to leave the draws and the cursor exactly as it
    // found them.
    const std::vector<tdm_rec> before = records_of(*work_dm);
    const cursor_state cursor = cursor_now();
    fazh_request r = request(0, {1, 5}, 2);
    const fazh_grid g = fill_fazh_grid(r, 2020004);
    // A header, the periods 2020004 to 2020006 and the coming draw make 5 rows; number, period,
    // draw, two schemes and the combination make 6 columns.
    ASSERT_EQ(g.rows, 5);
    ASSERT_EQ(g.cols, 6);
    const auto texts = [&](int32_t row) {
        std::vector<std::string> out;
        for (int32_t c = 0; c < g.cols; ++c)
            out.push_back(g.at(row, c).text);
        return out;
    };
    EXPECT_EQ(texts(0), (std::vector<std::string>{"序号", "期号", "前区", "方案1", "方案5", "方案组合"}));
    EXPECT_EQ(texts(1), (std::vector<std::string>{"1", "2020004", "05 08 11 16 29 ", "05 08 ", "01 20 ",
                                                  "01 05 08 20 "}));
    EXPECT_EQ(red_items(g.at(2, 5)), "01 08 ");
    EXPECT_EQ(texts(4), (std::vector<std::string>{"4", "预测期", "", "05 08 ", "01 20 ", "01 05 08 20 "}));
    // The coming draw has no numbers yet, so its kills are listed but none can be red.
    EXPECT_EQ(red_items(g.at(4, 5)), "");
    EXPECT_TRUE(same_records(records_of(*work_dm), before));
    EXPECT_EQ(cursor_now(), cursor);

    // The same request on four threads has to give the same cell texts in the same rows.
    r.threads = 4;
    const fazh_grid parallel = fill_fazh_grid(r, 2020004);
    for (int32_t row = 0; row < g.rows; ++row)
        EXPECT_EQ(
            [&] {
                std::vector<std::string> out;
                for (int32_t c = 0; c < parallel.cols; ++c)
                    out.push_back(parallel.at(row, c).text);
                return out;
            }(),
            texts(row));
}

TEST_F(scheme_compare_test, a_formula_in_error_stops_the_fill_with_the_table_restored) {
    // Scheme 1 fails at its second formula, after a good one, and scheme 2 already at its first,
    // so both early and late errors are covered.
    put(0, {{1, {"8", "(("}}, {2, {"[q](", "1"}}});
    const std::vector<tdm_rec> before = records_of(*work_dm);
    const cursor_state cursor = cursor_now();
    for (int32_t scheme : {1, 2}) {
        const fazh_grid by_period = fill_fazh_grid(request(0, {scheme}, 2), 2020004);
        EXPECT_EQ(by_period.failure, "公式有误");
        // Only the header row is left by the fill by period, and the comparison below leaves the
        // scheme's list empty, so no partial result is shown.
        EXPECT_EQ(by_period.rows, 1);
        const fazh_grid one = fill_fabj_grid(request(0, {scheme}, 2), 2020004);
        EXPECT_EQ(one.failure, "公式有误");
        EXPECT_EQ(one.at(1, 1).text, "");
    }
    // Checked after four failed fills: the error path has to restore the draws and the cursor too.
    EXPECT_TRUE(same_records(records_of(*work_dm), before));
    EXPECT_EQ(cursor_now(), cursor);
}

TEST_F(scheme_compare_test, choices_outside_the_lists_are_refused_before_the_table_changes) {
    put(0, five);
    // In order: a period that is not in the history, the coming draw as a start period, a scheme
    // above the tenth, and 31 formulas where the type has room for 30.
    EXPECT_THROW(fill_fabj_grid(request(0, {1}, 2), 2019999), range_error);
    EXPECT_THROW(fill_fazh_grid(request(0, {1}, 2), PREDICT_QH), range_error);
    EXPECT_THROW(fill_fabj_grid(request(0, {11}, 2), 2020004), range_error);
    EXPECT_THROW(fill_fabj_grid(request(2, {1}, 31), 2020004), range_error);
    EXPECT_EQ(fazh_capacity(2), 30);
    EXPECT_EQ(fazh_capacity(3), 100);
}

TEST_F(scheme_compare_test, small_texts_of_the_dialogs) {
    EXPECT_EQ(fazh_scheme_number("方案10"), 10);
    EXPECT_EQ(fazh_scheme_number("方案3"), 3);
    // The text is cut after six fields, so the draw's five main numbers are followed by just one
    // more before the dots.
    EXPECT_EQ(fabj_draw_text(2020004), "05 08 11 16 29 03 ..."); // the first six fields
    EXPECT_EQ(fabj_draw_text(std::nullopt), "尚未开奖");
    const std::vector<std::string> widths = fazh_width_items();
    EXPECT_EQ(widths.front(), "默认");
    EXPECT_EQ(widths[1], "50");
    EXPECT_EQ(widths[8], "150");
    EXPECT_EQ(widths.back(), "1000");
}

TEST_F(scheme_compare_test, exports_take_the_labels_and_lists) {
    put(0, five);
    const fazh_grid one = fill_fabj_grid(request(0, {1, 4}, 2), 2020004);
    // Only the label and the list are exported, not the two counts, and the period text given by
    // the caller goes into the heading.
    EXPECT_EQ(fabj_export_rows(one, 0, "2020004"),
              (std::vector<std::vector<std::string>>{{"方案", "红码杀号（分析期号：2020004）"},
                                                     {"方案1", "05 08 "},
                                                     {"方案4", "05 "},
                                                     {"方案组合", "05 08 "}}));
    // Starting at the last period leaves a header, that period and the coming draw, hence three
    // rows. Without the scheme columns a row has number, period, draw and combination; with them
    // it has two more.
    const fazh_grid by_period = fill_fazh_grid(request(0, {1, 4}, 2), 2020006);
    const auto some = fazh_export_rows(by_period, false);
    ASSERT_EQ(some.size(), 3u);
    EXPECT_EQ(some[1], (std::vector<std::string>{"1", "2020006", "03 10 11 25 34 ", "05 08 "}));
    EXPECT_EQ(fazh_export_rows(by_period, true)[1].size(), 6u);
}
