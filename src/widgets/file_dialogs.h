// The program's open and save dialogs. Filters are "description|*.ext" pairs joined by "|"
// ("组号结果文件|*.txt"). Every dialog starts in the folder the last one left, the data folder at
// first; the program never changes its working folder. Tests answer the dialogs through a hook.
#pragma once

#include <QString>
#include <functional>

class QWidget;

// The chosen file's absolute path, or an empty text when the user cancels.
// A non-empty folder is where this dialog starts instead.
QString open_file_dialog(QWidget* parent, const QString& title, const QString& filter,
                         const QString& folder = {});
// As open_file_dialog; the extension of the filter's first pattern (".txt" of "*.txt") is appended
// unless the lower-case name already contains it.
QString save_file_dialog(QWidget* parent, const QString& title, const QString& filter,
                         const QString& folder = {});

// The folder the next dialog starts in.
QString last_dialog_folder();

struct file_dialog_request {
    bool save = false;
    QString title;
    QString filter; // as the caller gave it
    QString folder; // where the dialog would start
};
// While set, the dialogs show nothing and take the hook's answer as the chosen name (relative
// names lie in the starting folder; an empty text cancels).
void set_file_dialog_hook(std::function<QString(const file_dialog_request&)> hook);
