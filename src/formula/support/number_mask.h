// A set of small numbers (0..127) in one 128-bit word, so that comparisons of a draw with a draw
// cost one pass over its numbers instead of one pass per pair. Getters fall back to pairwise
// loops when a number lies outside 0..127.
#pragma once

#include <cstdint>

#include "formula/support/draw_numbers.h"

using number_mask = unsigned __int128;

constexpr int32_t NUMBER_MASK_LIMIT = 127;

inline number_mask mask_bit(int32_t v) {
    return number_mask(1) << v;
}

inline bool mask_has(number_mask m, int32_t v) {
    return v >= 0 && v <= NUMBER_MASK_LIMIT && ((m >> v) & 1) != 0;
}

// The numbers as a set; `repeated` gets the numbers met more than once. False when some number
// lies outside 0..127 (the masks are then not filled completely).
inline bool fill_mask(draw_view x, number_mask& set, number_mask& repeated) {
    set = 0;
    repeated = 0;
    for (int32_t n : x) {
        const uint32_t v = static_cast<uint32_t>(n);
        if (v > NUMBER_MASK_LIMIT)
            return false;
        const number_mask b = number_mask(1) << v;
        repeated |= set & b;
        set |= b;
    }
    return true;
}

inline int count_trailing_zeros(number_mask m) {
    const uint64_t lo = static_cast<uint64_t>(m);
    return lo ? __builtin_ctzll(lo) : 64 + __builtin_ctzll(static_cast<uint64_t>(m >> 64));
}

inline int count_leading_zeros(number_mask m) {
    const uint64_t hi = static_cast<uint64_t>(m >> 64);
    return hi ? __builtin_clzll(hi) : 64 + __builtin_clzll(static_cast<uint64_t>(m));
}

// Smallest |v - u| over the numbers u of a non-empty set, v in 0..127.
inline int32_t nearest_in_mask(number_mask set, int32_t v) {
    int32_t best = 255;
    if (const number_mask above = set >> v)
        best = count_trailing_zeros(above);
    if (const number_mask below = set << (NUMBER_MASK_LIMIT - v)) {
        const int32_t d = count_leading_zeros(below);
        if (d < best)
            best = d;
    }
    return best;
}

inline int popcount(number_mask m) {
    return __builtin_popcountll(static_cast<uint64_t>(m)) +
           __builtin_popcountll(static_cast<uint64_t>(m >> 64));
}
