/*
 * Gathers statistics by walking a draw table backwards. Most of them share walk_back, passing a
 * callback that runs the hit test and answers whether to go on; last_hit_recnos loops by itself
 * because it starts again for each value. The field functions read work_dm in their test and also
 * pass it as the table, since the test must see the cursor that the walk moves.
 */
#include "formula/walks/hit_walks.h"

#include <algorithm>

#include "core/errors.h"
#include "core/globals.h"
#include "formula/tree/cursor.h"

namespace {

// The last record a walk from rec examines.
int32_t walk_end(int32_t rec, int32_t stop) {
    // From record 10, stop 4 ends the walk at 4, while stop 0 or 12 ends it at 1.
    return stop >= 1 && stop <= rec ? stop : 1;
}

// Calls on_record with the cursor on each record of the walk until it answers false.
void walk_back(t_s_dm& dm, int32_t stop, const std::function<bool()>& on_record) {
    cursor_guard back(dm);
    for (int32_t r = back.rec(), end = walk_end(back.rec(), stop); r >= end && r >= 1; --r) {
        dm.set_rec_no(r);
        if (!on_record())
            return;
    }
}

// With low 0 and high 9, a field of 12 counts as 9 and so hits value 9.
record_hit field_hit(int32_t value, int32_t field, int32_t low, int32_t high) {
    return [=] {
        int32_t f = work_dm->field(field);
        return (f < low ? low : f > high ? high : f) == value;
    };
}

} // namespace

int32_t count_hits_back(t_s_dm& dm, int32_t stop, const record_hit& hit) {
    int32_t n = 0;
    walk_back(dm, stop, [&] {
        n += hit() ? 1 : 0;
        return true;
    });
    return n;
}

int32_t omission_back(t_s_dm& dm, int32_t stop, const record_hit& hit) {
    int32_t n = 0;
    walk_back(dm, stop, [&] {
        // Stopping before the increment keeps the hit itself out of the count.
        if (hit())
            return false;
        ++n;
        return true;
    });
    return n;
}

int32_t longest_hit_run_back(t_s_dm& dm, int32_t stop, const record_hit& hit) {
    // best starts at 1, so a walk without hits also answers 1.
    int32_t run = 0, best = 1;
    walk_back(dm, stop, [&] {
        run = hit() ? run + 1 : 0;
        best = std::max(best, run);
        return true;
    });
    return best;
}

void omission_stats_back(t_s_dm& dm, int32_t stop, const record_hit& hit, int32_t& longest, int32_t& mean) {
    longest = -999999999;
    int64_t sum = 0;
    int32_t hits = 0, gap = 0;
    bool first = true, open = false;
    // Going back over miss, hit, miss, miss, hit, miss closes gaps 1, 2 and 1: longest is 2, sum
    // is 2 + 1 = 3 without the first gap, hits is 2 and mean is 1.
    auto close_segment = [&](bool with_hit) {
        longest = std::max(longest, gap);
        if (!first)
            sum += gap;
        hits += with_hit ? 1 : 0;
        first = false;
        gap = 0;
        open = false;
    };
    walk_back(dm, stop, [&] {
        if (hit()) {
            close_segment(true);
        } else {
            ++gap;
            open = true;
        }
        return true;
    });
    // Misses after the last hit form a segment too. When the walk ended on a hit nothing is open,
    // and no extra gap is added.
    if (open)
        close_segment(false);
    mean = hits == 0 ? 0 : checked_narrow(sum / hits);
}

void last_hit_recnos(t_s_dm& dm, std::span<int32_t> out, int32_t start, int32_t from, int32_t to,
                     const record_value_hit& hit) {
    // An empty range returns before the checks, so start and out are not looked at.
    if (from > to)
        return;
    if (from < 0 || static_cast<size_t>(to) >= out.size() || start < 1 || start > dm.record_count())
        throw range_error();
    cursor_guard back(dm);
    for (int32_t v = from; v <= to; ++v)
        for (int32_t r = start; r >= 1; --r) {
            dm.set_rec_no(r);
            // Written before the test, so a walk that finds no hit leaves 1 here.
            out[size_t(v)] = r;
            if (hit(v))
                break;
        }
}

int32_t count_field_hits_back(int32_t value, int32_t field, int32_t stop, int32_t low, int32_t high) {
    return count_hits_back(*work_dm, stop, field_hit(value, field, low, high));
}

int32_t field_omission_back(int32_t value, int32_t field, int32_t stop, int32_t low, int32_t high) {
    return omission_back(*work_dm, stop, field_hit(value, field, low, high));
}

int32_t max_field_hit_run_back(int32_t value, int32_t field, int32_t stop, int32_t low, int32_t high) {
    return longest_hit_run_back(*work_dm, stop, field_hit(value, field, low, high));
}

void field_omission_stats_back(int32_t value, int32_t field, int32_t stop, int32_t low, int32_t high,
                               int32_t& longest, int32_t& mean) {
    omission_stats_back(*work_dm, stop, field_hit(value, field, low, high), longest, mean);
}

void field_last_hit_recnos(std::span<int32_t> out, int32_t start, int32_t field, int32_t from, int32_t to) {
    last_hit_recnos(*work_dm, out, start, from, to, [=](int32_t v) {
        int32_t f = work_dm->field(field);
        // For 1..6, a field of 9 hits 6 and a field of 0 hits 1; the values between need an exact
        // match.
        return f == v || (v == from && f < from) || (v == to && f > to);
    });
}
