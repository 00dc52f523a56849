// Small helpers the workbench's form files share.
#pragma once

#include <QListWidget>
#include <QString>
#include <set>
#include <string>
#include <utility>

#include "core/globals.h"
#include "core/messages.h"
#include "widgets/form_builder.h"
#include "widgets/shell_open.h"
#include "widgets/text_report.h"

// Where the dialogs of the second-area condition files start.
inline QString second_area_save_folder() {
    return qs(app_dir + "save/");
}

// Opens a report the program wrote (absolute path): with the desktop's program for it, else in the
// program's own report window.
inline void open_report(const std::string& path) {
    open_text_report(qs(path));
}

// The rows of a multi-select list's selected lines.
inline std::set<int> selected_rows(const QListWidget* list) {
    std::set<int> rows;
    for (QListWidgetItem* item : list->selectedItems())
        rows.insert(list->row(item));
    return rows;
}

// The one line a modify acts on: the current line when it is selected, else the first selected
// line; -1 when none is.
inline int line_to_act_on(const QListWidget* list) {
    const std::set<int> rows = selected_rows(list);
    if (rows.empty())
        return -1;
    return list->currentItem() && list->currentItem()->isSelected() ? list->currentRow() : *rows.begin();
}
