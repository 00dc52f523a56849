/*
 * Holds the trend chart's arithmetic and its line drawing: scaling values to pixels, choosing
 * label steps, counting runs and omissions, and blending smooth lines into a pixel buffer. The
 * window, value range and plot rectangle must be set before prepare_scale, whose results
 * value_to_point relies on. The statistics read points 1..last_index and change nothing in the
 * chart. The drawing functions work on a buffer alone and know nothing of the chart.
 */
#include "trend/zsd_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_map>

#include "core/draw/draw_table.h"
#include "core/paint/chart_frame.h"

void t_s_zsd::set_defaults() {
    label_pos = 1;
    show_values = true;
    // 0 lies outside the 1-based points and marks a window that has yet to be placed.
    first_index = 0;
    mark_radius = 4;
    mark_style = 3;
    y_label_color = 0;
    x_label_color = 0;
    grid_color = rgb(230, 230, 230);
    axis_color = 0;
    mark_color = rgb(0, 0, 255);
    value_color = 0;
    line_color = 0;
    show_axes = true;
    show_grid = true;
    y_mode = 0;
    visible = true;
    window = 61;
    stat_mode = 0;
    use_labels = false;
    points.clear();
}

// y is subtracted from the bottom because pixel rows grow downwards: y_min lies on the bottom edge
// and first_index on the left edge. Offsets are truncated to whole pixels, and nothing is clipped,
// so a value above y_max lands above the plot.
pixel_point t_s_zsd::value_to_point(int32_t index, int32_t v) const {
    return {plot_rect.left + static_cast<int32_t>(static_cast<float>(index - first_index) * x_scale),
            plot_rect.bottom - static_cast<int32_t>(static_cast<float>(v - y_min) * y_scale)};
}

void t_s_zsd::choose_steps() {
    struct row {
        int32_t span;
        int32_t label;
        int32_t tick;
    };
    // Rows are sorted by span, and the first that fits wins: a span of 60 takes the row for 100,
    // with labels every 10 and ticks every 2. Beyond 2000 the defaults of 500 and 250 remain.
    static constexpr row rows[] = {{20, 1, 1},   {50, 5, 1},    {100, 10, 2},
                                   {200, 20, 4}, {500, 50, 10}, {2000, 100, 50}};
    // Widened before subtracting, so limits far apart cannot overflow.
    const int64_t span = int64_t(y_max) - y_min;
    y_label_step = 500;
    y_tick_step = 250;
    for (const row& r : rows)
        if (span <= r.span) {
            y_label_step = r.label;
            y_tick_step = r.tick;
            break;
        }
    x_label_step = window <= 20 ? 1 : window <= 100 ? 3 : window <= 200 ? 5 : 10;
}

// Requires y_max above y_min and a window of at least 2, as both differences are divisors. A
// window of 61 points has 60 gaps, so a plot 600 pixels wide gives 10 pixels per period.
void t_s_zsd::prepare_scale() {
    choose_steps();
    y_scale = static_cast<float>(plot_rect.bottom - plot_rect.top) / static_cast<float>(y_max - y_min);
    x_scale = static_cast<float>(plot_rect.right - plot_rect.left) / static_cast<float>(window - 1);
    x_tick_count = window;
    // Rounded up, since the first point has a label too: 61 periods at step 3 give 21 labels.
    x_label_count = window / x_label_step + (window % x_label_step > 0 ? 1 : 0);
}

int32_t t_s_zsd::last_shown() const {
    return std::min(last_index, first_index + window - 1);
}

// The prediction row can only be the last point, so it is enough that this point falls before the
// window's right end and carries PREDICT_QH.
bool t_s_zsd::prediction_shown() const {
    return last_index >= 1 && last_index < first_index + window && period(last_index) == PREDICT_QH;
}

// Values count from 1; anything outside the labels, such as the free units 0 and label_count + 1
// on the axis, gives an empty text.
std::string t_s_zsd::label_of(int32_t v) const {
    if (v < 1 || v > label_count || v > static_cast<int32_t>(labels.size()))
        return {};
    return labels[static_cast<size_t>(v - 1)];
}

std::string t_s_zsd::value_text(int32_t v) const {
    return use_labels ? label_of(v) : std::to_string(v);
}

std::string t_s_zsd::period_label(int32_t index, bool shortened) const {
    if (period(index) == PREDICT_QH)
        return prediction_label;
    std::string text = std::to_string(period(index));
    // Keeps the last five digits: 2024123 becomes 24123.
    if (shortened && text.size() > 5)
        text = text.substr(text.size() - 5);
    return text;
}

zsd_min_max t_s_zsd::get_min_max(int32_t from, int32_t to) const {
    // The extremes start crossed so that the first value replaces both. An empty range returns
    // them crossed, with min above max.
    zsd_min_max r{-9999999, 9999999};
    for (int32_t i = from; i <= to; ++i) {
        r.max = std::max(r.max, value(i));
        r.min = std::min(r.min, value(i));
    }
    return r;
}

namespace {
// The frame the three run counters share: continues(prev, next) says whether a step extends the
// run; otherwise the run closes.
template <class Continues>
zsd_runs count_runs(const t_s_zsd& c, int32_t from, int32_t to, Continues continues) {
    // An empty range, or one outside the series, has no runs.
    if (from > to || from < 1 || to > c.last_index)
        return {0, 0, 0};
    // shortest starts high so that the first closed run replaces it.
    zsd_runs r{0, 0, 99999};
    int32_t prev = c.value(from);
    int32_t run = 0;
    for (int32_t i = from + 1; i <= to; ++i) {
        const int32_t v = c.value(i);
        if (continues(prev, v)) {
            ++run;
        } else {
            // A run counts steps, not points. For same_runs, 5 5 5 3 closes a run of 2 at the 3,
            // then ends with a run of 0: longest 2, shortest 0, current 0. Two breaks in a row
            // also close a run of 0.
            r.longest = std::max(r.longest, run);
            r.shortest = std::min(r.shortest, run);
            run = 0;
        }
        prev = v;
    }
    // The run still open at the end is the current one, and it counts towards both extremes. A
    // single point gives 0 for all three.
    r.current = run;
    r.longest = std::max(r.longest, run);
    r.shortest = std::min(r.shortest, run);
    return r;
}
} // namespace

zsd_runs t_s_zsd::same_runs(int32_t from, int32_t to) const {
    return count_runs(*this, from, to, [](int32_t p, int32_t v) { return v == p; });
}

zsd_runs t_s_zsd::rise_runs(int32_t from, int32_t to) const {
    return count_runs(*this, from, to, [](int32_t p, int32_t v) { return v > p; });
}

// An equal step counts as falling, so every step belongs to either a rise or a fall: 4 4 3 is a
// falling run of 2.
zsd_runs t_s_zsd::fall_runs(int32_t from, int32_t to) const {
    return count_runs(*this, from, to, [](int32_t p, int32_t v) { return v <= p; });
}

// Counts the points between i and the previous equal value: in 3 7 3, point 3 gives 1. A value not
// seen before gives i - 1, the number of all points before it.
int32_t t_s_zsd::ylz_at(int32_t i) const {
    for (int32_t j = i - 1; j >= 1; --j)
        if (value(j) == value(i))
            return i - j - 1;
    return i - 1;
}

int32_t t_s_zsd::ylz_zf_at(int32_t i) const {
    return std::abs(ylz_at(i) - (i <= 1 ? 0 : ylz_at(i - 1)));
}

// The first point has no predecessor and returns its own value, not 0.
int32_t t_s_zsd::zf_at(int32_t i) const {
    return i <= 1 ? value(i) : std::abs(value(i - 1) - value(i));
}

// Gives the same numbers as ylz_at and ylz_zf_at in one pass, by remembering where each value last
// occurred. The series 3 7 3 gives omissions 0, 1, 1 and changes 0, 1, 0.
zsd_omissions omission_series(const t_s_zsd& chart) {
    const auto n = static_cast<size_t>(std::max(chart.last_index, 0)) + 1;
    zsd_omissions r{std::vector<int32_t>(n, 0), std::vector<int32_t>(n, 0)};
    std::unordered_map<int32_t, int32_t> last_seen;
    int32_t previous = 0;
    for (int32_t i = 1; i <= chart.last_index; ++i) {
        // try_emplace leaves an existing entry alone, so the older position is still there for the
        // distance; it is replaced afterwards.
        const auto [it, first_time] = last_seen.try_emplace(chart.value(i), i);
        const int32_t ylz = first_time ? i - 1 : i - it->second - 1;
        it->second = i;
        r.ylz[size_t(i)] = ylz;
        r.ylz_zf[size_t(i)] = std::abs(ylz - previous);
        previous = ylz;
    }
    return r;
}

// f is the share of c1: channels 200 and 100 at 0.25 give 125.
t_color blend_color(t_color c1, t_color c2, float f) {
    auto mix = [f](int a, int b) {
        const float v = static_cast<float>(a) * f + static_cast<float>(b) * (1.0f - f);
        // The default rounding mode rounds halves to even.
        return std::clamp(static_cast<int>(std::nearbyint(v)), 0, 255);
    };
    return rgb(mix(color_red(c1), color_red(c2)), mix(color_green(c1), color_green(c2)),
               mix(color_blue(c1), color_blue(c2)));
}

namespace {
// Truncates towards zero, so a negative input keeps its sign: -1.25 gives -0.25.
float frac(float a) {
    return a - std::trunc(a);
}

bool inside(const argb_buffer& b, int32_t x, int32_t y) {
    return x >= 0 && y >= 0 && x < b.width && y < b.height;
}

// stride counts pixels, not bytes. The index is not checked here; callers test inside first.
uint32_t& pixel(argb_buffer& b, int32_t x, int32_t y) {
    return b.bits[static_cast<size_t>(y) * static_cast<size_t>(b.stride) + static_cast<size_t>(x)];
}

// Pixels off the buffer are skipped, which is how lines get clipped. The result is written fully
// opaque, whatever alpha the pixel had.
void blend_pixel(t_color colour, argb_buffer& b, int32_t x, int32_t y, float f) {
    if (!inside(b, x, y))
        return;
    uint32_t& p = pixel(b, x, y);
    const t_color old = rgb(int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF));
    const t_color c = blend_color(colour, old, f);
    p = 0xFF000000u | (uint32_t(color_red(c)) << 16) | (uint32_t(color_green(c)) << 8) |
        uint32_t(color_blue(c));
}
} // namespace

void plot_aa_pair_y(t_color colour, argb_buffer& canvas, int32_t column, float y) {
    const float f = frac(y);
    const auto r = static_cast<int32_t>(std::trunc(y));
    blend_pixel(colour, canvas, column, r, 1.0f - f);
    blend_pixel(colour, canvas, column, r + 1, f);
}

void plot_aa_pair_x(t_color colour, argb_buffer& canvas, int32_t row, float x) {
    const float f = frac(x);
    const auto c = static_cast<int32_t>(std::trunc(x));
    blend_pixel(colour, canvas, c, row, 1.0f - f);
    blend_pixel(colour, canvas, c + 1, row, f);
}

// Steps one pixel at a time along the longer axis and lets the plot functions spread the colour
// across the other. Equal lengths go by rows. A line whose longer side is under one pixel draws
// nothing.
void draw_aa_line(t_color colour, argb_buffer& canvas, float x1, float y1, float x2, float y2) {
    if (x1 == x2 && y1 == y2)
        return;
    const float dx = std::fabs(x2 - x1);
    const float dy = std::fabs(y2 - y1);
    float xstep, ystep, t;
    int32_t n;
    const bool x_major = dx > dy;
    if (x_major) {
        n = static_cast<int32_t>(std::trunc(dx));
        if (n < 1)
            return;
        ystep = (y2 - y1) / static_cast<float>(n);
        if (x1 > x2) {
            xstep = -1;
            t = frac(x1);
        } else {
            xstep = 1;
            // t moves the start onto a whole pixel of the stepping axis: from x1 = 2.25 going
            // right it is 0.75, so x starts at 3. A whole x1 = 2 gives t = 1, so a line to 5
            // covers columns 3, 4 and 5.
            t = 1 - frac(x1);
        }
    } else {
        n = static_cast<int32_t>(std::trunc(dy));
        if (n < 1)
            return;
        xstep = (x2 - x1) / static_cast<float>(n);
        if (y1 > y2) {
            ystep = -1;
            t = frac(y1);
        } else {
            ystep = 1;
            t = 1 - frac(y1);
        }
    }
    // Both coordinates advance by the same t, which keeps the shifted start on the line.
    float x = x1 + xstep * t;
    float y = y1 + ystep * t;
    for (int32_t k = 0; k < n; ++k) {
        if (x_major)
            plot_aa_pair_y(colour, canvas, static_cast<int32_t>(std::trunc(x)), y);
        else
            plot_aa_pair_x(colour, canvas, static_cast<int32_t>(std::trunc(y)), x);
        x += xstep;
        y += ystep;
    }
}
