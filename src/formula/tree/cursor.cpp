/*
 * Moves the work_dm cursor by the period in field 0, with a record number as fallback when the key
 * search finds nothing.
 */
#include "formula/tree/cursor.h"

int32_t current_period() {
    const t_s_dm& dm = *work_dm;
    if (dm.rec_no() < 1 || dm.rec_no() > dm.record_count())
        return 0;
    return dm.field(0);
}

bool goto_period_by_key(int32_t period) {
    t_s_dm& dm = *work_dm;
    dm.set_key();
    dm.set_field(0, period);
    return dm.goto_key();
}

void return_to_period(int32_t period, int32_t rec) {
    if (!goto_period_by_key(period))
        work_dm->set_rec_no(rec);
}
