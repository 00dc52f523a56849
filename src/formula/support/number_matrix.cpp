/*
 * Ranks the values of a range by a key taken from the records before a given one, then writes them
 * into the matrix slots. Both rankings take the same path: prepare fixes the range and fills the
 * unused slots, a backward walk over the records gathers one key per value, and sort_into orders
 * the values. The given record itself is never counted. The overloads without a record argument
 * pass the cursor's position.
 */
#include "formula/support/number_matrix.h"

#include <algorithm>

#include "core/errors.h"
#include "core/globals.h"
#include "formula/support/containers.h"
#include "formula/support/draw_numbers.h"

namespace {

struct value_range {
    // Value v has its key at index v - lo; size is the number of ranked values.
    int32_t lo;
    int32_t size;
};

// The ranked values; the slots after them are set to the filler.
value_range prepare(matrix_slots& slots, bool tail) {
    const int32_t lo = tail ? 0 : main_min;
    // The 64-bit arithmetic avoids overflow for extreme limits, and a reversed range counts as
    // empty.
    const int64_t size = tail ? 10 : std::max<int64_t>(0, int64_t(main_max) - main_min + 1);
    if (size > MATRIX_SLOTS) [[unlikely]]
        throw range_error();
    for (int64_t i = size; i < MATRIX_SLOTS; ++i)
        slots[i] = MATRIX_FILLER;
    return {lo, static_cast<int32_t>(size)};
}

// The value a drawn number stands for; numbers outside the matrix's 0..99 raise.
int32_t drawn_value(int32_t v, bool tail) {
    if (tail) {
        if (v < 0) [[unlikely]]
            throw range_error();
        return v % 10;
    }
    if (v < 0 || v >= MATRIX_SLOTS) [[unlikely]]
        throw range_error();
    return v;
}

// Values of the range in increasing order with their keys, stably sorted, into the slots.
void sort_into(matrix_slots& slots, const value_range& range, const std::array<int32_t, MATRIX_SLOTS>& keys,
               bool descending) {
    tsortseqlist list;
    for (int32_t i = 0; i < range.size; ++i)
        list.add(static_cast<float>(keys[i]), range.lo + i);
    list.sort(descending);
    for (int32_t i = 0; i < range.size; ++i)
        slots[i] = list.get(i + 1).value;
}

} // namespace

void rank_numbers_by_frequency(matrix_slots& slots, bool descending, int32_t periods, bool tail) {
    rank_numbers_by_frequency(slots, descending, periods, tail, work_dm->rec_no());
}

void rank_numbers_by_frequency(matrix_slots& slots, bool descending, int32_t periods, bool tail,
                               int32_t rec) {
    const value_range range = prepare(slots, tail);
    std::array<int32_t, MATRIX_SLOTS> counts{};
    // With rec 10 and periods 3 the oldest record is 7, so records 9, 8 and 7 are counted. The
    // lower bound of 1 shortens the window near the start of the table.
    const int64_t oldest = std::max<int64_t>(1, int64_t(rec) - periods);
    for (int32_t r = rec - 1; r >= oldest; --r)
        for (int32_t v : numbers_of_record(r)) {
            const int64_t i = int64_t(drawn_value(v, tail)) - range.lo;
            // A drawn number may pass drawn_value and still lie outside main_min..main_max; it is
            // skipped.
            if (i >= 0 && i < range.size)
                ++counts[i];
        }
    sort_into(slots, range, counts, descending);
}

void rank_numbers_by_omission(matrix_slots& slots, bool descending, bool tail) {
    rank_numbers_by_omission(slots, descending, tail, work_dm->rec_no());
}

void rank_numbers_by_omission(matrix_slots& slots, bool descending, bool tail, int32_t rec) {
    const value_range range = prepare(slots, tail);
    std::array<int32_t, MATRIX_SLOTS> omission;
    omission.fill(-1);
    int32_t unseen = range.size;
    // The walk goes from newest to oldest and ends early once each value has been met.
    for (int32_t r = rec - 1; r >= 1 && unseen > 0; --r)
        for (int32_t v : numbers_of_record(r)) {
            const int64_t i = int64_t(drawn_value(v, tail)) - range.lo;
            // Only the first meeting counts, as later ones lie further back. For rec 10, a value
            // last drawn in record 8 gets omission 1.
            if (i >= 0 && i < range.size && omission[i] < 0) {
                omission[i] = rec - 1 - r;
                --unseen;
            }
        }
    sort_into(slots, range, omission, descending);
}
