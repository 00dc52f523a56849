/*
 * Drives the main window's status area: the kind line, the latest-draw line with its
 * click-to-update, and the scrolling notices. Each test builds its app_session before the window,
 * and init clears the global notice records in between. A draw goes in through raw_dm and is
 * expected back in both the label text and work_dm.
 */
#include <QAction>
#include <QLabel>
#include <QStatusBar>
#include <QTimer>
#include <QtTest>

#include "app/main_window.h"
#include "app_test_support.h"
#include "core/draw/datainfo.h"
#include "core/globals.h"
#include "core/shell/online_notice.h"
#include "core/text/atomic_file.h"

class status_lines_test : public QObject {
    Q_OBJECT
private slots:
    void init() {
        // Qt Test runs init before each test slot, so notices left in these globals by one test
        // cannot satisfy the checks of the next.
        notice_info = {};
        notice_info2 = {};
    }

    void the_lines_show_the_kind_and_the_latest_draw() {
        app_session session;
        session.install_shipped(QStringLiteral("database/cps.typ"));
        Tf_main w;
        w.show();
        QCOMPARE(w.l_status2_info2->text(), QStringLiteral("北京快乐8  无间隔  "));
        QCOMPARE(w.l_status2_info1->text(), QString()); // no draw stored yet
        QVERIFY(w.l_status2_info1->width() <= w.StatusBar2->width() / 2);

        // A draw stored behind the window's back shows after the quick update.
        raw_dm->append();
        raw_dm->set_field(0, 2024001);
        // The numbers run from 4 to 80, so 04 and 08 also show the zero padding.
        for (int i = 1; i <= 20; ++i)
            raw_dm->set_field(i, i * 4);
        raw_dm->set_text("2024-01-01");
        // A click on the latest-draw line runs the quick update.
        QTest::mouseClick(w.l_status2_info1, Qt::LeftButton);
        QCOMPARE(
            w.l_status2_info1->text(),
            QStringLiteral("开奖时间:2024-01-01 期号:2024001 奖号:04,08,12,16,20,24,28,32,36,40,44,48,52,56,"
                           "60,64,68,72,76,80 点此可快速更新数据"));
        QCOMPARE(work_dm->record(1).fields[0], 2024001);
        // A second refresh has to replace the line; the count of one below would fail if text were
        // appended.
        w.broadcast_message(WM_DATA_CHANGED);
        QVERIFY(w.l_status2_info1->text().startsWith(QStringLiteral("开奖时间:2024-01-01 期号:")));
        QCOMPARE(w.l_status2_info1->text().count(QStringLiteral("期号")), 1);
    }

    void the_strip_scrolls_the_default_notices() {
        app_session session;
        Tf_main w;
        w.show();
        QVERIFY(w.Timer1->isActive());
        QCOMPARE(w.Timer1->interval(), 30);
        // The text arrives through the event loop, hence the retry; the second label is compared
        // once the first is filled.
        QTRY_COMPARE(w.l_status_info1->text(), QStringLiteral("欢迎使用本软件"));
        QCOMPARE(w.l_status_info2->text(), QStringLiteral("祝各位彩民朋友心想事成,万事如意!"));
        QVERIFY(w.l_status_info2->isVisible());
        // The menu item switches the scroller off and on.
        QVERIFY(w.n_ggroll->isEnabled());
        w.n_ggroll->trigger();
        QVERIFY(!w.Timer1->isActive());
        w.n_ggroll->trigger();
        QVERIFY(w.Timer1->isActive());
    }

    void no_server_means_no_request_at_start() {
        app_session session;
        Tf_main w;
        w.show();
        QTRY_COMPARE(notice_info.count, 1); // only the default entry
        QVERIFY(update_manifest.empty());
    }
};

REGISTER_APP_TEST(status_lines_test);
#include "status_lines_test.moc"
