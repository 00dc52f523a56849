/*
 * The constructor alters the table and the destructor undoes it in reverse, so the appended record
 * must still be the last one by then.
 */
#include "formula/walks/period_walk.h"

period_walk::period_walk(t_s_dm& dm, int32_t start_period, int32_t appended_period)
    : dm(dm), found(dm.mark_cursor()) {
    const std::optional<int32_t> start = record_of_period(dm, start_period);
    if (!start || start_period == appended_period)
        throw range_error();
    first = *start;
    if (const std::optional<int32_t> old = record_of_period(dm, appended_period)) {
        removed = dm.record(*old);
        removed_at = *old;
        dm.set_rec_no(*old);
        dm.delete_record(false);
        // Deleting an earlier row shifts the start: with row 3 removed, record 10 becomes 9.
        if (removed_at < first)
            --first;
    }
    dm.append();
    dm.set_field(0, appended_period);
    dm.set_rec_no(first);
}

period_walk::~period_walk() {
    dm.last();
    dm.delete_record(false);
    if (removed)
        dm.insert_record(removed_at, *removed);
    dm.restore_cursor(found);
}
