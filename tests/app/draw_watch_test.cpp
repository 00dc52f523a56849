#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QtTest>
#include <dlfcn.h>

#include "app/draw_watch.h"
#include "app/main_window.h"
#include "app_test_support.h"
#include "core/draw/datainfo.h"
#include "core/globals.h"
#include "core/text/atomic_file.h"

namespace {
// The controls of the stand-in plug-in the project builds.
struct test_plugin {
    // A null reply means no new draw. With hold set to 1 the call waits until release(), which
    // lets a test act while a check is under way.
    void (*configure)(const char* reply, int hold);
    void (*release)();
    int (*calls)();
    int32_t (*last_period)();
    void (*last_kind)(char* out, int size);

    test_plugin() {
        // Loading the same file twice in one process gives the same copy, so these functions steer
        // the plug-in the watcher calls. It's never unloaded here, which keeps the pointers valid.
        void* h = dlopen(DIRUP_TEST_PLUGIN, RTLD_NOW);
        configure = reinterpret_cast<decltype(configure)>(dlsym(h, "dirup_test_configure"));
        release = reinterpret_cast<decltype(release)>(dlsym(h, "dirup_test_release"));
        calls = reinterpret_cast<decltype(calls)>(dlsym(h, "dirup_test_calls"));
        last_period = reinterpret_cast<decltype(last_period)>(dlsym(h, "dirup_test_last_period"));
        last_kind = reinterpret_cast<decltype(last_kind)>(dlsym(h, "dirup_test_last_kind"));
    }
};

const char* const keno_reply = "2024002 01,02,03,04,05,06,07,08,09,10,11,12,13,14,15,16,17,18,19,20";

// The shipped kinds (kind 0 keno), then a shown, active main window whose watcher asks the test
// plug-in.
struct keno_kinds {
    explicit keno_kinds(app_session& session) { session.install_shipped(QStringLiteral("database/cps.typ")); }
};
// The base class is built before the member w, so the kinds file is in place when the main window
// starts.
struct watched_window : keno_kinds {
    Tf_main w;
    explicit watched_window(app_session& session) : keno_kinds(session) {
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.watcher->plugin_path = QStringLiteral(DIRUP_TEST_PLUGIN);
        w.timer_dirup->stop();
    }
    // One tick at the active main window; waits for the check it starts to end. (The offscreen
    // platform activates the popup and leaves no active window when it hides.)
    void check() {
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // Connected before the tick, so the signal can't be missed however soon the check ends.
        QSignalSpy done(w.watcher, &new_draw_watcher::check_finished);
        w.timer_dirupTimer();
        QVERIFY(done.wait(5000));
    }
};

// Reads the file from disk, not the history in memory, so its size shows what was really stored:
// 248 bytes for each record.
QByteArray draw_file() {
    QFile f(QString::fromStdString(raw_dm->get_file_name()));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class draw_watch_test : public QObject {
    Q_OBJECT
private slots:
    void a_reported_draw_is_stored_and_announced() {
        app_session session;
        test_plugin plugin;
        plugin.configure(keno_reply, 0);
        watched_window ww(session);
        QVERIFY(ww.w.timer_dirup != nullptr);
        ww.check();
        QCOMPARE(plugin.last_period(), 0); // empty history
        char kind[64];
        plugin.last_kind(kind, sizeof kind);
        QCOMPARE(QString::fromUtf8(kind), QStringLiteral("北京快乐8"));
        QVERIFY(ww.w.f_inform->isVisible());
        QCOMPARE(ww.w.f_inform->l_info->text(), QStringLiteral("第【2024002】期 奖号【01,02,03,04,05,...】"));
        // In the draw file at once.
        QCOMPARE(raw_dm->record_count(), 1);
        QCOMPARE(draw_file().size(), 248);
        QVERIFY(ww.w.watcher->idle());

        // The same draw again is not stored twice; a false result hides the popup.
        ww.check();
        QCOMPARE(raw_dm->record_count(), 1);
        // Shown by hand, so that the popup being hidden afterwards must come from the check.
        ww.w.f_inform->show_in_corner();
        plugin.configure(nullptr, 0);
        ww.check();
        QVERIFY(!ww.w.f_inform->isVisible());
        QVERIFY(session.errors.isEmpty());
    }

    void the_popup_sits_in_the_corner_shaped_by_its_picture() {
        app_session session;
        {
            Tf_main plain;
            plain.show();
            QCOMPARE(plain.f_inform->size(), QSize(248, 84));
            QVERIFY(plain.f_inform->mask().isEmpty());
        }
        // A picture whose left half is pure blue: that half is cut out of the popup.
        QImage picture(124, 42, QImage::Format_RGB32);
        picture.fill(qRgb(200, 0, 0));
        for (int y = 0; y < 42; ++y)
            for (int x = 0; x < 62; ++x)
                picture.setPixel(x, y, qRgb(0, 0, 255));
        QVERIFY(picture.save(session.path(QStringLiteral("pic/inform_form.bmp"))));
        Tf_main w;
        w.show();
        tf_inform* popup = w.f_inform;
        QCOMPARE(popup->size(), QSize(248, 84));
        // The popup is twice the picture's size each way, so (10, 40) falls on picture point (5,
        // 20) in the blue half and (200, 40) on (100, 20) in the red one. The second point lies
        // beyond the picture's own 124 columns, so an unscaled mask would fail.
        QVERIFY(!popup->mask().contains(QPoint(10, 40)));
        QVERIFY(popup->mask().contains(QPoint(200, 40)));
        popup->show_in_corner();
        QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        // bottomRight() is the last pixel inside a rectangle, so an area ending at (799, 599) puts
        // the popup's last pixel at (798, 598).
        QCOMPARE(popup->geometry().bottomRight(), area.bottomRight() - QPoint(1, 1));
        popup->hide();
    }

    void automatic_updating_runs_one_quick_update() {
        app_session session;
        test_plugin plugin;
        plugin.configure(keno_reply, 0);
        watched_window ww(session);
        cp_datainfo.b_auto_gxsjq = 1;
        ww.check();
        QVERIFY(!ww.w.f_inform->isVisible());
        QVERIFY(ww.w.l_status2_info1->text().contains(QStringLiteral("期号:2024002")));
        QCOMPARE(work_dm->record(1).fields[0], 2024002);
        QCOMPARE(draw_file().size(), 248);
        // The setting is global and would otherwise carry over into later tests.
        cp_datainfo.b_auto_gxsjq = 0;
    }

    void results_that_are_not_a_draw_of_the_kind_count_as_none() {
        app_session session;
        test_plugin plugin;
        watched_window ww(session);
        // Too few numbers, one above keno's highest of 80, a period without numbers, and text of
        // another form.
        for (const char* reply :
             {"2024002 01,02,03", "2024002 81,02,03,04,05,06,07,08,09,10,11,12,13,14,15,16,17,18,19,20",
              "2024002", "garbage"}) {
            plugin.configure(reply, 0);
            ww.check();
            QVERIFY(!ww.w.f_inform->isVisible());
        }
        QVERIFY(raw_dm->is_empty());
    }

    void a_tick_during_a_check_or_behind_a_dialog_starts_nothing() {
        app_session session;
        test_plugin plugin;
        watched_window ww(session);
        plugin.configure(nullptr, 1);
        int before = plugin.calls();
        QSignalSpy done(ww.w.watcher, &new_draw_watcher::check_finished);
        ww.w.timer_dirupTimer();
        QVERIFY(!ww.w.watcher->idle());
        // Must be dropped, not queued: the short wait after the first check gives a queued one
        // time to show up in the counts.
        ww.w.timer_dirupTimer();
        plugin.release();
        QVERIFY(done.wait(5000));
        QTest::qWait(50);
        QCOMPARE(done.count(), 1);
        QCOMPARE(plugin.calls(), before + 1);

        QDialog dialog(&ww.w);
        dialog.setModal(true);
        dialog.show();
        // Called directly because check() would wait for a signal that mustn't come.
        ww.w.timer_dirupTimer();
        QVERIFY(ww.w.watcher->idle());
        QCOMPARE(plugin.calls(), before + 1);
    }

    void closing_during_a_check_neither_hangs_nor_crashes() {
        // Declared outside the block, so the held call can be released after window and session
        // are gone.
        test_plugin plugin;
        plugin.configure(keno_reply, 1);
        int before = plugin.calls();
        {
            app_session session;
            watched_window ww(session);
            ww.w.timer_dirupTimer();
            QVERIFY(!ww.w.watcher->idle());
        }
        plugin.release();
        QTRY_COMPARE(plugin.calls(), before + 1);
        // Gives a late result time to reach the event loop, where using the destroyed window could
        // show as a crash.
        QTest::qWait(50);
    }

    void a_missing_plugin_ends_the_check_quietly() {
        app_session session;
        watched_window ww(session);
        ww.w.watcher->plugin_path = QStringLiteral("/nonexistent/dirup.so");
        // Passes only if check_finished also comes when the plug-in can't be loaded.
        ww.check();
        QVERIFY(ww.w.watcher->idle());
        QVERIFY(raw_dm->is_empty());
    }
};

REGISTER_APP_TEST(draw_watch_test);
#include "draw_watch_test.moc"
