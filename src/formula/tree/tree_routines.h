// Routines that work on whole trees: the value range of a formula over a stretch of records, and
// the previous-versus-current comparisons the pattern functions are built on.
#pragma once

#include <cstdint>
#include <functional>

#include "formula/tree/tree.h"

struct formula_range {
    int32_t max;
    int32_t min;
};

// Largest and smallest value of root over records from..to of work_dm (from outside the table:
// from the current record). With no record visited: max -999999999, min 999999999. The cursor is
// back on its record afterwards.
formula_range formula_min_max(tbtreenode& root, int32_t from, int32_t to);

// The value range an indicator viewer lays out, lowest first.
struct value_range {
    int32_t min;
    int32_t max;
};

// Writes value() (evaluated with the cursor on each record) into field column of every record of
// work_dm and returns the range written. A constant series gets min .. min + main_count - 1, so
// views that lay out one slot per value still have main_count slots; an empty table counts as a
// constant 0. A value() that raises leaves the column untouched. The cursor is back on its record
// afterwards.
value_range fill_value_column(int column, const std::function<int32_t()>& value);
// The same with the value of a compiled formula.
value_range fill_value_column(int column, tbtreenode& root);

struct previous_and_current {
    int32_t p;
    int32_t c;
};
// f one period back (on record 1: the current value), then f now; the cursor is back afterwards.
previous_and_current previous_then_current(tbtreenode& f);

// 1 when f one period back (on record 1: the current value) is at least f now, else 0.
int32_t gs_sj(tbtreenode& f);
// 0 when f rose from the previous period, 1 when level, 2 when it fell.
int32_t gs_spj(tbtreenode& f);
// Cold (0), warm (1) or hot (2) class of the tail of f1, f2 or f3 (which = 1, 2, 3) now, by how
// often it occurred among the tails of all three over the `periods` periods before the current
// one: 0 when that count d <= t1, 1 when t1 < d < t2, 2 when d >= t2. count_mode 1 counts a tail
// met twice in one period twice, any other mode once. A negative value (no tail) or a which
// outside 1..3 raises range_error.
int32_t gs_tail_lwr_of_three(tbtreenode& f1, tbtreenode& f2, tbtreenode& f3, int32_t which,
                             int32_t count_mode, int32_t periods, int32_t t1, int32_t t2);
