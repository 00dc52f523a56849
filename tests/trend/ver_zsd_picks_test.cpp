/*
 * Drives a vertical trend chart built from a small fixed history through cell clicks, zooming and
 * table export, and checks the text helpers for predicted numbers and picked values. The fixture
 * prepares and builds the chart, finds the selection row, and then sends clicks to ver_zsd_select,
 * which writes its marks into that same grid. A fixture test therefore calls build() before it
 * clicks or reads cells, and later clicks in a test see the marks of earlier ones. The tests
 * without the fixture call parsing and formatting functions directly, and some first set the
 * global area counts and ranges that those functions read.
 */
#include <gtest/gtest.h>

#include "combination/condition_imports.h"
#include "core/draw/cp_styles.h"
#include "core/globals.h"
#include "formula/globals.h"
#include "test_env.h"
#include "trend/ver_zsd_picks.h"
#include "vertical_chart_fixture.h"

namespace {

// Measures bytes, not characters, so a Chinese character in UTF-8 counts as 24 pixels. No font is
// involved, which keeps column widths the same on each machine.
int32_t eight_pixels(const std::string& s) {
    return 8 * static_cast<int32_t>(s.size());
}

class ver_zsd_picks : public ::testing::Test {
protected:
    void SetUp() override {
        // gtest makes a new fixture object for each test, so a test may alter chart_def without
        // the change reaching the next one.
        use_vertical_chart_history();
        chart_def = vertical_chart();
    }
    // The fixture chart over all twelve periods, with the selection row in view.
    void build() {
        // prepare() takes its columns from chart_def, so a test that wants a different column has
        // to change it before calling build().
        chart.prepare(&chart_def, "2020001", "2020012");
        chart.build({2000, 20 + 40 + 20 * 30, 20, eight_pixels});
        ASSERT_TRUE(chart.has_grid());
        // The loop counts with the member row, so the early return leaves it on the selection row,
        // where click() and text() expect it.
        for (row = 0; row < chart.grid().rows(); ++row)
            if (chart.grid().get_text(0, row) == "选号区")
                return;
        FAIL() << "no selection row";
    }
    // Changes the chart's own grid, so text() shows the result straight afterwards. The chart's
    // last record goes along because the colour formula of a distribution column is evaluated for
    // that period.
    ver_zsd_pick click(int32_t x, const std::string& current = "") {
        return ver_zsd_select(chart.grid(), chart.columns(), row, x, "样例之", current, chart.to_record());
    }
    std::string text(int32_t x) const { return chart.grid().get_text(x, row); }

    tgrid_item chart_def;
    ver_zsd_chart chart;
    int32_t row = 0;
};

} // namespace

// Grid columns of the fixture: 1..5 号一 (values 1..5), 6..8 奇偶 (奇 _ 偶), 9 空列, 10..19 分布
// (1..10), 20..21 分组, 22 余数, 23 列表, 24..26 升降.
TEST_F(ver_zsd_picks, the_column_under_a_cell_and_its_formula) {
    build();
    const std::vector<ver_zsd_column>& cols = chart.columns();
    struct case_t {
        int32_t x;
        int column;
        std::string formula, suffix;
    };
    // Grid column 0 and grid column 27 lie on either side of the data columns and give -1. In the
    // group column the formula depends on the exact cell: 21 is its second cell and gives the
    // second formula, z_num1*2.
    const case_t cases[] = {
        {0, -1, "", ""},
        {3, 0, "z_num1-1", ""},
        {7, 1, "jo(z_num1)", "奇偶"},
        {21, 4, "z_num1*2", "第2列(列名:b)"},
        {26, 7, "sj(z_num1)", "升降"},
        {27, -1, "", ""},
    };
    for (const case_t& c : cases) {
        const int i = ver_zsd_data_column(cols, {c.x, 5});
        EXPECT_EQ(i, c.column) << c.x;
        // An index of -1 cast to size_t would read far outside cols, so these cases end here.
        if (i < 0)
            continue;
        const ver_zsd_column_formula f = ver_zsd_formula_of(cols[size_t(i)], c.x);
        EXPECT_EQ(f.formula, c.formula) << c.x;
        EXPECT_EQ(f.suffix, c.suffix) << c.x;
    }
    // Column 3 is valid for row 5 above, so the -1 here comes from the negative row alone.
    EXPECT_EQ(ver_zsd_data_column(cols, {3, -1}), -1);
    // In column order, false marks the empty column (2), the distribution (3) and the list (6).
    // These are also columns whose clicks give no picked formula in the next test.
    const bool indicator[] = {true, true, false, false, true, true, false, true};
    for (size_t i = 0; i < cols.size(); ++i)
        EXPECT_EQ(ver_zsd_is_indicator(cols[i]), indicator[i]) << i;
}

TEST_F(ver_zsd_picks, clicks_in_the_selection_row) {
    // A colour formula that answers below zero still takes a palette colour.
    chart_def.columns[3].str_b = "z_num1\\z_num2\\z_num1-12";
    build();
    struct case_t {
        int32_t x;
        bool changed, cleared, picked, new_formula;
        int32_t value;
        std::string caption;
        std::vector<std::pair<int32_t, std::string>> texts; // selection-row texts afterwards
    };
    const std::string odd_caption = "样例之奇偶奇偶";
    // The cases run in this order on one grid, and each relies on the marks left by those before
    // it. For example, the second click on 8 clears only because the first one set it.
    const case_t cases[] = {
        // The second grid column of a feature value does nothing.
        {7, false, false, false, false, 0, "", {{6, ""}, {7, ""}, {8, ""}}},
        {6, true, false, true, true, 0, odd_caption, {{6, "奇"}, {8, ""}}},
        // Another value of the same column moves the pick; the formula stays.
        {8, true, false, true, false, 1, odd_caption, {{6, ""}, {8, "偶"}}},
        // A second click clears it.
        {8, true, true, false, false, 0, "", {{8, ""}}},
        {3, true, false, true, true, 3, "样例之号一", {{3, "3"}, {8, ""}}},
        // 分布图 keeps several picks.
        {12, true, false, false, false, 0, "", {{12, "3"}, {3, "3"}}},
        {15, true, false, false, false, 0, "", {{12, "3"}, {15, "6"}}},
        // 空列, 分组图, 数据单列, 列表 change nothing.
        {9, false, false, false, false, 0, "", {{9, ""}}},
        {20, false, false, false, false, 0, "", {{20, ""}}},
        {22, false, false, false, false, 0, "", {{22, ""}}},
        {23, false, false, false, false, 0, "", {{23, ""}}},
    };
    // Differs from the column's formula jo(z_num1) by one letter, so the first real pick must
    // report a new formula.
    std::string current = "jo(z_num1)x";
    for (const case_t& c : cases) {
        const ver_zsd_pick p = click(c.x, current);
        EXPECT_TRUE(p.error.empty()) << c.x;
        EXPECT_EQ(p.changed, c.changed) << c.x;
        EXPECT_EQ(p.cleared, c.cleared) << c.x;
        EXPECT_EQ(p.picked, c.picked) << c.x;
        EXPECT_EQ(p.new_formula, c.new_formula) << c.x;
        if (p.picked) {
            EXPECT_EQ(p.sel_value, c.value) << c.x;
            EXPECT_EQ(p.sel_caption, c.caption) << c.x;
            // Carries the formula into the next click, as a caller would. After the pick at 6 it
            // is jo(z_num1), so the pick at 8 reports no new formula, while the one at 3 switches
            // to z_num1-1.
            current = p.sel_formula;
        }
        for (const auto& [x, t] : c.texts) {
            EXPECT_EQ(text(x), t) << c.x << " at " << x;
            // Every handled click leaves the row in the spare row the next build restores.
            if (c.changed) {
                EXPECT_EQ(chart.grid().spare_cell(x).text, t) << c.x << " at " << x;
            }
        }
    }
    // The distribution clicks after the pick at 3 report picked as false, so the formula of 号一 is
    // still the current one.
    EXPECT_EQ(current, "z_num1-1");
    // 号一 is column 0: red; both 分布 picks take entry (4 - 12 mod 7) = 6 (last period's z_num1 is 4).
    const t_s_grid& g = chart.grid();
    EXPECT_EQ(g.cell(3, row).shape_color, rgb(255, 0, 0));
    EXPECT_EQ(g.cell(3, row).tag, 1);
    EXPECT_EQ(g.cell(3, row).shape, shape_ellipse);
    // 4 - 12 is -8, and the C++ remainder of -8 by 7 is -1, which cannot index a palette. The
    // expected colour is the one at the wrapped index 6.
    for (int32_t x : {12, 15})
        EXPECT_EQ(g.cell(x, row).shape_color, rgb(90, 68, 56)) << x;
    // The flags are indexed by the number itself, not by grid column: cells 12 and 15 hold the
    // numbers 3 and 6. Number 4, in between, was not clicked.
    EXPECT_TRUE(fbd_selected[3] && fbd_selected[6]);
    EXPECT_FALSE(fbd_selected[4]);
    EXPECT_EQ(fbd_active, 0);
    // A rebuild puts the picks back.
    chart.build({2000, 20 + 40 + 20 * 30, 20, eight_pixels});
    EXPECT_EQ(text(15), "6");
}

TEST_F(ver_zsd_picks, a_colour_formula_that_does_not_compile_leaves_the_row) {
    build();
    // Works on a copy: the chart was already built with a valid colour formula, and only the click
    // sees the broken one.
    std::vector<ver_zsd_column> cols = chart.columns();
    cols[3].info.str_b = "z_num1\\z_num2\\nosuch(";
    const ver_zsd_pick p = ver_zsd_select(chart.grid(), cols, row, 12, "", "", chart.to_record());
    EXPECT_EQ(p.error, "函数指标有误!");
    EXPECT_FALSE(p.changed);
    EXPECT_EQ(text(12), "");
}

TEST(ver_zsd_zoom, shrinks_to_four_and_grows_by_two) {
    std::vector<int32_t> sizes;
    // The size is stored after each call, so the starting 20 is not in the list. Eight calls bring
    // it down to 4, and the other four show that it stays there.
    for (int32_t s = 20, k = 0; k < 12; ++k)
        sizes.push_back(s = ver_zsd_zoom(s, false));
    EXPECT_EQ(sizes, (std::vector<int32_t>{18, 16, 14, 12, 10, 8, 6, 4, 4, 4, 4, 4}));
    EXPECT_EQ(ver_zsd_zoom(4, true), 6);
}

TEST_F(ver_zsd_picks, the_export_table) {
    build();
    // -1 asks for all columns, while an index such as 0 below asks for that single column next to
    // the period number.
    const ver_zsd_export all = ver_zsd_export_table(chart.columns(), -1);
    ASSERT_EQ(all.error, "");
    // One heading row plus twelve periods, so cells[n] belongs to record n without any offset.
    ASSERT_EQ(all.cells.size(), 13u);
    EXPECT_EQ(all.cells[0],
              (std::vector<std::string>{"期号", "号一", "奇偶", "", "分布", "分组", "余数", "奇数", "升降"}));
    // Record 1: z_num1 = 1; the 空列 stays empty. The 分布图 and the 列表 are written as shown:
    // the marked numbers in range (z_num2 = 21 is not) and the draw's odd numbers.
    EXPECT_EQ(all.cells[1], (std::vector<std::string>{"2020001", "0", "奇", "", "01", "1", "1",
                                                      "1,21,23,25,27,29,31,33,35,37,39", "降"}));
    EXPECT_EQ(all.cells[2][2], "偶");

    const ver_zsd_export one = ver_zsd_export_table(chart.columns(), 0);
    ASSERT_EQ(one.cells.size(), 13u);
    // The last period has z_num1 = 4, and the column's formula z_num1-1 turns that into 3.
    EXPECT_EQ(one.cells[12], (std::vector<std::string>{"2020012", "3"}));

    std::vector<ver_zsd_column> cols = chart.columns();
    cols[5].info.str_zb = "nosuch(";
    const ver_zsd_export failed = ver_zsd_export_table(cols, -1);
    // The message counts columns from 1, so cols[5] is reported as the sixth. One bad formula
    // empties the whole table instead of leaving a blank column.
    EXPECT_NE(failed.error.find("第6列“余数”"), std::string::npos) << failed.error;
    EXPECT_TRUE(failed.cells.empty());
}

TEST(ver_zsd_predict, the_mask_and_the_typed_numbers) {
    use_vertical_chart_history();
    EXPECT_EQ(predict_mask(6, 0), "00-00-00-00-00-00;_");
    EXPECT_EQ(predict_mask(2, 2), "00-00:00-00;_");
    // The parser takes the expected count and range from these globals, so they must be set before
    // it runs: three numbers from 1 to 80 and no second area.
    main_count = 3;
    sub_count = 0;
    main_min = 1;
    main_max = 80;
    struct case_t {
        std::string text;
        std::vector<int32_t> numbers;
        std::string message;
    };
    // Blanks around a number are accepted. Too few numbers give the same message as an empty
    // field, and positions in the range messages count from 1.
    const case_t cases[] = {
        {"03-17-22", {3, 17, 22}, ""},
        {" 3-17 -22", {3, 17, 22}, ""},
        {"03--22", {}, "所有号码格不能为空或字符"},
        {"03-1x-22", {}, "所有号码格不能为空或字符"},
        {"03-17", {}, "所有号码格不能为空或字符"},
        {"03-17-03", {}, "号码03重复了，同一区内的号码不能相同"},
        {"03-17-81", {}, "第3个号码81不在号码范围01-80之内"},
        {"00-17-22", {}, "第1个号码00不在号码范围01-80之内"},
    };
    for (const case_t& c : cases) {
        // The result holds either the numbers or a message. std::get throws on the wrong
        // alternative, so an unexpected outcome fails the test.
        const auto r = parse_predict_numbers(c.text);
        if (c.message.empty())
            EXPECT_EQ(std::get<std::vector<int32_t>>(r), c.numbers) << c.text;
        else
            EXPECT_EQ(std::get<std::string>(r), c.message) << c.text;
    }
    // A second area has its own range; a digit kind may repeat.
    main_count = 2;
    sub_count = 1;
    sub_min = 1;
    sub_max = 16;
    // 05 stands in both areas without an error, because repeats are checked within one area. The
    // next case shows that positions run on across areas: 17 is the third number.
    EXPECT_EQ(std::get<std::vector<int32_t>>(parse_predict_numbers("05-07:05")),
              (std::vector<int32_t>{5, 7, 5}));
    EXPECT_EQ(std::get<std::string>(parse_predict_numbers("05-07:17")),
              "第3个号码17不在副区号码范围01-16之内");
    cp_styles[cur_cp_index].lotto_type = 0;
    EXPECT_EQ(std::get<std::vector<int32_t>>(parse_predict_numbers("05-05:01")),
              (std::vector<int32_t>{5, 5, 1}));
}

TEST(ver_zsd_handover, picked_values_become_allowed_values) {
    struct case_t {
        std::string typed;
        int32_t min, max;
        bool filter_out;
        std::vector<int32_t> allowed;
        std::string message;
    };
    // Values come out in ascending order whatever the typed order, and those outside min..max are
    // dropped: 3 5 12 leaves 3 and 5. With filter_out the rest of the range is kept, which is
    // refused for -2..9 because negative values would have to be allowed.
    const case_t cases[] = {
        {"3 5 8", 0, 9, false, {3, 5, 8}, ""},
        {"3 5 8", 0, 9, true, {0, 1, 2, 4, 6, 7, 9}, ""},
        {"8,3;5  ", 0, 9, false, {3, 5, 8}, ""},
        {"3 5 12", 0, 9, false, {3, 5}, ""},
        {"1.5", 0, 9, false, {}, "取值“1.5”不是整数，请重新输入"},
        {"3 - 4", 0, 9, false, {}, "取值“-”不是整数，请重新输入"},
        {"2001", 0, 9, false, {}, "取值“2001”超出了0到2000的范围，请重新输入"},
        {"-1", 0, 9, false, {}, "取值“-1”超出了0到2000的范围，请重新输入"},
        {"  ", 0, 9, false, {}, "你尚未为当前指标取值或取值栏为空!"},
        {"3", -2, 9, true, {}, "该指标的取值范围-2-9超出了0到2000，不能滤除所选取值"},
        {"12", 0, 9, false, {}, "该指标没有可取的值，请重新选择取值"},
    };
    for (const case_t& c : cases) {
        const auto typed = parse_picked_values(c.typed);
        // A parse error is passed on unchanged, so the checks below handle messages from both
        // steps alike. "12" parses, and its message comes from the second step.
        const auto allowed =
            std::holds_alternative<std::string>(typed)
                ? typed
                : picked_allowed_values(std::get<std::vector<int32_t>>(typed), c.min, c.max, c.filter_out);
        if (c.message.empty())
            EXPECT_EQ(std::get<std::vector<int32_t>>(allowed), c.allowed) << c.typed;
        else
            EXPECT_EQ(std::get<std::string>(allowed), c.message) << c.typed;
    }
    EXPECT_EQ(picked_condition_line("样例之号一", true, {3, 5}), "样例之号一  容错  取值: 3  5  ");
    EXPECT_EQ(picked_condition_line("号一", false, {0}), "号一  取值: 0  ");
}

TEST(ver_zsd_handover, a_second_area_formula_goes_to_the_kind_s_table) {
    use_vertical_chart_history();
    message_log log;
    const std::pair<int32_t, selfzb_target> cases[] = {
        {0, selfzb_target::none}, {1, selfzb_target::blue}, {2, selfzb_target::fq}};
    for (const auto& [subs, target] : cases) {
        sub_count = subs;
        EXPECT_EQ(selfzb_target_of("f_num1"), target) << subs;
        EXPECT_EQ(selfzb_target_of("z_num1-1"), selfzb_target::main) << subs;
    }
    // Exactly one message in three rounds: asking for a second-area formula with sub_count 0
    // reports it, and the z_num1-1 calls stay silent.
    EXPECT_EQ(log.texts, (std::vector<std::string>{"本彩种没有副区"}));
}
