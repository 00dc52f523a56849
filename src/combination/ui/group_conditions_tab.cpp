/*
 * Runs two tabs of conditions, number groups in zh_hmset and tail groups in zh_wsset, each shown
 * in its own list. The tables count rows from 1 and the lists count lines from 0, so table row i
 * is list line i - 1 and both must be changed together. Adding and modifying go through a dialog
 * and then touch a single line, while deleting, loading and changing fault flags alter the table
 * and redraw the whole list. Saving, loading, the fault flags and the menus share one
 * implementation, with a tail flag choosing the table and list.
 */
#include "combination/ui/group_conditions_tab.h"

#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <set>

#include "combination/group_conditions.h"
#include "combination/ui/chset_editor.h"
#include "combination/ui/form_support.h"
#include "combination/ui/group_dialogs.h"
#include "core/draw/cp_styles.h"
#include "core/errors.h"
#include "core/globals.h"
#include "core/messages.h"
#include "widgets/file_dialogs.h"
#include "widgets/form_builder.h"
#include "widgets/module_services.h"
#include "widgets/questions.h"

namespace {

// The selected line to modify, or -1 after telling the user.
int line_to_modify(QListWidget* list) {
    // A multiple selection is no error here: one line is picked from it, and only an empty
    // selection brings up the message.
    const int line = line_to_act_on(list);
    if (line < 0)
        show_message("请先在中间的列表框中选择一项要修改的数据");
    return line;
}

template <int32_t Capacity> void keep_unselected(tzh_group_table<Capacity>& table, QListWidget* list) {
    const std::set<int> gone = selected_rows(list);
    std::vector<tzh_group_cond> kept;
    for (int32_t i = 1; i <= table.count; ++i)
        if (!gone.count(i - 1))
            kept.push_back(table.rows[static_cast<size_t>(i)]);
    // Passing false replaces the contents instead of appending. The result is ignored because the
    // kept rows came from this very table and cannot outgrow it.
    store_group_rows(table, kept, false, group_kind::number);
}

// Reads the current lottery on every call, so a change of cur_cp_index takes effect the next time
// a list is refilled or a load dialog opens.
bool lotto_kind() {
    return cp_styles[cur_cp_index].lotto_type == 1;
}

void close_viewer() {
    services().close_standalone_viewer();
}

} // namespace

// Both lists must already sit in their tab widgets, and each tab must have a QVBoxLayout, because
// the buttons are added to the list's parent and its layout is cast without a check. The form is
// the QObject parent and so deletes this object with itself.
group_conditions_tabs::group_conditions_tabs(QWidget* form, QListWidget* selfcond, QListWidget* wsset)
    : QObject(form), form(form), lb_selfcond(selfcond), lb_wsset(wsset) {
    QWidget* number_tab = lb_selfcond->parentWidget();
    QWidget* tail_tab = lb_wsset->parentWidget();
    b_addanyzh = named_button(number_tab, "b_addanyzh", QStringLiteral("增加  "));
    // The tooltip is the same text that a refused addition shows, so the limit is stated in one
    // place.
    b_addanyzh->setToolTip(qs(group_table_full_message(group_kind::number)));
    b_selfcondsub = named_button(number_tab, "b_selfcondsub", QStringLiteral("删除"));
    b_selfcond_modify = named_button(number_tab, "b_selfcond_modify", QStringLiteral("修改"));
    b_selfcond_clear = named_button(number_tab, "b_selfcond_clear", QStringLiteral("清除"));
    b_chset_dc = named_button(number_tab, "b_chset_dc", QStringLiteral("保存"));
    b_chset_dr = named_button(number_tab, "b_chset_dr", QStringLiteral("载入"));
    b_chset_jsb = named_button(number_tab, "b_chset_jsb", QStringLiteral("记事版"));
    b_selfcond_moreoper = named_button(number_tab, "b_selfcond_moreoper", QStringLiteral("更多"));
    b_wsset_add = named_button(tail_tab, "b_wsset_add", QStringLiteral("增加  "));
    b_wsset_add->setToolTip(qs(group_table_full_message(group_kind::tail)));
    b_wsset_delete = named_button(tail_tab, "b_wsset_delete", QStringLiteral("删除"));
    b_wsset_modify = named_button(tail_tab, "b_wsset_modify", QStringLiteral("修改"));
    Button1 = named_button(tail_tab, "Button1", QStringLiteral("保存"));
    Button2 = named_button(tail_tab, "Button2", QStringLiteral("载入"));
    b_chset_moreoper = named_button(tail_tab, "b_chset_moreoper", QStringLiteral("更多"));

    // Only the object names differ between the two menus. Their order must follow the captions and
    // handlers in make_menu, which pairs all three by index.
    static const char* const number_items[7] = {"MenuItem10", "MenuItem11", "MenuItem14", "MenuItem16",
                                                "MenuItem18", "MenuItem19", "MenuItem21"};
    static const char* const tail_items[7] = {"n_chset_seltofz", "n_chset_alltofz", "n_chset_selrc",
                                              "n_chset_selnorc", "n_chset_allrc",   "n_chset_allnorc",
                                              "n_chset_clear"};
    pm_selfcond = make_menu("pm_selfcond", number_items, false);
    pm_chset = make_menu("pm_chset", tail_items, true);

    // Puts one tab's buttons in a row below what its layout already holds; the stretch at the end
    // keeps them to the left.
    auto add_row = [](QWidget* tab, std::initializer_list<QPushButton*> buttons) {
        auto* row = new QHBoxLayout;
        for (QPushButton* b : buttons)
            row->addWidget(b);
        row->addStretch();
        static_cast<QVBoxLayout*>(tab->layout())->addLayout(row);
    };
    add_row(number_tab, {b_addanyzh, b_selfcondsub, b_selfcond_modify, b_selfcond_clear, b_chset_dc,
                         b_chset_dr, b_chset_jsb, b_selfcond_moreoper});
    add_row(tail_tab, {b_wsset_add, b_wsset_delete, b_wsset_modify, Button1, Button2, b_chset_moreoper});

    // The menus pop up on mouse-down at the button's lower-left corner.
    connect(b_selfcond_moreoper, &QPushButton::pressed, this, [this] {
        pm_selfcond->popup(b_selfcond_moreoper->mapToGlobal(b_selfcond_moreoper->rect().bottomLeft()));
    });
    connect(b_chset_moreoper, &QPushButton::pressed, this, [this] {
        pm_chset->popup(b_chset_moreoper->mapToGlobal(b_chset_moreoper->rect().bottomLeft()));
    });

    connect(b_addanyzh, &QPushButton::clicked, this, &group_conditions_tabs::b_addanyzhClick);
    connect(b_selfcondsub, &QPushButton::clicked, this, &group_conditions_tabs::b_selfcondsubClick);
    connect(b_selfcond_modify, &QPushButton::clicked, this, &group_conditions_tabs::b_selfcond_modifyClick);
    connect(b_selfcond_clear, &QPushButton::clicked, this, &group_conditions_tabs::b_selfcond_clearClick);
    connect(b_chset_dc, &QPushButton::clicked, this, &group_conditions_tabs::b_chset_dcClick);
    connect(b_chset_dr, &QPushButton::clicked, this, &group_conditions_tabs::b_chset_drClick);
    connect(b_chset_jsb, &QPushButton::clicked, this, &group_conditions_tabs::b_chset_jsbClick);
    connect(b_wsset_add, &QPushButton::clicked, this, &group_conditions_tabs::b_wsset_addClick);
    connect(b_wsset_delete, &QPushButton::clicked, this, &group_conditions_tabs::b_wsset_deleteClick);
    connect(b_wsset_modify, &QPushButton::clicked, this, &group_conditions_tabs::b_wsset_modifyClick);
    connect(Button1, &QPushButton::clicked, this, &group_conditions_tabs::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &group_conditions_tabs::Button2Click);

    // Tooltip events of a scrolling list arrive at its viewport, not at the list itself, so the
    // filter has to be installed there.
    for (QListWidget* list : {lb_selfcond, lb_wsset})
        list->viewport()->installEventFilter(this);
}

// Builds the same seven entries for either tab. The lambdas capture tail by value, so each menu
// keeps acting on its own table after this function has returned.
QMenu* group_conditions_tabs::make_menu(const char* name, const char* const item_names[7], bool tail) {
    auto* menu = named(new QMenu(form), name);
    const QString captions[7] = {QStringLiteral("所选条件打包到条件分组"),
                                 QStringLiteral("全部条件打包到条件分组"),
                                 QStringLiteral("所选条件容错"),
                                 QStringLiteral("所选条件不容错"),
                                 QStringLiteral("全部条件容错"),
                                 QStringLiteral("全部条件不容错"),
                                 QStringLiteral("清除")};
    QAction* items[7];
    for (int i = 0; i < 7; ++i) {
        items[i] = menu->addAction(captions[i]);
        items[i]->setObjectName(QString::fromLatin1(item_names[i]));
    }
    // The second argument tells whether all conditions are packed: false for the selected ones,
    // true for the whole table. The packing itself is left to whoever receives the signal.
    connect(items[0], &QAction::triggered, this, [this, tail] { emit pack_requested(tail, false); });
    connect(items[1], &QAction::triggered, this, [this, tail] { emit pack_requested(tail, true); });
    // The two flags are selected_only and on, so these four entries cover every combination of
    // selected or all with tolerant or not.
    connect(items[2], &QAction::triggered, this, [this, tail] { set_fault_flags(tail, true, true); });
    connect(items[3], &QAction::triggered, this, [this, tail] { set_fault_flags(tail, true, false); });
    connect(items[4], &QAction::triggered, this, [this, tail] { set_fault_flags(tail, false, true); });
    connect(items[5], &QAction::triggered, this, [this, tail] { set_fault_flags(tail, false, false); });
    connect(items[6], &QAction::triggered, this,
            tail ? &group_conditions_tabs::n_chset_clearClick
                 : &group_conditions_tabs::b_selfcond_clearClick);
    return menu;
}

// Shows the position of the line under the mouse and the number of lines. Over the third of ten
// lines, row 2 is raised by one and the tip reads 当前行:3 总行数:10. Over empty space a tip still
// showing is hidden.
bool group_conditions_tabs::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        for (QListWidget* list : {lb_selfcond, lb_wsset}) {
            if (watched != list->viewport())
                continue;
            auto* help = static_cast<QHelpEvent*>(event);
            if (QListWidgetItem* item = list->itemAt(help->pos()))
                QToolTip::showText(
                    help->globalPos(),
                    QStringLiteral("当前行:%1 总行数:%2").arg(list->row(item) + 1).arg(list->count()), list);
            else
                QToolTip::hideText();
            // Returning true ends the event here, so the list's own tooltip handling does not run
            // after it.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// Clearing the list also drops its selection, so a caller that wants to keep it must note the
// lines first, as set_fault_flags does.
void group_conditions_tabs::show_selfcond_list() {
    lb_selfcond->clear();
    for (int32_t i = 1; i <= zh_hmset.count; ++i)
        lb_selfcond->addItem(qs(number_group_list_line(zh_hmset.rows[static_cast<size_t>(i)])));
}

void group_conditions_tabs::refill_selfcond_list() {
    show_selfcond_list();
}

void group_conditions_tabs::show_wsset_list() {
    lb_wsset->clear();
    for (int32_t i = 1; i <= zh_wsset.count; ++i)
        lb_wsset->addItem(qs(tail_group_list_line(zh_wsset.rows[static_cast<size_t>(i)])));
}

// A tail load redraws through this variant, whose line text also depends on the lottery kind;
// deleting and changing fault flags use show_wsset_list.
void group_conditions_tabs::refill_wsset_list() {
    lb_wsset->clear();
    const bool lotto = lotto_kind();
    for (int32_t i = 1; i <= zh_wsset.count; ++i)
        lb_wsset->addItem(qs(tail_group_refill_line(zh_wsset.rows[static_cast<size_t>(i)], lotto)));
}

// The dialog is created on first use and then reused, so it is reset before every opening to drop
// the choices of the previous one. Cancelling leaves the table and the list untouched.
void group_conditions_tabs::b_addanyzhClick() {
    if (!f_selfcond)
        f_selfcond = new Tf_selfcond;
    f_selfcond->label_choosegs->setVisible(true);
    close_viewer();
    f_selfcond->b_resetClick();
    if (f_selfcond->exec() != QDialog::Accepted)
        return;
    // Rows occupy 1 to capacity, so a count equal to the capacity means that the last slot is
    // taken and the increment below would write past the end.
    if (zh_hmset.count >= number_group_capacity) {
        show_message(group_table_full_message(group_kind::number));
        return;
    }
    tzh_group_cond row = f_selfcond->checked_row();
    row.fault_tolerant = f_selfcond->cb_selfcondrc->isChecked() ? 1 : 0;
    zh_hmset.rows[static_cast<size_t>(++zh_hmset.count)] = row;
    lb_selfcond->addItem(qs(number_group_list_line(row)));
}

void group_conditions_tabs::b_selfcond_modifyClick() {
    const int line = line_to_modify(lb_selfcond);
    // Besides the missing selection this rejects a line without a table row behind it, which would
    // otherwise edit an unused slot.
    if (line < 0 || line >= zh_hmset.count)
        return;
    if (!f_selfcond)
        f_selfcond = new Tf_selfcond;
    // A reference into the table, so the assignment after acceptance changes the stored row
    // directly.
    tzh_group_cond& row = zh_hmset.rows[static_cast<size_t>(line + 1)];
    f_selfcond->label_choosegs->setVisible(true);
    close_viewer();
    // The reset must come before check_row; in the other order it would wipe out the row's choices
    // just loaded.
    f_selfcond->b_resetClick();
    f_selfcond->check_row(row);
    f_selfcond->cb_selfcondrc->setChecked(row.fault_tolerant == 1);
    if (f_selfcond->exec() != QDialog::Accepted)
        return;
    row = f_selfcond->checked_row();
    // The assignment above replaced the whole row, so the fault flag has to be set again from the
    // checkbox.
    row.fault_tolerant = f_selfcond->cb_selfcondrc->isChecked() ? 1 : 0;
    // Changing just this line's text keeps the selection and the current line, which a full redraw
    // would lose.
    lb_selfcond->item(line)->setText(qs(number_group_list_line(row)));
}

// Rows behind a deleted one move up, so the list is rebuilt to bring its line numbers back in step
// with the table.
void group_conditions_tabs::b_selfcondsubClick() {
    keep_unselected(zh_hmset, lb_selfcond);
    show_selfcond_list();
}

// Serves both the button and the last entry of the number tab's menu. The table and the list are
// emptied together, and only after a yes.
void group_conditions_tabs::b_selfcond_clearClick() {
    if (!ask_yes_no(form, QStringLiteral("提示"), QStringLiteral("是否清除出号设置列表中的所有条件？"), true))
        return;
    clear_zh_hmset();
    lb_selfcond->clear();
}

// Works like b_addanyzhClick on the tail table, with the digits and counts prepared separately and
// a second checkbox, cb_onlyone, stored in the row's option.
void group_conditions_tabs::b_wsset_addClick() {
    if (!f_wsset)
        f_wsset = new Tf_wsset;
    close_viewer();
    f_wsset->uncheck_digits();
    f_wsset->fill_counts();
    if (f_wsset->exec() != QDialog::Accepted)
        return;
    if (zh_wsset.count >= tail_group_capacity) {
        show_message(group_table_full_message(group_kind::tail));
        return;
    }
    tzh_group_cond row = f_wsset->checked_row();
    row.fault_tolerant = f_wsset->cb_selfcond_ws_rc->isChecked() ? 1 : 0;
    row.option = f_wsset->cb_onlyone->isChecked() ? 1 : 0;
    zh_wsset.rows[static_cast<size_t>(++zh_wsset.count)] = row;
    lb_wsset->addItem(qs(tail_group_list_line(row)));
}

void group_conditions_tabs::b_wsset_modifyClick() {
    const int line = line_to_modify(lb_wsset);
    if (line < 0 || line >= zh_wsset.count)
        return;
    if (!f_wsset)
        f_wsset = new Tf_wsset;
    tzh_group_cond& row = zh_wsset.rows[static_cast<size_t>(line + 1)];
    close_viewer();
    f_wsset->uncheck_digits();
    f_wsset->fill_counts();
    // The row is loaded after the digits are unchecked and the counts filled, so that ticks left
    // from the last opening do not mix with its own.
    f_wsset->check_row(row);
    f_wsset->cb_selfcond_ws_rc->setChecked(row.fault_tolerant == 1);
    f_wsset->cb_onlyone->setChecked(row.option == 1);
    if (f_wsset->exec() != QDialog::Accepted)
        return;
    // Option and fault flag are both overwritten by this assignment and are therefore read back
    // from their checkboxes below.
    row = f_wsset->checked_row();
    row.fault_tolerant = f_wsset->cb_selfcond_ws_rc->isChecked() ? 1 : 0;
    row.option = f_wsset->cb_onlyone->isChecked() ? 1 : 0;
    lb_wsset->item(line)->setText(qs(tail_group_list_line(row)));
}

void group_conditions_tabs::b_wsset_deleteClick() {
    keep_unselected(zh_wsset, lb_wsset);
    show_wsset_list();
}

void group_conditions_tabs::n_chset_clearClick() {
    if (!ask_yes_no(form, QStringLiteral("提示"), QStringLiteral("是否清除尾号设置列表中的所有条件？"), true))
        return;
    clear_zh_wsset();
    lb_wsset->clear();
}

void group_conditions_tabs::set_fault_flags(bool tail, bool selected_only, bool on) {
    QListWidget* list = tail ? lb_wsset : lb_selfcond;
    // Taken before the redraw, which empties the list and its selection. It is needed even when
    // all rows change, because the selection is restored in that case too.
    const std::set<int> chosen = selected_rows(list);
    // The lambda is generic because the capacity is part of a table's type, so the two tables may
    // be of different types.
    auto apply = [&](auto& table) {
        for (int32_t i = 1; i <= table.count; ++i)
            if (!selected_only || chosen.count(i - 1))
                table.rows[static_cast<size_t>(i)].fault_tolerant = on ? 1 : 0;
    };
    if (tail) {
        apply(zh_wsset);
        show_wsset_list();
    } else {
        apply(zh_hmset);
        show_selfcond_list();
    }
    // Lines keep their positions here since no row is added or removed, so the old line numbers
    // still mark the same conditions.
    for (int r : chosen)
        if (r < list->count())
            list->item(r)->setSelected(true);
}

void group_conditions_tabs::b_chset_jsbClick() {
    if (!f_chset_jsb) {
        f_chset_jsb = new Tf_chset_jsb(form->window());
        // Closing the window must not delete it, as the same object is opened again on the next
        // click.
        f_chset_jsb->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    // Set before the window opens, so groups written from it into the table show up in the list as
    // well. The callback holds this object's pointer and must not be called after its destruction.
    f_chset_jsb->groups_written = [this] { refill_selfcond_list(); };
    f_chset_jsb->open_with_groups();
}

// The extension follows the tab and becomes the first filter, for example *.whs for tail groups,
// with *.txt as the second choice. An empty name means that the dialog was cancelled.
void group_conditions_tabs::save_groups(bool tail) {
    const QString ext = tail ? QStringLiteral(".whs") : QStringLiteral(".chs");
    const QString filter = QStringLiteral("出号设置条件格式|*%1|记事本格式|*.txt").arg(ext);
    const QString name = save_file_dialog(form, QStringLiteral("保存出号设置"), filter, qs(app_dir));
    if (name.isEmpty())
        return;
    // An engine_error while the lines are built or written ends in a message, and the table in
    // memory is only read.
    try {
        write_group_file(name.toStdString(), tail ? written_group_lines(zh_wsset, group_kind::tail)
                                                  : written_group_lines(zh_hmset, group_kind::number));
    } catch (const engine_error& e) {
        show_message(e.what());
    }
}

// Goes through reading, checking, asking and storing in that order, so the user is asked about
// overwriting only once the file has proved readable. For tail groups the wording depends on the
// lottery kind, while the file types do not.
void group_conditions_tabs::load_groups(bool tail) {
    const QString w = tail && lotto_kind() ? QStringLiteral("尾号") : QStringLiteral("出号");
    const QString filter = tail ? w + QStringLiteral("设置条件格式|*.whs|记事本格式|*.txt")
                                : QStringLiteral("出号设置条件格式|*.chs|记事本格式|*.txt");
    const QString name = open_file_dialog(form, QStringLiteral("载入") + w + QStringLiteral("设置"), filter);
    if (name.isEmpty())
        return;
    const group_kind kind = tail ? group_kind::tail : group_kind::number;
    group_lines_read read;
    // Failure comes in two forms: an exception, caught here, and a text in read.error, checked
    // afterwards. Both stop before the table is touched.
    try {
        read = read_group_lines(read_group_file(name.toStdString()), kind);
    } catch (const engine_error& e) {
        show_message(e.what());
        return;
    }
    // The whole file is read first: a bad line changes nothing.
    if (!read.error.empty()) {
        show_message(read.error);
        return;
    }
    const bool overwrite =
        ask_yes_no(form, QStringLiteral("选择"),
                   QStringLiteral("如果需覆盖载入请选“是”，如果需追加载入请选“否”。"), true);
    // The third argument means append, hence the negation: yes gives false and replaces the table,
    // no gives true and adds the rows behind the existing ones. A text in return means that the
    // rows did not fit.
    const std::string full = tail ? store_group_rows(zh_wsset, read.rows, !overwrite, kind)
                                  : store_group_rows(zh_hmset, read.rows, !overwrite, kind);
    if (!full.empty()) {
        show_message(full);
        return;
    }
    // Reached only after a successful store, so the list is redrawn from the rows now in the
    // table.
    if (tail)
        refill_wsset_list();
    else
        refill_selfcond_list();
}

void group_conditions_tabs::b_chset_dcClick() {
    save_groups(false);
}

void group_conditions_tabs::b_chset_drClick() {
    load_groups(false);
}

// Button1 and Button2 are the tail tab's save and load buttons, the counterparts of b_chset_dc and
// b_chset_dr on the number tab.
void group_conditions_tabs::Button1Click() {
    save_groups(true);
}

void group_conditions_tabs::Button2Click() {
    load_groups(true);
}
