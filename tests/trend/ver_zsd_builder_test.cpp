#include <gtest/gtest.h>

#include "core/draw/cp_styles.h"
#include "core/errors.h"
#include "core/globals.h"
#include "core/text/number_text.h"
#include "test_env.h"
#include "trend/ver_zsd_builder.h"
#include "vertical_chart_fixture.h"

namespace {

// Eight pixels a character: widths the tests can work out.
int32_t fixed_width(const std::string& s) {
    int32_t chars = 0;
    for (unsigned char ch : s)
        chars += (ch & 0xC0) != 0x80;
    return 8 * chars;
}

// A picture of r period rows (cells of 20 pixels, two header rows, a 10-pixel margin).
ver_zsd_picture rows_picture(int32_t r) {
    return {2000, 20 + 40 + 20 * r, 20, fixed_width};
}

class ver_zsd_builder : public ::testing::Test {
protected:
    void SetUp() override {
        use_vertical_chart_history();
        chart_def = vertical_chart();
    }
    void prepare(const std::string& from = "2020001", const std::string& to = "2020012") {
        chart.prepare(&chart_def, from, to);
    }
    const t_s_cell& at(int32_t col, int32_t row) const { return chart.grid().cell(col, row); }
    std::string text(int32_t col, int32_t row) const { return chart.grid().get_text(col, row); }

    tgrid_item chart_def;
    ver_zsd_chart chart;
};

} // namespace

TEST_F(ver_zsd_builder, every_kind_draws_its_cells) {
    work_dm->set_rec_no(5);
    prepare();
    chart.build(rows_picture(30));
    ASSERT_TRUE(chart.has_grid());
    EXPECT_EQ(work_dm->rec_no(), 5);
    EXPECT_EQ(chart.first_shown(), 1);
    const t_s_grid& g = chart.grid();
    EXPECT_EQ(g.layout_cols, 27);
    // Headers: 期数 over two rows, titles over their sub-columns, the labels below.
    EXPECT_EQ(text(0, 0), "期数");
    EXPECT_EQ(g.get_col_width(0), fixed_width("  出现总次数  "));
    EXPECT_EQ(text(1, 0), "号一");
    std::vector<std::string> labels;
    for (int32_t x = 1; x <= 8; ++x)
        labels.push_back(text(x, 1));
    EXPECT_EQ(labels, (std::vector<std::string>{"1-", "2", "3", "4", "5", "奇", "", "偶"}));
    EXPECT_EQ(text(20, 1), "a");
    EXPECT_EQ(text(21, 1), "b");
    EXPECT_EQ(text(9, 0), "");
    EXPECT_EQ(g.get_col_width(9), 20);
    EXPECT_EQ(g.get_col_width(22), fixed_width("    余数"));

    // Record 1 (row 2): value 0 in the first sub-column, omissions 1 elsewhere.
    EXPECT_EQ(text(0, 2), "2020001");
    EXPECT_EQ(text(1, 2), "0");
    EXPECT_EQ(at(1, 2).shape, shape_ellipse);
    EXPECT_EQ(at(1, 2).shape_color, rgb(255, 0, 0));
    EXPECT_EQ(at(1, 2).shape_pen_style, pen_clear);
    EXPECT_EQ(at(1, 2).font.color, color_white);
    EXPECT_EQ(at(1, 2).tag, 1);
    EXPECT_EQ(text(3, 2), "1");
    EXPECT_EQ(at(3, 2).tag, 0);
    EXPECT_EQ(at(3, 2).font.size, 8);
    EXPECT_EQ(at(3, 2).font.color, ver_zsd_omission_palette[0]);
    // 奇 in its sub-column; its omissions are not shown, so no bars either.
    EXPECT_EQ(text(6, 2), "奇");
    EXPECT_EQ(at(6, 2).shape_color, rgb(0, 0, 255));
    EXPECT_EQ(text(8, 2), "");
    EXPECT_EQ(at(8, 2).background, ver_zsd_row_palette[1]);
    // The spacer is white; the distribution ball is blue (colour 1), 21 gets none.
    EXPECT_EQ(at(9, 2).background, color_white);
    EXPECT_EQ(text(10, 2), "1");
    EXPECT_EQ(at(10, 2).shape_color, ver_zsd_mark_palette[1]);
    EXPECT_EQ(text(11, 2), "1");
    EXPECT_EQ(at(11, 2).shape, shape_none);
    // Group values with their colours, a replacement text, the odd numbers, 降 on record 1.
    EXPECT_EQ(text(20, 2), "1");
    EXPECT_EQ(text(21, 2), "2");
    EXPECT_EQ(at(21, 2).background, g.named_colors.colors[2]);
    EXPECT_EQ(text(22, 2), "一");
    EXPECT_EQ(at(22, 2).background, rgb(255, 142, 98));
    EXPECT_EQ(text(23, 2), "1,21,23,25,27,29,31,33,35,37,39");
    EXPECT_EQ(text(26, 2), "降");

    // Record 12 (row 13): 3 hit; every other value shows its omission on a grey bar, as none of
    // them comes again.
    EXPECT_EQ(text(3, 13), "3");
    const std::pair<int32_t, std::string> omissions[] = {{1, "2"}, {2, "3"}, {4, "1"}, {5, "6"}};
    for (const auto& [col, o] : omissions) {
        EXPECT_EQ(text(col, 13), o) << col;
        EXPECT_EQ(at(col, 13).background, ver_zsd_bar_colour) << col;
        EXPECT_EQ(at(col, 13).font.color, color_white) << col;
    }
    // Before a value's last hit its omission has no bar.
    EXPECT_EQ(text(1, 7), "4");
    EXPECT_EQ(at(1, 7).background, ver_zsd_row_palette[0]);
    // A line joins the balls of consecutive periods.
    EXPECT_TRUE(at(1, 2).has_link);
    EXPECT_EQ(at(1, 2).linked_cell, &at(1, 3));
    EXPECT_EQ(at(1, 2).link_width, 2);
    EXPECT_FALSE(at(6, 2).has_link);
}

TEST_F(ver_zsd_builder, the_first_shown_record_keeps_the_summary_rows_in_view) {
    struct case_t {
        int32_t r, first, selection_row;
    } cases[] = {
        {30, 1, 14}, // everything fits: the window's start
        {17, 2, 13}, // r = n + 5: the last period six rows above the bottom
        {12, 7, 8},
        {5, 12, 3}, // fewer than 7 rows: the last period, never past it
    };
    prepare();
    for (const case_t& c : cases) {
        chart.set_first_shown(0);
        chart.build(rows_picture(c.r));
        EXPECT_EQ(chart.first_shown(), c.first) << c.r;
        EXPECT_EQ(text(0, 2), std::to_string(2020000 + c.first)) << c.r;
        EXPECT_EQ(text(0, c.selection_row), "选号区") << c.r;
    }
    // Scrolled up: only period rows.
    chart.set_first_shown(1);
    chart.build(rows_picture(10));
    for (int32_t row = 2; row <= 11; ++row)
        EXPECT_EQ(text(0, row), std::to_string(2020000 + row - 1));
    EXPECT_EQ(text(0, 12), "");
}

TEST_F(ver_zsd_builder, statistics_rows_under_the_selection_row) {
    prepare();
    chart.build(rows_picture(30));
    EXPECT_EQ(text(0, 14), "选号区");
    EXPECT_EQ(at(22, 14).background, ver_zsd_row_palette[0]);
    EXPECT_EQ(at(9, 14).background, color_white);
    std::vector<std::string> titles, first_value, spread_one;
    for (int32_t row = 15; row <= 20; ++row) {
        titles.push_back(text(0, row));
        first_value.push_back(text(1, row));
        spread_one.push_back(text(10, row));
        EXPECT_EQ(at(5, row).background, ver_zsd_row_palette[size_t(row % 2)]);
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"出现总次数", "最大遗漏值", "平均遗漏值", "当前遗漏值",
                                                "最大连出值", ""}));
    // Value 1 (0 counts as 1) is hit at periods 1 2 7 8 10.
    EXPECT_EQ(first_value, (std::vector<std::string>{"5", "4", "1", "2", "2", ""}));
    EXPECT_EQ(spread_one, (std::vector<std::string>{"2", "8", "4", "2", "1", ""}));
    // 7 never comes up in the distribution column: its run is 0.
    EXPECT_EQ(text(16, 15), "0");
    EXPECT_EQ(text(16, 16), "12");
    EXPECT_EQ(text(16, 19), "0");
    // Three rows left under the selection row: the first three statistics only.
    chart.set_first_shown(0);
    chart.build(rows_picture(5));
    EXPECT_EQ(text(0, 4), "出现总次数");
    EXPECT_EQ(text(0, 6), "平均遗漏值");
    EXPECT_EQ(chart.grid().layout_rows, 7);
}

TEST(ver_zsd_hit_stats, gaps_runs_and_counts) {
    struct case_t {
        std::vector<int32_t> hits;
        int32_t n;
        ver_zsd_stats expect;
    } cases[] = {
        {{2, 6}, 10, {2, 3, 2, 3, 1}},          // periods 3 and 7 of ten
        {{0, 1, 2, 3}, 4, {4, 0, 0, 0, 4}},     // every period
        {{}, 7, {0, 7, 0, 7, 0}},               // never: run 0
        {{0, 1, 6, 7, 9}, 12, {5, 4, 1, 2, 2}}, // the oldest hit ends the walk
        {{3, 9}, 12, {2, 5, 4, 2, 1}},          // and misses before it are a gap
    };
    for (const case_t& c : cases)
        EXPECT_EQ(hit_stats(c.hits, c.n), c.expect) << c.hits.size() << " " << c.n;
}

TEST_F(ver_zsd_builder, the_selection_row_survives_a_rebuild_until_another_chart) {
    prepare();
    chart.build(rows_picture(30));
    // A selected value of the trend column, as the picture commands mark it.
    t_s_grid& g = chart.grid();
    g.cell(4, 14).tag = 1;
    g.cell(4, 14).text = "4";
    g.save_row(14);
    chart.build(rows_picture(30));
    EXPECT_EQ(text(4, 14), "4");
    EXPECT_EQ(at(3, 13).linked_cell, &at(4, 14)); // from the last ball into the selection
    chart.clear_saved_row = true;
    chart.build(rows_picture(30));
    EXPECT_EQ(text(4, 14), "");
    EXPECT_FALSE(chart.clear_saved_row);
    EXPECT_FALSE(at(3, 13).has_link);
}

TEST_F(ver_zsd_builder, the_prediction_row_and_a_digit_kind) {
    std::vector<std::vector<int>> draws = {{1, 2, 3}, {3, 3, 5}, {7, 7, 7}};
    use_layout({3, 0, 0, 9, 0, 0});
    cp_styles[cur_cp_index].lotto_type = 0;
    fill_work_dm(draws);
    work_dm->set_rec_no(3);
    work_dm->edit();
    work_dm->set_field(0, PREDICT_QH);
    tgrid_item digits;
    digits.columns = {chart_column("和", "z_num1", 0, 0, 0)};
    chart.prepare(&digits, "2020001", std::to_string(PREDICT_QH));
    chart.build(rows_picture(30));
    EXPECT_EQ(chart.grid().fixed_cols, 2);
    EXPECT_EQ(text(1, 0), "奖号");
    EXPECT_EQ(chart.grid().get_col_width(1), 3 * fixed_width(" 0 "));
    EXPECT_EQ(text(1, 3), "335");
    EXPECT_EQ(at(1, 2).background, ver_zsd_row_palette[0]);
    EXPECT_EQ(at(1, 3).background, ver_zsd_row_palette[1]);
    EXPECT_EQ(at(1, 4).background, ver_zsd_row_palette[2]);
    EXPECT_EQ(text(0, 4), "预测区");
    EXPECT_EQ(text(2, 4), "7");
}

TEST_F(ver_zsd_builder, columns_that_cannot_be_drawn) {
    // Sixty-one columns: every one has its own values.
    tgrid_item wide;
    for (int i = 0; i < 61; ++i)
        wide.columns.push_back(chart_column("c", "z_num1+" + std::to_string(i), 0, 0, 0));
    chart.prepare(&wide, "2020001", "2020012");
    chart.build(rows_picture(30));
    EXPECT_EQ(text(61, 2), "61");
    EXPECT_EQ(text(61, 13), "64");

    // Spans past the grid's 300 columns: the first that does not fit and those after it are left
    // out with one message; a negative 012路 value lands on 0.
    tgrid_item broad;
    titem_data_info road = chart_column("路", "0-z_num1", 1, 0, 0);
    road.tzstyle = 6;
    broad.columns = {road, chart_column("a", "z_num1", 1, 1, 200), chart_column("b", "z_num1", 1, 1, 200),
                     chart_column("c", "z_num1", 0, 0, 0)};
    {
        message_log log;
        chart.prepare(&broad, "2020001", "2020012");
        chart.build(rows_picture(30));
        ASSERT_EQ(log.texts.size(), 1u);
        EXPECT_NE(log.texts[0].find("第3列"), std::string::npos);
    }
    EXPECT_EQ(chart.columns().size(), 2u);
    EXPECT_EQ(chart.grid().layout_cols, 206);
    EXPECT_EQ(text(1, 2), "0"); // -1 mod 3 = -1, placed on 0
    EXPECT_EQ(at(1, 2).tag, 1);
    EXPECT_EQ(text(1, 4), "0"); // -3 mod 3 = 0

    // A distribution item that does not compile: one message, an empty picture, however often
    // the picture is built again.
    chart_def.columns[3].str_b = "z_num1\\nonsense(\\1";
    message_log log;
    work_dm->set_rec_no(4);
    prepare();
    for (int i = 0; i < 3; ++i)
        chart.build(rows_picture(30));
    EXPECT_EQ(log.texts, (std::vector<std::string>{"此图表中，第4列指标你无权限使用，或指标有误"}));
    EXPECT_FALSE(chart.has_grid());
    EXPECT_EQ(work_dm->rec_no(), 4);
    // A formula that raises (z_num1 is 1 on record 1): its error, once.
    chart_def.columns[3].str_b = "z_num1\\1";
    chart_def.columns[5].str_zb = "5/(z_num1-1)";
    log.texts.clear();
    prepare();
    chart.build(rows_picture(30));
    EXPECT_EQ(log.texts, (std::vector<std::string>{zero_divide_error().what()}));
    EXPECT_FALSE(chart.has_grid());
    EXPECT_EQ(work_dm->rec_no(), 4);
}

TEST_F(ver_zsd_builder, a_window_that_is_not_in_the_table_draws_nothing_quietly) {
    message_log log;
    const std::pair<std::string, std::string> windows[] = {
        {"", ""}, {"2020001", "2019999"}, {"x", "2020012"}, {"2020009", "2020003"}};
    for (const auto& [from, to] : windows) {
        prepare(from, to);
        chart.build(rows_picture(30));
        EXPECT_FALSE(chart.has_grid()) << from << " " << to;
    }
    EXPECT_TRUE(log.texts.empty());
}
