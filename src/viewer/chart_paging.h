// Paging of the signal chart: which points the bottom axis shows, what the scroll bar under it
// allows, and the zoom buttons that move the axis minimum by five points.
#pragma once

#include <cstdint>
#include <optional>

// The scroll bar under the chart and the window of x values the bottom axis shows.
struct ftc_window {
    int32_t bar_min = 0;
    int32_t bar_max = 0;
    int32_t position = 0;
    double axis_min = 0;
    double axis_max = 0;
};

// After a redraw of n points with page points per page: the last page in view, or, when the
// series fits one page, nothing to scroll and the page shown from x = 0.
ftc_window ftc_last_page(int32_t n, int32_t page);

// Axis window of a scroll position: position .. position + page + bar minimum - 1.
ftc_window ftc_scrolled(ftc_window w, int32_t position, int32_t page);

struct ftc_zoom_result {
    ftc_window window;
    int32_t page; // points per page after the zoom
};
// "放大" (step +5) raises the axis minimum while it stays within the scroll bar's maximum;
// "缩小" (step -5) lowers it while it stays within the bar's minimum. Nothing when it would not,
// nor when the page would hold no point.
std::optional<ftc_zoom_result> ftc_zoom(const ftc_window& w, int32_t step);
