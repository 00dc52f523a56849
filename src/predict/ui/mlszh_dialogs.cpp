/*
 * Two dialogs serve schemes made of items: one edits an item list, the other searches for formulas
 * or items that keep to accuracy and wrong-run limits. In the editor the handlers write to edit_fa
 * at once and then bring the list widget in line, so a row number is also the index into
 * edit_fa.items. The search dialog takes yh_mode and yh_items as input and leaves its result in
 * yh_gs or yh_items, with has_result telling whether there is one. While it searches, control
 * points to the running search's stop flag and running blocks closing.
 */
#include "predict/ui/mlszh_dialogs.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>

#include "core/draw/cp_styles.h"
#include "core/errors.h"
#include "core/globals.h"
#include "core/messages.h"
#include "formula/compile/compiler.h"
#include "formula/interpreter/interpreter.h"
#include "formula/tree/tree_routines.h"
#include "formula/walks/formula_columns.h"
#include "predict/magic.h"
#include "predict/mlszh.h"
#include "predict/mlszh_search.h"
#include "widgets/form_builder.h"
#include "widgets/module_services.h"
#include "widgets/value_dialogs.h"
#include "widgets/wait_box.h"

namespace {

const char* const NO_SELECTION = "请先在上面列表中选中一个要修改的项目！";
const char* const BAD_SIMPLE = "简易公式有误！";

// The single selected line of a list; -1 unless exactly one is selected.
int single_selection(const QListWidget* list) {
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.size() == 1 ? list->row(selected.front()) : -1;
}

} // namespace

// Builds the controls first and connects them last, so the default choices set on the way do not
// call the handlers.
Tf_mlszh_set::Tf_mlszh_set(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("f_mlszh_set"));
    setWindowTitle(QStringLiteral("魔力定杀方案设置"));
    auto* layout = new QVBoxLayout(this);
    auto* name_row = new QHBoxLayout;
    e_fa_name = named<QLineEdit>(this, "e_fa_name");
    name_row->addWidget(new QLabel(QStringLiteral("方案名称"), this));
    name_row->addWidget(e_fa_name, 1);
    layout->addLayout(name_row);

    auto* kinds = new QGroupBox(QStringLiteral("类别"), this);
    auto* kinds_row = new QHBoxLayout(kinds);
    // Radio buttons exclude each other within one parent. The category buttons and the method
    // buttons have different group boxes as parents, so the two choices are independent.
    rb_bdws = named<QRadioButton>(kinds, "rb_bdws", QStringLiteral("杀全码（即不定位杀）"));
    rb_zbsz = named<QRadioButton>(kinds, "rb_zbsz", QStringLiteral("指标杀值"));
    rb_dd = named<QRadioButton>(kinds, "rb_dd", QStringLiteral("定全码（即定胆）"));
    rb_zbdz = named<QRadioButton>(kinds, "rb_zbdz", QStringLiteral("指标定值"));
    for (QRadioButton* rb : {rb_bdws, rb_zbsz, rb_dd, rb_zbdz})
        kinds_row->addWidget(rb);
    rb_bdws->setChecked(true);
    layout->addWidget(kinds);

    auto* methods = new QGroupBox(QStringLiteral("算法"), this);
    auto* methods_grid = new QGridLayout(methods);
    rb_gss = named<QRadioButton>(methods, "rb_gss", QStringLiteral("公式算法"));
    rb_mls = named<QRadioButton>(methods, "rb_mls", QStringLiteral("魔力算法"));
    rb_gss->setChecked(true);
    cb_mlszh_index = named<QComboBox>(methods, "cb_mlszh_index");
    // The position in this list is what an item stores as i_ms_index, so the order of the names
    // matters to stored items.
    for (const std::string& k : magic_kind_names)
        cb_mlszh_index->addItem(qs(k));
    cb_mlszh_index->setCurrentIndex(0);
    gb_gss = named<QGroupBox>(methods, "gb_gss");
    auto* gss_grid = new QGridLayout(gb_gss);
    e_gs_caption = named<QLineEdit>(gb_gss, "e_gs_caption");
    e_gs_code = named<QLineEdit>(gb_gss, "e_gs_code");
    Button3 = named_button(gb_gss, "Button3", QStringLiteral("辅助输入  "));
    gss_grid->addWidget(new QLabel(QStringLiteral("公式名称"), gb_gss), 0, 0);
    gss_grid->addWidget(e_gs_caption, 0, 1, 1, 2);
    gss_grid->addWidget(new QLabel(QStringLiteral("公式代码"), gb_gss), 1, 0);
    gss_grid->addWidget(e_gs_code, 1, 1);
    gss_grid->addWidget(Button3, 1, 2);
    methods_grid->addWidget(rb_gss, 0, 0);
    methods_grid->addWidget(rb_mls, 0, 1);
    methods_grid->addWidget(cb_mlszh_index, 0, 2);
    methods_grid->addWidget(gb_gss, 1, 0, 1, 4);
    layout->addWidget(methods);

    auto* show_row = new QHBoxLayout;
    cb_show_ws = named<QCheckBox>(this, "cb_show_ws", QStringLiteral("指定显示位数"));
    combo_show_ws = number_box(this, "combo_show_ws", 1, 9);
    // Matches the unchecked box beside it; from then on the toggled connection keeps the two in
    // step.
    combo_show_ws->setEnabled(false);
    combo_justify = named<QComboBox>(this, "combo_justify");
    combo_justify->addItems({QStringLiteral("相等"), QStringLiteral("包含")});
    combo_justify->setCurrentIndex(0);
    combo_justify->hide(); // 判断标准 is stored but read by nothing
    show_row->addWidget(cb_show_ws);
    show_row->addWidget(combo_show_ws);
    show_row->addWidget(new QLabel(QStringLiteral("位"), this));
    show_row->addStretch();
    layout->addLayout(show_row);

    lb_mlszh = named<QListWidget>(this, "lb_mlszh");
    // Several rows can be deleted together. Modifying and copying need exactly one selected row,
    // while moving goes by the current row.
    lb_mlszh->setSelectionMode(QAbstractItemView::ExtendedSelection);
    layout->addWidget(lb_mlszh, 1);
    auto* buttons = new QHBoxLayout;
    b_add = named_button(this, "b_add", QStringLiteral("添加"));
    b_modify = named_button(this, "b_modify", QStringLiteral("修改"));
    b_delete = named_button(this, "b_delete", QStringLiteral("删除"));
    b_clear = named_button(this, "b_clear", QStringLiteral("清空"));
    b_up = named_button(this, "b_up", QStringLiteral("上移"));
    b_down = named_button(this, "b_down", QStringLiteral("下移"));
    b_copy = named_button(this, "b_copy", QStringLiteral("复制"));
    b_ok = named_button(this, "b_ok", QStringLiteral("确定"));
    b_cancel = named_button(this, "b_cancel", QStringLiteral("取消"));
    for (QPushButton* b : {b_add, b_modify, b_delete, b_clear, b_up, b_down, b_copy})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(b_ok);
    buttons->addWidget(b_cancel);
    layout->addLayout(buttons);
    resize(900, 560);

    // toggled fires when rb_gss goes on and when it goes off, so this one connection covers both
    // methods.
    connect(rb_gss, &QRadioButton::toggled, this, &Tf_mlszh_set::rb_methodClick);
    connect(cb_show_ws, &QCheckBox::toggled, combo_show_ws, &QWidget::setEnabled);
    // A cancelled input helper returns nothing, and the typed code then stays as it is.
    connect(Button3, &QPushButton::clicked, this, [this] {
        if (const std::optional<QString> text = services().ask_formula_input())
            e_gs_code->setText(*text);
    });
    connect(b_add, &QPushButton::clicked, this, &Tf_mlszh_set::b_addClick);
    connect(b_modify, &QPushButton::clicked, this, &Tf_mlszh_set::b_modifyClick);
    connect(b_delete, &QPushButton::clicked, this, &Tf_mlszh_set::b_deleteClick);
    connect(b_clear, &QPushButton::clicked, this, &Tf_mlszh_set::b_clearClick);
    connect(b_copy, &QPushButton::clicked, this, &Tf_mlszh_set::b_copyClick);
    connect(b_up, &QPushButton::clicked, this, [this] { move_selected(-1); });
    connect(b_down, &QPushButton::clicked, this, [this] { move_selected(1); });
    connect(lb_mlszh, &QListWidget::itemClicked, this, &Tf_mlszh_set::lb_mlszhClick);
    connect(b_ok, &QPushButton::clicked, this, &Tf_mlszh_set::b_okClick);
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The formula fields matter to the formula method only and are hidden for the other one.
void Tf_mlszh_set::rb_methodClick() {
    gb_gss->setVisible(rb_gss->isChecked());
}

// The codes 0 to 3 follow the order of the buttons on screen, and lb_mlszhClick maps them back
// with an array in that same order. Changing one means changing the other.
uint8_t Tf_mlszh_set::checked_category() const {
    return rb_zbsz->isChecked() ? 1 : rb_dd->isChecked() ? 2 : rb_zbdz->isChecked() ? 3 : 0;
}

// Clearing the list also drops the selection and the current row, so callers that want to keep a
// row set it again afterwards.
void Tf_mlszh_set::redraw() {
    lb_mlszh->clear();
    for (const tmlszh_fa_data& d : edit_fa.items)
        lb_mlszh->addItem(qs(describe_item(d)));
}

// Returns the code and the name of the picked indicator, or nothing when the choice is cancelled.
// The code loses its spaces, the name only those at its ends.
std::optional<std::pair<std::string, std::string>> Tf_mlszh_set::ask_indicator() {
    indicator_request request;
    request.mode = 1;
    // The title names the current entry of cp_styles, which is looked up only if sub_count says
    // there are any.
    if (sub_count > 0)
        request.title =
            qs("指标选择(请选择只与" + cp_styles[size_t(cur_cp_index)].main_caption + "相关的指标)");
    const std::optional<chosen_indicator> picked = services().choose_indicator(request);
    if (!picked)
        return std::nullopt;
    return std::make_pair(strip_spaces(ss(picked->code)), ss(picked->name.trimmed()));
}

// Asks for the value range of an indicator, offering the range it really takes as the default.
// Nothing is returned for code that does not compile, for a cancelled dialog when cancelling is
// allowed, or for ends that are not whole numbers.
std::optional<std::pair<int32_t, int32_t>> Tf_mlszh_set::ask_range(const std::string& code,
                                                                   bool cancellable) {
    tbtree_handle root = compile_or_empty(code);
    if (!root) {
        show_message("指标有误！或无权使用该指标！");
        return std::nullopt;
    }
    // Records count from 1, so this covers the whole history. Values running from 3 to 17 prefill
    // the boxes with 3 and 17.
    const formula_range r = formula_min_max(*root, 1, work_dm->record_count());
    // Created on first use and kept for later calls, so any state changed on it lasts until it is
    // changed back.
    if (!f_selfsh_set)
        f_selfsh_set = new Tf_selfsh_set;
    f_selfsh_set->setWindowTitle(QStringLiteral("取值范围"));
    f_selfsh_set->cb_qzfrom->setCurrentText(QString::number(r.min));
    f_selfsh_set->cb_qzto->setCurrentText(QString::number(r.max));
    f_selfsh_set->b_cancel->setEnabled(cancellable);
    const bool ok = f_selfsh_set->exec() == QDialog::Accepted;
    // Undoes the setting above before any return, or the next user of the shared dialog could find
    // its cancel button disabled.
    f_selfsh_set->b_cancel->setEnabled(true);
    // Without cancellable, a dialog closed some other way still counts: the values then in the
    // boxes are used.
    if (!ok && cancellable)
        return std::nullopt;
    bool from_ok = false, to_ok = false;
    const int32_t from = f_selfsh_set->cb_qzfrom->currentText().trimmed().toInt(&from_ok);
    const int32_t to = f_selfsh_set->cb_qzto->currentText().trimmed().toInt(&to_ok);
    if (!from_ok || !to_ok) {
        show_message("取值范围有误！");
        return std::nullopt;
    }
    return std::make_pair(from, to);
}

// Builds the new item in a local variable and hands it to add_item last, so a cancelled question
// or a bad formula leaves the scheme unchanged.
void Tf_mlszh_set::b_addClick() {
    // Checked before any question is asked, so the user does not answer dialogs for an item that
    // cannot be stored.
    if (edit_fa.items.size() >= size_t(MLSZH_ITEM_CAPACITY)) {
        show_message(MLSZH_FULL_MESSAGE);
        return;
    }
    tmlszh_fa_data d;
    d.b_category = checked_category();
    // Whole-number categories work on the main numbers themselves and need no indicator; their
    // range is fixed by main_min and main_max.
    if (is_whole_number_category(d.b_category)) {
        d.i_from = main_min;
        d.i_to = main_max;
        d.str_caption = "全码";
    } else {
        const auto indicator = ask_indicator();
        if (!indicator)
            return;
        const auto range = ask_range(indicator->first, true);
        if (!range)
            return;
        d.str_zb = indicator->first;
        d.str_caption = indicator->second;
        d.i_from = range->first;
        d.i_to = range->second;
    }
    // 0 stands for the magic method and 1 for the formula method, here and wherever b_method is
    // read below.
    d.b_method = rb_mls->isChecked() ? 0 : 1;
    if (d.b_method == 1) {
        show_message("系统将随机产生公式算法中的公式代码，用户如需自己写公式可在产生之后进行修改。");
        // A new item gets a generated formula for its range; text typed into the code field is not
        // used here, only when modifying.
        d.str_gs = make_item_gs(true, d.i_from, d.i_to);
        const std::optional<formula_range> r = mlszh_formula_range(d.str_gs);
        if (!r) {
            show_message(BAD_SIMPLE);
            return;
        }
        // A mismatch is only a warning. An item range of 0 to 9 with a formula range of 0 to 10
        // brings the message, and the item is still added.
        if (r->min != d.i_from || r->max != d.i_to)
            show_message(MLSZH_RANGE_MISMATCH);
    }
    d.i_ms_index = cb_mlszh_index->currentIndex();
    d.bln_checked = true;
    // With nothing selected currentIndex is -1, which the cast would turn into 255; the lower
    // bound makes it 0.
    d.b_match_mode = uint8_t(std::max(0, combo_justify->currentIndex()));
    d.bln_show_ws = cb_show_ws->isChecked();
    d.b_ws = uint8_t(combo_show_ws->currentText().toInt());
    add_item(edit_fa, d);
    e_gs_caption->clear();
    e_gs_code->clear();
    redraw();
}

// Applies the controls to the one selected item, asking for what the new category needs and
// checking the formula before anything is stored.
void Tf_mlszh_set::b_modifyClick() {
    const int row = single_selection(lb_mlszh);
    if (row < 0 || size_t(row) >= edit_fa.items.size()) {
        show_message(NO_SELECTION);
        return;
    }
    // Works on a copy that is written back only near the end, so each early return leaves the
    // stored item intact.
    tmlszh_fa_data d = edit_fa.items[size_t(row)];
    const uint8_t category = checked_category();
    int32_t from = main_min, to = main_max;
    if (!is_whole_number_category(category)) {
        // A whole-number item has no indicator yet: it is asked for as an added item's is.
        if (d.str_zb.empty()) {
            const auto indicator = ask_indicator();
            if (!indicator)
                return;
            d.str_zb = indicator->first;
            d.str_caption = indicator->second;
        }
        // Cancelling is not offered here, so an empty result means a bad indicator or an
        // unreadable number.
        const auto range = ask_range(d.str_zb, false);
        if (!range)
            return;
        from = range->first;
        to = range->second;
    }
    // Stays empty for the magic method, which has no formula range to compare with the item's
    // range.
    std::optional<formula_range> formula;
    // Switching to the magic method leaves the item's formula text in place, since only b_method
    // and the index change.
    if (rb_mls->isChecked()) {
        d.i_ms_index = cb_mlszh_index->currentIndex();
        d.b_method = 0;
    } else {
        e_gs_code->setText(e_gs_code->text().trimmed());
        e_gs_caption->setText(e_gs_caption->text().trimmed());
        // An empty code field is filled with a generated formula, which then passes through the
        // same check as a typed one.
        if (e_gs_code->text().isEmpty()) {
            show_message("你尚未输入公式算法中的公式代码，现在由系统随机产生！");
            e_gs_code->setText(qs(make_item_gs(true, from, to)));
        }
        const std::string code = ss(e_gs_code->text());
        formula = mlszh_formula_range(code);
        if (!formula) {
            // Interpreted text and compiled formulas fail for different reasons, so the message
            // depends on which kind the code is.
            show_message(is_interpreted_text(code) ? BAD_SIMPLE
                                                   : "公式杀中所用公式有误，或无权限使用该公式！");
            return;
        }
        d.b_method = 1;
        d.str_gs = code;
        d.str_gs_caption = ss(e_gs_caption->text());
    }
    d.i_from = from;
    d.i_to = to;
    // As when adding, a differing range is reported but does not stop the change.
    if (formula && (formula->min != from || formula->max != to))
        show_message(MLSZH_RANGE_MISMATCH);
    d.b_category = category;
    d.b_match_mode = uint8_t(std::max(0, combo_justify->currentIndex()));
    d.bln_show_ws = cb_show_ws->isChecked();
    d.b_ws = uint8_t(combo_show_ws->currentText().toInt());
    edit_fa.items[size_t(row)] = d;
    e_gs_caption->clear();
    e_gs_code->clear();
    redraw();
    // The redraw has dropped the selection. Setting the row from code does not emit itemClicked,
    // so the formula fields just cleared are not loaded again.
    lb_mlszh->setCurrentRow(row);
}

// The row numbers are collected against the unchanged list and passed on together. Deleting one by
// one would shift the rows still to come.
void Tf_mlszh_set::b_deleteClick() {
    std::vector<int32_t> rows;
    for (const QListWidgetItem* it : lb_mlszh->selectedItems())
        rows.push_back(lb_mlszh->row(it));
    delete_items(edit_fa, rows);
    redraw();
}

void Tf_mlszh_set::b_clearClick() {
    edit_fa.items.clear();
    redraw();
}

// copy_item puts the copy at the end of the items, so one appended line keeps the list in step,
// and the selection survives because nothing is redrawn. A false result means the scheme is full.
void Tf_mlszh_set::b_copyClick() {
    const int row = single_selection(lb_mlszh);
    if (row < 0) {
        show_message(NO_SELECTION);
        return;
    }
    if (!copy_item(edit_fa, row)) {
        show_message(MLSZH_FULL_MESSAGE);
        return;
    }
    lb_mlszh->addItem(qs(describe_item(edit_fa.items.back())));
}

// delta is -1 for up and 1 for down. move_item returns the row where the item ends up, which
// becomes current again so that repeated clicks keep moving the same item.
void Tf_mlszh_set::move_selected(int delta) {
    const int row = lb_mlszh->currentRow();
    if (row < 0)
        return;
    const int to = move_item(edit_fa, row, delta);
    redraw();
    lb_mlszh->setCurrentRow(to);
    lb_mlszh->setFocus();
}

// Loads the clicked item into the controls, the reverse of what b_modifyClick stores.
void Tf_mlszh_set::lb_mlszhClick() {
    const int row = lb_mlszh->currentRow();
    if (row < 0 || size_t(row) >= edit_fa.items.size())
        return;
    const tmlszh_fa_data& d = edit_fa.items[size_t(row)];
    QRadioButton* const categories[4] = {rb_bdws, rb_zbsz, rb_dd, rb_zbdz};
    // Guards the array of four; a category outside it leaves the buttons as they are.
    if (d.b_category < 4)
        categories[d.b_category]->setChecked(true);
    if (d.b_method == 1) {
        rb_gss->setChecked(true);
        e_gs_caption->setText(qs(d.str_gs_caption));
        e_gs_code->setText(qs(d.str_gs));
    } else {
        rb_mls->setChecked(true);
        // A stored index outside the list is pulled to the nearest entry, so 7 selects index 3.
        cb_mlszh_index->setCurrentIndex(std::clamp(d.i_ms_index, 0, 3));
    }
    cb_show_ws->setChecked(d.bln_show_ws);
    // The number of digits is loaded only when it is in use; otherwise the box keeps its earlier
    // value.
    if (d.bln_show_ws)
        combo_show_ws->setCurrentText(QString::number(d.b_ws));
    // Set directly because toggled does not fire when the box already had the wanted state.
    combo_show_ws->setEnabled(cb_show_ws->isChecked());
}

// The name is the one part of edit_fa that is taken over only on confirmation.
void Tf_mlszh_set::b_okClick() {
    edit_fa.str_fa_name = ss(e_fa_name->text());
    accept();
}

// Sets up the search options with their defaults; the period lists stay empty until the dialog is
// shown.
Tf_predict_scfa::Tf_predict_scfa(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("f_predict_scfa"));
    setWindowTitle(QStringLiteral("优化"));
    auto* layout = new QVBoxLayout(this);
    auto* modes = new QHBoxLayout;
    rb_randsc = named<QRadioButton>(this, "rb_randsc", QStringLiteral("随机生成"));
    rb_sssc = named<QRadioButton>(this, "rb_sssc", QStringLiteral("搜索生成"));
    rb_sssc->setChecked(true);
    cb_simple = named<QCheckBox>(this, "cb_simple", QStringLiteral("精简算法"));
    cb_simple->setChecked(true);
    modes->addWidget(rb_randsc);
    modes->addWidget(rb_sssc);
    modes->addWidget(cb_simple);
    modes->addStretch();
    layout->addLayout(modes);

    auto* targets = new QHBoxLayout;
    e_mbzqlfrom = named<QLineEdit>(this, "e_mbzqlfrom", QStringLiteral("75"));
    e_mbzqlto = named<QLineEdit>(this, "e_mbzqlto", QStringLiteral("100"));
    targets->addWidget(e_mbzqlfrom);
    targets->addWidget(new QLabel(QStringLiteral("%<=方案中公式的目标准确率<="), this));
    targets->addWidget(e_mbzqlto);
    targets->addWidget(new QLabel(QStringLiteral("%"), this));
    layout->addLayout(targets);

    auto* range = new QHBoxLayout;
    cb_ssfw_from = named<QComboBox>(this, "cb_ssfw_from");
    cb_ssfw_to = named<QComboBox>(this, "cb_ssfw_to");
    range->addWidget(cb_ssfw_from);
    range->addWidget(new QLabel(QStringLiteral("期=<搜索范围<="), this));
    range->addWidget(cb_ssfw_to);
    range->addWidget(new QLabel(QStringLiteral("期"), this));
    layout->addLayout(range);

    auto* limits = new QGridLayout;
    // Builds one row of check box and number list. The last two parameters are references to
    // member pointers, so the new widgets end up in the members.
    const auto limit_row = [&](int row, const char* check, const QString& caption, const char* combo,
                               int default_value, QCheckBox*& box, QComboBox*& list) {
        box = named<QCheckBox>(this, check, caption);
        list = number_box(this, combo, 1, 20);
        // The list starts at 1, so a default of 3 is index 2.
        list->setCurrentIndex(default_value - 1);
        limits->addWidget(box, row, 0);
        limits->addWidget(list, row, 1);
    };
    limit_row(0, "cb_fags_lastlc", QStringLiteral("方案中公式最后连错的期数>="), "combo_fags_lastlc", 1,
              cb_fags_lastlc, combo_fags_lastlc);
    limit_row(1, "cb_contwrong", QStringLiteral("方案中公式允许最大连错<="), "combo_contwrong", 3,
              cb_contwrong, combo_contwrong);
    limit_row(2, "cb_fa_contwrong", QStringLiteral("方案允许最大连错<="), "combo_fa_contwrong", 3,
              cb_fa_contwrong, combo_fa_contwrong);
    limit_row(3, "cb_wronggs_per_qs", QStringLiteral("每一期同时发生错误的公式数<="), "combo_wronggs_per_qs",
              1, cb_wronggs_per_qs, combo_wronggs_per_qs);
    layout->addLayout(limits);

    auto* buttons = new QHBoxLayout;
    b_yh = named_button(this, "b_yh", QStringLiteral("开始优化"));
    b_stopyh = named_button(this, "b_stopyh", QStringLiteral("停止优化"));
    b_stopyh->setEnabled(false);
    b_ok = named_button(this, "b_ok", QStringLiteral("确定"));
    b_cancel = named_button(this, "b_cancel", QStringLiteral("取消"));
    for (QPushButton* b : {b_yh, b_stopyh, b_ok, b_cancel})
        buttons->addWidget(b);
    layout->addLayout(buttons);

    connect(b_yh, &QPushButton::clicked, this, &Tf_predict_scfa::b_yhClick);
    // control is null unless a search runs, so a click at any other time does nothing.
    connect(b_stopyh, &QPushButton::clicked, this, [this] {
        if (control)
            control->cancel = true;
    });
    connect(b_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Entry i of both lists stands for record i + 1, a link b_yhClick relies on when it turns indexes
// into records.
void Tf_predict_scfa::fill_periods() {
    for (QComboBox* box : {cb_ssfw_from, cb_ssfw_to}) {
        box->clear();
        for (int32_t r = 1; r <= work_dm->record_count(); ++r)
            box->addItem(QString::number(work_dm->record(r).fields[0]));
    }
    // Starts with the last 100 periods: with 250 records index 150 is chosen, which is record 151.
    // Shorter histories start at the first record.
    cb_ssfw_from->setCurrentIndex(std::max(cb_ssfw_from->count() - 100, 0));
    cb_ssfw_to->setCurrentIndex(cb_ssfw_to->count() - 1);
}

// Spontaneous events come from the window system, for instance when a minimised window returns.
// Skipping them keeps the chosen periods and a finished result, while a real opening starts
// afresh.
void Tf_predict_scfa::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) {
        fill_periods();
        has_result = false;
        b_stopyh->setEnabled(false);
    }
    QDialog::showEvent(event);
}

// The cancel button ends up here too, because QDialog::reject is virtual.
void Tf_predict_scfa::reject() {
    if (!running) // 取消 is disabled while a search runs; a close request waits for its end
        QDialog::reject();
}

// Collects the options, runs the search while the dialog stays responsive, then restores the
// dialog and stores the result.
void Tf_predict_scfa::b_yhClick() {
    bool from_ok = false, to_ok = false;
    mlszh_search search;
    search.limits.accuracy_from = e_mbzqlfrom->text().trimmed().toDouble(&from_ok);
    search.limits.accuracy_to = e_mbzqlto->text().trimmed().toDouble(&to_ok);
    if (!from_ok || !to_ok) {
        show_message("目标准确率有误！");
        return;
    }
    // With no records both lists are empty and there is nothing to search.
    if (cb_ssfw_from->currentIndex() < 0 || cb_ssfw_to->currentIndex() < 0)
        return;
    // A range given backwards is taken with its ends ordered.
    const int a = cb_ssfw_from->currentIndex(), b = cb_ssfw_to->currentIndex();
    search.mode = yh_mode;
    search.items = yh_items;
    // Turns list indexes into 1-based records: indexes 150 and 249 give first record 151 and 100
    // periods, both ends included.
    search.first_rec = std::min(a, b) + 1;
    search.periods = std::abs(a - b) + 1;
    search.random_only = rb_randsc->isChecked();
    search.simple = cb_simple->isChecked();
    search.limits.last_wrong_on = cb_fags_lastlc->isChecked();
    search.limits.last_wrong = combo_fags_lastlc->currentText().toInt();
    search.limits.item_run_on = cb_contwrong->isChecked();
    search.limits.item_run = combo_contwrong->currentText().toInt();
    search.limits.scheme_run_on = cb_fa_contwrong->isChecked();
    search.limits.scheme_run = combo_fa_contwrong->currentText().toInt();
    search.limits.per_period_on = cb_wronggs_per_qs->isChecked();
    search.limits.per_period = combo_wronggs_per_qs->currentText().toInt();

    setWindowTitle(QStringLiteral("正在优化中，请稍候..."));
    for (QPushButton* btn : {b_yh, b_ok, b_cancel})
        btn->setEnabled(false);
    b_stopyh->setEnabled(true);
    walk_control c;
    // Lets the stop button reach the control object of this call, which lives on the stack; the
    // pointer is therefore reset below before the method returns.
    control = &c;
    running = true;
    mlszh_search_result result;
    std::string failure;
    {
        // Only 停止优化 takes input while the search runs.
        const input_gate gate(b_stopyh, [&c] { c.cancel = true; });
        try {
            result = run_mlszh_search(
                search, default_worker_threads(), &c,
                [](walk_control& w) { wait_until([&w] { return w.finished.load(); }); },
                [](int64_t) { QCoreApplication::processEvents(QEventLoop::AllEvents, 10); });
        } catch (const engine_error& e) {
            // The error is kept for later instead of being shown here, so the buttons and flags
            // are restored first. Marking the result as stopped keeps the title from announcing
            // success.
            failure = e.what();
            result.stopped = true;
        }
    }
    // Runs after success, stop and engine_error alike, and after the input gate has gone out of
    // scope.
    running = false;
    control = nullptr;
    for (QPushButton* btn : {b_yh, b_ok, b_cancel})
        btn->setEnabled(true);
    b_stopyh->setEnabled(false);
    setWindowTitle(result.stopped ? QStringLiteral("停止优化") : QStringLiteral("优化完毕!"));
    // A failed search returns before anything is stored, so the earlier yh_gs and yh_items stay.
    if (!failure.empty()) {
        show_message(failure);
        return;
    }
    // Mode 0 yields a single formula, other modes a whole item list. That list replaces the input,
    // so a second run starts from the items the first one left.
    if (yh_mode == 0)
        yh_gs = result.gs;
    else
        yh_items = result.items;
    // A search stopped by the user gets here as well, so what it returned counts as a result.
    has_result = true;
    // Unlike a thrown error, this message comes with a result that has already been kept.
    if (!result.error.empty())
        show_message(result.error);
}
