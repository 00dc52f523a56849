/*
 * Cuts a number range into k zones and keeps the current kind's cuts for 2 to 15 zones in fixed
 * arrays. build_zone_tables fills them through split_range_into_zones, and zone_bounds_of hands
 * out a view of the live array. The arrays hold zeros until the first build, and a later build
 * changes what an earlier view shows.
 */
#include "core/draw/zone_tables.h"

#include "core/errors.h"
#include "core/globals.h"

int32_t zone_bounds_2[3];
int32_t zone_bounds_3[4];
int32_t zone_bounds_4[5];
int32_t zone_bounds_5[6];
int32_t zone_bounds_6[7];
int32_t zone_bounds_7[8];
int32_t zone_bounds_8[9];
int32_t zone_bounds_9[10];
int32_t zone_bounds_10[11];
int32_t zone_bounds_11[12];
int32_t zone_bounds_12[13];
int32_t zone_bounds_13[14];
int32_t zone_bounds_14[15];
int32_t zone_bounds_15[16];

namespace {

// Entry k - 2 belongs to k zones, so the order matters.
int32_t* const zone_tables[] = {zone_bounds_2,  zone_bounds_3,  zone_bounds_4,  zone_bounds_5,
                                zone_bounds_6,  zone_bounds_7,  zone_bounds_8,  zone_bounds_9,
                                zone_bounds_10, zone_bounds_11, zone_bounds_12, zone_bounds_13,
                                zone_bounds_14, zone_bounds_15};

} // namespace

void split_range_into_zones(int32_t k, int32_t lo, int32_t hi, std::span<int32_t> bounds) {
    if (k == 0)
        throw zero_divide_error();
    if (k < 0 || bounds.size() < static_cast<size_t>(k) + 1)
        throw range_error();
    const int32_t size = checked_add(checked_sub(hi, lo), 1);
    const int32_t q = size / k;
    const int32_t r = size % k;
    bounds[0] = checked_sub(lo, 1);
    // For 1..80 in 3 zones, q is 26 and r is 2, giving bounds 0, 26, 53, 80.
    for (int32_t i = 1; i <= k; ++i)
        bounds[i] = checked_add(bounds[i - 1], i > k - r ? q + 1 : q);
}

std::span<const int32_t> zone_bounds_of(int32_t k) {
    if (k < 2 || k > 15)
        throw range_error();
    return {zone_tables[k - 2], static_cast<size_t>(k) + 1};
}

void build_zone_tables() {
    for (int32_t k = 2; k <= 15; ++k)
        split_range_into_zones(k, main_min, main_max, {zone_tables[k - 2], static_cast<size_t>(k) + 1});
}
