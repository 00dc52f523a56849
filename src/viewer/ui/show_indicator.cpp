/*
 * Prepares a viewer's range, texts and cursor, then refreshes and shows it.
 */
#include "viewer/ui/show_indicator.h"

#include "core/globals.h"
#include "formula/tree/cursor.h"
#include "viewer/ui/indicator_viewer_form.h"
#include "viewer/viewer_lists.h"

void show_indicator_viewer(Tf_zbpxz& viewer, value_range range, const QString& caption,
                           const std::optional<QString>& name) {
    cursor_guard back;
    viewer.value_min = range.min;
    viewer.value_max = range.max;
    viewer.setWindowTitle(caption);
    if (name)
        viewer.zb_name = *name;
    viewer.set_status_text(QString::fromStdString(loaded_status_text(caption.toStdString())));
    work_dm->last();
    work_dm->move_by(-36);
    viewer.refresh_viewer();
    // show() returns at once, so the cursor guard acts while a docked viewer stays open; exec()
    // delays it until the window closes.
    if (viewer.parentWidget()) {
        viewer.show();
        return;
    }
    viewer.exec();
}
