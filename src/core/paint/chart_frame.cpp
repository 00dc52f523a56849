/*
 * Turns a chart's value ranges and plot size into pixel positions for its axes, ticks, labels and
 * points. plan_chart_axes first fills the scales in the frame, and the point functions then read
 * them, so the axes must be planned, or compute_coordinate_scales called, before a point is
 * plotted. Nothing is drawn here: the results are plain coordinates. Two further helpers choose a
 * value axis step and make room for its labels.
 */
#include "core/paint/chart_frame.h"

#include <algorithm>

#include "core/convert.h"
#include "core/draw/draw_table.h"
#include "core/errors.h"

namespace {
// The division drops a partial step: a range of 10 with step 3 gives 3 ticks.
int32_t steps_in(int32_t range, int32_t step) {
    return step == 0 ? 0 : range / step;
}

float scale_of(float extent, int32_t range) {
    return range == 0 ? 0.0f : static_cast<float>(static_cast<double>(extent) / range);
}

const std::string& label_at(const std::array<std::string, 101>& labels, int32_t i) {
    if (i < 1 || i > 100)
        throw range_error();
    return labels[i];
}
} // namespace

void compute_coordinate_scales(tcoordinate& f) {
    // Distances carry no sign, so an axis whose minimum is above its maximum still gets a positive
    // scale.
    int32_t x_range = checked_distance(f.x_max, f.x_min);
    int32_t y_range = checked_distance(f.y_max, f.y_min);
    f.x_scale = scale_of(f.plot_width, x_range);
    f.y_scale = scale_of(f.plot_height, y_range);
    f.x_tick_px = static_cast<float>(static_cast<double>(f.x_tick_step) * f.x_scale);
    f.y_tick_px = static_cast<float>(static_cast<double>(f.y_tick_step) * f.y_scale);
    f.x_label_px = static_cast<float>(static_cast<double>(f.x_scale) * f.x_label_step);
    f.y_label_px = static_cast<float>(static_cast<double>(f.y_scale) * f.y_label_step);
    f.y_label_ticks = steps_in(y_range, f.y_label_step);
    f.y_tick_count = steps_in(y_range, f.y_tick_step);
    f.x_tick_count = steps_in(x_range, f.x_tick_step);
    f.x_label_ticks = steps_in(x_range, f.x_label_step);
}

chart_axes_plan plan_chart_axes(tcoordinate& f, const std::string& title, int32_t title_width) {
    compute_coordinate_scales(f);
    auto X = [&](double v) { return f.origin_x + round_half_even(v); };
    auto Y = [&](double v) { return f.origin_y - round_half_even(v); };
    chart_axes_plan plan;
    // The title is centred over the plot: with origin_x 50, plot_width 600 and title_width 80 it
    // starts at 50 + 300 - 40 = 310.
    plan.title = {{X(f.plot_width / 2.0) - title_width / 2, Y(f.plot_height) - 20}, title};

    for (int32_t i = 1; i <= f.x_tick_count; ++i) {
        int32_t x = X(static_cast<double>(i) * f.x_tick_px);
        plan.lines.push_back({{x, f.origin_y}, {x, f.origin_y - f.tick_len}});
    }
    for (int32_t i = 1; i <= f.y_tick_count; ++i) {
        int32_t y = Y(static_cast<double>(i) * f.y_tick_px);
        plan.lines.push_back({{f.origin_x, y}, {f.origin_x + f.tick_len, y}});
    }
    f.x_ascending = f.x_min < f.x_max ? -1 : 0;
    for (int32_t i = 1; i <= f.x_label_ticks; ++i) {
        int32_t x = X(static_cast<double>(i) * f.x_label_px);
        plan.lines.push_back({{x, f.origin_y}, {x, f.origin_y - f.label_tick_len}});
        // The tick is added before this test, so with 5 labels and 8 label ticks six ticks appear,
        // the sixth without text, and the loop ends.
        if (i > f.x_label_count)
            break;
        std::string text = label_at(f.x_labels, i);
        if (text == std::to_string(PREDICT_QH))
            text = prediction_label;
        plan.labels.push_back({{x - f.x_label_width / 2, f.origin_y + 5}, text});
    }
    f.y_ascending = f.y_min < f.y_max ? -1 : 0;
    for (int32_t i = 1; i <= f.y_label_ticks; ++i) {
        int32_t y = Y(static_cast<double>(i) * f.y_label_px);
        plan.lines.push_back({{f.origin_x, y}, {f.origin_x + f.label_tick_len, y}});
        if (i > f.y_label_count)
            break;
        plan.labels.push_back(
            {{f.origin_x - f.y_label_width - 7, y - f.y_label_height / 2}, label_at(f.y_labels, i)});
    }
    plan.lines.push_back({{f.origin_x, f.origin_y}, {f.origin_x, Y(f.plot_height)}});
    plan.lines.push_back({{f.origin_x, f.origin_y}, {X(f.plot_width), f.origin_y}});
    return plan;
}

chart_point_plot plot_chart_value(const tcoordinate& f, int32_t x, int32_t y, bool prediction) {
    chart_point_plot plot;
    // On a reversed axis the distance still grows away from the origin: with y_min 10 and y_max 0,
    // the value 3 lies 7 units up.
    plot.point.x =
        f.origin_x + round_half_even(static_cast<double>(checked_distance(x, f.x_min)) * f.x_scale);
    plot.point.y =
        f.origin_y - round_half_even(static_cast<double>(checked_distance(y, f.y_min)) * f.y_scale);
    if (prediction) {
        // The frame reaches half an x tick to each side of the point, so its width follows
        // x_tick_step.
        int32_t half = round_half_even(f.x_tick_px / 2.0);
        plot.prediction_frame = true;
        plot.frame = {plot.point.x - half, round_half_even(f.origin_y - static_cast<double>(f.plot_height)),
                      plot.point.x + half, f.origin_y};
    }
    return plot;
}

// Looks for a following record by moving the cursor. If there is one, prior undoes the move.
bool cursor_on_prediction_row(t_s_dm& dm) {
    dm.next();
    if (dm.eof())
        return dm.field(0) == PREDICT_QH; // next left the cursor on the last record
    dm.prior();
    return false;
}

chart_point_plot plot_chart_point(const tcoordinate& f, t_s_dm& dm, int32_t x, int32_t y) {
    return plot_chart_value(f, x, y, cursor_on_prediction_row(dm));
}

int32_t period_window_from_caption(const std::string& caption) {
    static const struct {
        const char* caption;
        int32_t periods;
    } windows[] = {{"显示36期", 36}, {"显示45期", 45}, {"显示54期", 54}, {"显示60期", 60}, {"显示66期", 66}};
    for (const auto& w : windows)
        if (caption == w.caption)
            return w.periods;
    return 0;
}

// Tries 1, 2, 5, 10, 20 and so on and takes the first step that covers the span in eight. A span
// of 37 gives 5, since 8 * 2 = 16 is too short and 8 * 5 = 40 is enough; a span of 0 gives 1.
int32_t value_axis_step(int64_t span) {
    for (int64_t power = 1;; power *= 10)
        for (int64_t m : {1, 2, 5})
            if (span <= 8 * m * power)
                return static_cast<int32_t>(m * power);
}

// Must run before the scales are computed, because they depend on plot_width.
void make_room_for_y_labels(tcoordinate& f) {
    // The labels end 7 pixels left of the axis (plan_chart_axes); keep 2 pixels at the edge.
    const int32_t missing = f.y_label_width + 7 + 2 - f.origin_x;
    if (missing <= 0)
        return;
    // With origin_x 30 and labels 40 wide, 19 pixels are missing: the axis moves to 49 and the
    // plot loses 19, so its right edge stays put unless the width reaches 0.
    f.origin_x += missing;
    f.plot_width = std::max(0.0F, f.plot_width - static_cast<float>(missing));
}
