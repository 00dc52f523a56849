// 预测集锦 as a user drives it: the pages in their order, the 魔力胆组 and 魔力断组 back-tests on a
// small history, their statistics and exports, and the working table left as found.
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>
#include <memory>

#include "app/main_window.h"
#include "app_test_support.h"
#include "core/globals.h"
#include "formula/interpreter/follow_up_stats.h"
#include "history_fixture.h"
#include "predict/magic.h"
#include "predict/ui/dz_page.h"
#include "predict/ui/fwfs_dialog.h"
#include "predict/ui/mldz_page.h"
#include "predict/ui/mlszh_page.h"
#include "predict/ui/predict_form.h"
#include "recording_services.h"
#include "widgets/module_pages.h"

namespace {
void click(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton);
}

// Picks an item of a combo box as the user does: opens it with the keyboard and moves there.
void choose(QComboBox* box, const QString& text) {
    box->setFocus();
    const int at = box->findText(text);
    while (box->currentIndex() != at)
        QTest::keyClick(box, box->currentIndex() < at ? Qt::Key_Down : Qt::Key_Up);
}

void right_press(QTableWidget* grid, int row, int col) {
    grid->scrollToItem(grid->item(row, col));
    const QRect r = grid->visualItemRect(grid->item(row, col));
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, r.center());
}
} // namespace

class magic_pages_test : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<app_session> session;
    std::unique_ptr<Tf_main> w;
    recording_services recorder;
    module_services* before = nullptr;

    void open_on(int draws, bool digits) {
        if (digits) {
            cur_cp_index = 3;
            use_fc3d_history(draws);
        } else {
            use_layout(keno_layout);
            fill_work_dm_from_csv("kl8/kuaile8.csv", draws);
        }
        w->n_predict->trigger();
        QVERIFY(f_predict);
        f_predict->ts_mldz->data_changed();
        f_predict->ts_dz->data_changed();
        session->messages.clear();
        recorder.calls.clear();
    }

private slots:
    void init() {
        session = std::make_unique<app_session>();
        w = open_keno_window(*session, QSize(1400, 900));
        before = install_services(&recorder);
    }

    void cleanup() {
        install_services(before);
        w.reset();
        session.reset();
    }

    void the_pages_stand_in_order_and_the_magic_formulas_file_is_made() {
        open_on(30, false);
        page_host* host = f_predict->pc_predict;
        QCOMPARE(host->page_count(), 3);
        QCOMPARE(host->page(0)->caption(), QStringLiteral("魔力胆组"));
        QCOMPARE(host->page(1)->caption(), QStringLiteral("魔力定杀组合"));
        QCOMPARE(host->page(2)->caption(), QStringLiteral("魔力断组"));
        QVERIFY(host->isTabVisible(1));
        QVERIFY(!host->isTabVisible(2)); // keno has no break groups
        QCOMPARE(magic_gs, (std::array<std::string, 4>{"z_hz", "z_hz", "z_hz", "z_hz"}));
        QVERIFY(QFile::exists(session->path(QStringLiteral("save/usinggs.mug"))));
        // No scheme for the kind: no current scheme.
        QCOMPARE(f_predict->ts_mlszh->cur_fa_index, -1);
    }

    void a_dan_group_run_fills_the_grid_and_leaves_the_table_as_found() {
        open_on(30, false);
        mldz_page* page = f_predict->ts_mldz;
        QCOMPARE(page->cb_mldz_qsq->currentIndex(), 0); // fewer than 100 periods: the first
        const cursor_state cursor = cursor_now();
        const std::vector<tdm_rec> records = records_of(*work_dm);
        choose(page->cb_mldz_faz_from, QStringLiteral("5"));
        choose(page->cb_mldz_faz_to, QStringLiteral("1")); // ordered: schemes 1..5
        click(page->b_mldz_start);
        QTableWidget* grid = page->sg_mldz;
        QCOMPARE(grid->rowCount(), 30 + 5);
        QCOMPARE(grid->columnCount(), 3 + 4 * 5);
        QCOMPARE(grid->item(0, 4)->text(), QStringLiteral("方案1"));
        QCOMPARE(grid->item(0, 20)->text(), QStringLiteral("方案5"));
        QCOMPARE(grid->item(0, 5)->text(), QStringLiteral("3码胆组"));
        QCOMPARE(grid->item(31, 1)->text(), QStringLiteral("预测期"));
        QVERIFY(grid->item(31, 6)->text().isEmpty());  // no hit count on the prediction row
        QCOMPARE(grid->item(31, 5)->text().size(), 8); // "03 15 27"
        QCOMPARE(grid->item(32, 1)->text(), QStringLiteral("正确率"));
        QVERIFY(grid->item(32, 4)->text().endsWith(QLatin1Char('%')));
        QCOMPARE(grid->item(33, 1)->text(), QStringLiteral("最大连对"));
        QCOMPARE(grid->item(34, 1)->text(), QStringLiteral("最大连错"));
        QCOMPARE(cursor_now(), cursor);
        QVERIFY(same_records(records_of(*work_dm), records));

        // The column analysis refuses 期号 and shows a 方案 column's states.
        right_press(grid, 3, 1);
        page->n_mldz_sjfx->trigger();
        QCOMPARE(session->messages.size(), 1);
        QVERIFY(session->messages[0].startsWith(QStringLiteral("只能针对方案状态列或者命中个数列")));
        right_press(grid, 3, 8);
        page->n_mldz_sjfx->trigger();
        QVERIFY(recorder.calls.last().startsWith(QStringLiteral("show_standalone_viewer ")));
        QVERIFY(
            recorder.calls.last().contains(QStringLiteral("3码胆组(方案2)方案状态(0代表错误，1代表正确)")));
        QCOMPARE(cursor_now(), cursor);
        QVERIFY(same_records(records_of(*work_dm), records));

        recorder.calls.clear();
        right_press(grid, 31, 9);
        page->n_mldz_tj->trigger();
        const QString g = grid->item(31, 9)->text().replace(QLatin1Char(' '), QLatin1Char(','));
        QCOMPARE(recorder.calls, QStringList{QStringLiteral("addforselfzb e_hmzh(0,%1) 3码胆组(%1)").arg(g)});
    }

    void a_break_group_run_and_its_single_condition() {
        open_on(40, true);
        QVERIFY(f_predict->pc_predict->isTabVisible(2));
        dz_page* page = f_predict->ts_dz;
        const cursor_state cursor = cursor_now();
        click(page->b_dz_start);
        QTableWidget* grid = page->sg_dz;
        QCOMPARE(grid->rowCount(), 40 + 5);
        QCOMPARE(grid->columnCount(), 3 + 5 * 5);
        QCOMPARE(grid->item(0, 5)->text(), QStringLiteral("断组1"));
        QCOMPARE(cursor_now(), cursor);
        QCOMPARE(work_dm->record_count(), 40);
        // The first period has nothing before it: 012, 345, 6789.
        QCOMPARE(grid->item(1, 5)->text(), QStringLiteral("012"));
        QCOMPARE(grid->item(1, 7)->text(), QStringLiteral("6789"));

        // A formula that does not compile is refused; 保留 exports 0.
        right_press(grid, 41, 6);
        on_modal<Tf_fwfs>([](Tf_fwfs* d) {
            d->Edit1->clear();
            QTest::keyClicks(d->Edit1, QStringLiteral("x"));
            click(d->b_ok);
        });
        page->n_dz_tj->trigger();
        QCOMPARE(session->messages, QStringList{QStringLiteral("指标有误或无权使用!")});
        QVERIFY(recorder.calls.isEmpty());
        on_modal<Tf_fwfs>([](Tf_fwfs* d) {
            d->Edit1->clear();
            d->Edit2->clear();
            d->Edit3->clear();
            QTest::keyClicks(d->Edit1, QStringLiteral("027"));
            QTest::keyClicks(d->Edit2, QStringLiteral("135"));
            QTest::keyClicks(d->Edit3, QStringLiteral("4689"));
            click(d->rb_retain);
            click(d->b_ok);
        });
        page->n_dz_tj->trigger();
        QCOMPARE(recorder.calls.size(), 1);
        QVERIFY(recorder.calls[0].startsWith(QStringLiteral(
            "add_selfzb_condition 分位不定位垃圾复式(027,135,4689) fw_ljfs(0,2,7,jgf,1,3,5,jgf,4,6,8,9) | "
            "分位不定位垃圾复式(027,135,4689) 取值: 0 |")));
    }
};

REGISTER_APP_TEST(magic_pages_test);
#include "magic_pages_test.moc"
