/*
 * Starts the main window on one damaged data file at a time and checks that it still opens, tells
 * the user what is wrong and can be closed. A table of cases gives the file's contents, the texts
 * expected and the state of the file afterwards. One loop plants the file in a new session before
 * the window is built, opens and closes the window, then compares the collected texts and the
 * bytes on disk. A second test takes away the help page and the program search path and checks the
 * messages that result.
 */
#include <QAction>
#include <QDir>
#include <QFile>
#include <QTabBar>
#include <QtTest>
#include <unistd.h>

#include "app/main_window.h"
#include "app_test_support.h"

namespace {

// The folder comes from an environment variable, which must be set before the tests run. A fixture
// that can't be opened comes back empty, and the case table takes empty bytes to mean a folder.
QByteArray fixture(const char* name) {
    QFile f(QDir(QString::fromLocal8Bit(qgetenv("RUDE8ZOZU_TEST_DATA"))).filePath(QString::fromLatin1(name)));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Creates the missing parent folders first, because opening a file for writing doesn't. The file
// is closed, and so flushed, on return, before a window reads it.
void put(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A missing file and an empty one both give an empty array, so a comparison proves something only
// against bytes that aren't empty.
QByteArray read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Two good keno draws, periods 2020001 and 2020002.
QByteArray good_draws() {
    // One record takes 248 bytes, so this keeps bytes 0 to 495 and drops the incomplete record at
    // the end of the fixture.
    return fixture("broken_partial_record.rec").left(2 * 248);
}

// Only folders change mode, so entries can't be created, renamed or removed while the files keep
// their own permissions. The execute bit stays on in both modes, since without it the folders
// couldn't be entered, not even to undo this. The iterator leaves out root, which is set
// separately.
void make_tree_read_only(const QString& root, bool read_only) {
    const auto mode = read_only ? QFile::ReadOwner | QFile::ExeOwner
                                : QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    QDirIterator it(root, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        QFile::setPermissions(it.next(), mode);
    QFile::setPermissions(root, mode);
}

// unchanged means the same bytes and no .bad file, kept_as_bad the old bytes under .bad and a
// different regular file in place, folder that the path is still a folder.
enum class after_close { unchanged, kept_as_bad, folder };

struct damage_case {
    const char* name;
    const char* file;  // in the data folder
    QByteArray bytes;  // its damaged contents; empty: a folder of that name
    QStringList shown; // texts the user is shown (messages or questions), in any of them
    after_close after;
    bool read_only = false;
    QStringList not_shown = {}; // texts that must not be shown
};

} // namespace

class damaged_files_test : public QObject {
    Q_OBJECT
private slots:
    void each_damaged_file_still_gives_a_whole_window_and_a_way_out() {
        const std::vector<damage_case> cases = {
            {"cold/warm/hot periods out of range",
             "save/lwrset.lwr",
             fixture("broken_lwrset_periods.lwr"),
             {QStringLiteral("save/lwrset.lwr 的第 1 行的值 300")},
             after_close::unchanged},
            {"a draw with the number 500",
             "database/basedata0.rec",
             fixture("broken_draw_number.rec"),
             {QStringLiteral("basedata0.rec 中第 2020003 期")},
             after_close::unchanged},
            {"a partial last draw",
             "database/basedata0.rec",
             fixture("broken_partial_record.rec"),
             {QStringLiteral("文件末尾有 100 字节不足一条记录，已忽略"),
              QStringLiteral("basedata0.rec 末尾有不足一条记录的字节，原文件已保留为 "),
              QStringLiteral("database/basedata0.rec.bad")},
             after_close::kept_as_bad,
             false,
             {QStringLiteral("未能读入")}},
            {"unsorted and duplicate periods",
             "database/basedata0.rec",
             fixture("broken_unsorted_periods.rec"),
             {QStringLiteral("database/basedata0.rec.bad"), QStringLiteral("中的期号不按顺序")},
             after_close::kept_as_bad,
             false,
             {QStringLiteral("未能读入")}},
            {"a settings file with a bad byte",
             "save/datainfo.ini",
             fixture("broken_bad_bytes.ini"),
             {QStringLiteral("datainfo.ini"), QStringLiteral("save/datainfo.ini.bad")},
             after_close::kept_as_bad},
            {"the draw file is a folder",
             "database/basedata0.rec",
             QByteArray(),
             {QStringLiteral("database/basedata0.rec 是一个文件夹"), QStringLiteral("直接退出")},
             after_close::folder},
            {"a read-only data folder",
             "database/basedata0.rec",
             good_draws(),
             {},
             after_close::unchanged,
             true},
        };
        for (const damage_case& c : cases) {
            if (c.read_only && geteuid() == 0) {
                qWarning("skipped \"%s\": the test runs as root, who may write anyway", c.name);
                continue;
            }
            app_session session;
            session.answer = true;
            session.install_shipped(QStringLiteral("database/cps.typ")); // the keno kind
            const QString file = session.path(QString::fromLatin1(c.file));
            // The child x makes the folder non-empty, so a plain rmdir can't clear it out of the
            // way.
            if (c.bytes.isEmpty())
                QVERIFY(QDir().mkpath(file + "/x"));
            else
                put(file, c.bytes);
            if (c.read_only) {
                // A first start fills the folder; the user then loses the right to write to it.
                {
                    // The inner scope destroys this window before the folders are locked and
                    // before the second window is built.
                    Tf_main first;
                    first.show();
                    QVERIFY(first.close());
                }
                make_tree_read_only(session.path("."), true);
            }
            {
                Tf_main w;
                w.show();
                // The window is whole: its tab row and the module and configuration items work.
                const QTabBar* tabs = w.findChild<QTabBar*>();
                QVERIFY(tabs);
                // count() includes hidden tabs, so the visible ones are counted one by one.
                int shown_tabs = 0;
                for (int i = 0; i < tabs->count(); ++i)
                    shown_tabs += tabs->isTabVisible(i) ? 1 : 0;
                QVERIFY2(shown_tabs > 0, c.name);
                for (const char* item : {"n_fxd", "n_tdsh", "n_predict", "n_saveset", "n_loadset"})
                    QVERIFY2(w.findChild<QAction*>(QString::fromLatin1(item))->isEnabled(), c.name);

                QVERIFY2(w.close(), c.name);
                QVERIFY(!w.isVisible());
            }
            // Taken after the window is destroyed, so texts from start, use and close all count,
            // whichever of the three ways they were shown.
            const QString all = (session.messages + session.errors + session.questions).join('\n');
            for (const QString& text : c.shown)
                QVERIFY2(all.contains(text),
                         qPrintable(QStringLiteral("%1: %2 not in\n%3").arg(c.name, text, all)));
            for (const QString& text : c.not_shown)
                QVERIFY2(!all.contains(text),
                         qPrintable(QStringLiteral("%1: %2 in\n%3").arg(c.name, text, all)));
            switch (c.after) {
            case after_close::unchanged:
                QCOMPARE(read(file), c.bytes);
                QVERIFY(!QFile::exists(file + ".bad"));
                break;
            case after_close::kept_as_bad:
                QCOMPARE(read(file + ".bad"), c.bytes);
                QVERIFY2(QFileInfo(file).isFile(), c.name);
                QVERIFY(read(file) != c.bytes);
                break;
            case after_close::folder:
                QVERIFY(QFileInfo(file).isDir());
                break;
            }
            // Write permission returns while session still exists, since removing anything inside
            // these folders needs it.
            if (c.read_only)
                make_tree_read_only(session.path("."), false);
        }
    }

    void help_and_tools_say_what_is_missing() {
        app_session session;
        Tf_main w;
        w.show();
        QFile::remove(session.path("help.htm"));
        // No program of any kind can be found.
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", "");
        // Drops whatever the start reported, so the three messages counted below belong to the
        // three actions, in the order they're triggered.
        session.messages.clear();
        for (const char* item : {"n_help", "n_jsq", "n_jsb"})
            w.findChild<QAction*>(QString::fromLatin1(item))->trigger();
        // PATH is put back before the first check, because a failed check returns from the method
        // at once and would leave later tests without it.
        qputenv("PATH", path);
        QCOMPARE(session.messages.size(), 3);
        QCOMPARE(session.messages[0], QStringLiteral("帮助文件丢失：") + session.path("help.htm"));
        QVERIFY(session.messages[1].contains(QStringLiteral("计算器")));
        QVERIFY(session.messages[2].contains(QStringLiteral("文本编辑器")));
        session.answer = true;
        QVERIFY(w.close());
    }
};

REGISTER_APP_TEST(damaged_files_test);

#include "damaged_files_test.moc"
