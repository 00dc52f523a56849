// The 搜索计划 tab's combination pane and its formula search on the 3-digit history, as a user
// drives them: the plan's combinations after a run, the pane's menu, the search dialog's rows,
// sorting, statistics, library and stop, and the formula that comes back.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "app/main_window.h"
#include "app_test_support.h"
#include "combination/ui/result_dialogs.h"
#include "core/draw/cp_styles.h"
#include "core/draw/datainfo.h"
#include "core/globals.h"
#include "core/plan_formula_library.h"
#include "core/random_source.h"
#include "core/shell/online_notice.h"
#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "history_fixture.h"
#include "predict/plans.h"
#include "predict/ui/plan_search_dialog.h"
#include "predict/ui/plans_form.h"
#include "predict/ui/ssjh_page.h"
#include "widgets/file_dialogs.h"
#include "widgets/text_dialogs.h"

namespace {
// With no position given, QTest presses and releases at the centre of the widget, so the click
// goes through real mouse events and not through a direct call of the slot.
void click(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton);
}

// The rectangle of an item is in viewport coordinates, so the click has to go to the viewport and
// not to the list widget itself.
void click_item(QListWidget* list, int row) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

// Selecting everything and pressing Delete first makes the typed text replace the old content;
// typing alone would insert it at the cursor.
void type_into(QLineEdit* e, const QString& text) {
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, text);
}

// Builds a plan with just its first formula set and the same numbers for each plan: 4 digits, a
// cycle of 3 and 15 issues. Tests depend on these values: 4 digits give the 24 combinations, and
// 15 appears again in the state text of the search dialog.
tzhgl_ssjh_item_data plan_item(const char* name, const char* type, const char* formula) {
    tzhgl_ssjh_item_data d;
    d.str_ssjh_mm = name;
    d.str_ssjh_item_type = type;
    d.gs[0] = formula;
    d.i_ssjh_hmgs = 4;
    d.i_ssjh_zq = 3;
    d.i_ssjh_qs = 15;
    d.b_ssjh_fix_qsq = 0;
    return d;
}

// Splitting an empty string gives a list holding one empty string, so an empty pane is turned into
// an empty list here. Line counts then start at 0.
QStringList lines_of(const QPlainTextEdit* m) {
    const QString text = m->toPlainText();
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

// Presses the button and picks the menu entry with the mouse.
void pick(QPushButton* button, QMenu* menu, const QString& text) {
    // The click must return while the menu is still open, because the entry is looked up and
    // clicked afterwards. A failing QVERIFY or QFAIL in this helper leaves only the helper: the
    // calling test is marked failed but runs on.
    click(button);
    QVERIFY(menu->isVisible());
    for (QAction* a : menu->actions())
        if (a->text() == text) {
            // actionGeometry() is in the menu's own coordinates, so the menu receives the click
            // directly.
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
            return;
        }
    // Reached only when no action carries exactly this text; a match has already returned above.
    QFAIL("no such menu entry");
}

// Reads the display text through the view's own model, so row 0 is the row shown first after a
// sort.
QString cell(const QTableView* g, int row, int col) {
    return g->model()->index(row, col).data().toString();
}
} // namespace

// Each slot starts from a new session, window and set of plans made by init(), with the first plan
// already selected. Because the plans, the library and the lottery index are globals, init() must
// set them again for every test, or one test would see what another left.
class plan_pane_test : public QObject {
    Q_OBJECT
private:
    // Declared before the window so that the window, destroyed in reverse order, goes first.
    // cleanup() keeps the same order by hand.
    std::unique_ptr<app_session> session;
    std::unique_ptr<Tf_main> w;
    // Not owned: init() fetches it from f_zhgl for each test.
    ssjh_page* page = nullptr;

    void menu(const QString& text) { pick(page->BitBtn1, page->pm_result, text); }

private slots:
    // Qt Test calls this before each test slot. The lottery index, history, plans and row width
    // are put in place before the window's action opens the form, so the page fills itself from
    // them.
    void init() {
        session = std::make_unique<app_session>();
        w = open_keno_window(*session, QSize(1500, 900));
        cur_cp_index = 3;
        use_fc3d_history(30);
        zhgl_ssjh = tzhgl_ssjh_item{};
        zhgl_ssjh.bln_ssjh_from001 = false;
        // Row 0 takes three digits in any order, with one expression. Row 1 has a separate
        // expression for each of the three positions, joined by "~". Tests pick between them by
        // row number.
        zhgl_ssjh.items = {plan_item("组选", "组选复式", "z_num1*1.37+z_num2/3"),
                           plan_item("直选", "直选复式", "z_num1*2.1~z_num2*3.3~z_num3*1.7")};
        zhgl_gs_library.clear();
        // Five a line turns 24 combinations into four full lines and one of 4.
        cp_datainfo.i_zhgl_zh_count_per_row = 5;
        w->n_zhgl->trigger();
        QVERIFY(f_zhgl);
        page = f_zhgl->ts_ssjh;
        page->kind_changed();
        page->refill_items();
        page->show_tab();
        // Selecting the first plan here means every test starts with its 24 combinations already
        // listed.
        click_item(page->lb_ssjh_item_style, 0);
        // Drops whatever opening the form reported, so a test sees only the messages it causes.
        session->messages.clear();
    }

    void cleanup() {
        // Hooks set by the tests refer to the session through the test object, so they are dropped
        // before the session is destroyed.
        set_file_dialog_hook({});
        w.reset();
        session.reset();
    }

    void a_run_lists_the_plan_combinations_several_a_line() {
        QVERIFY(page->p_zh_result->isVisibleTo(page));
        // Four digits, three of them in any order: 24 combinations, five a line.
        QCOMPARE(page->l_zh_count->text(), QStringLiteral("计划组号：24注"));
        const QStringList lines = lines_of(page->m_zh_result);
        QCOMPARE(lines.size(), 5);
        QCOMPARE(lines[0].split(QLatin1Char(' ')).size(), 5);
        QCOMPARE(lines[4].split(QLatin1Char(' ')).size(), 4);
        // Joining the lines with spaces and splitting again gives one flat list, whatever the line
        // breaks are.
        for (const QString& c : lines.join(QLatin1Char(' ')).split(QLatin1Char(' '))) {
            QCOMPARE(c.size(), 3);
            QVERIFY(c[0] != c[1] && c[1] != c[2] && c[0] != c[2]);
        }
    }

    void the_menu_converts_copies_saves_and_loads() {
        // Three different digits have 6 orders, so 24 ordered combinations fold into 24 / 6 = 4
        // groups, which fit on a single line of five.
        menu(QStringLiteral("直转组"));
        QCOMPARE(page->l_zh_count->text(), QStringLiteral("计划组号：4注"));
        const QStringList group = lines_of(page->m_zh_result);
        QCOMPARE(group.size(), 1);
        for (const QString& c : group[0].split(QLatin1Char(' ')))
            QVERIFY(c[0] < c[1] && c[1] < c[2]);
        // The way back expands each of the 4 groups into its 6 orders, giving 24 again.
        menu(QStringLiteral("组转直"));
        QCOMPARE(page->l_zh_count->text(), QStringLiteral("计划组号：24注"));
        menu(QStringLiteral("复制组号"));
        // The clipboard text has CRLF between lines but none at the end, unlike the saved file,
        // where each line ends with one.
        QCOMPARE(QApplication::clipboard()->text(), lines_of(page->m_zh_result).join(QStringLiteral("\r\n")));

        const QStringList shown = lines_of(page->m_zh_result);
        std::string expected;
        for (const QString& line : shown)
            expected += line.toStdString() + "\r\n";
        // A name without an extension gets ".txt" added, while "abc.TXT" is kept as it is, so the
        // check for the extension ignores case.
        for (const char* name : {"abc", "abc.TXT"}) {
            // The hook answers in place of the file dialog. It holds the name by reference, which
            // is fine because the menu entry is run within the same pass of the loop.
            set_file_dialog_hook(
                [&](const file_dialog_request&) { return session->path(QString::fromLatin1(name)); });
            menu(QStringLiteral("保存组号"));
        }
        QCOMPARE(read_file_bytes(session->path(QStringLiteral("abc.txt")).toStdString()),
                 utf8_to_gbk(expected));
        QCOMPARE(read_file_bytes(session->path(QStringLiteral("abc.TXT")).toStdString()),
                 utf8_to_gbk(expected));

        menu(QStringLiteral("清空组号"));
        QVERIFY(page->m_zh_result->toPlainText().isEmpty());
        // Clearing empties the text only; the label still shows the last count.
        QCOMPARE(page->l_zh_count->text(), QStringLiteral("计划组号：24注"));
        set_file_dialog_hook(
            [&](const file_dialog_request&) { return session->path(QStringLiteral("abc.txt")); });
        menu(QStringLiteral("载入组号"));
        QCOMPARE(lines_of(page->m_zh_result), shown);
        QCOMPARE(page->l_zh_count->text(), QStringLiteral("计划组号：24注"));

        menu(QStringLiteral("清空组号"));
        // The conversion works on the text in the pane, not on the plan's own result, so after a
        // clear it finds nothing and the count becomes 0.
        menu(QStringLiteral("直转组"));
        QCOMPARE(page->l_zh_count->text(), QStringLiteral("计划组号：0注"));
    }

    void removal_takes_the_listed_combinations_away() {
        const QStringList before = lines_of(page->m_zh_result).join(QLatin1Char(' ')).split(QLatin1Char(' '));
        // The handler is registered before the menu entry is picked, since the modal dialog blocks
        // that call until the handler closes it.
        on_modal<Tf_zq_lczh>([&](Tf_zq_lczh* d) {
            d->m_delete->clear();
            // With five a line, index 0 is on the first line and index 7 is the third on the
            // second line, so the removal is tried on two different lines. 24 - 2 leaves 22.
            QTest::keyClicks(d->m_delete, before[0] + QStringLiteral(" ") + before[7]);
            click(d->b_ok);
        });
        menu(QStringLiteral("滤除组号"));
        QCOMPARE(page->l_zh_count->text(), QStringLiteral("计划组号：22注"));
        const QString after = page->m_zh_result->toPlainText();
        QVERIFY(!after.contains(before[0]) && !after.contains(before[7]));
        QVERIFY(after.contains(before[1]));
    }

    void the_intersection_of_two_files_replaces_the_pane() {
        const QString a = session->path(QStringLiteral("a.txt"));
        const QString b = session->path(QStringLiteral("b.txt"));
        write_file_atomic(a.toStdString(), "012\r\n345\r\n678\r\n");
        write_file_atomic(b.toStdString(), "678\r\n901\r\n012\r\n");
        on_modal<Tf_jqys>([&](Tf_jqys* d) {
            for (const QString& path : {a, b}) {
                // Each press of the add button asks for one file, so the hook is replaced before
                // every press to hand out the next path.
                set_file_dialog_hook([path](const file_dialog_request&) { return path; });
                click(d->b_add);
            }
            QCOMPARE(d->ListBox1->count(), 2);
            // The intersection has to be chosen before the start button, as the result is counted
            // right after it. 012 and 678 are in both files, though in a different order; 345 and
            // 901 are in one each.
            click(d->rb_jq);
            click(d->b_start);
            QCOMPARE(d->l_result_count->text(), QStringLiteral("注数：2"));
            click(d->b_ok);
        });
        menu(QStringLiteral("交集运算"));
        // The two results replace the 24 that were there, and share one line because five fit.
        QCOMPARE(lines_of(page->m_zh_result), (QStringList{QStringLiteral("012 678")}));
        QCOMPARE(page->l_zh_count->text(), QStringLiteral("计划组号：2注"));
    }

    void the_printed_list_is_a_file_of_the_data_folder() {
        menu(QStringLiteral("打印组号"));
        // No file dialog is involved: the list goes to a fixed name under app_dir, in the same
        // form as a saved file, GBK with CRLF after each line.
        const std::string path = app_dir + "temppadnote.txt";
        std::string expected;
        for (const QString& line : lines_of(page->m_zh_result))
            expected += line.toStdString() + "\r\n";
        QCOMPARE(read_file_bytes(path), utf8_to_gbk(expected));
    }

    void random_formula_video_and_panel() {
        click(page->b_ssjh_rand);
        QVERIFY(page->e_ssjh_gs->text().startsWith(QStringLiteral("ref(")));
        QVERIFY(!page->e_ssjh_gs->text().contains(QLatin1Char('$'))); // 0..9: one term
        // The button stores the formula in the selected plan as well as showing it, so the edit
        // and the plan stay in step.
        QCOMPARE(zhgl_ssjh.items[0].gs[0], page->e_ssjh_gs->text().toStdString());
        // An empty address and one that is not a web address lead to two different messages; the
        // second one is compared by its beginning only.
        zhgl_web_url.clear();
        click(page->b_refresh_vedio);
        QCOMPARE(session->messages.last(), QStringLiteral("没有开奖视频的网址。"));
        zhgl_web_url = "file:///etc/passwd";
        click(page->b_refresh_vedio);
        QVERIFY(session->messages.last().startsWith(QStringLiteral("无法打开开奖视频网址：")));
        QVERIFY(page->p_kj_info->isVisibleTo(page));
        // The panel starts out visible. The button shows "<<" while the panel is hidden and ">>"
        // while it is shown, and the second click restores the first state.
        click(page->p_ifshow);
        QCOMPARE(page->p_ifshow->text(), QStringLiteral("<<"));
        QVERIFY(!page->p_kj_info->isVisibleTo(page));
        click(page->p_ifshow);
        QCOMPARE(page->p_ifshow->text(), QStringLiteral(">>"));
        QVERIFY(page->p_kj_info->isVisibleTo(page));
    }

    void the_search_finds_sorts_counts_saves_and_applies() {
        // Moves to the plan with one expression per position, which decides the shape of the
        // combination column checked below.
        click_item(page->lb_ssjh_item_style, 1);
        // A fixed seed makes the randomly built formulas the same on each run.
        seed_random_source(11);
        // Filled inside the dialog handler and compared after the dialog has closed, hence
        // declared outside it.
        QString formula;
        QString accuracy;
        on_modal<Tf_zhgl_searchgs>([&](Tf_zhgl_searchgs* d) {
            QVERIFY(lines_of(d->m_state)[0].endsWith(QStringLiteral("  运算期数：15期")));
            QVERIFY(!d->b_apply->isEnabled());
            type_into(d->e_gs_count, QStringLiteral("4"));
            // A lower accuracy limit of 0 lets the search fill all 4 requested rows without
            // turning formulas down for low accuracy.
            type_into(d->e_zql_from, QStringLiteral("0"));
            click(d->b_ok);
            QTableView* g = d->sg_result;
            QCOMPARE(g->model()->rowCount(), 4);
            QCOMPARE(lines_of(d->m_state).last(), QStringLiteral("搜索进度：4 / 4"));
            // Three positions joined by "-", each with the plan's 4 digits, for example
            // 0,1,2,3-4,5,6,7-2,5,8,9.
            QVERIFY(QRegularExpression(QStringLiteral("^\\d,\\d,\\d,\\d-\\d,\\d,\\d,\\d-\\d,\\d,\\d,\\d$"))
                        .match(cell(g, 0, 9))
                        .hasMatch());
            // 准确率 clicked three times: up, down, up.
            QHeaderView* h = g->horizontalHeader();
            // The middle of the header of column 1, in viewport coordinates; the section's
            // viewport position already allows for horizontal scrolling.
            const QPoint at(h->sectionViewportPosition(1) + h->sectionSize(1) / 2, h->height() / 2);
            for (const bool up : {true, false, true}) {
                QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, at);
                for (int r = 1; r < 4; ++r) {
                    // Neighbouring rows are compared as numbers, and equal values are accepted in
                    // both directions.
                    const double a = cell(g, r - 1, 1).toDouble(), b = cell(g, r, 1).toDouble();
                    QVERIFY(up ? a <= b : a >= b);
                }
            }
            // The statistics window opens on top of the search dialog, so its handler is
            // registered from inside the outer one. It must close the window, or the click on the
            // statistics button would not return.
            on_modal<Tf_memo>([](Tf_memo* m) {
                QCOMPARE(m->windowTitle(), QStringLiteral("统计结果"));
                QCOMPARE(m->lines().first(), QStringLiteral("统计结果："));
                QVERIFY(m->lines().contains(QStringLiteral("输出公式结果：")));
                QVERIFY(!m->l_hint->isVisible());
                m->reject();
            });
            click(d->b_tj);
            click(d->b_saveall);
            // init() emptied the library, so exactly the 4 rows found are in it, stored in the
            // order the grid shows after sorting.
            QCOMPARE(zhgl_gs_library.size(), size_t(4));
            QCOMPARE(zhgl_gs_library[0].formula, cell(g, 0, 0).toStdString());
            QVERIFY(zhgl_gs_library[0].history_info.find("的统计结果：当前共有" +
                                                         cell(g, 0, 2).toStdString() + "个计划") !=
                    std::string::npos);
            // Picks the third row, not the first, so that applying is shown to follow the
            // selection.
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                              g->visualRect(g->model()->index(2, 3)).center());
            // Copied before the apply button closes the dialog.
            formula = cell(g, 2, 0);
            accuracy = cell(g, 2, 1);
            QVERIFY(d->b_apply->isEnabled());
            click(d->b_apply);
        });
        click(page->b_ssjh_search);
        QCOMPARE(page->e_ssjh_gs->text(), formula);
        // Applying also runs the plan again with the new formula, and the page reports the same
        // accuracy as the row in the search grid.
        QVERIFY(page->m_ssjh->toPlainText().contains(QStringLiteral("正确率:") + accuracy +
                                                     QStringLiteral(" %")));
    }

    void a_stop_keeps_the_rows_found() {
        QString kept_gs = page->e_ssjh_gs->text();
        bool only_stop = false;
        on_modal<Tf_zhgl_searchgs>([&](Tf_zhgl_searchgs* d) {
            // Far more formulas than can be found before the timer acts, so the search ends by the
            // stop button and not by reaching its target.
            type_into(d->e_gs_count, QStringLiteral("100000000"));
            type_into(d->e_zql_from, QStringLiteral("0"));
            // The search runs inside the click on the start button, which returns only when it is
            // over. The timer can fire in between because the search lets events through.
            QTimer watch;
            watch.setInterval(5);
            QObject::connect(&watch, &QTimer::timeout, [&] {
                // Waits for a first row, so there is something to keep. Once stop has been pressed
                // its button is disabled, and later ticks do nothing.
                if (d->model->rowCount() == 0 || !d->b_stop->isEnabled())
                    return;
                // Taken while the search is running: stop is the one button of these six that may
                // be used.
                only_stop = !d->b_ok->isEnabled() && !d->b_apply->isEnabled() && !d->b_cancel->isEnabled() &&
                            !d->b_tj->isEnabled() && !d->b_saveall->isEnabled();
                click(d->b_stop);
            });
            watch.start();
            click(d->b_ok);
            watch.stop();
            QVERIFY(d->model->rowCount() > 0);
            // After the stop the buttons swap back, and apply is available because rows were kept.
            QVERIFY(d->b_ok->isEnabled() && d->b_apply->isEnabled() && !d->b_stop->isEnabled());
            QCOMPARE(d->windowTitle(), QStringLiteral("智能搜索公式"));
            click(d->b_cancel);
        });
        click(page->b_ssjh_search);
        QVERIFY(only_stop);
        // Leaving through cancel must not touch the page's formula, even though rows had been
        // found.
        QCOMPARE(page->e_ssjh_gs->text(), kept_gs);
    }
};

// The .moc include below has to follow the class, because a Q_OBJECT class defined in a .cpp gets
// its meta-object code that way.
REGISTER_APP_TEST(plan_pane_test);
#include "plan_pane_test.moc"
