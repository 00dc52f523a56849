/*
 * Checks the workbench chart in three parts: the visible window over the points, the data computed
 * from a formula, and the combined formula assembled from page texts. The window tests pass one
 * chart_window through fills, scrolls and zooms, so each expected state depends on the calls
 * before it. The data tests load a small history into the shared work table and also require its
 * cursor to be back where it was. The combined formula text feeds the same data function, which
 * reports formulas that do not compile.
 */
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

#include "core/draw/draw_table.h"
#include "core/errors.h"
#include "core/globals.h"
#include "formula/globals.h"
#include "history_fixture.h"
#include "test_env.h"
#include "trend/combine_formula.h"
#include "trend/workbench_chart.h"

namespace {
// Flat copy of the numbers that describe a window, so an expected state fits on one line. The axis
// limits are double, and the tests compare them exactly because they are whole numbers.
struct window_values {
    int bar_position, bar_min, bar_max;
    double axis_min, axis_max;
    int per_page;
};

window_values values_of(const chart_window& w) {
    return {w.shown.position, w.shown.bar_min,  w.shown.bar_max,
            w.shown.axis_min, w.shown.axis_max, w.points_per_page};
}

// Uses EXPECT rather than ASSERT, so one wrong step lists all its differing fields along with the
// step name.
void expect_window(const chart_window& w, const window_values& e, const char* step) {
    const window_values v = values_of(w);
    EXPECT_EQ(v.bar_position, e.bar_position) << step;
    EXPECT_EQ(v.bar_min, e.bar_min) << step;
    EXPECT_EQ(v.bar_max, e.bar_max) << step;
    EXPECT_EQ(v.axis_min, e.axis_min) << step;
    EXPECT_EQ(v.axis_max, e.axis_max) << step;
    EXPECT_EQ(v.per_page, e.per_page) << step;
}
} // namespace

TEST(workbench_chart, window_follows_fills_scrolls_and_zooms) {
    chart_window w;
    expect_window(w, {0, 0, 0, 0, 25, 70}, "before any fill");
    fill_window(w, 200);
    // A fill shows the end of the data: position 200 - 70 + 1 = 131, with the axis running to 200.
    // The scroll bar counts from 0, so its maximum is 199.
    expect_window(w, {131, 0, 199, 131, 200, 70}, "200 points");
    scroll_window(w, 100);
    // After a scroll the page starts at the given position and spans 70 points, 100 to 169.
    expect_window(w, {100, 0, 199, 100, 169, 70}, "scrolled to 100");
    // Filling again brings the window from the scrolled position back to the end, so the zoom
    // starts from 131.
    fill_window(w, 200);
    // A positive step zooms in by taking points off the page. The right end stays at 200 and the
    // left moves from 131 to 136.
    EXPECT_TRUE(zoom_window(w, 5));
    expect_window(w, {136, 0, 199, 136, 200, 65}, "放大");
    fill_window(w, 200);
    expect_window(w, {136, 0, 199, 136, 200, 65}, "the next fill keeps 65 per page");
    EXPECT_TRUE(zoom_window(w, -5));
    expect_window(w, {131, 0, 199, 131, 200, 70}, "缩小");

    struct row {
        int points;
        window_values expected;
    };
    // After a longer history every point of a short one is in view.
    for (const row& r :
         {row{20, {0, 0, 0, 0, 25, 70}}, row{50, {0, 0, 0, 0, 50, 70}}, row{0, {0, 0, 0, 0, 25, 70}},
          row{70, {0, 0, 0, 0, 70, 70}}, row{71, {2, 0, 70, 2, 71, 70}}}) {
        // The long fill leaves a position of 131, which the short fill must reset. Up to 70 points
        // fit on one page with a bar of 0..0 and an axis of at least 25; 71 points start at 71 -
        // 70 + 1 = 2.
        fill_window(w, 200);
        fill_window(w, r.points);
        expect_window(w, r.expected, std::to_string(r.points).c_str());
    }
}

TEST(workbench_chart, zoom_buttons_at_their_limits_do_nothing) {
    chart_window w;
    fill_window(w, 20); // one page: the scroll bar is 0..0
    EXPECT_FALSE(zoom_window(w, 5));
    EXPECT_FALSE(zoom_window(w, -5));
    expect_window(w, {0, 0, 0, 0, 25, 70}, "one page");

    fill_window(w, 200);
    // The call in the condition does the zooming and returns false at the limit, which ends the
    // loop. From 70 it takes 13 steps of 5 to reach 5 points per page.
    while (zoom_window(w, 5)) {
    }
    expect_window(w, {196, 0, 199, 196, 200, 5}, "fully zoomed in");
    // Scrolled back, five more points would pass the axis maximum: the page keeps a point.
    scroll_window(w, 100);
    expect_window(w, {100, 0, 199, 100, 104, 5}, "scrolled");
    EXPECT_FALSE(zoom_window(w, 5));
    // Each step moves the left end back by 5 while the right end stays at 104. After 20 steps the
    // left end is 0 and the page holds 105 points; one more would go below 0.
    while (zoom_window(w, -5)) {
    }
    expect_window(w, {0, 0, 199, 0, 104, 105}, "fully zoomed out");
}

namespace {
// Five small draws and the prediction row: z_num1 by record 1, 4, 2, 2, 9, 5.
void small_history_with_prediction_row() {
    use_layout(keno_layout);
    std::vector<std::vector<int>> draws;
    for (int first : {1, 4, 2, 2, 9, 5}) {
        std::vector<int> d;
        // The numbers rise in steps of 3, so the largest start gives 9 + 57 = 66, and z_num1
        // equals the chosen first number.
        for (int i = 0; i < 20; ++i)
            d.push_back(first + 3 * i);
        draws.push_back(d);
    }
    fill_work_dm(draws, 7);
    work_dm->set_rec_no(6);
    work_dm->edit();
    // Turns the sixth draw into the prediction row by replacing its period number. Its numbers
    // stay, so it still supplies a value of 5.
    work_dm->set_field(0, PREDICT_QH);
    // Leaves the cursor in the middle, so code that forgets to restore it from the first or last
    // record is noticed.
    work_dm->set_rec_no(3);
}
} // namespace

TEST(workbench_chart, value_axis_steps_are_whole_and_at_most_eight) {
    // The pairs sit at the edges: 16 in steps of 2 makes eight, but 17 needs 5, and 41 in steps of
    // 5 would be more than eight, so it gets 10. A span of 0 still gets 1, never a zero step.
    const std::vector<std::pair<int64_t, int32_t>> cases{{0, 1},   {2, 1},      {8, 1},      {9, 2},
                                                         {16, 2},  {17, 5},     {40, 5},     {41, 10},
                                                         {81, 20}, {2000, 500}, {4001, 1000}};
    for (const auto& [span, step] : cases)
        EXPECT_EQ(value_axis_step(span), step) << span;
}

TEST(workbench_chart, fill_data_labels_values_and_amplitudes_with_the_cursor_back) {
    small_history_with_prediction_row();
    const cursor_state before = cursor_now();
    const std::optional<chart_fill_data> d = chart_fill_data_of("z_num1");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->labels, (std::vector<std::string>{"07", "08", "09", "10", "11", "预测区"}));
    EXPECT_EQ(d->values, (std::vector<int32_t>{1, 4, 2, 2, 9, 5}));
    // Each amplitude is the absolute difference from the record before, such as |2 - 4| = 2 for
    // the third. The first record has no predecessor and gets 0.
    EXPECT_EQ(d->amplitudes, (std::vector<int32_t>{0, 3, 2, 0, 7, 4}));
    EXPECT_EQ(cursor_now(), before);

    // The amplitudes are what zf gives for the same formula.
    const std::optional<chart_fill_data> zf = chart_fill_data_of("zf(z_num1)");
    ASSERT_TRUE(zf);
    EXPECT_EQ(zf->values, d->amplitudes);
    EXPECT_EQ(cursor_now(), before);
}

TEST(workbench_chart, a_formula_that_does_not_compile_is_reported_and_gives_nothing) {
    small_history_with_prediction_row();
    const cursor_state before = cursor_now();
    message_log log;
    EXPECT_FALSE(chart_fill_data_of("z_num1+"));
    EXPECT_EQ(log.texts, (std::vector<std::string>{"无权限使用该指标，或指标有误"}));
    EXPECT_EQ(cursor_now(), before);
    // An empty table gives no points.
    fill_work_dm({});
    const std::optional<chart_fill_data> d = chart_fill_data_of("z_num1");
    // An empty table is not an error: the optional holds a value with no points, unlike the
    // formula above, which gives no value at all.
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->values.empty());
}

TEST(workbench_chart, combined_formula_from_the_page_texts) {
    auto page = [](std::array<std::string, 7> slot_texts, combine_function f) {
        combine_page_texts p;
        p.slot_texts = std::move(slot_texts);
        p.function = f;
        const combine_function_layout& layout = combine_layout(f);
        // Unused parameters have a null text in the layout, and a std::string must not be built
        // from a null pointer.
        for (size_t i = 0; i < 5; ++i)
            p.params[i] = layout.params[i].text ? layout.params[i].text : "";
        return p;
    };
    const std::array<std::string, 7> defaults{"百位 z_num1", "十位 z_num2", "个位 z_num3", "", "", "", ""};
    combine_page_texts value_count = page(defaults, combine_function::value_count);
    value_count.values = "3,5,7";
    combine_page_texts no_values = value_count;
    no_values.values = " ";
    combine_page_texts typed = page(defaults, combine_function::range_count);
    typed.params[0] = " 2 ";
    typed.params[1] = "x";
    combine_page_texts feature = page(defaults, combine_function::feature);
    feature.feature = 27;
    struct row {
        combine_page_texts page;
        const char* formula;
    };
    // A slot gives the part after its label, and empty slots are left out without a stray comma.
    // Typed parameters lose their blanks but are not checked, so x goes through. A blank value
    // list also drops its comma.
    const row rows[] = {
        {page(defaults, combine_function::feature), "combine(z_num1,z_num2,z_num3,0)"},
        {feature, "combine(z_num1,z_num2,z_num3,27)"},
        {page({"百位 z_num1", "", "个位   z_num3"}, combine_function::feature), "combine(z_num1,z_num3,0)"},
        {page({"z_num5"}, combine_function::tail_pattern), "combine_wdxt(z_num5)"},
        {page(defaults, combine_function::omission), "combine_yl_toall(z_num1,z_num2,z_num3,1)"},
        {page(defaults, combine_function::counts), "combine_cs(z_num1,z_num2,z_num3,5,3,5,1)"},
        {page(defaults, combine_function::cold_hot), "combine_lwr(z_num1,z_num2,z_num3,5,1,3,1,1)"},
        {page(defaults, combine_function::range_count), "combine_count(z_num1,z_num2,z_num3,1,2)"},
        {typed, "combine_count(z_num1,z_num2,z_num3,2,x)"},
        {value_count, "combine_count_v(z_num1,z_num2,z_num3,jgf,3,5,7)"},
        {no_values, "combine_count_v(z_num1,z_num2,z_num3,jgf)"},
        {page({}, combine_function::feature), "combine(,0)"},
        {page({}, combine_function::tail_pattern), "combine_wdxt()"},
    };
    for (const row& r : rows)
        EXPECT_EQ(build_combine_formula(r.page), r.formula);

    // All slots empty: the formula does not compile.
    small_history_with_prediction_row();
    message_log log;
    // With no slots the text is combine(,0), which is built without complaint and rejected only by
    // the compiler, with one message.
    EXPECT_FALSE(chart_fill_data_of(build_combine_formula(page({}, combine_function::feature))));
    EXPECT_EQ(log.texts.size(), 1u);
}

TEST(workbench_chart, each_function_shows_its_own_parameters) {
    EXPECT_TRUE(combine_layout(combine_function::feature).features_shown);
    EXPECT_FALSE(combine_layout(combine_function::feature).params_shown);
    // The default texts are the ones that appear in the formulas of the test before: the third
    // parameter, 3, is the 3 in combine_lwr(...,5,1,3,1,1).
    const combine_function_layout& cold_hot = combine_layout(combine_function::cold_hot);
    EXPECT_TRUE(cold_hot.params_shown);
    EXPECT_STREQ(cold_hot.params[4].caption, "指标序数");
    EXPECT_STREQ(cold_hot.params[2].text, "3");
    const combine_function_layout& range = combine_layout(combine_function::range_count);
    EXPECT_STREQ(range.params[1].caption, "上限值");
    // range_count uses two parameters, and a null text marks the first unused place.
    EXPECT_EQ(range.params[2].text, nullptr);
    for (combine_function f : {combine_function::tail_pattern, combine_function::value_count})
        EXPECT_FALSE(combine_layout(f).features_shown || combine_layout(f).params_shown);
    EXPECT_STREQ(combine_feature_captions[0], "奇数个数");
    EXPECT_STREQ(combine_feature_captions[29], "尾和");
}
