/*
 * Reduces three values to one figure without keeping state. The mean, the tail and the value
 * nearest the mean all start from three_sum, so a sum that leaves the 32-bit range stops them too,
 * even where their own result would fit.
 */
#include "formula/support/three_stats.h"

#include <algorithm>
#include <cmath>

#include "core/errors.h"

int32_t three_gap_diff(int32_t a, int32_t b, int32_t c) {
    return checked_abs(checked_sub(checked_distance(a, b), checked_distance(b, c)));
}

int32_t three_weighted_sum(int32_t a, int32_t b, int32_t c) {
    return checked_add(checked_add(a, checked_mul(2, b)), checked_mul(3, c));
}

int32_t three_gap_pattern(int32_t a, int32_t b, int32_t c) {
    const int32_t d1 = checked_distance(a, b), d2 = checked_distance(b, c), d3 = checked_distance(a, c);
    // The largest of the three distances is the sum of the other two, so all match only when a = b
    // = c; 1, 3, 5 has distances 2, 2, 4 and gives 2.
    if (d1 == d2 && d2 == d3)
        return 1;
    if (d1 == d2 || d1 == d3 || d2 == d3)
        return 2;
    return 3;
}

int32_t three_span(int32_t a, int32_t b, int32_t c) {
    return checked_sub(three_max(a, b, c), three_min(a, b, c));
}

int32_t three_max_gap(int32_t a, int32_t b, int32_t c) {
    // a - c keeps its sign, so swapping a and c changes the result: 1, 2, 3 gives max(7, 1, 1) =
    // 7, but 3, 2, 1 gives 11.
    return std::max({checked_add(checked_sub(a, c), 9), checked_distance(a, b), checked_distance(b, c)});
}

int32_t three_mean(int32_t a, int32_t b, int32_t c) {
    return three_sum(a, b, c) / 3;
}

int32_t three_max(int32_t a, int32_t b, int32_t c) {
    return std::max({a, b, c});
}

int32_t three_mid(int32_t a, int32_t b, int32_t c) {
    // The mean and the distances are single-precision values, so ties fall as they always have.
    const float mean =
        static_cast<float>(std::round(static_cast<double>(three_sum(a, b, c)) / 3.0 * 10.0) / 10.0);
    auto distance = [mean](int32_t v) { return static_cast<float>(std::fabs(double(v) - double(mean))); };
    const float da = distance(a), db = distance(b), dc = distance(c);
    // Strict comparisons pass a tie on to the later value: 1, 2, 2 has mean 1.7 and distances 0.7,
    // 0.3, 0.3, so c is returned.
    if (da < db && da < dc)
        return a;
    if (db < dc)
        return b;
    return c;
}

int32_t three_min(int32_t a, int32_t b, int32_t c) {
    return std::min({a, b, c});
}

int32_t three_sum(int32_t a, int32_t b, int32_t c) {
    return checked_add(checked_add(a, b), c);
}

int32_t three_sum_tail(int32_t a, int32_t b, int32_t c) {
    return three_sum(a, b, c) % 10;
}
