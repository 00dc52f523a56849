/*
 * Exercises the custom conditions of the workbench: adding, changing, deleting and sorting them
 * through its dialogs and menu, and importing them through the addfor calls. Each dialog is
 * answered by a handler registered before the call that opens it. The results are checked in three
 * places that must agree: the global tables, the list lines and the last message. Tables count
 * from 1 and list rows from 0, so list row 1 shows node 2. The tests also watch the cursor of
 * work_dm, which an import has to leave where it was.
 */
#include <QAction>
#include <QCheckBox>
#include <QHelpEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolTip>
#include <QtTest>

#include "app_test_support.h"
#include "combination/globals.h"
#include "combination/ui/combination_form.h"
#include "combination/ui/group_dialogs.h"
#include "combination/ui/value_picker_dialog.h"
#include "core/draw/cp_styles.h"
#include "core/globals.h"
#include "named_controls.h"
#include "widgets/choice_dialogs.h"
#include "widgets/indicator_dialogs.h"
#include "widgets/questions.h"

namespace {

// Returns the lines in list order, so one comparison covers their number, order and wording.
QStringList lines(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Sets every row one way or the other, so boxes that were ticked when the dialog opened are
// cleared. A text that matches no row is passed over silently.
void tick(QListWidget* list, const QStringList& texts) {
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(texts.contains(list->item(i)->text()) ? Qt::Checked : Qt::Unchecked);
}

// Takes list rows, which count from 0, and drops the previous selection first.
void select_rows(QListWidget* list, std::initializer_list<int> rows) {
    list->clearSelection();
    for (int r : rows)
        list->item(r)->setSelected(true);
}

QAction* item(Tf_zh& form, const char* name) {
    return form.pm_selfzb->findChild<QAction*>(QString::fromLatin1(name));
}

// Writes straight to the global table and raises the count when i lies beyond it, but never lowers
// it. The list does not follow by itself: call refill_selfzb_list before reading or selecting
// lines.
void put_custom(int32_t i, const std::string& name, const std::string& formula, std::vector<int32_t> values,
                bool tolerant = false) {
    tselfzbnode& n = zh_selfzb.node(i);
    n.name = name;
    n.formula = formula;
    n.values = std::move(values);
    n.fault_tolerant = tolerant ? 1 : 0;
    zh_selfzb.count = std::max(zh_selfzb.count, i);
}

void clear_second_tables() {
    for (tselfzb* t : {&zh_blue_selfzb, &zh_fq_selfzb}) {
        // The count is the loop's bound, so the nodes are cleared before it is set to 0.
        for (int32_t i = 1; i <= t->count; ++i)
            t->node(i).clear();
        t->count = 0;
    }
}

} // namespace

class custom_conditions_test : public QObject {
    Q_OBJECT
private slots:
    void add_modify_delete_and_the_menu() {
        app_session session;
        use_lotto_kind(3, 12, "原始玩法");
        Tf_zh form;
        QVERIFY(form.b_addfz->isEnabled());
        QVERIFY(item(form, "n_selfzb_selectto")->isEnabled());

        // Add: the chooser, then the picker over the formula's range on the working table.
        QString picker_caption;
        // The picker opens only after the chooser is confirmed, so its handler is registered
        // inside the chooser's handler, before OK is clicked.
        on_modal<Tf_zbchoose>([&](Tf_zbchoose* chooser) {
            // The stray blanks are deliberate: the formula must be stored as z_hz and the name
            // must show as 和值.
            chooser->e_zbcode->setText(QStringLiteral("z_ hz"));
            chooser->e_zbname->setText(QStringLiteral(" 和值 "));
            on_modal<Tf_getchoiceextend_plus>([&](Tf_getchoiceextend_plus* d) {
                picker_caption = d->windowTitle();
                d->check_values({20, 21});
                d->cb_selfzbrc->setChecked(true);
                d->b_ok->click();
            });
            chooser->b_ok->click();
        });
        form.b_addselfzb->click();
        QCOMPARE(picker_caption, QStringLiteral("和值(取值选择)"));
        QCOMPARE(lines(form.lb_selfzb), QStringList{QStringLiteral("和值 容错 取值: 20 21 ")});
        QCOMPARE(zh_selfzb.count, 1);
        QCOMPARE(zh_selfzb.node(1).formula, std::string("z_hz"));

        // Modify keeps stored values outside the range (here below 0 and above 2000).
        put_custom(2, "", "z_num1", {-5, 3000}, true);
        form.refill_selfzb_list();
        // List row 1 is node 2, the one with values outside the range.
        select_rows(form.lb_selfzb, {1});
        std::vector<int32_t> shown;
        on_modal<Tf_getchoiceextend_plus>([&](Tf_getchoiceextend_plus* d) {
            // The picker must already show both stored values. OK is then clicked without a
            // change, so losing either one would show in the node.
            shown = d->checked_values();
            QCOMPARE(d->windowTitle(), QStringLiteral("(取值选择)"));
            d->b_ok->click();
        });
        form.b_selfzb_modify->click();
        QVERIFY(shown == (std::vector<int32_t>{-5, 3000}));
        QVERIFY(zh_selfzb.node(2).values == (std::vector<int32_t>{-5, 3000}));
        // The condition has no name, so its line starts with the formula instead, and the picker's
        // caption above has nothing before the bracket.
        QCOMPARE(form.lb_selfzb->item(1)->text(), QStringLiteral("z_num1  容错 取值: -5 3000 "));

        // Fault marks on the selection and on all; a packed group shows its name alone.
        put_custom(3, "组E|1", "combine_cond(1)", {1});
        form.refill_selfzb_list();
        select_rows(form.lb_selfzb, {0});
        // Only the first line is selected: it loses its fault mark while the second keeps its own.
        item(form, "n_selfzb_selnorc")->trigger();
        QCOMPARE(lines(form.lb_selfzb),
                 (QStringList{QStringLiteral("和值 取值: 20 21 "),
                              QStringLiteral("z_num1 容错 取值: -5 3000 "), QStringLiteral("组E|1")}));
        item(form, "n_selfzb_allrc")->trigger();
        QVERIFY(zh_selfzb.node(1).fault_tolerant && zh_selfzb.node(3).fault_tolerant);

        // Modify without a selection says so.
        form.lb_selfzb->clearSelection();
        form.b_selfzb_modify->click();
        QCOMPARE(session.messages.last(), QStringLiteral("请先在自定义指标列表框中选择一项要修改的条件"));

        // Delete: none selected keeps all, the middle one closes the gap, all selected empties.
        form.b_deleteselfzb->click();
        // Nothing is selected after the failed modify, so all three conditions must survive the
        // click.
        QCOMPARE(zh_selfzb.count, 3);
        select_rows(form.lb_selfzb, {1});
        form.b_deleteselfzb->click();
        QCOMPARE(zh_selfzb.count, 2);
        // The former third condition has moved up into the second place, so no empty node is left
        // between them.
        QCOMPARE(form.lb_selfzb->item(1)->text(), QStringLiteral("组E|1"));
        select_rows(form.lb_selfzb, {0, 1});
        form.b_deleteselfzb->click();
        QCOMPARE(zh_selfzb.count, 0);
        QCOMPARE(form.lb_selfzb->count(), 0);

        // Sort: Cancel changes nothing, Yes puts the largest removal first; clear asks first.
        put_custom(1, "a", "z_num1", {1});
        put_custom(2, "b", "z_num1", {8});
        form.refill_selfzb_list();
        // Sorting asks a question with a cancel answer and has its own hook, apart from the
        // yes-or-no hook used for clearing.
        set_question_answer_hook([](const QString&) { return question_answer::cancel; });
        item(form, "N27")->trigger();
        QCOMPARE(zh_selfzb.node(1).name, std::string("a"));
        set_question_answer_hook([](const QString&) { return question_answer::yes; });
        item(form, "N27")->trigger();
        // Condition b was stored second, so finding it first proves that the table was reordered.
        QCOMPARE(lines(form.lb_selfzb).first(), QStringLiteral("b 取值: 8 "));
        // This hook notes the question itself, so that its wording can be checked, and answers no.
        set_question_hook([&](const QString& q) {
            session.questions << q;
            return false;
        });
        item(form, "N30")->trigger();
        QCOMPARE(session.questions.last(), QStringLiteral("是否清除自定义指标条件列表中的所有条件？"));
        QCOMPARE(zh_selfzb.count, 2);
        set_question_hook([](const QString&) { return true; });
        item(form, "N30")->trigger();
        QCOMPARE(zh_selfzb.count, 0);
        QCOMPARE(form.lb_selfzb->count(), 0);
    }

    void a_formula_that_does_not_compile_stores_nothing_and_keeps_the_cursor() {
        app_session session;
        use_lotto_kind(3, 12, "原始玩法");
        Tf_zh form;
        // Record 4 is a known starting point: if compiling the formula moved the cursor and did
        // not put it back, the checks below would see it.
        work_dm->set_rec_no(4);
        on_modal<Tf_zbchoose>([&](Tf_zbchoose* chooser) {
            chooser->e_zbcode->setText(QStringLiteral("nosuchindicator("));
            chooser->b_ok->click();
        });
        form.b_addselfzb->click();
        QCOMPARE(session.messages, QStringList{QStringLiteral("无权限使用该指标，或指标有误")});
        QCOMPARE(zh_selfzb.count, 0);
        QCOMPARE(work_dm->rec_no(), 4);
        // The import takes the same bad formula without the chooser and must also leave the list
        // and the cursor alone.
        form.addforselfzb("nosuchindicator(", "x");
        QCOMPARE(work_dm->rec_no(), 4);
        QCOMPARE(form.lb_selfzb->count(), 0);
    }

    void the_hint_names_the_line() {
        app_session session;
        use_lotto_kind(3, 12, "原始玩法");
        Tf_zh form;
        form.resize(900, 600);
        form.show();
        put_custom(1, "和值", "z_hz", {20});
        put_custom(2, "奇数", "z_jsgs", {1});
        form.refill_selfzb_list();
        QWidget* tab = form.lb_selfzb->parentWidget();
        auto* pages = form.PageControl2;
        // The list sits on a tab page, which has to be the current one for its rows to be on
        // screen.
        pages->setCurrentWidget(tab);
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QRect r = form.lb_selfzb->visualItemRect(form.lb_selfzb->item(1));
        // The event is built by hand, which spares the hover delay. It goes to the viewport,
        // because that is where an item view receives its mouse and help events, and its position
        // is in viewport coordinates.
        QHelpEvent help(QEvent::ToolTip, r.center(), form.lb_selfzb->viewport()->mapToGlobal(r.center()));
        QApplication::sendEvent(form.lb_selfzb->viewport(), &help);
        // The tip may need a turn of the event loop to appear, so this waits instead of checking
        // once.
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QStringLiteral("奇数 取值: 1 \n当前行:2 总行数:2"));
        // Hidden again so that the tip does not stay up into the next test.
        QToolTip::hideText();
    }

    void the_imports() {
        app_session session;
        use_lotto_kind(5, 12, "原始玩法");
        Tf_zh form;
        // The tables of the second area are global as well, and the later check for a count of 1
        // needs them empty at the start.
        clear_second_tables();
        // Imports read the draws through this table; record 3 must be current again after both
        // Cancel and OK.
        work_dm->set_rec_no(3);

        // A blank formula: no dialog, no message.
        form.addforselfzb("   ", "空");
        QVERIFY(session.messages.isEmpty());
        QCOMPARE(zh_selfzb.count, 0);

        // Cancel appends nothing.
        on_modal<Tf_getchoiceextend_plus>([](Tf_getchoiceextend_plus* d) { d->reject(); });
        form.addforselfzb("z_hz", "和值");
        QCOMPARE(zh_selfzb.count, 0);
        QVERIFY(session.messages.isEmpty());
        QCOMPARE(work_dm->rec_no(), 3);

        // OK: the name box as the user left it, the line and the message.
        on_modal<Tf_getchoiceextend_plus>([](Tf_getchoiceextend_plus* d) {
            // For the main area the name typed in the picker replaces the one passed in, so the
            // line and the message say 和值二.
            d->e_zbmm->setText(QStringLiteral("和值二"));
            d->check_values({30});
            d->b_ok->click();
        });
        form.addforselfzb(" z_hz ", "和值");
        QCOMPARE(zh_selfzb.count, 1);
        QCOMPARE(form.lb_selfzb->count(), 1);
        QCOMPARE(lines(form.lb_selfzb), QStringList{QStringLiteral("和值二 取值: 30 ")});
        QCOMPARE(session.messages.last(), QStringLiteral("过滤条件设置结果是：和值二 取值: 30 "
                                                         "。现已成功导出到超强组号的自定义指标条件中。如果点"
                                                         "击超强组号中的过滤按钮即可得到组号结果。"));
        QCOMPARE(work_dm->rec_no(), 3);

        // A full table refuses.
        zh_selfzb.count = tselfzb::capacity;
        // Raising the count alone is enough to look full, without filling the nodes. It goes back
        // to 1 afterwards, the number of conditions really stored.
        form.addforselfzb("z_hz", "和值");
        QCOMPARE(session.messages.last(), QStringLiteral("最多可添加2000个自定义指标条件"));
        zh_selfzb.count = 1;

        // Number group and tail group.
        on_modal<Tf_selfcond>([](Tf_selfcond* d) {
            // Two numbers and two hit counts are ticked, and the line lists both sets.
            tick(d->numbers_list, {"05", "12"});
            tick(d->clb_gs, {"0", "1"});
            d->b_ok->click();
        });
        form.addforselfcond();
        QCOMPARE(zh_hmset.count, 1);
        QCOMPARE(lines(form.lb_selfcond), QStringList{QStringLiteral("号码组: 05  12  ;命中个数: 0  1  ")});
        QCOMPARE(session.messages.last(),
                 QStringLiteral("过滤条件设置结果是：号码组: 05  12  ;命中个数: 0  1  "
                                "。现已成功导出到超强组号的出号设置条件列表中"));
        // Cancel comes first, so the count of 1 further down belongs to the confirmed dialog
        // alone.
        on_modal<Tf_wsset>([](Tf_wsset* d) { d->reject(); });
        form.addforselfcond_ws();
        QCOMPARE(zh_wsset.count, 0);
        on_modal<Tf_wsset>([](Tf_wsset* d) {
            tick(d->numbers_list, {"0", "5"});
            tick(d->clb_gs, {"1"});
            // The tolerance box is cleared explicitly, so the expected line carries no fault mark
            // whatever state the dialog opens with.
            d->cb_selfcond_ws_rc->setChecked(false);
            d->cb_onlyone->setChecked(true);
            d->b_ok->click();
        });
        form.addforselfcond_ws();
        QCOMPARE(zh_wsset.count, 1);
        QCOMPARE(lines(form.lb_wsset),
                 QStringList{QStringLiteral("尾号组: 0 5 ;命中个数: 1 (相同尾数仅计算一次)")});
        // The same trick as above, for the limit of 1000 number groups.
        zh_hmset.count = 1000;
        form.addforselfcond();
        QCOMPARE(session.messages.last(), QStringLiteral("最多可添加1000个自设条件"));
        zh_hmset.count = 1;

        // The second area: none, one number, two numbers.
        sub_count = 0;
        form.addforfqselfzb("z_hz", "和值");
        QCOMPARE(session.messages.last(), QStringLiteral("本彩种没有副区"));
        // The caption is part of the message below, so it is set to a known text.
        cp_styles[cur_cp_index].sub_caption = "蓝号";
        // One number in the second area leads to zh_blue_selfzb and its list, two lead to
        // zh_fq_selfzb. Each pass fills a different table, so both expect a count of 1.
        for (int subs : {1, 2}) {
            sub_count = subs;
            on_modal<Tf_getchoiceextend_plus>([](Tf_getchoiceextend_plus* d) {
                // Unlike in the main area, the name typed here is not used: the line still shows
                // the 和值 that was passed in.
                d->e_zbmm->setText(QStringLiteral("改过的名字"));
                d->check_values({30, 31});
                d->b_ok->click();
            });
            form.addforfqselfzb("z_hz", "和值");
            auto* list = named_child<QListWidget>(&form, subs == 1 ? "lb_lhgl_selfzb" : "lb_fqgl_selfzb");
            const tselfzb& table = subs == 1 ? zh_blue_selfzb : zh_fq_selfzb;
            QCOMPARE(table.count, 1);
            QCOMPARE(lines(list), QStringList{QStringLiteral("和值 取值: 30 31 ")});
            QCOMPARE(session.messages.last(),
                     QStringLiteral("过滤条件设置结果是：和值 取值: 30 31 "
                                    "。现已成功导出到超强组号的蓝号自定义指标条件中。如果点击超强组号中的过滤"
                                    "按钮即可得到组号结果。"));
        }
        // Filling the list again must replace its line, not add a second one.
        form.refill_fq_selfzb_list();
        QCOMPARE(named_child<QListWidget>(&form, "lb_fqgl_selfzb")->count(), 1);
        sub_count = 0;
        clear_second_tables();

        // A digit kind stores the digit shown, 9 included.
        main_min = 0;
        main_max = 9;
        // Type 0 with the range 0 to 9 stands for a digit kind here; the style is global, so type
        // 1 is put back at the end.
        cp_styles[cur_cp_index].lotto_type = 0;
        on_modal<Tf_selfcond>([](Tf_selfcond* d) {
            tick(d->numbers_list, {"09"});
            tick(d->clb_gs, {"0"});
            d->b_ok->click();
        });
        form.addforselfcond();
        // The group from before is still in the table, so the new one is row 2.
        QCOMPARE(zh_hmset.count, 2);
        // The ticked 09 must be stored as 9, with no shift by one although the range starts at 0.
        QCOMPARE(int(zh_hmset.rows[2].numbers[1]), 9);
        cp_styles[cur_cp_index].lotto_type = 1;
    }
};

REGISTER_APP_TEST(custom_conditions_test);

#include "custom_conditions_test.moc"
