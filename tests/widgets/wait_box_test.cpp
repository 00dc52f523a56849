#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <QtTest>
#include <atomic>
#include <functional>

#include "widgets/wait_box.h"

namespace {

// Long work that only ends when it is cancelled; acts on the open wait box once it shows.
struct cancellable_work {
    std::atomic<bool> cancelled{false};
    int cancels = 0;

    // Acts a few ticks into the wait, as a user would, once the box is up.
    void wait(const std::function<void()>& act_on_box) {
        int ticks = 0;
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            // Work nobody could stop ends the wait anyway, so the test fails instead of hanging.
            if (++ticks == 500)
                cancelled = true;
            if (ticks != 3)
                return;
            QVERIFY(f_formwait && f_formwait->isVisible() && f_formwait->b_cancel->isVisible());
            act_on_box();
        });
        ticker.start(20);
        wait_in_event_loop([this] { return cancelled.load(); },
                           [] { return QStringLiteral("正在过滤中，请稍候..."); },
                           [this] {
                               ++cancels;
                               cancelled = true;
                           });
        QVERIFY(ticks >= 3);
        QVERIFY2(ticks < 500, "the work could not be stopped");
    }
};

// The button's centre in its window, where a user's press lands.
QPoint cancel_button_in_window() {
    return f_formwait->b_cancel->mapTo(f_formwait, f_formwait->b_cancel->rect().center());
}

} // namespace

class wait_box_test : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { delete f_formwait; }

    // A real press reaches the box's QWindow before the button: it passes the input gate.
    void a_press_through_the_window_system_cancels() {
        QWidget other;
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        cancellable_work work;
        work.wait([] {
            QVERIFY(QTest::qWaitForWindowExposed(f_formwait));
            QTest::mouseClick(f_formwait->windowHandle(), Qt::LeftButton, {}, cancel_button_in_window());
        });
        QVERIFY(work.cancelled);
        QCOMPARE(work.cancels, 1);
        QVERIFY(!f_formwait->b_cancel->isVisible());
        QVERIFY(f_formwait->b_cancel->isEnabled());
    }

    void a_press_on_the_button_cancels() {
        cancellable_work work;
        work.wait([] { QTest::mouseClick(f_formwait->b_cancel, Qt::LeftButton); });
        QCOMPARE(work.cancels, 1);
    }

    void escape_in_the_window_that_has_the_keys_cancels_once() {
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        cancellable_work work;
        work.wait([&other] {
            QTest::keyClick(other.windowHandle(), Qt::Key_Escape);
            QTest::keyClick(&other, Qt::Key_Escape);
        });
        QCOMPARE(work.cancels, 1);
    }

    void input_for_other_windows_is_held_back() {
        QPushButton other(QStringLiteral("其他"));
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        int other_clicks = 0;
        connect(&other, &QPushButton::clicked, [&other_clicks] { ++other_clicks; });
        cancellable_work work;
        work.wait([&other] {
            QTest::mouseClick(other.windowHandle(), Qt::LeftButton, {}, other.rect().center());
            QTest::keyClick(other.windowHandle(), Qt::Key_Space);
            QTest::mouseClick(f_formwait->windowHandle(), Qt::LeftButton, {}, cancel_button_in_window());
        });
        QCOMPARE(other_clicks, 0);
        QCOMPARE(work.cancels, 1);
        // Afterwards the window takes input again.
        QTest::mouseClick(other.windowHandle(), Qt::LeftButton, {}, other.rect().center());
        QCOMPARE(other_clicks, 1);
    }

    // Closing the main window ends the work first; the request is then made again, as at any time.
    void a_close_request_ends_the_work_and_comes_back_afterwards() {
        QWidget main_window;
        main_window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main_window));
        bool visible_after_request = false;
        cancellable_work work;
        work.wait([&] {
            main_window.windowHandle()->close();
            visible_after_request = main_window.isVisible();
        });
        QVERIFY(visible_after_request);
        QCOMPARE(work.cancels, 1);
        QTRY_VERIFY(!main_window.isVisible());
    }
};

QTEST_MAIN(wait_box_test)
#include "wait_box_test.moc"
