// Rankings of the numbers of the current kind (or of the tails 0..9) before the current record
// of work_dm, laid into the cells of the rows-by-columns number matrix. Used by the matrix
// functions of the formula language and by the number-matrix view.
#pragma once

#include <array>
#include <cstdint>

constexpr int32_t MATRIX_SLOTS = 100;
// Slots 0 .. range-1 hold the ranked values, the slots after them 99.
using matrix_slots = std::array<int32_t, MATRIX_SLOTS>;
constexpr int32_t MATRIX_FILLER = 99;

// Ranks main_min..main_max (0..9 when tail) by how often each was drawn in the `periods` records
// before the current one (fewer at the start of the table); equal counts keep the smaller value
// first. The cursor is not moved. A drawn number outside 0..99 (a negative one in tail mode), or
// a range of more than 100 values, raises range_error.
void rank_numbers_by_frequency(matrix_slots& slots, bool descending, int32_t periods, bool tail);
// The same before record `record` (1..count + 1, count + 1 ranking after the last record).
void rank_numbers_by_frequency(matrix_slots& slots, bool descending, int32_t periods, bool tail,
                               int32_t record);

// Ranks the same values by omission before the current record: 0 for a value of the previous
// draw, -1 for one that no earlier record holds (so it sorts first in ascending order).
void rank_numbers_by_omission(matrix_slots& slots, bool descending, bool tail);
void rank_numbers_by_omission(matrix_slots& slots, bool descending, bool tail, int32_t record);
