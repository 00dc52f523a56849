/*
 * Drives the pages of the Tf_tdsh form with real mouse and key events and compares the grid, the
 * formula tables in memory and the files under save. The tests set up a history before opening the
 * form, bring up a page with show_tab and, where they need known formulas, type them in with
 * store_formulas. The results are followed to where they end up: bets in the combination
 * workbench, exported formula sets, the indicator list and the reordered scheme files. Hooks
 * answer the file dialogs and questions, and they are removed before the locals they refer to go
 * away.
 */
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

#include "app_test_support.h"
#include "combination/globals.h"
#include "combination/ui/combination_form.h"
#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "core/text/text_list.h"
#include "killfix/globals.h"
#include "killfix/scheme_files.h"
#include "killfix/ui/ddtj_page.h"
#include "killfix/ui/tdsh_page.h"
#include "killfix/ui/xtjs_page.h"
#include "killfix/ui/zbcollect_dialog.h"
#include "killfix_form_support.h"
#include "named_controls.h"
#include "widgets/file_dialogs.h"
#include "widgets/indicator_dialogs.h"
#include "widgets/questions.h"

namespace {

int line_count(const QString& path) {
    // The bytes are GBK and are converted before they are split. The cast to int is there because
    // QCOMPARE wants the same type on both sides.
    return static_cast<int>(text_lines(gbk_to_utf8(read_file_bytes(path.toStdString()))).size());
}

// Gives null if the page has no button of that name, and the callers use the result without a
// check.
QPushButton* button(tdsh_page* p, const char* name) {
    return p->findChild<QPushButton*>(QString::fromLatin1(name));
}

// The page of tab shown, as a click on its tab does.
tdsh_page* show_tab(Tf_tdsh& form, tdsh_tab tab) {
    // The enum value is used as the tab index, so the order of tdsh_tab has to match the order of
    // the tabs.
    form.pc_tdsh->setCurrentIndex(static_cast<int>(tab));
    return form.page(tab);
}

// Formulas 1..texts of the current scheme typed and stored one by one with 确认修改.
void store_formulas(tdsh_page* p, const std::vector<QString>& texts) {
    // Some tabs are built with their count chooser disabled: there the count stays as it is.
    if (p->cb_gsgs->isEnabled())
        retype(p->cb_gsgs, QString::number(texts.size()));
    // With a disabled chooser the number of texts must already equal the fixed count, or the
    // helper stops here.
    QCOMPARE(p->cb_gsgs->currentText(), QString::number(texts.size()));
    for (size_t k = 0; k < texts.size(); ++k) {
        // The formula number is chosen first, so that the text typed next is stored under it. The
        // chooser counts from 1 and the vector from 0.
        retype(p->cb_number, QString::number(k + 1));
        retype(p->e_edit, texts[k]);
        QTest::mouseClick(p->b_save, Qt::LeftButton);
    }
}

void click_menu_item(QMenu* menu, const char* name) {
    QVERIFY(menu->isVisible());
    QAction* a = menu->findChild<QAction*>(QString::fromLatin1(name));
    QVERIFY(a);
    // The click goes to the middle of the item inside the menu, which has a usable position just
    // while the menu is open. That is why visibility is checked first.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
}

void click_list_row(QListWidget* list, int row) {
    // Item rectangles are given in viewport coordinates, so the click is sent to the viewport and
    // not to the list itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

} // namespace

class killfix_code_tabs_test : public QObject {
    Q_OBJECT
private slots:
    void a_base_list_style_switch_reloads_and_reruns() {
        app_session session;
        use_history(shipped_kind_layout(3, 0), 30, false);
        const auto form = open_form();
        tdsh_page* p = show_tab(*form, tdsh_tab::ddtj);
        QComboBox* style = form->page_of<ddtj_page>()->cb_ddtj_style;
        QCOMPARE(p->sg->grid_model()->grid().at(32, 4), std::string("单选公式1"));
        // One step down leads from 单选 to 组六. The grid heading checked before and after shows that
        // the page was run again for the new style.
        QTest::keyClick(style, Qt::Key_Down);
        QCOMPARE(style->currentText(), QStringLiteral("组六"));
        // The style offers up to 120 formulas while 50 are in use.
        QCOMPARE(p->cb_gsgs->count(), 120);
        QCOMPARE(p->cb_gsgs->currentText(), QStringLiteral("50"));
        const QString file = session.path(QStringLiteral("save/tdsh/ddtj_z6%1.txt").arg(cur_cp_index));
        // 1200 lines are ten times the 120 formulas of this style. The file name carries the style
        // and the index of the kind.
        QCOMPARE(line_count(file), 1200);
        const tdsh_grid& g = p->sg->grid_model()->grid();
        // On this page the grid has four columns more than formulas, so 50 formulas give 54
        // columns, and formula 1 stands in column 4.
        QCOMPARE(g.cols, 54);
        QCOMPARE(g.at(32, 4), std::string("组六公式1"));
        QVERIFY(button(p, "b_ddtj_zztz")->isEnabled());
        QVERIFY(button(p, "b_ddtj_more")->isEnabled());
        QVERIFY(session.errors.isEmpty());
    }

    void codes_of_a_row_go_to_the_bets() {
        app_session session;
        use_history(shipped_kind_layout(3, 0), 30, false);
        Tf_zh workbench;
        // The global is pointed at the local form, and the bets sent over are then looked up in
        // the widgets of that form.
        f_zh = &workbench;
        const auto form = open_form();
        tdsh_page* p = show_tab(*form, tdsh_tab::ddtj);
        // 5 is entered twice on purpose: the memo below must list it once.
        store_formulas(p, {QStringLiteral("5"), QStringLiteral("12"), QStringLiteral("5")});

        // The help text still shown: the message, and the bets stay as they were.
        zh_result_count = 7;
        QTest::mouseClick(button(p, "b_ddtj_zztz"), Qt::LeftButton);
        QVERIFY(session.messages.last().startsWith(QStringLiteral("请先在大底图表的某一期点击一下")));
        QCOMPARE(zh_result_count, 7);

        click_cell(p->sg, 1, 4);
        // The codes are padded to three digits, and the repeated 5 appears once: 5, 12, 5 gives
        // 005,012.
        QCOMPARE(p->m_hm->toPlainText(), QStringLiteral("005,012"));
        QTest::mouseClick(button(p, "b_ddtj_zztz"), Qt::LeftButton);
        QCOMPARE(zh_result_count, 2);
        // Bets and their digits are both indexed from 1. The first bet is 005, so its third digit
        // is 5. The second is 012, with 1 in second place and 2 in third.
        QCOMPARE(int(zh_result[1].b[3]), 5);
        QCOMPARE(int(zh_result[2].b[2]), 1);
        QCOMPARE(int(zh_result[2].b[3]), 2);
        QVERIFY(session.messages.last().startsWith(QStringLiteral("已将上面结果栏中号码转至超强组号")));
        // The combination workbench shows the two bets and may filter them further.
        QCOMPARE(named_child<QLabel>(&workbench, "l_zhgl_tzresult")->text(),
                 QStringLiteral("投注结果：共2注"));
        QCOMPARE(named_child<QTableView>(&workbench, "sg_zqresult")->model()->rowCount(), 2);
        // Row 1 is the second bet, 012. Its middle digit is shown with two places, as 01.
        QCOMPARE(named_child<QTableView>(&workbench, "sg_zqresult")->model()->index(1, 2).data().toString(),
                 QStringLiteral("01"));
        QVERIFY(workbench.b_contfilter->isEnabled());

        // An edited memo: two lines join into 5,127.
        p->m_hm->clear();
        QTest::keyClicks(p->m_hm, QStringLiteral("5,12"));
        QTest::keyClick(p->m_hm, Qt::Key_Return);
        QTest::keyClicks(p->m_hm, QStringLiteral("7"));
        QTest::mouseClick(button(p, "b_ddtj_zztz"), Qt::LeftButton);
        // The line break does not separate codes, so 12 and 7 become 127 and the count stays 2
        // instead of rising to 3. The unpadded 5 is accepted as well.
        QCOMPARE(zh_result_count, 2);
        QCOMPARE(int(zh_result[2].b[1]), 1);
        QCOMPARE(int(zh_result[2].b[3]), 7);
        QVERIFY(session.errors.isEmpty());
    }

    void formula_sets_keep_the_style_capacity() {
        app_session session;
        use_history(shipped_kind_layout(3, 0), 30, false);
        const auto form = open_form();
        tdsh_page* p = show_tab(*form, tdsh_tab::ddtj);
        QComboBox* style = form->page_of<ddtj_page>()->cb_ddtj_style;
        QString answer;
        // The hook refers to answer, so each later assignment changes the reply to the next file
        // dialog.
        set_file_dialog_hook([&answer](const file_dialog_request&) { return answer; });

        // 保存公式组: No keeps the formulas in use, Yes the style's whole capacity.
        retype(p->cb_gsgs, QStringLiteral("50"));
        session.answer = false;
        // The plain name gets the extension .txt and lands in the save folder, while whole.txt
        // further down is used as it is.
        answer = QStringLiteral("fifty");
        QTest::mouseClick(p->findChild<QPushButton*>(QStringLiteral("Button18")), Qt::LeftButton);
        QCOMPARE(line_count(session.path(QStringLiteral("save/fifty.txt"))), 50);
        QTest::keyClick(style, Qt::Key_Down);
        QTest::keyClick(style, Qt::Key_Down);
        QCOMPARE(style->currentText(), QStringLiteral("组三"));
        session.answer = true;
        answer = QStringLiteral("whole.txt");
        QTest::mouseClick(p->findChild<QPushButton*>(QStringLiteral("Button18")), Qt::LeftButton);
        // The style 组三 holds 90 formulas, and Yes writes all of them.
        QCOMPARE(line_count(session.path(QStringLiteral("save/whole.txt"))), 90);

        // 导入公式文件 of 150 lines on 组六 keeps the 120 the style's file holds.
        QTest::keyClick(style, Qt::Key_Up);
        QCOMPARE(style->currentText(), QStringLiteral("组六"));
        std::string set;
        // The values run from 2 to 120 and then start again at 1: k = 119 gives 120, k = 120 gives
        // 1 and k = 150 gives 31. The first line is 2, so the imported set can be told from one
        // that simply starts at 1.
        for (int k = 1; k <= 150; ++k)
            set += std::to_string(k % 120 + 1) + "\r\n";
        write_file_atomic(session.path(QStringLiteral("save/set150.txt")).toStdString(), set);
        answer = QStringLiteral("set150.txt");
        QTest::mouseClick(p->findChild<QPushButton*>(QStringLiteral("Button16")), Qt::LeftButton);
        QCOMPARE(p->cb_gsgs->currentText(), QStringLiteral("120"));
        QCOMPARE(p->e_edit->text(), QStringLiteral("2"));
        // 120 formulas plus the four extra columns.
        QCOMPARE(p->sg->grid_model()->grid().cols, 124);
        const QString file = session.path(QStringLiteral("save/tdsh/ddtj_z6%1.txt").arg(cur_cp_index));
        QVERIFY(read_file_bytes(file.toStdString()).starts_with("2\r\n3\r\n"));
        // The file keeps its 1200 lines. The import replaces the formulas at its start and does
        // not cut off the rest.
        QCOMPARE(line_count(file), 1200);
        set_file_dialog_hook(nullptr);
        QVERIFY(session.errors.isEmpty());
    }

    void the_indicator_list_editor_deletes_files_only_on_ok() {
        app_session session;
        use_history(keno_layout, 30, true);
        const auto form = open_form();
        tdsh_page* p = show_tab(*form, tdsh_tab::xtjs);
        QComboBox* list = form->page_of<xtjs_page>()->combo_xtjs_zb;
        QCOMPARE(list->count(), 3);
        const QString first = session.path(QStringLiteral("save/tdsh/杀百位%1.txt").arg(cur_cp_index));
        const QString second = session.path(QStringLiteral("save/tdsh/杀十位%1.txt").arg(cur_cp_index));
        // The content does not matter: this file is there so that a deletion could be noticed. The
        // file of the first indicator already exists once the page has been opened.
        write_file_atomic(second.toStdString(), "x");
        QVERIFY(QFile::exists(first));

        // 删除 then 取消: the tab's list and every file stay.
        on_modal<Tf_zbcollect>([](Tf_zbcollect* d) {
            click_list_row(d->lb_zb, 1);
            QTest::mouseClick(d->Button2, Qt::LeftButton);
            // Within the dialog the entry is gone at once, 3 down to 2, but this is a working copy
            // that 取消 throws away.
            QCOMPARE(d->lb_zb->count(), 2);
            QTest::mouseClick(d->Button6, Qt::LeftButton);
        });
        QTest::mouseClick(button(p, "b_xtjs_zbchoose"), Qt::LeftButton);
        QCOMPARE(list->count(), 3);
        QVERIFY(QFile::exists(second));

        // 删除 百位, 添加 和值 z_hz, moves at both ends, then 确定.
        on_modal<Tf_zbcollect>([](Tf_zbcollect* d) {
            click_list_row(d->lb_zb, 0);
            QTest::mouseClick(d->Button2, Qt::LeftButton);
            // The input dialog opens from within the list editor, so its handler is registered
            // here, before Button1 is clicked.
            on_modal<Tf_zbchoose>([](Tf_zbchoose* c) {
                type_text(c->e_zbcode, QStringLiteral("z_hz"));
                type_text(c->e_zbname, QStringLiteral("和值"));
                QTest::mouseClick(c->b_ok, Qt::LeftButton);
            });
            QTest::mouseClick(d->Button1, Qt::LeftButton);
            // After one deletion two entries are left, so the new one goes to row 2, at the end.
            // Its text is the name, four spaces and the code.
            QCOMPARE(d->lb_zb->item(2)->text(), QStringLiteral("和值    z_hz"));
            click_list_row(d->lb_zb, 0);
            // The first entry is moved up and then the last one down. Neither has anywhere to go,
            // so the order must stay as it is.
            QTest::mouseClick(d->Button3, Qt::LeftButton);
            click_list_row(d->lb_zb, 2);
            QTest::mouseClick(d->Button4, Qt::LeftButton);
            QCOMPARE(d->lb_zb->currentRow(), 2);
            QTest::mouseClick(d->Button5, Qt::LeftButton);
        });
        QTest::mouseClick(button(p, "b_xtjs_zbchoose"), Qt::LeftButton);
        // The scheme file goes away now that the list has been confirmed, whereas the deletion
        // inside the cancelled dialog left its file alone.
        QVERIFY(!QFile::exists(first));
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->itemText(0), QStringLiteral("十位    z_num2"));
        QCOMPARE(list->itemText(2), QStringLiteral("和值    z_hz"));
        // The chosen entry is gone: the first entry is chosen, its schemes loaded and run.
        QCOMPARE(list->currentIndex(), 0);
        QCOMPARE(p->sg->grid_model()->grid().at(0, 3), std::string("十位"));
        // The list file has one line for each of the three entries.
        QCOMPARE(line_count(session.path(QStringLiteral("save/tdsh/xtjs_zb.txt"))), 3);
        QVERIFY(session.errors.isEmpty());
    }

    void the_sorts_reorder_the_used_formulas_and_rewrite_the_file() {
        app_session session;
        use_history(keno_layout, 30, true);
        const auto form = open_form();
        tdsh_page* p = show_tab(*form, tdsh_tab::hmsh);
        store_formulas(p, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                           QStringLiteral("5")});
        const tdsh_grid& g = p->sg->grid_model()->grid();
        std::vector<std::pair<double, std::string>> accuracy;
        for (int i = 1; i <= 5; ++i)
            accuracy.push_back({std::stod(g.at(g.rows - 1, 2 + i)), std::to_string(i)});
        // The sort is stable, so formulas of equal accuracy keep their order. The expected text is
        // exact, which means the menu's sort must treat ties in the same way.
        std::stable_sort(accuracy.begin(), accuracy.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        const std::string path = number_tab_path(tdsh_tab::hmsh, cur_cp_index);
        const std::string before = read_file_bytes(path);

        // The question has more answers than yes and no, so it is served by this hook and not by
        // session.answer. The hook refers to reply, which lets the same hook cancel first and
        // agree later.
        question_answer reply = question_answer::cancel;
        set_question_answer_hook([&reply](const QString&) { return reply; });
        QMenu* pm = form->findChild<QMenu*>(QStringLiteral("pm"));
        QPushButton* more = button(p, "b_hmsh_more");
        QVERIFY(more->isEnabled());
        // The menu opens on the press, and the call returns with it still open, so the item can be
        // clicked next.
        QTest::mousePress(more, Qt::LeftButton);
        click_menu_item(pm, "n_gszqlsort");
        QCOMPARE(read_file_bytes(path), before);

        reply = question_answer::yes;
        QTest::mousePress(more, Qt::LeftButton);
        click_menu_item(pm, "n_gszqlsort");
        std::string expected;
        for (const auto& a : accuracy)
            expected += a.second + "\r\n";
        // Just the five formulas in use are sorted. The sixth line, ref(z_hw,1), must still follow
        // them in its old place.
        QVERIFY(read_file_bytes(path).starts_with(expected + "ref(z_hw,1)\r\n"));
        // The table in memory counts schemes and formulas from 0 and has to show the same order as
        // the file.
        for (int i = 0; i < 5; ++i)
            QCOMPARE(hmsh_fa_texts.slot(0, i), accuracy[static_cast<size_t>(i)].second);

        // 常用指标荐杀 through pm1: the frequency sort needs a row first.
        tdsh_page* x = show_tab(*form, tdsh_tab::xtjs);
        // 9 is entered twice, the others once. Sorting by frequency therefore gives 9, 9, 3, 4, 5,
        // with the single ones in the order typed.
        store_formulas(x, {QStringLiteral("9"), QStringLiteral("3"), QStringLiteral("9"), QStringLiteral("4"),
                           QStringLiteral("5")});
        QMenu* pm1 = form->findChild<QMenu*>(QStringLiteral("pm1"));
        QPushButton* xmore = button(x, "b_xtjs_more");
        // An invalid index leaves the grid without a current cell, which is the state in which the
        // sort asks for a row instead of running.
        x->sg->setCurrentIndex({});
        QTest::mousePress(xmore, Qt::LeftButton);
        click_menu_item(pm1, "N17");
        QCOMPARE(session.messages.last(), QStringLiteral("请先在上面图表中选中排序要依据的那一期所在行。"));
        click_cell(x->sg, 1, 4);
        QTest::mousePress(xmore, Qt::LeftButton);
        click_menu_item(pm1, "N17");
        QCOMPARE(QString::fromStdString(xtjs_fa_texts.slot(0, 0)), QStringLiteral("9"));
        QCOMPARE(QString::fromStdString(xtjs_fa_texts.slot(0, 1)), QStringLiteral("9"));
        QCOMPARE(QString::fromStdString(xtjs_fa_texts.slot(0, 2)), QStringLiteral("3"));
        const QString file = session.path(QStringLiteral("save/tdsh/杀百位%1.txt").arg(cur_cp_index));
        QVERIFY(read_file_bytes(file.toStdString()).starts_with("9\r\n9\r\n3\r\n4\r\n5\r\n"));
        // The hook refers to the local reply, so it has to be removed before this function
        // returns.
        set_question_answer_hook(nullptr);
        QVERIFY2(session.errors.isEmpty(), qPrintable(session.errors.join("|")));
    }
};

REGISTER_APP_TEST(killfix_code_tabs_test);
#include "killfix_code_tabs_test.moc"
