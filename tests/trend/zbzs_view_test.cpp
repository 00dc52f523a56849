/*
 * Drives a pair of trend charts, one for an indicator's values and one for a feature derived from
 * them, over small hand-made keno histories and one read from CSV. The fixture has
 * calc_zbzs_series fill both charts from the global work_dm, then places and prepares them, and
 * the tests check axes, windows, titles and statistics. The order matters: load a history, then
 * calc, then paint, because each step works on what the one before left behind. Settings such as
 * y_mode and stat_mode stay on the two chart members through later calc and paint calls, and
 * several tests depend on that.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/draw/draw_table.h"
#include "core/draw/prediction_row.h"
#include "core/globals.h"
#include "core/messages.h"
#include "formula/globals.h"
#include "history_fixture.h"
#include "trend/zbzs_view.h"

namespace {

// A keno history whose first number by record is given; the other nineteen are 21..39.
void use_first_numbers(const std::vector<int>& firsts) {
    create_formula_engine();
    use_layout(keno_layout);
    std::vector<std::vector<int>> draws;
    for (int first : firsts) {
        // Only d[0] differs between draws, so z_num1 gives back exactly the list passed in. The
        // firsts used here all stay below 21, which keeps each draw ascending and free of
        // duplicates.
        std::vector<int> d(20);
        d[0] = first;
        for (int i = 1; i < 20; ++i)
            d[size_t(i)] = 20 + i;
        draws.push_back(d);
    }
    fill_work_dm(draws);
}

// The row has the shape of a real draw, so the series gains one more point after the last draw.
// Its period appears in the memo as 2111111111.
void add_prediction_row(int first) {
    std::vector<int32_t> numbers{first};
    for (int i = 1; i < 20; ++i)
        numbers.push_back(20 + i);
    put_prediction_row(*work_dm, numbers, 0);
}

// The index must be 0 to 7, one for each name in the array; it selects the feature and its title
// text together.
zbzs_feature tz_feature(int index) {
    static const char* names[] = {"升降", "奇偶", "质合", "012路", "尾数", "振幅", "遗漏", "遗漏振幅"};
    zbzs_feature f;
    f.tz_index = index;
    f.tz_text = names[index];
    return f;
}

class zbzs_view : public ::testing::Test {
protected:
    void SetUp() override {
        set_message_handler([this](const std::string& text) { messages.push_back(text); });
    }
    // The handler holds this fixture's address, so it must go before the fixture does; a later
    // message would otherwise be pushed into a destroyed vector.
    void TearDown() override { set_message_handler({}); }

    bool calc(const std::string& code, const zbzs_feature& f = tz_feature(0)) {
        return calc_zbzs_series(zb, tz, code, "红号一", f);
    }
    // The first painting's layout on a 1000 x 600 image.
    bool paint() {
        // Placing comes first because preparing needs the plot rectangles that the image size
        // determines.
        place_zbzs_charts(zb, tz, zbzs_show_both, 1000, 600, 14);
        return prepare_zbzs_charts(zb, tz, main_count);
    }
    // Points are numbered from 1, so element i - 1 of the result is point i.
    std::vector<int32_t> tz_values() const {
        std::vector<int32_t> v;
        for (int32_t i = 1; i <= tz.last_index; ++i)
            v.push_back(tz.value(i));
        return v;
    }

    t_s_zsd zb, tz;
    std::vector<std::string> messages;
};

} // namespace

TEST_F(zbzs_view, features_of_the_first_draws) {
    use_first_numbers({5, 2, 9, 5, 7});
    // The cursor is parked on a middle record so that the check after the loop shows that none of
    // the calculations moved it.
    work_dm->set_rec_no(3);
    // Worked on 5 2 9 5 7: for 升降 a rise is 2 and everything else 1, the first draw included. 奇偶
    // and 质合 give 2 to odd and to prime. The omission of the second 5 is 2, for the draws between,
    // and a value never seen counts all draws before it, so 7 gives 4. The last row holds the
    // steps between those omissions.
    struct {
        int index;
        std::vector<int32_t> values;
        int32_t label_count;
    } rows[] = {{0, {1, 1, 2, 1, 2}, 2}, {1, {2, 1, 2, 2, 2}, 2}, {2, {2, 2, 1, 2, 2}, 2},
                {4, {5, 2, 9, 5, 7}, 0}, {5, {5, 3, 7, 4, 2}, 0}, {6, {0, 1, 2, 2, 4}, 0},
                {7, {0, 1, 1, 0, 2}, 0}};
    for (const auto& r : rows) {
        ASSERT_TRUE(calc("z_num1", tz_feature(r.index)));
        EXPECT_EQ(tz_values(), r.values) << r.index;
        EXPECT_EQ(tz.use_labels, r.label_count > 0) << r.index;
        EXPECT_EQ(tz.label_count, r.label_count) << r.index;
    }
    EXPECT_EQ(work_dm->rec_no(), 3);
    EXPECT_EQ(zb.title, "红号一");
    EXPECT_EQ(tz.title, "红号一的遗漏振幅");
    EXPECT_EQ(zb.period(5), 2020005);

    // With the middle at 6, the values 5 and 2 are small and become 1, while 9 and 7 are big and
    // become 2.
    zbzs_feature big;
    big.kind = zbzs_feature::dx;
    big.middle = 6;
    ASSERT_TRUE(calc("z_num1", big));
    EXPECT_EQ(tz_values(), (std::vector<int32_t>{1, 1, 2, 1, 2}));
    EXPECT_EQ(tz.value_text(1), "小");
    EXPECT_EQ(tz.title, "红号一的大小");
    // Remainders are plotted as they are, without labels: 5, 2, 9, 5, 7 by 4 leave 1, 2, 1, 1, 3.
    zbzs_feature rest;
    rest.kind = zbzs_feature::ys;
    rest.divisor = 4;
    rest.divisor_text = "4";
    ASSERT_TRUE(calc("z_num1", rest));
    EXPECT_EQ(tz_values(), (std::vector<int32_t>{1, 2, 1, 1, 3}));
    EXPECT_EQ(tz.title, "红号一的除4余数");

    // A refused code reports one message and leaves the previous series in place, as the unchanged
    // title shows.
    EXPECT_FALSE(calc("no_such_zb"));
    EXPECT_EQ(messages, (std::vector<std::string>{"无权限使用该指标，或指标有误"}));
    EXPECT_EQ(tz.title, "红号一的除4余数");
}

TEST_F(zbzs_view, the_012_class_is_labelled_on_an_axis_from_0_to_4) {
    use_first_numbers({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    // Subtracting 1 turns the firsts into 0 to 9, so the classes start at 0. A labelled point
    // stores class plus one: 0 becomes 1, 2 becomes 3, and 9 becomes 1 again.
    ASSERT_TRUE(calc("z_num1-1", tz_feature(3)));
    EXPECT_EQ(tz_values(), (std::vector<int32_t>{1, 2, 3, 1, 2, 3, 1, 2, 3, 1}));
    EXPECT_FALSE(paint());
    // A labelled axis leaves one free step below the first label and above the last: three labels
    // give 0 to 4, two give 0 to 3.
    EXPECT_EQ(tz.y_min, 0);
    EXPECT_EQ(tz.y_max, 4);
    EXPECT_EQ(tz.value_text(1), "0");
    EXPECT_EQ(tz.value_text(3), "2");
    EXPECT_EQ(zb.y_min, 0);
    EXPECT_EQ(zb.y_max, 9);
    // 升降 after 012路: the top of its axis carries no label of the feature before.
    ASSERT_TRUE(calc("z_num1-1", tz_feature(0)));
    paint();
    EXPECT_EQ(tz.y_max, 3);
    EXPECT_EQ(tz.value_text(2), "升");
    EXPECT_EQ(tz.value_text(3), "");
}

TEST_F(zbzs_view, constant_and_inaccessible_indicators) {
    use_first_numbers(std::vector<int>(30, 4));
    ASSERT_TRUE(calc("5"));
    EXPECT_FALSE(paint());
    // A constant series has no span of its own, so the axis is stretched to 19 above the value: 5
    // to 24.
    EXPECT_EQ(zb.y_min, 5);
    EXPECT_EQ(zb.y_max, 24);
    ASSERT_TRUE(calc("999"));
    // For 999 the painting answers true and the axis begins at 0, but the top still follows the
    // same sum, 999 + 19 = 1018.
    EXPECT_TRUE(paint());
    EXPECT_EQ(zb.y_min, 0);
    EXPECT_EQ(zb.y_max, 1018);
}

TEST_F(zbzs_view, window_and_zoom_of_100_draws) {
    use_first_numbers(std::vector<int>(100, 3));
    ASSERT_TRUE(calc("z_num1"));
    paint();
    // The first painting shows the last 61 points, 40 to 100.
    EXPECT_EQ(zb.first_index, 40);
    EXPECT_EQ(zb.last_shown(), 100);
    EXPECT_EQ(tz.first_index, 40);
    // Zooming in moves the left edge by 5 and keeps the last draw in view: 45 to 100 is 56 points.
    // Both charts must move together, or their periods would no longer line up.
    ASSERT_TRUE(zbzs_zoom_in(zb, tz));
    EXPECT_EQ(zb.first_index, 45);
    EXPECT_EQ(zb.window, 56);
    EXPECT_EQ(tz.first_index, 45);
    EXPECT_EQ(tz.window, 56);
    while (zbzs_zoom_in(zb, tz))
        paint();
    EXPECT_EQ(zb.window, 6);
    EXPECT_EQ(zb.first_index, 95);
    // From 95 the left edge goes back by fives and stops at 5, since the next step would reach 0
    // and points start at 1.
    while (zbzs_zoom_out(zb, tz))
        paint();
    EXPECT_EQ(zb.first_index, 5);
    EXPECT_EQ(zb.window, 96);
    EXPECT_EQ(tz.window, 96);
}

TEST_F(zbzs_view, a_compact_chart_fits_the_window_it_shows) {
    // Points 1 to 39 hold 1 and points 40 to 100 hold 10 to 14, so the axis minimum tells whether
    // the fit used the window or the whole series.
    std::vector<int> firsts(100, 1);
    for (int i = 39; i < 100; ++i)
        firsts[size_t(i)] = 10 + i % 5;
    use_first_numbers(firsts);
    ASSERT_TRUE(calc("z_num1", tz_feature(4)));
    zb.y_mode = tz.y_mode = 1;
    zb.first_index = 0; // after a data change
    paint();
    EXPECT_EQ(zb.first_index, 40);
    EXPECT_EQ(zb.y_min, 10);
    EXPECT_EQ(zb.y_max, 14);
    EXPECT_EQ(tz.y_min, 0);
    EXPECT_EQ(tz.y_max, 4);
    // Scrolling back re-fits it.
    zb.first_index = tz.first_index = 1;
    paint();
    EXPECT_EQ(zb.y_min, 1);
}

TEST_F(zbzs_view, the_memo_names_the_periods_of_its_range) {
    use_first_numbers({3, 3, 5, 1});
    add_prediction_row(2);
    // The series is 3 3 5 1 2 with the prediction row counted. Its steps are equal, up, down, up,
    // so no run is longer than 1 and only the rising run is current.
    ASSERT_TRUE(calc("z_num1"));
    paint();
    EXPECT_EQ(
        zbzs_stats_lines(zb, tz),
        (std::vector<std::string>{
            "红号一统计结果：（最小值：1；最大值：5；中间值：3）；（最小遗传：0；最大遗传：1；当前遗传：0）；"
            "（最小升序：0；最大升序：1；当前升序：1）；（最小降序：0；最大降序：1；当前降序：0）；",
            "红号一的升降统计结果：（最小值：1；最大值：2；中间值：1）；（最小遗传：0；最大遗传：1；当前遗传"
            "：0）；"
            "（最小升序：0；最大升序：1；当前升序：1）；（最小降序：0；最大降序：1；当前降序：0）；",
            "（统计范围：从2020001至2111111111）（在走势图上右键菜单中可进行转至过滤等操作）"}));
    EXPECT_TRUE(zb.prediction_shown());
    // The visible window only.
    zb.stat_mode = 1;
    // Two points from point 2 are 2 and 3; the prediction row, point 5, is then out of view.
    zb.first_index = tz.first_index = 2;
    zb.window = tz.window = 2;
    EXPECT_EQ(zbzs_stats_lines(zb, tz)[2],
              "（统计范围：从2020002至2020003）（在走势图上右键菜单中可进行转至过滤等操作）");
    EXPECT_EQ(tz.stat_from, 2);
    EXPECT_EQ(tz.stat_to, 3);
    EXPECT_FALSE(zb.prediction_shown());

    fill_work_dm({});
    // An empty history is no failure: the calculation succeeds with no points, and the memo has no
    // lines.
    ASSERT_TRUE(calc("z_num1"));
    EXPECT_EQ(zb.last_index, 0);
    EXPECT_TRUE(zbzs_stats_lines(zb, tz).empty());
}

TEST_F(zbzs_view, the_properties_dialog_proposes_and_applies) {
    use_first_numbers(std::vector<int>(250, 7));
    ASSERT_TRUE(calc("z_num1"));
    zsdset_fill fill = fill_zsdset(zb, 250);
    // Dialog items count from 0 and points from 1. The proposal is the last 100 records, 150 to
    // 249 of 250, and starts at 0 when there are fewer.
    EXPECT_EQ(fill.from_item, 150);
    EXPECT_EQ(fill.to_item, 249);
    EXPECT_TRUE(fill.grid);
    EXPECT_TRUE(fill.values);
    EXPECT_FALSE(fill.y_limit.has_value());
    EXPECT_EQ(fill_zsdset(zb, 30).from_item, 0);

    zsdset_choice choice;
    choice.grid = false;
    choice.values = false;
    choice.stat_mode = 2;
    choice.from_item = 9; // given backwards
    choice.to_item = 3;
    choice.y_mode = 2;
    choice.y_limit_text = "50";
    apply_zsdset(choice, zb, tz);
    EXPECT_FALSE(zb.show_grid || tz.show_grid || zb.show_values || tz.show_values);
    EXPECT_EQ(zb.stat_mode, 2);
    // The ends are put in order and shifted by one: items 9 and 3 become points 4 to 10, and the
    // dialog shows them again as 3 and 9.
    EXPECT_EQ(zb.stat_from, 4);
    EXPECT_EQ(zb.stat_to, 10);
    EXPECT_EQ(tz.y_mode, 2);
    EXPECT_EQ(tz.y_limit, 50);
    fill = fill_zsdset(zb, 250);
    EXPECT_EQ(fill.from_item, 3);
    EXPECT_EQ(fill.to_item, 9);
    EXPECT_EQ(fill.y_limit, 50);

    // A limit that is no number keeps the last one.
    choice.y_limit_text = "abc";
    apply_zsdset(choice, zb, tz);
    EXPECT_EQ(zb.y_limit, 50);
}

TEST_F(zbzs_view, a_limit_tops_numeric_charts_only) {
    use_first_numbers({1, 2, 3, 4, 5, 6, 7, 8, 9, 12});
    zb.y_mode = tz.y_mode = 2;
    zb.y_limit = tz.y_limit = 50;
    ASSERT_TRUE(calc("z_num1", tz_feature(4)));
    paint();
    EXPECT_EQ(zb.y_min, 1);
    EXPECT_EQ(zb.y_max, 50);
    EXPECT_EQ(tz.y_min, 1);
    EXPECT_EQ(tz.y_max, 50);
    // 奇偶 is a labelled feature, so its axis keeps 0 to 3 and ignores the limit, while the
    // indicator's chart still goes up to 50.
    ASSERT_TRUE(calc("z_num1", tz_feature(1)));
    paint();
    EXPECT_EQ(zb.y_max, 50);
    EXPECT_EQ(tz.y_min, 0);
    EXPECT_EQ(tz.y_max, 3);
    // A limit not above the minimum: the regular range.
    zb.y_limit = tz.y_limit = 1;
    paint();
    EXPECT_EQ(zb.y_min, 1);
    EXPECT_EQ(zb.y_max, 12);
}

TEST_F(zbzs_view, a_set_range_outlives_a_deleted_prediction_row) {
    use_first_numbers({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    add_prediction_row(4);
    ASSERT_TRUE(calc("z_num1"));
    zsdset_choice choice;
    choice.stat_mode = 2;
    choice.from_item = 5;
    // Item 10 is point 11, the prediction row. Once that row is deleted and the series
    // recalculated, the end is cut back to point 10.
    choice.to_item = 10;
    apply_zsdset(choice, zb, tz);
    EXPECT_EQ(zbzs_stats_lines(zb, tz)[2],
              "（统计范围：从2020006至2111111111）（在走势图上右键菜单中可进行转至过滤等操作）");
    ASSERT_TRUE(remove_prediction_row(*work_dm));
    ASSERT_TRUE(calc("z_num1"));
    EXPECT_EQ(zbzs_stats_lines(zb, tz)[2],
              "（统计范围：从2020006至2020010）（在走势图上右键菜单中可进行转至过滤等操作）");
    EXPECT_EQ(tz.stat_to, 10);
    EXPECT_EQ(fill_zsdset(zb, 10).to_item, 9);
}

TEST_F(zbzs_view, omissions_in_one_pass_equal_the_point_answers_on_the_keno_history) {
    create_formula_engine();
    use_layout(keno_layout);
    // The size check matters: with no records the loop below would compare nothing and still pass.
    ASSERT_GT(fill_work_dm_from_csv("kl8/kuaile8.csv"), 1000);
    ASSERT_TRUE(calc("z_hz", tz_feature(6)));
    // Copied out because the next calculation overwrites tz.
    const std::vector<int32_t> ylz = tz_values();
    ASSERT_TRUE(calc("z_hz", tz_feature(7)));
    const std::vector<int32_t> ylz_zf = tz_values();
    for (int32_t i = 1; i <= zb.last_index; ++i) {
        ASSERT_EQ(ylz[size_t(i - 1)], zb.ylz_at(i)) << i;
        ASSERT_EQ(ylz_zf[size_t(i - 1)], zb.ylz_zf_at(i)) << i;
    }
}

// The plot leaves room for a value label of four digits and a sign on its left and half a
// seven-digit period label on its right, in the font's own digit width.
TEST_F(zbzs_view, the_plot_leaves_room_for_its_widest_labels) {
    for (int32_t digit : {6, 7, 10}) {
        place_zbzs_charts(zb, tz, zbzs_show_both, 1000, 600, 14, digit);
        for (const t_s_zsd* c : {&zb, &tz}) {
            // At 10 pixels a digit the left margin must be at least 55 and the right 35.
            EXPECT_GE(c->plot_rect.left, 5 * digit + 5) << digit;
            EXPECT_GE(c->frame_rect.width() - c->plot_rect.right, 7 * digit / 2) << digit;
        }
    }
}
