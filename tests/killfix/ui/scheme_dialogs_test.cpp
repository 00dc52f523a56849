/*
 * Drives the scheme dialogs of the kill workbench with real clicks and keys and checks their
 * grids, messages and files. A test builds an app_session, then a spread history, and only then a
 * form or dialog, since these read the shared scheme tables and work_dm. Work inside a modal
 * dialog is handed to on_modal before the click that opens it, and file dialogs are answered by a
 * hook. Several tests copy records, schemes or file bytes first and compare them at the end, to
 * show that a dialog leaves shared state as it was.
 */
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

#include "app_test_support.h"
#include "core/draw/cp_styles.h"
#include "core/globals.h"
#include "core/text/atomic_file.h"
#include "formula/globals.h"
#include "history_fixture.h"
#include "killfix/globals.h"
#include "killfix/scheme_files.h"
#include "killfix/ui/fazh_dialogs.h"
#include "killfix/ui/killfix_form.h"
#include "killfix/ui/selfsh_page.h"
#include "killfix/ui/sh_pltj_dialog.h"
#include "killfix/ui/tdsh_dctj_dialog.h"
#include "killfix/ui/tdsh_grid_view.h"
#include "killfix/ui/tdsh_page.h"
#include "recording_services.h"
#include "widgets/file_dialogs.h"

namespace {

// A 5+2 lotto kind with n periods of its spread draws as the working table.
void use_dlt_history(int periods) {
    create_formula_engine();
    use_spread_history(dlt_layout, periods);
    // Taken by reference, so the shared entry for the current kind is changed and not a copy. The
    // tests later look for 红码 as a column caption and within the names of the types.
    tcpstyle& kind = cp_styles[cur_cp_index];
    kind.lotto_type = 1;
    kind.main_caption = "红码";
}

// The caller owns the form and f_tdsh merely points to it, so the returned pointer has to stay in
// scope while anything goes through the global. The history must be in place before this call.
std::unique_ptr<Tf_tdsh> open_workbench() {
    auto form = std::make_unique<Tf_tdsh>();
    f_tdsh = form.get();
    form->resize(1200, 800);
    form->show();
    // Delivered by hand, so the pages take up the table that was installed before the form
    // existed.
    form->deliver(WM_DATA_CHANGED);
    return form;
}

// Picks item text of a drop-down list with the keyboard, as a user steps through it.
void choose(QComboBox* box, const QString& text) {
    // A missing item fails the test, but the macro returns from this helper only and the caller
    // carries on.
    const int target = box->findText(text);
    QVERIFY2(target >= 0, qPrintable(text));
    box->setFocus();
    // The distance is worked out before the loop because the keys move currentIndex. From index 10
    // to index 7 it is -3, which gives three presses of the up key. Each item on the way becomes
    // current for a moment, so its change handler runs too.
    const int steps = target - box->currentIndex();
    for (int i = 0; i < std::abs(steps); ++i)
        QTest::keyClick(box, steps > 0 ? Qt::Key_Down : Qt::Key_Up);
}

void click_tab(QTabWidget* tabs, int index) {
    QTabBar* bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

QString cell(const fazh_grid_view* grid, int row, int col) {
    return grid->model()->index(row, col).data().toString();
}

// Reads every slot up to the capacity, unused ones included, so a comparison of two results
// notices a value added behind the used ones as well.
std::vector<std::string> scheme_slots(const ttdsh_fa_table& table) {
    std::vector<std::string> out;
    for (int32_t s = 0; s < TDSH_SCHEMES; ++s)
        for (int32_t i = 0; i < table.capacity(); ++i)
            out.push_back(table.slot(s, i));
    return out;
}

} // namespace

class scheme_dialogs_test : public QObject {
    Q_OBJECT
private slots:
    void the_popup_menu_opens_both_pages_filled() {
        app_session session;
        use_dlt_history(60);
        const auto form = open_workbench();
        // Scheme 1 gets 1 to 5, scheme 2 gets 2 to 6 and so on. The first of these is the list 01
        // 02 03 04 05 that the dialog has to show in row 1.
        for (int s = 0; s < TDSH_SCHEMES; ++s)
            for (int i = 0; i < 5; ++i)
                hmsh_fa_texts.slot(s, i) = std::to_string((s + i) % 35 + 1);
        selfsh_page* selfsh = form->page_of<selfsh_page>();
        // Set on the page before the dialog opens, because the dialog is expected to take the
        // indicator over from there.
        selfsh->selfsh_zb = "z_num1";
        const std::vector<tdm_rec> before = records_of(*work_dm);

        tdsh_grid_view* grid = form->page(tdsh_tab::hmsh)->sg;
        const QPoint at = grid->visualRect(grid->model()->index(1, 1)).center();
        // The event needs the same point twice, in viewport coordinates and in screen coordinates.
        QContextMenuEvent menu_request(QContextMenuEvent::Mouse, at, grid->viewport()->mapToGlobal(at));
        QApplication::sendEvent(grid->viewport(), &menu_request);
        QTRY_VERIFY(form->pm->isVisible());
        bool seen = false;
        // Registered before the menu entry is clicked. The checks run while the dialog is open,
        // and seen proves that they ran at all.
        on_modal<Tf_fazh>([&](Tf_fazh* d) {
            seen = true;
            // 预测期 is chosen: every scheme row and the combination, nothing counted yet.
            QCOMPARE(d->cb_fabj_ycq->currentText(), QStringLiteral("预测期"));
            QCOMPARE(d->e_fabj_ycq->text(), QStringLiteral("尚未开奖"));
            // One header row, ten schemes and the combination, which is therefore row 11.
            QCOMPARE(d->sg_fabj->model()->rowCount(), 12);
            QCOMPARE(cell(d->sg_fabj, 0, 1), QStringLiteral("杀号列表"));
            QCOMPARE(cell(d->sg_fabj, 1, 0), QStringLiteral("方案1"));
            QCOMPARE(cell(d->sg_fabj, 1, 1), QStringLiteral("01 02 03 04 05 "));
            QCOMPARE(cell(d->sg_fabj, 11, 3), QStringLiteral("未知"));
            // The indicator of 自定义杀 came along.
            QCOMPARE(d->e_fabj_zbm->text(), QStringLiteral("z_num1"));
            // A past period counts the drawn numbers.
            choose(d->cb_fabj_ycq, QString::number(work_dm->record(60).fields[0]));
            // Record 60 is the newest of the 60 periods, so its draw is known: the numbers replace
            // 尚未开奖 and the combination gets a real result.
            QVERIFY(d->e_fabj_ycq->text().endsWith(QStringLiteral("...")));
            QVERIFY(cell(d->sg_fabj, 11, 3) != QStringLiteral("未知"));

            // 方案组合 starts 50 periods back and ends with the coming draw.
            click_tab(d->PageControl1, 1);
            QCOMPARE(d->cb_fazh_qsq->currentIndex(), 10);
            // The header, 50 past periods and the coming draw, which makes the last row number 51.
            QCOMPARE(d->sg_fazh->model()->rowCount(), 1 + 50 + 1);
            QCOMPARE(d->sg_fazh->model()->columnCount(), 10 + 4);
            QCOMPARE(cell(d->sg_fazh, 0, 2), QStringLiteral("红码"));
            QCOMPARE(cell(d->sg_fazh, 51, 1), QStringLiteral("预测期"));
            // The coming draw has no numbers yet, so this cell stays empty.
            QCOMPARE(cell(d->sg_fazh, 51, 2), QString());
            // 50 periods back from 60 begins at record 60 - 50 + 1 = 11.
            QCOMPARE(cell(d->sg_fazh, 1, 1), QString::number(work_dm->record(11).fields[0]));

            // 红码杀尾 has 30 formulas: the count follows down from 80.
            choose(d->cb_fazh_gsgs, QStringLiteral("80"));
            choose(d->cb_fazh_style, QStringLiteral("红码杀尾"));
            QCOMPARE(d->cb_fazh_gsgs->count(), 30);
            QCOMPARE(d->cb_fazh_gsgs->currentText(), QStringLiteral("30"));
            // The count on the other tab is a separate choice and keeps its 80 when this one
            // shrinks.
            QCOMPARE(d->cb_fabj_gsgs->currentText(), QStringLiteral("80"));
            d->close();
        });
        // The entry is clicked at its place inside the open popup, which is why the menu had to be
        // visible first.
        QTest::mouseClick(form->pm, Qt::LeftButton, {}, form->pm->actionGeometry(form->n_fazh).center());
        QTRY_VERIFY(seen);
        // The global can be null or point to a closed dialog; either is accepted.
        QTRY_VERIFY(!f_fazh || !f_fazh->isVisible());
        QVERIFY(same_records(records_of(*work_dm), before));
        QVERIFY2(session.errors.isEmpty(), qPrintable(session.errors.join('\n')));
        // Both dialogs are reached through globals and are deleted here while the session still
        // exists. Deleting a null pointer does nothing, so it does not matter whether the set
        // dialog was ever created.
        delete f_fazh;
        delete f_fazh_set;
    }

    void the_custom_type_without_an_indicator_falls_back_and_the_set_dialog_orders_schemes() {
        app_session session;
        use_dlt_history(20);
        // Every slot is filled, so no scheme is empty whatever count of formulas the dialog has
        // chosen. No indicator is set in this test, which is what the custom type is refused for.
        for (int s = 0; s < TDSH_SCHEMES; ++s)
            for (int i = 0; i < 80; ++i)
                hmsh_fa_texts.slot(s, i) = "1";
        Tf_fazh d;
        d.resize(1000, 700);
        d.show();
        choose(d.cb_fabj_style, QStringLiteral("自定义杀号"));
        // value(0) gives an empty string when no message was recorded, so the comparison fails
        // cleanly instead of reading past the end.
        QCOMPARE(session.messages.value(0),
                 QStringLiteral("请返回到提胆杀号中的自定义杀号面版中载入自定义杀号，才能使用些功能。"));
        QCOMPARE(d.cb_fabj_style->currentText(), QStringLiteral("红码杀号"));

        bool seen = false;
        on_modal<Tf_fazh_set>([&](Tf_fazh_set* s) {
            seen = true;
            // Scheme 10 and then scheme 1 go out of use; ">>" keeps the last one.
            s->lb_using->setCurrentRow(9);
            QTest::mouseClick(s->b_right, Qt::LeftButton);
            QTest::mouseClick(s->b_right, Qt::LeftButton); // the first item is selected now
            QCOMPARE(s->lb_usable->count(), 2);
            // Items are appended in the order they left, so row 0 is 方案10 and row 1 is 方案1.
            s->lb_usable->setCurrentRow(0);
            QTest::mouseClick(s->b_left, Qt::LeftButton); // 方案10 back, last
            QTest::mouseClick(s->b_close, Qt::LeftButton);
        });
        QTest::mouseClick(d.b_fabj_fazhset, Qt::LeftButton);
        // The click comes back once the dialog has closed, so there is nothing to wait for.
        QVERIFY(seen);
        // Schemes 2 to 9 kept their places and 10 was put back at the end. Scheme 1 stays out,
        // which leaves nine entries.
        QCOMPARE(d.fazh_schemes, (std::vector<int32_t>{2, 3, 4, 5, 6, 7, 8, 9, 10}));
        // Row 0 is the header, so the ninth scheme in use stands in row 9.
        QCOMPARE(cell(d.sg_fabj, 9, 0), QStringLiteral("方案10"));
        delete f_fazh_set;
    }

    void the_exports_write_workbooks_through_the_dialog_hook() {
        app_session session;
        use_dlt_history(20);
        QTemporaryDir out;
        QStringList asked;
        // The title is stored before the name is built, so the first request gets fazh1.xlsx and
        // the second fazh2.xlsx.
        set_file_dialog_hook([&](const file_dialog_request& r) {
            asked << r.title;
            return out.filePath(QStringLiteral("fazh%1.xlsx").arg(asked.size()));
        });
        Tf_fazh d;
        d.resize(1000, 700);
        d.show();
        QTest::mouseClick(d.Button1, Qt::LeftButton);
        click_tab(d.PageControl1, 1);
        // Answers the coming question with no, which asks for the combination data alone.
        session.answer = false;
        QTest::mouseClick(d.Button2, Qt::LeftButton);
        // The hook refers to locals of this test, so it is taken out before they go out of scope.
        set_file_dialog_hook({});
        QCOMPARE(asked, (QStringList{QStringLiteral("导出数据至excel"), QStringLiteral("导出数据至excel")}));
        QCOMPARE(
            session.questions.value(0),
            QStringLiteral("如果想导出当前图表中所有的数据，请选“是”;如果只导出方案组合数据，请选“否”？"));
        // A file that does not exist has size 0, so this also checks that it was created.
        for (const char* name : {"fazh1.xlsx", "fazh2.xlsx"})
            QVERIFY(QFileInfo(out.filePath(QString::fromLatin1(name))).size() > 0);
    }

    void multi_scheme_statistics_print_and_chart_without_touching_the_table() {
        app_session session;
        use_dlt_history(30);
        // Each scheme holds the ten digits 0 to 9 and starts three further on: 0, 3 and 6. The
        // schemes differ in order but not in content.
        for (int s = 0; s < 3; ++s)
            for (int i = 0; i < 10; ++i)
                selfsh_fa_texts.slot(s, i) = std::to_string((s * 3 + i) % 10);
        Tf_sh_pltj d;
        d.pltj_indicator = "z_num1";
        d.pltj_qzfrom = 0;
        d.pltj_qzto = 35;
        d.show();
        choose(d.combo_fa_to, QStringLiteral("3"));
        QTest::mouseClick(d.b_starttj, Qt::LeftButton);
        const QStringList lines = d.m_tj->toPlainText().split('\n');
        // With 30 periods the printout starts at record 27. Records 27 to 30 are four periods,
        // matching the four X lines below and the four points of the chart.
        QCOMPARE(lines.value(0), QStringLiteral("期号：") + QString::number(work_dm->record(27).fields[0]));
        QVERIFY(lines.value(1).startsWith(QStringLiteral("====总共")));
        QVERIFY(lines.contains(QStringLiteral("期号：预测期")));
        QCOMPARE(lines.filter(QStringLiteral(" X ")).size(), 4);

        // Taken after the statistics and before the chart button, so the later comparison is about
        // the chart alone.
        const std::vector<tdm_rec> before = records_of(*work_dm);
        const cursor_state cursor = cursor_now();
        // The viewer sees a table of the chart's points: one per period with a real value.
        struct viewer_services : recording_services {
            std::vector<int32_t> shown;
            void show_standalone_viewer(value_range range, const QString& caption,
                                        const std::optional<QString>& name) override {
                // The base class records the call first, so it appears in calls like the two
                // before it.
                recording_services::show_standalone_viewer(range, caption, name);
                // The rows have to be read during the call. Afterwards the working table holds its
                // old records again, as the comparison below requires.
                for (int32_t r = 1; r <= work_dm->record_count(); ++r)
                    shown.push_back(work_dm->record(r).fields[23]);
            }
        } door;
        // Keeps the former services so they can be put back right after the click. That happens
        // before the checks, because a failing check leaves the function and door is a local
        // object.
        module_services* was = install_services(&door);
        QTest::mouseClick(d.b_hitory, Qt::LeftButton);
        install_services(was);
        QCOMPARE(door.calls.size(), 3);
        // The order matters: an open viewer is closed, then the column is chosen, and only then is
        // the viewer shown. Column 23 is the field that shown collects.
        QCOMPARE(door.calls.value(0), QStringLiteral("close_standalone_viewer"));
        QCOMPARE(door.calls.value(1), QStringLiteral("set_standalone_viewer_column 23"));
        QVERIFY(door.calls.value(2).startsWith(QStringLiteral("show_standalone_viewer 0..")));
        QVERIFY(door.calls.value(2).endsWith(QStringLiteral("多方案频率统计杀错所在次数 -")));
        QCOMPARE(door.shown.size(), size_t(4));
        QVERIFY(same_records(records_of(*work_dm), before));
        // The same records are not enough. The cursor has to stand where it stood before the chart
        // was built.
        QCOMPARE(cursor_now(), cursor);
        QVERIFY2(session.errors.isEmpty(), qPrintable(session.errors.join('\n')));

        // 保存结果: the memo as GBK lines with CRLF, in the file the dialog names.
        QTemporaryDir out;
        // The name is given without an extension and the file is read as r.txt, so the save has to
        // add the .txt itself.
        set_file_dialog_hook([&](const file_dialog_request&) { return out.filePath(QStringLiteral("r")); });
        QTest::mouseClick(d.b_save, Qt::LeftButton);
        set_file_dialog_hook({});
        const std::string bytes = read_file_bytes(out.filePath(QStringLiteral("r.txt")).toStdString());
        QVERIFY(bytes.find("\r\n") != std::string::npos);
    }

    void random_deduction_from_its_button_stops_and_changes_no_scheme() {
        app_session session;
        use_dlt_history(200);
        const auto form = open_workbench();
        // The baseline covers the file, all scheme slots and the visible grid, since a run could
        // disturb any one of them without the others.
        const std::string path = number_tab_path(tdsh_tab::hmsh, cur_cp_index);
        const std::string file_before = read_file_bytes(path);
        const std::vector<std::string> schemes_before = scheme_slots(hmsh_fa_texts);
        tdsh_page* hmsh = form->page(tdsh_tab::hmsh);
        const int grid_rows = hmsh->sg->grid_model()->rowCount();
        const QString grid_cell = hmsh->sg->grid_model()->index(1, 3).data().toString();

        bool only_stop = false;
        QString stopped_text;
        on_modal<Tf_tdsh_dctj>([&](Tf_tdsh_dctj* d) {
            // A long run: ten schemes twenty times over 50 rows.
            choose(d->combo_fa_to, QStringLiteral("10"));
            d->e_cs->setFocus();
            // Selecting the old text first makes the typed digits replace it rather than extend
            // it.
            d->e_cs->selectAll();
            QTest::keyClicks(d->e_cs, QStringLiteral("20"));
            d->e_tjqs->selectAll();
            QTest::keyClicks(d->e_tjqs, QStringLiteral("50"));
            // Queued before the start button is clicked, because that click returns only when the
            // run is over. The timer fires as soon as the run lets events through, so the buttons
            // are seen in their running state and the stop is pressed from within.
            QTimer::singleShot(0, [&, d] {
                only_stop = d->b_stop->isEnabled() && !d->b_starttj->isEnabled() && !d->b_save->isEnabled();
                QTest::mouseClick(d->b_stop, Qt::LeftButton);
            });
            QTest::mouseClick(d->b_starttj, Qt::LeftButton);
            // Read after the run has returned: the parameter line is there, and the summary
            // printed at the end of a full run is not.
            stopped_text = d->m_tj->toPlainText();
            QVERIFY(d->b_starttj->isEnabled());
            QVERIFY(!d->b_stop->isEnabled());
            d->close();
        });
        QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("b_hmsh_dctj")), Qt::LeftButton);
        // Waits for text from the dialog, so the checks below do not start before the run has been
        // stopped.
        QTRY_VERIFY(!stopped_text.isEmpty());
        QVERIFY(only_stop);
        QVERIFY(stopped_text.startsWith(QStringLiteral("参数信息：统计方案1至方案10")));
        QVERIFY(!stopped_text.contains(QStringLiteral("综合统计结果的汇总")));
        // The tab, its schemes and its file are as they were after the run and the close.
        QVERIFY(scheme_slots(hmsh_fa_texts) == schemes_before);
        QCOMPARE(read_file_bytes(path), file_before);
        QCOMPARE(hmsh->sg->grid_model()->rowCount(), grid_rows);
        QCOMPARE(hmsh->sg->grid_model()->index(1, 3).data().toString(), grid_cell);
        QVERIFY2(session.errors.isEmpty(), qPrintable(session.errors.join('\n')));
        delete f_tdsh_dctj;
    }

    void random_deduction_refuses_more_rows_than_the_tab_shows() {
        app_session session;
        use_dlt_history(30);
        Tf_tdsh_dctj d;
        // The tab is said to show three periods, so the five typed below are two too many. The
        // refusal comes before the run, and the buttons stay as they are when idle.
        d.tab_periods = 3;
        d.show();
        d.e_tjqs->setFocus();
        d.e_tjqs->selectAll();
        QTest::keyClicks(d.e_tjqs, QStringLiteral("5"));
        QTest::mouseClick(d.b_starttj, Qt::LeftButton);
        QCOMPARE(session.messages.value(0), QStringLiteral("统计期数不能大于定胆杀号中的显示期数!"));
        QVERIFY(d.b_starttj->isEnabled());
        QVERIFY(!d.b_stop->isEnabled());
    }
};

// The class declares Q_OBJECT inside a source file, so its moc file has to be included below the
// class.
REGISTER_APP_TEST(scheme_dialogs_test);
#include "scheme_dialogs_test.moc"
