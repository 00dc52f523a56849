/*
 * Computes the coordinate frames of the trend images: the pixel position of the axes, the value
 * range, and the ticks and labels. The window charts share one path: place sets the pixels,
 * set_window_axis the period labels, and then each function fills its own y axis. The slot chart
 * is left to slot_chart_frame. Labels are stored from index 1, with the count beside them.
 */
#include "viewer/trend_frames.h"

#include "core/text/number_text.h"
#include "viewer/dgq_chart.h"

namespace {
void place(tcoordinate& f, int32_t left, int32_t axis_y, int32_t plot_width, int32_t plot_height) {
    f.origin_x = left;
    f.origin_y = axis_y;
    f.plot_width = float(plot_width);
    f.plot_height = float(plot_height);
    f.tick_len = 5;
    f.label_tick_len = 10;
}

// A y axis with a tick and a labelled tick at every unit.
void unit_y_axis(tcoordinate& f, int32_t y_min, int32_t y_max) {
    f.y_min = y_min;
    f.y_max = y_max;
    f.y_tick_step = 1;
    f.y_label_step = 1;
}
} // namespace

// With c = 10 and n = 9 the labels are the periods of records 13, 16 and 19. At most 100 are
// written, and the count stays at the last one stored when the table ends early.
void set_window_axis(tcoordinate& f, const std::vector<int32_t>& periods, int32_t c, int32_t n) {
    f.x_min = c;
    f.x_max = c + n;
    f.x_tick_step = 1;
    f.x_label_step = 3;
    f.x_label_count = 0;
    for (int32_t b = 1; b <= n / 3 && b <= 100; ++b) {
        const int64_t rec = int64_t(c) + 3 * b;
        if (rec > int64_t(periods.size()))
            break;
        // Records are 1-based while periods is 0-based, hence rec - 1.
        f.x_labels[size_t(b)] = std::to_string(periods[size_t(rec - 1)]);
        f.x_label_count = uint16_t(b);
    }
}

tcoordinate jzzs_frame(int32_t width, int32_t height, const std::vector<int32_t>& periods, int32_t c,
                       int32_t n, int32_t value_min, int32_t value_max) {
    tcoordinate f;
    place(f, 30, height - 40, width - 60, height - 60);
    set_window_axis(f, periods, c, n);
    const int64_t range = int64_t(value_max) - value_min;
    // The step is in tenths, like the axis. A range of 37 gives step 40, so the ten labels lie 4
    // apart and reach value_min + 40, past the maximum; a range below 10 gets labels 1 apart.
    const int32_t step = range < 10 ? 10 : int32_t((range / 10 + 1) * 10);
    f.y_min = value_min * 10;
    f.y_max = value_max * 10;
    f.y_label_step = step;
    // Up to a range of 200 each whole value has its own tick; beyond that, ticks fall only at the
    // labels.
    f.y_tick_step = range <= 200 ? 10 : step;
    for (int32_t i = 1; i <= 10; ++i)
        f.y_labels[size_t(i)] = std::to_string(range < 10 ? value_min + i : value_min + i * step / 10);
    f.y_label_count = 10;
    return f;
}

tcoordinate sjzfdzs_frame(int32_t width, int32_t height, int32_t max_value) {
    return slot_chart_frame(height - 80, width - 60, height - 100, SJZFDZS_SLOTS, max_value);
}

tcoordinate yszsd_frame(int32_t width, int32_t height, const std::vector<int32_t>& periods, int32_t c,
                        int32_t n, const std::vector<int32_t>& divisors, size_t index) {
    tcoordinate f;
    const auto parts = int32_t(divisors.size());
    // divisors must not be empty, or this divides by zero.
    const int32_t part = height / parts;
    // The last chart is placed from the bottom edge, which absorbs the pixels lost in the
    // division: height 500 with three divisors gives parts of 166 and axes at 136, 302 and 470.
    const int32_t axis_y = index + 1 == divisors.size() ? height - 30 : int32_t(index + 1) * part - 30;
    place(f, 30, axis_y, width - 60, part - 50);
    set_window_axis(f, periods, c, n);
    const int32_t k = divisors[index];
    // Remainders by k run from 0 to k - 1; 0 lies on the axis and gets no label.
    unit_y_axis(f, 0, k - 1);
    for (int32_t i = 1; i < k && i <= 100; ++i)
        f.y_labels[size_t(i)] = std::to_string(i);
    f.y_label_count = uint16_t(k - 1);
    return f;
}

tcoordinate mlsjfbd_frame(int32_t width, int32_t height, const std::vector<int32_t>& periods, int32_t c,
                          int32_t n, const mlsjfbd_order& order, int32_t lo, int32_t hi) {
    tcoordinate f;
    place(f, 30, height - 40, width - 60, height - 60);
    set_window_axis(f, periods, c, n);
    unit_y_axis(f, 1, hi - lo + 1);
    // Position 1 lies on the axis; label i belongs to position i + 1.
    f.y_label_count = 0;
    for (size_t i = 1; i < order.values.size() && i <= 100; ++i) {
        f.y_labels[i] = format_two_digits(order.values[i]);
        f.y_label_count = uint16_t(i);
    }
    return f;
}

tcoordinate tyzsd_frame(int32_t width, int32_t height, const std::vector<int32_t>& periods, int32_t c,
                        int32_t n, const field_chart& rows, int32_t r, int32_t row_label_width) {
    tcoordinate f;
    place(f, row_label_width + 20, height - 40, width - 220, height - 60);
    set_window_axis(f, periods, c, n);
    // Row i sits at height i, so the range to r + 1 keeps one free unit beyond the last row.
    unit_y_axis(f, 0, r + 1);
    for (int32_t i = 1; i <= r; ++i)
        f.y_labels[size_t(i)] = rows[size_t(i - 1)];
    f.y_label_count = uint16_t(r);
    f.y_label_width = row_label_width;
    return f;
}
