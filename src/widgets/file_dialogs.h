// The file dialogs: a file to open or a name to save under. Tests answer them through a hook
// instead of a dialog.
#pragma once

#include <QString>
#include <functional>

class QWidget;

// The chosen file, or an empty text when the user cancelled. filter is a Qt name filter such as
// "用户配置文件(*.sst)".
QString ask_open_file(QWidget* parent, const QString& title, const QString& folder, const QString& filter);
QString ask_save_file(QWidget* parent, const QString& title, const QString& folder, const QString& filter);

// While set, the dialogs are not shown and the hook's answer for the dialog's title is taken.
void set_file_dialog_hook(std::function<QString(const QString& title)> hook);
