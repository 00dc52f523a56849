/*
 * Checks how chart values become pixels: scales and tick counts from ranges and steps, the plan of
 * axis lines and labels, and the place of single points. plan_chart_axes works out the scales
 * itself and writes them back to the frame, while the tests of single points call
 * compute_coordinate_scales first. Pixel y grows downwards, so larger values lie at smaller y. The
 * expected numbers come from the frame built in period_frame, which the tests alter one aspect at
 * a time.
 */
#include <gtest/gtest.h>

#include "core/draw/draw_table.h"
#include "core/paint/chart_frame.h"

namespace {
// Periods 1..50 over 500 pixels, values 0..100 over 200 pixels, origin (40, 260).
tcoordinate period_frame() {
    // Only the inputs are set here. Scales, pixel steps and tick counts are derived later, so a
    // test can still change a range or a step after this call.
    tcoordinate f;
    f.origin_x = 40;
    f.origin_y = 260;
    f.x_min = 1;
    f.x_max = 50;
    f.y_min = 0;
    f.y_max = 100;
    f.plot_width = 500;
    f.plot_height = 200;
    f.x_tick_step = 1;
    f.x_label_step = 5;
    f.y_tick_step = 10;
    f.y_label_step = 20;
    f.tick_len = 5;
    f.label_tick_len = 10;
    f.x_label_width = 42;
    f.y_label_width = 18;
    f.x_label_height = 12;
    f.y_label_height = 12;
    return f;
}

void append_period(t_s_dm& table, int32_t period, int32_t value) {
    // The new record becomes the current one, so a test has to move the table to the record it
    // wants before plotting.
    table.append();
    table.set_field(0, period);
    table.set_field(1, value);
}

size_t count_lines(const chart_axes_plan& plan, int32_t x, int32_t y_from, int32_t y_to) {
    // Matches exact end points including the direction, from the axis upwards. Returning a count
    // rather than a flag makes a tick drawn twice show up.
    size_t n = 0;
    for (const chart_line& l : plan.lines)
        if (l.from == pixel_point{x, y_from} && l.to == pixel_point{x, y_to})
            ++n;
    return n;
}
} // namespace

TEST(chart_frame, scales_follow_ranges_and_steps) {
    tcoordinate f = period_frame();
    compute_coordinate_scales(f);
    // 49 periods between record 1 and record 50.
    EXPECT_FLOAT_EQ(f.x_scale, 500.0f / 49);
    EXPECT_FLOAT_EQ(f.y_scale, 2.0f);
    EXPECT_FLOAT_EQ(f.x_tick_px, 500.0f / 49);
    EXPECT_FLOAT_EQ(f.x_label_px, 5 * (500.0f / 49));
    EXPECT_FLOAT_EQ(f.y_tick_px, 20.0f);
    EXPECT_FLOAT_EQ(f.y_label_px, 40.0f);
    EXPECT_EQ(f.x_tick_count, 49);
    // Counts drop the remainder: 49 periods at 5 per label give 9 labelled ticks, not 10.
    EXPECT_EQ(f.x_label_ticks, 9);
    EXPECT_EQ(f.y_tick_count, 10);
    EXPECT_EQ(f.y_label_ticks, 5);

    // Ranges read as absolute distances, so a descending axis has the same scale.
    tcoordinate down = period_frame();
    down.y_min = 100;
    down.y_max = 0;
    compute_coordinate_scales(down);
    EXPECT_FLOAT_EQ(down.y_scale, 2.0f);

    // Ten pixels per period over 0..50.
    tcoordinate ten = period_frame();
    ten.x_min = 0;
    compute_coordinate_scales(ten);
    EXPECT_FLOAT_EQ(ten.x_scale, 10.0f);
}

TEST(chart_frame, zero_range_or_step_leaves_axes_and_title_only) {
    tcoordinate f = period_frame();
    // A range of zero would divide by zero, so the scale is expected to be 0. The x steps are
    // still set here, and the y range is still valid, so each axis loses its ticks for a different
    // reason.
    f.x_max = f.x_min;
    f.y_tick_step = 0;
    f.y_label_step = 0;
    chart_axes_plan plan = plan_chart_axes(f, "t", 10);
    EXPECT_EQ(f.x_scale, 0.0f);
    EXPECT_EQ(f.x_tick_count, 0);
    EXPECT_EQ(f.y_tick_count, 0);
    ASSERT_EQ(plan.lines.size(), 2u);
    EXPECT_TRUE(plan.labels.empty());
    // The vertical axis ends at 260 - 200 = 60, the horizontal one at 40 + 500 = 540.
    EXPECT_EQ(plan.lines[0], (chart_line{{40, 260}, {40, 60}}));
    EXPECT_EQ(plan.lines[1], (chart_line{{40, 260}, {540, 260}}));
}

TEST(chart_frame, axes_plan_places_title_ticks_and_labels) {
    tcoordinate f = period_frame();
    f.x_min = 0; // ten pixels per period
    f.x_label_count = 10;
    f.y_label_count = 5;
    // Label slots count from 1, and x_label_count says how many of them are in use.
    for (int i = 1; i <= 10; ++i)
        f.x_labels[i] = std::to_string(2024000 + i);
    f.x_labels[10] = "2111111111";
    for (int i = 1; i <= 5; ++i)
        f.y_labels[i] = std::to_string(20 * i);
    chart_axes_plan plan = plan_chart_axes(f, "走势", 31);
    // The title is centred over the plot: half the width is 250, and half of 31 is 15 in whole
    // numbers. It stands 20 pixels above the plot's top.
    EXPECT_EQ(plan.title, (chart_text{{40 + 250 - 15, 260 - 200 - 20}, "走势"}));
    EXPECT_EQ(f.x_ascending, -1);
    EXPECT_EQ(f.y_ascending, -1);
    // Small tick 3 at 30 pixels, labelled tick 2 at 100 pixels.
    EXPECT_EQ(count_lines(plan, 70, 260, 255), 1u);
    EXPECT_EQ(count_lines(plan, 140, 260, 250), 1u);
    // Ten labels on x come first, then five on y, so index 10 is the first y label.
    ASSERT_EQ(plan.labels.size(), 15u);
    // Labelled tick 1 is at 40 + 50, and half of the label width 42 is taken off to centre the
    // text under it.
    EXPECT_EQ(plan.labels[0], (chart_text{{40 + 50 - 21, 265}, "2024001"}));
    // The prediction row's period is shown as the prediction area.
    EXPECT_EQ(plan.labels[9], (chart_text{{40 + 500 - 21, 265}, "预测区"}));
    // A y label ends 7 pixels left of the axis and is raised by half its height of 12. Value 20
    // lies 40 pixels above the origin at 2 pixels per unit.
    EXPECT_EQ(plan.labels[10], (chart_text{{40 - 18 - 7, 260 - 40 - 6}, "20"}));
    // The two axes close the plan.
    EXPECT_EQ(plan.lines.back(), (chart_line{{40, 260}, {540, 260}}));
    EXPECT_EQ(plan.lines[plan.lines.size() - 2], (chart_line{{40, 260}, {40, 60}}));
}

TEST(chart_frame, labels_stop_after_the_last_one_in_use) {
    // 12 labelled ticks with 10 labels: ticks 1..11 are drawn, labels 1..10.
    tcoordinate f = period_frame();
    f.x_min = 0;
    f.x_max = 60;
    f.plot_width = 600;
    // Steps of zero switch off the small ticks and the whole y side, so the line count below holds
    // only labelled x ticks and the two axes.
    f.x_tick_step = 0;
    f.y_tick_step = 0;
    f.y_label_step = 0;
    f.x_label_count = 10;
    // Slots 11 and 12 get texts too, which shows that the label count decides where labels stop,
    // not an empty text.
    for (int i = 1; i <= 12; ++i)
        f.x_labels[i] = "L" + std::to_string(i);
    chart_axes_plan plan = plan_chart_axes(f, "", 0);
    EXPECT_EQ(f.x_label_ticks, 12);
    EXPECT_EQ(plan.lines.size(), 11u + 2u);
    for (int i = 1; i <= 11; ++i)
        EXPECT_EQ(count_lines(plan, 40 + 50 * i, 260, 250), 1u) << i;
    EXPECT_EQ(count_lines(plan, 40 + 600, 260, 250), 0u);
    ASSERT_EQ(plan.labels.size(), 10u);
    EXPECT_EQ(plan.labels.back().text, "L10");
}

TEST(chart_frame, pixels_round_halves_to_even) {
    tcoordinate f = period_frame();
    f.x_min = 0;
    f.x_max = 4;
    f.plot_width = 10; // 2.5 pixels per unit
    compute_coordinate_scales(f);
    t_s_dm table;
    append_period(table, 2024001, 0);
    append_period(table, 2024002, 0);
    table.first();
    struct case_t {
        int32_t x;
        int32_t px;
    };
    // 1 gives 2.5 pixels and lands on 40 + 2, while 3 gives 7.5 and lands on 40 + 8. Rounding
    // halves up would give 43 for the first, cutting them off 47 for the second.
    const case_t cases[] = {{1, 42}, {3, 48}, {2, 45}, {0, 40}};
    for (const case_t& c : cases)
        EXPECT_EQ(plot_chart_point(f, table, c.x, 0).point.x, c.px) << c.x;
}

TEST(chart_frame, prediction_frame_only_on_the_last_record) {
    tcoordinate f = period_frame();
    f.x_min = 0; // ten pixels per period
    compute_coordinate_scales(f);
    t_s_dm table;
    append_period(table, 2024001, 50);
    append_period(table, 2024002, 30);
    append_period(table, PREDICT_QH, 0);

    table.first();
    chart_point_plot first = plot_chart_point(f, table, 1, 50);
    // x is 40 + 1 * 10 and y is 260 - 50 * 2.
    EXPECT_EQ(first.point, (pixel_point{50, 160}));
    EXPECT_FALSE(first.prediction_frame);
    // Plotting leaves the table on the record it found, here in the middle and below on the last
    // one.
    EXPECT_EQ(table.rec_no(), 1);

    table.set_rec_no(3);
    chart_point_plot last = plot_chart_point(f, table, 3, 0);
    EXPECT_EQ(last.point, (pixel_point{70, 260}));
    EXPECT_TRUE(last.prediction_frame);
    // The frame reaches 5 pixels to each side of the point at 70 and spans the full plot height,
    // from 60 to 260.
    EXPECT_EQ(last.frame, (pixel_rect{65, 60, 75, 260}));
    EXPECT_EQ(table.rec_no(), 3);

    // A last record that is an ordinary draw gets no frame.
    t_s_dm plain;
    append_period(plain, 2024001, 10);
    plain.first();
    EXPECT_FALSE(plot_chart_point(f, plain, 1, 10).prediction_frame);
    EXPECT_EQ(plain.rec_no(), 1);
}

TEST(chart_frame, period_window_captions) {
    struct case_t {
        const char* caption;
        int32_t periods;
    };
    // Only the exact captions count. A blank before the number or a window that is not offered,
    // such as 30, gives 0.
    const case_t cases[] = {
        {"显示36期", 36}, {"显示45期", 45}, {"显示54期", 54}, {"显示60期", 60},
        {"显示66期", 66}, {"显示 66期", 0}, {"显示30期", 0},  {"", 0},
    };
    for (const case_t& c : cases)
        EXPECT_EQ(period_window_from_caption(c.caption), c.periods) << c.caption;
}

// A four-digit label no longer starts left of the picture: the axis moves right, the plot's right
// end stays.
TEST(chart_frame, wide_y_labels_move_the_axis_right) {
    struct row {
        int32_t label_width;
        int32_t origin_x;
        float plot_width;
    };
    // A label starts at origin - width - 7. Width 31 gives 2 and still fits; width 40 would give
    // -7, so the axis moves 9 to 49 and the label starts at 2 again. The plot loses the same 9,
    // which keeps its right end at 540.
    const row rows[] = {{20, 40, 500}, {31, 40, 500}, {40, 49, 491}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.label_width);
        tcoordinate f = period_frame();
        f.y_label_width = r.label_width;
        make_room_for_y_labels(f);
        EXPECT_EQ(f.origin_x, r.origin_x);
        EXPECT_EQ(f.plot_width, r.plot_width);
        // Room has to be made before planning, because the label positions are taken from the
        // origin at that moment.
        const chart_axes_plan plan = plan_chart_axes(f, "", 0);
        for (const chart_text& label : plan.labels)
            EXPECT_GE(label.pos.x, 0) << label.text;
    }
}
