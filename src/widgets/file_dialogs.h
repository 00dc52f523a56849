// The program's open and save dialogs. Filters are written "desc|*.ext|desc|*.ext"; every dialog
// starts in the folder the last one ended in (first the data folder), so the process's own
// current folder never changes.
#pragma once

#include <QString>
#include <functional>

class QWidget;

// The chosen file, or empty when the user cancelled.
QString open_file_dialog(QWidget* parent, const QString& title, const QString& filter);
// The chosen file, with the filter's first extension appended unless the name already contains
// it; empty when the user cancelled.
QString save_file_dialog(QWidget* parent, const QString& title, const QString& filter);

// The folder the next dialog starts in.
QString last_dialog_folder();

// While set, no dialog is shown: the hook gets the title and answers the chosen path (empty to
// cancel).
void set_file_dialog_hook(std::function<QString(const QString& title)> hook);
