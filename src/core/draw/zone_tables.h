// Zone tables: one rule for cutting a number range into k equal zones, and the tables of the
// current kind's first-area range built from it.
#pragma once

#include <cstdint>
#include <span>

// Bounds of k zones: bounds[0] = lo - 1 and bounds[i] is the last number of zone i, so zone i
// holds bounds[i - 1] + 1 .. bounds[i]. When the range does not divide evenly the last zones are
// one number larger. k = 0 raises zero_divide_error; k < 0 or fewer than k + 1 entries in bounds
// raise range_error.
void split_range_into_zones(int32_t k, int32_t lo, int32_t hi, std::span<int32_t> bounds);

// The bounds of main_min..main_max cut into 2 .. 15 zones; element i of zone_bounds_k is the last
// number of zone i.
extern int32_t zone_bounds_2[3];
extern int32_t zone_bounds_3[4];
extern int32_t zone_bounds_4[5];
extern int32_t zone_bounds_5[6];
extern int32_t zone_bounds_6[7];
extern int32_t zone_bounds_7[8];
extern int32_t zone_bounds_8[9];
extern int32_t zone_bounds_9[10];
extern int32_t zone_bounds_10[11];
extern int32_t zone_bounds_11[12];
extern int32_t zone_bounds_12[13];
extern int32_t zone_bounds_13[14];
extern int32_t zone_bounds_14[15];
extern int32_t zone_bounds_15[16];

// The table zone_bounds_k for k in 2..15 (k + 1 entries); range_error for any other k.
std::span<const int32_t> zone_bounds_of(int32_t k);

// Refills every table from main_min and main_max; run whenever the lottery kind changes.
void build_zone_tables();
