#include "widgets/file_dialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

#include "core/globals.h"

namespace {

std::function<QString(const QString&)> dialog_hook;
QString last_folder;

QString start_folder() {
    if (last_folder.isEmpty())
        last_folder = QString::fromStdString(app_dir);
    return last_folder;
}

// "desc|*.ext|desc2|*.e2" in the form Qt's dialogs read: "desc (*.ext);;desc2 (*.e2)".
QString qt_filter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        entries << parts[i] + QStringLiteral(" (") + parts[i + 1] + QLatin1Char(')');
    return entries.join(QStringLiteral(";;"));
}

// ".txt" of "desc|*.txt", or empty when the first pattern names no extension.
QString first_extension(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    if (parts.size() < 2)
        return {};
    const QString pattern = parts[1].section(QLatin1Char(';'), 0, 0);
    const int dot = pattern.lastIndexOf(QLatin1Char('.'));
    if (dot < 0 || pattern.mid(dot).contains(QLatin1Char('*')))
        return {};
    return pattern.mid(dot);
}

QString ask(QWidget* parent, const QString& title, const QString& filter, bool save) {
    QString path;
    if (dialog_hook)
        path = dialog_hook(title);
    else if (save)
        path = QFileDialog::getSaveFileName(parent, title, start_folder(), qt_filter(filter));
    else
        path = QFileDialog::getOpenFileName(parent, title, start_folder(), qt_filter(filter));
    if (!path.isEmpty())
        last_folder = QFileInfo(path).absolutePath();
    return path;
}

} // namespace

QString open_file_dialog(QWidget* parent, const QString& title, const QString& filter) {
    return ask(parent, title, filter, false);
}

QString save_file_dialog(QWidget* parent, const QString& title, const QString& filter) {
    QString path = ask(parent, title, filter, true);
    const QString ext = first_extension(filter);
    if (!path.isEmpty() && !ext.isEmpty() && !QFileInfo(path).fileName().contains(ext, Qt::CaseInsensitive))
        path += ext;
    return path;
}

QString last_dialog_folder() {
    return start_folder();
}

void set_file_dialog_hook(std::function<QString(const QString&)> hook) {
    dialog_hook = std::move(hook);
}
