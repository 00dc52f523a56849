/*
 * Drives the fix/kill pages with real clicks, keys and popup menus and checks what arrives
 * elsewhere: conditions and number pools in the combination workbench, exported files, the formula
 * collection and the statistics dialogs. Each test makes an app_session and then a bench, which
 * loads a history and opens both forms. Constant formulas such as "5" make the predictions known
 * in advance; hand_made supplies a ready grid where a tab is not run here. The condition tables
 * are global, so the bench empties them and the tests can count rows from one. Answers to
 * questions, file dialogs and modal dialogs have to be set up before the click that raises them.
 */
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include "app_test_support.h"
#include "combination/globals.h"
#include "combination/ui/combination_form.h"
#include "combination/ui/quick_values_dialogs.h"
#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "killfix/globals.h"
#include "killfix/prediction_conditions.h"
#include "killfix/ui/result_dialogs.h"
#include "killfix/ui/tdsh_page.h"
#include "killfix/ui/xtjs_page.h"
#include "killfix/xtjs_target.h"
#include "killfix_form_support.h"
#include "named_controls.h"
#include "widgets/choice_dialogs.h"
#include "widgets/file_dialogs.h"

namespace {

// The fix/kill form beside the real combination workbench.
struct bench {
    // The history comes first because the form is opened on it. Its 30 periods are also what
    // hand_made assumes, with the prediction in row 31. Pointing f_zh at this bench's own Tf_zh
    // makes the conversions land in the instance the tests inspect.
    explicit bench(const kind_layout& layout, bool lotto = true) {
        use_history(layout, 30, lotto);
        zh_hmset.count = 0;
        zh_selfzb.count = 0;
        form = open_form();
        zh = std::make_unique<Tf_zh>();
        f_zh = zh.get();
    }
    // The hooks capture locals of the test by reference, so none may stay installed once the test
    // has returned.
    ~bench() { set_file_dialog_hook({}); }

    // Formulas 1..n of scheme 1 of tab, the count n typed, the grid run.
    tdsh_page* with_formulas(tdsh_tab tab, const std::vector<const char*>& formulas) {
        // The tdsh_tab values double as page indexes of pc_tdsh.
        form->pc_tdsh->setCurrentIndex(static_cast<int>(tab));
        tdsh_page* p = form->page(tab);
        // Slots count from zero, so slot(0, 0) is formula 1 of scheme 1. Slots beyond the list
        // keep their earlier text; the count alone keeps them out of the run.
        for (size_t i = 0; i < formulas.size(); ++i)
            tab_info(tab).table->slot(0, static_cast<int32_t>(i)) = formulas[i];
        // The count chooser starts disabled on some tabs: the count is set up, 开始分析 runs.
        p->fill_counts(tab_info(tab).capacity, static_cast<int32_t>(formulas.size()));
        p->show_formula();
        QTest::mouseClick(p->b_start, Qt::LeftButton);
        return p;
    }

    // Members are destroyed in reverse order, so the form goes while the workbench still exists.
    std::unique_ptr<Tf_zh> zh;
    std::unique_ptr<Tf_tdsh> form;
};

// A wrong name aborts the whole run through qFatal, so callers can click the result without a null
// check.
QPushButton* button(tdsh_page* p, const char* name) {
    auto* b = p->findChild<QPushButton*>(QString::fromLatin1(name));
    if (!b)
        qFatal("no button %s", name);
    return b;
}

// Lets a test state that a killed value is absent from a condition's value list.
bool contains(const std::vector<int32_t>& values, int32_t v) {
    return std::find(values.begin(), values.end(), v) != values.end();
}

QString page_name(QTabWidget* tabs) {
    return tabs->currentWidget()->objectName();
}

// Opens the grid's popup menu as a right click does and clicks its item.
void click_menu_item(Tf_tdsh& form, tdsh_page* p, const char* menu_name, const char* item) {
    // visualRect answers in viewport coordinates, which is why the event goes to the viewport and
    // its global position is mapped from there. A failed QVERIFY in this helper marks the test as
    // failed but returns only from the helper.
    const QRect cell = p->sg->visualRect(p->sg->model()->index(0, 0));
    QContextMenuEvent event(QContextMenuEvent::Mouse, cell.center(),
                            p->sg->viewport()->mapToGlobal(cell.center()));
    // sendEvent returns after the grid has handled the event, so the menu has to be up by the next
    // check without blocking here.
    QApplication::sendEvent(p->sg->viewport(), &event);
    auto* menu = form.findChild<QMenu*>(QString::fromLatin1(menu_name));
    QVERIFY(menu && menu->isVisible());
    QAction* action = menu->findChild<QAction*>(QString::fromLatin1(item));
    QVERIFY(action && action->isVisible());
    // The menu itself gets the click, at the item's rectangle; a hidden action has no usable
    // rectangle, hence the visibility check before it.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
}

} // namespace

// Qt Test runs each private slot as a test of its own. They share no members, so any of them can
// run alone or in another order.
class killfix_results_test : public QObject {
    Q_OBJECT
private slots:
    // A kill becomes "none of these numbers may appear" and a dan becomes "all of them must", both
    // as rows of zh_hmset. The same button handler pattern is tried with tolerance refused, with
    // tolerance accepted and with the table full.
    void the_kill_and_dan_predictions_land_in_the_workbench() {
        app_session session;
        bench b(keno_layout);
        tdsh_page* p = b.with_formulas(tdsh_tab::hmsh, {"5", "5", "12", "90", "33"});
        QPushButton* convert = button(p, "b_hmsh_convtocond");
        // Built hidden on this tab, enabled by the back-test.
        QVERIFY(convert->isHidden() && convert->isEnabled());
        // This answers the tolerance question with no; the dan conversion further down answers yes
        // and gets fault_tolerant 1.
        session.answer = false;
        QTest::mouseClick(convert, Qt::LeftButton);
        QCOMPARE(session.questions.last(), QStringLiteral("是否进行容错?"));
        QCOMPARE(zh_hmset.count, 1);
        // Five formulas leave three numbers: the second 5 is a duplicate and 90 is not a number of
        // this kind, so 5, 12 and 33 remain. The allowed number of hits is the single value 0.
        QCOMPARE(zh_hmset.row(1).n, 3);
        QCOMPARE(zh_hmset.row(1).values, std::vector<int32_t>{0});
        QCOMPARE(b.zh->lb_selfcond->item(b.zh->lb_selfcond->count() - 1)->text(),
                 QStringLiteral("号码组: 5 12 33 ;出现个数:0 "));
        QCOMPARE(page_name(b.zh->PageControl1), QStringLiteral("ts_zqgl"));
        QCOMPARE(page_name(b.zh->PageControl2), QStringLiteral("ts_zh_selfcond"));
        QCOMPARE(session.messages.last(),
                 QStringLiteral(
                     "已将红码杀号的预测期杀号数据转换成过滤条件，可在超强组号中的出号设置列表中查看。"));

        // 7, 9, 7 reduces to the two numbers 7 and 9, so the required number of hits is 2.
        p = b.with_formulas(tdsh_tab::hmtd, {"7", "9", "7"});
        session.answer = true;
        QTest::mouseClick(button(p, "b_hmtd_convtocond"), Qt::LeftButton);
        QCOMPARE(zh_hmset.count, 2);
        QCOMPARE(zh_hmset.row(2).values, std::vector<int32_t>{2});
        QCOMPARE(zh_hmset.row(2).fault_tolerant, 1);
        QCOMPARE(b.zh->lb_selfcond->item(b.zh->lb_selfcond->count() - 1)->text(),
                 QStringLiteral("号码组: 7  9  ;出现个数: 2  容错"));

        // A full table: the workbench's message, nothing appended and no question.
        zh_hmset.count = zh_hmset.capacity;
        // Raising the counter alone makes the table look full. The list length and the number of
        // questions are noted first so that the refused click can be shown to change neither.
        const int lines = b.zh->lb_selfcond->count();
        const qsizetype asked = session.questions.size();
        QTest::mouseClick(button(p, "b_hmtd_convtocond"), Qt::LeftButton);
        QCOMPARE(zh_hmset.count, zh_hmset.capacity);
        QCOMPARE(b.zh->lb_selfcond->count(), lines);
        QCOMPARE(session.questions.size(), asked);
        QCOMPARE(session.messages.last(), QStringLiteral("超强组号的出号设置已达1000条，不能再添加。"));
        // The rows behind the raised counter were never filled, so it must not outlive the test.
        zh_hmset.count = 0;
    }

    // Second-area predictions do not become condition rows. A kill rewrites the selectable pool
    // and a dan the fixed pool, each shown in a memo and mirrored in the flags of zh_zq.
    void second_area_predictions_set_the_pools() {
        app_session session;
        bench b(dlt_layout);
        tdsh_page* p = b.with_formulas(tdsh_tab::lmsh, {"1", "12", "3"});
        // The second area runs from 1 to 12, so killing 1, 12 and 3 leaves 2 and 4 to 11.
        QTest::mouseClick(button(p, "b_lmsh_convtocond"), Qt::LeftButton);
        QCOMPARE(named_child<QPlainTextEdit>(b.zh.get(), "m_fqkxhm")->toPlainText(),
                 QStringLiteral("2  4  5  6  7  8  9  10  11  "));
        // The flags are indexed by the number itself, with -1 for chosen and 0 for not chosen.
        QCOMPARE(zh_zq.fq_selectable[1], 0);
        QCOMPARE(zh_zq.fq_selectable[2], -1);
        QCOMPARE(page_name(b.zh->PageControl1), QStringLiteral("ts_fqgl"));
        QCOMPARE(session.messages.last(),
                 QStringLiteral("预测期副区杀号后剩余号码已成功导至超强组号中的副区过滤可选号码列表。"));

        p = b.with_formulas(tdsh_tab::fqtd, {"4", "9"});
        // Counted after the run and just before the click, so that only a message from the
        // conversion itself could change it. Unlike the kill, the dan conversion is silent.
        const qsizetype told = session.messages.size();
        QTest::mouseClick(button(p, "b_fqtd_convtocond"), Qt::LeftButton);
        QCOMPARE(named_child<QPlainTextEdit>(b.zh.get(), "m_fqdm")->toPlainText(), QStringLiteral("4  9  "));
        QCOMPARE(zh_zq.fq_fixed[4], -1);
        QCOMPARE(zh_zq.fq_fixed[5], 0);
        QCOMPARE(session.messages.size(), told);
    }

    // The hook answers with a bare name, and the export has to supply both the save folder and the
    // .xlsx extension: "grid" becomes save/grid.xlsx under app_dir.
    void the_grid_exports_as_a_workbook() {
        app_session session;
        bench b(keno_layout);
        tdsh_page* p = b.with_formulas(tdsh_tab::hmsh, {"5", "12"});
        QString asked;
        set_file_dialog_hook([&](const file_dialog_request& r) {
            asked = r.title;
            return QStringLiteral("grid");
        });
        url_catcher catcher;
        // Taking over the file scheme records the address the export opens and keeps the desktop
        // from starting a spreadsheet program. The catcher is a local object, so the handler is
        // removed right after the click.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
        QTest::mouseClick(button(p, "b_hmsh_dcshsj"), Qt::LeftButton);
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QCOMPARE(asked, QStringLiteral("导出杀号数据"));
        const std::string book = app_dir + "save/grid.xlsx";
        // An .xlsx workbook is a zip archive, and those begin with the letters PK.
        QVERIFY(read_file_bytes(book).starts_with("PK"));
        QCOMPARE(catcher.opened, QList<QUrl>({QUrl::fromLocalFile(QString::fromStdString(book))}));
    }

    // Follows one set of formulas through import, save, collection and reload. Three formulas
    // stand at the start and the imported file holds two, so each step also shows what happens to
    // the third.
    void formula_sets_move_between_files_and_tabs() {
        app_session session;
        bench b(dlt_layout);
        tdsh_page* p = b.with_formulas(tdsh_tab::hmsh, {"5", "12", "7"});
        // 导入公式文件 with an empty line in the middle.
        const std::string file = app_dir + "set.txt";
        // Formula files are GBK with CRLF line ends. The middle line holds only blanks and must
        // not take up a formula slot.
        write_file_atomic(file, utf8_to_gbk("ref(z_num1,1)\r\n  \r\nref(z_num2,1)\r\n"));
        set_file_dialog_hook([&](const file_dialog_request&) { return QString::fromStdString(file); });
        QTest::mouseClick(button(p, "b_hmsh_dr"), Qt::LeftButton);
        QCOMPARE(p->cb_gsgs->currentText(), QStringLiteral("2"));
        QCOMPARE(QString::fromStdString(hmsh_fa_texts.slot(0, 1)), QStringLiteral("ref(z_num2,1)"));
        // The import overwrites slots 0 and 1 and sets the count to 2; the old third formula stays
        // in the table, merely out of use.
        QCOMPARE(QString::fromStdString(hmsh_fa_texts.slot(0, 2)), QStringLiteral("7"));
        QCOMPARE(p->e_edit->text(), QStringLiteral("ref(z_num1,1)"));
        // Row 0 holds the column captions. A caption for formula 2 and none for formula 3 shows
        // that the grid follows the new count.
        const tdsh_grid& g = p->sg->grid_model()->grid();
        QCOMPARE(g.at(0, tdsh_formula_column(tdsh_tab::hmsh, 2)), std::string("公式2"));
        QVERIFY(g.at(0, tdsh_formula_column(tdsh_tab::hmsh, 3)) != "公式3");

        // 保存公式组, only the formulas in use.
        session.answer = false;
        const std::string saved = app_dir + "group.txt";
        set_file_dialog_hook([&](const file_dialog_request&) { return QString::fromStdString(saved); });
        QTest::mouseClick(button(p, "b_hmsh_savegsz"), Qt::LeftButton);
        QCOMPARE(read_file_bytes(saved), std::string("ref(z_num1,1)\r\nref(z_num2,1)\r\n"));

        // 收集当前公式 from two tabs, then the window's own save and load.
        QTest::mouseClick(button(p, "b_hmsh_collect"), Qt::LeftButton);
        // Both tabs feed one collection window, which lists the formulas in the order they were
        // collected.
        tdsh_page* blue = b.with_formulas(tdsh_tab::lmsh, {"3"});
        QTest::mouseClick(button(blue, "b_lmsh_collectgs"), Qt::LeftButton);
        QVERIFY(f_collectgs && f_collectgs->isVisible());
        QCOMPARE(f_collectgs->windowTitle(), QStringLiteral("已收集公式2条"));
        QCOMPARE(f_collectgs->l_gs->item(0)->text(), QStringLiteral("ref(z_num1,1)"));
        QCOMPARE(f_collectgs->l_gs->item(1)->text(), QStringLiteral("3"));
        const std::string kept = app_dir + "kept.txt";
        set_file_dialog_hook([&](const file_dialog_request&) { return QString::fromStdString(kept); });
        QTest::mouseClick(f_collectgs->b_save, Qt::LeftButton);
        QCOMPARE(read_file_bytes(kept), std::string("ref(z_num1,1)\r\n3\r\n"));
        // The list is emptied before loading, so the two entries seen afterwards can only come
        // from the file.
        QTest::mouseClick(f_collectgs->b_clear, Qt::LeftButton);
        QCOMPARE(f_collectgs->windowTitle(), QStringLiteral("已收集公式0条"));
        QTest::mouseClick(f_collectgs->b_load, Qt::LeftButton);
        QCOMPARE(f_collectgs->l_gs->count(), 2);
        QCOMPARE(f_collectgs->windowTitle(), QStringLiteral("已收集公式2条"));
        // The window is held by a global pointer and not by the bench, so the test removes it
        // itself.
        f_collectgs->close();
        delete f_collectgs;
    }

    // The statistic counts how often each result occurs among the formulas of one row. The
    // formulas 7, 7 and 3 give 7 twice and 3 once, with the more frequent result listed first.
    void the_row_statistic_runs_from_every_grid_menu() {
        app_session session;
        bench b(dlt_layout);
        for (tdsh_tab tab :
             {tdsh_tab::hmsh, tdsh_tab::lmsh, tdsh_tab::hmtd, tdsh_tab::fqtd, tdsh_tab::hmsw}) {
            tdsh_page* p = b.with_formulas(tab, {"7", "7", "3"});
            const tdsh_grid& g = p->sg->grid_model()->grid();
            // Row 0 is the header and rows 1 to periods are the draws, so periods + 1 is the
            // prediction row, here 31.
            click_cell(p->sg, g.periods + 1, 3);
            QString caption, first;
            // The handler is registered before the menu click because the dialog is modal: it has
            // to be read and closed from inside, and the values leave through the captured
            // strings.
            on_modal<Tf_resultjq>([&](Tf_resultjq* d) {
                caption = d->windowTitle();
                first = d->m_resultjq_2->toPlainText();
                QTest::mouseClick(d->Button1, Qt::LeftButton);
            });
            click_menu_item(*b.form, p, "pm", "n_currow_pltj");
            QCOMPARE(caption, QStringLiteral("第预测期期　　　　多公式运算结果频率统计"));
            QVERIFY2(first.startsWith(QStringLiteral("7（2）；3（1）；")), qPrintable(first));
        }
        // The header row is no period.
        tdsh_page* p = b.form->page(tdsh_tab::hmsw);
        // The page still holds the grid from the last round of the loop; only the selected row
        // changes.
        click_cell(p->sg, 0, 3);
        click_menu_item(*b.form, p, "pm", "n_currow_pltj");
        QCOMPARE(session.messages.last(), QStringLiteral("请先在上面图表中选中要统计的那一期所在行。"));
        // 常用指标荐杀 has its own item.
        tdsh_page* x = b.with_formulas(tdsh_tab::xtjs, {"1", "1", "1"});
        // This grid replaces the one on show, so the prediction row holds known results whatever
        // the run produced.
        x->sg->show_grid(hand_made(x->info.tab));
        click_cell(x->sg, 31, 4);
        QString caption;
        on_modal<Tf_resultjq>([&](Tf_resultjq* d) {
            caption = d->windowTitle();
            QTest::mouseClick(d->Button1, Qt::LeftButton);
        });
        click_menu_item(*b.form, x, "pm1", "N14");
        QCOMPARE(caption, QStringLiteral("第预测期期　　　　多公式运算结果频率统计"));
    }

    // The statistics window is read as plain text by line position, so an added or dropped line in
    // its head shifts these checks.
    void many_periods_open_the_statistics_window() {
        app_session session;
        bench b(keno_layout);
        tdsh_page* p = b.with_formulas(tdsh_tab::hmsh, {"5", "5", "12"});
        QStringList lines;
        on_modal<Tf_tdsh_tj>([&](Tf_tdsh_tj* d) {
            lines = d->m_tj->toPlainText().split(QLatin1Char('\n'));
            d->close();
        });
        QTest::mouseClick(button(p, "b_hmsh_tj"), Qt::LeftButton);
        QVERIFY(lines.size() > 7);
        // This is the fifth line. Of the three formulas two give 5 and one gives 12; 5 stands here
        // alone, padded to two digits.
        QCOMPARE(lines[4], QStringLiteral("05 "));
        QCOMPARE(lines[5], QStringLiteral("针对以上结果的二次统计"));
        QCOMPARE(lines[6], QStringLiteral("====总共5次，平均0次===="));
    }

    // Covers both ways from an indicator grid to a condition: n_yctogl kills the predicted value
    // automatically, while n_glcond opens a dialog where the values are ticked by hand.
    void indicator_predictions_become_indicator_conditions() {
        app_session session;
        bench b(keno_layout);
        tdsh_page* x = b.with_formulas(tdsh_tab::xtjs, {"1", "1", "1"});
        x->sg->show_grid(hand_made(x->info.tab));
        // The value range is asked for separately, so the expectations below follow from the
        // layout in use and not from fixed numbers.
        const std::optional<xtjs_target> target =
            get_xtjs_target(xtjs_choice{.item = "百位    z_num1"}, cur_cp_index);
        // The range must contain 1, the value to be killed, and at least one more, because the
        // second entry is ticked later.
        QVERIFY(target && target->min <= 1 && target->max >= 2);
        QCOMPARE(b.form->page_of<xtjs_page>()->combo_xtjs_zb->currentText(),
                 QStringLiteral("百位    z_num1"));
        session.answer = false;
        click_menu_item(*b.form, x, "pm1", "n_yctogl");
        QCOMPARE(zh_selfzb.count, 1);
        QVERIFY(!contains(zh_selfzb.node(1).values, 1));
        // A range has max - min + 1 values and one is killed, so max - min remain: 1 to 10 would
        // leave 9.
        QCOMPARE(zh_selfzb.node(1).count(), target->max - target->min);
        QVERIFY(b.zh->lb_selfzb->item(0)->text().startsWith(QStringLiteral("百位 取值: ")));
        QCOMPARE(page_name(b.zh->PageControl2), QStringLiteral("ts_zh_selfzb"));
        QCOMPARE(
            session.messages.last(),
            QStringLiteral("已将百位预测期的荐杀数据转换成过滤条件，可在超强组号中的自定义指标列表中查看。"));

        // 过滤条件: values ticked by hand, the workbench's page left as it was.
        b.zh->PageControl2->setCurrentWidget(b.zh->findChild<QWidget*>(QStringLiteral("ts_zh_selfcond")));
        // The click makes the second entry current and the space key then toggles its tick.
        // Entries start at the range's minimum, so the second one stands for min + 1.
        on_modal<Tf_xtqz>([](Tf_xtqz* d) {
            QCOMPARE(d->e_zbmm->text(), QStringLiteral("百位"));
            QListWidgetItem* second = d->cb_xtqz->item(1);
            QTest::mouseClick(d->cb_xtqz->viewport(), Qt::LeftButton, {},
                              d->cb_xtqz->visualItemRect(second).center());
            QTest::keyClick(d->cb_xtqz, Qt::Key_Space);
            QTest::mouseClick(d->cb_xtqz_rc, Qt::LeftButton);
            QTest::mouseClick(d->b_ok, Qt::LeftButton);
        });
        click_menu_item(*b.form, x, "pm1", "n_glcond");
        QCOMPARE(zh_selfzb.count, 2);
        QCOMPARE(zh_selfzb.node(2).values, std::vector<int32_t>{target->min + 1});
        QCOMPARE(zh_selfzb.node(2).fault_tolerant, 1);
        QCOMPARE(b.zh->lb_selfzb->item(1)->text(),
                 QStringLiteral("百位  容错  取值: %1  ").arg(target->min + 1));
        // The manual way adds its row without turning the page, whereas the automatic one switched
        // to ts_zh_selfzb.
        QCOMPARE(page_name(b.zh->PageControl2), QStringLiteral("ts_zh_selfcond"));
        QCOMPARE(session.messages.last(),
                 QStringLiteral("百位条件设置现已成功导出到超强组号的自定义指标列表中。"));
    }

    // A clicked row of the base grid is gathered into the memo m_hm, and the button turns that
    // memo into one condition on z_dxhm. Without a picked row the memo still holds its hint and
    // nothing may be added.
    void a_base_list_row_becomes_a_code_condition() {
        app_session session;
        bench b(shipped_kind_layout(3, 0), false);
        b.form->pc_tdsh->setCurrentIndex(static_cast<int>(tdsh_tab::ddtj));
        tdsh_page* d = b.form->page(tdsh_tab::ddtj);
        // The count is typed by hand because with_formulas is not used here; it matches the three
        // formula columns of hand_made.
        retype(d->cb_gsgs, QStringLiteral("3"));
        tdsh_grid g = hand_made(tdsh_tab::ddtj);
        // Formula 2 gets another result in the prediction row, which now reads 1, 7, 1.
        g.at(31, tdsh_formula_column(tdsh_tab::ddtj, 2)) = "7";
        d->sg->show_grid(g);
        QPushButton* convert = button(d, "b_ddtj_convtocond");
        QVERIFY(convert->isEnabled());
        // The hint is still in the memo.
        QTest::mouseClick(convert, Qt::LeftButton);
        QCOMPARE(session.messages.last(), QString::fromUtf8(DDTJ_HINT_MESSAGE));
        QCOMPARE(zh_selfzb.count, 0);
        click_cell(d->sg, 31, 4);
        // The repeated 1 appears once, and each number is padded to the three digits of this kind.
        // The condition made from it holds the plain values 1 and 7.
        QCOMPARE(d->m_hm->toPlainText(), QStringLiteral("001,007"));
        session.answer = false;
        QTest::mouseClick(convert, Qt::LeftButton);
        QCOMPARE(zh_selfzb.count, 1);
        QCOMPARE(zh_selfzb.node(1).formula, std::string("z_dxhm"));
        QCOMPARE(b.zh->lb_selfzb->item(0)->text(), QStringLiteral("单选号码  取值: 1 7 "));
        QCOMPARE(page_name(b.zh->PageControl2), QStringLiteral("ts_zh_selfzb"));
    }

    // The same kind of export button that writes a workbook on the first-area tab writes GBK text
    // here, and the hook's full path is used as it stands.
    void a_second_area_grid_exports_as_aligned_text() {
        app_session session;
        bench b(dlt_layout);
        tdsh_page* p = b.with_formulas(tdsh_tab::lmsh, {"3", "11"});
        const std::string file = app_dir + "blue.txt";
        QString title;
        set_file_dialog_hook([&](const file_dialog_request& r) {
            title = r.title;
            return QString::fromStdString(file);
        });
        QTest::mouseClick(button(p, "b_lmsh_dcshsj"), Qt::LeftButton);
        QCOMPARE(title, QStringLiteral("保存杀号数据"));
        const std::string text = gbk_to_utf8(read_file_bytes(file));
        // Results are padded to two digits and then filled with blanks to the width of their
        // column. Both ends are compared, so the header, the first draw and the prediction row are
        // covered.
        QVERIFY(text.starts_with(" 期 数 公式1 公式2 \r\n2020001  03     11     \r\n"));
        QVERIFY(text.ends_with("\r\n预测期   03     11     \r\n"));
    }

private:
    // The grid of three formulas giving 1 on every row of the 30 periods, for a tab without its
    // back-test here; the prediction row is row 31.
    static tdsh_grid hand_made(tdsh_tab tab) {
        tdsh_grid g;
        g.periods = 30;
        // For 30 periods this makes 34 rows: the header 0, the draws 1 to 30, the prediction 31
        // and two that stay blank.
        g.rows = g.periods + 4;
        g.cols = tdsh_formula_column(tab, 3) + 3;
        // The cells are one flat array, so the size has to be set before at() is used.
        g.cells.resize(static_cast<size_t>(g.rows) * g.cols);
        g.row_kinds.assign(static_cast<size_t>(g.rows), tdsh_row_kind::period);
        g.widths.resize(static_cast<size_t>(g.cols));
        for (int r = 1; r <= g.periods + 1; ++r) {
            // Row 1 is labelled 2020001 and row 30 is 2020030; row 31 gets the prediction caption.
            g.at(r, 1) = r > g.periods ? "预测期" : std::to_string(2020000 + r);
            for (int i = 1; i <= 3; ++i)
                g.at(r, tdsh_formula_column(tab, i)) = "1";
        }
        return g;
    }
};

REGISTER_APP_TEST(killfix_results_test);
#include "killfix_results_test.moc"
