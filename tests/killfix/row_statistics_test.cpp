/*
 * Checks the frequency statistics over one row of a kill grid and the statistics window over its
 * last periods. Each test builds a small grid by hand, with period rows first and the prediction
 * row last, and passes it to tdsh_row_statistic or tdsh_tj_lines. The scope from
 * tdsh_row_stat_scope decides which values are listed and how they are written; a test may alter
 * it before the call. The results are compared as finished text, so separators and order matter as
 * much as the counts.
 */
#include <gtest/gtest.h>

#include "core/errors.h"
#include "core/globals.h"
#include "killfix/row_statistics.h"
#include "killfix_support.h"

namespace {

class row_statistics_test : public killfix_test {
protected:
    void SetUp() override {
        killfix_test::SetUp();
        // Follows the base setup and selects the layout whose values run from 1 to 80; the lists
        // and averages below rely on that range.
        use_layout(keno_layout);
    }
};

TEST_F(row_statistics_test, a_row_lists_its_counts_by_value_and_by_count) {
    // The first cell carries a mark after its number and still counts as 7, which makes 7 occur
    // three times.
    const tdsh_grid g = hand_grid(tdsh_tab::hmsh, {{"2020001", {"07    正确", "07", "15", "07", "30"}},
                                                   {"预测期", {"1", "2", "3", "4", "5"}}});
    const row_stat_result st =
        tdsh_row_statistic(tdsh_tab::hmsh, g, 1, 5, tdsh_row_stat_scope(tdsh_tab::hmsh, 0, 0, 0));
    EXPECT_TRUE(st.by_value.starts_with("1（0）；2（0）；3（0）；4（0）；5（0）；6（0）；7（3）；8（0）；"));
    EXPECT_NE(st.by_value.find("；15（1）；"), std::string::npos);
    EXPECT_NE(st.by_value.find("；30（1）；"), std::string::npos);
    EXPECT_TRUE(st.by_value.ends_with("；80（0）；"));
    // Sorted by falling count, and equal counts by rising value: 15 comes before 30, then the
    // values with count 0 start again at 1.
    EXPECT_TRUE(st.by_count.starts_with("7（3）；15（1）；30（1）；1（0）；2（0）；"));
    EXPECT_EQ(st.caption, "第2020001期　　　　多公式运算结果频率统计");
    // The row label goes between 第 and 期 unchanged, so the prediction row ends up with 期 twice.
    EXPECT_EQ(
        tdsh_row_statistic(tdsh_tab::hmsh, g, 2, 5, tdsh_row_stat_scope(tdsh_tab::hmsh, 0, 0, 0)).caption,
        "第预测期期　　　　多公式运算结果频率统计");
}

TEST_F(row_statistics_test, only_period_and_prediction_rows_may_be_counted) {
    struct row {
        int32_t row;
        bool ok;
    };
    // With 3 periods the valid rows are 1 to 4: row 0 is the header and row 4 the prediction row.
    for (const row& c :
         {row{-1, false}, row{0, false}, row{1, true}, row{4, true}, row{5, false}, row{6, false}})
        EXPECT_EQ(row_stat_row_ok(c.row, 3), c.ok) << c.row;
}

TEST_F(row_statistics_test, bad_cells_end_the_statistic) {
    const row_stat_scope scope = tdsh_row_stat_scope(tdsh_tab::hmsh, 0, 0, 0);
    EXPECT_THROW(
        tdsh_row_statistic(tdsh_tab::hmsh, hand_grid(tdsh_tab::hmsh, {{"预测期", {"x"}}}), 1, 1, scope),
        convert_error);
    EXPECT_THROW(
        tdsh_row_statistic(tdsh_tab::hmsh, hand_grid(tdsh_tab::hmsh, {{"预测期", {"81"}}}), 1, 1, scope),
        range_error);
    // Inside the count table but outside the listed range: counted, not listed.
    const row_stat_result st =
        tdsh_row_statistic(tdsh_tab::hmsh, hand_grid(tdsh_tab::hmsh, {{"预测期", {"0"}}}), 1, 1, scope);
    EXPECT_TRUE(st.by_value.starts_with("1（0）；"));
}

TEST_F(row_statistics_test, base_lists_in_a_group_style_list_ascending_codes_with_three_digits) {
    // Codes have three digits here, so the cell "12" is counted and listed as 012.
    main_count = 3;
    const tdsh_grid g = hand_grid(tdsh_tab::ddtj, {{"预测期", {"12", "210", "589", "12"}}});
    const row_stat_result st =
        tdsh_row_statistic(tdsh_tab::ddtj, g, 1, 4, tdsh_row_stat_scope(tdsh_tab::ddtj, 0, 0, 1));
    EXPECT_TRUE(st.by_value.starts_with("000（0）；001（0）；"));
    // 012 stays at 2 because 210 is not sorted into it; in this style 210 is left out of the list,
    // as is 010, whose digits fall. 000 shows that equal digits are allowed.
    EXPECT_NE(st.by_value.find("012（2）；"), std::string::npos);
    EXPECT_NE(st.by_value.find("589（1）；"), std::string::npos);
    EXPECT_EQ(st.by_value.find("210（"), std::string::npos);
    EXPECT_EQ(st.by_value.find("010（"), std::string::npos);
    EXPECT_TRUE(st.by_count.starts_with("012（2）；589（1）；000（0）；"));
    // The last scope argument is 0 instead of 1, and with it 210 gets an entry of its own.
    const row_stat_result single =
        tdsh_row_statistic(tdsh_tab::ddtj, g, 1, 4, tdsh_row_stat_scope(tdsh_tab::ddtj, 0, 0, 0));
    EXPECT_NE(single.by_value.find("210（1）；"), std::string::npos);
}

TEST_F(row_statistics_test, a_pattern_target_lists_its_value_names) {
    // The label kind and the names are replaced by hand, so cells are matched by name and the
    // by-value list follows the order of value_names.
    row_stat_scope scope = tdsh_row_stat_scope(tdsh_tab::xtjs, 0, 2, 0);
    scope.label = row_stat_scope::names;
    scope.value_names = {"奇奇奇", "奇奇偶", "奇偶奇"};
    const tdsh_grid g = hand_grid(tdsh_tab::xtjs, {{"预测期", {"奇偶奇", "奇偶奇", "奇奇奇"}}});
    const row_stat_result st = tdsh_row_statistic(tdsh_tab::xtjs, g, 1, 3, scope);
    EXPECT_EQ(st.by_value, "奇奇奇（1）；奇奇偶（0）；奇偶奇（2）；");
    EXPECT_EQ(st.by_count, "奇偶奇（2）；奇奇奇（1）；奇奇偶（0）；");
}

TEST_F(row_statistics_test, the_statistics_window_counts_the_last_periods_then_their_totals) {
    const tdsh_grid g = hand_grid(tdsh_tab::hmsh, {{"2020001", {"01", "01", "02"}},
                                                   {"2020002", {"03    正确", "03", "03"}},
                                                   {"预测期", {"05", "05", "06"}}});
    // Looks at the last 1 period, the prediction row, and keeps values killed 2 to 100 times: 5
    // occurs twice and stays, 6 occurs once and drops out. The second statistic then counts the
    // kept values, hence a total of 1.
    const std::vector<std::string> one = tdsh_tj_lines(g, 2, 3, 1, 2, 100, false);
    ASSERT_GE(one.size(), 3u);
    EXPECT_EQ(one[0], "5 ");
    EXPECT_EQ(one[1], "针对以上结果的二次统计");
    EXPECT_EQ(one[2], "====总共1次，平均0次====");
    EXPECT_TRUE(one[3].starts_with("共0次：1,2,3,4,6,"));
    EXPECT_EQ(one[4], "共1次：5,");

    // Three periods, oldest first, with bounds 1 to 2 and two-digit output. 03 occurs three times,
    // above the upper bound, so its period gives an empty line and not a missing one.
    const std::vector<std::string> three = tdsh_tj_lines(g, 2, 3, 3, 1, 2, true);
    EXPECT_EQ(three[0], "01 02 ");
    EXPECT_EQ(three[1], "");
    EXPECT_EQ(three[2], "05 06 ");
}

TEST_F(row_statistics_test, the_average_rounds_halves_up) {
    // 50 kills over 80 numbers: 0.625 + 0.5 gives 1; 40 kills: 0.5 + 0.5 gives 1; 39 gives 0.
    struct row {
        int32_t kills;
        std::string line;
    };
    for (const row& c : {row{50, "====总共50次，平均1次===="}, row{40, "====总共40次，平均1次===="},
                         row{39, "====总共39次，平均0次===="}}) {
        std::vector<std::string> cells;
        for (int32_t i = 1; i <= c.kills; ++i)
            cells.push_back(std::to_string(i));
        // The cells are all different and the lower bound is 1, so each kill is kept and the total
        // equals the number of cells. There is no period before the prediction row, which puts the
        // totals at index 2.
        const tdsh_grid g = hand_grid(tdsh_tab::hmsh, {{"预测期", cells}});
        const std::vector<std::string> lines = tdsh_tj_lines(g, 0, c.kills, 1, 1, 100, false);
        EXPECT_EQ(lines[2], c.line);
    }
}

} // namespace
