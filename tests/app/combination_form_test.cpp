#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

#include "app_test_support.h"
#include "combination/globals.h"
#include "combination/ui/combination_form.h"
#include "combination/ui/value_selection_dialog.h"
#include "core/cp_styles.h"
#include "core/datainfo.h"
#include "core/globals.h"
#include "formula/globals.h"
#include "widgets/wait_box.h"

namespace {

// Answers the number picker the next time it opens: chooses exactly the given tiles and confirms.
void answer_picker(const QStringList& numbers) {
    QTimer::singleShot(0, [numbers] {
        QVERIFY(f_getchoiceextend && f_getchoiceextend->isVisible());
        f_getchoiceextend->b_allnotsel->click();
        for (const QString& n : numbers)
            QTest::mouseClick(f_getchoiceextend->tile(n.toInt()), Qt::LeftButton);
        f_getchoiceextend->b_ok->click();
    });
}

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

        form.b_filter->click();
        QVERIFY(form.l_zhgl_tzresult->text().startsWith(QStringLiteral("投注结果：共6注  耗时")));
        QVERIFY(form.l_zhgl_tzresult->text().endsWith(QStringLiteral("毫秒")));
        QCOMPARE(zh_result_count, 6);
        const uint8_t first[] = {1, 2, 3}, last[] = {3, 4, 5};
        QVERIFY(std::equal(first, first + 3, zh_result[1].b.begin() + 1));
        QVERIFY(std::equal(last, last + 3, zh_result[6].b.begin() + 1));
        QVERIFY(form.b_contfilter->isEnabled());
        QVERIFY(!f_formwait || !f_formwait->isVisible());
        QVERIFY(session.messages.isEmpty());

        // A fault range that is no number changes nothing.
        form.cb_rcnumlimit->click();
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
        tselfzbnode& node = zh_selfzb.node(zh_selfzb.count = 1);
        node.name = node.formula = "z_num20";
        node.values = {80}; // about one candidate in sixty passes
        form.refill_selfzb_list();
        QCOMPARE(form.lb_selfzb->count(), 1);
        int ticks_during_run = 0;
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            if (f_formwait && f_formwait->isVisible()) {
                ++ticks_during_run;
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
        QCOMPARE(work_dm->record_count(), 30);
        QVERIFY(zh_result_count > 0);
        QVERIFY(
            form.l_zhgl_tzresult->text().startsWith(QStringLiteral("投注结果：共%1注").arg(zh_result_count)));
        QVERIFY(!f_formwait->isVisible());
        zh_selfzb.node(1).clear();
        zh_selfzb.count = 0;
    }
};

REGISTER_APP_TEST(combination_form_test);
#include "combination_form_test.moc"
