/*
 * Checks one chart, t_s_zsd, on series built in memory without a draw table: axis steps, the scale
 * from points to pixels, runs, omissions and labels, then colour blending and the line drawer.
 * Points count from 1, so slot 0 of the points is a filler and last_index names the last real one.
 * The line tests draw into a picture with a white border in the same memory block, where a write
 * slightly outside shows as a changed pixel.
 */
#include <gtest/gtest.h>
#include <vector>

#include "trend/zsd_chart.h"

namespace {

// values[0] lands in points[1], and periods run on by one from first_period. Scale, window and
// range keep their defaults, so a test sets those it needs.
t_s_zsd series(const std::vector<int32_t>& values, int32_t first_period = 2020001) {
    t_s_zsd c;
    c.points.resize(values.size() + 1);
    for (size_t i = 0; i < values.size(); ++i)
        c.points[i + 1] = {first_period + int32_t(i), values[i]};
    c.last_index = int32_t(values.size());
    return c;
}

// A w x h picture inside a larger block of memory, every pixel white; what lies around it shows
// writes outside the picture.
struct framed_picture {
    static constexpr int32_t margin = 4;
    // stride is declared before memory because members are initialised in that order and the
    // block's size is computed from it.
    int32_t w, h, stride;
    std::vector<uint32_t> memory;
    argb_buffer buffer;
    framed_picture(int32_t w, int32_t h)
        : w(w), h(h), stride(w + 2 * margin), memory(size_t(stride) * size_t(h + 2 * margin), 0xFFFFFFFFu) {
        // The buffer points at pixel (0, 0) inside the block: for a 10 x 6 picture the stride is
        // 18 and the start is element 4 * 18 + 4 = 76.
        buffer = {memory.data() + margin * stride + margin, w, h, stride};
    }
    // Takes coordinates from -margin up to margin - 1 past the far edge, so the border can be read
    // like the picture.
    uint32_t at(int32_t x, int32_t y) const { return memory[size_t((y + margin) * stride + x + margin)]; }
    bool outside_untouched() const {
        for (int32_t y = -margin; y < h + margin; ++y)
            for (int32_t x = -margin; x < w + margin; ++x)
                if ((x < 0 || y < 0 || x >= w || y >= h) && at(x, y) != 0xFFFFFFFFu)
                    return false;
        return true;
    }
};

} // namespace

TEST(zsd_chart, steps_follow_the_span_and_the_window) {
    // Most rows come in pairs around a boundary: a span of 20 is labelled at each unit, 21 at
    // every fifth.
    struct {
        int32_t span, label, tick;
    } spans[] = {{20, 1, 1},    {21, 5, 1},     {50, 5, 1},      {51, 10, 2},
                 {100, 10, 2},  {101, 20, 4},   {200, 20, 4},    {201, 50, 10},
                 {500, 50, 10}, {501, 100, 50}, {2000, 100, 50}, {2001, 500, 250}};
    t_s_zsd c;
    for (const auto& s : spans) {
        // Starting at 7 shows that the steps follow the difference y_max - y_min and not y_max
        // itself.
        c.y_min = 7;
        c.y_max = 7 + s.span;
        c.choose_steps();
        EXPECT_EQ(c.y_label_step, s.label) << s.span;
        EXPECT_EQ(c.y_tick_step, s.tick) << s.span;
    }
    struct {
        int32_t window, step;
    } windows[] = {{20, 1}, {21, 3}, {100, 3}, {101, 5}, {200, 5}, {201, 10}};
    for (const auto& w : windows) {
        c.window = w.window;
        c.choose_steps();
        EXPECT_EQ(c.x_label_step, w.step) << w.window;
    }
}

TEST(zsd_chart, scale_of_a_61_period_window_over_600_pixels) {
    t_s_zsd c = series(std::vector<int32_t>(100, 3));
    c.plot_rect = {30, 20, 630, 220};
    c.y_min = 0;
    c.y_max = 40;
    c.first_index = 40;
    c.prepare_scale();
    // Points 40 to 100 are 61 points with 60 gaps, so 600 pixels give 10 a gap, and 200 pixels
    // over 40 units give 5. Labels at every third point make 60 / 3 + 1 = 21.
    EXPECT_EQ(c.window, 61);
    EXPECT_FLOAT_EQ(c.x_scale, 10.0f);
    EXPECT_FLOAT_EQ(c.y_scale, 5.0f);
    EXPECT_EQ(c.x_label_step, 3);
    EXPECT_EQ(c.x_tick_count, 61);
    EXPECT_EQ(c.x_label_count, 21);
    EXPECT_EQ(c.value_to_point(40, 0), (pixel_point{30, 220}));
    // Five gaps right of 30 is 80; y runs downwards, so the value 3 lies 15 above the bottom at
    // 220.
    EXPECT_EQ(c.value_to_point(45, 3), (pixel_point{80, 205}));
    EXPECT_EQ(c.last_shown(), 100);
}

TEST(zsd_chart, runs_of_equal_rising_and_falling_values) {
    const t_s_zsd same = series({3, 3, 3, 5, 5});
    const t_s_zsd updown = series({1, 2, 3, 1, 2});
    // Runs count steps, not points: 3 3 3 is a run of 2 and the closing 5 5 a run of 1, which
    // gives shortest 1, longest 2, current 1.
    EXPECT_EQ(same.same_runs(1, 5), (zsd_runs{1, 2, 1}));
    EXPECT_EQ(updown.rise_runs(1, 5), (zsd_runs{1, 2, 1}));
    EXPECT_EQ(updown.fall_runs(1, 5), (zsd_runs{0, 1, 0}));
    // One point: no step at all; an empty range has no runs either.
    EXPECT_EQ(same.same_runs(2, 2), (zsd_runs{0, 0, 0}));
    EXPECT_EQ(same.rise_runs(4, 3), (zsd_runs{0, 0, 0}));
    // An empty range returns the starting bounds, recognisable by a minimum above the maximum.
    EXPECT_EQ(same.get_min_max(4, 3).max, -9999999);
    EXPECT_EQ(same.get_min_max(4, 3).min, 9999999);
    EXPECT_EQ(same.get_min_max(2, 4).max, 5);
    EXPECT_EQ(same.get_min_max(2, 4).min, 3);
}

TEST(zsd_chart, omission_and_amplitudes_per_point) {
    const t_s_zsd c = series({5, 3, 5, 5, 7});
    // Point 3 has one point between it and the earlier 5, so its omission is 1; 7 is new at point
    // 5 and counts the four before it. The first amplitude is the value itself.
    struct {
        int32_t i, ylz, ylz_zf, zf;
    } rows[] = {{1, 0, 0, 5}, {2, 1, 1, 2}, {3, 1, 0, 2}, {4, 0, 1, 0}, {5, 4, 4, 2}};
    const zsd_omissions om = omission_series(c);
    for (const auto& r : rows) {
        EXPECT_EQ(c.ylz_at(r.i), r.ylz) << r.i;
        EXPECT_EQ(c.ylz_zf_at(r.i), r.ylz_zf) << r.i;
        EXPECT_EQ(c.zf_at(r.i), r.zf) << r.i;
        // The one-pass result is indexed by point number like the chart, with no shift by one.
        EXPECT_EQ(om.ylz[size_t(r.i)], r.ylz) << r.i;
        EXPECT_EQ(om.ylz_zf[size_t(r.i)], r.ylz_zf) << r.i;
    }
}

TEST(zsd_chart, labels_past_their_count_are_empty) {
    t_s_zsd c;
    c.labels[0] = "0";
    c.labels[1] = "1";
    // This label stays filled but lies past label_count, so the value 3, which would select it,
    // must give an empty text.
    c.labels[2] = "2";
    c.use_labels = true;
    c.label_count = 2;
    EXPECT_EQ(c.value_text(2), "1");
    EXPECT_EQ(c.value_text(3), "");
    EXPECT_EQ(c.value_text(0), "");
    c.use_labels = false;
    EXPECT_EQ(c.value_text(3), "3");
}

TEST(zsd_chart, blend_rounds_halves_to_even) {
    // The factor is the first colour's share: 200 and 100 at 0.25 give 50 + 75 = 125. The halves
    // 127.5, 0.5 and 1.5 go to 128, 0 and 2.
    struct {
        int c1, c2;
        float f;
        int result;
    } rows[] = {
        {255, 0, 0.5f, 128}, {1, 0, 0.5f, 0}, {3, 0, 0.5f, 2}, {200, 100, 0.25f, 125}, {9, 250, 1.0f, 9}};
    for (const auto& r : rows) {
        const t_color c = blend_color(rgb(r.c1, r.c1, 0), rgb(r.c2, r.c2, 0), r.f);
        EXPECT_EQ(color_red(c), r.result) << r.c1 << " " << r.c2 << " " << r.f;
        EXPECT_EQ(color_green(c), r.result);
        EXPECT_EQ(color_blue(c), 0);
    }
}

TEST(zsd_chart, a_flat_segment_fills_the_upper_pixel_of_each_pair) {
    framed_picture pic(10, 6);
    draw_aa_line(rgb(255, 0, 0), pic.buffer, 1, 2, 6, 2);
    for (int32_t x = 0; x < 10; ++x) {
        // The start column belongs to the segment before.
        const uint32_t expected = x >= 2 && x <= 6 ? 0xFFFF0000u : 0xFFFFFFFFu;
        EXPECT_EQ(pic.at(x, 2), expected) << x;
        EXPECT_EQ(pic.at(x, 3), 0xFFFFFFFFu) << x;
        EXPECT_EQ(pic.at(x, 1), 0xFFFFFFFFu) << x;
    }
}

TEST(zsd_chart, a_line_draws_nothing_between_equal_points_or_outside_its_picture) {
    framed_picture pic(10, 6);
    // A segment without length does not set even a single pixel.
    draw_aa_line(rgb(0, 0, 0), pic.buffer, 3, 3, 3, 3);
    for (int32_t y = 0; y < 6; ++y)
        for (int32_t x = 0; x < 10; ++x)
            EXPECT_EQ(pic.at(x, y), 0xFFFFFFFFu);
    // Steep and flat lines that leave the picture on every side.
    draw_aa_line(rgb(0, 0, 0), pic.buffer, 2, 2, 25, 11);
    draw_aa_line(rgb(0, 0, 0), pic.buffer, 8, 4, -7, -9);
    draw_aa_line(rgb(0, 0, 0), pic.buffer, 5, -3, 5, 20);
    draw_aa_line(rgb(0, 0, 0), pic.buffer, -6, 5, 15, 5);
    EXPECT_TRUE(pic.outside_untouched());
    // Both pixels lie on lines that start outside the picture, so such lines must be clipped and
    // not dropped whole.
    EXPECT_NE(pic.at(5, 0), 0xFFFFFFFFu);
    EXPECT_NE(pic.at(0, 5), 0xFFFFFFFFu);
}
