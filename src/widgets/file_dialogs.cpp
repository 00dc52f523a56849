#include "widgets/file_dialogs.h"

#include <QFileDialog>

namespace {
std::function<QString(const QString&)> file_dialog_hook;
}

void set_file_dialog_hook(std::function<QString(const QString&)> hook) {
    file_dialog_hook = std::move(hook);
}

QString ask_open_file(QWidget* parent, const QString& title, const QString& folder, const QString& filter) {
    if (file_dialog_hook)
        return file_dialog_hook(title);
    return QFileDialog::getOpenFileName(parent, title, folder, filter);
}

QString ask_save_file(QWidget* parent, const QString& title, const QString& folder, const QString& filter) {
    if (file_dialog_hook)
        return file_dialog_hook(title);
    return QFileDialog::getSaveFileName(parent, title, folder, filter);
}
