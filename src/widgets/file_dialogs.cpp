/*
 * Runs open and save dialogs through one function, run_dialog, which settles the starting folder,
 * asks either the hook or Qt for a name, completes it and remembers its folder. The hook and the
 * remembered folder are shared by both kinds of dialog.
 */
#include "widgets/file_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

#include "core/globals.h"

namespace {

std::function<QString(const file_dialog_request&)> dialog_hook;
QString last_folder;

QString start_folder() {
    // Falls back to app_dir also when the remembered folder has since been deleted.
    if (last_folder.isEmpty() || !QDir(last_folder).exists())
        return QString::fromStdString(app_dir);
    return last_folder;
}

// "组号结果文件|*.txt" -> "组号结果文件 (*.txt)"; several pairs become Qt's ";;" list.
QString qt_filter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    // Takes description and pattern two at a time; a last part without a partner is dropped.
    // "A|*.txt|B|*.csv" gives "A (*.txt);;B (*.csv)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        entries << parts[i] + QStringLiteral(" (") + parts[i + 1] + QLatin1Char(')');
    return entries.join(QStringLiteral(";;"));
}

// ".txt" of the first pattern "*.txt"; empty for "*.*" or no pattern.
QString first_extension(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    if (parts.size() < 2)
        return {};
    // One filter may hold several patterns separated by ";", of which the first counts:
    // "*.TXT;*.csv" gives ".txt".
    const QString pattern = parts[1].split(QLatin1Char(';')).first().trimmed();
    if (!pattern.startsWith(QStringLiteral("*.")) || pattern.mid(2).contains(QLatin1Char('*')))
        return {};
    return pattern.mid(1).toLower();
}

QString run_dialog(QWidget* parent, bool save, const QString& title, const QString& filter,
                   const QString& start_in) {
    const QString folder = start_in.isEmpty() ? start_folder() : start_in;
    QString name;
    if (dialog_hook) {
        name = dialog_hook(file_dialog_request{save, title, filter, folder});
        if (!name.isEmpty() && QFileInfo(name).isRelative())
            name = QDir(folder).filePath(name);
    } else if (save) {
        name = QFileDialog::getSaveFileName(parent, title, folder, qt_filter(filter));
    } else {
        name = QFileDialog::getOpenFileName(parent, title, folder, qt_filter(filter));
    }
    // Leaves before the extension is added, so a cancel stays an empty text, and last_folder keeps
    // its value.
    if (name.isEmpty())
        return {};
    if (save) {
        const QString ext = first_extension(filter);
        // The extension is in lower case, so the name is lowered for the comparison: "report"
        // becomes "report.txt", "REPORT.TXT" stays.
        if (!ext.isEmpty() && !name.toLower().contains(ext))
            name += ext;
    }
    const QFileInfo info(name);
    // Remembered even when the caller gave its own starting folder, so the next dialog without one
    // opens here.
    last_folder = info.absolutePath();
    return info.absoluteFilePath();
}

} // namespace

QString open_file_dialog(QWidget* parent, const QString& title, const QString& filter,
                         const QString& folder) {
    return run_dialog(parent, false, title, filter, folder);
}

QString save_file_dialog(QWidget* parent, const QString& title, const QString& filter,
                         const QString& folder) {
    return run_dialog(parent, true, title, filter, folder);
}

QString last_dialog_folder() {
    return start_folder();
}

// An empty function brings the real dialogs back.
void set_file_dialog_hook(std::function<QString(const file_dialog_request&)> hook) {
    dialog_hook = std::move(hook);
}
