// Per-number statistics over the working table for the analysis views: the current omission of
// every number, the mean and spread of a draw, and the cold/warm/hot classification kept in the
// six shared lists (formula/globals.h).
#pragma once

#include <cstdint>
#include <span>

// Omission table: entry v receives the omission of number v (0..80).
using omission_table = std::span<int32_t, 81>;

// Entry v for v in main_min..main_max: periods since v was last drawn among the main numbers,
// counting back from the current record (0 when drawn in it, 0 when never drawn). Entries
// outside the range are left alone. The cursor is not moved.
void compute_main_number_omissions(omission_table table);
// The same for sub_min..sub_max over the second-area numbers.
void compute_sub_number_omissions(omission_table table);

// Mean and population standard deviation, in single precision, of numbers[1..main_count]
// (element 0 is ignored).
void mean_and_sd(float& mean, float& sd, std::span<const uint8_t> numbers);

// Refills red_/blue_ cold, warm and hot lists from the window of lwr_red_qs (lwr_blue_qs) records
// ending with the draw of that period. A period not in the working table changes nothing.
void classify_numbers_lwr(int32_t period);
