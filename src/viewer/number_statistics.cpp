/*
 * Tallies how often each number appears in a window's records and how long it has been absent at
 * the window's end. The number-ordered table gets its counts and then its omissions; the two
 * sorted tables are copies of it, so they must be made after both steps. Number limits and records
 * come from global engine state, and work_dm must already point to a table.
 */
#include "viewer/number_statistics.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/globals.h"
#include "core/text/number_text.h"
#include "formula/support/omission_stats.h"
#include "formula/tree/cursor.h"

tjq_tables count_tjq(const draw_window& w) {
    tjq_tables t;
    t_s_dm& dm = *work_dm;
    const int32_t lo = main_min, hi = main_max;
    // Entries are laid down in number order so that number v sits at index v - lo; undrawn numbers
    // keep a count of 0.
    for (int32_t n = lo; n <= hi; ++n)
        t.by_number.push_back({n, 0, 0});
    for_each_window_record(w, [&](int32_t rec) {
        const tdm_rec& r = dm.record(rec);
        for (int i = 1; i <= main_count; ++i)
            if (const int32_t v = r.fields[i]; v >= lo && v <= hi)
                ++t.by_number[size_t(v - lo)].count;
    });
    // With an end record outside the table the omissions stay 0.
    if (w.end_rec >= 1 && w.end_rec <= dm.record_count()) {
        std::array<int32_t, 81> omissions{};
        // The omissions are worked out at the cursor's record, so the cursor moves to the window's
        // end and the guard puts it back on leaving the block.
        cursor_guard back;
        dm.set_rec_no(w.end_rec);
        compute_main_number_omissions(omissions);
        for (tjq_number_stat& s : t.by_number)
            s.omission = omissions[size_t(s.number)];
    }
    t.by_count = t.by_number;
    std::stable_sort(t.by_count.begin(), t.by_count.end(),
                     [](const tjq_number_stat& a, const tjq_number_stat& b) { return a.count < b.count; });
    t.by_omission = t.by_number;
    std::stable_sort(
        t.by_omission.begin(), t.by_omission.end(),
        [](const tjq_number_stat& a, const tjq_number_stat& b) { return a.omission < b.omission; });
    return t;
}

std::string tjq_bar_label(int32_t number, bool lotto_type) {
    return lotto_type ? format_two_digits(number) : std::to_string(number);
}

std::string bar_mark_text(int64_t value, int64_t total, bool percent) {
    if (!percent)
        return std::to_string(value);
    // Works in rounded hundredths of a percent: 1 of 8 gives 1250 and "12.5 %", 1 of 3 gives 3333
    // and "33.33 %". A total of 0 gives "0 %" instead of a division by zero.
    const int64_t hundredths = total == 0 ? 0 : std::llround(double(value) * 10000.0 / double(total));
    std::string s = std::to_string(hundredths / 100);
    if (const int64_t frac = std::abs(hundredths % 100); frac != 0) {
        s += "." + std::to_string(frac / 10);
        if (frac % 10 != 0)
            s += std::to_string(frac % 10);
    }
    return s + " %";
}
