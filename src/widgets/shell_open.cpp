/*
 * Hands files and addresses to the desktop's default programs, and starts a calculator or text
 * editor by trying known program names in order.
 */
#include "widgets/shell_open.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <initializer_list>

namespace {
bool start_first_of(std::initializer_list<const char*> programs) {
    for (const char* program : programs) {
        QString path = QStandardPaths::findExecutable(QString::fromLatin1(program));
        // A program that is found but does not start is passed over for the next name. Detached,
        // it keeps running after this application exits.
        if (!path.isEmpty() && QProcess::startDetached(path, {}))
            return true;
    }
    return false;
}
} // namespace

bool open_document(const QString& path_or_url) {
    QUrl url(path_or_url);
    // Parsed as a URL, a path such as "/tmp/a#1.xlsx" would lose everything from the "#";
    // fromLocalFile keeps it in the name.
    if (path_or_url.startsWith('/') || url.scheme().isEmpty())
        url = QUrl::fromLocalFile(path_or_url);
    return QDesktopServices::openUrl(url);
}

bool open_calculator() {
    return start_first_of({"gnome-calculator", "kcalc", "galculator", "mate-calc", "qalculate-gtk", "xcalc"});
}

bool open_notepad() {
    return start_first_of({"gnome-text-editor", "gedit", "kate", "kwrite", "mousepad", "xed", "pluma",
                           "featherpad", "leafpad"});
}

bool is_web_url(const QString& url) {
    QUrl u(url, QUrl::StrictMode);
    return u.isValid() && (u.scheme() == QLatin1String("http") || u.scheme() == QLatin1String("https")) &&
           !u.host().isEmpty();
}

bool open_web_page(const QString& url) {
    // Strict parsing as in is_web_url(), so the address opened is the one that was checked.
    return is_web_url(url) && QDesktopServices::openUrl(QUrl(url, QUrl::StrictMode));
}
