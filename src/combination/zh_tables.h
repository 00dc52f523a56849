// Whole tables of combinations for the modules that need every bet of a layout: all main-number
// combinations into zh_result, all second-area combinations into sub_combs, their count without
// storing them, and the searches of both tables. The rows come out in ascending lexicographic
// order (1 2 3, 1 2 4, ..., 1 3 4, ...).
#pragma once

#include <array>
#include <cstdint>
#include <span>

// Position 0 how many numbers are chosen, positions 1.. the chosen numbers in ascending order.
using zh_chosen_buffer = std::array<uint8_t, 21>;
using sub_chosen_buffer = std::array<uint8_t, 3>;

// Second-area combinations: rows 1..sub_comb_count, a row's numbers in bytes 1..sub_count.
constexpr int32_t SUB_COMB_CAPACITY = 100;
extern std::array<std::array<uint8_t, 3>, SUB_COMB_CAPACITY + 1> sub_combs;
extern int32_t sub_comb_count;

// How many ways there are to pick k of n values, or cap + 1 when there are more than cap.
int64_t combinations_up_to(int32_t n, int32_t k, int64_t cap);

// Appends to zh_result every combination of main_count values from last + 1 .. top that extends
// the chosen numbers. When they would not all fit in the table nothing is stored, the user is
// told and the result is false.
bool gen_main_zh_table(zh_chosen_buffer& chosen, uint8_t last, uint8_t top);
// The same with sub_count into sub_combs (whose rows hold at most 2 numbers).
bool gen_sub_zh_table(sub_chosen_buffer& chosen, uint8_t last, uint8_t top);
// Adds to total the number of such main combinations without storing them; int_overflow_error
// when the total leaves 32 bits.
void count_main_zh(uint8_t last, uint8_t top, int32_t& chosen_count, int32_t& total);

// The first row of zh_result (sub_combs) whose numbers equal values[1..main_count]
// (values[1..sub_count]) position by position; 0 when none does.
int32_t find_main_zh(std::span<const int32_t> values);
int32_t find_sub_zh(std::span<const uint8_t> values);
