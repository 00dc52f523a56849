// Small helpers the workbench's form files share.
#pragma once

#include <QString>
#include <string>
#include <utility>

#include "core/globals.h"
#include "core/messages.h"
#include "widgets/shell_open.h"

inline QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

// A new widget with its object name, so tests and style sheets find it by the form's names.
template <class W, class... Args> W* named(const char* name, Args&&... args) {
    auto* w = new W(std::forward<Args>(args)...);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Where the dialogs of the second-area condition files start.
inline QString second_area_save_folder() {
    return qs(app_dir + "save/");
}

// Opens a report the program wrote (absolute path) with the desktop's program for it; a message
// names the file when nothing can.
inline void open_report(const std::string& path) {
    if (!open_document(qs(path)))
        show_message("没有可以打开" + path + "的程序");
}
