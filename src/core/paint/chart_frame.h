// The frame of the simple per-period trend charts: tcoordinate maps values to pixels, the axes
// plan says where the title, ticks, labels and axes go, and the point plot places one value and
// decides the frame round the prediction column. The widgets library draws what these compute.
//
// Pixels grow rightwards and downwards; values grow rightwards and upwards from the origin.
// Scales are float32 as the charts always kept them; products are formed in double and rounded
// to the nearest pixel, halves to even.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/paint/geometry.h"

class t_s_dm;

struct tcoordinate {
    int32_t origin_x = 0; // left end of the x axis
    int32_t origin_y = 0; // bottom end of the y axis
    int32_t x_tick_step = 0;
    int32_t x_label_step = 0;
    int32_t y_tick_step = 0;
    int32_t y_label_step = 0;
    float x_tick_px = 0; // set by compute_coordinate_scales
    float x_label_px = 0;
    float y_tick_px = 0;
    float y_label_px = 0;
    int32_t tick_len = 0;
    int32_t label_tick_len = 0;
    int32_t x_min = 0;
    int32_t x_max = 0;
    int32_t y_min = 0;
    int32_t y_max = 0;
    std::array<std::string, 101> x_labels; // entries 1..100
    std::array<std::string, 101> y_labels;
    uint16_t x_label_count = 0;
    uint16_t y_label_count = 0;
    float plot_width = 0;
    float plot_height = 0;
    float x_scale = 0; // pixels per value unit, set by compute_coordinate_scales
    float y_scale = 0;
    int32_t x_tick_count = 0;
    int32_t y_tick_count = 0;
    int32_t x_label_ticks = 0;
    int32_t y_label_ticks = 0;
    int32_t x_label_width = 0; // of a typical label, measured by the caller
    int32_t y_label_width = 0;
    int32_t x_label_height = 0;
    int32_t y_label_height = 0;
    int32_t x_ascending = 0; // -1 when x_min < x_max, set by the axes plan
    int32_t y_ascending = 0;
};

// Fills the scales, tick pixels and tick counts. A zero range leaves that axis's scale 0 and a
// zero step its tick count 0, so such a chart shows only its axes and title.
void compute_coordinate_scales(tcoordinate& frame);

struct chart_line {
    pixel_point from;
    pixel_point to;
    bool operator==(const chart_line&) const = default;
};
// A text whose top-left corner is at pos.
struct chart_text {
    pixel_point pos;
    std::string text;
    bool operator==(const chart_text&) const = default;
};
struct chart_axes_plan {
    chart_text title;
    std::vector<chart_line> lines; // ticks, then the two axes
    std::vector<chart_text> labels;
};

// Label of an x tick whose period is the prediction row's.
constexpr const char* prediction_label = "预测区";

// Computes the scales and the ascending flags and places everything the frame shows; title_width
// is the title's width in the font it is drawn with.
chart_axes_plan plan_chart_axes(tcoordinate& frame, const std::string& title, int32_t title_width);

struct chart_point_plot {
    pixel_point point;
    bool prediction_frame = false; // a dotted frame round the prediction column
    pixel_rect frame;
};
// Pixel position of value (x, y); the table's cursor stands on the plotted record and is left
// there. When that record is the last one and is the prediction row, the plot asks for the frame
// round its column over the whole chart height.
chart_point_plot plot_chart_point(const tcoordinate& frame, t_s_dm& dm, int32_t x, int32_t y);
// The same for a chart whose points do not follow the cursor: the caller says whether the point
// stands for the prediction row.
chart_point_plot plot_chart_value(const tcoordinate& frame, int32_t x, int32_t y, bool prediction);
// Whether the cursor stands on the last record and it is the prediction row; the cursor stays.
bool cursor_on_prediction_row(t_s_dm& dm);

// Periods of a period-window caption ("显示36期" .. "显示66期"); 0 for any other text.
int32_t period_window_from_caption(const std::string& caption);

// The grid step of a chart's value axis over span: a whole 1, 2 or 5 times a power of ten, with
// at most eight steps, so that every (whole-number) label names its own grid line.
int32_t value_axis_step(int64_t span);

// Moves the y axis right, narrowing the plot by as much, until y labels of y_label_width pixels,
// drawn left of it, start inside the picture; a frame with room enough is left as it is.
void make_room_for_y_labels(tcoordinate& f);
