// Small helpers the workbench's form files share.
#pragma once

#include <QAction>
#include <QListWidget>
#include <QMenu>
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

// A line of a menu's table: the action's object name, its caption and the receiver's handler; a
// line without a name is a separator.
template <class R> struct menu_line {
    const char* name;
    const char* caption;
    void (R::*handler)();
};

// Appends the table's lines to the menu, each action connected to its handler on receiver.
template <class R, size_t N> void add_menu_lines(QMenu* menu, R* receiver, const menu_line<R> (&lines)[N]) {
    for (const menu_line<R>& line : lines) {
        if (!line.name) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(QString::fromUtf8(line.caption));
        action->setObjectName(QString::fromLatin1(line.name));
        QObject::connect(action, &QAction::triggered, receiver, line.handler);
    }
}
