// Small number and text operations shared by every module: two-digit number text, padding,
// integer sorts and the parser of typed number lists.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Decimal text of n with "0" in front when it has one character (7 -> "07", 12 -> "12",
// -3 -> "-3"). The one form in which numbers are shown and written.
std::string format_two_digits(int32_t n);

// s with the whole filler appended (right) or prepended once for each byte s is shorter than
// length; s unchanged when it is not shorter.
std::string pad_text(std::string_view s, std::string_view filler, int32_t length, bool right);

// The decimal text of n cut to its last width characters after width pad characters ("0", or " "
// with blank) were put in front: 7 with width 3 gives "007", 12345 gives "345"; width 0 gives "".
std::string pad_number(int32_t n, int32_t width, bool blank);

// Chinese numeral of n into out: "0" for 0, "一" .. "十五" for 1..15; any other n leaves out as it
// was.
void chinese_numeral(int32_t n, std::string& out);

void swap_ints(int32_t& a, int32_t& b);

// Ascending sort of values[1..n] (index 0 unused); nothing for n < 2. range_error when values
// holds fewer than n + 1 entries.
void sort_ints_1based(std::span<int32_t> values, int32_t n);
// Ascending sort of values[0..n-1]; nothing for n < 2. range_error when values is shorter.
void sort_ints(std::span<int32_t> values, int32_t n);

// At most this many numbers are read from a typed list and at most this many are produced.
constexpr int32_t number_list_capacity = 2001;

// The numbers of a typed list such as "03 05-07 12" in ascending order, ranges expanded
// (3 5 6 7 12). Every character below "0" separates numbers; every other one (letters and
// non-ASCII bytes included) belongs to a number, so a token with a letter raises convert_error.
// A "-" right after a number makes it the start of a range ending at the next typed number;
// with a blank before the "-" the range starts at the next number ("5 -9" gives 5 9). Ranges
// are expanded as typed, in either direction, before the whole list is sorted, so "9-12 3" gives
// 3 9 10 11 12. More than number_list_capacity numbers read or produced raises range_error.
std::vector<int32_t> parse_number_list(std::string_view text);
