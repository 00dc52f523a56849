/*
 * Four dialogs build rows of digit conditions on one common base. The base owns the row list, the
 * tolerance range, saving and loading, and the two results cond_text and cond_formula, while each
 * derived dialog supplies the pickers on the left and turns them into a row and back. A row is a
 * visible text plus a formula hidden in the item; clicking it parses the text back into the
 * pickers, so writing and reading a row text must stay in step. To edit an existing condition the
 * caller fills cond_text and cond_formula and calls open_condition(); OK writes both again. The
 * dialogs are reached by name through adv_builders() between creation and release.
 */
#include "combination/ui/digit_builders.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "combination/ui/filter_assistant.h"
#include "combination/ui/form_support.h"
#include "combination/ui/value_picker_dialog.h"
#include "core/globals.h"
#include "core/text/atomic_file.h"
#include "formula/tree/cursor.h"
#include "widgets/choice_dialogs.h"
#include "widgets/file_dialogs.h"
#include "widgets/form_builder.h"
#include "widgets/module_services.h"

// A QPointer turns null when its dialog is deleted, so the lookups registered at creation never
// return a dangling pointer.
QPointer<Tf_adv_datastyle> f_adv_datastyle;
QPointer<Tf_adv_dwpp> f_adv_dwpp;
QPointer<Tf_adv_zypp> f_adv_zypp;
QPointer<Tf_adv_2mgl> f_adv_2mgl;

namespace {

const char* const REPLACE_NEEDS_ROW = "请先在右边列表中选择要替换的条件。";
const char* const ANALYSIS_NEEDS_ROW = "请先在右边列表中选择要分析的条件。";
const QString FSF_FILTER = QStringLiteral("过滤设置文件|*.fsf");
const QString BET_FILTER = QStringLiteral("投注结果文件|*.txt");

// Built from the constant that append_rows tests, so message and limit cannot drift apart.
std::string too_many_rows() {
    return "每个对话框最多" + std::to_string(MAX_DIGIT_ROWS) + "条条件，不能再添加。";
}

// Replaces every entry, which also drops all checks; a caller that wants checks has to set them
// afterwards.
void fill_checks(QListWidget* list, const std::vector<std::string>& texts) {
    list->clear();
    for (const std::string& t : texts) {
        auto* item = new QListWidgetItem(qs(t), list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Needed even for an unchecked entry: Qt draws no check box until an item has a check
        // state.
        item->setCheckState(Qt::Unchecked);
    }
}

// Both ends are included: 0 and 3 give "0", "1", "2", "3". A start above the end gives nothing.
std::vector<std::string> digit_texts(int32_t from, int32_t to) {
    std::vector<std::string> out;
    for (int32_t d = from; d <= to; ++d)
        out.push_back(std::to_string(d));
    return out;
}

// The indexes of the checked entries, in list order.
std::vector<int32_t> checked_indexes(const QListWidget* list) {
    // In lists filled with digit_texts(0, n) the index equals the digit, so Tf_adv_dwpp and
    // Tf_adv_zypp use these indexes directly as counts or digits.
    std::vector<int32_t> out;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            out.push_back(i);
    return out;
}

// Makes the checks match the indexes exactly. An empty vector therefore clears the list, and
// indexes outside it are skipped, which Tf_adv_2mgl relies on for unknown pairs.
void check_indexes(QListWidget* list, const std::vector<int32_t>& indexes) {
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(Qt::Unchecked);
    for (int32_t i : indexes)
        if (i >= 0 && i < list->count())
            list->item(i)->setCheckState(Qt::Checked);
}

// 0 checks, 1 unchecks, 2 inverts every entry.
void set_all(QListWidget* list, int how) {
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem* item = list->item(i);
        // Checked 1 and 3 out of 1 to 4 become 2 and 4 with how 2; how 1 makes neither side true
        // and so unchecks.
        const bool on = how == 0 || (how == 2 && item->checkState() != Qt::Checked);
        item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
}

// "全选", "全清" and "反选" over the list, in one row.
QHBoxLayout* select_buttons(QWidget* parent, QListWidget* list, QPushButton** all = nullptr,
                            QPushButton** none = nullptr, QPushButton** invert = nullptr) {
    auto* row = new QHBoxLayout;
    const char* captions[] = {"全选", "全清", "反选"};
    // Each out pointer may be null; only a caller that needs the button afterwards, for example to
    // name it, passes one.
    QPushButton** made[] = {all, none, invert};
    for (int how = 0; how < 3; ++how) {
        auto* b = new QPushButton(QString::fromUtf8(captions[how]), parent);
        // list and how are captured by value because both the loop variable and the parameter are
        // gone when the button is clicked.
        QObject::connect(b, &QPushButton::clicked, parent, [list, how] { set_all(list, how); });
        row->addWidget(b);
        if (made[how])
            *made[how] = b;
    }
    return row;
}

std::string prefixed(bool replacing, const char* rest) {
    return std::string(replacing ? "替换条件" : "添加条件") + rest;
}

} // namespace

// ---- What the four dialogs share ----

digit_builder_dialog::digit_builder_dialog(const QString& name, const QString& caption, bool keep_choice)
    : adv_builder_dialog(name, caption) {
    auto* tabs = new QTabWidget(this);
    auto* page = new QWidget;
    tabs->addTab(page, QStringLiteral("高级条件设置"));

    // Left empty here; the derived constructors, which run later, add their own widgets to it.
    pickers = new QVBoxLayout;
    if (keep_choice) {
        // Only created, not placed: the derived dialog decides where in its pickers the box goes.
        // Without keep_choice the radio buttons are not made, and removing() and set_removing()
        // test for that.
        keep_box = new QWidget(page);
        auto* keep = new QHBoxLayout(keep_box);
        keep->setContentsMargins(0, 0, 0, 0);
        rb_retain = named(new QRadioButton(QStringLiteral("保留"), keep_box), "rb_retain");
        rb_delete = named(new QRadioButton(QStringLiteral("滤除"), keep_box), "rb_delete");
        rb_retain->setChecked(true);
        keep->addWidget(new QLabel(QStringLiteral("符合条件的投注"), keep_box));
        keep->addWidget(rb_retain);
        keep->addWidget(rb_delete);
        keep->addStretch(1);
    }

    auto* middle = new QVBoxLayout;
    b_add = named_button(page, "b_add", QStringLiteral("添加=>"));
    b_replace = named_button(page, "b_replace", QStringLiteral("替换>="));
    b_delete = named_button(page, "b_delete", QStringLiteral("删除<="));
    b_clear = named_button(page, "b_clear", QStringLiteral("全删<<"));
    b_advance = named_button(page, "b_advance", QStringLiteral("高级"));
    auto* pm1 = new QMenu(b_advance);
    pm1->setObjectName(QStringLiteral("pm1"));
    connect(pm1->addAction(QStringLiteral("过滤助手")), &QAction::triggered, this,
            &digit_builder_dialog::N1Click);
    // A button with a menu opens it on a press, so the assistant is started from the action and
    // b_advance needs no click handler.
    b_advance->setMenu(pm1);
    middle->addStretch(1);
    for (QPushButton* b : {b_add, b_replace, b_delete, b_clear, b_advance})
        middle->addWidget(b);
    middle->addStretch(1);

    auto* right = new QVBoxLayout;
    ListBox1 = named(new QListWidget(page), "ListBox1");
    ListBox1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    ListBox1->setMinimumSize(260, 260);
    l_total = named(new QLabel(QStringLiteral("0/0"), page), "l_total");
    auto* total_row = new QHBoxLayout;
    total_row->addWidget(new QLabel(QStringLiteral("当前序号/总数："), page));
    total_row->addWidget(l_total);
    total_row->addStretch(1);
    right->addWidget(ListBox1, 1);
    right->addLayout(total_row);

    auto* page_layout = new QHBoxLayout(page);
    page_layout->addLayout(pickers);
    page_layout->addLayout(middle);
    page_layout->addLayout(right, 1);

    cb_rc = named(new QCheckBox(this), "cb_rc");
    e_rc_from = named(new QSpinBox(this), "e_rc_from");
    e_rc_to = named(new QSpinBox(this), "e_rc_to");
    // The spin boxes clamp what setValue gives them, so a range loaded from a file or a condition
    // also ends up within 0..2000.
    for (QSpinBox* s : {e_rc_from, e_rc_to})
        s->setRange(0, 2000);
    b_save = named_button(this, "b_save", QStringLiteral("保存"));
    b_load = named_button(this, "b_load", QStringLiteral("调出"));
    b_ok = named_button(this, "b_ok", QStringLiteral("确定"));
    b_cancel = named_button(this, "b_cancel", QStringLiteral("关闭"));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(cb_rc);
    bottom->addWidget(e_rc_from);
    bottom->addWidget(new QLabel(QStringLiteral("<=本级容错<="), this));
    bottom->addWidget(e_rc_to);
    bottom->addStretch(1);
    for (QPushButton* b : {b_save, b_load, b_ok, b_cancel})
        bottom->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addLayout(bottom);
    // The window follows the size its contents ask for and cannot be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(b_add, &QPushButton::clicked, this, &digit_builder_dialog::b_addClick);
    connect(b_replace, &QPushButton::clicked, this, &digit_builder_dialog::b_replaceClick);
    connect(b_delete, &QPushButton::clicked, this, &digit_builder_dialog::b_deleteClick);
    connect(b_clear, &QPushButton::clicked, this, &digit_builder_dialog::b_clearClick);
    // itemClicked comes from the user only. Code that moves the current row has to call
    // ListBox1Click itself, as b_deleteClick does.
    connect(ListBox1, &QListWidget::itemClicked, this, &digit_builder_dialog::ListBox1Click);
    connect(b_save, &QPushButton::clicked, this, &digit_builder_dialog::b_saveClick);
    connect(b_load, &QPushButton::clicked, this, &digit_builder_dialog::b_loadClick);
    // OK does not go straight to accept, because the two results have to be composed first.
    connect(b_ok, &QPushButton::clicked, this, &digit_builder_dialog::b_okClick);
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// A dialog built without the keep choice has no such button and counts as retaining.
bool digit_builder_dialog::removing() const {
    return rb_delete && rb_delete->isChecked();
}

void digit_builder_dialog::set_removing(bool remove) {
    if (rb_retain)
        (remove ? rb_delete : rb_retain)->setChecked(true);
}

bool digit_builder_dialog::has_selection() const {
    // Both tests are needed, since in Qt an item can be current without being selected, for
    // instance through keyboard focus.
    return ListBox1->currentRow() >= 0 && !ListBox1->selectedItems().isEmpty();
}

// current counts from 1, and 0 stands for no row: the third of seven rows shows as "3/7".
void digit_builder_dialog::show_total(int current) {
    l_total->setText(QStringLiteral("%1/%2").arg(current).arg(ListBox1->count()));
}

// Puts each visible text together again with the formula that append_rows stored under
// Qt::UserRole.
std::vector<digit_row> digit_builder_dialog::rows() const {
    std::vector<digit_row> out;
    for (int i = 0; i < ListBox1->count(); ++i)
        out.push_back({ListBox1->item(i)->text().toStdString(),
                       ListBox1->item(i)->data(Qt::UserRole).toString().toStdString()});
    return out;
}

void digit_builder_dialog::set_rows(const std::vector<digit_row>& rows) {
    // Clearing first means the limit is tested against the new rows alone. A set above the limit
    // brings the message and leaves the list empty.
    ListBox1->clear();
    append_rows(rows);
}

void digit_builder_dialog::append_rows(const std::vector<digit_row>& rows) {
    // All or nothing: with a limit of 100 and 98 rows present, adding three would be refused
    // whole, so an import is never cut in the middle.
    if (static_cast<size_t>(ListBox1->count()) + rows.size() > MAX_DIGIT_ROWS) {
        show_message(too_many_rows());
        return;
    }
    for (const digit_row& r : rows) {
        auto* item = new QListWidgetItem(qs(r.text), ListBox1);
        item->setData(Qt::UserRole, qs(r.formula));
    }
}

void digit_builder_dialog::b_addClick() {
    // The derived dialog checks its own pickers and has already told the user what is missing when
    // it returns nothing.
    const std::optional<digit_row> row = picked_row(false);
    if (!row)
        return;
    append_rows({*row});
    show_total(ListBox1->count());
}

void digit_builder_dialog::b_replaceClick() {
    if (!has_selection()) {
        show_message(REPLACE_NEEDS_ROW);
        return;
    }
    // Picked only after the selection test, so that one message at a time appears.
    const std::optional<digit_row> row = picked_row(true);
    if (!row)
        return;
    QListWidgetItem* item = ListBox1->currentItem();
    // Text and formula change together; a row with a new text and an old formula would show one
    // condition and filter by another.
    item->setText(qs(row->text));
    item->setData(Qt::UserRole, qs(row->formula));
    if (replace_shows_total)
        show_total(ListBox1->count());
}

void digit_builder_dialog::b_deleteClick() {
    if (!has_selection())
        return;
    const int at = ListBox1->currentRow();
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete ListBox1->takeItem(at);
    const int count = ListBox1->count();
    // The row at the same place when another follows it, else the one before.
    const int next = at + 1 < count ? at : at - 1;
    ListBox1->clearSelection();
    // Qt picks a current row of its own when an item is taken, so that choice is dropped before
    // the wanted one is set.
    ListBox1->setCurrentRow(-1);
    if (next >= 0) {
        ListBox1->setCurrentRow(next);
        // Called by hand because setCurrentRow sends no itemClicked; it loads the pickers from the
        // newly selected row.
        ListBox1Click();
    }
    // With next at -1 this shows 0 as the current number.
    show_total(next + 1);
}

void digit_builder_dialog::b_clearClick() {
    ListBox1->clear();
    show_total(0);
}

void digit_builder_dialog::ListBox1Click() {
    if (!has_selection())
        return;
    // Only the visible text is parsed back; the stored formula is not consulted.
    load_row(ListBox1->currentItem()->text().toStdString());
    show_total(ListBox1->currentRow() + 1);
}

digit_range digit_builder_dialog::range() const {
    // An unchecked box gives the default range and ignores the numbers in the edits, unlike
    // saving, which keeps them.
    if (!cb_rc->isChecked())
        return {};
    return {true, e_rc_from->value(), e_rc_to->value()};
}

void digit_builder_dialog::b_saveClick() {
    // An empty path means that the user cancelled.
    const QString path = save_file_dialog(this, QStringLiteral("保存文件"), FSF_FILTER);
    if (path.isEmpty())
        return;
    try {
        // The edits' values are kept with the file also while the range is off.
        write_file_atomic(path.toStdString(),
                          write_fsf(rows(), {cb_rc->isChecked(), e_rc_from->value(), e_rc_to->value()}));
    } catch (const std::exception& e) {
        show_message(e.what());
    }
}

void digit_builder_dialog::b_loadClick() {
    const QString path = open_file_dialog(this, QStringLiteral("打开文件"), FSF_FILTER);
    if (path.isEmpty())
        return;
    std::string bytes;
    try {
        bytes = read_file_bytes(path.toStdString());
    } catch (const std::exception& e) {
        show_message(e.what());
        return;
    }
    std::string error;
    // The contents are read completely before any widget is touched, so an unreadable file leaves
    // rows and range as they were.
    const std::optional<fsf_contents> contents = read_fsf(bytes, error);
    if (!contents) {
        show_message(error);
        return;
    }
    set_rows(contents->rows);
    cb_rc->setChecked(contents->range.on);
    e_rc_from->setValue(contents->range.from);
    e_rc_to->setValue(contents->range.to);
}

void digit_builder_dialog::b_okClick() {
    // One snapshot of the rows feeds both results, so text and formula describe the same rows in
    // the same order.
    const std::vector<digit_row> all = rows();
    cond_text = composite_text(all, range());
    cond_formula = composite_formula(all, range());
    accept();
}

bool digit_builder_dialog::open_condition() {
    // The reverse of b_okClick. A condition that read_composite does not recognise returns false
    // before any widget changes, so the caller should not show the dialog then.
    const std::optional<digit_condition> cond = read_composite(cond_text, cond_formula);
    if (!cond) {
        show_message("这个条件不是由本对话框设置的，不能在这里修改。");
        return false;
    }
    // Without a stored range only the box is cleared; the two edits keep their earlier numbers.
    if (cond->range) {
        e_rc_from->setValue(cond->range->from);
        e_rc_to->setValue(cond->range->to);
    }
    cb_rc->setChecked(cond->range.has_value());
    set_rows(cond->rows);
    // The pickers may still show a row of the condition edited before.
    reset_pickers();
    return true;
}

void digit_builder_dialog::N1Click() {
    // The selected row is required but not passed on. The request comes from assistant(), which
    // reads the pickers, and a click on a row has loaded them from it.
    if (assistant_needs_row && !has_selection()) {
        show_message(ANALYSIS_NEEDS_ROW);
        return;
    }
    const assistant_request r = assistant();
    show_filter_assistant(r.formula, qs(r.caption), qs(assistant_name(r)));
}

// The default name is the request's caption; Tf_adv_datastyle overrides it with the chosen type's
// name.
std::string digit_builder_dialog::assistant_name(const assistant_request& r) const {
    return r.caption;
}

// ---- "数据类型" ----

Tf_adv_datastyle::Tf_adv_datastyle()
    : digit_builder_dialog(QStringLiteral("f_adv_datastyle"), QStringLiteral("数据类型"), true) {
    replace_shows_total = false;
    // The assistant here depends on the chosen type alone, so it can open without a selected row.
    assistant_needs_row = false;
    combo_style = named(new QComboBox(this), "combo_style");
    for (const std::string& t : form_type_names())
        combo_style->addItem(qs(t));
    clb_hm = named(new column_check_list(2, this), "clb_hm");
    pickers->addWidget(new QLabel(QStringLiteral("1、选择类型"), this));
    pickers->addWidget(combo_style);
    pickers->addWidget(new QLabel(QStringLiteral("2、选择取值"), this));
    pickers->addWidget(clb_hm);
    pickers->addLayout(select_buttons(this, clb_hm));
    pickers->addWidget(new QLabel(QStringLiteral("3、过滤操作"), this));
    pickers->addWidget(keep_box);
    // The combo moved to its first entry while it was filled, before the signal was connected, so
    // the class list needs this first call.
    fill_classes();
    connect(combo_style, &QComboBox::currentIndexChanged, this, &Tf_adv_datastyle::fill_classes);
}

// Also drops the checks, since a class number means something else under another type.
void Tf_adv_datastyle::fill_classes() {
    fill_checks(clb_hm, form_class_names(combo_style->currentIndex()));
}

std::optional<digit_row> Tf_adv_datastyle::picked_row(bool replacing) {
    const std::vector<int32_t> checked = checked_indexes(clb_hm);
    if (checked.empty()) {
        show_message(replacing ? "替换条件前请先选择好取值!" : "添加条件前请先选择好取值!");
        return std::nullopt;
    }
    // The keep choice and type come first, then the classes, which count from 1 in a row while the
    // list counts from 0: entries 0 and 2 become classes 1 and 3. load_row subtracts the 1 again.
    datastyle_pick p{removing(), combo_style->currentIndex(), {}};
    for (int32_t i : checked)
        p.classes.push_back(i + 1);
    return make_row(p);
}

void Tf_adv_datastyle::load_row(const std::string& text) {
    const datastyle_pick p = read_datastyle_row(text);
    set_removing(p.remove);
    // A negative type cannot be shown in the combo, so the present type stays.
    if (p.type >= 0)
        combo_style->setCurrentIndex(p.type);
    // Called explicitly because setCurrentIndex sends no signal when the type is unchanged. It
    // must come before check_indexes, as refilling wipes the checks.
    fill_classes();
    std::vector<int32_t> indexes;
    for (int32_t c : p.classes)
        indexes.push_back(c - 1);
    check_indexes(clb_hm, indexes);
}

void Tf_adv_datastyle::reset_pickers() {
    // Clears the checks through a refill; the selected type stays.
    fill_classes();
}

assistant_request Tf_adv_datastyle::assistant() {
    return datastyle_assistant(combo_style->currentIndex());
}

std::string Tf_adv_datastyle::assistant_name(const assistant_request&) const {
    return form_type_names()[static_cast<size_t>(combo_style->currentIndex())];
}

// ---- "定位匹配" ----

Tf_adv_dwpp::Tf_adv_dwpp()
    : digit_builder_dialog(QStringLiteral("f_adv_dwpp"), QStringLiteral("定位匹配"), true) {
    auto* group = new QGroupBox(QStringLiteral("选择匹配号码"), this);
    auto* grid = new QGridLayout(group);
    e_bai = named(new QLineEdit(group), "e_bai");
    e_shi = named(new QLineEdit(group), "e_shi");
    e_ge = named(new QLineEdit(group), "e_ge");
    // Digits only, so a row text never holds a separator of its own.
    auto* digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    const char* labels[] = {"百位", "十位", "个位"};
    const char* fields[] = {"z_num1", "z_num2", "z_num3"};
    QLineEdit* edits[] = {e_bai, e_shi, e_ge};
    for (int i = 0; i < 3; ++i) {
        edits[i]->setValidator(digits);
        grid->addWidget(new QLabel(QString::fromUtf8(labels[i]), group), i, 0);
        grid->addWidget(edits[i], i, 1);
        auto* pick = new QPushButton(QStringLiteral("选号"), group);
        pick->setObjectName(QStringLiteral("b_pick%1").arg(i));
        // The arrays are captured by value because they are locals of the constructor, while the
        // click comes much later. The literals and edits they point to live on.
        connect(pick, &QPushButton::clicked, this,
                [this, i, edits, fields, labels] { pick_digits(edits[i], fields[i], labels[i]); });
        grid->addWidget(pick, i, 2);
    }
    auto* aids = new QHBoxLayout;
    const char* captions[] = {"全选", "全清", "反选"};
    for (int how = 0; how < 3; ++how) {
        auto* b = new QPushButton(QString::fromUtf8(captions[how]), group);
        // Acts on all three positions at once; inverting works on each edit's own text, so the
        // three can end up different.
        connect(b, &QPushButton::clicked, this, [this, how] {
            for (QLineEdit* e : {e_bai, e_shi, e_ge})
                e->setText(how == 0   ? QStringLiteral("0123456789")
                           : how == 1 ? QString()
                                      : qs(other_digits(e->text().toStdString())));
        });
        aids->addWidget(b);
    }
    grid->addLayout(aids, 3, 0, 1, 3);
    clb_gs = named(new column_check_list(4, this), "clb_gs");
    // Three positions are compared, so between 0 and 3 of them can match.
    fill_checks(clb_gs, digit_texts(0, 3));
    clb_gs->setMaximumHeight(40);
    b_dr = named_button(this, "b_dr", QStringLiteral("导入文件  "));
    pickers->addWidget(group);
    pickers->addWidget(new QLabel(QStringLiteral("［匹配个数］"), this));
    pickers->addWidget(clb_gs);
    pickers->addWidget(new QLabel(QStringLiteral("［过滤操作］"), this));
    pickers->addWidget(keep_box);
    pickers->addWidget(b_dr);
    connect(b_dr, &QPushButton::clicked, this, &Tf_adv_dwpp::b_drClick);
}

dwpp_pick Tf_adv_dwpp::pick() const {
    // Filled by position: bai, shi and ge are all strings, so swapping two of them would compile
    // and silently exchange the places.
    return {removing(), e_bai->text().toStdString(), e_shi->text().toStdString(), e_ge->text().toStdString(),
            checked_indexes(clb_gs)};
}

std::optional<digit_row> Tf_adv_dwpp::picked_row(bool replacing) {
    const dwpp_pick p = pick();
    // Names the first thing missing, from top to bottom of the dialog; a null message means the
    // pick is complete.
    const char* message = p.bai.empty()   ? "百位号码不能为空!"
                          : p.shi.empty() ? "十位号码不能为空!"
                          : p.ge.empty()  ? "个位号码不能为空!"
                          : p.counts.empty()
                              ? (replacing ? "替换条件前须选择好匹配个数!" : "添加条件前须选择好匹配个数!")
                              : nullptr;
    if (message) {
        show_message(message);
        return std::nullopt;
    }
    return make_row(p);
}

void Tf_adv_dwpp::load_row(const std::string& text) {
    const dwpp_pick p = read_dwpp_row(text);
    set_removing(p.remove);
    e_bai->setText(qs(p.bai));
    e_shi->setText(qs(p.shi));
    e_ge->setText(qs(p.ge));
    // The counts were taken as list indexes in pick() and go back the same way.
    check_indexes(clb_gs, p.counts);
}

void Tf_adv_dwpp::reset_pickers() {
    for (QLineEdit* e : {e_bai, e_shi, e_ge})
        e->clear();
    check_indexes(clb_gs, {});
    // After a reset the user can type the first position straight away.
    e_bai->setFocus();
}

assistant_request Tf_adv_dwpp::assistant() {
    return dwpp_assistant(pick());
}

// Lets the digits of one position be chosen in the shared value picker, with the working table on
// its last record meanwhile and the cursor put back by the guard.
void Tf_adv_dwpp::pick_digits(QLineEdit* edit, const char* field, const char* name) {
    const cursor_guard back;
    work_dm->last();
    if (!f_getchoiceextend_plus)
        f_getchoiceextend_plus = new Tf_getchoiceextend_plus;
    Tf_getchoiceextend_plus& picker = *f_getchoiceextend_plus;
    picker.formula = field;
    picker.e_zbmm->setText(QString::fromUtf8(name));
    picker.setWindowTitle(QString::fromUtf8(name) + QStringLiteral("(取值选择)"));
    services().close_standalone_viewer();
    // A single digit can only be 0 to 9, so the range is fixed and the formula is not parsed for
    // it, unlike in prepare_value_picker.
    picker.load_values(0, 9);
    picker.cb_selfzbrc->hide();
    std::vector<int32_t> values;
    // Digits already typed start out checked: "257" checks 2, 5 and 7.
    for (char d : digits_in(edit->text().toStdString()))
        values.push_back(d - '0');
    picker.check_values(values);
    // Only OK rewrites the edit, and the new text follows the order of checked_values(), not the
    // order typed before.
    if (picker.exec() == QDialog::Accepted) {
        QString digits;
        for (int32_t v : picker.checked_values())
            digits += QString::number(v);
        edit->setText(digits);
    }
    // Other users of the shared picker expect the fault box to be visible, so it is restored after
    // a cancel too.
    picker.cb_selfzbrc->show();
}

namespace {

// The bets of a file the user picks; nothing (after a message) when it cannot be read or holds
// anything but digit bets.
std::optional<std::vector<std::string>> pick_bets(QWidget* parent, size_t min_digits) {
    const QString path = open_file_dialog(parent, QStringLiteral("打开文件"), BET_FILTER);
    // A cancel returns nothing without a message, while the failures below explain themselves;
    // callers treat both alike.
    if (path.isEmpty())
        return std::nullopt;
    std::string bytes;
    try {
        bytes = read_file_bytes(path.toStdString());
    } catch (const std::exception& e) {
        show_message(e.what());
        return std::nullopt;
    }
    std::string error;
    std::optional<std::vector<std::string>> bets = read_bets(bytes, min_digits, error);
    if (!bets)
        show_message(error);
    return bets;
}

} // namespace

// The common part of both imports: make turns the bets into rows. It is called before this
// returns, so the callers' lambdas may capture their locals by reference. append_rows then takes
// all the rows or none.
void digit_builder_dialog::import_rows(
    size_t min_digits, const std::function<std::vector<digit_row>(const std::vector<std::string>&)>& make) {
    const std::optional<std::vector<std::string>> bets = pick_bets(this, min_digits);
    if (!bets)
        return;
    append_rows(make(*bets));
    show_total(ListBox1->count());
}

void Tf_adv_dwpp::b_drClick() {
    const std::vector<int32_t> counts = checked_indexes(clb_gs);
    // Asked before the file dialog opens, because each imported row needs the counts. The three
    // digit edits are not required, as the digits come from the file.
    if (counts.empty()) {
        show_message("导入文件前请先选择好匹配个数!");
        return;
    }
    const bool remove = removing();
    // Passes 3 as the least number of digits to read_bets, where Tf_adv_zypp passes 0.
    import_rows(3,
                [&](const std::vector<std::string>& bets) { return dwpp_import_rows(bets, remove, counts); });
}

// ---- "自由匹配" ----

Tf_adv_zypp::Tf_adv_zypp()
    : digit_builder_dialog(QStringLiteral("f_adv_zypp"), QStringLiteral("自由匹配"), true) {
    auto* group = new QGroupBox(QStringLiteral("选择组选复式"), this);
    auto* box = new QVBoxLayout(group);
    clb_hm = named(new column_check_list(2, group), "clb_hm");
    fill_checks(clb_hm, digit_texts(0, 9));
    box->addWidget(clb_hm);
    box->addLayout(select_buttons(this, clb_hm));
    clb_gs = named(new column_check_list(4, this), "clb_gs");
    fill_checks(clb_gs, digit_texts(0, 3));
    clb_gs->setMaximumHeight(40);
    rb_lj = named(new QRadioButton(QStringLiteral("累加"), this), "rb_lj");
    rb_notlj = named(new QRadioButton(QStringLiteral("不累加"), this), "rb_notlj");
    rb_lj->setChecked(true);
    // Radio buttons exclude each other within one parent. Adding them to this widget's layout
    // moves them under it, apart from the retain and delete pair in keep_box.
    auto* mode = new QWidget(this);
    auto* mode_row = new QHBoxLayout(mode);
    mode_row->setContentsMargins(0, 0, 0, 0);
    mode_row->addWidget(new QLabel(QStringLiteral("重复号码匹配计数方式："), mode));
    mode_row->addWidget(rb_lj);
    mode_row->addWidget(rb_notlj);
    b_dr = named_button(this, "b_dr", QStringLiteral("导入文件  "));
    pickers->addWidget(group);
    pickers->addWidget(new QLabel(QStringLiteral("［匹配个数］"), this));
    pickers->addWidget(clb_gs);
    pickers->addWidget(mode);
    pickers->addWidget(new QLabel(QStringLiteral("［过滤操作］"), this));
    pickers->addWidget(keep_box);
    pickers->addWidget(b_dr);
    connect(b_dr, &QPushButton::clicked, this, &Tf_adv_zypp::b_drClick);
}

zypp_pick Tf_adv_zypp::pick() const {
    // Mode 0 means repeated digits add up and 1 means they do not; load_row maps it back the same
    // way. The list index serves as the digit.
    return {removing(), rb_lj->isChecked() ? 0 : 1, checked_indexes(clb_hm), checked_indexes(clb_gs)};
}

std::optional<digit_row> Tf_adv_zypp::picked_row(bool replacing) {
    const zypp_pick p = pick();
    // Missing digits are reported before missing counts, one message at a time.
    const char* message =
        p.digits.empty() ? (replacing ? "替换条件前须选择好组选复式号码!" : "添加条件前须选择好组选复式号码!")
        : p.counts.empty() ? (replacing ? "替换条件前须选择好匹配个数!" : "添加条件前须选择好匹配个数!")
                           : nullptr;
    if (message) {
        show_message(message);
        return std::nullopt;
    }
    return make_row(p);
}

void Tf_adv_zypp::load_row(const std::string& text) {
    const zypp_pick p = read_zypp_row(text);
    set_removing(p.remove);
    (p.mode == 0 ? rb_lj : rb_notlj)->setChecked(true);
    check_indexes(clb_hm, p.digits);
    check_indexes(clb_gs, p.counts);
}

void Tf_adv_zypp::reset_pickers() {
    // The counting mode and the retain or delete choice are not part of the reset.
    check_indexes(clb_hm, {});
    check_indexes(clb_gs, {});
}

assistant_request Tf_adv_zypp::assistant() {
    return zypp_assistant(pick());
}

void Tf_adv_zypp::b_drClick() {
    const std::vector<int32_t> counts = checked_indexes(clb_gs);
    if (counts.empty()) {
        show_message("导入文件前请先选择好匹配个数!");
        return;
    }
    const bool remove = removing();
    const int32_t mode = rb_lj->isChecked() ? 0 : 1;
    // No digits need to be checked in clb_hm, since the bets supply them; mode, counts and the
    // keep choice apply to the whole file.
    import_rows(0, [&](const std::vector<std::string>& bets) {
        return zypp_import_rows(bets, remove, mode, counts);
    });
}

// ---- "二码过滤" ----

Tf_adv_2mgl::Tf_adv_2mgl()
    : digit_builder_dialog(QStringLiteral("f_adv_2mgl"), QStringLiteral("二码过滤"), false) {
    // The base was built without the keep choice, so keep_box is not placed here and the rows
    // carry no retain or delete part.
    combo_style = named(new QComboBox(this), "combo_style");
    for (const std::string& t : pair_type_names())
        combo_style->addItem(qs(t));
    clb_hm = named(new column_check_list(5, this), "clb_hm");
    clb_hm->setMinimumHeight(180);
    // Type 0 matches the combo's initial entry. The signals are connected only at the end, so the
    // first contents have to be filled in directly.
    fill_checks(clb_hm, pair_texts(0));
    combo_pp = named(new QComboBox(this), "combo_pp");
    combo_pp->addItem(QStringLiteral("*"));
    for (const std::string& d : digit_texts(0, 9))
        combo_pp->addItem(qs(d));
    combo_ws_sel = named(new QComboBox(this), "combo_ws_sel");
    for (const std::string& t : tail_class_names())
        combo_ws_sel->addItem(qs(t));
    clb_gs = named(new column_check_list(4, this), "clb_gs");
    fill_checks(clb_gs, pair_counts(0));
    clb_gs->setMaximumHeight(40);
    // The out pointers are used only to give the three buttons object names.
    auto* aids = select_buttons(this, clb_hm, &b_hm_all, &b_hm_clear, &b_hm_reverse);
    b_hm_all->setObjectName(QStringLiteral("b_hm_all"));
    b_hm_clear->setObjectName(QStringLiteral("b_hm_clear"));
    b_hm_reverse->setObjectName(QStringLiteral("b_hm_reverse"));
    auto* choose = new QHBoxLayout;
    choose->addWidget(new QLabel(QStringLiteral("［匹配选择］"), this));
    choose->addWidget(combo_pp);
    choose->addWidget(new QLabel(QStringLiteral("尾数"), this));
    choose->addWidget(combo_ws_sel);
    pickers->addWidget(new QLabel(QStringLiteral("1、二码类型"), this));
    pickers->addWidget(combo_style);
    pickers->addWidget(new QLabel(QStringLiteral("2、选择二码"), this));
    pickers->addWidget(clb_hm);
    pickers->addLayout(choose);
    pickers->addLayout(aids);
    pickers->addWidget(new QLabel(QStringLiteral("3、命中个数"), this));
    pickers->addWidget(clb_gs);
    connect(combo_style, &QComboBox::currentIndexChanged, this, &Tf_adv_2mgl::combo_styleChange);
    connect(combo_pp, &QComboBox::currentIndexChanged, this, &Tf_adv_2mgl::combo_ppChange);
    connect(combo_ws_sel, &QComboBox::currentIndexChanged, this, &Tf_adv_2mgl::combo_ws_selChange);
}

void Tf_adv_2mgl::combo_styleChange() {
    {
        // Going back to "*" would otherwise run combo_ppChange, which checks every pair for "*".
        const QSignalBlocker block(combo_pp);
        combo_pp->setCurrentIndex(0);
    }
    const int32_t type = combo_style->currentIndex();
    // Both the pairs and the possible hit counts depend on the type, so both lists are rebuilt and
    // their checks are lost.
    fill_checks(clb_hm, pair_texts(type));
    fill_checks(clb_gs, pair_counts(type));
}

// Only adds checks and never removes one: choosing 3 and then 5 leaves every pair containing
// either digit checked. Starting over needs the clear button.
void Tf_adv_2mgl::combo_ppChange() {
    const QString digit = combo_pp->currentText();
    for (int i = 0; i < clb_hm->count(); ++i)
        if (digit == QLatin1String("*") || clb_hm->item(i)->text().contains(digit))
            clb_hm->item(i)->setCheckState(Qt::Checked);
}

void Tf_adv_2mgl::combo_ws_selChange() {
    const int index = combo_ws_sel->currentIndex();
    // The first entry, or no entry at all, leaves the checks as they are.
    if (index <= 0)
        return;
    const std::vector<int32_t> tails = tail_class_digits(static_cast<size_t>(index));
    for (int i = 0; i < clb_hm->count(); ++i) {
        // The tail is the last digit of the two digits' sum in no case, simply the last digit of
        // the pair read as a number: "37" gives 7. Unlike combo_ppChange this sets and clears, so
        // earlier checks are replaced.
        const int32_t tail = clb_hm->item(i)->text().toInt() % 10;
        const bool on = std::find(tails.begin(), tails.end(), tail) != tails.end();
        clb_hm->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
}

mgl2_pick Tf_adv_2mgl::pick() const {
    mgl2_pick p{combo_style->currentIndex(), {}, checked_indexes(clb_gs)};
    // Pairs are kept as texts and not as indexes, since an index means another pair under another
    // type.
    for (int32_t i : checked_indexes(clb_hm))
        p.pairs.push_back(clb_hm->item(i)->text().toStdString());
    return p;
}

std::optional<digit_row> Tf_adv_2mgl::picked_row(bool replacing) {
    const mgl2_pick p = pick();
    if (p.pairs.empty()) {
        show_message(prefixed(replacing, "前须选择二码!"));
        return std::nullopt;
    }
    if (p.counts.empty()) {
        show_message(prefixed(replacing, "前须选择命中个数!"));
        return std::nullopt;
    }
    return make_row(p);
}

void Tf_adv_2mgl::load_row(const std::string& text) {
    const mgl2_pick p = read_mgl2_row(text);
    {
        // Blocked so that the lists are not refilled by the signal as well. The direct call below
        // does it once, also when the type stays the same and no signal would come.
        const QSignalBlocker block(combo_style);
        combo_style->setCurrentIndex(p.type);
    }
    combo_styleChange();
    const std::vector<std::string> all = pair_texts(p.type);
    std::vector<int32_t> indexes;
    for (const std::string& pair : p.pairs)
        indexes.push_back(static_cast<int32_t>(std::find(all.begin(), all.end(), pair) - all.begin()));
    check_indexes(clb_hm, indexes);
    check_indexes(clb_gs, p.counts);
}

void Tf_adv_2mgl::reset_pickers() {
    // The type stays selected, so the pair list itself remains valid and only its checks are
    // cleared.
    check_indexes(clb_hm, {});
    check_indexes(clb_gs, {});
}

assistant_request Tf_adv_2mgl::assistant() {
    return mgl2_assistant(pick());
}

// ---- Creation ----

void create_digit_builders() {
    f_adv_datastyle = new Tf_adv_datastyle;
    f_adv_dwpp = new Tf_adv_dwpp;
    f_adv_zypp = new Tf_adv_zypp;
    f_adv_2mgl = new Tf_adv_2mgl;
    // The entry reads the global pointer when it is called and does not store the dialog, so it
    // follows whatever the pointer holds then.
    adv_builders()["数据类型"] = [] { return static_cast<adv_builder_dialog*>(f_adv_datastyle.data()); };
    adv_builders()["定位匹配"] = [] { return static_cast<adv_builder_dialog*>(f_adv_dwpp.data()); };
    adv_builders()["自由匹配"] = [] { return static_cast<adv_builder_dialog*>(f_adv_zypp.data()); };
    adv_builders()["二码过滤"] = [] { return static_cast<adv_builder_dialog*>(f_adv_2mgl.data()); };
}

void free_digit_builders() {
    // The names leave the registry before the dialogs are deleted, so no lookup can find an entry
    // whose dialog is gone. Names and keys must match those used at creation.
    for (const char* name : {"数据类型", "定位匹配", "自由匹配", "二码过滤"})
        adv_builders().erase(name);
    delete f_adv_2mgl;
    delete f_adv_zypp;
    delete f_adv_dwpp;
    delete f_adv_datastyle;
}
