/*
 * Runs the filter from the workbench as a user would: numbers are chosen in the picker, buttons
 * and menu actions are triggered, and results are read from the result line and the global
 * zh_result. Long runs are stopped from a timer that ticks while the run is still going, which
 * also proves that events are handled meanwhile. Custom conditions are put straight into the
 * global zh_selfzb and cleared again at the end, as they would otherwise filter the next test's
 * run.
 */
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

#include "app_test_support.h"
#include "combination/globals.h"
#include "combination/ui/combination_form.h"
#include "combination/ui/value_selection_dialog.h"
#include "core/draw/cp_styles.h"
#include "core/draw/datainfo.h"
#include "core/globals.h"
#include "core/text/atomic_file.h"
#include "formula/globals.h"
#include "named_controls.h"
#include "widgets/file_dialogs.h"
#include "widgets/text_report.h"
#include "widgets/wait_box.h"

namespace {

// Answers the number picker the next time it opens: chooses exactly the given tiles and confirms.
void answer_picker(const QStringList& numbers) {
    // Call this before the click that opens the picker. The click blocks until the picker closes,
    // and the zero timer fires inside that wait. The numbers are captured by value because this
    // function has returned by then.
    QTimer::singleShot(0, [numbers] {
        QVERIFY(f_getchoiceextend && f_getchoiceextend->isVisible());
        // Clearing first makes the result independent of what the picker had selected when it
        // opened.
        f_getchoiceextend->b_allnotsel->click();
        for (const QString& n : numbers)
            QTest::mouseClick(f_getchoiceextend->tile(n.toInt()), Qt::LeftButton);
        f_getchoiceextend->b_ok->click();
    });
}

// The workbench over a 3-of-10 kind, shown and told of its data.
struct small_workbench {
    // Runs after both members are built, so the form already exists over the new kind when it is
    // shown and told of the data.
    small_workbench() {
        form.show();
        form.deliver(WM_DATA_CHANGED);
    }
    // Members are initialised in the order they are declared, so this one must stay above form.
    // The comma expression only turns the call into a value that can be stored.
    bool kind_set = (use_lotto_kind(3, 10, "原始玩法"), true); // before the form reads the kind
    Tf_zh form;
};

} // namespace

class combination_form_test : public QObject {
    Q_OBJECT
private slots:
    void a_run_from_the_form_fills_the_results() {
        app_session session;
        use_lotto_kind(3, 10, "原始玩法");
        Tf_zh form;
        form.show();
        form.deliver(WM_DATA_CHANGED);
        // Thirty draws plus the entry for the issue not yet drawn.
        QCOMPARE(form.cb_glqh->count(), 31);
        QCOMPARE(form.cb_glqh->currentText(), QStringLiteral("未开奖期"));
        QVERIFY(!form.gb_rx->isVisible());
        QVERIFY(!form.b_contfilter->isEnabled());
        QCOMPARE(form.m_zqkxhm->toPlainText(), QStringLiteral("01 02 03 04 05 06 07 08 09 10 "));

        answer_picker({"01", "02", "03", "04", "05"});
        form.b_zqkxhm->click();
        answer_picker({"03"});
        form.b_zqdm->click();
        QCOMPARE(form.m_zqkxhm->toPlainText(), QStringLiteral("01 02 03 04 05 "));
        QCOMPARE(form.m_zqdm->toPlainText(), QStringLiteral("03 "));

        // Three numbers out of 1 to 5 that must include 3: the other two come from four numbers,
        // which gives C(4,2) = 6 rows.
        form.b_filter->click();
        QVERIFY(named_child<QLabel>(&form, "l_zhgl_tzresult")
                    ->text()
                    .startsWith(QStringLiteral("投注结果：共6注  耗时")));
        QVERIFY(named_child<QLabel>(&form, "l_zhgl_tzresult")->text().endsWith(QStringLiteral("毫秒")));
        QCOMPARE(zh_result_count, 6);
        const uint8_t first[] = {1, 2, 3}, last[] = {3, 4, 5};
        // Rows and the numbers within a row both count from 1. The rows come in ascending order,
        // so 1 2 3 is row 1 and 3 4 5 is row 6.
        QVERIFY(std::equal(first, first + 3, zh_result[1].b.begin() + 1));
        QVERIFY(std::equal(last, last + 3, zh_result[6].b.begin() + 1));
        QVERIFY(form.b_contfilter->isEnabled());
        QVERIFY(!f_formwait || !f_formwait->isVisible());
        QVERIFY(session.messages.isEmpty());

        // A fault range that is no number changes nothing.
        form.cb_rcnumlimit->click();
        // The text does not parse as a number, so the click gives one message and the six rows of
        // the earlier run remain.
        form.combo_rcnum_to->setCurrentText(QStringLiteral("x"));
        form.b_filter->click();
        QCOMPARE(session.messages.size(), 1);
        QCOMPARE(zh_result_count, 6);
    }

    void the_window_lives_during_a_long_run_and_cancel_keeps_the_rows_so_far() {
        app_session session;
        use_lotto_kind(20, 80, "原始玩法"); // the keno kind's own play: C(80,20) candidates
        Tf_zh form;
        form.show();
        form.deliver(WM_DATA_CHANGED);
        form.cb_glqh->setCurrentText(QStringLiteral("2024021"));
        // The assignment inside the call sets the count to 1 and picks node 1 in one step.
        tselfzbnode& node = zh_selfzb.node(zh_selfzb.count = 1);
        node.name = node.formula = "z_num20";
        node.values = {80}; // about one candidate in sixty passes
        form.refill_selfzb_list();
        QCOMPARE(form.lb_selfzb->count(), 1);
        int ticks_during_run = 0;
        QTimer ticker;
        // A tick counts only while the wait box is visible. If the run did not handle events, the
        // timer could not fire and the count would stay at 0.
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            if (f_formwait && f_formwait->isVisible()) {
                ++ticks_during_run;
                // Compared for equality so that cancel is clicked once, about 200 ms after the box
                // appears, even if more ticks follow.
                if (ticks_during_run == 10)
                    f_formwait->b_cancel->click();
            }
        });
        ticker.start(20);
        form.b_filter->click();
        ticker.stop();
        QVERIFY(ticks_during_run >= 10);
        QCOMPARE(session.messages.size(), 1);
        QVERIFY(session.messages[0].startsWith(QStringLiteral("过滤已取消：已检查")));
        // The run was started for a past issue, and the working table must still hold its thirty
        // draws afterwards.
        QCOMPARE(work_dm->record_count(), 30);
        // Cancelling keeps what was found so far, and the result line has to give that same
        // partial count.
        QVERIFY(zh_result_count > 0);
        QVERIFY(named_child<QLabel>(&form, "l_zhgl_tzresult")
                    ->text()
                    .startsWith(QStringLiteral("投注结果：共%1注").arg(zh_result_count)));
        QVERIFY(!f_formwait->isVisible());
        zh_selfzb.node(1).clear();
        zh_selfzb.count = 0;
    }

    // A user's press reaches the box's window first, then its button; Escape works from the
    // workbench. The filter and the removal report stop alike.
    void a_real_press_or_escape_stops_a_long_run_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("escape");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("bet");
        // The removal report counts over at most 2^31 candidates: six of eighty.
        QTest::newRow("常规过滤, press") << "b_filter" << false << "过滤已取消：已检查" << 20;
        QTest::newRow("常规过滤, Escape") << "b_filter" << true << "过滤已取消：已检查" << 20;
        // C(80,6) is 300,500,200 and stays below 2^31 = 2,147,483,648, while C(80,7) would already
        // be 3,176,716,400.
        QTest::newRow("滤除详单, press") << "n_lcxd" << false << "计算已取消，没有写入任何结果。" << 6;
    }
    void a_real_press_or_escape_stops_a_long_run() {
        QFETCH(QString, command);
        QFETCH(bool, escape);
        QFETCH(QString, message);
        QFETCH(int, bet);
        app_session session;
        use_lotto_kind(bet, 80, "原始玩法"); // the run lasts until it is stopped
        Tf_zh form;
        form.show();
        // The key and mouse events below are sent to windows, so the form has to be on screen
        // first.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.deliver(WM_DATA_CHANGED);
        tselfzbnode& node = zh_selfzb.node(zh_selfzb.count = 1);
        node.name = node.formula = "z_num" + std::to_string(bet);
        node.values = {80};
        form.refill_selfzb_list();
        int ticks_during_run = 0;
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            // The order of the tests matters: the counter grows only while the box is visible, and
            // everything but the fifth tick returns, so the run is stopped by a single press.
            if (!f_formwait || !f_formwait->isVisible() || ++ticks_during_run != 5)
                return;
            if (escape) {
                // The key goes to the workbench's window, not to the wait box, because Escape has
                // to work from there.
                QTest::keyClick(form.windowHandle(), Qt::Key_Escape);
            } else {
                // The click is sent to the box's window, so the button's centre is converted to
                // that window's coordinates. Clicking the widget directly would bypass the window.
                const QPoint at =
                    f_formwait->b_cancel->mapTo(f_formwait, f_formwait->b_cancel->rect().center());
                QTest::mouseClick(f_formwait->windowHandle(), Qt::LeftButton, {}, at);
            }
        });
        ticker.start(20);
        // The filter has its own button, while the removal report is reached through the menu.
        // Either call returns only once the run has ended.
        if (command == "b_filter")
            QTest::mouseClick(form.b_filter, Qt::LeftButton);
        else
            form.pm_gl->findChild<QAction*>(command)->trigger();
        ticker.stop();
        // On failure the session's messages are printed, which tells why a run ended before the
        // fifth tick.
        QVERIFY2(ticks_during_run >= 5, qPrintable(session.messages.join(QLatin1Char('|'))));
        QCOMPARE(session.messages.size(), 1);
        QVERIFY2(session.messages[0].startsWith(message), qPrintable(session.messages[0]));
        QVERIFY(!f_formwait->isVisible());
        QCOMPARE(work_dm->record_count(), 30);
        zh_selfzb.node(1).clear();
        zh_selfzb.count = 0;
    }

    void a_fault_range_from_above_to_leaves_the_rows() {
        app_session session;
        small_workbench bench;
        Tf_zh& form = bench.form;
        QTest::mouseClick(form.b_filter, Qt::LeftButton);
        // Without conditions all C(10,3) = 120 combinations remain.
        QCOMPARE(zh_result_count, 120);
        // The line includes the time the run took, so finding the same text later also speaks
        // against a second run.
        const QString line = named_child<QLabel>(&form, "l_zhgl_tzresult")->text();
        QTest::mouseClick(form.cb_rcnumlimit, Qt::LeftButton);
        QVERIFY(form.cb_rcnumlimit->isChecked());
        form.combo_rcnum_from->setCurrentText(QStringLiteral("5"));
        form.combo_rcnum_to->setCurrentText(QStringLiteral("2"));
        QTest::mouseClick(form.b_filter, Qt::LeftButton);
        QTest::mouseClick(form.b_contfilter, Qt::LeftButton);
        // Both buttons check the range, so the same message is expected twice.
        QCOMPARE(session.messages,
                 QStringList(2, QStringLiteral("总容错的范围有误：起始值大于终止值，请修正好再过滤！")));
        QCOMPARE(zh_result_count, 120);
        QCOMPARE(named_child<QLabel>(&form, "l_zhgl_tzresult")->text(), line);
    }

    // Without a desktop program for text files the report shows in the program's own window.
    void the_condition_report_opens_in_the_report_window() {
        app_session session;
        small_workbench bench;
        Tf_zh& form = bench.form;
        // Sets one condition, so that the report has a known sentence to look for.
        QTest::mouseClick(form.cb_nothistory, Qt::LeftButton);
        form.pm_gl->findChild<QAction*>(QStringLiteral("N11"))->trigger();
        QVERIFY(session.messages.isEmpty());
        Tf_textreport* report = nullptr;
        // The menu action hands back no pointer to the report, so it is searched for among the
        // top-level windows. Hidden ones are passed over.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* r = qobject_cast<Tf_textreport*>(w); r && r->isVisible())
                report = r;
        QVERIFY(report);
        QCOMPARE(report->windowTitle(), QStringLiteral("showcond.txt"));
        QVERIFY(report->m_report->isReadOnly());
        const QString text = report->m_report->toPlainText();
        QVERIFY2(text.contains(QStringLiteral("不允许和历史数据相同")), qPrintable(text));
        QTest::mouseClick(report->b_copy, Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), text);
        // The hook answers with a bare file name, and the copy is expected in the session's
        // folder.
        set_file_dialog_hook([](const file_dialog_request&) { return QStringLiteral("copy.txt"); });
        QTest::mouseClick(report->b_saveas, Qt::LeftButton);
        set_file_dialog_hook({});
        // Comparing bytes instead of text means that encoding and line ends have to match as well.
        QCOMPARE(read_file_bytes(session.path("copy.txt").toStdString()),
                 read_file_bytes(app_dir + "database/showcond.txt"));
        report->close();
    }
};

REGISTER_APP_TEST(combination_form_test);
#include "combination_form_test.moc"
