/*
 * Checks how the main window picks, cycles, drops and stores its skin. A test writes a skin index
 * to the settings file if it needs one, builds the window, triggers the skin actions, and compares
 * the stored index, the active skin and the colours the windows really show. The two indexes can
 * differ, since a stored value may name no skin. The skin applies to the whole application, so
 * cleanup returns to the plain look after each test.
 */
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

#include "app/main_window.h"
#include "app_test_support.h"
#include "core/draw/datainfo.h"
#include "widgets/skins.h"

namespace {
// A settings file holding only the skin index, written before the window loads it.
void store_skin_index(const app_session& session, int index) {
    // QFile does not create folders, so save must exist before the file can be opened for writing.
    QDir().mkpath(session.path("save"));
    QFile f(session.path("save/datainfo.ini"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("[cp_show]\r\ni_skin_index=%1\r\n").arg(index).toLatin1());
}

QColor window_colour(const QWidget& window) {
    return window.palette().color(QPalette::Window);
}

// The skin's sheet lies on the menu bar and on every menu of it.
bool menus_skinned(const Tf_main& w) {
    // An empty sheet means the plain look, which must not pass just because the menus are equally
    // empty.
    if (w.menuBar()->styleSheet().isEmpty())
        return false;
    for (const QMenu* menu : w.menuBar()->findChildren<QMenu*>())
        if (menu->styleSheet() != w.menuBar()->styleSheet())
            return false;
    return true;
}
} // namespace

class skins_test : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { apply_skin(-1); }

    void a_new_user_sees_entry_0_and_the_menu_cycles() {
        app_session session;
        Tf_main w;
        w.show();
        QCOMPARE(cp_datainfo.i_skin_index, 0);
        QCOMPARE(active_skin(), 0);
        QVERIFY(menus_skinned(w));
        for (QAction* item : {w.n_changeskin, w.n_forbiddenskin})
            QVERIFY2(item->isEnabled(), qPrintable(item->objectName()));
        // 载入皮肤 stays hidden (Qt reports a hidden item as disabled; its handler runs all the same).
        QVERIFY(!w.N16->isVisible());

        // Nine entries, each its own look, then back to the first.
        QList<QColor> seen{window_colour(w)};
        for (int i = 1; i <= 9; ++i) {
            w.n_changeskin->trigger();
            // The index wraps after nine entries: 8 is followed by 9 % 9 = 0, so the ninth trigger
            // must bring back the first colour.
            QCOMPARE(cp_datainfo.i_skin_index, i % 9);
            QCOMPARE(active_skin(), i % 9);
            if (i < 9) {
                QVERIFY(!seen.contains(window_colour(w)));
                seen << window_colour(w);
            }
        }
        QCOMPARE(window_colour(w), seen[0]);
        QVERIFY(session.errors.isEmpty());
    }

    void index_9_at_start_stays_plain_and_the_next_is_1() {
        app_session session;
        store_skin_index(session, 9);
        Tf_main w;
        w.show();
        QCOMPARE(active_skin(), -1);
        QVERIFY(w.menuBar()->styleSheet().isEmpty());
        // The step starts from the stored 9 and not from the active -1: (9 + 1) % 9 is 1, while
        // starting from -1 would give 0.
        w.n_changeskin->trigger();
        QCOMPARE(cp_datainfo.i_skin_index, 1);
        QCOMPARE(active_skin(), 1);
    }

    void plain_look_is_stored_as_minus_1_and_the_next_is_0() {
        app_session session;
        store_skin_index(session, 4);
        Tf_main w;
        w.show();
        QCOMPARE(active_skin(), 4);
        w.n_forbiddenskin->trigger();
        QCOMPARE(cp_datainfo.i_skin_index, -1);
        QCOMPARE(active_skin(), -1);
        QVERIFY(w.menuBar()->styleSheet().isEmpty());
        save_datainfo();
        // A different value is put in memory first, so the -1 read back can only have come from
        // the file.
        cp_datainfo.i_skin_index = 7;
        load_datainfo();
        QCOMPARE(cp_datainfo.i_skin_index, -1);
        w.n_changeskin->trigger();
        QCOMPARE(cp_datainfo.i_skin_index, 0);
        QCOMPARE(active_skin(), 0);
    }

    void a_window_hidden_at_a_change_takes_the_skin_when_shown() {
        app_session session;
        store_skin_index(session, 3);
        Tf_main w;
        w.show();
        QDialog later;
        QWidget tinted;
        QPalette own = tinted.palette();
        // Only the Window role is set on this palette. The other roles stay open to the skin,
        // which is why Highlight is expected to follow the main window while the green stays.
        own.setColor(QPalette::Window, Qt::green);
        tinted.setPalette(own);
        w.n_changeskin->trigger();
        later.show();
        tinted.show();
        QCOMPARE(window_colour(later), window_colour(w));
        // A window's own colours stay; the rest follows the skin.
        QCOMPARE(window_colour(tinted), QColor(Qt::green));
        QCOMPARE(tinted.palette().color(QPalette::Highlight), w.palette().color(QPalette::Highlight));
        w.n_forbiddenskin->trigger();
        QCOMPARE(window_colour(tinted), QColor(Qt::green));
        QCOMPARE(window_colour(later), window_colour(w));
    }

    void a_skin_file_changes_nothing() {
        app_session session;
        store_skin_index(session, 2);
        Tf_main w;
        w.show();
        QColor before = window_colour(w);
        // Messages from starting the window are dropped, so the single one counted below belongs
        // to the skin file.
        session.messages.clear();
        load_skin_file(session.path("blue.skn").toStdString());
        QCOMPARE(session.messages.size(), 1);
        QVERIFY(session.messages[0].contains(QStringLiteral("不能读取")));
        QCOMPARE(cp_datainfo.i_skin_index, 2);
        QCOMPARE(active_skin(), 2);
        QCOMPARE(window_colour(w), before);
    }
};

REGISTER_APP_TEST(skins_test);

#include "skins_test.moc"
