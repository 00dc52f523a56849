// The 搜索计划 tab on the 3-digit history as a user drives it: items made with the editor, the
// plan text of a click, applying formulas per scheme, the formula library, the plan as a workbench
// condition, the clipboard and the text output.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>
#include <memory>

#include "app/main_window.h"
#include "app_test_support.h"
#include "combination/globals.h"
#include "combination/ui/combination_form.h"
#include "core/draw/cp_styles.h"
#include "core/globals.h"
#include "core/plan_formula_library.h"
#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "history_fixture.h"
#include "predict/plan_run.h"
#include "predict/plans.h"
#include "predict/ui/plan_dialogs.h"
#include "predict/ui/plans_form.h"
#include "predict/ui/ssjh_page.h"
#include "widgets/file_dialogs.h"

namespace {
void click(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton);
}

// The click goes to the viewport because visualItemRect gives viewport coordinates and an item
// view receives its mouse events there. Nothing scrolls first, so the row has to be on screen.
void click_item(QListWidget* list, int row) {
    const QRect r = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
}

// Replaces the text key by key, so the field's edit signals fire as they do for a user. Selecting
// all and pressing Delete first also clears old text when the new text is empty. No Enter follows,
// so the caller decides what applies the value.
void type_into(QLineEdit* e, const QString& text) {
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, text);
}

// Adds one line in the editor: the type picked from the combo names the item.
void add_line(Tf_zhgl_ssjh_editor* d, const QString& type) {
    d->combo_jhlx->setFocus();
    const int at = d->combo_jhlx->findText(type);
    d->combo_jhlx->setCurrentIndex(at);
    // Qt emits activated only for a user's choice, not for setCurrentIndex, so it is sent by hand
    // to run the slot that a real pick would run.
    emit d->combo_jhlx->activated(at);
    click(d->b_add);
}
} // namespace

// Each test starts from init with a whole main window, a 30-draw history and an empty plan, then
// works on the page's widgets and checks both the widgets and the global zhgl_ssjh behind them.
// Most tests build their items with make_two_items, select row 0 and call apply.
class ssjh_page_test : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<app_session> session;
    std::unique_ptr<Tf_main> w;
    // Borrowed from f_zhgl and fetched again in each init; the test does not delete it.
    ssjh_page* page = nullptr;

    // Splitting an empty memo still gives one empty string, so the list has at least one entry.
    QStringList memo_lines() const { return page->m_ssjh->toPlainText().split(QLatin1Char('\n')); }

    // The handler is set before the click because the click opens the modal dialog, which has to
    // be worked and closed from inside. b_clear comes first so that the result is exactly two
    // items: index 0 is 不定位胆码 and index 1 is 任选二.
    void make_two_items() {
        on_modal<Tf_zhgl_ssjh_editor>([](Tf_zhgl_ssjh_editor* d) {
            click(d->b_clear);
            add_line(d, QStringLiteral("不定位胆码"));
            add_line(d, QStringLiteral("任选二"));
            click(d->findChild<QPushButton*>(QStringLiteral("b_ok")));
        });
        click(page->b_ssjh_editor);
    }

    // Needs the exact text; without a match the result is nullptr.
    QAction* menu_action(const QString& text) const {
        for (QAction* a : page->pm->actions())
            if (a->text() == text)
                return a;
        return nullptr;
    }

    // Typing alone changes just the field. The button click stores the formula in the selected
    // item under the current scheme, so an item must be selected beforehand.
    void apply(const QString& formula) {
        type_into(page->e_ssjh_gs, formula);
        click(page->b_ssjh_apply);
    }

private slots:
    void init() {
        session = std::make_unique<app_session>();
        w = open_keno_window(*session, QSize(1400, 900));
        // The kind and its history are set before the menu action opens the form, so the page is
        // built on 3-digit data.
        cur_cp_index = 3;
        use_fc3d_history(30);
        // The plan and the formula library are globals that outlive a test. Without this reset the
        // items and formulas of the previous test would still be there, and the counts checked
        // below would be off.
        zhgl_ssjh = tzhgl_ssjh_item{};
        zhgl_gs_library.clear();
        w->n_zhgl->trigger();
        // A failed check returns from init here, before the null form would be dereferenced.
        QVERIFY(f_zhgl);
        page = f_zhgl->ts_ssjh;
        page->refill_items();
        page->show_tab();
        // Cleared last, so that a test sees only the messages it caused itself.
        session->messages.clear();
    }

    void cleanup() {
        // The hooks capture locals of the test by reference, so the hook is dropped once the test
        // is over. The window then goes before the session it was opened with.
        set_file_dialog_hook({});
        w.reset();
        session.reset();
    }

    void the_page_is_the_first_tab_with_its_parameters_enabled() {
        QCOMPARE(f_zhgl->PageControl1->widget(0), static_cast<QWidget*>(page));
        QCOMPARE(page->lb_ssjh_item_style->count(), 0);
        make_two_items();
        QCOMPARE(page->lb_ssjh_item_style->count(), 2);
        QCOMPARE(page->lb_ssjh_item_style->item(1)->text(), QStringLiteral("任选二"));
        QCOMPARE(zhgl_ssjh.items[1].str_ssjh_item_type, std::string("任选二"));
        click_item(page->lb_ssjh_item_style, 1);
        QVERIFY(page->combo_ssjh_style->isEnabled());
        QVERIFY(page->combo_ssjh_fa->isEnabled());
        QVERIFY(page->e_ssjh_hmgs->isEnabled());
        QVERIFY(page->rb_ssjh_qs->isEnabled());
        click_item(page->lb_ssjh_item_style, 0);
        // 不定位胆码 forces 定码.
        QVERIFY(!page->combo_ssjh_style->isEnabled());
        // One row for each of the 30 draws; the page opens with the last one, index 29, as the
        // current row.
        QCOMPARE(page->sg_ssjh_kjh->rowCount(), 30);
        QVERIFY(page->sg_ssjh_kjh->item(29, 1)->text().contains(QLatin1Char('\n')));
        QCOMPARE(page->sg_ssjh_kjh->currentRow(), 29);
    }

    void a_click_shows_the_plan_and_schemes_keep_their_formulas() {
        make_two_items();
        click_item(page->lb_ssjh_item_style, 0);
        apply(QStringLiteral("z_num1$z_num2"));
        QCOMPARE(zhgl_ssjh.items[0].gs[0], std::string("z_num1$z_num2"));
        const QStringList lines = memo_lines();
        // The memo holds the engine's plan text line for line.
        QStringList expected;
        // The same item is run again directly. The three flags have to match those the page uses,
        // or the two lists of lines would differ.
        for (const std::string& line : run_ssjh(zhgl_ssjh.items[0], {true, true, false}).lines)
            expected << QString::fromStdString(line);
        QCOMPARE(lines, expected);
        QVERIFY(lines[0].startsWith(QStringLiteral("【福彩3D】预测 <不定位胆码>")));
        QVERIFY(page->m_ssjh->toPlainText().contains(QStringLiteral("计划进行中")));
        // Counted from the end because the number of lines above varies with the plan: with 20
        // lines this is index 16.
        QVERIFY(lines[lines.size() - 4].startsWith(QStringLiteral("当前共有")));
        // 方案2 has its own formula; an empty one runs with a random formula of the item's range.
        page->combo_ssjh_fa->setCurrentIndex(1);
        emit page->combo_ssjh_fa->activated(1);
        // The formula is random, so only its prefix can be checked. The next line shows that it
        // was also written into the item's empty slot 1 and not just displayed.
        QVERIFY(page->e_ssjh_gs->text().startsWith(QStringLiteral("ref(")));
        QCOMPARE(zhgl_ssjh.items[0].gs[1], page->e_ssjh_gs->text().toStdString());
        QVERIFY(page->m_ssjh->toPlainText().contains(QStringLiteral("计划进行中")));
        // Overwrites slot 1 while scheme 2 is current; going back to scheme 1 must then show slot
        // 0 untouched.
        apply(QStringLiteral("z_num3"));
        page->combo_ssjh_fa->setCurrentIndex(0);
        emit page->combo_ssjh_fa->activated(0);
        QCOMPARE(page->e_ssjh_gs->text(), QStringLiteral("z_num1$z_num2"));
        QCOMPARE(zhgl_ssjh.items[0].gs[1], std::string("z_num3"));
    }

    void a_saved_formula_comes_back_from_the_library() {
        make_two_items();
        click_item(page->lb_ssjh_item_style, 0);
        apply(QStringLiteral("z_num1$z_num2"));
        click(page->b_ssjh_savegs);
        QCOMPARE(zhgl_gs_library.size(), size_t(1));
        QCOMPARE(zhgl_gs_library[0].plan_type, std::string("不定位胆码"));
        QVERIFY(zhgl_gs_library[0].history_info.find("的统计结果：当前共有") != std::string::npos);
        // Changes the field without applying it, so the final comparison can pass only if the
        // dialog puts the saved formula back.
        type_into(page->e_ssjh_gs, QStringLiteral("z_num3"));
        on_modal<Tf_zhgl_ssjh_gs_library>([](Tf_zhgl_ssjh_gs_library* d) {
            QTableWidget* g = d->sg_library;
            // The table has one row more than the library has entries, so the single entry 0 is
            // found at row 1.
            QCOMPARE(g->rowCount(), 2);
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                              g->visualRect(g->model()->index(1, 1)).center());
            QCOMPARE(d->e_gs->text(), QStringLiteral("z_num1$z_num2"));
            click(d->Button1);
        });
        click(page->b_ssjh_loadgs);
        QCOMPARE(page->e_ssjh_gs->text(), QStringLiteral("z_num1$z_num2"));
    }

    void a_plan_configuration_comes_back_into_the_list() {
        make_two_items();
        click_item(page->lb_ssjh_item_style, 0);
        apply(QStringLiteral("z_num1$z_num2"));
        const QString chosen = session->path(QStringLiteral("plans"));
        set_file_dialog_hook([&](const file_dialog_request&) { return chosen; });
        menu_action(QStringLiteral("保存玩法计划配置"))->trigger();
        // Empties the plan and the list, so that whatever appears after loading must have come
        // from the file.
        zhgl_ssjh = tzhgl_ssjh_item{};
        page->refill_items();
        QCOMPARE(page->lb_ssjh_item_style->count(), 0);
        // Saving was given the name without an extension and loading asks for it with .ini, which
        // shows that saving appended it.
        set_file_dialog_hook([&](const file_dialog_request&) { return chosen + QStringLiteral(".ini"); });
        menu_action(QStringLiteral("载入玩法计划配置"))->trigger();
        QCOMPARE(page->lb_ssjh_item_style->count(), 2);
        QCOMPARE(page->lb_ssjh_item_style->currentRow(), 0);
        QCOMPARE(zhgl_ssjh.items[0].gs[0], std::string("z_num1$z_num2"));
    }

    void the_plan_becomes_one_workbench_condition() {
        make_two_items();
        click_item(page->lb_ssjh_item_style, 0);
        apply(QStringLiteral("z_num1$z_num2"));
        // The list may already hold conditions, so the new one is looked up at the old count: with
        // 2 before, it is item 2.
        const int before = f_zh->lb_selfcond->count();
        // Set before the action runs, because the question about 容错 is asked during it and is
        // answered with no.
        session->answer = false;
        QAction* act = menu_action(QStringLiteral("预测转至过滤"));
        QVERIFY(act);
        act->trigger();
        QCOMPARE(f_zh->lb_selfcond->count(), before + 1);
        QVERIFY(f_zh->lb_selfcond->item(before)->text().startsWith(QStringLiteral("号码组: ")));
        QCOMPARE(f_zh->PageControl2->currentWidget()->objectName(), QStringLiteral("ts_zh_selfcond"));
        QVERIFY(session->questions.contains(QStringLiteral("是否进行容错?")));
        QVERIFY(session->messages.last().startsWith(QStringLiteral("已将不定位胆码的预测期数据")));
    }

    void the_plan_goes_to_the_clipboard_and_to_a_text_file() {
        make_two_items();
        click_item(page->lb_ssjh_item_style, 0);
        apply(QStringLiteral("z_num1$z_num2"));
        click(page->b_deliver);
        QCOMPARE(QApplication::clipboard()->text(), page->m_ssjh->toPlainText());
        // The file is read back as plan.TXT.txt: the extension is added even though the name
        // already ends in an upper-case one.
        const QString chosen = session->path(QStringLiteral("plan.TXT"));
        set_file_dialog_hook([&](const file_dialog_request&) { return chosen; });
        click(page->b_ssjh_scwz);
        std::string expected;
        // Every memo line ends in CR LF, the last one included, and the whole text is compared as
        // GBK bytes.
        for (const QString& line : memo_lines())
            expected += line.toStdString() + "\r\n";
        QCOMPARE(read_file_bytes((chosen + QStringLiteral(".txt")).toStdString()), utf8_to_gbk(expected));
    }
};

REGISTER_APP_TEST(ssjh_page_test);
#include "ssjh_page_test.moc"
