// 智能推荐 as a user drives it on 30 draws of the 5+2 history: the single bets and their checks,
// the compound grid, the scheme files, and what reaches the combination workbench (only an
// export, never 返回).
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QtTest>
#include <memory>

#include "app_test_support.h"
#include "combination/globals.h"
#include "core/globals.h"
#include "core/text/atomic_file.h"
#include "history_fixture.h"
#include "predict/recommend.h"
#include "predict/ui/dztj_page.h"
#include "predict/ui/fstj_page.h"
#include "predict/ui/recommend_dialogs.h"
#include "predict/ui/recommend_form.h"
#include "recording_services.h"
#include "widgets/bet_output_dialogs.h"
#include "widgets/file_dialogs.h"
#include "widgets/form_builder.h"
#include "widgets/module_pages.h"
#include "widgets/text_dialogs.h"
#include "widgets/up_down_edit.h"

namespace {
// Presses the middle of the widget through a real mouse event, so the button's own handling runs
// and not just its slot.
void click(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton);
}

// Brings a tab to the front with the mouse.
void click_tab(Tf_zntj* f, int index) {
    // The tab's own rectangle gives the point; the middle of the bar would hit whichever tab
    // happens to lie there.
    QTabBar* bar = f->PageControl1->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

// Copies the texts out, so the result can still be read after the form and its list are gone.
QStringList list_lines(const QListWidget* list) {
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}

// Reads the displayed text straight from the model, so no scrolling or selection is needed; a cell
// without text gives an empty string.
QString cell(const Tf_zntj* f, int row, int col) {
    return f->ts_fstj->grid_model->index(row, col).data().toString();
}
} // namespace

// The dialog runs modally, so a test hands run_form a lambda that drives the form, copies what it
// saw into locals and ends by pressing a button that leaves the dialog. The comparisons follow
// once the form is gone. Layout, history, services and result table are globals, which init sets
// up and cleanup puts back around each test.
class recommend_form_test : public QObject {
    Q_OBJECT
private:
    // Made anew for each test; it gives the paths the test writes to and collects the messages
    // shown.
    std::unique_ptr<app_session> session;
    // Takes the place of the module services: it logs the calls it gets in calls and answers the
    // period question with period.
    recording_services recorder;
    // The services found by init, held so that cleanup can put them back.
    module_services* before = nullptr;

    // Shows 智能推荐 through its menu command's path and runs act on it once it is up.
    void run_form(std::function<void(Tf_zntj*)> act) {
        // The handler has to be registered first, because run() does not come back until act has
        // left the dialog.
        on_modal<Tf_zntj>(act);
        Tf_zntj f;
        f.run();
    }

    // The workbench's result table as it stands: its count and its rows' numbers.
    static QStringList zh_rows() {
        // The count takes place 0, so result r of the 1-based table is found at rows[r]. Only the
        // five main numbers are read, not the second area.
        QStringList rows{QString::number(zh_result_count)};
        for (int32_t r = 1; r <= zh_result_count; ++r) {
            QStringList numbers;
            for (int i = 1; i <= 5; ++i)
                numbers << QString::number(zh_result[static_cast<size_t>(r)].b[static_cast<size_t>(i)]);
            rows << numbers.join(QLatin1Char(' '));
        }
        return rows;
    }

private slots:
    // Runs before each test. The session comes first because the save directory is made below its
    // path.
    void init() {
        session = std::make_unique<app_session>();
        QDir(session->path(QString())).mkpath(QStringLiteral("save"));
        use_layout(dlt_layout);
        fill_work_dm_from_csv("dlt/daletou.csv", 30);
        // QtTest uses one object for all the test functions, so calls logged by the test before
        // would still be here.
        recorder.calls.clear();
        before = install_services(&recorder);
    }
    // Puts the globals back: the services, the result count and the file dialog hook would
    // otherwise carry over into the next test. The session goes last.
    void cleanup() {
        install_services(before);
        zh_result_count = 0;
        set_file_dialog_hook({});
        session.reset();
    }

    void the_single_bets_come_from_every_draw_before_the_issue() {
        QStringList shown;
        QStringList first_issue;
        QString tab;
        QString ycqh;
        int periods = 0;
        // The lambda only collects. A failing QVERIFY or QCOMPARE returns from the function it
        // stands in, so inside the lambda it would skip the closing click and leave the dialog
        // open.
        run_form([&](Tf_zntj* f) {
            tab = f->PageControl1->tabText(f->PageControl1->currentIndex());
            ycqh = f->ts_dztj->cb_ycqh->currentText();
            periods = f->ts_dztj->cb_ycqh->count();
            shown = list_lines(f->ts_dztj->m_dztj);
            // The first period has no draw before it: no bets.
            f->ts_dztj->cb_ycqh->setFocus();
            QTest::keyClick(f->ts_dztj->cb_ycqh, Qt::Key_Home);
            first_issue = list_lines(f->ts_dztj->m_dztj);
            click(f->ts_dztj->b_cancel);
        });
        QCOMPARE(tab, QStringLiteral("单注推荐"));
        QCOMPARE(ycqh, QStringLiteral("未开奖期"));
        // 30 drawn periods and one entry for the issue still to come.
        QCOMPARE(periods, 31);
        // 30 draws and 100 bets a issue: 30 lines, each "01 05 12 23 30:07 " shaped.
        QCOMPARE(shown.size(), 30);
        // Four numbers each with a blank, the fifth up to the colon, then two second-area numbers
        // each with a blank: 12 + 2 + 1 + 6 = 21 characters.
        QVERIFY2(QRegularExpression(QStringLiteral("^(\\d\\d ){4}\\d\\d:\\d\\d \\d\\d $"))
                     .match(shown[0])
                     .hasMatch(),
                 qPrintable(shown[0]));
        QVERIFY(first_issue.isEmpty());
        // The kind's scheme files were made and saved whole.
        for (const bool compound : {false, true})
            QCOMPARE(read_file_bytes(scheme_file_path(app_dir, cur_cp_index, compound)).size(),
                     ZNTJ_SCHEME_FILE_SIZE);
    }

    void return_leaves_the_workbench_as_it_was() {
        // Two recognisable rows, 6 to 10 and 11 to 15, so that both a cleared and an overwritten
        // table would show.
        zh_result_count = 2;
        for (int32_t r = 1; r <= 2; ++r)
            for (int i = 1; i <= 5; ++i)
                zh_result[static_cast<size_t>(r)].b[static_cast<size_t>(i)] = static_cast<uint8_t>(r * 5 + i);
        const QStringList rows = zh_rows();
        // Each page has its own 返回 button and pressing it ends the dialog, so the form is run once
        // for each.
        run_form([](Tf_zntj* f) { click(f->ts_dztj->b_cancel); });
        run_form([](Tf_zntj* f) {
            // The compound page must be in front before its button can be pressed.
            click_tab(f, 1);
            click(f->ts_fstj->b_fstj_cancel);
        });
        QCOMPARE(zh_rows(), rows);
        QVERIFY(recorder.calls.isEmpty());
        QVERIFY(session->messages.isEmpty());
    }

    void the_single_bets_go_to_the_result_table_on_export() {
        QStringList shown;
        run_form([&](Tf_zntj* f) {
            // 5 bets a issue: the list keeps its 30 bets until it is computed again.
            f->ts_dztj->e_tjzs->edit->selectAll();
            // The old value was selected, so the typed 5 replaces it instead of being added to its
            // digits.
            QTest::keyClicks(f->ts_dztj->e_tjzs->edit, QStringLiteral("5"));
            click(f->ts_dztj->b_js);
            // Taken before the export, which closes the dialog.
            shown = list_lines(f->ts_dztj->m_dztj);
            click(f->ts_dztj->b_dzzh);
        });
        QCOMPARE(shown.size(), 5);
        QCOMPARE(recorder.calls, QStringList{QStringLiteral("show_handed_over_bets 5 5")});
        QCOMPARE(session->messages,
                 QStringList{QStringLiteral("推荐结果已导出到超级组号的投注结果列表中。")});
        const QStringList rows = zh_rows();
        for (int r = 0; r < 5; ++r) {
            // Keeps the part before the colon and drops the leading zeros, as the table holds
            // plain numbers: "01 05 12 23 30:07 11 " becomes "1 5 12 23 30".
            QString expected = shown[r].section(QLatin1Char(':'), 0, 0);
            QStringList numbers;
            for (const QString& n : expected.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                numbers << QString::number(n.toInt());
            // The row index is one higher because rows[0] is the count.
            QCOMPARE(rows[r + 1], numbers.join(QLatin1Char(' ')));
        }
    }

    void a_check_marks_each_bet_and_refuses_a_period_not_drawn() {
        // The period chooser will answer with this period, which the history does not hold.
        recorder.period = QStringLiteral("1999001");
        QStringList refused;
        QStringList checked;
        QStringList messages;
        run_form([&](Tf_zntj* f) {
            click(f->ts_dztj->b_reward);
            refused = list_lines(f->ts_dztj->m_dztj);
            // Copied before the second check, so that only the refusal's message is in it.
            messages = session->messages;
            // The last record's field 0 is the number of a period that was drawn, so the second
            // check has a result to compare with.
            work_dm->last();
            recorder.period = QString::number(work_dm->field(0));
            click(f->ts_dztj->b_reward);
            checked = list_lines(f->ts_dztj->m_dztj);
            click(f->ts_dztj->b_cancel);
        });
        QCOMPARE(messages, QStringList{QStringLiteral("第1999001期不在开奖数据中，无法对奖。")});
        QCOMPARE(refused.size(), 30);
        QVERIFY(!refused[0].contains(QStringLiteral("中出")));
        QCOMPARE(checked.size(), 30);
        const recommend_layout l = current_recommend_layout();
        for (int i = 0; i < checked.size(); ++i) {
            // The refused check left the lines plain, so they serve as the base: a check may only
            // add text behind a bet, never change or reorder the bets.
            QVERIFY2(checked[i].startsWith(refused[i]), qPrintable(checked[i]));
            QVERIFY2(checked[i].contains(qs(std::string("  中出") + l.main_name)), qPrintable(checked[i]));
        }
    }

    void knocking_enter_at_once_makes_the_lucky_number_zero() {
        std::vector<recommend_bet> bets;
        tzntj_fa scheme;
        run_form([&](Tf_zntj* f) {
            // Registered before the click, since the click opens this second dialog and returns
            // only when it has closed.
            on_modal<Tf_qqq>([](Tf_qqq* q) { QTest::keyClick(q, Qt::Key_Return); });
            click(f->ts_dztj->b_qqq);
            // The state belongs to the form and has to be copied while the form still exists.
            bets = f->state.bets;
            scheme = f->state.single[0];
            click(f->ts_dztj->b_cancel);
        });
        QCOMPARE(scheme.lucky, 0);
        const recommend_layout l = current_recommend_layout();
        const std::vector<recommend_draw> draws = recommend_draws_of(*work_dm, l, cp_main_count);
        // The same computation done directly, with lucky number 0 and the scheme's own offset.
        // Equal bets show that the list was computed again after the knock and that the offset
        // still counts.
        const std::vector<recommend_bet> expected = single_bets(l, draws, 30, 100, {0, scheme.offset});
        QCOMPARE(bets.size(), expected.size());
        for (size_t i = 0; i < bets.size(); ++i)
            QCOMPARE(bet_line(l, bets[i]), bet_line(l, expected[i]));
        // The changed scheme reached the kind's file when the dialog closed.
        const auto saved = decode_schemes(read_file_bytes(scheme_file_path(app_dir, cur_cp_index, false)));
        // Decoding may yield nothing; this check comes before the value is used.
        QVERIFY(saved);
        QCOMPARE((*saved)[0], scheme);
    }

    void the_verification_reports_the_outcomes_of_the_chosen_range() {
        QString caption;
        QStringList lines;
        run_form([&](Tf_zntj* f) {
            // Both handlers are registered ahead of the click on b_history: the range dialog is
            // accepted as it stands, then the report is read and closed.
            on_modal<Tf_history_check_fw>([](Tf_history_check_fw* h) { click(h->Button1); });
            on_modal<Tf_hint>(
                [&](Tf_hint* hint) {
                    caption = hint->windowTitle();
                    // The text is taken before accept() closes the dialog.
                    lines = hint->m_hint->toPlainText().split(QLatin1Char('\n'));
                    hint->accept();
                },
                100000);
            click(f->ts_dztj->b_history);
            click(f->ts_dztj->b_cancel);
        });
        const recommend_layout l = current_recommend_layout();
        const std::vector<recommend_draw> draws = recommend_draws_of(*work_dm, l, cp_main_count);
        // Indexes count from 0, so 25 to 29 are the last five of the 30 draws, the range the
        // dialog offers by itself.
        QCOMPARE(caption, qs(verify_caption(draws[25].period, draws[29].period)));
        QStringList expected;
        for (const std::string& line :
             verify_lines(l, verify_scheme(l, draws, 25, 29, 100, load_single_scheme())))
            expected << qs(line);
        QCOMPARE(lines, expected);
    }

    void saved_bets_take_the_chosen_separators() {
        const QString path = session->path(QStringLiteral("bets.txt"));
        // Only the request with this title gets a file name. The hook refers to the local path, so
        // it must not outlive the test; cleanup drops it.
        set_file_dialog_hook([&](const file_dialog_request& r) {
            return r.title == QStringLiteral("保存组号结果") ? path : QString();
        });
        QStringList shown;
        run_form([&](Tf_zntj* f) {
            on_modal<Tf_printzh>([](Tf_printzh* p) { click(p->b_ok); });
            click(f->ts_dztj->Button1);
            shown = list_lines(f->ts_dztj->m_dztj);
            click(f->ts_dztj->b_cancel);
        });
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // Skipping empty parts keeps the line break after the last bet from counting as one more
        // line.
        const QStringList lines =
            QString::fromLatin1(saved.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), shown.size());
        // "01 05 12 23 30:07 " in the list is "01 05 12 23 30:07" in the file.
        QCOMPARE(lines[0], shown[0].trimmed());
    }

    void the_compound_grid_ends_with_the_coming_issue_and_hands_over_its_numbers() {
        int rows = 0;
        int first_start = -1;
        int current_row = -1;
        QString last;
        QString numbers;
        QString header;
        QString last_draw;
        QString last_hits;
        QString summary;
        run_form([&](Tf_zntj* f) {
            click_tab(f, 1);
            fstj_page* page = f->ts_fstj;
            // Read before the keys below move the box away from its initial choice.
            first_start = page->cb_fstj_qsq->currentIndex();
            // Start at index 26 of 30 periods: 30 - 26 + 1 rows after the header.
            page->cb_fstj_qsq->setFocus();
            // End goes to index 29 and three steps up lead to 26. The grid then holds the header,
            // periods 26 to 29 and the coming issue: 6 rows.
            QTest::keyClick(page->cb_fstj_qsq, Qt::Key_End);
            for (int i = 0; i < 3; ++i)
                QTest::keyClick(page->cb_fstj_qsq, Qt::Key_Up);
            rows = page->grid_model->rowCount();
            last = cell(f, rows - 1, 1);
            numbers = cell(f, rows - 1, 3);
            header = cell(f, 0, 4);
            last_draw = cell(f, rows - 1, 2);
            last_hits = cell(f, rows - 1, 4);
            summary = page->m_fstj->toPlainText();
            current_row = page->sg_fstj->currentIndex().row();
            // Comes last because the export closes the dialog and the grid goes with it.
            click(page->b_fstj_dzzh);
        });
        // The 50th period from the end is the first of 30.
        QCOMPARE(first_start, 0);
        QCOMPARE(header, QStringLiteral("中出个数"));
        // The coming issue has no draw yet, so neither its draw nor its hits can be filled in.
        QVERIFY(last_draw.isEmpty());
        QVERIFY(last_hits.isEmpty());
        QVERIFY(summary.startsWith(QStringLiteral("中出")));
        QCOMPARE(rows, 1 + 30 - 26 + 1);
        QCOMPARE(last, QStringLiteral("预测期"));
        QCOMPARE(current_row, rows - 1);
        // "01,05,...,33 ：02,07,11": six main numbers, then the second area.
        const QStringList main = numbers.section(QStringLiteral(" ："), 0, 0).split(QLatin1Char(','));
        QCOMPARE(main.size(), 6);
        QStringList plain;
        for (const QString& n : main)
            plain << QString::number(n.toInt());
        // Only the main numbers are handed over, without leading zeros and two blanks apart:
        // "01,05" arrives as "1  5". The condition list is shown after the group was added, in
        // that order.
        QCOMPARE(recorder.calls, QStringList({QStringLiteral("add_number_group 号码组: %1;出现个数: 5 | "
                                                             "预测期推荐复式已导出到超强组号的出号设置中")
                                                  .arg(plain.join(QStringLiteral("  "))),
                                              QStringLiteral("show_condition_list 1")}));
        // The compound export makes a condition, not bets, so the result table stays empty.
        QCOMPARE(zh_result_count, 0);
    }

    void more_than_1000_bets_a_issue_become_1000_with_the_message() {
        QString typed;
        int lines = 0;
        run_form([&](Tf_zntj* f) {
            f->ts_dztj->e_tjzs->edit->selectAll();
            QTest::keyClicks(f->ts_dztj->e_tjzs->edit, QStringLiteral("1500"));
            // Read before b_js is pressed: the limit already acts while typing, when the fourth
            // digit turns 150 into 1500.
            typed = f->ts_dztj->e_tjzs->text();
            click(f->ts_dztj->b_js);
            lines = f->ts_dztj->m_dztj->count();
            click(f->ts_dztj->b_cancel);
        });
        QCOMPARE(typed, QStringLiteral("1000"));
        QCOMPARE(session->messages, QStringList{QStringLiteral("推荐注数取值范围是1~1000注")});
        // The list still shows 30 lines, though 1000 bets are asked for.
        QCOMPARE(lines, 30);
    }

    void a_short_scheme_file_leaves_the_schemes() {
        QFile short_file(session->path(QStringLiteral("short.dz")));
        QVERIFY(short_file.open(QIODevice::WriteOnly));
        // 20 schemes in 160 bytes are 8 bytes each, so 150 bytes hold 18 whole schemes and 6 bytes
        // over. The bytes are not zero, so a partly taken file would show in the comparison.
        short_file.write(QByteArray(150, '\1'));
        short_file.close();
        // One hook serves both buttons; the request's save flag tells them apart.
        set_file_dialog_hook([&](const file_dialog_request& r) {
            return r.save ? session->path(QStringLiteral("mine.dz"))
                          : session->path(QStringLiteral("short.dz"));
        });
        zntj_scheme_set before_load{};
        zntj_scheme_set after_load{};
        QStringList messages;
        run_form([&](Tf_zntj* f) {
            before_load = f->state.single;
            click(f->ts_dztj->b_load);
            after_load = f->state.single;
            // Copied before b_save is pressed, so the one message counted below belongs to the
            // load.
            messages = session->messages;
            click(f->ts_dztj->b_save);
            click(f->ts_dztj->b_cancel);
        });
        QCOMPARE(after_load, before_load);
        QCOMPARE(messages.size(), 1);
        QVERIFY(messages[0].endsWith(QStringLiteral("方案文件不足20个方案（160字节），方案未改变。")));
        // Saving after the refused load writes the schemes held before it, which shows that the
        // refusal left nothing behind in the form.
        QCOMPARE(read_file_bytes(ss(session->path(QStringLiteral("mine.dz")))), encode_schemes(before_load));
    }

private:
    // Scheme 方案1 of the kind's single-bet file.
    static tzntj_fa load_single_scheme() {
        // Reads the file at the moment of the call and takes the decoded value unchecked, so a
        // whole scheme file must exist by then; the test using it has run the form before.
        return (*decode_schemes(read_file_bytes(scheme_file_path(app_dir, cur_cp_index, false))))[0];
    }
};

// The .moc include below is needed because the Q_OBJECT class is declared in a .cpp file.
REGISTER_APP_TEST(recommend_form_test);
#include "recommend_form_test.moc"
