// Cursor helpers for functions that look at other periods of work_dm. They walk by record
// number, so every value is computed as if the cursor had just been placed on its record: the
// begin and end flags that an enclosing function's clamped move left behind never leak into a
// nested evaluation.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

#include "core/draw/draw_table.h"
#include "core/globals.h"
#include "formula/tree/tree.h"

// The one cursor guard: when it goes, the table is as it was found: the cursor on its record with
// the begin and end flags and the table state it had (a record removed meanwhile leaves the
// cursor where the work left it), also when an error leaves the work early. Every walk over
// other records makes one, so it also marks the walk for the store of values computed on the
// way (walk_cache.h); a guard held across anything but a computation (a dialog, where the user
// may edit the history) marks none.
class cursor_guard {
public:
    enum class walk_mark { marked, unmarked };
    explicit cursor_guard(t_s_dm& dm, walk_mark mark = walk_mark::marked) : dm(dm), saved(dm.mark_cursor()) {
        if (mark == walk_mark::marked)
            walk.emplace();
    }
    cursor_guard() : cursor_guard(*work_dm) {}
    ~cursor_guard() {
        if (saved.rec >= 1 && saved.rec <= dm.record_count())
            dm.restore_cursor(saved);
    }
    cursor_guard(const cursor_guard&) = delete;
    cursor_guard& operator=(const cursor_guard&) = delete;

    // The record the guard restores.
    int32_t rec() const { return saved.rec; }
    t_s_dm& table() const { return dm; }

private:
    t_s_dm& dm;
    t_s_dm::cursor_mark saved;
    std::optional<history_walk> walk;
};

// The record that t_s_dm::move_by(delta) from rec would reach (clamped to 1..count), without
// moving; delta may be any 32-bit value or its negation.
inline int32_t rec_moved_by(const t_s_dm& dm, int32_t rec, int64_t delta) {
    int64_t t = int64_t(rec) + delta;
    return static_cast<int32_t>(std::clamp<int64_t>(t, 1, std::max<int32_t>(dm.record_count(), 1)));
}

// Value of node on record rec (which must exist), with the cursor placed there afresh. The caller
// restores the cursor (cursor_guard).
inline int32_t eval_on(t_s_dm& dm, tbtreenode& node, int32_t rec) {
    dm.set_rec_no(rec);
    return walk_value(node);
}

// Value of node n periods before the current record (clamped at record 1, so on record 1 it is
// the current value; a negative n looks forward, at most to the last record); the cursor is back
// on its record afterwards.
inline int32_t eval_periods_back(tbtreenode& node, int32_t n) {
    cursor_guard g;
    return eval_on(g.table(), node, rec_moved_by(g.table(), g.rec(), -int64_t(n)));
}

// Puts the cursor of work_dm on the record of period by key search on field 0; the table stays
// in its key-search state, as every restore by key leaves it. False when no record has it.
bool goto_period_by_key(int32_t period);
// Puts the cursor back by key on the record of period, or on record rec when the key search
// finds none (a table whose periods are not ascending), so a walk never goes on from where it
// stopped.
void return_to_period(int32_t period, int32_t rec);
// The period (field 0) of the current record of work_dm, 0 when there is none.
int32_t current_period();
