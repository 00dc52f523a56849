/*
 * Runs the dialogs in which a chart's columns, its class names, a derived formula and the text
 * replacement rules are edited. form_editors hands the chart editor a tgrid_admin and an index and
 * runs it; showing it copies that chart into work_grid, the handlers change the copy, and b_ok
 * writes the columns back. The column controls and cur_formula together describe one column, which
 * settings() gathers for adding or modifying. The smaller dialogs get their input through fields
 * set before exec() and are read after it. The forms are reused, so each showing sets up its state
 * again in showEvent.
 */
#include "trend/ui/chart_editor_forms.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/draw/draw_table.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/text/atomic_file.h"
#include "core/zb_collect.h"
#include "formula/interpreter/interpreter.h"
#include "formula/walks/formula_walks.h"
#include "trend/chart_model.h"
#include "widgets/file_dialogs.h"
#include "widgets/form_builder.h"
#include "widgets/module_services.h"

// The shared instances of the forms. program_chart_editors tests the first and the last before it
// offers any editing; the two between them are opened from the chart editor's own buttons.
module_variable<Tf_grid_editor> f_grid_editor;
module_variable<Tf_zbcook> f_zbcook;
module_variable<Tf_wz_replace> f_wz_replace;
module_variable<Tf_ver_zsd_style_editor> f_ver_zsd_style_editor;

namespace {

// Used by both savezt_click and loadzt_click, so that a sub chart saved by one is listed by the
// other.
const QString SUB_CHART_FILTER = QStringLiteral("子图配置文件(*.ini)|*.ini");

} // namespace

// ---- 指标加工

Tf_zbcook::Tf_zbcook() : shared_dialog(QStringLiteral("f_zbcook"), QStringLiteral("指标加工")) {
    cb_style = named(new QComboBox(this), "cb_style");
    // An item's position is the number result() passes to the free function cook_formula, so the
    // items must stay in the order of cook_caption, without sorting or gaps.
    for (int i = 0; i < COOK_COUNT; ++i)
        cb_style->addItem(qs(cook_caption(i)));
    b_ok = make_ok_button();
    b_cancel = make_cancel_button();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(cb_style);
    layout->addLayout(button_row(b_ok, b_cancel));
}

// The form outlives one use, so the choice goes back to the first item at each showing. It is not
// reset on closing, which lets the caller still read cb_style and result() after exec().
void Tf_zbcook::showEvent(QShowEvent* event) {
    shared_dialog::showEvent(event);
    cb_style->setCurrentIndex(0);
}

// The leading :: is needed: inside the class the plain name means the member cook_formula, the
// input text that zbjg_click sets before exec().
std::string Tf_zbcook::result() const {
    return ::cook_formula(cb_style->currentIndex(), cook_formula);
}

// ---- 替换文字编辑

Tf_wz_replace::Tf_wz_replace()
    : shared_dialog(QStringLiteral("f_wz_replace"), QStringLiteral("替换文字编辑")) {
    // The text the caller cares about: wz_replace_click fills it before exec() and copies it back
    // if the dialog is accepted. ListBox1 is a store of ready rules to pick from.
    Edit1 = named(new QLineEdit(this), "Edit1");
    ListBox1 = named(new QListWidget(this), "ListBox1");
    Button1 = named_button(this, "Button1", QStringLiteral("添加"));
    Button2 = named_button(this, "Button2", QStringLiteral("删除"));
    Button3 = named_button(this, "Button3", QStringLiteral("清空"));
    Button4 = named_button(this, "Button4", QStringLiteral("确定"));
    Button5 = named_button(this, "Button5", QStringLiteral("取消"));
    auto* layout = new QGridLayout(this);
    layout->addWidget(
        new QLabel(QStringLiteral("编辑规则：每个要替换的字符或字符串之间以符号 \\ 进行间隔"), this), 0, 0, 1,
        5);
    layout->addWidget(Edit1, 1, 0, 1, 5);
    layout->addWidget(ListBox1, 2, 0, 1, 5);
    int col = 0;
    for (QPushButton* b : {Button1, Button2, Button3, Button4, Button5})
        layout->addWidget(b, 3, col++);
    resize(460, 360);
    connect(Button1, &QPushButton::clicked, this, [this] { ListBox1->addItem(Edit1->text().trimmed()); });
    // Deleting a QListWidgetItem also takes it out of its list. With no current item the pointer
    // is null and the delete does nothing.
    connect(Button2, &QPushButton::clicked, this, [this] { delete ListBox1->currentItem(); });
    connect(Button3, &QPushButton::clicked, ListBox1, &QListWidget::clear);
    // Picking a rule replaces the text in Edit1 and does not append to it, so accepting afterwards
    // returns that rule.
    connect(ListBox1, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { Edit1->setText(item->text()); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(Button5, &QPushButton::clicked, this, &QDialog::reject);
}

// Rereads the rules at each showing, so rule_file has to be set before exec(). If the read fails,
// the list stays as it was and rules_unreadable tells Button4Click not to write. Edit1 is left
// alone because the caller has already filled it.
void Tf_wz_replace::showEvent(QShowEvent* event) {
    shared_dialog::showEvent(event);
    const auto rules = read_replace_rules(rule_file);
    rules_unreadable = !rules;
    if (rules) {
        ListBox1->clear();
        for (const std::string& r : *rules)
            ListBox1->addItem(qs(r));
    }
}

// Writes the list back as the rule file, then accepts. Acceptance follows in both branches, so an
// unreadable rule file does not cost the user the text typed in Edit1. Adding, deleting and
// clearing touch the list widget alone, hence a cancelled dialog leaves the file as it was.
void Tf_wz_replace::Button4Click() {
    // A rule file that could not be read keeps its bytes: the list would replace them with less.
    if (rules_unreadable) {
        show_message("替换规则文件" + rule_file + "无法读取，未改写该文件");
    } else {
        std::vector<std::string> rules;
        for (int i = 0; i < ListBox1->count(); ++i)
            rules.push_back(ss(ListBox1->item(i)->text()));
        write_replace_rules(rule_file, rules);
    }
    accept();
}

// ---- 走势图分类编辑

Tf_ver_zsd_style_editor::Tf_ver_zsd_style_editor()
    : shared_dialog(QStringLiteral("f_ver_zsd_style_editor"), QStringLiteral("走势图分类编辑")) {
    sg_grid_class = named(new QTableWidget(CLASS_ROWS, 2, this), "sg_grid_class");
    sg_grid_class->setHorizontalHeaderLabels({QStringLiteral("序号"), QStringLiteral("类型名称")});
    sg_grid_class->verticalHeader()->hide();
    sg_grid_class->verticalHeader()->setDefaultSectionSize(24);
    sg_grid_class->setColumnWidth(1, 120);
    // The numbers never change, so they are set once here, while showEvent refills column 1. With
    // ItemIsEnabled as the sole flag a number can be neither edited nor selected.
    for (int r = 0; r < CLASS_ROWS; ++r) {
        auto* number = new QTableWidgetItem(QString::number(r));
        number->setFlags(Qt::ItemIsEnabled);
        sg_grid_class->setItem(r, 0, number);
    }
    b_ok = named_button(this, "b_ok", QStringLiteral("确定"));
    b_cancel = make_cancel_button();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sg_grid_class);
    layout->addLayout(button_row(b_ok, b_cancel));
    resize(260, 520);
    // The button goes through b_okClick and not straight to accept(), because the names can be
    // refused.
    connect(b_ok, &QPushButton::clicked, this, [this] { b_okClick(); });
}

// Loads the class names from the caller's admin, or from the global grid_admin when none is set.
// class_rows must yield at least CLASS_ROWS entries, since the loop indexes that many. setItem
// deletes the item it replaces, so repeated showings do not pile up items.
void Tf_ver_zsd_style_editor::showEvent(QShowEvent* event) {
    shared_dialog::showEvent(event);
    const std::vector<std::string> rows = class_rows(admin ? *admin : grid_admin);
    for (int r = 0; r < CLASS_ROWS; ++r)
        sg_grid_class->setItem(r, 1, new QTableWidgetItem(qs(rows[size_t(r)])));
}

// Collects exactly CLASS_ROWS names, with an empty string for a cell that has no item, so a name's
// position stays its row number. If apply_class_rows refuses them, its message is shown and the
// dialog stays open with the typed names still in the grid.
void Tf_ver_zsd_style_editor::b_okClick() {
    std::vector<std::string> rows;
    for (int r = 0; r < CLASS_ROWS; ++r)
        rows.push_back(sg_grid_class->item(r, 1) ? ss(sg_grid_class->item(r, 1)->text()) : std::string());
    std::string message;
    if (!apply_class_rows(admin ? *admin : grid_admin, rows, message)) {
        show_message(message);
        return;
    }
    accept();
}

// ---- 走势图编辑器

Tf_grid_editor::Tf_grid_editor()
    : shared_dialog(QStringLiteral("f_grid_editor"), QStringLiteral("走势图编辑器")) {
    e_grid_mm = named(new QLineEdit(this), "e_grid_mm");
    cb_grid_class = named(new QComboBox(this), "cb_grid_class");
    tv_zb = named(new QTreeWidget(this), "tv_zb");
    tv_zb->setHeaderHidden(true);
    lb_grid = named(new QListWidget(this), "lb_grid");
    // The captions are plain UTF-8 literals, hence fromUtf8. The buttons start as children of the
    // dialog; those later put into the layout of box are reparented to box by that layout.
    auto button = [this](const char* name, const char* caption) {
        return named_button(this, name, QString::fromUtf8(caption));
    };
    b_add = button("b_add", "添加");
    b_pl_add = button("b_pl_add", "批量添加");
    b_pl_tz = button("b_pl_tz", "批量特征");
    b_savezt = button("b_savezt", "保存子图");
    b_loadzt = button("b_loadzt", "载入子图");
    b_delete = button("b_delete", "删除");
    b_clear = button("b_clear", "清空");
    b_modify = button("b_modify", "修改确认");
    b_up = button("b_up", "上移");
    b_down = button("b_down", "下移");
    b_refresh_qz = button("b_refresh_qz", "刷新取值");
    b_zbjg = button("b_zbjg", "指标加工");
    b_nxzb = button("b_nxzb", "另选指标");
    b_wz_replace = button("b_wz_replace", "编辑");
    b_ok = button("b_ok", "确定");
    b_cancel = button("b_cancel", "取消");

    auto* box = new QGroupBox(this);
    kinds = new QButtonGroup(this);
    // The kind's number is the button's id in the group. kind() reads it back with checkedId(),
    // and list_click finds the radio for a stored column with kinds->button().
    auto radio = [&](const char* name, const char* caption, int kind) {
        auto* r = named(new QRadioButton(QString::fromUtf8(caption), box), name);
        kinds->addButton(r, kind);
        return r;
    };
    rb_grid_zsd = radio("rb_grid_zsd", "走势图", GRID_KIND_TREND);
    rb_grid_sjd = radio("rb_grid_sjd", "数据单列", GRID_KIND_DATA);
    rb_grid_fbd = radio("rb_grid_fbd", "分布图", GRID_KIND_DISTRIBUTION);
    rb_grid_lb = radio("rb_grid_lb", "列表", GRID_KIND_LIST);
    rb_grid_fzd = radio("rb_grid_fzd", "分组图", GRID_KIND_GROUP);
    rb_grid_kn = radio("rb_grid_kn", "空列", GRID_KIND_EMPTY);
    auto check = [&](const char* name, const char* caption) {
        return named(new QCheckBox(QString::fromUtf8(caption), box), name);
    };
    cb_tz_style = check("cb_tz_style", "特征类型");
    cb_wz_replace = check("cb_wz_replace", "用文字替换数值");
    cb_szws = check("cb_szws", "数值指定位数");
    cb_vari_bgcolor = check("cb_vari_bgcolor", "不同文字使用不同背景色");
    cb_showcyli = check("cb_showcyli", "显示遗漏柱");
    combo_tz_style = named(new QComboBox(box), "combo_tz_style");
    // Starts at 1 because feature 0 means no feature, so positions are one less than feature
    // numbers: feature 3 sits at index 2. settings() adds the one back and list_click subtracts
    // it.
    for (int f = 1; f < FEATURE_TYPE_COUNT; ++f)
        combo_tz_style->addItem(qs(feature_label_info(f).name));
    combo_szws = named(new QComboBox(box), "combo_szws");
    // Editable, so numbers beyond the listed 0 to 9 can be typed; settings() turns the text into a
    // number and limits it.
    combo_szws->setEditable(true);
    for (int d = 0; d <= 9; ++d)
        combo_szws->addItem(QString::number(d));
    e_wz_replace = named(new QLineEdit(box), "e_wz_replace");
    e_fbd_param = named(new QLineEdit(box), "e_fbd_param");
    // A formula's minimum can be negative: the range boxes take a minus.
    auto range_box = [&](const char* name) {
        auto* e = named(new QLineEdit(box), name);
        // Nine digits at most keep a typed value, up to 999999999, inside int32_t. The validator
        // governs typing alone: setText does not consult it, so ranges computed from a formula are
        // shown whatever their length. An empty box or a lone minus also passes and is left to
        // read_range.
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?\\d{0,9}")), e));
        return e;
    };
    me_zbqzfrom = range_box("me_zbqzfrom");
    me_zbqzto = range_box("me_zbqzto");
    e_zb_mm = named(new QLineEdit(box), "e_zb_mm");
    m_zb_note = named(new QPlainTextEdit(box), "m_zb_note");

    auto* g = new QGridLayout(box);
    int col = 0;
    for (QRadioButton* r : {rb_grid_zsd, rb_grid_sjd, rb_grid_fbd, rb_grid_lb, rb_grid_fzd, rb_grid_kn})
        g->addWidget(r, 0, col++);
    g->addWidget(cb_tz_style, 1, 0);
    g->addWidget(combo_tz_style, 1, 1, 1, 2);
    g->addWidget(cb_szws, 1, 3);
    g->addWidget(combo_szws, 1, 4);
    g->addWidget(cb_showcyli, 1, 5);
    g->addWidget(cb_wz_replace, 2, 0);
    g->addWidget(e_wz_replace, 2, 1, 1, 3);
    g->addWidget(b_wz_replace, 2, 4);
    g->addWidget(cb_vari_bgcolor, 3, 0, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("分布图或列表指令"), box), 4, 0);
    g->addWidget(e_fbd_param, 4, 1, 1, 5);
    g->addWidget(me_zbqzfrom, 5, 0);
    g->addWidget(new QLabel(QStringLiteral("<=取值范围<="), box), 5, 1);
    g->addWidget(me_zbqzto, 5, 2);
    g->addWidget(b_zbjg, 5, 3);
    g->addWidget(b_nxzb, 5, 4);
    g->addWidget(new QLabel(QStringLiteral("标    题"), box), 6, 0);
    g->addWidget(e_zb_mm, 6, 1, 1, 5);
    g->addWidget(new QLabel(QStringLiteral("解释"), box), 7, 0);
    g->addWidget(m_zb_note, 7, 1, 1, 5);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("图表名称"), this), 0, 0);
    layout->addWidget(e_grid_mm, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("图表分类"), this), 0, 2);
    layout->addWidget(cb_grid_class, 0, 3);
    layout->addWidget(tv_zb, 1, 0, 3, 2);
    layout->addWidget(box, 1, 2, 1, 2);
    auto* buttons = new QGridLayout;
    col = 0;
    // Six buttons to a row: b_modify, number 7 counting from 0, lands in row 7 / 6 = 1, column 7 %
    // 6 = 1. The increment comes after the comma so that both coordinates use the same col.
    for (QPushButton* b : {b_add, b_pl_add, b_pl_tz, b_savezt, b_loadzt, b_delete, b_clear, b_modify, b_up,
                           b_down, b_refresh_qz})
        buttons->addWidget(b, col / 6, col % 6), ++col;
    layout->addLayout(buttons, 2, 2, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("走势图栏目列表"), this), 3, 2);
    layout->addWidget(lb_grid, 4, 2, 1, 2);
    layout->addLayout(button_row(b_ok, b_cancel), 5, 0, 1, 4);
    resize(900, 680);

    // idClicked and clicked fire when the user clicks, not when code calls setChecked. Code that
    // sets one of these controls therefore calls the matching handler itself, as prepare,
    // list_click and pick_indicator do; otherwise the dependent controls would keep their former
    // state.
    connect(kinds, &QButtonGroup::idClicked, this, [this](int k) { kind_click(k); });
    connect(cb_tz_style, &QCheckBox::clicked, this, [this] { tz_click(); });
    connect(cb_wz_replace, &QCheckBox::clicked, this, [this] { wz_click(); });
    connect(cb_vari_bgcolor, &QCheckBox::clicked, this, [this] { wz_click(); });
    connect(cb_szws, &QCheckBox::clicked, this, [this] { szws_click(); });
    connect(tv_zb, &QTreeWidget::itemClicked, this, [this] { pick_indicator(); });
    connect(lb_grid, &QListWidget::itemClicked, this, [this] { list_click(); });
    connect(b_add, &QPushButton::clicked, this, [this] { add_click(); });
    connect(b_pl_add, &QPushButton::clicked, this, [this] { pl_add_click(); });
    connect(b_pl_tz, &QPushButton::clicked, this, [this] { pl_tz_click(); });
    connect(b_savezt, &QPushButton::clicked, this, [this] { savezt_click(); });
    connect(b_loadzt, &QPushButton::clicked, this, [this] { loadzt_click(); });
    connect(b_delete, &QPushButton::clicked, this, [this] {
        // The list row goes only if delete_column reports that the column went, which keeps the
        // two in step. takeItem hands the item over to the caller, so it has to be deleted here.
        if (delete_column(work_grid, lb_grid->currentRow())) {
            delete lb_grid->takeItem(lb_grid->currentRow());
            m_zb_note->clear();
        }
    });
    // Empties the working copy; the stored chart keeps its columns until b_ok, so cancelling
    // brings them back.
    connect(b_clear, &QPushButton::clicked, this, [this] {
        work_grid.columns.clear();
        lb_grid->clear();
        m_zb_note->clear();
    });
    connect(b_modify, &QPushButton::clicked, this, [this] { modify_click(); });
    connect(b_up, &QPushButton::clicked, this, [this] { move_click(true); });
    connect(b_down, &QPushButton::clicked, this, [this] { move_click(false); });
    connect(b_refresh_qz, &QPushButton::clicked, this, [this] {
        refresh_ranges(work_grid);
        show_message("已将图表中各个子图所用指标的取值范围进行了刷新。");
    });
    connect(b_zbjg, &QPushButton::clicked, this, [this] { zbjg_click(); });
    connect(b_nxzb, &QPushButton::clicked, this, [this] { nxzb_click(); });
    connect(b_wz_replace, &QPushButton::clicked, this, [this] { wz_replace_click(); });
    connect(b_ok, &QPushButton::clicked, this, [this] {
        // Writes back the columns alone; form_editors::edit_chart passes the name and class to its
        // caller after exec(). An index outside the charts skips the write, yet the dialog is
        // still accepted.
        tgrid_admin& a = admin ? *admin : grid_admin;
        if (chart_index >= 0 && chart_index < static_cast<int>(a.charts.size()))
            a.charts[size_t(chart_index)].columns = work_grid.columns;
        accept();
    });
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void Tf_grid_editor::showEvent(QShowEvent* event) {
    shared_dialog::showEvent(event);
    prepare();
}

// Puts the form into its starting state, then loads the chart. The caller must have set admin,
// chart_index, edit_mode and preset_class by now, as this runs during exec().
void Tf_grid_editor::prepare() {
    const tgrid_admin& a = admin ? *admin : grid_admin;
    cb_grid_class->clear();
    for (const std::string& name : a.class_names)
        cb_grid_class->addItem(qs(name));
    cb_grid_class->setCurrentIndex(cb_grid_class->count() - 1);
    // A joined copy, system groups first and the self groups after them, so filling the tree
    // leaves zb_collect unchanged.
    std::vector<tzbcollect_node> groups = zb_collect.sys_groups;
    groups.insert(groups.end(), zb_collect.self_groups.begin(), zb_collect.self_groups.end());
    fill_indicator_tree(tv_zb, groups);
    // The radio is checked before kind_click because the handlers called from there ask kind() for
    // the rules, and that reads the checked button.
    rb_grid_zsd->setChecked(true);
    kind_click(GRID_KIND_TREND);
    cb_tz_style->setChecked(false);
    tz_click();
    combo_tz_style->setCurrentIndex(0);
    // Makes sure something is selected, so pick_indicator has a node to take its formula from: the
    // first child of the first group, or the group itself when it has no children.
    if (!tv_zb->currentItem() && tv_zb->topLevelItemCount() > 0) {
        QTreeWidgetItem* first = tv_zb->topLevelItem(0);
        tv_zb->setCurrentItem(first->childCount() > 0 ? first->child(0) : first);
    }
    pick_indicator();
    const bool valid = chart_index >= 0 && chart_index < static_cast<int>(a.charts.size());
    // A copy, not a reference: edits stay here until b_ok, and cancelling simply drops them. An
    // index out of range starts from an empty chart.
    work_grid = valid ? a.charts[size_t(chart_index)] : tgrid_item();
    if (edit_mode == 1) {
        e_grid_mm->setText(qs(work_grid.str_grid_mm));
        cb_grid_class->setCurrentIndex(work_grid.class_index);
    } else {
        // When adding, the class comes from the caller and the columns are emptied even if
        // chart_index names an existing chart, so a new chart starts without columns.
        cb_grid_class->setCurrentIndex(preset_class);
        e_grid_mm->setText(QStringLiteral("自定义图表"));
        work_grid.columns.clear();
    }
    show_lines();
}

// checkedId() is -1 when no radio is checked, which counts as the empty kind.
int Tf_grid_editor::kind() const {
    const int k = kinds->checkedId();
    return k < 0 ? GRID_KIND_EMPTY : k;
}

// Applies the rule row of kind k to the controls. A null text in the row means the control keeps
// its content. k must already be the checked radio, since wz_click and tz_click look the rules up
// again through kind(). They run after the plain enabling because each may switch cb_szws off
// again: feature, replacement and digits exclude one another.
void Tf_grid_editor::kind_click(int k) {
    const kind_controls& r = kind_rules(k);
    if (r.digits_text)
        combo_szws->setCurrentText(QString::fromUtf8(r.digits_text));
    cb_szws->setEnabled(r.digits_enabled);
    if (r.digits_uncheck)
        cb_szws->setChecked(false);
    szws_click();
    cb_wz_replace->setEnabled(r.replace_enabled);
    if (r.replace_uncheck)
        cb_wz_replace->setChecked(false);
    wz_click();
    cb_tz_style->setEnabled(r.feature_enabled);
    // Unchecked before tz_click, so that its off branch runs and releases the replacement and
    // digits boxes as far as the kind allows.
    if (!r.feature_enabled)
        cb_tz_style->setChecked(false);
    tz_click();
    // The command is cleared on each change of kind, which is why list_click fills it in after
    // calling this.
    e_fbd_param->clear();
    e_fbd_param->setEnabled(r.command_enabled);
    cb_showcyli->setEnabled(r.showcyli_enabled);
    if (r.showcyli_uncheck)
        cb_showcyli->setChecked(false);
    me_zbqzfrom->setEnabled(r.from_enabled);
    me_zbqzto->setEnabled(r.to_enabled);
    if (r.from_text)
        me_zbqzfrom->setText(QString::fromUtf8(r.from_text));
    if (r.to_text)
        me_zbqzto->setText(QString::fromUtf8(r.to_text));
    if (r.caption)
        e_zb_mm->setText(QString::fromUtf8(r.caption));
    b_zbjg->setEnabled(r.pick_enabled);
    b_nxzb->setEnabled(r.pick_enabled);
}

// A feature excludes both text replacement and fixed digits. Turning it on clears and locks those
// two; turning it off unlocks them within the kind's rules. Digits stay locked while replacement
// is checked: with digits_enabled true and cb_wz_replace on, the condition is true && false.
void Tf_grid_editor::tz_click() {
    const kind_controls& r = kind_rules(kind());
    const bool on = cb_tz_style->isChecked();
    combo_tz_style->setEnabled(on);
    if (on) {
        cb_wz_replace->setChecked(false);
        cb_wz_replace->setEnabled(false);
        e_wz_replace->clear();
        wz_click();
        cb_szws->setChecked(false);
        szws_click();
        cb_szws->setEnabled(false);
    } else {
        cb_wz_replace->setEnabled(r.replace_enabled);
        cb_szws->setEnabled(r.digits_enabled && !cb_wz_replace->isChecked());
    }
}

// Replacement excludes fixed digits, so checking it unchecks and locks cb_szws. Unchecking gives
// digits back if the kind allows them and no feature is on, and drops the background colour
// option, which depends on replacement. The replacement text itself is not cleared here.
void Tf_grid_editor::wz_click() {
    const bool on = cb_wz_replace->isChecked();
    e_wz_replace->setEnabled(on);
    b_wz_replace->setEnabled(on);
    cb_vari_bgcolor->setEnabled(on);
    if (on) {
        cb_szws->setChecked(false);
        szws_click();
        cb_szws->setEnabled(false);
    } else {
        cb_szws->setEnabled(kind_rules(kind()).digits_enabled && !cb_tz_style->isChecked());
        cb_vari_bgcolor->setChecked(false);
    }
}

// Unchecked digits put the box back to 0. A number must therefore be set with cb_szws already
// checked, or it is lost at the next call.
void Tf_grid_editor::szws_click() {
    const bool on = cb_szws->isChecked();
    combo_szws->setEnabled(on);
    if (!on)
        combo_szws->setCurrentText(QStringLiteral("0"));
}

// Reads the controls into one column's settings; formula, caption and range travel separately.
column_settings Tf_grid_editor::settings() const {
    column_settings s;
    s.kind = kind();
    // Index plus one is the feature number, 0 meaning none. A combo without a current item gives
    // -1, raised to 0 and so to feature 1.
    s.feature = cb_tz_style->isChecked() ? std::max(combo_tz_style->currentIndex(), 0) + 1 : 0;
    // Typed text is held to 0..255: "300" becomes 255, "-4" becomes 0, and text that is no number
    // becomes 0 because toInt() fails with 0.
    s.digits = cb_szws->isChecked() ? std::clamp(combo_szws->currentText().toInt(), 0, 255) : 0;
    s.showcyli = cb_showcyli->isChecked();
    s.vari_bgcolor = cb_vari_bgcolor->isChecked();
    s.replace = cb_wz_replace->isChecked();
    s.replace_text = ss(e_wz_replace->text());
    s.command = ss(e_fbd_param->text());
    s.note = ss(m_zb_note->toPlainText());
    return s;
}

// Reads both boxes through read_range and shows its message itself, so a caller just returns on
// false.
bool Tf_grid_editor::typed_range(int32_t& from, int32_t& to) {
    std::string message;
    if (read_range(ss(me_zbqzfrom->text()), ss(me_zbqzto->text()), from, to, message))
        return true;
    show_message(message);
    return false;
}

// Rebuilds the list so that row i shows column i of work_grid. The other handlers rely on this
// match when they use currentRow() as a column index.
void Tf_grid_editor::show_lines() {
    lb_grid->clear();
    for (const titem_data_info& c : work_grid.columns)
        lb_grid->addItem(qs(column_line(c)));
}

void Tf_grid_editor::pick_indicator() {
    const QString code = node_code(tv_zb->currentItem());
    // A node without a code leaves the caption, the range and cur_formula as they are.
    if (code.isEmpty())
        return;
    e_zb_mm->setText(tv_zb->currentItem()->text(0));
    int32_t from = 0;
    int32_t to = 0;
    if (!formula_value_range(ss(code), from, to)) {
        show_message("指标有误");
        return;
    }
    me_zbqzfrom->setText(QString::number(from));
    me_zbqzto->setText(QString::number(to));
    // Replacement text and digits set for the previous indicator do not carry over. The handlers
    // follow each setChecked because it does not trigger them.
    cb_wz_replace->setChecked(false);
    wz_click();
    e_wz_replace->clear();
    cb_szws->setChecked(false);
    szws_click();
    cur_formula = ss(code);
    m_zb_note->clear();
}

// Loads the selected column into the controls, the reverse of settings(). The order matters:
// kind_click may overwrite caption, range and command, so the column's own values are set after
// it. cur_formula is taken too, so a later modify keeps the column's formula unless another is
// chosen.
void Tf_grid_editor::list_click() {
    const int i = lb_grid->currentRow();
    if (i < 0 || i >= static_cast<int>(work_grid.columns.size()))
        return;
    const titem_data_info& c = work_grid.columns[size_t(i)];
    const column_settings s = settings_of(c);
    cur_formula = c.str_zb;
    e_zb_mm->setText(qs(c.str_caption));
    m_zb_note->setPlainText(qs(c.str_note));
    kinds->button(s.kind)->setChecked(true);
    kind_click(s.kind);
    // kind_click may have put the rule's caption over the one set above, so the stored caption is
    // written again.
    if (s.kind == GRID_KIND_EMPTY)
        e_zb_mm->setText(qs(c.str_caption));
    cb_tz_style->setChecked(s.feature > 0);
    if (s.feature > 0)
        combo_tz_style->setCurrentIndex(s.feature - 1);
    tz_click();
    me_zbqzfrom->setText(QString::number(c.i_qz_from));
    me_zbqzto->setText(QString::number(c.i_qz_to));
    // The box is checked and the number set before szws_click runs. With digits 3 the number
    // stays; with 0 the box is unchecked and shows 0.
    cb_szws->setChecked(s.digits != 0);
    combo_szws->setCurrentText(QString::number(s.digits));
    szws_click();
    cb_showcyli->setChecked(s.showcyli);
    cb_wz_replace->setChecked(s.replace);
    wz_click();
    if (s.replace) {
        e_wz_replace->setText(qs(s.replace_text));
        // Set after wz_click, which enables this box when replacement is on and unchecks it when
        // it is off.
        cb_vari_bgcolor->setChecked(s.vari_bgcolor);
    }
    e_fbd_param->setText(qs(c.str_b));
}

// Appends a column built from the controls. The formula is cur_formula, which may come from
// cooking, the indicator chooser or a list row and not from the selected tree node.
void Tf_grid_editor::add_click() {
    if (!tv_zb->currentItem()) {
        show_message("请先在左侧列表里选中要添加的指标");
        return;
    }
    const column_settings s = settings();
    std::string message = column_refusal(s);
    int32_t from = 0;
    int32_t to = 0;
    // has_room is asked only if the settings were accepted, so its message cannot overwrite the
    // refusal.
    if (!message.empty() || !has_room(work_grid, 1, message)) {
        show_message(message);
        return;
    }
    // A group column takes no range from the boxes; it is made with 0 and 0.
    if (s.kind != GRID_KIND_GROUP && !typed_range(from, to))
        return;
    work_grid.columns.push_back(make_column(s, cur_formula, ss(e_zb_mm->text()), from, to));
    lb_grid->addItem(qs(column_line(work_grid.columns.back())));
    m_zb_note->clear();
}

// Adds a column for indicators named in a text file, all with the current settings. The settings
// are checked before the file dialog, so a refusal comes before the user has to pick a file.
void Tf_grid_editor::pl_add_click() {
    show_message("要载入的记事本文件，每一行必须是：指标名称+空格+指标代码，例：和尾 z_hw");
    const column_settings s = settings();
    if (const std::string refusal = column_refusal(s); !refusal.empty()) {
        show_message(refusal);
        return;
    }
    const QString name =
        open_file_dialog(this, QStringLiteral(" 打开指标集文件"), QStringLiteral("记事本文件(*.txt)|*.txt"));
    if (name.isEmpty())
        return;
    std::vector<batch_line> lines;
    try {
        lines = read_batch_lines(read_file_bytes(ss(name)));
    } catch (const std::exception& e) {
        show_message(e.what());
        return;
    }
    std::string message;
    add_batch_columns(work_grid, lines, s, message);
    // Redrawn before the message is looked at, so the list matches work_grid whatever
    // add_batch_columns managed to add.
    show_lines();
    if (!message.empty())
        show_message(message);
}

void Tf_grid_editor::pl_tz_click() {
    if (!tv_zb->currentItem()) {
        show_message("请先在左侧列表里选中要添加特征的指标");
        return;
    }
    // Forces the trend kind with a feature on, whatever was selected. The feature box is checked
    // after kind_click, which could uncheck it, and the range is read after both, as kind_click
    // may rewrite its boxes.
    rb_grid_zsd->setChecked(true);
    kind_click(GRID_KIND_TREND);
    cb_tz_style->setChecked(true);
    tz_click();
    int32_t from = 0;
    int32_t to = 0;
    if (!typed_range(from, to))
        return;
    std::string message;
    if (!add_feature_columns(work_grid, settings(), cur_formula, ss(e_zb_mm->text()), from, to, message))
        show_message(message);
    combo_tz_style->setCurrentIndex(0);
    show_lines();
}

// Replaces the selected column in place after the same checks as add_click. Room is not asked for
// because the number of columns stays the same.
void Tf_grid_editor::modify_click() {
    const int i = lb_grid->currentRow();
    if (i < 0 || i >= static_cast<int>(work_grid.columns.size())) {
        show_message("请先选中右边的要修改的分项");
        return;
    }
    const column_settings s = settings();
    if (const std::string refusal = column_refusal(s); !refusal.empty()) {
        show_message(refusal);
        return;
    }
    int32_t from = 0;
    int32_t to = 0;
    if (s.kind != GRID_KIND_GROUP && !typed_range(from, to))
        return;
    titem_data_info& c = work_grid.columns[size_t(i)];
    modify_column(c, s, cur_formula, ss(e_zb_mm->text()), from, to);
    lb_grid->item(i)->setText(qs(column_line(c)));
}

// move_column gives the column's new position, or a negative number if nothing moved. Moving from
// 3 to 2 rewrites rows 3 and 2 and selects row 2, so repeated clicks carry the same column
// further.
void Tf_grid_editor::move_click(bool up) {
    const int i = lb_grid->currentRow();
    const int j = move_column(work_grid, i, up);
    if (j < 0)
        return;
    lb_grid->item(i)->setText(qs(column_line(work_grid.columns[size_t(i)])));
    lb_grid->item(j)->setText(qs(column_line(work_grid.columns[size_t(j)])));
    lb_grid->setCurrentRow(j);
}

// Sets the range boxes from the values cur_formula takes over records 1 to record_count() of
// work_dm, so cur_formula has to be assigned before the call.
void Tf_grid_editor::show_text_range() {
    int32_t minimum = 0;
    int32_t maximum = 0;
    formula_text_min_max(cur_formula, 1, work_dm->record_count(), minimum, maximum);
    me_zbqzfrom->setText(QString::number(minimum));
    me_zbqzto->setText(QString::number(maximum));
}

// Derives a new formula from the current one and appends the chosen style to the caption. Nothing
// reaches work_grid until the column is added or modified.
void Tf_grid_editor::zbjg_click() {
    f_zbcook->cook_formula = cur_formula;
    if (f_zbcook->exec() != QDialog::Accepted)
        return;
    e_zb_mm->setText(e_zb_mm->text() + f_zbcook->cb_style->currentText());
    cur_formula = f_zbcook->result();
    show_text_range();
}

// Takes name and code from the indicator chooser, which is given the current ones. No choice
// leaves everything unchanged; spaces are stripped from the code before it becomes cur_formula.
void Tf_grid_editor::nxzb_click() {
    const std::optional<chosen_indicator> chosen =
        services().choose_indicator({e_zb_mm->text(), qs(cur_formula)});
    if (!chosen)
        return;
    e_zb_mm->setText(chosen->name);
    cur_formula = strip_spaces(ss(chosen->code));
    show_text_range();
}

void Tf_grid_editor::wz_replace_click() {
    f_wz_replace->setWindowTitle(QStringLiteral("替换文字编辑"));
    // Must be set before exec(), since the dialog reads this file while it is being shown.
    f_wz_replace->rule_file = replace_rules_path();
    f_wz_replace->Edit1->setText(e_wz_replace->text());
    if (f_wz_replace->exec() == QDialog::Accepted)
        e_wz_replace->setText(f_wz_replace->Edit1->text());
}

// Saves the column as it stands in work_grid; changes made in the controls but not yet confirmed
// with b_modify are not in the file.
void Tf_grid_editor::savezt_click() {
    const int i = lb_grid->currentRow();
    if (i < 0 || i >= static_cast<int>(work_grid.columns.size())) {
        show_message("请先在走势图栏目列表框中选择要保存的子图项目！");
        return;
    }
    const QString name = save_file_dialog(this, QStringLiteral("保存子图"), SUB_CHART_FILTER);
    if (name.isEmpty())
        return;
    try {
        write_sub_chart(ss(name), work_grid.columns[size_t(i)]);
    } catch (const std::exception& e) {
        show_message(e.what());
    }
}

// Appends a column read from a file. Room is checked first, so a full chart is reported before a
// file is chosen. The column is taken with its stored settings; the controls play no part.
void Tf_grid_editor::loadzt_click() {
    std::string message;
    if (!has_room(work_grid, 1, message)) {
        show_message(message);
        return;
    }
    const QString name = open_file_dialog(this, QStringLiteral("载入子图"), SUB_CHART_FILTER);
    if (name.isEmpty())
        return;
    const std::optional<titem_data_info> c = read_sub_chart(ss(name));
    if (!c) {
        show_message("读入窗体参数时出现错误！");
        return;
    }
    work_grid.columns.push_back(*c);
    lb_grid->addItem(qs(column_line(*c)));
}

// ---- the chart tree's editors

namespace {

// Lets the chart tree open the editors through the chart_editors interface. It holds no state of
// its own: everything passes through the fields of the shared forms.
class form_editors : public chart_editors {
public:
    // Fills the form's inputs, runs it and hands back class and name. class_index and name are
    // written only on acceptance; by then b_ok has already stored the columns in admin.
    bool edit_chart(tgrid_admin& admin, int chart_index, bool adding, int preset_class, int& class_index,
                    std::string& name) override {
        f_grid_editor->admin = &admin;
        f_grid_editor->chart_index = chart_index;
        f_grid_editor->edit_mode = adding ? 0 : 1;
        f_grid_editor->preset_class = preset_class;
        const bool ok = f_grid_editor->exec() == QDialog::Accepted;
        // The reference is the caller's, so the pointer is dropped once the dialog closes; with
        // null the form falls back to grid_admin.
        f_grid_editor->admin = nullptr;
        if (ok) {
            class_index = f_grid_editor->cb_grid_class->currentIndex();
            name = ss(f_grid_editor->e_grid_mm->text());
        }
        return ok;
    }
    // Returns nothing: b_okClick applies accepted names directly to admin, and a cancelled dialog
    // leaves it untouched.
    void edit_classes(tgrid_admin& admin) override {
        f_ver_zsd_style_editor->admin = &admin;
        f_ver_zsd_style_editor->exec();
        f_ver_zsd_style_editor->admin = nullptr;
    }
};

} // namespace

// Gives null while either form is absent, so a caller must test the result. The object is static
// and stays owned here; callers must not delete it.
chart_editors* program_chart_editors() {
    static form_editors editors;
    return f_grid_editor && f_ver_zsd_style_editor ? &editors : nullptr;
}
