/*
 * Lets the user put together a group of conditions and hands the result back as settings and
 * members, without storing it in the custom table itself. A caller empties the dialog or fills it
 * with show_group, runs it and, if it was accepted, reads settings() and members(). Members sit in
 * zh_cond_group from node 1 on and their lines in lb_tjfz from row 0 on, so row r belongs to node
 * r + 1 and the two have to be changed together. The dialog outlives a run, and what clear_group
 * does not reset carries over. The handlers can also chart the members or exchange the group with
 * a file.
 */
#include "combination/ui/cond_group_dialog.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "combination/custom_conditions.h"
#include "combination/ui/condition_steps.h"
#include "combination/ui/filter_assistant.h"
#include "combination/ui/form_support.h"
#include "core/errors.h"
#include "core/globals.h"
#include "widgets/file_dialogs.h"
#include "widgets/form_builder.h"
#include "widgets/module_services.h"
#include "widgets/text_dialogs.h"

module_variable<Tf_tjfz> f_tjfz;

namespace {

const QString group_file_filter = QStringLiteral("条件分组格式文件(*.fz)|*.fz");

// The boxes start at 0 to 0, which tolerates no wrong condition. QSpinBox clamps what it is given,
// so a stored 2500 would show, and be read back, as 2000. The box gets its parent through the
// layouts in the constructor.
QSpinBox* range_box(const char* name) {
    auto* box = named(new QSpinBox, name);
    box->setRange(0, 2000);
    box->setValue(0);
    return box;
}

// The name is passed for the chart of one member only; charts over several leave it out.
void show_chart(const cond_group_chart& chart, const std::optional<QString>& name = std::nullopt) {
    show_filter_assistant(chart.formula, qs(chart.caption), name);
}

} // namespace

Tf_tjfz::Tf_tjfz() : shared_dialog(QStringLiteral("f_tjfz"), QStringLiteral("条件分组")) {
    lb_tjfz = named(new QListWidget(this), "lb_tjfz");
    // Several rows can be selected for n_selectrczsClick; the handlers for a single member
    // therefore have to check that exactly one is.
    lb_tjfz->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lb_tjfz->setFont(QFont(QStringLiteral("Fixedsys")));
    lb_tjfz->setToolTip(QStringLiteral("按住shift或ctr键的同时，可用鼠标在条件列表中选择多项条件"));
    lb_tjfz->setMinimumSize(460, 260);
    l_count = named(new QLabel(QStringLiteral("0"), this), "l_count");
    e_rcfrom = range_box("e_rcfrom");
    e_rcto = range_box("e_rcto");
    rb_retain = named(new QRadioButton(QStringLiteral("保留"), this), "rb_retain");
    rb_exclude = named(new QRadioButton(QStringLiteral("滤除"), this), "rb_exclude");
    // Radio buttons with the same parent exclude each other, so checking one is enough here and in
    // show_settings.
    rb_retain->setChecked(true);
    e_fzcaption = named(new QLineEdit(this), "e_fzcaption");
    cb_rc = named(new QCheckBox(QStringLiteral("是否参与总容错"), this), "cb_rc");
    b_add = named_button(this, "b_add", QStringLiteral("添加条件"));
    b_delete = named_button(this, "b_delete", QStringLiteral("删除条件"));
    b_modify = named_button(this, "b_modify", QStringLiteral("修改条件"));
    b_clear = named_button(this, "b_clear", QStringLiteral("全部清除"));
    b_advance = named_button(this, "b_advance", QStringLiteral("高级"));
    b_historyrorw = named_button(this, "b_historyrorw", QStringLiteral("历史对错  "));
    b_save = named_button(this, "b_save", QStringLiteral("保存"));
    b_load = named_button(this, "b_load", QStringLiteral("载入"));
    b_ok = named_button(this, "b_ok", QStringLiteral("确定"));
    b_cancel = named_button(this, "b_cancel", QStringLiteral("取消"));
    Button1 = named_button(this, "Button1", QStringLiteral("提示"));
    pm1 = named(new QMenu(this), "pm1");
    n_zbpx = named(pm1->addAction(QStringLiteral("过滤助手")), "n_zbpx");
    n_selectrczs = named(pm1->addAction(QStringLiteral("所选条件容错助手")), "n_selectrczs");
    n_allrczs = named(pm1->addAction(QStringLiteral("全部条件容错助手")), "n_allrczs");

    auto* count_row = new QHBoxLayout;
    count_row->addWidget(new QLabel(QStringLiteral("总条件数："), this));
    count_row->addWidget(l_count);
    count_row->addStretch();
    auto* range_row = new QHBoxLayout;
    range_row->addWidget(e_rcfrom);
    range_row->addWidget(new QLabel(QStringLiteral("<=本级容错<="), this));
    range_row->addWidget(e_rcto);
    range_row->addSpacing(12);
    range_row->addWidget(rb_retain);
    range_row->addWidget(rb_exclude);
    range_row->addStretch();
    auto* name_row = new QHBoxLayout;
    name_row->addWidget(new QLabel(QStringLiteral("条件分组命名"), this));
    name_row->addWidget(e_fzcaption, 1);
    name_row->addWidget(cb_rc);
    auto* side = new QVBoxLayout;
    for (QPushButton* b : {b_add, b_delete, b_modify, b_clear, b_advance, b_historyrorw, b_save, b_load})
        side->addWidget(b);
    side->addStretch();
    auto* grid = new QGridLayout(this);
    grid->addWidget(lb_tjfz, 0, 0);
    grid->addLayout(side, 0, 1);
    grid->addLayout(count_row, 1, 0, 1, 2);
    grid->addLayout(range_row, 2, 0, 1, 2);
    grid->addLayout(name_row, 3, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {b_ok, b_cancel, Button1})
        buttons->addWidget(b);
    buttons->addStretch();
    grid->addLayout(buttons, 4, 0, 1, 2);

    connect(b_add, &QPushButton::clicked, this, &Tf_tjfz::b_addClick);
    connect(b_delete, &QPushButton::clicked, this, &Tf_tjfz::b_deleteClick);
    connect(b_modify, &QPushButton::clicked, this, &Tf_tjfz::b_modifyClick);
    connect(b_clear, &QPushButton::clicked, this, &Tf_tjfz::b_clearClick);
    connect(b_historyrorw, &QPushButton::clicked, this, &Tf_tjfz::b_historyrorwClick);
    connect(b_save, &QPushButton::clicked, this, &Tf_tjfz::b_saveClick);
    connect(b_load, &QPushButton::clicked, this, &Tf_tjfz::b_loadClick);
    connect(b_ok, &QPushButton::clicked, this, &Tf_tjfz::b_okClick);
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button1, &QPushButton::clicked, this, &Tf_tjfz::Button1Click);
    connect(n_zbpx, &QAction::triggered, this, &Tf_tjfz::n_zbpxClick);
    connect(n_selectrczs, &QAction::triggered, this, &Tf_tjfz::n_selectrczsClick);
    connect(n_allrczs, &QAction::triggered, this, &Tf_tjfz::n_allrczsClick);
    // The menu pops up on mouse-down at the button's lower-left corner.
    connect(b_advance, &QPushButton::pressed, this,
            [this] { pm1->popup(b_advance->mapToGlobal(b_advance->rect().bottomLeft())); });
}

void Tf_tjfz::show_count() {
    l_count->setText(QString::number(lb_tjfz->count()));
}

// The lines come from the stored names here, so a line that had a text of its own, from a file or
// from b_modifyClick, changes to the name in its member.
void Tf_tjfz::refill_lines() {
    lb_tjfz->clear();
    for (int32_t i = 1; i <= zh_cond_group.count; ++i) {
        const tselfzbnode& m = zh_cond_group.node(i);
        lb_tjfz->addItem(qs(cond_group_member_line(m.name, m.values)));
    }
    show_count();
}

// The nodes are cleared while count still gives their number; after the reset the loop could no
// longer reach them.
void Tf_tjfz::clear_group() {
    for (int32_t i = 1; i <= zh_cond_group.count; ++i)
        zh_cond_group.node(i).clear();
    zh_cond_group.count = 0;
    lb_tjfz->clear();
    e_fzcaption->clear();
    cb_rc->setChecked(false);
    show_count();
}

// The fullness test comes before the increment, so this method never takes count past
// cond_group_capacity. The member's own tolerance flag is set to 0, because inside a group the
// members follow the group's range.
bool Tf_tjfz::add_member(const cond_group_member& member, const std::string& line) {
    if (zh_cond_group.count >= cond_group_capacity)
        return false;
    tselfzbnode& slot = zh_cond_group.node(++zh_cond_group.count);
    slot.name = member.name;
    slot.formula = member.formula;
    slot.values = member.values;
    slot.fault_tolerant = 0;
    lb_tjfz->addItem(qs(line));
    show_count();
    return true;
}

bool Tf_tjfz::add_member(const cond_group_member& member) {
    return add_member(member, cond_group_member_line(member.name, member.values));
}

std::vector<cond_group_member> Tf_tjfz::members() const {
    std::vector<cond_group_member> out;
    for (int32_t i = 1; i <= zh_cond_group.count; ++i)
        out.push_back(member_of(zh_cond_group.node(i)));
    return out;
}

cond_group_settings Tf_tjfz::settings() const {
    cond_group_settings s;
    s.caption = e_fzcaption->text().toStdString();
    s.tolerant = cb_rc->isChecked();
    s.retain = rb_retain->isChecked();
    s.from = e_rcfrom->value();
    s.to = e_rcto->value();
    return s;
}

void Tf_tjfz::show_settings(const cond_group_settings& s) {
    e_fzcaption->setText(qs(s.caption));
    cb_rc->setChecked(s.tolerant);
    (s.retain ? rb_retain : rb_exclude)->setChecked(true);
    e_rcfrom->setValue(s.from);
    e_rcto->setValue(s.to);
}

// The clearing has to come first: it blanks the name and the fault flag that show_settings then
// fills in.
void Tf_tjfz::show_group(const cond_group& group) {
    clear_group();
    show_settings(group.settings);
    for (const cond_group_member& m : group.members)
        add_member(m);
}

// A full group is refused before the picker opens, so no choice is made in vain.
void Tf_tjfz::b_addClick() {
    if (zh_cond_group.count >= cond_group_capacity) {
        show_message(selfzb_table_full_message());
        return;
    }
    std::optional<chosen_condition> chosen = choose_custom_condition(false);
    if (!chosen)
        return;
    cond_group_member m = member_of(chosen->node);
    m.name = chosen->chosen_name;
    add_member(m);
}

void Tf_tjfz::b_modifyClick() {
    const std::set<int> rows = selected_rows(lb_tjfz);
    if (rows.size() != 1 || *rows.begin() >= zh_cond_group.count) {
        show_message("请先在右边的条件列表框中选择一项要修改的条件");
        return;
    }
    const int line = *rows.begin();
    // A reference, so the picker edits the stored member itself. The line is built afterwards from
    // the new values; without a returned name it keeps its old text.
    tselfzbnode& member = zh_cond_group.node(line + 1);
    // The line takes the picker's name; the member keeps its stored name.
    const std::optional<std::string> name = modify_custom_condition(member, false);
    if (name)
        lb_tjfz->item(line)->setText(qs(cond_group_member_line(*name, member.values)));
}

void Tf_tjfz::b_deleteClick() {
    const std::set<int> rows = selected_rows(lb_tjfz);
    if (rows.size() != 1 || *rows.begin() >= zh_cond_group.count) {
        show_message("请先在右边条件列表框中选择一项要删除的条件");
        return;
    }
    // Closes the gap: with 5 members and row 1 chosen, nodes 3 to 5 move to 2 to 4. Then the old
    // last node is cleared and count drops to 4. For the last row the loop does not run and only
    // the clearing remains.
    for (int32_t i = *rows.begin() + 1; i < zh_cond_group.count; ++i)
        zh_cond_group.node(i) = std::move(zh_cond_group.node(i + 1));
    zh_cond_group.node(zh_cond_group.count--).clear();
    refill_lines();
}

// Unlike clear_group this leaves the name and the fault flag as they are and throws away only the
// members.
void Tf_tjfz::b_clearClick() {
    for (int32_t i = 1; i <= zh_cond_group.count; ++i)
        zh_cond_group.node(i).clear();
    zh_cond_group.count = 0;
    lb_tjfz->clear();
    show_count();
}

void Tf_tjfz::n_zbpxClick() {
    const std::set<int> rows = selected_rows(lb_tjfz);
    if (rows.size() != 1 || *rows.begin() >= zh_cond_group.count) {
        show_message("请先在右边列表中选中一个条件，再对这个条件所用指标进行剖析.");
        return;
    }
    const cond_group_member member = member_of(zh_cond_group.node(*rows.begin() + 1));
    show_chart(member_assistant_chart(member), qs(member.name));
}

void Tf_tjfz::n_selectrczsClick() {
    const std::set<int> rows = selected_rows(lb_tjfz);
    const std::vector<cond_group_member> all = members();
    std::vector<cond_group_member> chosen;
    // The set is sorted, so the members go to the chart in list order whatever the order of
    // selection. Rows without a member are passed over, and with nothing left no chart opens.
    for (int r : rows)
        if (r < static_cast<int>(all.size()))
            chosen.push_back(all[static_cast<size_t>(r)]);
    if (chosen.empty())
        return;
    show_chart(fault_count_chart(chosen));
}

void Tf_tjfz::n_allrczsClick() {
    if (zh_cond_group.count == 0)
        return;
    show_chart(fault_count_chart(members()));
}

void Tf_tjfz::b_historyrorwClick() {
    if (zh_cond_group.count == 0)
        return;
    services().hide_standalone_viewer();
    // Takes all members and the range as the boxes show it now, so a range can be tried out before
    // OK; 保留/滤除 is not passed on.
    show_chart(group_history_chart(members(), e_rcfrom->value(), e_rcto->value()));
}

void Tf_tjfz::b_saveClick() {
    const QString path = save_file_dialog(this, QStringLiteral("保存条件分组"), group_file_filter);
    if (path.isEmpty())
        return;
    cond_group_file f;
    f.group.settings = settings();
    f.group.members = members();
    // The line texts are saved beside the members because they can differ from the stored names
    // after b_modifyClick; lines[i] belongs to members[i].
    for (int i = 0; i < lb_tjfz->count(); ++i)
        f.lines.push_back(lb_tjfz->item(i)->text().toStdString());
    // A failed write is only reported: the dialog and its group stay as they are, so the save can
    // be repeated.
    try {
        write_cond_group_file(path.toStdString(), f);
    } catch (const engine_error& e) {
        show_message(e.what());
    }
}

void Tf_tjfz::b_loadClick() {
    const QString path = open_file_dialog(this, QStringLiteral(" 打开条件分组存储文件"), group_file_filter,
                                          qs(app_dir + "save/"));
    if (path.isEmpty())
        return;
    // The file is read into a local first; on an error the method leaves before clear_group, and
    // the group on screen survives.
    cond_group_file f;
    try {
        f = read_cond_group_file(path.toStdString());
    } catch (const engine_error& e) {
        show_message(e.what());
        return;
    }
    clear_group();
    show_settings(f.group.settings);
    // Each member gets its saved text rather than one built from its name, so the file has to
    // deliver a line for every member.
    for (size_t i = 0; i < f.group.members.size(); ++i)
        add_member(f.group.members[i], f.lines[i]);
}

// OK on an empty list counts as a cancel, so callers that act on Accepted alone get no group
// without members. A refused name keeps the dialog open for another try.
void Tf_tjfz::b_okClick() {
    if (lb_tjfz->count() == 0) {
        reject();
        return;
    }
    const std::string refusal = cond_group_caption_message(e_fzcaption->text().toStdString());
    if (!refusal.empty()) {
        show_message(refusal);
        return;
    }
    accept();
}

// The hint window is made on first use and shared; setPlainText replaces whatever it showed
// before.
void Tf_tjfz::Button1Click() {
    if (!f_hint)
        f_hint = new Tf_hint;
    f_hint->m_hint->setPlainText(QStringLiteral("（1）加入条件分组内的所有指标条件都服从本级容错。（2）按住sh"
                                                "ift或ctr键的同时，可用鼠标在条件列表中选择多项条"
                                                "件，从而可进行此多项选择上的相关操作。比如，点击高级菜单中的"
                                                "＂所选条件容错助手＂查看所选条件的错误个数的历史"
                                                "走势。（3）这里的“保留”与“滤除”是针对整个条件分组而言。（4）"
                                                "如果在组内不容错，可设置成0<=本级容错<=0即可。"));
    f_hint->exec();
}
