/*
 * Builds a modal-style picker in which each integer of a range is one check item, and rule inputs
 * tick the matching items in one go. The link between list and values is positional: item i stands
 * for val_from + i, so the list and val_from have to change together, which load_values does.
 * Applying rules runs in one direction: the inputs are read into a picker_rules snapshot,
 * evaluated against the range, and the resulting values replace the current ticks. A caller sets
 * the name before load_values, because the labels are built from it, and the formula before
 * showing the dialog, because showEvent decides from it which rules can be used.
 */
#include "combination/ui/value_picker_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "combination/ui/filter_assistant.h"
#include "combination/value_labels.h"
#include "combination/value_rules.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "core/text/text_list.h"
#include "formula/globals.h"
#include "widgets/choice_dialogs.h"
#include "widgets/file_dialogs.h"
#include "widgets/form_builder.h"

// A QPointer goes back to null by itself when the dialog is destroyed, so a test for null is
// enough to know whether the dialog still exists.
QPointer<Tf_getchoiceextend_plus> f_getchoiceextend_plus;

namespace {

// Shared tooltip of the rule boxes: ticking a rule enables its inputs but leaves the list alone
// until b_tjxz is pressed.
const QString rule_hint = QStringLiteral("设置好条件后,请点击'按条件选择'按钮");
const QString text_filter = QStringLiteral("文本文件(*.txt)|*.txt");

QCheckBox* rule_box(QWidget* parent, const QString& name, const QString& caption) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setToolTip(rule_hint);
    return box;
}

// The combo has to be editable: on a non-editable one setCurrentText ignores a text that is not
// among the entries, so load_values could not display a bound outside 0..2000.
void fill_range_combo(QComboBox* combo) {
    combo->setEditable(true);
    for (int i = 0; i <= 2000; ++i)
        combo->addItem(QString::number(i));
}

} // namespace

Tf_getchoiceextend_plus::Tf_getchoiceextend_plus()
    : shared_dialog(QStringLiteral("f_getchoiceextend_plus"), QStringLiteral("取值选择"), true) {
    e_zbmm = named<QLineEdit>(this, QStringLiteral("e_zbmm"));
    gb_result = named<QGroupBox>(this, QStringLiteral("gb_result"), QStringLiteral("取值结果"));
    CheckListBox1 = new column_check_list(5, gb_result);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    auto* result_layout = new QVBoxLayout(gb_result);
    result_layout->addWidget(CheckListBox1);

    auto* rules = new QGroupBox(this);
    auto* rl = new QGridLayout(rules);
    // Each rule takes one grid row, with its switch in column 0 and its inputs across columns 1 to
    // 9. The increment sits in the second add call, so both parts land on the same row before the
    // counter moves on.
    int row = 0;
    cb_jo = rule_box(rules, QStringLiteral("cb_jo"), QStringLiteral("奇偶"));
    rb_js = named<QRadioButton>(rules, QStringLiteral("rb_js"), QStringLiteral("奇数"));
    rb_os = named<QRadioButton>(rules, QStringLiteral("rb_os"), QStringLiteral("偶数"));
    // Radio buttons exclude each other among siblings of one parent. Adding the pair to this
    // widget's layout moves it under jo_group; left directly under rules, the odd/even,
    // prime/composite and rise/fall buttons would form a single group with one choice between
    // them.
    auto* jo_group = new QWidget(rules);
    auto* jl = new QHBoxLayout(jo_group);
    jl->setContentsMargins(0, 0, 0, 0);
    jl->addWidget(rb_js);
    jl->addWidget(rb_os);
    jl->addStretch();
    rl->addWidget(cb_jo, row, 0);
    rl->addWidget(jo_group, row++, 1, 1, 9);
    cb_zh = rule_box(rules, QStringLiteral("cb_zh"), QStringLiteral("质合"));
    rb_zs = named<QRadioButton>(rules, QStringLiteral("rb_zs"), QStringLiteral("质数"));
    rb_hs = named<QRadioButton>(rules, QStringLiteral("rb_hs"), QStringLiteral("合数"));
    auto* zh_group = new QWidget(rules);
    auto* zl = new QHBoxLayout(zh_group);
    zl->setContentsMargins(0, 0, 0, 0);
    zl->addWidget(rb_zs);
    zl->addWidget(rb_hs);
    zl->addStretch();
    rl->addWidget(cb_zh, row, 0);
    rl->addWidget(zh_group, row++, 1, 1, 9);
    cb_ws = rule_box(rules, QStringLiteral("cb_ws"), QStringLiteral("尾数"));
    e_ws = named<QLineEdit>(rules, QStringLiteral("e_ws"), QStringLiteral("0 1 2 3 4 5 6 7 8 9"));
    rl->addWidget(cb_ws, row, 0);
    rl->addWidget(e_ws, row++, 1, 1, 9);
    // Both arrays are indexed by the divisor itself, so entries 0 to 2 stay null and loops over
    // them must start at 3. Divisor n has remainders 0 to n-1: for n = 3 the boxes are cb_c3y0,
    // cb_c3y1 and cb_c3y2, in columns 1 to 3.
    for (int n = 3; n <= 9; ++n) {
        cb_cys[n] = rule_box(rules, QStringLiteral("cb_c%1ys").arg(n), QStringLiteral("除%1余数").arg(n));
        rl->addWidget(cb_cys[n], row, 0);
        for (int r = 0; r < n; ++r) {
            cb_cy[n][r] =
                named<QCheckBox>(rules, QStringLiteral(""), QStringLiteral("除%1余%2").arg(n).arg(r));
            cb_cy[n][r]->setObjectName(QStringLiteral("cb_c%1y%2").arg(n).arg(r));
            // Divisor 9 puts its last remainder, 8, in column 9, which is why the inputs of the
            // other rules span nine columns.
            rl->addWidget(cb_cy[n][r], row, 1 + r);
        }
        ++row;
    }
    cb_change = rule_box(rules, QStringLiteral("cb_change"), QStringLiteral("振幅"));
    me_changefrom = named<QLineEdit>(rules, QStringLiteral("me_changefrom"));
    me_changeto = named<QLineEdit>(rules, QStringLiteral("me_changeto"));
    // Three characters at most, so the largest bound that can be typed is 999.
    for (QLineEdit* edit : {me_changefrom, me_changeto}) {
        edit->setMaxLength(3);
        edit->setMaximumWidth(60);
    }
    auto* change_row = new QHBoxLayout;
    change_row->addWidget(me_changefrom);
    change_row->addWidget(new QLabel(QStringLiteral("<=振幅<="), rules));
    change_row->addWidget(me_changeto);
    change_row->addStretch();
    rl->addWidget(cb_change, row, 0);
    rl->addLayout(change_row, row++, 1, 1, 9);
    cb_sj = rule_box(rules, QStringLiteral("cb_sj"), QStringLiteral("升降"));
    rb_sj_s = named<QRadioButton>(rules, QStringLiteral("rb_sj_s"), QStringLiteral("升"));
    rb_sj_j = named<QRadioButton>(rules, QStringLiteral("rb_sj_j"), QStringLiteral("降"));
    auto* sj_group = new QWidget(rules);
    auto* sl = new QHBoxLayout(sj_group);
    sl->setContentsMargins(0, 0, 0, 0);
    sl->addWidget(rb_sj_s);
    sl->addWidget(rb_sj_j);
    sl->addStretch();
    rl->addWidget(cb_sj, row, 0);
    rl->addWidget(sj_group, row++, 1, 1, 9);
    cb_qzfw = rule_box(rules, QStringLiteral("cb_qzfw"), QStringLiteral("取值范围"));
    me_qzfwfrom = named<QComboBox>(rules, QStringLiteral("me_qzfwfrom"));
    me_qzfwto = named<QComboBox>(rules, QStringLiteral("me_qzfwto"));
    fill_range_combo(me_qzfwfrom);
    fill_range_combo(me_qzfwto);
    me_qzfwfrom->setCurrentText(QStringLiteral("0"));
    me_qzfwto->setCurrentText(QStringLiteral("2000"));
    auto* qzfw_row = new QHBoxLayout;
    qzfw_row->addWidget(me_qzfwfrom);
    qzfw_row->addWidget(new QLabel(QStringLiteral("<=取值范围<="), rules));
    qzfw_row->addWidget(me_qzfwto);
    qzfw_row->addStretch();
    rl->addWidget(cb_qzfw, row, 0);
    rl->addLayout(qzfw_row, row++, 1, 1, 9);
    cb_textsr = rule_box(rules, QStringLiteral("cb_textsr"), QStringLiteral("文本方式输入"));
    e_textsr = named<QLineEdit>(rules, QStringLiteral("e_textsr"));
    b_textsr_load = named<QPushButton>(rules, QStringLiteral("b_textsr_load"), QStringLiteral("载入"));
    b_textsr_save = named<QPushButton>(rules, QStringLiteral("b_textsr_save"), QStringLiteral("保存"));
    auto* text_row = new QHBoxLayout;
    text_row->addWidget(e_textsr, 1);
    text_row->addWidget(b_textsr_load);
    text_row->addWidget(b_textsr_save);
    rl->addWidget(cb_textsr, row, 0);
    rl->addLayout(text_row, row++, 1, 1, 9);
    b_tjxz =
        named<QPushButton>(rules, QStringLiteral("b_tjxz"), QStringLiteral(" 按以上条件设置取值        "));
    b_tjxz->setToolTip(QStringLiteral("上面的条件设置好后,点击此按钮,左边列表中符合条件的取值会自动勾选上"));
    // Ten columns: the switch column plus the nine input columns.
    rl->addWidget(b_tjxz, row++, 0, 1, 10);
    // Room for every rule caption and the nine remainder boxes of 除9余数.
    rl->setColumnMinimumWidth(0, 110);
    rules->setMinimumWidth(800);

    cb_selfzbrc = named<QCheckBox>(this, QStringLiteral("cb_selfzbrc"), QStringLiteral("是否容错"));
    b_reset = named<QPushButton>(this, QStringLiteral("b_reset"), QStringLiteral("重置"));
    b_allnotsel = named<QPushButton>(this, QStringLiteral("b_allnotsel"), QStringLiteral("全不选"));
    b_allsel = named<QPushButton>(this, QStringLiteral("b_allsel"), QStringLiteral("全选"));
    b_reverse = named<QPushButton>(this, QStringLiteral("b_reverse"), QStringLiteral("反选"));
    b_extend_field =
        named<QPushButton>(this, QStringLiteral("b_extend_field"), QStringLiteral("扩展可选范围"));
    b_filterzs = named<QPushButton>(this, QStringLiteral("b_filterzs"), QStringLiteral("过滤助手"));
    b_ok = named<QPushButton>(this, QStringLiteral("b_ok"), QStringLiteral("确定"));
    b_ok->setDefault(true);
    b_cancel = make_cancel_button();

    auto* name_row = new QHBoxLayout;
    name_row->addWidget(new QLabel(QStringLiteral("指标名称"), this));
    name_row->addWidget(e_zbmm, 1);
    name_row->addWidget(cb_selfzbrc);
    auto* right = new QVBoxLayout;
    right->addLayout(name_row);
    right->addWidget(rules);
    right->addStretch();
    auto* body = new QHBoxLayout;
    body->addWidget(gb_result, 1);
    body->addLayout(right);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button :
         {b_reset, b_allnotsel, b_allsel, b_reverse, b_extend_field, b_filterzs, b_ok, b_cancel})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
    // The two minimum widths, 420 here and 800 for the rules, add up to 1220 and leave 40 of the
    // 1260 pixels for margins and spacing.
    gb_result->setMinimumWidth(420);
    resize(1260, 640);
    // A fixed dialog border: the user does not resize it.
    setFixedSize(size());

    // The toggled signal also fires when code changes a box, so the inputs follow clear_rules as
    // well as the user's clicks.
    for (QCheckBox* box : {cb_jo, cb_zh, cb_ws, cb_change, cb_sj, cb_qzfw, cb_textsr})
        connect(box, &QCheckBox::toggled, this, &Tf_getchoiceextend_plus::rule_boxes_changed);
    for (int n = 3; n <= 9; ++n)
        connect(cb_cys[n], &QCheckBox::toggled, this, &Tf_getchoiceextend_plus::rule_boxes_changed);
    // The clicked signal comes from the user alone, not from setChecked. Ticking the rule by hand
    // preselects odd, so that one of the two buttons is chosen; this also replaces an earlier
    // choice of even.
    connect(cb_jo, &QCheckBox::clicked, this, [this](bool on) {
        if (on)
            rb_js->setChecked(true);
    });
    connect(cb_zh, &QCheckBox::clicked, this, [this](bool on) {
        if (on)
            rb_zs->setChecked(true);
    });
    connect(cb_sj, &QCheckBox::clicked, this, [this](bool on) {
        if (on)
            rb_sj_s->setChecked(true);
    });
    // The clear slot takes no argument and drops the checked state, so the upper bound is emptied
    // on ticking and on unticking alike.
    connect(cb_change, &QCheckBox::clicked, me_changeto, &QLineEdit::clear);
    // The typed text is dropped when the user unticks the box; unticking it from code would keep
    // the text.
    connect(cb_textsr, &QCheckBox::clicked, this, [this](bool on) {
        if (!on)
            e_textsr->clear();
    });
    connect(b_tjxz, &QPushButton::clicked, this, &Tf_getchoiceextend_plus::b_tjxzClick);
    connect(b_reset, &QPushButton::clicked, this, &Tf_getchoiceextend_plus::b_resetClick);
    connect(b_allnotsel, &QPushButton::clicked, this, &Tf_getchoiceextend_plus::b_allnotselClick);
    connect(b_allsel, &QPushButton::clicked, this, &Tf_getchoiceextend_plus::b_allselClick);
    connect(b_reverse, &QPushButton::clicked, this, &Tf_getchoiceextend_plus::b_reverseClick);
    connect(b_extend_field, &QPushButton::clicked, this, &Tf_getchoiceextend_plus::b_extend_fieldClick);
    connect(b_filterzs, &QPushButton::clicked, this, &Tf_getchoiceextend_plus::b_filterzsClick);
    connect(b_textsr_load, &QPushButton::clicked, this, &Tf_getchoiceextend_plus::b_textsr_loadClick);
    connect(b_textsr_save, &QPushButton::clicked, this, &Tf_getchoiceextend_plus::b_textsr_saveClick);
    connect(b_ok, &QPushButton::clicked, this, &Tf_getchoiceextend_plus::b_okClick);

    // Has to come after the widgets are built, since it reads e_zbmm and writes the list and both
    // range combos.
    load_values(0, 2000);
    // No box has been toggled yet, so without this call the inputs of the unticked rules would
    // start out enabled.
    rule_boxes_changed();
}

// Derives the enabled state of the inputs afresh from the rule switches, so it can be called at
// any time and repeatedly with the same result.
void Tf_getchoiceextend_plus::rule_boxes_changed() {
    rb_js->setEnabled(cb_jo->isChecked());
    rb_os->setEnabled(cb_jo->isChecked());
    rb_zs->setEnabled(cb_zh->isChecked());
    rb_hs->setEnabled(cb_zh->isChecked());
    e_ws->setEnabled(cb_ws->isChecked());
    for (int n = 3; n <= 9; ++n)
        for (int r = 0; r < n; ++r) {
            cb_cy[n][r]->setEnabled(cb_cys[n]->isChecked());
            // Remainder ticks are dropped with their switch, so turning the rule on again starts
            // with none allowed. The inputs of the other rules are merely disabled here and keep
            // their content.
            if (!cb_cys[n]->isChecked())
                cb_cy[n][r]->setChecked(false);
        }
    me_changefrom->setEnabled(cb_change->isChecked());
    me_changeto->setEnabled(cb_change->isChecked());
    rb_sj_s->setEnabled(cb_sj->isChecked());
    rb_sj_j->setEnabled(cb_sj->isChecked());
    me_qzfwfrom->setEnabled(cb_qzfw->isChecked());
    me_qzfwto->setEnabled(cb_qzfw->isChecked());
    for (QWidget* w : std::initializer_list<QWidget*>{e_textsr, b_textsr_load, b_textsr_save})
        w->setEnabled(cb_textsr->isChecked());
}

bool Tf_getchoiceextend_plus::load_values(int32_t from, int32_t to) {
    // Checked before anything is changed, so a refused range leaves val_from and val_to still
    // matching the items on display.
    if (const std::string refusal = value_range_message(from, to); !refusal.empty()) {
        show_message(refusal);
        return false;
    }
    // checked_values and check_values convert between index and value through val_from. After
    // loading 10..20, item 3 is the value 13.
    val_from = from;
    val_to = to;
    const value_list_look look = value_list_labels(from, to, e_zbmm->text().toStdString(), main_count);
    // Clearing deletes the items together with their ticks; a caller that wants to keep a
    // selection has to take checked_values first and pass it to check_values afterwards.
    CheckListBox1->clear();
    QFont font = CheckListBox1->font();
    font.setPointSize(look.font_size);
    CheckListBox1->setFont(font);
    CheckListBox1->set_columns(look.columns);
    for (const std::string& label : look.labels) {
        // Passing the list as parent appends the item and hands over ownership, so the pointer
        // needs no delete. Labels must arrive in ascending value order, one per value, for the
        // index rule to hold.
        auto* item = new QListWidgetItem(QString::fromStdString(label), CheckListBox1);
        // Leaving out Qt::ItemIsSelectable means an item can be ticked but not highlighted as a
        // selection.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    // Keeps the range rule's bounds equal to the listed range, so ticking that rule starts from
    // the full list.
    me_qzfwfrom->setCurrentText(QString::number(from));
    me_qzfwto->setCurrentText(QString::number(to));
    return true;
}

void Tf_getchoiceextend_plus::clear_rules() {
    for (QCheckBox* box : {cb_sj, cb_jo, cb_ws, cb_zh})
        box->setChecked(false);
    for (int n = 3; n <= 9; ++n)
        cb_cys[n]->setChecked(false);
    cb_change->setChecked(false);
    // Unticking from code does not emit clicked, so the clearing connected to that signal does not
    // happen and is done here.
    me_changeto->clear();
    cb_qzfw->setChecked(false);
    // setChecked emits toggled only on a change of state; the direct call brings the inputs in
    // line even if no box was ticked.
    rule_boxes_changed();
}

// Walks the items by index, which yields ascending order. With val_from = 5 and items 0 and 2
// ticked the result is 5, 7; with nothing ticked it is empty.
std::vector<int32_t> Tf_getchoiceextend_plus::checked_values() const {
    std::vector<int32_t> values;
    for (int i = 0; i < CheckListBox1->count(); ++i)
        if (CheckListBox1->item(i)->checkState() == Qt::Checked)
            values.push_back(val_from + i);
    return values;
}

// Adds ticks and removes none, so a caller wanting exactly these values unticks the list first, as
// b_tjxzClick does. Duplicates do no harm, and values outside the list are skipped.
void Tf_getchoiceextend_plus::check_values(const std::vector<int32_t>& values) {
    for (int32_t v : values) {
        // Widened to 64 bits because the difference of two int32_t can overflow: 2147483647 - (-1)
        // does not fit in 32 bits.
        const int64_t i = int64_t(v) - val_from;
        if (i >= 0 && i < CheckListBox1->count())
            CheckListBox1->item(static_cast<int>(i))->setCheckState(Qt::Checked);
    }
}

// Runs on each show of the dialog. The rule switches cleared here start fresh, while the ticks in
// the list and cb_selfzbrc stay, so a caller can prepare those before showing.
void Tf_getchoiceextend_plus::showEvent(QShowEvent* event) {
    shared_dialog::showEvent(event);
    // Without a formula there is no current value to compare with.
    cb_change->setEnabled(!formula.empty());
    cb_sj->setEnabled(!formula.empty());
    clear_rules();
}

// Copies the inputs as they stand, with the texts unparsed. Each radio pair is reduced to one
// flag: odd false means even, prime false means composite, up false means falling.
picker_rules Tf_getchoiceextend_plus::read_rules() const {
    picker_rules r;
    r.text_on = cb_textsr->isChecked();
    r.text = e_textsr->text().toStdString();
    r.jo_on = cb_jo->isChecked();
    r.odd = rb_js->isChecked();
    r.zh_on = cb_zh->isChecked();
    r.prime = rb_zs->isChecked();
    r.ws_on = cb_ws->isChecked();
    r.ws_text = e_ws->text().toStdString();
    for (size_t n = 3; n <= 9; ++n) {
        r.rem[n].on = cb_cys[n]->isChecked();
        for (size_t k = 0; k < n; ++k)
            r.rem[n].allowed[k] = cb_cy[n][k]->isChecked();
    }
    // The extra isEnabled test leaves this rule out when showEvent has disabled its box for want
    // of a formula; the rise/fall rule below is guarded in the same way.
    r.change = {cb_change->isChecked() && cb_change->isEnabled(), me_changefrom->text().toStdString(),
                me_changeto->text().toStdString()};
    r.sj_on = cb_sj->isChecked() && cb_sj->isEnabled();
    r.up = rb_sj_s->isChecked();
    r.qzfw = {cb_qzfw->isChecked(), me_qzfwfrom->currentText().toStdString(),
              me_qzfwto->currentText().toStdString()};
    return r;
}

// Replaces the ticks in the list with the values that pass the rules.
void Tf_getchoiceextend_plus::b_tjxzClick() {
    const picker_rules rules = read_rules();
    std::optional<int32_t> c;
    // Just the amplitude and rise/fall rules compare with the formula's current value. For the
    // others it is not computed and c stays empty; if it is needed but cannot be had, the method
    // returns with the ticks untouched.
    if (rules.change.on || rules.sj_on) {
        c = current_formula_value(formula);
        if (!c) {
            show_message("公式有误");
            return;
        }
    }
    const rule_pass pass = apply_picker_rules(val_from, val_to, rules, c);
    // The old ticks go first because check_values only adds. The chosen values are applied even
    // when a stop message follows, so the list shows the outcome by the time the message appears.
    b_allnotselClick();
    check_values(pass.chosen);
    if (!pass.stop_message.empty())
        show_message(pass.stop_message);
}

// Leaves the listed range and the text rule with its content as they are.
void Tf_getchoiceextend_plus::b_resetClick() {
    b_allnotselClick();
    cb_selfzbrc->setChecked(false);
    clear_rules();
}

void Tf_getchoiceextend_plus::b_allnotselClick() {
    for (int i = 0; i < CheckListBox1->count(); ++i)
        CheckListBox1->item(i)->setCheckState(Qt::Unchecked);
}

void Tf_getchoiceextend_plus::b_allselClick() {
    for (int i = 0; i < CheckListBox1->count(); ++i)
        CheckListBox1->item(i)->setCheckState(Qt::Checked);
}

void Tf_getchoiceextend_plus::b_reverseClick() {
    for (int i = 0; i < CheckListBox1->count(); ++i) {
        QListWidgetItem* item = CheckListBox1->item(i);
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
}

// Rebuilding the list loses the current ticks, and the range rule's bounds go back to 0 and 2000.
void Tf_getchoiceextend_plus::b_extend_fieldClick() {
    load_values(0, 2000);
}

void Tf_getchoiceextend_plus::b_filterzsClick() {
    // Assigned before the call, so that whatever show_filter_assistant runs already finds this
    // dialog's formula in the global.
    cur_zb_gs = formula;
    show_filter_assistant(formula, e_zbmm->text() + QStringLiteral("(过滤助手)"), e_zbmm->text());
}

// Replaces the text field with the file's content, converted from GBK. A cancelled file dialog
// gives an empty path and changes nothing.
void Tf_getchoiceextend_plus::b_textsr_loadClick() {
    const QString path = open_file_dialog(this, QStringLiteral(" 打开取值文本"), text_filter);
    if (path.isEmpty())
        return;
    const std::string text = gbk_to_utf8(read_file_bytes(path.toStdString()));
    std::string joined;
    // The field holds a single line, so line breaks become spaces: lines "1" and "2" give "1 2 ",
    // with a trailing space.
    for (std::string_view line : text_lines(text))
        joined += std::string(line) + " ";
    e_textsr->setText(QString::fromStdString(joined));
}

// Writes the field as one GBK line ending in CR LF, so a file that was loaded with several lines
// is saved with its values on one.
void Tf_getchoiceextend_plus::b_textsr_saveClick() {
    const QString path = save_file_dialog(this, QStringLiteral("保存取值文本"), text_filter);
    if (path.isEmpty())
        return;
    write_file_atomic(path.toStdString(), utf8_to_gbk(single_line(e_textsr->text().toStdString())) + "\r\n");
}

// A refused number of ticked values shows the message and keeps the dialog open with its ticks, so
// the user can correct them. Otherwise accept closes it with the Accepted result, and the choice
// can still be read through checked_values.
void Tf_getchoiceextend_plus::b_okClick() {
    if (const std::string refusal = value_count_message(checked_values().size()); !refusal.empty()) {
        show_message(refusal);
        return;
    }
    accept();
}
