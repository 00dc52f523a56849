// Text-to-number conversion with the semantics stored files and formulas rely on.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Whole number: leading blanks, an optional sign, decimal digits, or hexadecimal after "$" or
// "0x"; nothing may follow. Anything else, or a value outside 32 bits, raises convert_error.
int32_t str_to_int(std::string_view text);
// The same, giving def instead of raising.
int32_t str_to_int_def(std::string_view text, int32_t def);
std::optional<int32_t> try_str_to_int(std::string_view text);

// Real number in the "C" locale ("1.5", "-2e3"); surrounding blanks allowed. Raises convert_error.
double str_to_float(std::string_view text);
std::optional<double> try_str_to_float(std::string_view text);

// Round to the nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
// Raises int_overflow_error when the result does not fit 32 bits.
int32_t round_half_even(double v);
// num / den (den > 0) rounded the same way, exactly in integers: 9 / 4 -> 2, 11 / 4 -> 3,
// -9 / 4 -> -2.
int64_t div_round_half_even(int64_t num, int64_t den);
// Toward zero; raises int_overflow_error when the result does not fit 32 bits.
int32_t trunc_to_int(double v);

// Decimal text of an integer.
std::string int_to_str(int64_t v);
// Text of a real in the general format every stored file and plan uses: up to 15 significant
// digits, no trailing zeros; fixed notation when the value has at most 15 integer digits and a
// magnitude of at least 0.00001 ("12.5", "0.00005", "123456789012345"), else a mantissa, "E", a
// "-" only for a negative exponent and the exponent without leading zeros ("9E-6",
// "1.23456789012346E15"). Infinities and NaN give "INF", "-INF" and "NAN".
std::string float_to_str(double v);

// An accuracy in per cent, right / total rounded to tenths exactly (right * 1000 / total, halves to
// even, in integers) and shown without trailing zeros: 43 of 50 "86", 37 of 54 "68.5", 247 of 2000
// "12.4". total must be positive.
std::string accuracy_text(int64_t right, int64_t total);
// The same accuracy as a number of tenths of a per cent (86 of 100: 860), for comparing with targets.
int64_t accuracy_tenths(int64_t right, int64_t total);

// A stored value read into a byte field; a value outside 0..255 raises range_error.
uint8_t checked_byte(int32_t v);
