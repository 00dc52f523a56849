// Shared set-up of the window tests: every test object registers itself and one main() runs them
// all; a fixture gives each test an empty data folder, records the messages the program shows
// and answers its questions.
#pragma once

#include <QApplication>
#include <QList>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <memory>
#include <string>

class Tf_main;

// Runs act on the modal dialog of type T as soon as it shows (call it before the code that opens
// the dialog and waits for it).
template <class T> void on_modal(std::function<void(T*)> act, int tries = 200) {
    QTimer::singleShot(0, [act, tries] {
        if (T* d = qobject_cast<T*>(QApplication::activeModalWidget()))
            act(d);
        else if (tries > 0)
            on_modal<T>(act, tries - 1);
    });
}
// Catches the files and pages the program hands to the desktop: install it with
// QDesktopServices::setUrlHandler(scheme, &catcher, "open") and unset it after.
class url_catcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

// A lotto kind of bet numbers out of 1..max in the given play, with 30 draws in work_dm.
void use_lotto_kind(int bet, int max, const char* play);

// Registers a test object under the file that defines it; `--file <stem>` runs only that file's
// objects, so ctest can run the files of one program side by side.
int register_app_test(const char* file, std::function<QObject*()> make);
#define REGISTER_APP_TEST(cls)                                                                               \
    static const int cls##_registered = register_app_test(__FILE__, [] { return new cls; })

// A data folder, empty but for the shipped advanced rows, made current through RUDE8ZOZU_HOME, with messages,
// error boxes and questions redirected for the lifetime of the object.
class app_session {
public:
    app_session();
    ~app_session();
    app_session(const app_session&) = delete;
    app_session& operator=(const app_session&) = delete;

    QString path(const QString& relative) const { return dir.filePath(relative); }
    // Copies a file the program ships (data/ + relative) into the data folder, as a first start
    // of the installed program does.
    void install_shipped(const QString& relative);
    // Copies every file the program ships, as a first start does: the kinds, the real keno
    // history, the indicator sets.
    void install_all_shipped();

    QStringList messages;                                // show_message texts, in order
    QStringList errors;                                  // error boxes, in order
    QStringList questions;                               // questions asked, in order
    bool answer = false;                                 // what every question is answered
    std::function<bool(const QString& question)> decide; // when set, answers instead of answer

private:
    QTemporaryDir dir;
};

// Installs the shipped keno kind, its history and the indicator collection into the session's data
// folder, then opens the main window on them, shown (at size when one is given).
std::unique_ptr<Tf_main> open_keno_window(app_session& session, QSize size = {});
