// Checks and small arithmetic shared by the getter files: the main-number count every getter
// relies on and overflow-guarded distances.
#pragma once

#include <cstdint>

#include "core/errors.h"
#include "core/globals.h"
#include "formula/support/draw_numbers.h"

namespace zb_common {

// main_count, which must lie in 1..20.
inline int checked_main_count() {
    const int m = main_count;
    if (m < 1 || m > MAX_DRAW_NUMBERS) [[unlikely]]
        throw range_error();
    return m;
}

} // namespace zb_common
