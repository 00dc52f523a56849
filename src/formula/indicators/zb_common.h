// Checks and small arithmetic shared by the getter files: the main-number count every getter
// relies on, tails used as counter indices, and overflow-guarded distances.
#pragma once

#include <cstdint>

#include "core/errors.h"
#include "core/globals.h"

namespace zb_common {

// Getters keep a draw's main numbers in buffers of 20.
constexpr int MAX_MAIN = 20;

// main_count, which must lie in 1..20.
inline int checked_main_count() {
    const int m = main_count;
    if (m < 1 || m > MAX_MAIN) [[unlikely]]
        throw range_error();
    return m;
}

// v mod 10 as an index of ten counters; a negative number has none.
inline int tail_index(int32_t v) {
    const int t = v % 10;
    if (t < 0) [[unlikely]]
        throw range_error();
    return t;
}

} // namespace zb_common
