// The analysed first-area numbers of a record of work_dm (columns 1..main_count), read without
// moving the cursor, for functions that compare a draw with earlier ones.
#pragma once

#include <array>
#include <cstdint>

#include "core/errors.h"
#include "core/globals.h"

constexpr int32_t MAX_DRAW_POSITIONS = 20;

struct draw_numbers {
    std::array<int32_t, MAX_DRAW_POSITIONS> v{};
    int32_t n = 0;

    const int32_t* begin() const { return v.data(); }
    const int32_t* end() const { return v.data() + n; }
    int32_t operator[](int32_t i) const { return v[i]; }
};

// Numbers of record rec (1..count); range_error when the record does not exist or the layout has
// more than 20 positions.
inline draw_numbers numbers_of_record(int32_t rec) {
    if (main_count > MAX_DRAW_POSITIONS) [[unlikely]]
        throw range_error();
    const tdm_rec& r = work_dm->record(rec);
    draw_numbers d;
    d.n = main_count < 0 ? 0 : main_count;
    for (int32_t i = 0; i < d.n; ++i)
        d.v[i] = r.fields[i + 1];
    return d;
}

inline draw_numbers current_numbers() {
    return numbers_of_record(work_dm->rec_no());
}
