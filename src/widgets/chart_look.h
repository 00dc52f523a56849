// The chart look: the trend line charts of comprehensive analysis and of the two indicator viewers
// share one set of grid, mark, point and line settings (the chart_set_info fields of
// cp_datainfo). Modules register their charts as they make them; apply_chart_look styles every
// registered chart. Qt Charts draws no 3D line charts, so bln_show3d is kept but not shown.
#pragma once

#include <QImage>

struct tcpdatainfo;
class QChart;
class QValueAxis;
class QXYSeries;

// The chart's series series_index takes the look; a destroyed chart drops out by itself.
void register_chart_look(QChart* chart, int series_index);
// Styles the chart's bottom and left grid lines and the styled series' marks, points and line.
void style_chart(QChart* chart, QXYSeries* styled, const tcpdatainfo& look);
// style_chart on every registered chart with cp_datainfo.
void apply_chart_look();
// The point marker: the shape of b_point_style, b_point_width x b_point_height, filled with
// c_point, outlined with c_pointborder when bln_showpointborder is 1, centred in a square image.
QImage make_point_marker(const tcpdatainfo& look);

// A value axis over the whole numbers lo..hi: a grid line every value_axis_step of the span, each
// labelled in full (never elided).
void set_whole_value_axis(QValueAxis* axis, double lo, double hi);

// Item captions of the point styles, by b_point_style.
extern const char* const point_style_captions[8];
