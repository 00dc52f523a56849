// The line charts of the workbench (扩展系列一, 扩展系列二, 指标组合, 形态走势): what a fill puts
// into them and the visible window with its scroll bar and zoom, on plain integers.
//
// Window rules, with N points at x = 0 .. N-1 and P points per page (70 at start):
// - fill: when N - 1 < P the scroll bar is (position 0, 0, 0) and the axis shows every point,
//   0 .. max(25, N); otherwise the scroll bar is (N - P + 1, 0, N - 1) and the axis
//   N - P + 1 .. N;
// - scroll to position s: the axis s .. s + P + bar minimum - 1;
// - zoom in ("放大") raises the axis minimum by 5 while it stays within the scroll bar's maximum
//   and the page keeps one point at least, zoom out ("缩小") lowers it by 5 while it stays at or above the
//   scroll bar's minimum; either way the axis maximum stays, P becomes the axis span plus one
//   and the scroll bar moves to the axis minimum. P stays for later fills and scrolls.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/paint/chart_frame.h" // value_axis_step
#include "viewer/chart_paging.h"

// The scroll bar and the axis window (viewer/chart_paging.h) with the chart's points per page.
struct chart_window {
    ftc_window shown{0, 0, 0, 0, 25};
    int32_t points_per_page = 70;
};

void fill_window(chart_window& w, int32_t point_count);
void scroll_window(chart_window& w, int32_t position);
// step +5 is "放大", -5 "缩小"; false, with nothing changed, at the limit.
bool zoom_window(chart_window& w, int32_t step);

// The label of the point of a record: "预测区" for the prediction row, else the period number.
inline constexpr const char* PREDICT_LABEL = "预测区";
std::string chart_point_label(int32_t period);

// One point per record of work_dm in table order: its label, the formula's value and the
// amplitude zf(formula), the absolute change from the previous record (0 on the first).
struct chart_fill_data {
    std::vector<std::string> labels;
    std::vector<int32_t> values;
    std::vector<int32_t> amplitudes;
};

// Compiles formula and walks work_dm once; the cursor is back on its record afterwards. A formula
// that does not compile shows "无权限使用该指标，或指标有误" and gives nothing; an evaluation
// error (overflow, range) is raised. An empty table gives no points (nothing is compiled).
std::optional<chart_fill_data> chart_fill_data_of(const std::string& formula);
