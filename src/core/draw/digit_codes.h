// Orderings of a few numbers and the digit-code tables of the digit games: every permutation of
// a bet, codes with sorted digits, digit-pair tests and the 3-digit code groups.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

// One ordering: the numbers in bytes 1..main_count.
using perm_row = std::array<uint8_t, 22>;
// The caller sizes perm_rows (5040 rows hold every ordering of 7 numbers) before
// list_permutations and empties it afterwards.
extern std::vector<perm_row> perm_rows;
extern int32_t perm_count;

// The 3-digit codes 0..999 by kind, ascending, 1-based: all digits different (120), exactly two
// equal digits side by side after sorting (90), digits never decreasing (220).
extern std::array<int32_t, 121> codes_3d_distinct;
extern std::array<int32_t, 91> codes_3d_pair;
extern std::array<int32_t, 221> codes_3d_sorted;

// perm_count := 0, then one row per ordering of values[1..main_count] (each 0..255) in
// swap order: a b c, a c b, b a c, b c a, c b a, c a b. range_error when perm_rows is too short.
void list_permutations(std::span<const int32_t> values);

// The k-digit form of n (leading zeros) with its digits sorted ascending, read as a number:
// 305 with k = 3 gives 35.
int32_t sorted_digits_value(uint32_t n, uint8_t k);

// Whether the main_count-digit form of n holds the two digits of pair at two different places.
bool has_digit_pair(int32_t pair, uint32_t n);

void build_digit_group_tables();

// Replaces each 1-based position in indexes (from element 0 on, as far as there are codes) by
// the main_count-digit code at that place in the ascending list of codes whose digits never
// decrease. main_count above 9 (codes past 32 bits) or a position outside the list raises
// range_error.
void list_sorted_digit_codes(std::vector<int32_t>& indexes);
