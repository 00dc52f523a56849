/*
 * Evaluates formulas on records of work_dm to get value ranges, a filled column, or a comparison
 * of now with earlier periods. A formula reads whatever record the cursor is on, so each walk
 * moves the cursor under a cursor_guard that puts it back. Values for the current record must
 * therefore be read before the walk or after its guard has gone.
 */
#include "formula/tree/tree_routines.h"

#include <algorithm>
#include <array>
#include <vector>

#include "core/errors.h"
#include "core/globals.h"
#include "formula/support/number_class.h"
#include "formula/tree/cursor.h"

formula_range formula_min_max(tbtreenode& root, int32_t from, int32_t to) {
    formula_range r{-999999999, 999999999};
    cursor_guard g;
    t_s_dm& dm = g.table();
    dm.set_rec_no(from);
    while (dm.rec_no() <= to && !dm.eof()) {
        const int32_t v = root.evaluate();
        if (v > r.max)
            r.max = v;
        // Not an else branch: the first value has to replace both starting bounds.
        if (v < r.min)
            r.min = v;
        dm.next();
    }
    return r;
}

value_range fill_value_column(int column, const std::function<int32_t()>& value) {
    value_range r{0, 0};
    cursor_guard g;
    t_s_dm& dm = g.table();
    // Every value first: a formula that raises half way leaves the column as it was.
    std::vector<int32_t> values;
    values.reserve(static_cast<size_t>(dm.record_count()));
    for (int32_t rec = 1; rec <= dm.record_count(); ++rec) {
        dm.set_rec_no(rec);
        const int32_t v = value();
        values.push_back(v);
        if (rec == 1 || v < r.min)
            r.min = v;
        if (rec == 1 || v > r.max)
            r.max = v;
    }
    for (int32_t rec = 1; rec <= dm.record_count(); ++rec) {
        dm.set_rec_no(rec);
        dm.edit();
        dm.set_field(column, values[static_cast<size_t>(rec - 1)]);
    }
    // A constant 3 with main_count 5 returns 3..7; the clamp to 0 keeps max from dropping below
    // min when main_count is 0.
    if (r.min == r.max)
        r.max = r.min + std::max(main_count - 1, 0);
    return r;
}

value_range fill_value_column(int column, tbtreenode& root) {
    return fill_value_column(column, [&root] { return root.evaluate(); });
}

previous_and_current previous_then_current(tbtreenode& f) {
    // eval_periods_back has restored the cursor by the time f is read again, so the second value
    // is the current one.
    const int32_t p = eval_periods_back(f, 1);
    return {p, walk_value(f)};
}

int32_t gs_sj(tbtreenode& f) {
    const auto [p, c] = previous_then_current(f);
    return p >= c ? 1 : 0;
}

int32_t gs_spj(tbtreenode& f) {
    const auto [p, c] = previous_then_current(f);
    if (p < c)
        return 0;
    return p == c ? 1 : 2;
}

int32_t gs_tail_lwr_of_three(tbtreenode& f1, tbtreenode& f2, tbtreenode& f3, int32_t which,
                             int32_t count_mode, int32_t periods, int32_t t1, int32_t t2) {
    if (which < 1 || which > 3)
        throw range_error();
    std::array<int32_t, 10> counters{};
    {
        // The inner block ends the guard before the chosen formula is evaluated, which puts that
        // evaluation back on the current record.
        cursor_guard g;
        t_s_dm& dm = g.table();
        // Starts one record before the current one and stops at record 1, so early records count
        // fewer than `periods` periods.
        for (int32_t r = g.rec() - 1, i = 0; i < periods && r >= 1; ++i, --r) {
            const int a = tail_slot(eval_on(dm, f1, r));
            const int b = tail_slot(eval_on(dm, f2, r));
            const int c = tail_slot(eval_on(dm, f3, r));
            ++counters[a];
            // Tails 3, 3, 7 add 2 to slot 3 in mode 1 but 1 in other modes; slot 7 gets 1 either
            // way.
            if (count_mode == 1 || b != a)
                ++counters[b];
            if (count_mode == 1 || (c != a && c != b))
                ++counters[c];
        }
    }
    tbtreenode& chosen = which == 1 ? f1 : which == 2 ? f2 : f3;
    const int32_t d = counters[tail_slot(chosen.evaluate())];
    // With t1 = 2 and t2 = 5, a count of 2 gives 0, 4 gives 1 and 5 gives 2.
    if (d <= t1)
        return 0;
    return d < t2 ? 1 : 2;
}
