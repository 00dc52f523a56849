/*
 * Drives the condition group dialog Tf_tjfz, first on its own and then through Tf_zh, and compares
 * its list lines, messages, captions and stored formulas with fixed texts. A click that opens a
 * modal dialog blocks until that dialog closes, so the handler that fills it in and closes it is
 * registered with on_modal before the click. The conditions live in the globals zh_selfzb and
 * zh_hmset, both counted from 1; tests write entries there directly and then have the form refresh
 * its list. Entries left behind would reach later tests, so the tests that fill these globals
 * clear them before and after use.
 */
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

#include "app_test_support.h"
#include "combination/cond_groups.h"
#include "combination/globals.h"
#include "combination/ui/combination_form.h"
#include "combination/ui/cond_group_dialog.h"
#include "combination/ui/group_conditions_tab.h"
#include "combination/ui/value_picker_dialog.h"
#include "core/globals.h"
#include "core/text/atomic_file.h"
#include "viewer/ui/indicator_viewer_form.h"
#include "widgets/file_dialogs.h"
#include "widgets/indicator_dialogs.h"

namespace {

QStringList lines(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Earlier selections are dropped first, so the rows given are the whole selection. The row numbers
// start at 0 and must exist, because item() returns null for others.
void select_rows(QListWidget* list, std::initializer_list<int> rows) {
    list->clearSelection();
    for (int r : rows)
        list->item(r)->setSelected(true);
}

// Looks the action up by object name among all descendants, so a test can trigger it without
// showing its menu. A name that doesn't match gives null, which the callers don't test for.
QAction* action(QObject* owner, const char* name) {
    return owner->findChild<QAction*>(QString::fromLatin1(name));
}

// Appends at count + 1, since the nodes are counted from 1. The node is cleared before it is
// filled, so that nothing from an earlier entry in the same slot shows through.
void put_custom(const std::string& name, const std::string& formula, std::vector<int32_t> values) {
    tselfzbnode& n = zh_selfzb.node(++zh_selfzb.count);
    n.clear();
    n.name = name;
    n.formula = formula;
    n.values = std::move(values);
}

// The nodes are cleared while count still gives their range; setting it to 0 first would leave the
// loop nothing to do.
void clear_custom() {
    for (int32_t i = 1; i <= zh_selfzb.count; ++i)
        zh_selfzb.node(i).clear();
    zh_selfzb.count = 0;
}

// Builds an entry that pack_cond_group made, as opposed to the plain ones from put_custom. The
// settings other than the caption keep their defaults.
tselfzbnode group_entry(const std::string& caption) {
    const cond_group_member m{"g", "z_num1", {1}};
    cond_group g;
    g.settings.caption = caption;
    g.members = {m};
    return pack_cond_group(g);
}

// The viewer's caption while it is open, the viewer closed again.
QString viewer_caption_of(const std::function<void()>& open) {
    if (!f_zbpxz)
        f_zbpxz = new Tf_zbpxz(QStringLiteral("f_zbpxz"));
    f_zbpxz->value_column = 23;
    QString caption;
    // The timer fires once the viewer's own event loop runs inside open(), reads the title and
    // ends that loop with done(0). It must be armed before open(), which doesn't return while the
    // viewer is up, and open() has to run an event loop because the lambda writes to a local
    // variable.
    QTimer::singleShot(0, f_zbpxz, [&] {
        caption = f_zbpxz->windowTitle();
        f_zbpxz->done(0);
    });
    open();
    return caption;
}

} // namespace

class cond_group_dialog_test : public QObject {
    Q_OBJECT
private slots:
    void the_dialog_buttons_and_their_messages() {
        app_session session;
        use_lotto_kind(5, 12, "原始玩法");
        Tf_tjfz d;
        // With an empty group nothing can be selected, so modify, delete and analyse each answer
        // with their own message instead of opening a dialog.
        d.clear_group();
        d.b_modify->click();
        d.b_delete->click();
        d.n_zbpx->trigger();
        QCOMPARE(
            session.messages,
            (QStringList{QStringLiteral("请先在右边的条件列表框中选择一项要修改的条件"),
                         QStringLiteral("请先在右边条件列表框中选择一项要删除的条件"),
                         QStringLiteral("请先在右边列表中选中一个条件，再对这个条件所用指标进行剖析.")}));

        // Add: the chooser, then the picker without its fault box; a nameless member takes the formula.
        bool fault_box_shown = true;
        // The handlers are nested because the picker opens from the chooser's OK: the inner one
        // has to be in place before that click. fault_box_shown starts as true, so a picker that
        // never opens fails the check below too.
        on_modal<Tf_zbchoose>([&](Tf_zbchoose* chooser) {
            chooser->e_zbcode->setText(QStringLiteral("z_num1"));
            on_modal<Tf_getchoiceextend_plus>([&](Tf_getchoiceextend_plus* p) {
                fault_box_shown = p->cb_selfzbrc->isVisible();
                p->check_values({1, 2});
                p->b_ok->click();
            });
            chooser->b_ok->click();
        });
        d.b_add->click();
        QVERIFY(!fault_box_shown);
        QCOMPARE(lines(d.lb_tjfz), QStringList{QStringLiteral("z_num1 取值: 1 2 ")});
        QCOMPARE(d.l_count->text(), QStringLiteral("1"));

        // Modify renames the line, not the member.
        select_rows(d.lb_tjfz, {0});
        on_modal<Tf_getchoiceextend_plus>([](Tf_getchoiceextend_plus* p) {
            QVERIFY(!p->cb_selfzbrc->isVisible());
            p->e_zbmm->setText(QStringLiteral("首号"));
            // The picker opens with the member's values 1 and 2 already checked, and check_values
            // adds to them, which is why the line below reads 1 2 3.
            p->check_values({3});
            p->b_ok->click();
        });
        d.b_modify->click();
        QCOMPARE(lines(d.lb_tjfz), QStringList{QStringLiteral("首号 取值: 1 2 3 ")});
        QCOMPARE(d.members().at(0).name, std::string("z_num1"));

        // A caption with "{" is refused at OK; an empty list closes as cancel.
        d.e_fzcaption->setText(QStringLiteral("a{b"));
        // -1 is neither Rejected (0) nor Accepted (1). Finding it unchanged after the click shows
        // that OK left the dialog open.
        d.setResult(-1);
        d.b_ok->click();
        QCOMPARE(session.messages.last(), QStringLiteral("条件分组命名中不能含有“{”"));
        QCOMPARE(d.result(), -1);
        d.b_clear->click();
        QCOMPARE(d.l_count->text(), QStringLiteral("0"));
        d.b_ok->click();
        QCOMPARE(d.result(), int(QDialog::Rejected));
    }

    void group_files_save_load_and_refuse_broken_ones() {
        app_session session;
        use_lotto_kind(5, 12, "原始玩法");
        Tf_tjfz d;
        cond_group g;
        // These settings are checked again after the file round trip: true returns as cb_rc
        // checked, false as rb_exclude checked, and 1 and 2 as the two ends of the fault range.
        g.settings = {"大小", true, false, 1, 2};
        cond_group_member m{"和值", "z_num1", {1, 2}};
        g.members = {m};
        d.show_group(g);
        const QString path = session.path(QStringLiteral("g.fz"));
        QString title;
        // The hook stands in for the file dialog and stays in force until it is replaced. It
        // captures locals by reference, so it is taken out with an empty hook before they go out
        // of scope.
        set_file_dialog_hook([&](const file_dialog_request& r) {
            title = r.title;
            return path;
        });
        d.b_save->click();
        QCOMPARE(title, QStringLiteral("保存条件分组"));
        QVERIFY(file_exists(path.toStdString()));

        // A broken file changes nothing and names its line.
        write_file_atomic(session.path(QStringLiteral("bad.fz")).toStdString(), "g\r\n0\r\n1\r\nx\r\n1\r\n");
        d.clear_group();
        d.add_member(m);
        set_file_dialog_hook([&](const file_dialog_request& r) {
            title = r.title;
            return session.path(QStringLiteral("bad.fz"));
        });
        d.b_load->click();
        QCOMPARE(title, QStringLiteral(" 打开条件分组存储文件"));
        QVERIFY(session.messages.last().startsWith(QStringLiteral("条件分组文件第4行有误")));
        QCOMPARE(lines(d.lb_tjfz), QStringList{QStringLiteral("和值 取值: 1 2 ")});
        QVERIFY(d.e_fzcaption->text().isEmpty());

        // The good file comes back whole; a member added after it follows it.
        set_file_dialog_hook([&](const file_dialog_request&) { return path; });
        d.b_load->click();
        set_file_dialog_hook({});
        QCOMPARE(d.e_fzcaption->text(), QStringLiteral("大小"));
        QVERIFY(d.cb_rc->isChecked());
        QVERIFY(d.rb_exclude->isChecked());
        QCOMPARE(d.e_rcfrom->value(), 1);
        QCOMPARE(d.e_rcto->value(), 2);
        m.name = "跨度";
        d.add_member(m);
        QCOMPARE(lines(d.lb_tjfz),
                 (QStringList{QStringLiteral("和值 取值: 1 2 "), QStringLiteral("跨度 取值: 1 2 ")}));
        // Loading replaces the member that was there before: one from the file plus the one added
        // afterwards make 2, where appending would give 3. The dialog's rows are counted in this
        // global list.
        QCOMPARE(zh_cond_group.count, 2);
    }

    void charts_open_the_viewer_with_their_captions() {
        app_session session;
        use_lotto_kind(5, 12, "原始玩法");
        Tf_tjfz d;
        cond_group g;
        // The lower end keeps its default, which the history caption below shows as 0: 0<=组内容错<=1.
        g.settings.to = 1;
        for (const char* f : {"z_num1", "z_num2"})
            g.members.push_back({f, f, {1}});
        d.show_group(g);
        // A record position is set so that the last check can show that four chart runs left it
        // where it was.
        work_dm->set_rec_no(7);
        // The selection matters for the first two charts, which name z_num2 alone. The next two
        // cover both members in spite of it.
        select_rows(d.lb_tjfz, {1});
        QCOMPARE(viewer_caption_of([&] { d.n_zbpx->trigger(); }), QStringLiteral("z_num2(过滤助手)"));
        QCOMPARE(viewer_caption_of([&] { d.n_selectrczs->trigger(); }),
                 QStringLiteral("[z_num2] 共1个条件的容错助手(即错误个数))"));
        QCOMPARE(viewer_caption_of([&] { d.n_allrczs->trigger(); }),
                 QStringLiteral("[z_num1],[z_num2] 共2个条件的容错助手(即错误个数))"));
        QCOMPARE(viewer_caption_of([&] { d.b_historyrorw->click(); }),
                 QStringLiteral("[z_num1],[z_num2] 0<=组内容错<=1 历史对错(0代表错误,1代表正确)"));
        QCOMPARE(work_dm->rec_no(), 7);
        // Later tests must not find a viewer ready to open.
        delete f_zbpxz;
    }

    void packing_custom_conditions_and_modifying_the_group() {
        app_session session;
        use_lotto_kind(5, 12, "原始玩法");
        Tf_zh form;
        clear_custom();
        // The four entries are a plain one, a packed group, a nameless one and one that stays
        // unselected. Between them they show what is packed, what is refused and what is left
        // alone.
        put_custom("a", "z_num1", {1, 2});
        zh_selfzb.node(++zh_selfzb.count) = group_entry("old");
        put_custom("", "z_num2", {3});
        put_custom("c", "z_num3", {4});
        form.refill_selfzb_list();
        // Starts from another page, so that the check on currentWidget() further down shows that
        // packing switched to the page with the custom list.
        form.PageControl2->setCurrentIndex(0);
        select_rows(form.lb_selfzb, {0, 1, 2});

        QStringList shown;
        on_modal<Tf_tjfz>([&](Tf_tjfz* d) {
            shown = lines(d->lb_tjfz);
            d->e_rcto->setValue(1);
            d->e_fzcaption->setText(QStringLiteral("三"));
            d->b_ok->click();
        });
        action(form.pm_selfzb, "n_selfzb_selectto")->trigger();
        QCOMPARE(session.messages.first(),
                 QStringLiteral("指标条件不管原来容错与否，加入条件分组内后都将服从本级容错。"
                                "原有的条件分组不能加入新的条件分组。"));
        QCOMPARE(shown, (QStringList{QStringLiteral("a 取值: 1 2 "), QStringLiteral("z_num2 取值: 3 ")}));
        // The old group and the entry not chosen stay; the new group is last.
        QCOMPARE(lines(form.lb_selfzb),
                 (QStringList{QString::fromStdString(group_entry("old").name), QStringLiteral("c 取值: 4 "),
                              QStringLiteral("E|0-1,K-三{[a],[z_num2]}")}));
        // In the new line, E|0-1 is the fault range, K means retain, and the nameless member
        // appears under its formula z_num2.
        QCOMPARE(form.PageControl2->currentWidget(), form.lb_selfzb->parentWidget());

        // Modify opens the same members; cancel changes nothing, OK stores what the dialog shows.
        const std::string formula = zh_selfzb.node(3).formula;
        select_rows(form.lb_selfzb, {2});
        on_modal<Tf_tjfz>([&](Tf_tjfz* d) {
            shown = lines(d->lb_tjfz) << d->e_fzcaption->text() << QString::number(d->e_rcto->value());
            d->rb_exclude->setChecked(true);
            d->b_cancel->click();
        });
        form.b_selfzb_modify->click();
        QCOMPARE(shown, (QStringList{QStringLiteral("a 取值: 1 2 "), QStringLiteral("z_num2 取值: 3 "),
                                     QStringLiteral("三"), QStringLiteral("1")}));
        QCOMPARE(form.lb_selfzb->item(2)->text(), QStringLiteral("E|0-1,K-三{[a],[z_num2]}"));
        // Finding retain still checked shows that the exclude choice cancelled a moment ago was
        // not stored. This time OK confirms it.
        on_modal<Tf_tjfz>([&](Tf_tjfz* d) {
            QVERIFY(d->rb_retain->isChecked());
            d->rb_exclude->setChecked(true);
            d->b_ok->click();
        });
        form.b_selfzb_modify->click();
        QCOMPARE(form.lb_selfzb->item(2)->text(), QStringLiteral("E|0-1,D-三{[a],[z_num2]}"));
        QCOMPARE(zh_selfzb.node(3).formula, formula);
        // The exclude choice is held in the values, here just 0, and in the D of the name, while
        // the formula stays as it was.
        QVERIFY(zh_selfzb.node(3).values == std::vector<int32_t>{0});

        // A typed combine_cond is modified as a plain condition.
        put_custom("typed", "combine_cond(z_num1,z_num2,0,1)", {1});
        form.refill_selfzb_list();
        select_rows(form.lb_selfzb, {3});
        bool picker_opened = false;
        on_modal<Tf_getchoiceextend_plus>([&](Tf_getchoiceextend_plus* p) {
            picker_opened = true;
            p->b_cancel->click();
        });
        form.b_selfzb_modify->click();
        QVERIFY(picker_opened);

        // "添加分组" starts empty.
        const int32_t before = zh_selfzb.count;
        on_modal<Tf_tjfz>([&](Tf_tjfz* d) {
            shown = lines(d->lb_tjfz) << d->e_fzcaption->text();
            d->b_cancel->click();
        });
        form.b_addfz->click();
        // The one empty string is the caption; no member lines come before it.
        QCOMPARE(shown, QStringList{QString()});
        QCOMPARE(zh_selfzb.count, before);
        clear_custom();
    }

    void packing_all_number_groups() {
        app_session session;
        use_lotto_kind(5, 12, "原始玩法");
        Tf_zh form;
        clear_custom();
        clear_zh_hmset();
        // The three rows have hit counts {1}, none and {0, 2}. The middle one can't become a
        // member because it has no values to test.
        for (const std::vector<int32_t>& hits : {std::vector<int32_t>{1}, std::vector<int32_t>{}, {0, 2}}) {
            tzh_group_cond& g = zh_hmset.row(++zh_hmset.count);
            g.n = 2;
            g.numbers[1] = 3;
            // count was just raised, so the second number equals the row number and the groups are
            // 03,01, then 03,02, then 03,03.
            g.numbers[2] = static_cast<uint8_t>(zh_hmset.count);
            g.values = hits;
        }
        form.group_tabs->show_selfcond_list();
        form.PageControl2->setCurrentIndex(0);

        QStringList shown;
        on_modal<Tf_tjfz>([&](Tf_tjfz* d) {
            shown = lines(d->lb_tjfz);
            d->e_rcfrom->setValue(0);
            d->e_rcto->setValue(0);
            d->rb_retain->setChecked(true);
            d->b_ok->click();
        });
        action(form.group_tabs->pm_selfcond, "MenuItem11")->trigger();
        QCOMPARE(shown, (QStringList{QStringLiteral("号码组03,01的命中个数 取值: 1 "),
                                     QStringLiteral("号码组03,03的命中个数 取值: 0 2 ")}));
        // The order matters: the general notice, then the refusal that names row 2, then the
        // closing message, which appears even though a row was left behind.
        QCOMPARE(
            session.messages,
            (QStringList{
                QStringLiteral("出号设置条件不管原来容错与否，加入条件分组内后都将服从本级容错。"),
                QStringLiteral("出号设置条件第2行没有设置命中个数，不能打包到条件分组，仍保留在原列表中。"),
                QStringLiteral("已将全部的出号设置条件打包成条件分组，并转至自定义指标列表中。")}));
        // Only the row without hit counts stays.
        QCOMPARE(zh_hmset.count, 1);
        QCOMPARE(form.lb_selfcond->count(), 1);
        QCOMPARE(zh_selfzb.count, 1);
        // Each member becomes in(formula, values), so hits {0, 2} give in(e_hmzh(0,3,3),0,2). The
        // last two arguments are the fault range 0 to 0 set in the dialog.
        QCOMPARE(zh_selfzb.node(1).formula,
                 std::string("combine_cond(in(e_hmzh(0,3,1),1),in(e_hmzh(0,3,3),0,2),0,0)"));
        QCOMPARE(form.PageControl2->currentWidget(), form.lb_selfzb->parentWidget());
        clear_custom();
        clear_zh_hmset();
    }
};

REGISTER_APP_TEST(cond_group_dialog_test);

#include "cond_group_dialog_test.moc"
