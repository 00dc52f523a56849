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
// Text of a real as the general format with 15 significant digits gives it: "1", "1.5", "0.0001",
// and an exponent below 1E-4 or from 1E15 on ("1E-5", "1.5E20").
std::string float_to_str(double v);

// A stored value read into a byte field; a value outside 0..255 raises range_error.
uint8_t checked_byte(int32_t v);
