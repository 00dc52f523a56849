// A draw's numbers read in place: a view of consecutive fields of a record of work_dm, with the
// checks every reader relies on, for indicators and functions that compare draws.
#pragma once

#include <cstdint>

#include "core/draw/draw_table.h"
#include "core/errors.h"
#include "core/globals.h"

// The most first-area numbers a draw has; buffers of a draw's numbers have this size.
constexpr int32_t MAX_DRAW_NUMBERS = 20;

// Numbers held by a record, not copied: it stays valid while the cursor moves, as long as no
// record is added to or deleted from the table.
class draw_view {
public:
    draw_view() = default;
    draw_view(const int32_t* first, int32_t count) : p(first), n(count) {}

    const int32_t* begin() const { return p; }
    const int32_t* end() const { return p + n; }
    int32_t size() const { return n; }
    int32_t operator[](int32_t i) const { return p[i]; }

private:
    const int32_t* p = nullptr;
    int32_t n = 0;
};

// Whether v is among the numbers (a draw_view or any other range of values).
template <class Numbers> bool holds(const Numbers& numbers, int32_t v) {
    for (int32_t n : numbers)
        if (n == v)
            return true;
    return false;
}

// count numbers of record r from column first (1: the first area; main_count + 1: the second).
inline draw_view numbers_in(const tdm_rec& r, int32_t first, int32_t count) {
    return {r.fields + first, count};
}

// Numbers of record rec (1..count), columns 1..main_count; range_error when the record does not
// exist or the layout has more than 20 positions.
inline draw_view numbers_of_record(int32_t rec) {
    if (main_count > MAX_DRAW_NUMBERS) [[unlikely]]
        throw range_error();
    return numbers_in(work_dm->record(rec), 1, main_count < 0 ? 0 : main_count);
}

inline draw_view current_numbers() {
    return numbers_of_record(work_dm->rec_no());
}
