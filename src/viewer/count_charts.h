// Points and marks of the pie and bar charts of 出现次数统计图 and 分项统计, and the paging of
// their bar charts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "viewer/value_statistics.h"

struct count_point {
    int32_t x = 0;
    int32_t y = 0;
    std::string label;
    bool operator==(const count_point&) const = default;
};
// 出现次数统计图: x runs value_min.. in entry order, the label is the entry's value.
std::vector<count_point> tjt_points(const std::vector<tjt_entry>& entries, int32_t value_min);
// 分项统计: x is the class index (zones count from 1).
std::vector<count_point> fxtj_points(const class_counts& classes, fxtj_kind kind);

// Marks: the count, or its share of the total ("12.5%", at most two decimals).
std::string bar_mark_text(int32_t count, int64_t total, bool percent);
std::string pie_mark_text(const std::string& label, int32_t count, int64_t total, bool percent);

// A pie of more slices than this cannot be read (and takes long to lay out): it is left empty
// with PIE_TOO_MANY_TEXT as its title, and the bar chart beside it shows the counts.
constexpr int32_t PIE_MAX_SLICES = 60;
inline constexpr const char* PIE_TOO_MANY_TEXT = "取值多于60个，饼形图无法看清，请看右边的条形图";

// Bar charts show 20 points a page (0: all on one).
constexpr int32_t BAR_POINTS_PER_PAGE = 20;
struct bar_scroll {
    int32_t minimum = 0;
    int32_t maximum = 0;
};
// The scroll bar under a bar chart of points first_x..last_x.
bar_scroll bar_scroll_range(int32_t first_x, int32_t last_x, int32_t per_page);
