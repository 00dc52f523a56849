/*
 * Lets the user pick an existing indicator or type a formula, analyse it into the standalone
 * viewer, and keep custom indicator groups. The custom list and the system tree both write into
 * the edits at the top, which b_okClick later reads. Groups live in the global zb_collect and are
 * addressed by combo box position, their indicators by list row, so the widgets must be refilled
 * after a change. Edits therefore change zb_collect first, then call announce_selfzb_change, and
 * then set the row to select. A hidden page skips change messages and catches up when it is shown.
 */
#include "formula/ui/indicator_management_form.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/globals.h"
#include "core/messages.h"
#include "core/zb_collect.h"
#include "formula/indicators/indicator_catalogue.h"
#include "formula/indicators/zb_groups.h"
#include "formula/interpreter/indicator_analysis.h"
#include "widgets/indicator_dialogs.h"
#include "widgets/module_services.h"
#include "widgets/named_widget.h"
#include "widgets/questions.h"
#include "widgets/text_dialogs.h"

// A QPointer does not own the form and turns null when the form is destroyed, so test it before
// use.
QPointer<Tf_zbpx> f_zbpx;

namespace {
// The standalone viewer shows the analysed values from this column of the working table.
constexpr int ANALYSIS_COLUMN = 23;

// In the mask, 9 allows a digit without requiring it and _ marks an empty place that text() drops:
// typing 12 gives "12" and an untouched field gives "". Code that reads the range must therefore
// cope with an empty text.
QLineEdit* range_edit(QWidget* parent, const char* name) {
    auto* edit = named(new QLineEdit(parent), name);
    edit->setInputMask(QStringLiteral("999;_"));
    edit->setFixedWidth(48);
    return edit;
}

std::string text_of(const QLineEdit* edit) {
    return edit->text().toStdString();
}

// Open mode accepts an existing file, save mode also a name that does not exist yet. The dialog
// does not ask before an existing file is chosen for saving; the chosen name still passes through
// zb_export_file_name before the export.
QFileDialog* file_dialog(QWidget* parent, const char* name, const QString& title,
                         QFileDialog::AcceptMode mode) {
    auto* dialog = named(new QFileDialog(parent, title, QString::fromStdString(app_dir + "save/"),
                                         QStringLiteral("自定义指标(*.txt)")),
                         name);
    dialog->setAcceptMode(mode);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    dialog->setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    return dialog;
}

// The file chosen in a file dialog opened on the data folder's save/ folder; empty when cancelled.
QString choose_file(QFileDialog* dialog) {
    // The same dialog object serves every call and would otherwise reopen in the folder where the
    // user last left it.
    dialog->setDirectory(QString::fromStdString(app_dir + "save/"));
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return {};
    return dialog->selectedFiles().first();
}
} // namespace

Tf_zbpx::Tf_zbpx(QWidget* parent)
    : module_form(QStringLiteral("f_zbpx"), QStringLiteral("指标管理"), parent) {
    set_handled_messages({WM_KIND_CHANGED, WM_SYSZB_CHANGED, WM_SELFZB_CHANGED});
    auto* layout = new QVBoxLayout(this);
    build_top();
    pg_zbcollect = named(new QTabWidget(this), "pg_zbcollect");
    build_selfzb_page();
    build_syszb_page();
    build_search_page();
    // Connected after the pages are built: adding the first tab already emits currentChanged, and
    // at that moment cb_fz and lb_save do not exist, so show_active_page would reach for missing
    // widgets.
    connect(pg_zbcollect, &QTabWidget::currentChanged, this, [this] { show_active_page(); });
    // build_top keeps its container in a local variable, so it is found again by object name;
    // build_top must have run and the name must stay the same in both places.
    layout->addWidget(findChild<QWidget*>(QStringLiteral("zbpx_top")));
    layout->addWidget(pg_zbcollect, 1);
    OpenDialog1 =
        file_dialog(this, "OpenDialog1", QStringLiteral(" 打开自定义指标存储文件"), QFileDialog::AcceptOpen);
    SaveDialog1 = file_dialog(this, "SaveDialog1", QStringLiteral("保存自定义指标"), QFileDialog::AcceptSave);
}

void Tf_zbpx::build_top() {
    auto* top = named(new QWidget(this), "zbpx_top");
    // Radio buttons with the same parent exclude each other. These two share top, while the pair
    // on the search page has its own parent, so choosing a search mode does not disturb this
    // choice.
    rb_yyzb = named(new QRadioButton(QStringLiteral("选择已有指标"), top), "rb_yyzb");
    rb_selfzb = named(new QRadioButton(QStringLiteral("手工编辑指标"), top), "rb_selfzb");
    rb_yyzb->setChecked(true);
    e_yyzb = named(new QLineEdit(QStringLiteral("z_num1"), top), "e_yyzb");
    // Read-only because the code comes from the list, the tree or analyse_existing; typed formulas
    // belong in e_selfzb.
    e_yyzb->setReadOnly(true);
    e_selfzb = named(new QLineEdit(top), "e_selfzb");
    e_selfzb->setEnabled(false);
    b_fzsr = named_button(top, "b_fzsr", QStringLiteral(" 辅助输入"));
    b_fzsr->setEnabled(false);
    e_zbmm = named(new QLineEdit(QStringLiteral("红号一"), top), "e_zbmm");
    me_zbqzfrom = range_edit(top, "me_zbqzfrom");
    me_zbqzto = range_edit(top, "me_zbqzto");
    b_ok = named_button(top, "b_ok", QStringLiteral("开始剖析    "));
    b_cancel = named_button(top, "b_cancel", QStringLiteral("取消"));
    b_cancel->setVisible(false);

    auto* grid = new QGridLayout(top);
    grid->addWidget(rb_yyzb, 0, 0);
    grid->addWidget(e_yyzb, 0, 1, 1, 3);
    grid->addWidget(rb_selfzb, 1, 0);
    grid->addWidget(e_selfzb, 1, 1, 1, 3);
    grid->addWidget(b_fzsr, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("指标命名："), top), 2, 0);
    grid->addWidget(e_zbmm, 2, 1, 1, 3);
    auto* range = new QHBoxLayout;
    range->addWidget(me_zbqzfrom);
    range->addWidget(new QLabel(QStringLiteral("<=指标取值范围<="), top));
    range->addWidget(me_zbqzto);
    range->addStretch(1);
    grid->addLayout(range, 3, 1, 1, 3);
    grid->addWidget(b_ok, 3, 4);
    grid->addWidget(b_cancel, 3, 5);
    grid->setColumnStretch(3, 1);

    // Both buttons share one handler, which reads the checked state itself. The clicked signal
    // comes from a click and not from setChecked, so code that switches the mode must call
    // rb_yyzbClick when it wants its effects.
    connect(rb_yyzb, &QRadioButton::clicked, this, [this] { rb_yyzbClick(); });
    connect(rb_selfzb, &QRadioButton::clicked, this, [this] { rb_yyzbClick(); });
    connect(b_ok, &QPushButton::clicked, this, [this] { b_okClick(); });
    connect(b_cancel, &QPushButton::clicked, this, &QWidget::close);
    connect(b_fzsr, &QPushButton::clicked, this, [this] { b_fzsrClick(); });
}

void Tf_zbpx::build_selfzb_page() {
    ts_selfzb = named(new QWidget(pg_zbcollect), "ts_selfzb");
    pg_zbcollect->addTab(ts_selfzb, QStringLiteral("编辑自定义指标"));
    cb_fz = named(new QComboBox(ts_selfzb), "cb_fz");
    b_editfz = named_button(ts_selfzb, "b_editfz", QStringLiteral("编辑分组"));
    lb_save = named(new QListWidget(ts_selfzb), "lb_save");
    b_add = named_button(ts_selfzb, "b_add", QStringLiteral("添加"));
    b_modify = named_button(ts_selfzb, "b_modify", QStringLiteral("修改"));
    b_delete = named_button(ts_selfzb, "b_delete", QStringLiteral("删除"));
    b_simplemodify = named_button(ts_selfzb, "b_simplemodify", QStringLiteral("简易编辑"));
    b_dcselfzb = named_button(ts_selfzb, "b_dcselfzb", QStringLiteral("导出"));
    b_drselfzb = named_button(ts_selfzb, "b_drselfzb", QStringLiteral("导入"));

    auto* layout = new QVBoxLayout(ts_selfzb);
    auto* groups = new QHBoxLayout;
    groups->addWidget(new QLabel(QStringLiteral("自定义指标分组："), ts_selfzb));
    groups->addWidget(cb_fz, 1);
    groups->addWidget(b_editfz);
    layout->addLayout(groups);
    layout->addWidget(lb_save, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {b_add, b_modify, b_delete, b_simplemodify, b_dcselfzb, b_drselfzb})
        buttons->addWidget(b);
    layout->addLayout(buttons);

    // activated fires on a user's choice and not on clear or setCurrentIndex. Refilling the combo
    // box thus does not reload the list at each step, and fill_selfzb_groups has to call
    // cb_fzChange itself.
    connect(cb_fz, &QComboBox::activated, this, [this] { cb_fzChange(); });
    connect(b_editfz, &QPushButton::clicked, this, [this] { b_editfzClick(); });
    // A double click runs the handler more than once, which does no harm because it writes the
    // same values into the same fields again.
    connect(lb_save, &QListWidget::itemClicked, this, [this] { lb_cgxlDblClick(); });
    connect(lb_save, &QListWidget::itemDoubleClicked, this, [this] { lb_cgxlDblClick(); });
    connect(b_add, &QPushButton::clicked, this, [this] { b_addClick(); });
    connect(b_modify, &QPushButton::clicked, this, [this] { b_modifyClick(); });
    connect(b_delete, &QPushButton::clicked, this, [this] { b_deleteClick(); });
    connect(b_simplemodify, &QPushButton::clicked, this, [this] { b_simplemodifyClick(); });
    connect(b_dcselfzb, &QPushButton::clicked, this, [this] { b_dcselfzbClick(); });
    connect(b_drselfzb, &QPushButton::clicked, this, [this] { b_drselfzbClick(); });
}

void Tf_zbpx::build_syszb_page() {
    ts_syszb = named(new QWidget(pg_zbcollect), "ts_syszb");
    pg_zbcollect->addTab(ts_syszb, QStringLiteral("系统指标"));
    tv_syszb = named(new QTreeWidget(ts_syszb), "tv_syszb");
    tv_syszb->setHeaderHidden(true);
    (new QVBoxLayout(ts_syszb))->addWidget(tv_syszb);
    connect(tv_syszb, &QTreeWidget::currentItemChanged, this, [this] { tv_syszbChange(); });
}

void Tf_zbpx::build_search_page() {
    TabSheet1 = named(new QWidget(pg_zbcollect), "TabSheet1");
    pg_zbcollect->addTab(TabSheet1, QStringLiteral("指标检索"));
    rb_js_zbcode = named(new QRadioButton(QStringLiteral("按指标代码检索"), TabSheet1), "rb_js_zbcode");
    rb_js_zbcaption = named(new QRadioButton(QStringLiteral("按指标名称检索"), TabSheet1), "rb_js_zbcaption");
    rb_js_zbcode->setChecked(true);
    e_js_zbcode = named(new QLineEdit(TabSheet1), "e_js_zbcode");
    e_js_zbcaption = named(new QLineEdit(TabSheet1), "e_js_zbcaption");
    b_js = named_button(TabSheet1, "b_js", QStringLiteral("开始检索"));
    m_js_result = named(new QPlainTextEdit(TabSheet1), "m_js_result");
    auto* layout = new QGridLayout(TabSheet1);
    layout->addWidget(rb_js_zbcode, 0, 0);
    layout->addWidget(e_js_zbcode, 0, 1);
    layout->addWidget(rb_js_zbcaption, 1, 0);
    layout->addWidget(e_js_zbcaption, 1, 1);
    layout->addWidget(b_js, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("检索结果："), TabSheet1), 2, 0);
    layout->addWidget(m_js_result, 3, 0, 1, 3);
    layout->setRowStretch(3, 1);
    connect(b_js, &QPushButton::clicked, this, [this] { b_jsClick(); });
}

// Brings the page up to date with changes made while the form was hidden, which the message
// handlers pass over; currentChanged does not fire when the form merely reappears.
void Tf_zbpx::showEvent(QShowEvent* event) {
    module_form::showEvent(event);
    show_active_page();
}

// The search page has no branch because its results stay as they are until the next search.
void Tf_zbpx::show_active_page() {
    if (pg_zbcollect->currentWidget() == ts_selfzb)
        ts_selfzbShow();
    else if (pg_zbcollect->currentWidget() == ts_syszb)
        ts_syszbShow();
}

void Tf_zbpx::wm_kind_changed() {}

void Tf_zbpx::wm_syszb_changed() {
    if (isVisible() && pg_zbcollect->currentWidget() == ts_syszb)
        ts_syszbShow();
}

void Tf_zbpx::wm_selfzb_changed() {
    if (isVisible() && pg_zbcollect->currentWidget() == ts_selfzb)
        ts_selfzbShow();
}

// Relies on cb_fz listing the groups in the order of zb_collect.self_groups. Returns null when
// nothing is selected or the position lies past the end. The pointer leads into that vector, so it
// must not be kept once the vector is replaced or resized.
tzbcollect_node* Tf_zbpx::current_group() {
    const int index = cb_fz->currentIndex();
    if (index < 0 || index >= static_cast<int>(zb_collect.self_groups.size()))
        return nullptr;
    return &zb_collect.self_groups[index];
}

// Returns nullopt when the user cancels, but an empty vector when the dialog is accepted with no
// lines. Callers must keep the two apart: the first leaves the data alone, the second is an edit
// to apply.
std::optional<std::vector<std::string>> Tf_zbpx::edit_lines(const std::vector<std::string>& lines) {
    QStringList shown;
    for (const std::string& line : lines)
        shown << QString::fromStdString(line);
    f_memo->set_lines(shown);
    if (f_memo->exec() != QDialog::Accepted)
        return std::nullopt;
    std::vector<std::string> edited;
    for (const QString& line : f_memo->lines())
        edited.push_back(line.toStdString());
    return edited;
}

// Call it after zb_collect has changed. The refill ends with the first row selected, so a caller
// that wants another row must select it afterwards.
void Tf_zbpx::announce_selfzb_change() {
    broadcast_message(WM_SELFZB_CHANGED);
    // Without the main window (or while hidden) the broadcast does not reach this page.
    fill_selfzb_groups();
}

// Switching to a typed formula drops the name and range, which belonged to the picked indicator.
// Switching back looks the indicator up again by the code still held in e_yyzb. Clicking the
// manual button again while it is checked also resets the name and range.
void Tf_zbpx::rb_yyzbClick() {
    const bool picked = rb_yyzb->isChecked();
    if (!picked) {
        e_zbmm->setText(QStringLiteral("自定义指标"));
        me_zbqzfrom->clear();
        me_zbqzto->clear();
    }
    e_yyzb->setEnabled(picked);
    e_selfzb->setEnabled(!picked);
    b_fzsr->setEnabled(!picked);
    if (picked)
        lookup_indicator_info(text_of(e_yyzb));
}

// Accepting replaces the whole formula instead of inserting into it; cancelling keeps what was
// typed.
void Tf_zbpx::b_fzsrClick() {
    f_fzsr->e_fzsr->clear();
    if (f_fzsr->exec() == QDialog::Accepted)
        e_selfzb->setText(f_fzsr->e_fzsr->text());
}

void Tf_zbpx::b_okClick() {
    const std::string formula = analysis_formula(rb_yyzb->isChecked(), text_of(e_yyzb), text_of(e_selfzb));
    // No range means there is nothing to show, so the viewer is left untouched. The column given
    // here must be the one the viewer is set to below, or it would show other values than those
    // analysed.
    std::optional<value_range> range =
        analyse_indicator(formula, text_of(me_zbqzfrom), text_of(me_zbqzto), ANALYSIS_COLUMN);
    if (!range)
        return;
    services().set_standalone_viewer_column(ANALYSIS_COLUMN);
    services().show_standalone_viewer(*range, e_zbmm->text(), e_zbmm->text());
}

// Entry point for other code to analyse a given formula as if the user had picked it. The range is
// cleared so that limits left from an earlier indicator are not applied to this one.
void Tf_zbpx::analyse_existing(const QString& formula, const QString& name) {
    e_yyzb->setText(formula);
    e_zbmm->setText(name.trimmed());
    me_zbqzfrom->clear();
    me_zbqzto->clear();
    // setChecked does not emit clicked, so rb_yyzbClick does not run and the name and range set
    // above stand.
    rb_yyzb->setChecked(true);
    // click() runs b_okClick before it returns, so the fields must be filled by now.
    b_ok->click();
}

void Tf_zbpx::lb_cgxlDblClick() {
    if (!rb_yyzb->isChecked()) {
        rb_yyzb->setChecked(true);
        // Must come before the fields are filled: it still looks up the previous code in e_yyzb,
        // and the values of the clicked item then replace the old ones.
        rb_yyzbClick();
    }
    QListWidgetItem* item = lb_save->currentItem();
    // An item can be current without being selected, for example after a Ctrl+click that deselects
    // it, so both are tested.
    if (!item || !item->isSelected()) {
        show_message("请在列表框中单击你要输入的内容");
        return;
    }
    tzbcollect_node_data_type zb = split_zb_list_text(item->text().toStdString());
    e_yyzb->setText(QString::fromStdString(zb.code));
    e_zbmm->setText(QString::fromStdString(zb.name));
    me_zbqzfrom->clear();
    me_zbqzto->clear();
}

void Tf_zbpx::ts_selfzbShow() {
    fill_selfzb_groups();
}

void Tf_zbpx::fill_selfzb_groups() {
    // Read before clear(), which resets the current index to -1.
    int index = cb_fz->currentIndex();
    cb_fz->clear();
    for (const tzbcollect_node& group : zb_collect.self_groups)
        cb_fz->addItem(QString::fromStdString(group.caption));
    // The position is kept, not the caption. With index 2 and the groups cut from three to two, 2
    // >= 2 falls back to 0; the first fill, with index -1, does the same. Without groups the combo
    // box stays at -1, current_group returns null and the list is left empty.
    if (index < 0 || index >= cb_fz->count())
        index = 0;
    cb_fz->setCurrentIndex(index);
    cb_fzChange();
}

void Tf_zbpx::cb_fzChange() {
    // Emptied before the group is tested, so that no rows of an earlier group remain when there is
    // none.
    lb_save->clear();
    const tzbcollect_node* group = current_group();
    if (!group)
        return;
    for (const std::string& text : zb_group_list_texts(*group))
        lb_save->addItem(QString::fromStdString(text));
    if (lb_save->count() > 0)
        lb_save->setCurrentRow(0);
}

void Tf_zbpx::b_addClick() {
    tzbcollect_node* group = current_group();
    if (!group)
        return show_message("还没有自定义分组，请先点击“编辑分组”建立一个分组，再添加指标。");
    // Tested before the dialog opens, so the user does not fill it in for a group that takes no
    // more.
    if (refuse_full_group(*group))
        return;
    f_addselfzb->Edit1->clear();
    f_addselfzb->Edit2->clear();
    f_addselfzb->setWindowTitle(QStringLiteral("添加自定义指标"));
    if (f_addselfzb->exec() != QDialog::Accepted)
        return;
    add_custom_zb(*group, text_of(f_addselfzb->Edit1), text_of(f_addselfzb->Edit2));
    announce_selfzb_change();
    // Replaces the first row, selected by the refill, with the last one.
    lb_save->setCurrentRow(lb_save->count() - 1);
}

// Returns a row that is a valid index into the current group's items, or -1 after showing the
// message. Rows must therefore stay in the order of those items. A result of 0 or more also means
// current_group is not null, which the callers depend on.
int Tf_zbpx::selected_row(const char* message) {
    const tzbcollect_node* group = current_group();
    const int row = lb_save->currentRow();
    if (!group || row < 0 || row >= static_cast<int>(group->items.size())) {
        show_message(message);
        return -1;
    }
    return row;
}

void Tf_zbpx::b_modifyClick() {
    const int row = selected_row("请先在列表中点击你要修改的指标，再点击修改按钮。");
    if (row < 0)
        return;
    tzbcollect_node* group = current_group();
    f_addselfzb->Edit1->setText(QString::fromStdString(group->items[row].code));
    f_addselfzb->Edit2->setText(QString::fromStdString(group->items[row].name));
    f_addselfzb->setWindowTitle(QStringLiteral("修改自定义指标"));
    if (f_addselfzb->exec() != QDialog::Accepted)
        return;
    modify_custom_zb(*group, row, text_of(f_addselfzb->Edit1), text_of(f_addselfzb->Edit2));
    announce_selfzb_change();
    // Modifying keeps the indicator's position here, so the row taken before the dialog is
    // selected again after the refill.
    lb_save->setCurrentRow(row);
}

void Tf_zbpx::b_deleteClick() {
    const int row = selected_row("请先在列表中点击你要删除的指标，再点击删除按钮。");
    if (row < 0)
        return;
    // The returned row is applied after the refill, since the refill would otherwise overwrite the
    // selection.
    const int select = delete_custom_zb(*current_group(), row);
    announce_selfzb_change();
    lb_save->setCurrentRow(select);
}

void Tf_zbpx::b_simplemodifyClick() {
    tzbcollect_node* group = current_group();
    if (!group)
        return;
    if (std::optional<std::vector<std::string>> lines = edit_lines(zb_group_list_texts(*group))) {
        simple_edit_group(*group, *lines);
        announce_selfzb_change();
    }
}

void Tf_zbpx::b_editfzClick() {
    std::vector<std::string> captions;
    for (const tzbcollect_node& group : zb_collect.self_groups)
        captions.push_back(group.caption);
    std::optional<std::vector<std::string>> lines = edit_lines(captions);
    if (!lines)
        return;
    // The plan is worked out beside the live groups, so declining the question about dropped
    // groups leaves zb_collect unchanged. Without dropped groups no question is asked.
    group_rename_plan plan = plan_group_rename(zb_collect.self_groups, *lines);
    if (!plan.dropped.empty() &&
        !ask_yes_no(this, windowTitle(), QString::fromStdString(group_drop_question(plan.dropped)), false))
        return;
    // Replaces the whole vector, so group pointers obtained earlier are invalid from here on.
    zb_collect.self_groups = std::move(plan.groups);
    announce_selfzb_change();
}

void Tf_zbpx::b_dcselfzbClick() {
    const tzbcollect_node* group = current_group();
    if (!group)
        return;
    QString chosen = choose_file(SaveDialog1);
    if (chosen.isEmpty())
        return;
    // An export changes no group, so nothing is announced.
    export_custom_group(*group, zb_export_file_name(chosen.toStdString()));
}

void Tf_zbpx::b_drselfzbClick() {
    tzbcollect_node* group = current_group();
    if (!group)
        return;
    QString chosen = choose_file(OpenDialog1);
    // A cancelled dialog and a failed import both end here without an announcement.
    if (chosen.isEmpty() || !import_custom_group(*group, chosen.toStdString()))
        return;
    announce_selfzb_change();
}

void Tf_zbpx::ts_syszbShow() {
    fill_syszb_tree();
}

void Tf_zbpx::fill_syszb_tree() {
    fill_indicator_tree(tv_syszb, zb_collect.sys_groups, true);
    if (!tv_syszb->currentItem() && tv_syszb->topLevelItemCount() > 0) {
        // The node after the first group's: its first indicator when it has any.
        QTreeWidgetItem* first = tv_syszb->topLevelItem(0);
        QTreeWidgetItem* next = first->childCount() > 0 ? first->child(0) : tv_syszb->topLevelItem(1);
        // topLevelItem(1) is null when the sole group has no indicators, and then nothing is
        // selected. Otherwise the selection triggers tv_syszbChange, so merely opening this page
        // can put an indicator into the edits at the top.
        if (next)
            tv_syszb->setCurrentItem(next);
    }
}

void Tf_zbpx::tv_syszbChange() {
    const QTreeWidgetItem* node = tv_syszb->currentItem();
    const QString code = node_code(node);
    // Nodes without a code leave the edits as they were; the node is read only after this test.
    if (code.isEmpty())
        return;
    e_yyzb->setText(code);
    const QString text = node->text(0);
    const int blank = text.indexOf(QLatin1Char(' '));
    // The name is the text before the first blank: for "红号一 abc" the blank is at index 3 and
    // left(3) gives "红号一". A text without a blank falls back to the code.
    e_zbmm->setText(blank < 0 ? code : text.left(blank));
}

void Tf_zbpx::b_jsClick() {
    const bool by_code = rb_js_zbcode->isChecked();
    std::vector<std::string> lines =
        zb_search_lines(by_code, text_of(by_code ? e_js_zbcode : e_js_zbcaption));
    m_js_result->clear();
    for (const std::string& line : lines)
        m_js_result->appendPlainText(QString::fromStdString(line));
    // Puts the cursor back at the top so that a long result is shown from its first line.
    m_js_result->moveCursor(QTextCursor::Start);
}
