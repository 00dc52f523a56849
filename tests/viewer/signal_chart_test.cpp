/*
 * Follows a viewed column on its way to a signal chart: build_ftc_series derives a series from
 * column 23 and also stores it in FTC_PLOT_COLUMN, build_signal_grid sorts a series into columns
 * of equal signals, and a style function colours the cells. Titles, thresholds and indicator codes
 * are checked beside it, and the paging and zoom tests need no table. The fixture refills the
 * global work_dm before each of its tests. The grid overload that reads the table needs
 * build_ftc_series first, since it takes its values from the plotted column.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/draw/draw_table.h"
#include "core/globals.h"
#include "formula/tree/tree_routines.h"
#include "history_fixture.h"
#include "viewer/chart_paging.h"
#include "viewer/signal_runs.h"
#include "viewer/signal_series.h"
#include "viewer/viewer_lists.h"

namespace {

// Seven periods from 2020001 whose viewed values (column 23) are 3 5 3 3 7 -3 5.
const std::vector<int32_t> small_values{3, 5, 3, 3, 7, -3, 5};

class signal_chart_test : public ::testing::Test {
protected:
    void SetUp() override {
        use_layout(keno_layout);
        // All seven draws are alike, so the differences between records come from column 23 alone.
        fill_work_dm(std::vector<std::vector<int>>(small_values.size(), std::vector<int>{1, 2, 3}));
        // The callback is asked once per record and finds its value through the cursor, which
        // counts from 1 where the vector counts from 0.
        fill_value_column(23, [] { return small_values[work_dm->rec_no() - 1]; });
    }
};

TEST_F(signal_chart_test, derived_series) {
    struct series_case {
        kline_type type;
        int32_t k;
        std::vector<int32_t> expected;
    };
    // Worked on 3 5 3 3 7 -3 5: the last 5 was seen at record 2, with four records between, so its
    // omission is 4. The omission amplitudes are the steps of the omission row. Tails and
    // remainders keep the sign, as % does in C++: -3 by 2 gives -1.
    const series_case cases[] = {
        {kline_type::cgd, 0, small_values},
        {kline_type::zfd, 0, {3, 2, 2, 0, 4, 10, 8}}, // the first record: |v|
        // A value never seen before at record r: r - 1; the previous record equal: 0.
        {kline_type::yld, 0, {0, 1, 1, 0, 4, 5, 4}},
        {kline_type::ylzfd, 0, {0, 1, 0, 1, 4, 1, 1}},
        {kline_type::wsd, 0, {3, 5, 3, 3, 7, -3, 5}},
        {kline_type::ysd, 2, {1, 1, 1, 1, 1, -1, 1}},
        {kline_type::ysd, 4, {3, 1, 3, 3, 3, -3, 1}},
    };
    for (const series_case& c : cases) {
        SCOPED_TRACE(ftc_type_word(c.type, c.k));
        work_dm->set_rec_no(3);
        ftc_points p = build_ftc_series(*work_dm, 23, c.type, c.k);
        EXPECT_EQ(p.values, c.expected);
        // The result is returned and also written to the plot column. The source column must stay
        // untouched, since the next case derives from it again.
        EXPECT_EQ(column_values(*work_dm, FTC_PLOT_COLUMN), c.expected);
        EXPECT_EQ(p.periods.front(), 2020001);
        EXPECT_EQ(p.periods.back(), 2020007);
        EXPECT_EQ(work_dm->rec_no(), 3);
    }
}

TEST_F(signal_chart_test, omission_of_a_long_series_matches_stepping_back) {
    std::vector<int32_t> v;
    // The i / 13 term shifts the pattern now and then, so the gaps between equal values are not
    // all the same.
    for (int i = 0; i < 300; ++i)
        v.push_back((i * 7 + i / 13) % 11);
    const std::vector<int32_t> o = zbpxz_value_omission(v);
    for (size_t r = 0; r < v.size(); ++r) {
        size_t back = r;
        // Stops just after the nearest earlier equal value: if that is index 1 and r is 5, back is
        // 2 and the omission 3. Reaching 0 means there is none, and r itself is the answer.
        while (back > 0 && v[back - 1] != v[r])
            --back;
        EXPECT_EQ(o[r], back == 0 ? int32_t(r) : int32_t(r - back)) << r;
    }
}

TEST_F(signal_chart_test, titles_labels_and_thresholds) {
    EXPECT_EQ(ftc_title("z_hz", kline_type::cgd, 0), "z_hz常规图的走势图");
    EXPECT_EQ(ftc_title("和值", kline_type::ysd, 7), "和值除7余数图的走势图");
    EXPECT_EQ(ftc_point_label(2020001), "2020001");
    EXPECT_EQ(ftc_point_label(PREDICT_QH), "预测区");

    struct threshold_case {
        kline_type type;
        int32_t lo, hi, k, expected;
    };
    // For 常规 the threshold is the middle of the range: 2 + 10 halves to 6, and the odd sum 11
    // gives 5 + 1 = 6. The remainder cases follow the divisor and not the range: 5, 4 and 2 give
    // 2, 2 and 1.
    const threshold_case cases[] = {
        {kline_type::cgd, 1, 10, 0, 6},  {kline_type::cgd, 2, 10, 0, 6},
        {kline_type::cgd, -5, 2, 0, 0}, // -3 div 2 + 1
        {kline_type::cgd, -6, 2, 0, -2}, {kline_type::zfd, 1, 10, 0, 5},
        {kline_type::yld, 1, 10, 0, 20}, {kline_type::ylzfd, 1, 10, 0, 20},
        {kline_type::wsd, 1, 10, 0, 5},  {kline_type::ysd, 1, 10, 5, 2},
        {kline_type::ysd, 1, 10, 4, 2},  {kline_type::ysd, 1, 10, 2, 1},
    };
    for (const threshold_case& c : cases) {
        SCOPED_TRACE(ftc_type_word(c.type, c.k) + std::to_string(c.lo));
        EXPECT_EQ(ftc_dxd_threshold(c.type, c.lo, c.hi, c.k), c.expected);
    }
}

TEST_F(signal_chart_test, indicator_code_of_every_kline_type) {
    struct code_case {
        kline_type type;
        const char* code;
        const char* name;
    };
    const code_case cases[] = {
        {kline_type::cgd, "z_hz", "和值"},          {kline_type::zfd, "zf(z_hz)", "和值振幅"},
        {kline_type::yld, "ylz(z_hz)", "和值遗漏"}, {kline_type::ylzfd, "zf(ylz(z_hz))", "和值遗漏振幅"},
        {kline_type::wsd, "(z_hz)%10", "和值尾数"}, {kline_type::ysd, "(z_hz)%7", "和值除7余数"},
    };
    for (const code_case& c : cases) {
        // The divisor is passed in every case, but only the remainder type uses it. The brackets
        // around the code keep a compound formula together as the left side of %.
        zbcode_pair p = ftc_zbcode(c.type, "z_hz", "和值", "7");
        EXPECT_EQ(p.code, c.code);
        EXPECT_EQ(p.name, c.name);
    }
}

std::vector<int32_t> periods_from(int32_t first, size_t n) {
    std::vector<int32_t> p;
    for (size_t i = 0; i < n; ++i)
        p.push_back(first + int32_t(i));
    return p;
}

TEST_F(signal_chart_test, signal_runs) {
    // Six equal falls fill column 1 and open column 2, which gets its period in row 0.
    signal_grid g = build_signal_grid({4, 4, 3, 3, 2, 1}, periods_from(100, 6), signal_type::sjd, 0, false);
    // An equal value is no rise and the first one compares with itself, so all six count as falls.
    // A column holds five signals in rows 1 to 5, and the sixth moves on to column 2 under its own
    // period, 105. Column 0 holds no signals.
    ASSERT_EQ(g.column_count(), 3);
    EXPECT_EQ(g.text(0, 0), "");
    EXPECT_EQ(g.text(1, 0), "100");
    for (int row = 1; row <= 5; ++row)
        EXPECT_EQ(g.text(1, row), "O") << row;
    EXPECT_EQ(g.text(2, 0), "105");
    EXPECT_EQ(g.text(2, 1), "O");
    EXPECT_EQ(g.text(2, 2), "");

    // A first signal of 1 (an even value) leaves column 1 empty; a negative odd value is even's X.
    g = build_signal_grid({2, -3, 3}, periods_from(7, 3), signal_type::jod, 0, false);
    // Column 0, the empty column 1, the X column for 2 and -3, and the O column for 3, headed by
    // 9, the period of its first value.
    ASSERT_EQ(g.column_count(), 4);
    EXPECT_EQ(g.text(1, 0), "");
    EXPECT_EQ(g.text(1, 1), "");
    EXPECT_EQ(g.text(2, 0), "7");
    EXPECT_EQ(g.text(2, 1), "X");
    EXPECT_EQ(g.text(2, 2), "X");
    EXPECT_EQ(g.text(3, 0), "9");
    EXPECT_EQ(g.text(3, 1), "O");

    // 大小: at the threshold is big; words instead of symbols.
    g = build_signal_grid({5, 4, 6}, periods_from(1, 3), signal_type::dxd, 5, true);
    // Each change of signal opens a new column, so three alternating values stand side by side in
    // row 1.
    EXPECT_EQ(g.text(1, 1), "大");
    EXPECT_EQ(g.text(2, 1), "小");
    EXPECT_EQ(g.text(3, 1), "大");

    // 质合: 1 counts as prime, 0 and negatives do not.
    g = build_signal_grid({1, 0, -7}, periods_from(1, 3), signal_type::zhd, 0, true);
    EXPECT_EQ(g.text(1, 1), "质");
    // 0 and -7 give the same signal, so they share column 2 in rows 1 and 2.
    EXPECT_EQ(g.text(2, 1), "合");
    EXPECT_EQ(g.text(2, 2), "合");

    // From the working table's plotted column, without moving the cursor.
    work_dm->set_rec_no(2);
    // Has to run before the grid is built, because this overload reads the plotted column and not
    // column 23.
    build_ftc_series(*work_dm, 23, kline_type::cgd, 0);
    g = build_signal_grid(*work_dm, signal_type::sjd, 0, true);
    EXPECT_EQ(g.text(1, 1), "降"); // the first record compares with itself
    EXPECT_EQ(g.text(2, 0), "2020002");
    EXPECT_EQ(g.text(2, 1), "升");
    EXPECT_EQ(work_dm->rec_no(), 2);
}

TEST_F(signal_chart_test, signal_cell_colours) {
    const signal_rgb green{148, 226, 197}, white{255, 255, 255}, red{255, 0, 0}, blue{0, 0, 255};
    // Row 0 holds the periods and, like column 0, has the green background; its text is not bold.
    EXPECT_EQ(ftc_signal_cell_style(3, 0, "2020001").background, green);
    EXPECT_FALSE(ftc_signal_cell_style(3, 0, "2020001").bold);
    // The colour goes by the text alone, so a symbol and the words of its side look the same
    // whatever the signal type.
    for (const char* t : {"O", "降", "奇", "质", "大"}) {
        EXPECT_EQ(ftc_signal_cell_style(2, 1, t).text, red) << t;
        EXPECT_EQ(ftc_signal_cell_style(2, 1, t).background, white) << t;
    }
    for (const char* t : {"X", "升", "偶", "合", "小"})
        EXPECT_EQ(ftc_signal_cell_style(2, 4, t).text, blue) << t;
    EXPECT_EQ(ftc_signal_cell_style(0, 1, "").background, green);
    EXPECT_TRUE(ftc_signal_cell_style(2, 1, "X").bold);
}

TEST(chart_paging, last_page_scroll_and_zoom) {
    ftc_window w = ftc_last_page(1705, 70);
    // The last 70 of 1705 points start at 1705 - 70 + 1 = 1636, and both ends of the axis are
    // shown.
    EXPECT_EQ(w.position, 1636);
    EXPECT_EQ(w.bar_max, 1704);
    EXPECT_EQ(w.axis_min, 1636);
    EXPECT_EQ(w.axis_max, 1705);

    // A series that fits one page: nothing to scroll, shown from x = 0.
    ftc_window small = ftc_last_page(70, 70);
    EXPECT_EQ(small.bar_max, 0);
    EXPECT_EQ(small.position, 0);
    EXPECT_EQ(small.axis_min, 0);
    EXPECT_EQ(small.axis_max, 69);
    // With the bar's maximum at 0 there is no room to move, so zooming is refused in both
    // directions.
    EXPECT_FALSE(ftc_zoom(small, 5));
    EXPECT_FALSE(ftc_zoom(small, -5));

    auto z = ftc_zoom(w, 5);
    ASSERT_TRUE(z);
    // A positive step shortens the page and moves the left edge by the same 5, so the right end
    // stays at 1705.
    EXPECT_EQ(z->page, 65);
    EXPECT_EQ(z->window.position, 1641);
    EXPECT_EQ(z->window.axis_min, 1641);
    int zooms = 1;
    while (auto next = ftc_zoom(z->window, 5)) {
        z = next;
        ++zooms;
    }
    // Thirteen steps of 5 lead from 1636 to 1701 and shrink the page from 70 to 5.
    EXPECT_EQ(zooms, 13); // the axis minimum stops at 1701: 1706 would pass the bar's maximum
    EXPECT_EQ(z->window.axis_min, 1701);
    EXPECT_EQ(z->page, 5);

    ftc_window start = ftc_scrolled(w, 3, 70);
    EXPECT_EQ(start.axis_min, 3);
    EXPECT_EQ(start.axis_max, 72);
    EXPECT_FALSE(ftc_zoom(start, -5)); // 3 - 5 is below the bar's minimum
    // Starting from 5 the step lands exactly on the minimum 0, which is still allowed, and the
    // page grows to 75.
    auto out = ftc_zoom(ftc_scrolled(w, 5, 70), -5);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->page, 75);
    EXPECT_EQ(out->window.position, 0);
}

TEST(viewer_lists, from_index_and_texts) {
    // The index counts from 0, so 1605 leaves 100 of 1705 records; with 100 or fewer it stays at
    // 0.
    EXPECT_EQ(last_100_from_index(1705), 1605);
    EXPECT_EQ(last_100_from_index(100), 0);
    EXPECT_EQ(last_100_from_index(40), 0);
    EXPECT_EQ(loaded_status_text("z_hz"), "z_hz的信号图");
    EXPECT_EQ(tab_status_text("和值", "数据分布图"), "和值的数据分布图");
    // Both ends of the range belong to the list.
    EXPECT_EQ(value_texts(-1, 2), (std::vector<std::string>{"-1", "0", "1", "2"}));
}

} // namespace
