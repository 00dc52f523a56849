// Frames of the viewer's image trends: where each chart sits in an image of width x height
// pixels and what its axes carry. Records are 1-based as the table counts them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/paint/chart_frame.h"
#include "viewer/field_rows.h"
#include "viewer/value_trends.h"

// The x axis of a window of records c .. c + n: a short tick per record, a labelled one every
// third, labelled with the periods of records c + 3, c + 6, ... as far as the table reaches.
void set_window_axis(tcoordinate& f, const std::vector<int32_t>& periods, int32_t c, int32_t n);

// 均值走势图, y in tenths of value_min .. value_max.
tcoordinate jzzs_frame(int32_t width, int32_t height, const std::vector<int32_t>& periods, int32_t c,
                       int32_t n, int32_t value_min, int32_t value_max);
// 按期数分段走势: 20 slots, y to 10 steps of max_value / 10 + 1.
constexpr int32_t SJZFDZS_SLOTS = 20;
tcoordinate sjzfdzs_frame(int32_t width, int32_t height, int32_t max_value);
// Chart `index` (0-based) of the divisors of 余数走势图 stacked in the image.
tcoordinate yszsd_frame(int32_t width, int32_t height, const std::vector<int32_t>& periods, int32_t c,
                        int32_t n, const std::vector<int32_t>& divisors, size_t index);
// 数据分布图 over the positions of the order of lo..hi.
tcoordinate mlsjfbd_frame(int32_t width, int32_t height, const std::vector<int32_t>& periods, int32_t c,
                          int32_t n, const mlsjfbd_order& order, int32_t lo, int32_t hi);
// 田野走势图 over rows 1..r; row_label_width is the width of row 1's text.
tcoordinate tyzsd_frame(int32_t width, int32_t height, const std::vector<int32_t>& periods, int32_t c,
                        int32_t n, const field_chart& rows, int32_t r, int32_t row_label_width);
