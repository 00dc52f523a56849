/*
 * Runs the dialogs for choosing, composing and saving indicators. Trees carry each indicator's
 * code as item data, and selecting a leaf copies that code into the dialog's fields. The formula
 * helper f_fzsr is opened from the choosing and the adding dialog, which read its text field after
 * it is accepted. Dialogs that check their input close through their own OK handler, and the
 * saving dialog adds to the custom groups and broadcasts the change.
 */
#include "widgets/indicator_dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/messages.h"
#include "core/text/text_list.h"
#include "core/zb_collect.h"
#include "formula/indicators/zb_groups.h"
#include "formula/interpreter/interpreter.h"
#include "widgets/change_messages.h"
#include "widgets/form_builder.h"

// choose_indicator creates f_zbchoose on first use. The b_fzsr handlers use f_fzsr without
// creating it, so it has to be set before one of those buttons is pressed.
module_variable<Tf_fzsr> f_fzsr;
module_variable<Tf_zbchoose> f_zbchoose;
module_variable<Tf_addselfzb> f_addselfzb;
module_variable<Tf_zbcode> f_zbcode;

namespace {
// Operators and functions of the formula language with their help texts, as 辅助输入 lists them.
struct computor {
    // Must contain no space: a click on the list takes the code back out of the line as the text
    // before the first space.
    const char* code;
    const char* help;
};
constexpr computor computors[] = {
    {"+", "加"},
    {"-", "减"},
    {"*", "乘"},
    {"/", "取商"},
    {"%", "取余"},
    {"!", "截缩"},
    {">", "大于"},
    {"<", "小于"},
    {"=", "等于"},
    {"&", "与操作"},
    {"#", "或操作"},
    {"^", "异或操作"},
    {"if", "条件函数"},
    {"ref", "取某指标以前的数据"},
    {"abs", "取绝对值"},
    {"max", "取最大值"},
    {"mid", "取中间值"},
    {"min", "取最小值"},
    {"sum", "取纵向和值"},
    {"aver", "取平均值"},
    {"count", "取个数"},
    {"ma", "取均值"},
    {"round", "除法，结果通过四舍五入取整"},
    {"in", "取值是否在某范围内"},
    {"range", "介于"},
    {"zf", "取某指标的振幅"},
    {"ylz", "取某指标的遗漏值"},
    {"ylz_limit", "取某指标的限制型遗漏值"},
    {"sj", "求指标值的升降(0为升,1为降)"},
    {"jo", "求指标值的奇偶(0为奇,1为偶)"},
    {"zh", "求指标值的质合(0为质,1为合)"},
    {"dx", "求指标值尾数的大小(0为大,1为小)"},
    {"yy", "求指标值尾数的阴阳(0为阴,1为阳)"},
    {"lwr", "求指标值尾数的冷温热(0为冷,1为温,2为热)"},
    {"dzx", "求指标值尾数的大中小(0为大,1为中,2为小)"},
    {"lgc", "求指标值的邻孤传(0为邻,1为孤,2为传)"},
    {"fgz", "求指标值的复隔中(0为复,1为隔,2为中)"},
    {"spj", "求指标值的升平降(0为升,1为平,2为降)"},
    {"combine", "指标组合"},
    {"''{}", "字符串内容替代"},
    {"zqs", "当前总期数"},
    {"jgf", "间隔符（在个别函数中用于间隔不同类的参数组）"},
};

QLineEdit* line_edit(QWidget* parent, const char* name) {
    return named(new QLineEdit(parent), name);
}

QLabel* label(QWidget* parent, const char* name, const QString& caption) {
    return named(new QLabel(caption, parent), name);
}

QTreeWidget* indicator_tree(QWidget* parent, const char* name) {
    auto* tree = named(new QTreeWidget(parent), name);
    tree->setHeaderHidden(true);
    return tree;
}

// The OK button of a dialog whose OK checks its fields before closing.
QPushButton* checked_ok(shared_dialog* dialog, QPushButton* ok) {
    // Removes the button's direct connection to accept. If it stayed, a click would close the
    // dialog even when the check in its own handler refuses the input.
    QObject::disconnect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    return ok;
}

QString text_without_blanks(const QLineEdit* edit) {
    return QString::fromStdString(strip_spaces(edit->text().toStdString()));
}
} // namespace

// Rebuilds the tree with one top node per group and one leaf per indicator. With list_texts the
// leaf shows zb_list_text instead of the bare name; the code stored with it is the same either
// way.
void fill_indicator_tree(QTreeWidget* tree, const std::vector<tzbcollect_node>& groups, bool list_texts) {
    tree->clear();
    for (const tzbcollect_node& group : groups) {
        auto* node = new QTreeWidgetItem(tree, {QString::fromStdString(group.caption)});
        for (const tzbcollect_node_data_type& zb : group.items) {
            auto* leaf =
                new QTreeWidgetItem(node, {QString::fromStdString(list_texts ? zb_list_text(zb) : zb.name)});
            // Group nodes get no such data, which is how the selection handlers tell them from
            // indicators.
            leaf->setData(0, Qt::UserRole, QString::fromStdString(zb.code));
        }
    }
}

// Gives an empty string for no node and for a group node, so callers need just one test for "no
// indicator here".
QString node_code(const QTreeWidgetItem* node) {
    return node ? node->data(0, Qt::UserRole).toString() : QString();
}

Tf_fzsr::Tf_fzsr() : shared_dialog(QStringLiteral("f_fzsr"), QStringLiteral("辅助输入")) {
    setWindowFlag(Qt::WindowStaysOnTopHint);
    Label1 = label(this, "Label1", QStringLiteral("公式输入："));
    e_fzsr = line_edit(this, "e_fzsr");
    Label2 = label(this, "Label2", QStringLiteral("单击下面列表可自动将指标或运算符代码填入上面的文本框"));
    auto* GroupBox2 = new QGroupBox(QStringLiteral("指标"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    tv_zbzs = indicator_tree(GroupBox2, "tv_zbzs");
    (new QVBoxLayout(GroupBox2))->addWidget(tv_zbzs);
    auto* GroupBox1 = new QGroupBox(QStringLiteral("运算符及函数"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    lb_computor = new QListWidget(GroupBox1);
    lb_computor->setObjectName(QStringLiteral("lb_computor"));
    for (const computor& c : computors)
        lb_computor->addItem(QString::fromUtf8(c.code).leftJustified(18) + QString::fromUtf8(c.help));
    (new QVBoxLayout(GroupBox1))->addWidget(lb_computor);
    b_ok = checked_ok(this, make_ok_button());
    b_cancel = make_cancel_button();

    auto* lists = new QHBoxLayout;
    lists->addWidget(GroupBox2, 1);
    lists->addWidget(GroupBox1, 1);
    auto* layout = new QVBoxLayout(this);
    auto* input = new QHBoxLayout;
    input->addWidget(Label1);
    input->addWidget(e_fzsr, 1);
    layout->addLayout(input);
    layout->addWidget(Label2);
    layout->addLayout(lists, 1);
    layout->addLayout(button_row(b_ok, b_cancel));
    resize(640, 460);

    // The two lists react differently: itemClicked fires on each click, so clicking "+" twice
    // appends it twice, while the tree appends only when its current item changes.
    connect(lb_computor, &QListWidget::itemClicked, this, [this] { lb_computorClick(); });
    connect(tv_zbzs, &QTreeWidget::currentItemChanged, this, [this] { tv_zbzsChange(); });
    connect(b_ok, &QPushButton::clicked, this, [this] { b_okClick(); });
}

void Tf_fzsr::showEvent(QShowEvent* event) {
    shared_dialog::showEvent(event);
    // The tree is filled at each show, so groups changed since the last time appear. The field is
    // cleared after that, which also drops anything the tree's handler appended during the fill.
    fill_indicator_tree(tv_zbzs, zb_collect.sys_groups);
    e_fzsr->clear();
    e_fzsr->setFocus();
}

// Adds at the end of the text, wherever the cursor stood. Focus goes back to the field and the
// cursor to its end without a selection, so typing continues after the inserted code.
void Tf_fzsr::append_code(const QString& code) {
    e_fzsr->setText(e_fzsr->text() + code);
    e_fzsr->setFocus();
    e_fzsr->end(false);
}

void Tf_fzsr::lb_computorClick() {
    // For "ref" the line is the code padded to 18 characters plus the help text; the part before
    // the first space is "ref" again.
    if (QListWidgetItem* item = lb_computor->currentItem())
        append_code(item->text().section(QLatin1Char(' '), 0, 0));
}

void Tf_fzsr::tv_zbzsChange() {
    if (QString code = node_code(tv_zbzs->currentItem()); !code.isEmpty())
        append_code(code);
}

void Tf_fzsr::b_okClick() {
    // The cleaned text is written back before closing because callers read the field itself once
    // exec returns.
    e_fzsr->setText(text_without_blanks(e_fzsr).toLower());
    accept();
}

Tf_zbchoose::Tf_zbchoose() : shared_dialog(QStringLiteral("f_zbchoose"), QStringLiteral("指标选择")) {
    auto* GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    e_zbcode = line_edit(GroupBox1, "e_zbcode");
    e_zbname = line_edit(GroupBox1, "e_zbname");
    b_fzsr = named_button(GroupBox1, "b_fzsr", QStringLiteral("辅助输入"));
    auto* top = new QGridLayout(GroupBox1);
    top->addWidget(label(GroupBox1, "Label1", QStringLiteral("指标代码")), 0, 0);
    top->addWidget(e_zbcode, 0, 1);
    top->addWidget(b_fzsr, 0, 2);
    top->addWidget(label(GroupBox1, "Label2", QStringLiteral("指标名称")), 1, 0);
    top->addWidget(e_zbname, 1, 1);
    tv_zbzs = indicator_tree(this, "tv_zbzs");
    b_ok = checked_ok(this, make_ok_button());
    b_cancel = make_cancel_button();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addWidget(tv_zbzs, 1);
    layout->addLayout(button_row(b_ok, b_cancel));
    resize(420, 520);

    connect(tv_zbzs, &QTreeWidget::currentItemChanged, this, [this] { tv_zbzsChange(); });
    connect(b_fzsr, &QPushButton::clicked, this, [this] { b_fzsrClick(); });
    connect(b_ok, &QPushButton::clicked, this, [this] { b_okClick(); });
}

void Tf_zbchoose::showEvent(QShowEvent* event) {
    shared_dialog::showEvent(event);
    // Which groups are listed depends on choose_mode, so it must be set before the dialog is
    // shown; a later change has no effect until the next show.
    fill_indicator_tree(tv_zbzs, zb_groups_for_choose_mode(choose_mode));
}

void Tf_zbchoose::tv_zbzsChange() {
    const QTreeWidgetItem* node = tv_zbzs->currentItem();
    // Selecting a group leaves both fields as they were, so an earlier choice or typed text
    // survives browsing.
    if (QString code = node_code(node); !code.isEmpty()) {
        e_zbcode->setText(code);
        e_zbname->setText(node->text(0));
    }
}

void Tf_zbchoose::b_fzsrClick() {
    if (f_fzsr->exec() == QDialog::Accepted) {
        // A composed formula has no name of its own, so it fills both fields; the name can then be
        // edited apart from the code.
        e_zbcode->setText(f_fzsr->e_fzsr->text());
        e_zbname->setText(f_fzsr->e_fzsr->text());
    }
}

void Tf_zbchoose::b_okClick() {
    e_zbcode->setText(text_without_blanks(e_zbcode).toLower());
    // Tested after the blanks are removed, so a field holding only spaces counts as empty. The
    // return leaves the dialog open for another try.
    if (e_zbcode->text().isEmpty()) {
        show_message("你尚未选择指标!");
        return;
    }
    e_zbname->setText(text_without_blanks(e_zbname));
    accept();
}

// Shows the one shared dialog modally and returns code and name as the OK handler left them, or
// nothing on cancel. The dialog is kept between calls, so each request has to overwrite the fields
// of the last one.
std::optional<chosen_indicator> choose_indicator(const indicator_request& request) {
    if (!f_zbchoose)
        f_zbchoose = new Tf_zbchoose;
    f_zbchoose->e_zbname->setText(request.name);
    f_zbchoose->e_zbcode->setText(request.code);
    f_zbchoose->setWindowTitle(request.title);
    // Has to come before exec, whose show event reads the mode to fill the tree.
    f_zbchoose->choose_mode = request.mode;
    if (f_zbchoose->exec() != QDialog::Accepted)
        return std::nullopt;
    return chosen_indicator{f_zbchoose->e_zbcode->text(), f_zbchoose->e_zbname->text()};
}

Tf_addselfzb::Tf_addselfzb()
    : shared_dialog(QStringLiteral("f_addselfzb"), QStringLiteral("添加自定义指标"), true) {
    Edit1 = line_edit(this, "Edit1");
    Edit2 = line_edit(this, "Edit2");
    b_fzsr = named_button(this, "b_fzsr", QStringLiteral("辅助输入"));
    b_ok = checked_ok(this, make_ok_button());
    b_cancel = make_cancel_button();
    auto* grid = new QGridLayout;
    grid->addWidget(label(this, "Label1", QStringLiteral("自定义指标公式：")), 0, 0);
    grid->addWidget(Edit1, 0, 1);
    grid->addWidget(b_fzsr, 0, 2);
    grid->addWidget(label(this, "Label2", QStringLiteral("自定义指标命名：")), 1, 0);
    grid->addWidget(Edit2, 1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(button_row(b_ok, b_cancel));
    resize(520, layout->sizeHint().height());

    connect(b_fzsr, &QPushButton::clicked, this, [this] { b_fzsrClick(); });
    connect(b_ok, &QPushButton::clicked, this, [this] { b_okClick(); });
}

void Tf_addselfzb::b_fzsrClick() {
    f_fzsr->e_fzsr->clear();
    // On cancel Edit1 keeps its formula; on OK the helper's text replaces it as a whole rather
    // than being added to it.
    if (f_fzsr->exec() == QDialog::Accepted)
        Edit1->setText(f_fzsr->e_fzsr->text().trimmed());
}

void Tf_addselfzb::b_okClick() {
    // A refused name returns before the formula is touched, and the dialog stays open with both
    // fields intact.
    if (!zb_name_fits_file(Edit2->text().toStdString()))
        return show_message("自定义指标的命名中不能有空格。");
    Edit1->setText(text_without_blanks(Edit1));
    // When the formula check fails, the dialog also stays open, now showing the formula without
    // its blanks.
    if (check_custom_formula_text(Edit1->text().toStdString()))
        accept();
}

Tf_zbcode::Tf_zbcode() {
    setObjectName(QStringLiteral("f_zbcode"));
    setWindowTitle(QStringLiteral("指标操作"));
    e_zb_name = line_edit(this, "e_zb_name");
    l_text = label(this, "l_text", QStringLiteral("指标代码"));
    e_zb_code = line_edit(this, "e_zb_code");
    cb_fz = new QComboBox(this);
    cb_fz->setObjectName(QStringLiteral("cb_fz"));
    b_save = named_button(this, "b_save", QStringLiteral("保存指标"));
    b_ok = named_button(this, "b_ok", QStringLiteral("复制代码"));
    b_cancel = named_button(this, "b_cancel", QStringLiteral("取消"));
    auto* grid = new QGridLayout;
    grid->addWidget(label(this, "Label1", QStringLiteral("指标名称")), 0, 0);
    grid->addWidget(e_zb_name, 0, 1);
    grid->addWidget(l_text, 1, 0);
    grid->addWidget(e_zb_code, 1, 1);
    grid->addWidget(label(this, "Label2", QStringLiteral("保存指标所选择的分组")), 2, 0);
    grid->addWidget(cb_fz, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {b_save, b_ok, b_cancel})
        buttons->addWidget(b);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    resize(480, layout->sizeHint().height());

    // Saving only accepts here; the work is done in offer after exec returns.
    connect(b_save, &QPushButton::clicked, this, &QDialog::accept);
    connect(b_ok, &QPushButton::clicked, this, [this] { b_okClick(); });
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void Tf_zbcode::b_okClick() {
    QGuiApplication::clipboard()->setText(e_zb_code->text().trimmed());
    show_message("已复制到剪贴板。");
    // Copying keeps nothing: the caller sees a cancel.
    reject();
}

// Fills the dialog, runs it modally and stores the indicator in the selected custom group if it
// was accepted. Name and code are read back from the fields, so edits made in the dialog count.
void Tf_zbcode::offer(const QString& code, const QString& name) {
    e_zb_name->setText(name);
    e_zb_code->setText(code);
    // The dialog can be offered again, so the old entries go first; otherwise the groups would be
    // listed twice and rows would no longer match self_groups.
    cb_fz->clear();
    for (const tzbcollect_node& group : zb_collect.self_groups)
        cb_fz->addItem(QString::fromStdString(group.caption));
    // Without custom groups the index is -1, and accepting the dialog then saves nothing.
    cb_fz->setCurrentIndex(cb_fz->count() > 0 ? 0 : -1);
    if (exec() != QDialog::Accepted)
        return;
    const int index = cb_fz->currentIndex();
    // Row i of the box is self_groups[i], as filled above. The size is compared again because the
    // list is global and the modal dialog ran in between.
    if (index < 0 || index >= static_cast<int>(zb_collect.self_groups.size()))
        return;
    // The message goes out only when add_custom_zb reports success, so listeners do not refresh
    // for an indicator that was not added.
    if (add_custom_zb(zb_collect.self_groups[index], e_zb_code->text().trimmed().toStdString(),
                      e_zb_name->text().trimmed().toStdString()))
        broadcast_message(WM_SELFZB_CHANGED);
}
