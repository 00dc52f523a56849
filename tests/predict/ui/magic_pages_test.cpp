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
#include "core/convert.h"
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
    // The text must be in the list: findText gives -1 for a missing one, and the loop would press
    // Up at the first item without end. The box moves one item per key, so a page that follows it
    // also sees the items in between.
    const int at = box->findText(text);
    while (box->currentIndex() != at)
        QTest::keyClick(box, box->currentIndex() < at ? Qt::Key_Down : Qt::Key_Up);
}

// The items of a combo box, in order.
QStringList items_of(const QComboBox* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

QStringList numbers_text(int from, int to) {
    QStringList out;
    for (int i = from; i <= to; ++i)
        out << QString::number(i);
    return out;
}

// Also keeps the table the standalone viewer was shown over.
struct viewing_services : recording_services {
    // Copied at the moment of the call, because the page puts the working table back afterwards
    // and a later look would no longer find what the viewer was given.
    std::vector<tdm_rec> viewed;
    int viewed_rec = 0;
    void show_standalone_viewer(value_range range, const QString& caption,
                                const std::optional<QString>& name) override {
        viewed = records_of(*work_dm);
        viewed_rec = work_dm->rec_no();
        recording_services::show_standalone_viewer(range, caption, name);
    }
};

void right_press(QTableWidget* grid, int row, int col) {
    // The cell is scrolled into view first, since its rectangle is in viewport coordinates and a
    // click outside the viewport would miss it. The press tells the page which cell is meant; the
    // tests then trigger the menu action themselves.
    grid->scrollToItem(grid->item(row, col));
    const QRect r = grid->visualItemRect(grid->item(row, col));
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, r.center());
}
} // namespace

// Each test slot gets its own session and main window, and the recorder stands in for the module
// services, so a test reads what a page asked of other modules as lines in recorder.calls. Message
// texts are collected in the session instead.
class magic_pages_test : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<app_session> session;
    std::unique_ptr<Tf_main> w;
    viewing_services recorder;
    module_services* before = nullptr;

    // Loads either the 3-digit history or the keno history and brings the form up on it. The
    // history goes in before the form is triggered, and the two back-test pages are then told of
    // the new data directly.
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
        f_predict->deliver(WM_KIND_CHANGED);
        f_predict->ts_mldz->data_changed();
        f_predict->ts_dz->data_changed();
        // Cleared last, so that the counts in a test cover its own actions and nothing said while
        // the form was opening.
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
        // The real services return before the window goes, and the session goes last because the
        // window was opened on it.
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
        // 魔力胆组 offers its exports like 魔力断组; the dan count goes up to 20 on keno.
        mldz_page* page = f_predict->ts_mldz;
        for (QWidget* w : std::initializer_list<QWidget*>{page->b_mldz_tjz, page->b_mldz_dtj,
                                                          page->b_mldz_history_rc, page->cb_mldz_onlyone})
            QVERIFY2(w->isVisible(), qPrintable(w->objectName()));
        QCOMPARE(page->b_mldz_tjz->text(), QStringLiteral("形成条件组"));
        QCOMPARE(page->pm_mldz->actions().size(), 2);
        QCOMPARE(items_of(page->cb_mldz_dzgs), numbers_text(1, 20));
        QCOMPARE(page->cb_mldz_dzgs->currentText(), QStringLiteral("3"));
    }

    void a_dan_group_run_fills_the_grid_and_leaves_the_table_as_found() {
        open_on(30, false);
        mldz_page* page = f_predict->ts_mldz;
        QCOMPARE(page->cb_mldz_qsq->currentIndex(), 0); // fewer than 100 periods: the first
        // The run works on the shared table and moves its cursor, so both are noted here and
        // compared after the run and again after the column analysis.
        const cursor_state cursor = cursor_now();
        const std::vector<tdm_rec> records = records_of(*work_dm);
        choose(page->cb_mldz_faz_from, QStringLiteral("5"));
        choose(page->cb_mldz_faz_to, QStringLiteral("1")); // ordered: schemes 1..5
        click(page->b_mldz_start);
        QTableWidget* grid = page->sg_mldz;
        // Row 0 is the header, rows 1 to 30 the periods, row 31 the prediction and rows 32 to 34
        // the statistics. After three fixed columns each scheme has four: for scheme block b,
        // counted from zero, the status is at 4 + 4b, the group at 5 + 4b and the hit count at 6 +
        // 4b. Scheme 5 thus starts its status at 4 + 16 = 20.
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
        // Column 8 is 4 + 4 * 1, the status of scheme 2, which is why the caption names 方案2.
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
        // The grid separates numbers with blanks and the formula with commas: "03 15 27" becomes
        // "03,15,27". The text is a copy, so the cell keeps its blanks.
        const QString g = grid->item(31, 9)->text().replace(QLatin1Char(' '), QLatin1Char(','));
        QCOMPARE(recorder.calls, QStringList{QStringLiteral("addforselfzb e_hmzh(0,%1) 3码胆组(%1)").arg(g)});

        // 形成条件组: one member per scheme 1..5 from the prediction row, values 1..d.
        recorder.calls.clear();
        click(page->cb_mldz_onlyone);
        click(page->b_mldz_tjz);
        // One line for the group itself, then one for each of the five schemes in scheme order.
        QCOMPARE(recorder.calls.size(), 1 + 5);
        QCOMPARE(recorder.calls[0],
                 QStringLiteral(
                     "add_condition_group 5 | 该条件组已经设好，可在超强组号的自定义指标条件列表中查看。"
                     "如果点击超强组号中的过滤按钮即可得到组号结果。"));
        for (int b = 0; b < 5; ++b) {
            const QString numbers =
                grid->item(31, 5 + 4 * b)->text().replace(QLatin1Char(' '), QLatin1Char(','));
            QCOMPARE(recorder.calls[1 + b],
                     QStringLiteral("  3码胆组(%1)(重复号不累加) e_hmzh(0,%1) | 1 2 3").arg(numbers));
        }
    }

    void the_history_view_leaves_a_transformed_table_as_found() {
        open_on(30, false);
        // A transform changed the working table away from the history; a spare copy is kept.
        for (int32_t r = 1; r <= work_dm->record_count(); ++r) {
            // current_fields works on the record under the cursor, so the cursor has to move
            // first. Swapping two fields makes the table differ from the stored history, and a
            // page that restored it by reloading that history would be caught below.
            work_dm->set_rec_no(r);
            std::swap(work_dm->current_fields()[1], work_dm->current_fields()[2]);
        }
        work_dm->copy_to(*spare_dm);
        // The cursor is put in the middle, so a restore that simply goes to the first or last
        // record would show.
        work_dm->set_rec_no(12);
        const cursor_state cursor = cursor_now();
        const std::vector<tdm_rec> records = records_of(*work_dm);
        const std::vector<tdm_rec> spare = records_of(*spare_dm);
        mldz_page* page = f_predict->ts_mldz;
        click(page->b_mldz_start);
        click(page->b_mldz_history_rc);
        QVERIFY(recorder.calls.last().startsWith(QStringLiteral("show_standalone_viewer ")));
        // The viewer saw one record per period row, the value in field 23, 36 records from the end.
        QCOMPARE(int(recorder.viewed.size()), 30);
        QCOMPARE(recorder.viewed[4].fields[0], records[4].fields[0]);
        // Field 1 is compared with the swapped table, which shows that the viewer was given the
        // transformed records and not the stored ones.
        QCOMPARE(recorder.viewed[4].fields[1], records[4].fields[1]);
        // There are just 30 records, fewer than the 36 to step back, so the viewer starts at
        // record 1.
        QCOMPARE(recorder.viewed_rec, 1);
        QCOMPARE(cursor_now(), cursor);
        QVERIFY(same_records(records_of(*work_dm), records));
        QVERIFY(same_records(records_of(*spare_dm), spare));
    }

    void a_break_group_run_and_its_single_condition() {
        open_on(40, true);
        QVERIFY(f_predict->pc_predict->isTabVisible(2));
        QCOMPARE(items_of(f_predict->ts_mldz->cb_mldz_dzgs), numbers_text(1, 10)); // ten digits
        dz_page* page = f_predict->ts_dz;
        const cursor_state cursor = cursor_now();
        click(page->b_dz_start);
        QTableWidget* grid = page->sg_dz;
        // Forty periods plus the header, the prediction in row 41 and three statistics rows. A
        // scheme has five columns here: in block b the status is at 4 + 5b and the three groups
        // are at 5 + 5b to 7 + 5b.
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
        // The answer to the dialog is set up before the action is triggered, because the trigger
        // does not return until the dialog has closed.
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
        // The digits of each group become single arguments and jgf stands between the groups, so
        // 027 and 135 turn into 0,2,7,jgf,1,3,5.
        QVERIFY(recorder.calls[0].startsWith(QStringLiteral(
            "add_selfzb_condition 分位不定位垃圾复式(027,135,4689) fw_ljfs(0,2,7,jgf,1,3,5,jgf,4,6,8,9) | "
            "分位不定位垃圾复式(027,135,4689) 取值: 0 |")));
        // 滤除 (the default) exports 1; 容错 marks the line. The groups are the prediction row's.
        recorder.calls.clear();
        right_press(grid, 41, 6);
        on_modal<Tf_fwfs>([](Tf_fwfs* d) {
            // No group is typed this time, so the name built below from row 41 also shows that the
            // dialog was filled from the prediction row.
            QVERIFY(d->rb_delete->isChecked());
            click(d->cb_rc);
            click(d->b_ok);
        });
        page->n_dz_tj->trigger();
        const QString name =
            QStringLiteral("分位不定位垃圾复式(%1,%2,%3)")
                .arg(grid->item(41, 5)->text(), grid->item(41, 6)->text(), grid->item(41, 7)->text());
        QCOMPARE(recorder.calls.size(), 1);
        QVERIFY(recorder.calls[0].contains(QStringLiteral("| %1 容错 取值: 1 |").arg(name)));

        // 形成条件组 from the prediction row, schemes 5..1 ordered: five members of value 1.
        recorder.calls.clear();
        choose(page->cb_faz_from, QStringLiteral("5"));
        choose(page->cb_faz_to, QStringLiteral("1"));
        QCOMPARE(grid->item(0, 4)->text(), QStringLiteral("方案1"));
        // Changing the scheme boxes may leave calls behind; the list is emptied again so that the
        // count covers the button alone.
        recorder.calls.clear();
        click(page->b_dz_tjz);
        QCOMPARE(recorder.calls.size(), 1 + 5);
        QVERIFY(recorder.calls[0].startsWith(QStringLiteral("add_condition_group 5 | 该条件组已经设好")));
        for (int b = 0; b < 5; ++b) {
            const QString g1 = grid->item(41, 5 + 5 * b)->text(), g2 = grid->item(41, 6 + 5 * b)->text(),
                          g3 = grid->item(41, 7 + 5 * b)->text();
            // The expected formula comes from the same function the application offers, so this
            // checks which groups are passed on and in what order. The spelling of the formula
            // itself is pinned by the literal text further up.
            const std::string formula = break_formula({g1.toStdString(), g2.toStdString(), g3.toStdString()});
            QCOMPARE(recorder.calls[1 + b], QStringLiteral("  分位不定位垃圾复式(%1,%2,%3) %4 | 1")
                                                .arg(g1, g2, g3, QString::fromStdString(formula)));
        }
    }

    void a_long_run_goes_to_the_workers_and_shows_what_one_run_gives() {
        open_on(400, true);
        dz_page* page = f_predict->ts_dz;
        const cursor_state cursor = cursor_now();
        const std::vector<tdm_rec> records = records_of(*work_dm);
        // The scheme count is raised while the start is still at its default of the newest 100
        // periods; Home then widens the run to the full history.
        choose(page->cb_faz_to, QStringLiteral("20")); // over the newest 100 periods
        page->cb_dz_qsq->setFocus();
        QTest::keyClick(page->cb_dz_qsq, Qt::Key_Home); // from the first: 400 periods
        QCOMPARE(page->sg_dz->rowCount(), 400 + 5);
        // The same run made directly on the table, without the page. It gives the values that the
        // page must show, however the work was divided.
        const magic_run one = run_break_groups(*work_dm, work_dm->record(1).fields[0], scheme_range(1, 20));
        // The rows are the first, one in the middle, the last period and the prediction in row
        // 401; the blocks are the first, a middle one and the last. Row 0 is the header, so grid
        // row r is rows[r - 1], and the groups lie flat, three to a scheme.
        for (int row : {1, 57, 400, 401})
            for (int b : {0, 9, 19})
                for (int g = 0; g < 3; ++g)
                    QCOMPARE(page->sg_dz->item(row, 5 + 5 * b + g)->text().toStdString(),
                             digits_text(one.rows[size_t(row - 1)].groups[size_t(b * 3 + g)]));
        // The prediction has no result yet, so the accuracy is taken over 400 periods and not over
        // 401 rows.
        QCOMPARE(page->sg_dz->item(402, 4 + 5 * 19)->text().toStdString(),
                 accuracy_text(one.stats[19].right, 400) + "%");
        QCOMPARE(f_predict->pb_predict->value(), f_predict->pb_predict->maximum());
        // One step per row and scheme, with the prediction row counted: 401 * 20 = 8020.
        QCOMPARE(f_predict->pb_predict->maximum(), 401 * 20);
        QCOMPARE(cursor_now(), cursor);
        QVERIFY(same_records(records_of(*work_dm), records));
        QVERIFY(session->messages.isEmpty());
    }
};

REGISTER_APP_TEST(magic_pages_test);
#include "magic_pages_test.moc"
