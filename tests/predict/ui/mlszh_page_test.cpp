// 魔力定杀组合 as a user drives it on a small 3-digit history: the scheme list and check list, the
// back-test grid, the single condition, the editor and the optimiser dialog.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "app/main_window.h"
#include "app_test_support.h"
#include "core/convert.h"
#include "core/globals.h"
#include "core/random_source.h"
#include "formula/compile/compiler.h"
#include "formula/globals.h"
#include "formula/interpreter/follow_up_stats.h"
#include "formula/tree/tree_routines.h"
#include "history_fixture.h"
#include "predict/magic.h"
#include "predict/predict_schemes.h"
#include "predict/ui/mlszh_dialogs.h"
#include "predict/ui/mlszh_page.h"
#include "predict/ui/predict_form.h"
#include "recording_services.h"
#include "widgets/module_pages.h"
#include "widgets/value_dialogs.h"
#include "widgets/wait_box.h"

namespace {
void click(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton);
}

// A radio button or check box is hit on its indicator and label, at its left end.
void tick(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2));
}

void click_line(QListWidget* list, int row) {
    // The rectangle of a line is in viewport coordinates, so the click goes to the viewport and
    // not to the list around it.
    const QRect r = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
}

// Ticks or unticks a line of a check list: the line clicked, then the space bar.
void toggle_line(QListWidget* list, int row) {
    click_line(list, row);
    QTest::keyClick(list->viewport(), Qt::Key_Space);
}

void right_press(QTableWidget* grid, int row, int col) {
    grid->scrollToItem(grid->item(row, col));
    const QRect r = grid->visualItemRect(grid->item(row, col));
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, r.center());
}

// Builds a ticked scheme item with a value range of 0 to 9. Categories 0 and 1 kill and 2 fixes; 1
// and 3 are used with an indicator, given by its code and caption. Method 0 is a magic one, where
// kind picks which (0 shows as 妙算, 1 as 巧算), and method 1 takes the formula in gs.
tmlszh_fa_data item(uint8_t category, uint8_t method, int32_t kind, const std::string& zb = "",
                    const std::string& caption = "全码", const std::string& gs = "") {
    tmlszh_fa_data d;
    d.b_category = category;
    d.b_method = method;
    d.i_from = 0;
    d.i_to = 9;
    d.i_ms_index = kind;
    d.str_zb = zb;
    d.str_caption = caption;
    d.str_gs = gs;
    d.bln_checked = true;
    return d;
}
} // namespace

// Works on schemes that each test writes to the scheme file itself, then drives the page with
// mouse and keys. The page belongs to the predict form and is merely pointed to, so it may be used
// once open_with_schemes has run and until cleanup drops the window.
class mlszh_page_test : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<app_session> session;
    std::unique_ptr<Tf_main> w;
    recording_services recorder;
    module_services* before = nullptr;
    mlszh_page* page = nullptr;

    // Two schemes on the 3-digit kind: three items (two magic, one formula), and a second one.
    void open_with_schemes(int draws = 60, const std::vector<tmlszh_fa>& more = {}) {
        cur_cp_index = 3;
        use_fc3d_history(draws);
        // The schemes are written for the current kind before the form opens, because the page
        // reads them from the file. Extra ones follow the two fixed ones and so start at list row
        // 2.
        tmlszh_fa a;
        a.str_fa_name = "方案甲";
        a.items = {item(0, 0, 0), item(1, 0, 1, "z_hz%10", "和尾"), item(2, 1, 0, "", "全码", "[q]z_num1")};
        a.items[2].bln_show_ws = true;
        a.items[2].b_ws = 2;
        tmlszh_fa b;
        b.str_fa_name = "方案乙";
        b.items = {item(3, 1, 0, "z_hz%10", "和尾", "z_kd")};
        std::vector<tmlszh_fa> schemes{a, b};
        schemes.insert(schemes.end(), more.begin(), more.end());
        write_predict_schemes(predict_xml_path(), cur_cp_index, schemes);
        w->n_predict->trigger();
        QVERIFY(f_predict);
        page = f_predict->ts_mlszh;
        f_predict->pc_predict->setCurrentWidget(page);
        // The kind comes first, as it decides which schemes are listed; the data of the history
        // follows. Messages and calls are emptied after both.
        page->kind_changed();
        page->data_changed();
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
        // The earlier services are put back while the window still exists, and the session it was
        // opened on is released last.
        install_services(before);
        w.reset();
        session.reset();
    }

    void the_lists_and_the_back_test_grid() {
        open_with_schemes();
        QCOMPARE(page->lb_mlszh->count(), 2);
        QCOMPARE(page->cur_fa_index, 0);
        QCOMPARE(page->clb_mlszh->count(), 3);
        QCOMPARE(page->clb_mlszh->item(0)->text(), QStringLiteral("1：妙算杀全码"));
        QCOMPARE(page->clb_mlszh->item(1)->text(), QStringLiteral("2：巧算杀和尾"));
        QCOMPARE(page->clb_mlszh->item(2)->text(), QStringLiteral("3：公式法定全码"));
        const std::vector<tdm_rec> records = records_of(*work_dm);
        click_line(page->lb_mlszh, 0);
        QTableWidget* grid = page->sg_mlszh;
        // Header, 60 periods, the prediction in row 61 and three statistics rows. Each ticked item
        // takes three columns after the three fixed ones: for item i, counted from zero, the value
        // is at 4 + 3i and its status at 5 + 3i, with a white column in front.
        QCOMPARE(grid->rowCount(), 60 + 5);
        QCOMPARE(grid->columnCount(), 3 + 9);
        QCOMPARE(grid->item(0, 4)->text(), QStringLiteral("1：杀全码"));
        QCOMPARE(grid->item(0, 7)->text(), QStringLiteral("2：杀和尾"));
        QCOMPARE(grid->item(0, 8)->text(), QStringLiteral("状态"));
        QCOMPARE(grid->item(0, 10)->text(), QStringLiteral("3：定全码"));
        QCOMPARE(grid->item(61, 1)->text(), QStringLiteral("预测期"));
        QVERIFY(grid->item(61, 5)->text().isEmpty());
        QCOMPARE(grid->item(1, 10)->text().size(), 2); // the third item shows two digits
        // The third item takes the first number of the draw and was set to show two digits, so a 7
        // appears as 07.
        QCOMPARE(grid->item(1, 10)->text(), QStringLiteral("0%1").arg(work_dm->record(1).fields[1]));
        QVERIFY(grid->item(1, 8)->text().contains(QStringLiteral(" <值: ")));
        for (int r = 1; r <= 60; ++r) {
            const QString status = grid->item(r, 5)->text();
            QVERIFY(status == QStringLiteral("正确") || status == QStringLiteral("错误"));
            // Right results are red and wrong ones black, checked on each period row because the
            // colour has to follow the status text.
            QCOMPARE(grid->item(r, 5)->foreground().color(),
                     status == QStringLiteral("正确") ? QColor(Qt::red) : QColor(Qt::black));
        }
        QCOMPARE(grid->item(1, 4)->background().color(), QColor(245, 254, 173));
        QCOMPARE(grid->item(1, 7)->background().color(), QColor(198, 249, 198));
        QCOMPARE(grid->item(1, 10)->background().color(), QColor(208, 208, 255));
        QCOMPARE(grid->item(1, 6)->background().color(), QColor(Qt::white));
        QCOMPARE(grid->item(62, 1)->text(), QStringLiteral("正确率"));
        QVERIFY(grid->item(62, 5)->text().endsWith(QLatin1Char('%')));
        QVERIFY(same_records(records_of(*work_dm), records));

        tick(page->cb_mlszh_showzbz); // unticked: the values go, the judging stays
        // What is left must be no longer than two characters, the length of 正确 or 错误, so the
        // bracketed value is gone.
        QCOMPARE(grid->item(1, 8)->text().left(2), grid->item(1, 8)->text());
        // Unticking all three items removes their columns and leaves the three fixed ones. The
        // tick is also written to the scheme in memory, not just to the list on screen.
        for (int i = 0; i < 3; ++i)
            toggle_line(page->clb_mlszh, i);
        QCOMPARE(grid->columnCount(), 3);
        QVERIFY(!mlszh_fa_list[0].items[0].bln_checked);
    }

    void a_long_back_test_runs_on_the_workers_and_a_stop_keeps_its_rows() {
        // A third scheme of many items, so a stop comes long before its end.
        tmlszh_fa many;
        many.str_fa_name = "方案丙";
        // Even places kill whole numbers with kinds 0 and 2, odd ones kill the indicator with
        // kinds 1 and 3. 24 items over 2001 rows give 48024 steps, against 6003 for the first
        // scheme.
        for (int k = 0; k < 24; ++k)
            many.items.push_back(k % 2 ? item(1, 0, k % 4, "z_hz%10", "和尾") : item(0, 0, k % 4));
        open_with_schemes(2000, {many});
        const cursor_state cursor = cursor_now();
        const std::vector<tdm_rec> records = records_of(*work_dm);
        click_line(page->lb_mlszh, 0);
        page->cb_mlszh_qsq->setFocus();
        QTest::keyClick(page->cb_mlszh_qsq, Qt::Key_Home); // from the first period: 2000 rows
        QTableWidget* grid = page->sg_mlszh;
        QCOMPARE(grid->rowCount(), 2000 + 5);
        // One step per row and item: 2000 periods and the prediction row, times three items.
        QCOMPARE(f_predict->pb_predict->maximum(), 2001 * 3);
        QCOMPARE(f_predict->pb_predict->value(), 2001 * 3);
        // The reference is made on a single thread from the same table, scheme and magic formulas,
        // so the page must show the same values whatever its workers did first.
        const mlszh_run one =
            run_mlszh(*work_dm, work_dm->record(1).fields[0], mlszh_fa_list[0], magic_gs, 1);
        // Row 999 lies inside the run, while 1, 2000 and 2001 are its edges and the prediction.
        // The header takes grid row 0, hence row - 1 in the result.
        for (int row : {1, 999, 2000, 2001})
            for (int i = 0; i < 3; ++i)
                QCOMPARE(grid->item(row, 4 + 3 * i)->text().toStdString(),
                         mlszh_value_text(mlszh_fa_list[0].items[size_t(i)],
                                          one.rows[size_t(row - 1)].values[size_t(i)]));
        QCOMPARE(grid->item(2002, 5)->text().toStdString(), accuracy_text(one.stats[0].right, 2000) + "%");
        QCOMPARE(cursor_now(), cursor);
        QVERIFY(same_records(records_of(*work_dm), records));
        QVERIFY(session->messages.isEmpty());

        // 取消 in the wait box as soon as it offers it.
        QTimer press;
        // A timer of 0 ms fires whenever events are handled, and during the run that happens
        // inside the click below. The wait box may not exist or may not offer the button yet, so
        // both are tested on each tick, and the timer stops itself after one press.
        QObject::connect(&press, &QTimer::timeout, [&press] {
            if (f_formwait && f_formwait->b_cancel->isVisible()) {
                QTest::mouseClick(f_formwait->b_cancel, Qt::LeftButton);
                press.stop();
            }
        });
        // Started before the click, because the click returns when the run is over and a later
        // start would come too late.
        press.start(0);
        click_line(page->lb_mlszh, 2);
        QCOMPARE(grid->columnCount(), 3 + 3 * 24);
        // The rows every item reached stay (all of them, should the run have ended first).
        const mlszh_run& stopped = page->last_run();
        // How far the run got depends on timing, so the checks use the number of complete rows and
        // accept a full run too. Row done is the last complete one and row done + 1 must be blank;
        // the first and last item are looked at because they may progress differently.
        const int done = stopped.rows_done;
        QCOMPARE(stopped.stopped, done < 2001);
        // A stop by the user is not an error: no error text is kept and no message is shown.
        QVERIFY(stopped.error.empty());
        for (int i : {0, 23}) {
            if (done < 2001)
                QVERIFY(grid->item(done + 1, 4 + 3 * i)->text().isEmpty());
            if (done > 0)
                QVERIFY(!grid->item(done, 4 + 3 * i)->text().isEmpty());
        }
        QVERIFY(session->messages.isEmpty());
        QVERIFY(same_records(records_of(*work_dm), records));
        QVERIFY(!f_formwait->isVisible());
    }

    void the_single_condition_of_an_item() {
        open_with_schemes();
        click_line(page->lb_mlszh, 0);
        QTableWidget* grid = page->sg_mlszh;
        right_press(grid, 61, 1); // left of the first block: nothing
        page->n_mlszh_tj->trigger();
        QVERIFY(recorder.calls.isEmpty());
        QVERIFY(session->questions.isEmpty());
        // Row 10 is an ordinary period, yet the condition is made from the prediction in row 61.
        // The row pressed does not matter, only the item that column 7 belongs to.
        right_press(grid, 10, 7);
        session->answer = false;
        page->n_mlszh_tj->trigger();
        QCOMPARE(session->questions.size(), 1);
        const QString v = grid->item(61, 7)->text();
        QString allowed;
        // The item kills a digit, so the condition allows the other nine. With a prediction of 4
        // the text is "0 1 2 3 5 6 7 8 9 ", and the blank at its end is part of what is compared.
        for (int x = 0; x <= 9; ++x)
            if (QString::number(x) != v)
                allowed += QString::number(x) + QLatin1Char(' ');
        QCOMPARE(
            recorder.calls,
            QStringList{
                QStringLiteral("add_selfzb_condition 和尾 z_hz%10 | 和尾 取值: %1 | "
                               "已将“2：杀和尾”预测期的推荐数据转换成过滤条件，可在超强组号中的自定义指标列表"
                               "中查看。")
                    .arg(allowed)});
        recorder.calls.clear();
        right_press(grid, 3, 4);
        page->n_mlszh_tj->trigger();
        QVERIFY(recorder.calls[0].startsWith(
            QStringLiteral("add_selfzb_condition 号码<%1>是否滤除(结果:0代表滤除,1代表保留) e_hmzh(0,%1) |")
                .arg(grid->item(61, 4)->text())));
        recorder.calls.clear();
        // A hidden button takes no mouse click, so its handler is called directly.
        page->b_mlszh_tjzClick();           // the hidden group button
        QCOMPARE(recorder.calls.size(), 4); // the group, then its three members
        QVERIFY(recorder.calls[0].startsWith(QStringLiteral("add_condition_group 3 | ")));
        QVERIFY(recorder.calls[1].contains(QStringLiteral(" e_hmzh(0,")));
    }

    void the_editor_adds_an_item_with_a_generated_formula() {
        open_with_schemes();
        // Fixes the random numbers from which the formula is generated, so the test does the same
        // thing on each run.
        seed_random_source(3);
        on_modal<Tf_mlszh_set>([](Tf_mlszh_set* d) {
            QTest::keyClicks(d->e_fa_name, QStringLiteral("fa 3"));
            tick(d->rb_dd);
            click(d->b_add); // 公式算法 is checked
            QCOMPARE(d->lb_mlszh->count(), 1);
            QVERIFY(d->lb_mlszh->item(0)->text().startsWith(
                QStringLiteral("类别：定全码 方式：公式算法（，公式代码：[q](")));
            // The generated formula ends in %10+0: the remainder gives ten values and the addition
            // starts them at 0, which agrees with the range 0-9 shown.
            QVERIFY(
                d->lb_mlszh->item(0)->text().contains(QStringLiteral(")%10+0） 值范围：0-9，状态：可用")));
            tick(d->rb_mls);
            click(d->b_add);
            click_line(d->lb_mlszh, 1);
            click(d->b_copy);
            QCOMPARE(d->lb_mlszh->count(), 3);
            click_line(d->lb_mlszh, 0);
            // The first item uses a formula and the second is a magic one, so if Up had moved
            // anything, the method at place 0 would no longer be 1.
            click(d->b_up); // at the top: nothing
            QCOMPARE(d->edit_fa.items[0].b_method, 1);
            QCOMPARE(d->lb_mlszh->count(), 3);
            click(d->b_ok);
        });
        click(page->b_mlszh_addfa);
        QCOMPARE(
            session->messages.first(),
            QStringLiteral("系统将随机产生公式算法中的公式代码，用户如需自己写公式可在产生之后进行修改。"));
        QCOMPARE(mlszh_fa_list.size(), size_t(3));
        QCOMPARE(page->lb_mlszh->count(), 3);
        // A new scheme goes to the end of the list and becomes the current one.
        QCOMPARE(page->cur_fa_index, 2);
        QCOMPARE(page->lb_mlszh->currentRow(), 2);
        QCOMPARE(page->clb_mlszh->item(1)->text(), QStringLiteral("2：妙算定全码"));
        QCOMPARE(mlszh_fa_list[2].str_fa_name, std::string("fa 3"));
    }

    void the_editor_modifies_a_whole_number_item_into_an_indicator_item() {
        open_with_schemes();
        click_line(page->lb_mlszh, 0);
        // The recorder gives this answer in place of the indicator dialog, so it has to be set
        // before the editor opens.
        recorder.indicator = chosen_indicator{QStringLiteral("z_hz"), QStringLiteral("和值")};
        // The range offered is the indicator's over the history, more than 0..9.
        tbtree_handle hz = compile_or_empty("z_hz");
        // Worked out here independently over the full history, to be compared with what the range
        // dialog offers. A maximum above 9 is required, as otherwise the new range could not be
        // told from the old 0 to 9.
        const formula_range range = formula_min_max(*hz, 1, work_dm->record_count());
        QVERIFY(range.max > 9);
        on_modal<Tf_mlszh_set>([range](Tf_mlszh_set* d) {
            click_line(d->lb_mlszh, 0); // 杀全码 by magic
            tick(d->rb_zbsz);
            tick(d->rb_gss);
            QTest::keyClicks(d->e_gs_code, QStringLiteral("z_num1")); // 0..9: not the indicator's range
            // The range dialog opens on top of the editor while 修改 is being handled, so its answer
            // is set up inside the first one and before that button is clicked.
            on_modal<Tf_selfsh_set>([range](Tf_selfsh_set* r) {
                QCOMPARE(r->cb_qzfrom->currentText(), QString::number(range.min));
                QCOMPARE(r->cb_qzto->currentText(), QString::number(range.max));
                click(r->b_ok);
            });
            click(d->b_modify);
            QVERIFY(d->lb_mlszh->item(0)->text().startsWith(
                QStringLiteral(
                    "类别：指标杀值 指标名：和值（指标代码：z_hz）  方式：公式算法（，公式代码：z_num1） "
                    "值范围：%1-%2")
                    .arg(range.min)
                    .arg(range.max)));
            click(d->b_ok);
        });
        click(page->b_mlszh_modifyfa);
        QCOMPARE(recorder.calls.size(), 1);
        QVERIFY(recorder.calls[0].startsWith(QStringLiteral("choose_indicator")));
        QVERIFY(recorder.calls[0].contains(QStringLiteral(" 1 ")));
        // The mismatch between the formula's values and the chosen range gives a message and
        // nothing more: the item is still changed, as the checks below show.
        QCOMPARE(session->messages, QStringList{QString::fromUtf8(MLSZH_RANGE_MISMATCH)});
        const tmlszh_fa_data& d = mlszh_fa_list[0].items[0];
        QCOMPARE(d.b_category, uint8_t(1));
        QCOMPARE(d.b_method, uint8_t(1));
        QCOMPARE(d.str_zb, std::string("z_hz"));
        QCOMPARE(d.str_caption, std::string("和值"));
        QCOMPARE(d.i_from, range.min);
        QCOMPARE(d.i_to, range.max);
        QCOMPARE(page->clb_mlszh->item(0)->text(), QStringLiteral("1：公式法杀和值"));
        QCOMPARE(page->sg_mlszh->item(0, 4)->text(), QStringLiteral("1：杀和值"));
    }

    void deleting_schemes_and_cloning_to_all_kinds_ask_first() {
        open_with_schemes();
        click_line(page->lb_mlszh, 1);
        // A refusal comes first and must leave both schemes. The two accepted deletions then move
        // the current index from 1 to 0 and from 0 to -1, the value for an empty list.
        session->answer = false;
        click(page->b_mlszh_delete);
        QCOMPARE(page->lb_mlszh->count(), 2);
        session->answer = true;
        click(page->b_mlszh_delete); // the last one: the one before becomes current
        QCOMPARE(page->cur_fa_index, 0);
        QCOMPARE(page->lb_mlszh->currentRow(), 0);
        click(page->b_mlszh_delete);
        QCOMPARE(page->cur_fa_index, -1);
        QCOMPARE(page->lb_mlszh->count(), 0);
        QCOMPARE(page->clb_mlszh->count(), 0);

        session->questions.clear();
        session->answer = false;
        // The schemes of another kind are read before and after, because a refused clone must not
        // touch what is stored for it.
        const std::vector<tmlszh_fa> kept = read_predict_schemes(predict_xml_path(), 0);
        page->n_mlszh_clone->trigger();
        QCOMPARE(session->questions.size(), 1);
        QCOMPARE(read_predict_schemes(predict_xml_path(), 0), kept);
    }

    void the_optimiser_keeps_the_magic_formulas_until_ok() {
        open_with_schemes();
        click_line(page->lb_mlszh, 0);
        // Both the formulas in memory and the bytes of their file are kept, since a cancelled
        // optimisation must leave the two unchanged.
        const auto formulas = magic_gs;
        QFile file(session->path(QStringLiteral("save/usinggs.mug")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        file.close();
        // Runs the optimiser dialog once. ok chooses the button that closes it and random the
        // search method. The lower target of 0 is met by any accuracy, so the search finishes by
        // itself, and the click on the start button returns when it has.
        const auto run = [&](bool ok, bool random) {
            on_modal<Tf_predict_scfa>([=](Tf_predict_scfa* d) {
                QCOMPARE(d->windowTitle(), QStringLiteral("优化当前方案中的魔力杀"));
                QVERIFY(d->cb_simple->isHidden());
                if (random)
                    tick(d->rb_randsc);
                else
                    tick(d->rb_sssc);
                d->e_mbzqlfrom->clear();
                QTest::keyClicks(d->e_mbzqlfrom, QStringLiteral("0"));
                click(d->b_yh);
                QCOMPARE(d->windowTitle(), QStringLiteral("优化完毕!"));
                click(ok ? d->b_ok : d->b_cancel);
            });
            click(page->b_mlszh_yhfa);
        };
        run(false, false);
        QCOMPARE(magic_gs, formulas);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), bytes);
        file.close();
        // The page repeats its back-test even after a cancel: 60 periods plus the five other rows.
        QCOMPARE(page->sg_mlszh->rowCount(), 65); // the back-test reran
        run(true, true);
        QVERIFY(magic_gs != formulas);
        QVERIFY(magic_gs[0].starts_with("ref("));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().startsWith("ref("));
    }

    void the_stop_button_ends_a_search_that_never_meets_its_targets() {
        open_with_schemes();
        click_line(page->lb_mlszh, 0);
        const auto formulas = magic_gs;
        on_modal<Tf_predict_scfa>([](Tf_predict_scfa* d) {
            d->e_mbzqlfrom->clear();
            // An accuracy does not exceed 100 percent, so a lower target of 101 keeps the search
            // going until it is stopped.
            QTest::keyClicks(d->e_mbzqlfrom, QStringLiteral("101")); // never met
            // 停止优化 once the search runs: the only control that takes input meanwhile.
            QTimer press;
            bool painted_meanwhile = false;
            // The search runs inside the click on the start button, so the locals captured by
            // reference outlive each tick. The stop button is enabled while a search runs, which
            // makes it the sign that the click can be made.
            QObject::connect(&press, &QTimer::timeout, [&] {
                if (!d->b_stopyh->isEnabled())
                    return;
                painted_meanwhile = d->windowTitle() == QStringLiteral("正在优化中，请稍候...");
                // Pressed before the stop button on purpose: if it were let through, the dialog
                // would close and the visibility check after the search would fail.
                click(d->b_cancel); // held back
                click(d->b_stopyh);
                press.stop();
            });
            press.start(0);
            click(d->b_yh);
            QVERIFY(painted_meanwhile);
            // A stopped search has its own title, and the dialog stays open with start and OK
            // usable again, so a further search could follow.
            QCOMPARE(d->windowTitle(), QStringLiteral("停止优化"));
            QVERIFY(d->isVisible());
            QVERIFY(d->b_yh->isEnabled());
            QVERIFY(d->b_ok->isEnabled());
            QVERIFY(!d->b_stopyh->isEnabled());
            click(d->b_cancel);
        });
        click(page->b_mlszh_yhfa);
        // The dialog was left by cancel, so whatever the search tried must not have reached the
        // formulas in use.
        QCOMPARE(magic_gs, formulas);
    }
};

REGISTER_APP_TEST(mlszh_page_test);
#include "mlszh_page_test.moc"
