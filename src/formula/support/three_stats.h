// Statistics of three values, used by the three-indicator pattern function and the
// parameterised three-indicator indicator. Each takes a, b, c in this order; sums and
// differences that leave the 32-bit range raise int_overflow_error.
#pragma once

#include <cstdint>

int32_t three_gap_diff(int32_t a, int32_t b, int32_t c);     // ||a - b| - |b - c||
int32_t three_weighted_sum(int32_t a, int32_t b, int32_t c); // a + 2b + 3c
// 1 when |a - b|, |b - c| and |a - c| are all equal, 2 when two of them are, else 3.
int32_t three_gap_pattern(int32_t a, int32_t b, int32_t c);
int32_t three_span(int32_t a, int32_t b, int32_t c);    // largest minus smallest
int32_t three_max_gap(int32_t a, int32_t b, int32_t c); // largest of a - c + 9, |a - b|, |b - c|
int32_t three_mean(int32_t a, int32_t b, int32_t c);    // (a + b + c) / 3, truncated toward zero
int32_t three_max(int32_t a, int32_t b, int32_t c);
// The value nearest the mean (rounded to one decimal); ties go to the later value.
int32_t three_mid(int32_t a, int32_t b, int32_t c);
int32_t three_min(int32_t a, int32_t b, int32_t c);
int32_t three_sum(int32_t a, int32_t b, int32_t c);
int32_t three_sum_tail(int32_t a, int32_t b, int32_t c); // (a + b + c) mod 10, sign of the sum
