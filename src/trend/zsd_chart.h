// t_s_zsd: a single-series line chart of one integer per draw period. It keeps the series, the
// sliding window of periods it shows, the value range and the look; it answers statistics over
// the series (range, runs of equal, rising and falling values) and derived values per point
// (omission, omission amplitude, amplitude). Its anti-aliased line draws on a plain pixel
// buffer; the ui paints the rest (trend/ui/zsd_painter.h).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/paint/color.h"
#include "core/paint/geometry.h"

struct zsd_point {
    int32_t period = 0;
    int32_t value = 0;
};

// Left, top, right, bottom as the chart stores them (not pixel_rect's exclusive edges: the
// chart draws its frame on right and bottom).
struct zsd_rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    int32_t width() const { return right - left; }
    int32_t height() const { return bottom - top; }
    bool operator==(const zsd_rect&) const = default;
};

struct zsd_min_max {
    int32_t max;
    int32_t min;
};

struct zsd_runs {
    int32_t current;
    int32_t longest;
    int32_t shortest;
    bool operator==(const zsd_runs&) const = default;
};

class t_s_zsd {
public:
    t_s_zsd() { set_defaults(); }

    std::vector<zsd_point> points; // index 0 holds nothing
    int32_t last_index = 0;
    int32_t first_index = 0; // 0: the owner has not placed the window yet
    bool use_labels = false;
    int32_t label_count = 0;
    std::array<std::string, 100> labels; // the text of value v is labels[v - 1]
    zsd_rect plot_rect;                  // in the chart's own picture, (0,0) the top left of frame_rect
    zsd_rect frame_rect;                 // on the target
    int32_t mark_radius = 4;
    int32_t x_label_step = 1;
    int32_t y_label_step = 1;
    int32_t y_tick_step = 1;
    int32_t x_tick_count = 0;
    int32_t x_label_count = 0;
    float y_scale = 0;
    float x_scale = 0;
    int32_t y_max = 1;
    int32_t y_min = 0;
    int32_t stat_from = 1;
    int32_t stat_to = 0;
    uint8_t stat_mode = 0; // 0 all points, 1 the visible window, 2 a range the user set
    int32_t window = 61;
    bool show_axes = true;
    bool show_grid = true;
    bool show_values = true;
    bool visible = true;
    t_color y_label_color = 0;
    t_color x_label_color = 0;
    t_color value_color = 0;
    t_color line_color = 0;
    t_color axis_color = 0;
    t_color mark_color = rgb(0, 0, 255);
    t_color grid_color = rgb(230, 230, 230);
    uint8_t mark_style = 3; // 1 disc, 2 filled square, 3 circle, 4 square (white inside); else none
    uint8_t label_pos = 1;  // period labels 1 below the plot area, 2 above it
    std::string title;
    uint8_t y_mode = 0; // 0 regular, 1 compact, 2 limited
    int32_t y_limit = 100;

    void set_defaults();

    // Pixel of value at index in the chart's own picture.
    pixel_point value_to_point(int32_t index, int32_t value) const;
    // The steps from the value span and the window.
    void choose_steps();
    // choose_steps, then the scales and the tick counts. Needs y_max > y_min and window >= 2.
    void prepare_scale();
    // The last index the window shows.
    int32_t last_shown() const;
    // The last point is the prediction row and lies inside the window.
    bool prediction_shown() const;
    // The text of a value in label mode; empty past label_count.
    std::string label_of(int32_t value) const;
    // A value's text as the chart writes it: its label in label mode, else the number.
    std::string value_text(int32_t value) const;
    // "预测区" for the prediction row, else the period; the last five characters when shortened.
    std::string period_label(int32_t index, bool shortened) const;

    // Over indices from..to; an empty range gives max -9999999, min 9999999.
    zsd_min_max get_min_max(int32_t from, int32_t to) const;
    // Runs of equal values: a value that stands k times in a row is a run of k - 1.
    zsd_runs same_runs(int32_t from, int32_t to) const;
    zsd_runs rise_runs(int32_t from, int32_t to) const;
    // An equal value counts as falling.
    zsd_runs fall_runs(int32_t from, int32_t to) const;

    // Points between i and the nearest earlier point of the same value; i - 1 when there is none.
    int32_t ylz_at(int32_t i) const;
    // |ylz_at(i) - ylz_at(i - 1)|, the second 0 when i <= 1.
    int32_t ylz_zf_at(int32_t i) const;
    // The value itself at i <= 1, else |value[i - 1] - value[i]|.
    int32_t zf_at(int32_t i) const;

    int32_t value(int32_t i) const { return points[static_cast<size_t>(i)].value; }
    int32_t period(int32_t i) const { return points[static_cast<size_t>(i)].period; }
};

// The omission and omission amplitude of every point 1..last_index in one pass, the same values
// as ylz_at and ylz_zf_at; entry 0 unused.
struct zsd_omissions {
    std::vector<int32_t> ylz;
    std::vector<int32_t> ylz_zf;
};
zsd_omissions omission_series(const t_s_zsd& chart);

// A picture of 32-bit pixels 0xAARRGGBB, rows stride pixels apart. Pixels outside width x height
// are never touched.
struct argb_buffer {
    uint32_t* bits = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    int32_t stride = 0;
};

// Per channel round(c1 * f + c2 * (1 - f)) in single precision, halves to even.
t_color blend_color(t_color c1, t_color c2, float f);
// Anti-aliased line from (x1, y1) to (x2, y2): one pixel pair per whole pixel of the major axis
// after the start point, each pair sharing the colour by the line's position between them.
void draw_aa_line(t_color colour, argb_buffer& canvas, float x1, float y1, float x2, float y2);
// The inner steps of draw_aa_line: the pixel pair at column over y, at row over x.
void plot_aa_pair_y(t_color colour, argb_buffer& canvas, int32_t column, float y);
void plot_aa_pair_x(t_color colour, argb_buffer& canvas, int32_t row, float x);
