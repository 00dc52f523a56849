// The series of the viewer's image trends: moving means in tenths (均值走势图), segments counted
// back from the newest period (按期数分段走势), remainders (余数走势图) and the interleaved value
// order of 数据分布图. Everything works on the value column copied out of the table.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "viewer/value_statistics.h"

// Means over 2, 3, 4, 5 and 10 records up to record rec (0-based) in tenths: the sum times 10
// over k, rounded to nearest with halves to even. Records before the table's start count as 0.
std::array<int32_t, 5> calc_jzzs_means(const std::vector<int32_t>& values, size_t rec);
// A mean in tenths as text: 22 -> "2.2", -22 -> "-2.2", 5 -> "0.5".
std::string tenths_text(int32_t tenths);

// What a segment's point shows, in the order of "显示内容".
enum class seg_content { sum, mean, maximum, minimum, amplitude, repeats };
extern const char* const SEG_CONTENT_CAPTIONS[6];

struct segment {
    int32_t start_period = 0; // oldest
    int32_t end_period = 0;   // newest
    int32_t periods = 0;
    int32_t value = 0;
    bool operator==(const segment&) const = default;
};
// Statistic of records first..last (0-based, inclusive).
int32_t calc_sjzfdzs_segment(const std::vector<int32_t>& values, size_t first, size_t last,
                             seg_content content);
// Segments of length periods, newest first; the newest holds (length - shift) mod length periods
// when that is 1..length - 1 (the remainder keeps the sign of length - shift), the oldest what is
// left.
std::vector<segment> calc_sjzfdzs(const viewer_history& h, int32_t length, int32_t shift,
                                  seg_content content);
// Segment lengths the segment statistic can hold.
constexpr int32_t SEG_MIN_LENGTH = 2;
constexpr int32_t SEG_MAX_LENGTH = 50;

// Divisors of the styles of 余数走势图: 3, 4, 5; 6, 7; 8, 9; 10, 11; 12, 13; 14, 15.
std::vector<int32_t> yszsd_divisors(int32_t style);

// The value order of 数据分布图: lo, lo + step, ... <= hi, then lo + 1, lo + 1 + step, ... and so
// on; a group ends where the next value is smaller.
struct mlsjfbd_order {
    std::vector<int32_t> values;
    std::vector<int32_t> groups; // sizes in order
};
mlsjfbd_order update_mlsjfbd(int32_t lo, int32_t hi, int32_t step);
// The range 更新 accepts: hi - lo below 100 and hi not below lo.
bool mlsjfbd_range_fits(int32_t lo, int32_t hi);
extern const char* const MLSJFBD_RANGE_TOO_WIDE;
// 1-based position of v in the order; the order's size when v is not in it.
int32_t mlsjfbd_style_index(const mlsjfbd_order& order, int32_t v);
