// Condition groups on the workbench: "添加分组", modify on a packed entry, and the six packing
// items of the custom, number-group and tail-group lists.
#include <QListWidget>
#include <QTabWidget>

#include "combination/cond_groups.h"
#include "combination/custom_conditions.h"
#include "combination/ui/combination_form.h"
#include "combination/ui/cond_group_dialog.h"
#include "combination/ui/form_support.h"
#include "combination/ui/group_conditions_tab.h"
#include "core/draw/cp_styles.h"
#include "core/globals.h"

namespace {

// Creates the dialog at the first request and hands out the same one afterwards, so what a caller
// leaves in it is still there when store_tjfz_cond reads it.
Tf_tjfz& group_dialog() {
    if (!f_tjfz)
        f_tjfz = new Tf_tjfz;
    return *f_tjfz;
}

// True means the caller must stop, the user having been told already. It is asked before a dialog
// opens, so that no group is assembled without a free entry for it.
bool refuse_full_table() {
    if (zh_selfzb.count < tselfzb::capacity)
        return false;
    show_message(selfzb_table_full_message());
    return true;
}

// Rows count from 0 and table entries from 1, so a selection of rows 0 and 3 becomes {1, 4}.
std::set<int32_t> chosen_entries(const QListWidget* list) {
    std::set<int32_t> out;
    for (int row : selected_rows(list))
        out.insert(row + 1);
    return out;
}

// A new entry with an empty line, the dialog's group stored into it.
void append_group_entry(Tf_zh& form) {
    // The increment comes first: with 4 entries the new one is node 5. The caller has to have
    // ruled out a full table, and the list line must exist before store_tjfz_cond, which sets the
    // text of an existing line only.
    zh_selfzb.node(++zh_selfzb.count).clear();
    form.lb_selfzb->addItem(QString());
    form.store_tjfz_cond(zh_selfzb.count);
    form.refill_selfzb_list();
}

} // namespace

// Packs what the dialog holds at the moment into entry k, replacing its old content, so it has to
// run before the dialog is cleared for another group.
void Tf_zh::store_tjfz_cond(int32_t k) {
    const Tf_tjfz& dialog = group_dialog();
    tselfzbnode& entry = zh_selfzb.node(k);
    entry.clear();
    entry = pack_cond_group({dialog.settings(), dialog.members()});
    if (k - 1 < lb_selfzb->count())
        lb_selfzb->item(k - 1)->setText(qs(entry.name));
    PageControl2->setCurrentWidget(lb_selfzb->parentWidget());
}

// False means that entry k is no packed group and no dialog was shown; true covers a cancelled
// dialog too, in which case the entry stays as it was.
bool Tf_zh::unpack_tjfz_cond(int32_t k) {
    const std::optional<cond_group> group = unpack_cond_group(zh_selfzb.node(k));
    if (!group)
        return false;
    Tf_tjfz& dialog = group_dialog();
    close_standalone_viewer();
    dialog.show_group(*group);
    if (dialog.exec() == QDialog::Accepted)
        store_tjfz_cond(k);
    return true;
}

bool Tf_zh::add_tjfz_group(const std::vector<cond_group_member>& members) {
    if (refuse_full_table())
        return false;
    Tf_tjfz& dialog = group_dialog();
    dialog.clear_group();
    for (const cond_group_member& m : members)
        dialog.add_member(m);
    close_standalone_viewer();
    if (dialog.exec() != QDialog::Accepted)
        return false;
    append_group_entry(*this);
    return true;
}

void Tf_zh::b_addfzClick() {
    add_tjfz_group({});
}

void Tf_zh::pack_selfzb(bool all) {
    if (refuse_full_table())
        return;
    show_message(
        "指标条件不管原来容错与否，加入条件分组内后都将服从本级容错。原有的条件分组不能加入新的条件分组。");
    const selfzb_pack_split split = split_selfzb_for_pack(zh_selfzb, chosen_entries(lb_selfzb), all);
    Tf_tjfz& dialog = group_dialog();
    dialog.clear_group();
    close_standalone_viewer();
    for (int32_t i : split.taken) {
        cond_group_member m = member_of(zh_selfzb.node(i));
        // A condition without a name is listed under its formula.
        if (m.name.empty())
            m.name = m.formula;
        dialog.add_member(m);
    }
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The table changes only after OK, so a cancel leaves it whole. The list is refilled before
    // store_tjfz_cond so that the last entry has a line to write to.
    store_selfzb_pack(zh_selfzb, split.kept, tselfzbnode{});
    refill_selfzb_list();
    store_tjfz_cond(zh_selfzb.count);
}

void Tf_zh::pack_group_conds(bool tail, bool all) {
    if (refuse_full_table())
        return;
    show_message(tail ? "尾号设置条件不管原来容错与否，加入条件分组内后都将服从本级容错。"
                      : "出号设置条件不管原来容错与否，加入条件分组内后都将服从本级容错。");
    const std::set<int32_t> rows = chosen_entries(tail ? lb_wsset : lb_selfcond);
    const group_pack_split split =
        tail ? split_groups_for_pack(zh_wsset, rows, all) : split_groups_for_pack(zh_hmset, rows, all);
    Tf_tjfz& dialog = group_dialog();
    dialog.clear_group();
    const bool two_digits = cp_styles[cur_cp_index].lotto_type == 1;
    for (int32_t i : split.taken)
        dialog.add_member(tail ? tail_group_member(zh_wsset.row(i))
                               : number_group_member(zh_hmset.row(i), two_digits));
    // Only the taken rows are removed further down; a skipped one stays in its own table.
    if (!split.skipped.empty())
        show_message(
            unpackable_group_rows_message(split.skipped, tail ? group_kind::tail : group_kind::number));
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (tail) {
        remove_group_rows(zh_wsset, split.taken, group_kind::tail);
        group_tabs->show_wsset_list();
    } else {
        remove_group_rows(zh_hmset, split.taken, group_kind::number);
        group_tabs->show_selfcond_list();
    }
    show_message(std::string("已将") + (all ? "全部" : "选中") + "的" + (tail ? "尾号" : "出号") +
                 "设置条件打包成条件分组，并转至自定义指标列表中。");
    // Packing can come last because the dialog still holds the members although their source rows
    // are gone.
    append_group_entry(*this);
}
