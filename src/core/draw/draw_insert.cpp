#include "core/draw/draw_insert.h"

bool insert_draw_sorted(t_s_dm& dm, const tdm_rec& rec) {
    const int32_t period = rec.fields[0];
    // First record whose period is not below the new one.
    int32_t lo = 1, hi = dm.record_count() + 1;
    while (lo < hi) {
        int32_t mid = (lo + hi) / 2;
        if (dm.record(mid).fields[0] < period)
            lo = mid + 1;
        else
            hi = mid;
    }
    if (lo <= dm.record_count() && dm.record(lo).fields[0] == period)
        return false;
    dm.insert_record(lo, rec);
    return true;
}
