/*
 * Fills the start-period box with its signals blocked, so a page's change handler never runs on a
 * half-built list.
 */
#include "predict/ui/start_periods.h"

#include <QComboBox>
#include <QSignalBlocker>

#include "core/globals.h"

void fill_start_periods(QComboBox& box) {
    const QSignalBlocker quiet(&box);
    box.clear();
    const t_s_dm& dm = *work_dm;
    for (int32_t r = 1; r <= dm.record_count(); ++r)
        box.addItem(QString::number(dm.record(r).fields[0]));
    // With 250 periods this selects index 150, with 60 it selects index 0, and an empty table
    // leaves nothing selected.
    box.setCurrentIndex(box.count() > 0 ? std::max(box.count() - 100, 0) : -1);
}
