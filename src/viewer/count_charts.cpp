/*
 * Prepares points, mark texts and scroll ranges for the count charts, without drawing anything.
 */
#include "viewer/count_charts.h"

#include <cmath>
#include <cstdio>

std::vector<count_point> tjt_points(const std::vector<tjt_entry>& entries, int32_t value_min) {
    std::vector<count_point> out;
    out.reserve(entries.size());
    // Bars stand one apart in entry order; the value itself appears only as the label.
    int32_t x = value_min;
    for (const tjt_entry& e : entries)
        out.push_back({x++, e.count, std::to_string(e.value)});
    return out;
}

std::vector<count_point> fxtj_points(const class_counts& classes, fxtj_kind kind) {
    std::vector<count_point> out;
    const int32_t first = kind == fxtj_kind::zones ? 1 : 0;
    for (size_t c = 0; c < classes.counts.size(); ++c)
        out.push_back({first + int32_t(c), classes.counts[c], classes.labels[c]});
    return out;
}

std::string bar_mark_text(int32_t count, int64_t total, bool percent) {
    if (!percent)
        return std::to_string(count);
    // Rounds to hundredths of a percent: 1 of 3 gives 33.33. A total of 0 gives 0 instead of a
    // division by zero.
    const double share = total > 0 ? std::round(double(count) * 10000.0 / double(total)) / 100.0 : 0.0;
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", share);
    std::string s = text;
    // The decimal point stops the trimming, so 100.00 becomes 100, not 1.
    while (s.back() == '0')
        s.pop_back();
    if (s.back() == '.')
        s.pop_back();
    return s + "%";
}

std::string pie_mark_text(const std::string& label, int32_t count, int64_t total, bool percent) {
    return label + " " + bar_mark_text(count, total, percent);
}

bar_scroll bar_scroll_range(int32_t first_x, int32_t last_x, int32_t per_page) {
    // Scrolls only when a page ends before last_x: bars 1..20 at 10 per page give 1..20, at 20 per
    // page 1..1.
    if (per_page > 0 && int64_t(per_page) + first_x - 1 < last_x)
        return {first_x, last_x};
    return {first_x, first_x};
}
