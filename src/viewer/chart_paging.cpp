/*
 * Computes the axis window and scroll bar state as plain values, each function returning a new
 * window for the caller to apply.
 */
#include "viewer/chart_paging.h"

#include <cmath>

ftc_window ftc_last_page(int32_t n, int32_t page) {
    ftc_window w;
    // With page 10, 10 points give axis 0..9 and no scrolling; 30 points give position 21 and axis
    // 21..30.
    if (n - 1 < page) {
        w.axis_min = 0;
        w.axis_max = page - 1;
        return w;
    }
    w.position = n - page + 1;
    w.bar_max = n - 1;
    w.axis_min = n - page + 1;
    w.axis_max = n;
    return w;
}

ftc_window ftc_scrolled(ftc_window w, int32_t position, int32_t page) {
    w.position = position;
    w.axis_min = position;
    w.axis_max = double(position) + page + w.bar_min - 1;
    return w;
}

std::optional<ftc_zoom_result> ftc_zoom(const ftc_window& w, int32_t step) {
    const double moved = std::trunc(w.axis_min + step);
    if (step > 0 ? w.bar_max < moved : moved < w.bar_min)
        return std::nullopt;
    ftc_zoom_result z{w, 0};
    z.window.axis_min = w.axis_min + step;
    // The maximum stays put, so zooming changes the page size: 21..30 with step 5 becomes 26..30,
    // five points.
    z.page = static_cast<int32_t>(std::trunc(z.window.axis_max - z.window.axis_min + 1));
    // A page holds one point at least: the minimum never passes the maximum.
    if (z.page < 1)
        return std::nullopt;
    z.window.position = static_cast<int32_t>(std::trunc(z.window.axis_min));
    return z;
}
