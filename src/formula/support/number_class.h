// Classifications of single numbers shared by indicators, functions and views.
#pragma once

#include <array>
#include <cstdint>

#include "core/errors.h"

namespace number_class_detail {

// Trial division as the rule states it; 1 counts as prime.
constexpr int32_t prime_by_division(int32_t n) {
    if (n < 1)
        return 0;
    for (int32_t d = n - 1; d >= 2; --d)
        if (n % d == 0)
            return 0;
    return 1;
}

constexpr std::array<uint8_t, 256> small_primes = [] {
    std::array<uint8_t, 256> t{};
    for (int32_t n = 0; n < 256; ++n)
        t[n] = static_cast<uint8_t>(prime_by_division(n));
    return t;
}();

} // namespace number_class_detail

// The tail of v (v mod 10) as an index of ten counters or flags; a negative value has a negative
// tail and raises range_error.
inline int32_t tail_slot(int32_t v) {
    const int32_t t = v % 10;
    if (t < 0) [[unlikely]]
        throw range_error();
    return t;
}

// 1 when n is 1 or a prime; 0 for 0, negative numbers and composites.
inline int32_t is_prime(int32_t n) {
    if (n >= 0 && n < 256)
        return number_class_detail::small_primes[n];
    if (n < 0)
        return 0;
    // Past the table a divisor up to the square root decides the same as a full trial division.
    for (int32_t d = 2; static_cast<int64_t>(d) * d <= n; ++d)
        if (n % d == 0)
            return 0;
    return 1;
}

// 1 for the yin tails 0, 3, 4, 6, 7 and 0 for 1, 2, 5, 8, 9 (n >= 0; a negative n gives 0).
inline int32_t is_yin_tail(int32_t n) {
    if (n < 0)
        return 0;
    switch (n % 10) {
    case 0:
    case 3:
    case 4:
    case 6:
    case 7:
        return 1;
    default:
        return 0;
    }
}
