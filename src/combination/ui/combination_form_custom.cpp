// The custom-indicator conditions of the workbench: the tab around lb_selfzb (add, modify,
// delete, fault marks, sort by removal count, clear), the removal report, the custom lists of the
// second area, and the import operations other modules call.
#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <set>

#include "combination/custom_conditions.h"
#include "combination/filter_run.h"
#include "combination/group_conditions.h"
#include "combination/ui/blue_tab.h"
#include "combination/ui/combination_form.h"
#include "combination/ui/condition_steps.h"
#include "combination/ui/condition_tab_support.h"
#include "combination/ui/form_support.h"
#include "combination/ui/group_conditions_tab.h"
#include "combination/ui/group_dialogs.h"
#include "combination/ui/second_zone_tab.h"
#include "combination/ui/value_picker_dialog.h"
#include "core/draw/cp_styles.h"
#include "core/errors.h"
#include "core/globals.h"
#include "core/text/text_list.h"
#include "formula/compile/compiler.h"
#include "formula/globals.h"
#include "formula/interpreter/interpreter.h"
#include "formula/tree/cursor.h"
#include "formula/tree/tree_routines.h"
#include "widgets/form_builder.h"
#include "widgets/module_services.h"
#include "widgets/questions.h"
#include "widgets/wait_box.h"

// Keeps the custom-indicator conditions and the lists that show them in step: entry k of
// zh_selfzb, counted from 1, is row k - 1 of lb_selfzb. Buttons edit through the shared
// custom_list helpers, while fault marks and sorting change the table and then rebuild the list
// from it. The import operations check for room, run a dialog, and append one entry to a table and
// one line to its list. The sort and the removal report first read the controls and then run with
// the workbench's hooks, adapted for counting. The tab is built here, so lb_selfzb, its vertical
// layout and group_tabs must already exist.
void Tf_zh::build_custom_conditions() {
    QWidget* tab = lb_selfzb->parentWidget();
    b_addselfzb = named_button(tab, "b_addselfzb", QStringLiteral("添加"));
    b_addselfzb->setToolTip(qs(selfzb_table_full_message()));
    b_deleteselfzb = named_button(tab, "b_deleteselfzb", QStringLiteral("删除"));
    b_selfzb_modify = named_button(tab, "b_selfzb_modify", QStringLiteral("修改"));
    b_addfz = named_button(tab, "b_addfz", QStringLiteral("添加分组"));
    b_selfzb_moreoper = named_button(tab, "b_selfzb_moreoper", QStringLiteral("更多"));
    auto* row = new QHBoxLayout;
    for (QPushButton* b : {b_addselfzb, b_deleteselfzb, b_selfzb_modify, b_addfz, b_selfzb_moreoper})
        row->addWidget(b);
    row->addStretch();
    static_cast<QVBoxLayout*>(tab->layout())->addLayout(row);

    pm_selfzb = named<QMenu>("pm_selfzb", this);
    auto item = [this](const char* name, const QString& caption, auto&& slot) {
        QAction* action = pm_selfzb->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    item("n_selfzb_selectto", QStringLiteral("所选条件打包到条件分组"), [this] { pack_selfzb(false); });
    item("n_selfzb_allto", QStringLiteral("全部条件打包到条件分组"), [this] { pack_selfzb(true); });
    pm_selfzb->addSeparator();
    item("n_selfzb_selrc", QStringLiteral("所选条件容错"), [this] { set_selfzb_fault_flags(true, true); });
    item("n_selfzb_selnorc", QStringLiteral("所选条件不容错"),
         [this] { set_selfzb_fault_flags(true, false); });
    item("n_selfzb_allrc", QStringLiteral("全部条件容错"), [this] { set_selfzb_fault_flags(false, true); });
    item("n_selfzb_allnorc", QStringLiteral("全部条件不容错"),
         [this] { set_selfzb_fault_flags(false, false); });
    pm_selfzb->addSeparator();
    item("N27", QStringLiteral("按滤除注数排序"), [this] { N27Click(); });
    item("N30", QStringLiteral("清除"), [this] { N30Click(); });

    new custom_list_hints(lb_selfzb, [](const QListWidget& list, int row, const QListWidgetItem& item) {
        // Rows count from 0 but are shown from 1, so the third of 12 rows reads 3 and 12.
        return item.text() + QStringLiteral("\n当前行:%1 总行数:%2").arg(row + 1).arg(list.count());
    });

    // The menu pops up on mouse-down at the button's lower-left corner.
    connect(b_selfzb_moreoper, &QPushButton::pressed, this, [this] {
        pm_selfzb->popup(b_selfzb_moreoper->mapToGlobal(b_selfzb_moreoper->rect().bottomLeft()));
    });
    connect(b_addselfzb, &QPushButton::clicked, this, &Tf_zh::b_addselfzbClick);
    connect(b_deleteselfzb, &QPushButton::clicked, this, &Tf_zh::b_deleteselfzbClick);
    connect(b_selfzb_modify, &QPushButton::clicked, this, &Tf_zh::b_selfzb_modifyClick);
    connect(b_addfz, &QPushButton::clicked, this, &Tf_zh::b_addfzClick);
    // The two flags of the signal reach pack_group_conds in its own order: tail first, then all.
    connect(group_tabs, &group_conditions_tabs::pack_requested, this, &Tf_zh::pack_group_conds);
}

// Picks the tab by the number of second numbers: 1 goes to ts_lhgl, 2 or more to ts_fqgl. With 0
// there is no list to rebuild and nothing happens.
void Tf_zh::refill_fq_selfzb_list() {
    if (sub_count == 1) {
        ts_lhgl->refill_custom_list();
    } else if (sub_count > 1) {
        ts_fqgl->refill_custom_list();
    }
}

// Only produces the entry; the caller appends it to the table and the list. An empty result covers
// a blank formula, a full table and a cancelled dialog alike, so callers just return.
std::optional<tselfzbnode> Tf_zh::import_condition(const std::string& formula_text, const std::string& name,
                                                   const tselfzb& table) {
    const std::string formula(trim_text(formula_text));
    if (formula.empty())
        return std::nullopt;
    // count is also the index of the last used entry. At capacity - 1 one more entry fits in the
    // last place, at capacity none does, and this test is what keeps the caller's ++count within
    // the table.
    if (table.count >= tselfzb::capacity) {
        show_message(selfzb_table_full_message());
        return std::nullopt;
    }
    // Set before the picker opens, and not put back if the user cancels.
    cur_zb_gs = formula;
    return pick_new_condition(formula, name);
}

void Tf_zh::b_addselfzbClick() {
    custom_list_add(zh_selfzb, lb_selfzb, false);
}

void Tf_zh::b_selfzb_modifyClick() {
    // A packed group opens the group editor on it.
    custom_list_modify(zh_selfzb, lb_selfzb, false, [this](int32_t k) { return unpack_tjfz_cond(k); });
}

void Tf_zh::b_deleteselfzbClick() {
    custom_list_delete(zh_selfzb, lb_selfzb, false);
}

void Tf_zh::set_selfzb_fault_flags(bool selected_only, bool on) {
    // Taken before the refill, because rebuilding the list loses the selection; it is restored at
    // the end, also when all entries were changed.
    const std::set<int> chosen = selected_rows(lb_selfzb);
    // Entries count from 1 and rows from 0: with row 2 selected, entry 3 gets the mark.
    for (int32_t i = 1; i <= zh_selfzb.count; ++i)
        if (!selected_only || chosen.count(i - 1))
            zh_selfzb.node(i).fault_tolerant = on ? 1 : 0;
    refill_selfzb_list();
    for (int r : chosen)
        if (r < lb_selfzb->count())
            lb_selfzb->item(r)->setSelected(true);
}

void Tf_zh::N30Click() {
    if (!ask_yes_no(this, QStringLiteral("提示"), QStringLiteral("是否清除自定义指标条件列表中的所有条件？"),
                    true))
        return;
    // The entries are cleared while count still holds their number; setting it to zero first would
    // leave this loop nothing to do.
    for (int32_t i = 1; i <= zh_selfzb.count; ++i)
        zh_selfzb.node(i).clear();
    zh_selfzb.count = 0;
    lb_selfzb->clear();
}

// Starts from the hooks of a normal run and changes two things: no chime at the end, and a wait
// box with its own text. wait_text is kept as a pointer, so the string must outlive the returned
// hooks.
zq_run_hooks Tf_zh::counting_hooks(const char* wait_text) {
    zq_run_hooks hooks = run_hooks();
    hooks.chime = nullptr;
    hooks.wait_for_workers = [wait_text](zq_walk_control& control) {
        // Waits in an event loop, so the window keeps responding while the workers count. The
        // first function tells when they have finished, the second gives the progress text, and
        // the third only sets the cancel flag, which the workers have to notice themselves.
        wait_in_event_loop([&control] { return control.finished.load(); },
                           [&control, wait_text] {
                               // With 1200 bets walked, the wait text is followed by " 已检查1200注".
                               return qs(std::string(wait_text) + " 已检查" +
                                         std::to_string(control.walked.load()) + "注");
                           },
                           [&control] { control.cancel = true; });
    };
    return hooks;
}

void Tf_zh::N27Click() {
    const question_answer answer = ask_yes_no_cancel(
        this, QStringLiteral("选择"),
        QStringLiteral(
            "选择\"是\"则将列表中自定义指标条件按所滤除注数从多到少的顺序排列，选择\"否\"则按从少到多的"
            "顺序排列"));
    if (answer == question_answer::cancel)
        return;
    // Brings the state up to date with the form, so that the removal counts belong to the
    // conditions now shown.
    read_controls();
    try {
        // Yes passes true and puts the condition that removes the most first; No passes false for
        // the opposite order.
        run_removal_sort(zh_zq, answer == question_answer::yes, counting_hooks(ZH_SORT_WAIT_TEXT));
    } catch (...) {
        // Everything was put back; the error itself is shown by the application.
        refill_selfzb_list();
        throw;
    }
    // The sort reorders the table only, so the list has to be rebuilt to keep its rows matched to
    // the entries.
    refill_selfzb_list();
}

void Tf_zh::n_lcxdClick() {
    read_controls();
    std::string path;
    try {
        path = run_removal_report(zh_zq, counting_hooks(ZH_REPORT_WAIT_TEXT));
    } catch (const file_error& e) {
        // A report file that cannot be written ends in a message here; other errors pass on to the
        // caller.
        show_message(e.what());
        return;
    }
    // An empty path means there is no report to open.
    if (!path.empty())
        open_report(path);
}

// ---- the import operations ---------------------------------------------------------------------

void Tf_zh::addforselfcond() {
    // Tested before the dialog opens, so the user does not fill in a group that has no room.
    if (zh_hmset.count >= number_group_capacity) {
        show_message(group_table_full_message(group_kind::number));
        return;
    }
    Tf_selfcond& dialog = f_selfcond.made();
    dialog.label_choosegs->setVisible(true);
    close_standalone_viewer();
    // The dialog object is used again from call to call, so it is reset to drop the choices of the
    // last use.
    dialog.b_resetClick();
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The numbers as shown, as the tab's own add stores them (digit kinds keep their digits).
    tzh_group_cond row = dialog.checked_row();
    row.fault_tolerant = dialog.cb_selfcondrc->isChecked() ? 1 : 0;
    // The count is raised first, so rows are filled from index 1: the first group goes to rows[1]
    // and slot 0 is not written here.
    zh_hmset.rows[static_cast<size_t>(++zh_hmset.count)] = row;
    const std::string line = number_group_import_line(row);
    lb_selfcond->addItem(qs(line));
    show_message("过滤条件设置结果是：" + line + "。现已成功导出到超强组号的出号设置条件列表中");
}

void Tf_zh::addforselfcond_ws() {
    if (zh_wsset.count >= tail_group_capacity) {
        show_message(group_table_full_message(group_kind::tail));
        return;
    }
    Tf_wsset& dialog = f_wsset.made();
    close_standalone_viewer();
    // Clears the digits left from the last use of this dialog before it is shown again.
    dialog.uncheck_digits();
    dialog.fill_counts();
    if (dialog.exec() != QDialog::Accepted)
        return;
    tzh_group_cond row = dialog.checked_row();
    row.fault_tolerant = dialog.cb_selfcond_ws_rc->isChecked() ? 1 : 0;
    // Tail groups also store the cb_onlyone choice in option, which the number group import does
    // not set.
    row.option = dialog.cb_onlyone->isChecked() ? 1 : 0;
    zh_wsset.rows[static_cast<size_t>(++zh_wsset.count)] = row;
    const std::string line = tail_group_import_line(row);
    lb_wsset->addItem(qs(line));
    show_message("尾号设置过滤条件：" + line + "。现已成功导出到超强组号的尾号设置中");
}

void Tf_zh::addforselfzb(const std::string& formula_text, const std::string& name) {
    std::optional<tselfzbnode> node = import_condition(formula_text, name, zh_selfzb);
    if (!node)
        return;
    // The line is built before the entry is moved into the table, since node no longer holds
    // dependable contents after the move.
    const std::string line = selfzb_list_line(*node);
    zh_selfzb.node(++zh_selfzb.count) = std::move(*node);
    lb_selfzb->addItem(qs(line));
    show_message(
        "过滤条件设置结果是：" + line +
        "。现已成功导出到超强组号的自定义指标条件中。如果点击超强组号中的过滤按钮即可得到组号结果。");
}

void Tf_zh::addforfqselfzb(const std::string& formula_text, const std::string& name) {
    if (sub_count == 0) {
        show_message("本彩种没有副区");
        return;
    }
    // A reference, so the append below changes the shared table itself: zh_blue_selfzb for one
    // second number, zh_fq_selfzb for two or more.
    tselfzb& table = sub_count == 1 ? zh_blue_selfzb : zh_fq_selfzb;
    std::optional<tselfzbnode> node = import_condition(formula_text, name, table);
    if (!node)
        return;
    // The second area keeps the name it was offered, whatever the name box says.
    node->name = name;
    // Built after the name is replaced, so the list shows the offered name, and before the move
    // empties node.
    const std::string line = selfzb_list_line(*node, false);
    table.node(++table.count) = std::move(*node);
    // The same test as for the table, so the line lands in the tab that shows the table just
    // extended.
    if (sub_count == 1)
        ts_lhgl->add_custom_line(line);
    else
        ts_fqgl->add_custom_line(line);
    show_message("过滤条件设置结果是：" + line + "。现已成功导出到超强组号的" +
                 cp_styles[cur_cp_index].sub_caption +
                 "自定义指标条件中。如果点击超强组号中的过滤按钮即可得到组号结果。");
}
