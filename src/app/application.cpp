/*
 * Sets up the Qt application and routes trouble to message boxes. Plain messages from the engine
 * arrive through the handler installed in the constructor, while exceptions thrown during event
 * handling are caught in notify() and go to show_error_box(), or to its hook when one is set.
 * init_data_folder() relies on the application object, since both the fallback folder and the
 * executable's folder are derived from it.
 */
#include "app/application.h"

#include <QDir>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QStandardPaths>

#include "core/errors.h"
#include "core/messages.h"
#include "core/shell/data_folder.h"

rude8zozu_application::rude8zozu_application(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("rude8zozu"));
    // No display name: the window system would append it to the caption of every window.
    setOrganizationName(QStringLiteral("rude8zozu"));
    // Standard buttons and dialogs speak Chinese (是/否, 确定/取消) like the rest of the program.
    if (qt_translator.load(QStringLiteral("qtbase_zh_CN"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(&qt_translator);
    set_message_handler([](const std::string& text) {
        QMessageBox::information(QApplication::activeWindow(), QStringLiteral("rude8zozu"),
                                 QString::fromStdString(text));
    });
}

namespace {
std::function<void(const QString&)> error_box_hook;
}

void set_error_box_hook(std::function<void(const QString&)> hook) {
    // An empty function removes the hook and brings the message box back.
    error_box_hook = std::move(hook);
}

void show_error_box(const QString& text) {
    if (error_box_hook) {
        error_box_hook(text);
        return;
    }
    QMessageBox::critical(QApplication::activeWindow(), QStringLiteral("rude8zozu"), text);
}

bool rude8zozu_application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        // The box runs its own event loop inside this call, so timers and queued calls go on being
        // handled while it is open. Exceptions not derived from std::exception are not caught
        // here.
        show_error_box(QString::fromStdString(e.what()));
    }
    return false;
}

void init_data_folder() {
    // The path is built from the organization and application names, so the constructor must have
    // set them first.
    QString fallback = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    std::string folder = choose_data_folder(fallback.toStdString());
    QString shipped = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data"));
    prepare_data_folder(folder, shipped.toStdString());
}
