/*
 * Drives the group-condition tabs of the combination form through their buttons, modal dialogs,
 * menu items and text editor, and compares three things: the shared tables zh_hmset and zh_wsset,
 * the list texts built from them, and the files written. The tests start with an app_session, then
 * use_numbers sets the kind and empties both tables, and then the form is built. The tables are
 * globals indexed from 1 while the list widgets count from 0, so list row 0 shows rows[1]. A test
 * that writes a table directly has to call show_selfcond_list before it can select the row in the
 * list.
 */
#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include "app_test_support.h"
#include "combination/globals.h"
#include "combination/ui/chset_editor.h"
#include "combination/ui/combination_form.h"
#include "combination/ui/group_conditions_tab.h"
#include "combination/ui/group_dialogs.h"
#include "core/draw/cp_styles.h"
#include "core/globals.h"
#include "core/text/gbk.h"
#include "widgets/choice_dialogs.h"
#include "widgets/file_dialogs.h"

namespace {

// A kind of bet numbers out of min..max; lotto kinds start at 1, digit kinds at 0.
void use_numbers(int bet, int min, int max) {
    // All of this is global state that outlives the test, so each test sets it again before it
    // builds its form. For example use_numbers(3, 1, 10) gives bets of 3 numbers out of 1 to 10
    // and lotto_type 1, while a minimum of 0 gives lotto_type 0.
    main_min = min;
    main_max = max;
    cp_main_count = main_count = bet;
    cp_styles[cur_cp_index].lotto_type = min == 1 ? 1 : 0;
    clear_zh_hmset();
    clear_zh_wsset();
}

// Ticks exactly the items with the given texts.
void tick(QListWidget* list, const QStringList& texts) {
    // Items not named are unticked, so earlier ticks do not add up. A text that matches no item is
    // passed over silently and shows only in a later check.
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(texts.contains(list->item(i)->text()) ? Qt::Checked : Qt::Unchecked);
}

// The texts come in list order, not in the order of ticking, so expected lists must be written in
// list order.
QStringList checked(QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            out << list->item(i)->text();
    return out;
}

QStringList lines(QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// The group keeps its numbers in slots 1 to n and slot 0 is skipped, so the result can be compared
// with a plain vector such as {2, 5}.
std::vector<int> numbers_of(const tzh_group_cond& g) {
    std::vector<int> out;
    for (int i = 1; i <= g.n; ++i)
        out.push_back(g.numbers[static_cast<size_t>(i)]);
    return out;
}

// While one of these is in scope, file dialogs are answered with its name. The destructor installs
// an empty hook rather than the previous one, so two of them must not be nested.
struct file_answer {
    explicit file_answer(const QString& name) {
        set_file_dialog_hook([name](const file_dialog_request&) { return name; });
    }
    ~file_answer() { set_file_dialog_hook({}); }
};

// Rows count from 0 and must exist, because item() gives null for a row out of range and the call
// on it would crash.
void select_rows(QListWidget* list, std::initializer_list<int> rows) {
    list->clearSelection();
    for (int r : rows)
        list->item(r)->setSelected(true);
}

QAction* menu_item(QMenu* menu, const char* name) {
    return menu->findChild<QAction*>(QString::fromLatin1(name));
}

} // namespace

class group_conditions_test : public QObject {
    Q_OBJECT
private slots:
    void number_groups_add_modify_delete_and_clear() {
        app_session session;
        use_numbers(3, 1, 10);
        Tf_zh form;
        group_conditions_tabs& tabs = *form.group_tabs;

        // OK with nothing ticked is refused; then a group with a fault mark.
        bool refused_shown = false;
        // The handler is registered before the click, because the click does not return until the
        // modal dialog has closed. The refusal is noted in a local and checked outside, since a
        // failed check inside the lambda leaves just the lambda and not the test.
        on_modal<Tf_selfcond>([&](Tf_selfcond* d) {
            QVERIFY(d->label_choosegs->isVisibleTo(d));
            QCOMPARE(d->numbers_list->count(), 10);
            // Bets of 3 numbers give four hit counts to choose from.
            QCOMPARE(d->clb_gs->count(), 4);
            d->b_ok->click();
            refused_shown = d->isVisible();
            tick(d->numbers_list, {"02", "05"});
            tick(d->clb_gs, {"0", "1"});
            d->cb_selfcondrc->setChecked(true);
            d->b_ok->click();
        });
        tabs.b_addanyzh->click();
        QVERIFY(refused_shown);
        // The whole list is compared, so this also shows that the second OK gave no message.
        QCOMPARE(session.messages, QStringList{"未选择号码"});
        QCOMPARE(lines(form.lb_selfcond), QStringList{"号码组: 02 05 ;命中个数: 0 1 容错"});
        QCOMPARE(zh_hmset.count, 1);

        // A group holding a number beyond the kind loses it on modify.
        tzh_group_cond& row = zh_hmset.rows[1];
        // The index expression sets n to 3 as well, so slot 3 becomes the last used one. It gets
        // 12, which is above the maximum of 10.
        row.numbers[row.n = 3] = 12;
        tabs.show_selfcond_list();
        select_rows(form.lb_selfcond, {0});
        QStringList shown;
        on_modal<Tf_selfcond>([&](Tf_selfcond* d) {
            // 12 has no item in the dialog and so cannot be ticked. OK stores what is ticked,
            // which turns {2, 5, 12} into {2, 5}.
            shown = checked(d->numbers_list) + checked(d->clb_gs);
            d->b_ok->click();
        });
        tabs.b_selfcond_modify->click();
        QCOMPARE(shown, (QStringList{"02", "05", "0", "1"}));
        QVERIFY(numbers_of(zh_hmset.rows[1]) == (std::vector<int>{2, 5}));

        // Fault items on the selection and on all.
        zh_hmset.rows[2] = zh_hmset.rows[1];
        // The copy starts without the mark, so the two rows can be told apart once a menu item
        // changes one of them.
        zh_hmset.rows[2].fault_tolerant = 0;
        zh_hmset.count = 2;
        tabs.show_selfcond_list();
        menu_item(tabs.pm_selfcond, "MenuItem19")->trigger();
        QVERIFY(!lines(form.lb_selfcond).join("").contains("容错"));
        select_rows(form.lb_selfcond, {1});
        // List row 1 is table row 2. The expected texts differ just in the mark at the end, which
        // shows that the unselected row was left alone.
        menu_item(tabs.pm_selfcond, "MenuItem14")->trigger();
        QCOMPARE(lines(form.lb_selfcond),
                 (QStringList{"号码组: 02 05 ;命中个数: 0 1 ", "号码组: 02 05 ;命中个数: 0 1 容错"}));
        QVERIFY(menu_item(tabs.pm_selfcond, "MenuItem10")->isEnabled());

        // Delete with nothing selected keeps all; with all selected empties the table.
        form.lb_selfcond->clearSelection();
        tabs.b_selfcondsub->click();
        QCOMPARE(zh_hmset.count, 2);
        select_rows(form.lb_selfcond, {0, 1});
        tabs.b_selfcondsub->click();
        QCOMPARE(zh_hmset.count, 0);
        QCOMPARE(form.lb_selfcond->count(), 0);

        // Clear asks first.
        zh_hmset.count = 1;
        tabs.show_selfcond_list();
        // session.answer is the reply given to the next questions: false has to keep the row, true
        // has to drop it.
        session.answer = false;
        tabs.b_selfcond_clear->click();
        QCOMPARE(zh_hmset.count, 1);
        session.answer = true;
        tabs.b_selfcond_clear->click();
        QCOMPARE(zh_hmset.count, 0);
        QCOMPARE(form.lb_selfcond->count(), 0);
        QCOMPARE(session.questions.last(), QStringLiteral("是否清除出号设置列表中的所有条件？"));
    }

    void tail_groups_and_digit_kinds() {
        app_session session;
        use_numbers(3, 0, 9);
        Tf_zh form;
        group_conditions_tabs& tabs = *form.group_tabs;
        on_modal<Tf_wsset>([&](Tf_wsset* d) {
            tick(d->numbers_list, {"1", "6"});
            tick(d->clb_gs, {"1"});
            d->cb_onlyone->setChecked(true);
            d->b_ok->click();
        });
        tabs.b_wsset_add->click();
        QCOMPARE(lines(form.lb_wsset), QStringList{"尾号组: 1 6 ;命中个数: 1 (重复号码不累加)"});
        // The tick on cb_onlyone ends up as option 1 in the table, and the list shows it as the
        // note in brackets.
        QCOMPARE(zh_wsset.rows[1].option, 1);

        // A digit game offers every digit and stores the digit shown.
        on_modal<Tf_selfcond>([&](Tf_selfcond* d) {
            // The kind runs from 0 to 9, so there are ten items again, but the item at index 9 is
            // now 09 and not 10.
            QCOMPARE(d->numbers_list->count(), 10);
            QCOMPARE(d->numbers_list->item(9)->text(), QStringLiteral("09"));
            tick(d->numbers_list, {"02", "09"});
            tick(d->clb_gs, {"1"});
            d->b_ok->click();
        });
        tabs.b_addanyzh->click();
        QVERIFY(numbers_of(zh_hmset.rows[1]) == (std::vector<int>{2, 9}));
        QCOMPARE(lines(form.lb_selfcond), QStringList{"号码组: 02 09 ;命中个数: 1 "});
    }

    void condition_files_save_and_load() {
        app_session session;
        use_numbers(3, 1, 10);
        Tf_zh form;
        group_conditions_tabs& tabs = *form.group_tabs;
        // The tables are filled without refreshing the lists, so the export below has to take its
        // content from the tables.
        zh_hmset.count = 1;
        zh_hmset.rows[1].numbers[zh_hmset.rows[1].n = 1] = 5;
        zh_hmset.rows[1].values = {0, 1};
        zh_hmset.rows[1].fault_tolerant = 1;
        zh_wsset.count = 1;
        zh_wsset.rows[1].numbers[zh_wsset.rows[1].n = 1] = 3;
        zh_wsset.rows[1].values = {2};
        zh_wsset.rows[1].option = 1;
        {
            // Both buttons get the same name without an extension. Each adds its own, .chs or
            // .whs, and that alone keeps the two files apart.
            file_answer a(session.path("groups"));
            tabs.b_chset_dc->click();
            tabs.Button1->click();
        }
        QFile chs(session.path("groups.chs"));
        QVERIFY(chs.open(QIODevice::ReadOnly));
        // One line holds the two-digit numbers, an equals sign, the hit counts and the optional
        // mark. It is encoded in GBK and ends in CRLF.
        QCOMPARE(chs.readAll(), QByteArray::fromStdString(utf8_to_gbk("05=0 1 容错\r\n")));
        QVERIFY(QFile::exists(session.path("groups.whs")));

        // Load: overwrite, then append.
        {
            file_answer a(session.path("groups.chs"));
            // Yes replaces the table, so 1 row stays 1. No appends, so 1 + 1 gives 2, and the
            // equal group is not merged.
            session.answer = true;
            tabs.b_chset_dr->click();
            QCOMPARE(zh_hmset.count, 1);
            session.answer = false;
            tabs.b_chset_dr->click();
            QCOMPARE(zh_hmset.count, 2);
        }
        QCOMPARE(form.lb_selfcond->count(), 2);
        QCOMPARE(session.questions.last(),
                 QStringLiteral("如果需覆盖载入请选“是”，如果需追加载入请选“否”。"));
        {
            file_answer a(session.path("groups.whs"));
            session.answer = true;
            tabs.Button2->click();
        }
        QCOMPARE(lines(form.lb_wsset), QStringList{"尾号组: 3 ;命中个数: 2 (重复尾数不累加)"});

        // A bad file changes nothing, and nothing is asked.
        QFile bad(session.path("bad.chs"));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        // The first line is valid. An unchanged count of 2 therefore shows that good lines are not
        // stored before the whole file has been checked.
        bad.write("01=1\r\n02 03\r\n");
        bad.close();
        const qsizetype asked = session.questions.size();
        {
            file_answer a(session.path("bad.chs"));
            tabs.b_chset_dr->click();
        }
        QCOMPARE(session.messages.last(), QStringLiteral("第2行没有=或:作为分隔符"));
        QCOMPARE(session.questions.size(), asked);
        QCOMPARE(zh_hmset.count, 2);
        QCOMPARE(form.lb_selfcond->count(), 2);
    }

    void the_text_editor_writes_back() {
        app_session session;
        use_numbers(3, 1, 10);
        Tf_zh form;
        form.show();
        group_conditions_tabs& tabs = *form.group_tabs;
        zh_hmset.count = 1;
        // Setting n to 2 happens inside the index. The editor is expected to show 12 as stored,
        // although the kind ends at 10.
        zh_hmset.rows[1].numbers[zh_hmset.rows[1].n = 2] = 12;
        zh_hmset.rows[1].numbers[1] = 5;
        zh_hmset.rows[1].values = {0, 1};
        zh_hmset.rows[1].fault_tolerant = 1;
        tabs.show_selfcond_list();
        tabs.b_chset_jsb->click();
        QVERIFY(f_chset_jsb && f_chset_jsb->isVisible());
        Tf_chset_jsb& ed = *f_chset_jsb;
        QVERIFY(!ed.isModal());
        QVERIFY(ed.windowFlags().testFlag(Qt::Tool));
        QVERIFY(ed.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(ed.windowTitle(), QStringLiteral("出号设置(记事版)"));
        QCOMPARE(ed.m_chset->toPlainText(), QStringLiteral("05 12=0 1 容错"));

        // Button3 swaps the two sides of each line, so pressing it twice gives back the first
        // text. Button4 then strips the mark.
        ed.Button3->click();
        QCOMPARE(ed.m_chset->toPlainText(), QStringLiteral("0 1 容错=05 12"));
        ed.Button3->click();
        ed.Button4->click();
        QCOMPARE(ed.m_chset->toPlainText(), QStringLiteral("05 12=0 1"));

        // A bad line leaves the table and its list as they were.
        ed.m_chset->setPlainText(QStringLiteral("01=1\n\n02 03"));
        ed.b_okClick();
        QCOMPARE(session.messages.last(), QStringLiteral("第2行没有=或:作为分隔符"));
        QCOMPARE(zh_hmset.count, 1);
        QCOMPARE(form.lb_selfcond->count(), 1);
        QVERIFY(ed.isVisible());

        // Both separators are accepted, and a range of hit counts is spelled out: 03:0-1 becomes
        // number 03 with counts 0 and 1.
        ed.m_chset->setPlainText(QStringLiteral("01 02=1 容错\n03:0-1"));
        ed.b_ok->click();
        QVERIFY(!ed.isVisible());
        QCOMPARE(lines(form.lb_selfcond),
                 (QStringList{"号码组: 01 02 ;命中个数: 1 容错", "号码组: 03 ;命中个数: 0 1 "}));

        // An empty memo empties the table.
        tabs.b_chset_jsb->click();
        ed.m_chset->clear();
        ed.b_ok->click();
        QCOMPARE(zh_hmset.count, 0);
        QCOMPARE(form.lb_selfcond->count(), 0);
        // The editor is reached through a global and survives its closing, so the test deletes it
        // itself.
        delete f_chset_jsb;
    }
};

REGISTER_APP_TEST(group_conditions_test);

#include "group_conditions_test.moc"
