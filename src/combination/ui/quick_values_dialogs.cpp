/*
 * Runs two modal dialogs for choosing the values of an indicator. Tf_quickqz turns typed text or a
 * from/to range into a value list and publishes it in values, count and value_text when OK
 * succeeds. Tf_xtqz shows a list of prepared items and reports the positions of the ticked ones.
 * Both keep a formula that their filter assistant button passes on, so it has to be set before
 * that button is used; Tf_xtqz gets it through pick.
 */
#include "combination/ui/quick_values_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "combination/ui/filter_assistant.h"
#include "combination/value_rules.h"
#include "core/messages.h"
#include "widgets/choice_dialogs.h"
#include "widgets/form_builder.h"
#include "widgets/text_dialogs.h"

module_variable<Tf_quickqz> f_quickqz;
module_variable<Tf_xtqz> f_xtqz;

namespace {

// Button1Click decodes this with fromUtf8, so the literal has to be stored as UTF-8. The adjacent
// pieces join into one string without line breaks.
const char* const quick_value_hint = "文本框中输入的取值格式要求：不同的数值之间，以空格或逗号或其他非数值型"
                                     "字符分隔开即可。例子：如果要输入2、4、10,"
                                     "可以写成：2 4 10,或2,4,10,或2    4--10,以上形式都可以";

} // namespace

// The two radio buttons share the dialog as parent, which makes them mutually exclusive in Qt. The
// closing switch_controls call brings the input fields in line with the preselected typed mode.
Tf_quickqz::Tf_quickqz() : shared_dialog(QStringLiteral("f_quickqz"), QStringLiteral("快速取值")) {
    rb_qz = named<QRadioButton>(this, QStringLiteral("rb_qz"), QStringLiteral("取值"));
    rb_qz->setChecked(true);
    e_qz = named<QLineEdit>(this, QStringLiteral("e_qz"));
    rb_setfw = named<QRadioButton>(this, QStringLiteral("rb_setfw"), QStringLiteral("设定范围"));
    gb_from = named<QComboBox>(this, QStringLiteral("gb_from"));
    gb_to = named<QComboBox>(this, QStringLiteral("gb_to"));
    for (QComboBox* combo : {gb_from, gb_to}) {
        // Being editable, the boxes also accept text outside the 0 to 2000 entries; b_okClick
        // therefore reads their text and not an index.
        combo->setEditable(true);
        for (int i = 0; i <= 2000; ++i)
            combo->addItem(QString::number(i));
    }
    gb_from->setCurrentText(QStringLiteral("0"));
    gb_to->setCurrentText(QStringLiteral("2000"));
    b_ok = named<QPushButton>(this, QStringLiteral("b_ok"), QStringLiteral("确定"));
    b_ok->setDefault(true);
    b_cancel = make_cancel_button();
    Button1 = named<QPushButton>(this, QStringLiteral("Button1"), QStringLiteral("提示"));
    Button2 = named<QPushButton>(this, QStringLiteral("Button2"), QStringLiteral("过滤助手"));
    b_cgfw = named<QPushButton>(this, QStringLiteral("b_cgfw"), QStringLiteral("常规范围"));

    auto* grid = new QGridLayout;
    grid->addWidget(rb_qz, 0, 0);
    grid->addWidget(e_qz, 0, 1, 1, 3);
    grid->addWidget(rb_setfw, 1, 0);
    grid->addWidget(gb_from, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("<=指标值<="), this), 1, 2);
    grid->addWidget(gb_to, 1, 3);
    grid->addWidget(b_cgfw, 1, 4);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {Button1, Button2, b_ok, b_cancel})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    connect(rb_qz, &QRadioButton::clicked, this, &Tf_quickqz::rb_qzClick);
    connect(rb_setfw, &QRadioButton::clicked, this, &Tf_quickqz::rb_setfwClick);
    connect(b_ok, &QPushButton::clicked, this, &Tf_quickqz::b_okClick);
    connect(b_cgfw, &QPushButton::clicked, this, &Tf_quickqz::b_cgfwClick);
    connect(Button1, &QPushButton::clicked, this, &Tf_quickqz::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tf_quickqz::Button2Click);
    switch_controls();
}

// Enables the inputs of the chosen mode and disables those of the other. Enabling has to come
// before setFocus, because Qt gives no focus to a disabled widget. In typed mode the cursor goes
// behind the existing text, so the user can continue it.
void Tf_quickqz::switch_controls() {
    const bool typed = rb_qz->isChecked();
    e_qz->setEnabled(typed);
    gb_from->setEnabled(!typed);
    gb_to->setEnabled(!typed);
    b_cgfw->setEnabled(!typed);
    if (typed) {
        e_qz->setFocus();
        e_qz->setCursorPosition(static_cast<int>(e_qz->text().size()));
    } else {
        gb_from->setFocus();
    }
}

// The dialog is reused and a radio button changed from code emits no clicked signal, so the
// controls are matched to the selected mode again at every show.
void Tf_quickqz::showEvent(QShowEvent* event) {
    shared_dialog::showEvent(event);
    switch_controls();
}

void Tf_quickqz::rb_qzClick() {
    switch_controls();
}

void Tf_quickqz::rb_setfwClick() {
    switch_controls();
}

// Copies norm_from and norm_to into the range boxes; they must hold the indicator's usual bounds
// by then. Since the boxes are editable, bounds that are not among the listed entries are shown
// too.
void Tf_quickqz::b_cgfwClick() {
    gb_from->setCurrentText(QString::number(norm_from));
    gb_to->setCurrentText(QString::number(norm_to));
}

// The hint window is shared, so its old text is cleared before the new one is added. Without that
// window the button does nothing.
void Tf_quickqz::Button1Click() {
    if (!f_hint)
        return;
    f_hint->m_hint->clear();
    f_hint->m_hint->appendPlainText(QString::fromUtf8(quick_value_hint));
    f_hint->exec();
}

void Tf_quickqz::Button2Click() {
    show_filter_assistant(formula, QString::fromStdString(zb_name) + QStringLiteral("（过滤助手）"),
                          QString::fromStdString(zb_name));
}

// Only the selected mode is parsed; text left in the disabled inputs has no influence. A non-empty
// message means refusal: it is shown, the dialog stays open, and values, count and value_text keep
// their earlier contents.
void Tf_quickqz::b_okClick() {
    const quick_values result = rb_qz->isChecked()
                                    ? quick_values_from_text(e_qz->text().toStdString())
                                    : quick_values_from_range(gb_from->currentText().toStdString(),
                                                              gb_to->currentText().toStdString());
    if (!result.message.empty()) {
        show_message(result.message);
        return;
    }
    // The results are stored before accept, so they are complete when exec returns to the caller.
    // count mirrors the size of values: for 2, 4 and 10 it is 3.
    values = result.values;
    count = static_cast<int32_t>(values.size());
    value_text = result.value_text;
    accept();
}

// Creates the list empty; pick supplies the items, the name and the formula for each use.
Tf_xtqz::Tf_xtqz() : shared_dialog(QStringLiteral("f_xtqz"), QStringLiteral("取值"), true) {
    e_zbmm = named<QLineEdit>(this, QStringLiteral("e_zbmm"));
    cb_xtqz = new column_check_list(3, this);
    cb_xtqz->setObjectName(QStringLiteral("cb_xtqz"));
    cb_xtqz_rc = named<QCheckBox>(this, QStringLiteral("cb_xtqz_rc"), QStringLiteral("容错"));
    b_ok = named<QPushButton>(this, QStringLiteral("b_ok"), QStringLiteral("确定"));
    b_ok->setDefault(true);
    b_cancel = make_cancel_button(QStringLiteral("b_cancel"), QStringLiteral("返回"));
    b_allnot = named<QPushButton>(this, QStringLiteral("b_allnot"), QStringLiteral("全不选"));
    b_all = named<QPushButton>(this, QStringLiteral("b_all"), QStringLiteral("全选"));
    b_reverse = named<QPushButton>(this, QStringLiteral("b_reverse"), QStringLiteral("反选"));
    b_glzs = named<QPushButton>(this, QStringLiteral("b_glzs"), QStringLiteral("过滤助手"));

    auto* name_row = new QHBoxLayout;
    name_row->addWidget(new QLabel(QStringLiteral("指标名称"), this));
    name_row->addWidget(e_zbmm, 1);
    name_row->addWidget(cb_xtqz_rc);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {b_allnot, b_all, b_reverse, b_glzs, b_ok, b_cancel})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(name_row);
    layout->addWidget(cb_xtqz, 1);
    layout->addLayout(buttons);
    resize(460, 420);

    connect(b_ok, &QPushButton::clicked, this, &Tf_xtqz::b_okClick);
    connect(b_allnot, &QPushButton::clicked, this, &Tf_xtqz::b_allnotClick);
    connect(b_all, &QPushButton::clicked, this, &Tf_xtqz::b_allClick);
    connect(b_reverse, &QPushButton::clicked, this, &Tf_xtqz::b_reverseClick);
    connect(b_glzs, &QPushButton::clicked, this, &Tf_xtqz::b_glzsClick);
}

// Returns row positions and not item texts: with the first and third rows ticked the result is 0
// and 2. The items given to pick must therefore be in value order, starting with the one for 0.
std::vector<int32_t> Tf_xtqz::checked_values() const {
    std::vector<int32_t> out;
    for (int i = 0; i < cb_xtqz->count(); ++i)
        if (cb_xtqz->item(i)->checkState() == Qt::Checked)
            out.push_back(i);
    return out;
}

// Fills the dialog, shows it modally and returns true if the user confirmed. The ticks survive
// closing, so checked_values, the tolerance box and the name field, which the user may have
// edited, can be read afterwards.
bool Tf_xtqz::pick(const std::vector<std::string>& items, const std::string& formula_text,
                   const std::string& name) {
    cb_xtqz->clear();
    for (const std::string& text : items) {
        auto* item = new QListWidgetItem(QString::fromStdString(text), cb_xtqz);
        // These flags replace the defaults, so a row can be ticked but not selected, dragged or
        // edited.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    formula = formula_text;
    e_zbmm->setText(QString::fromStdString(name));
    return exec() == QDialog::Accepted;
}

// Every show starts without ticks and with "容错" off. Ticks or a tolerance setting made before exec
// are lost here, so a preselection cannot be passed in that way.
void Tf_xtqz::showEvent(QShowEvent* event) {
    shared_dialog::showEvent(event);
    b_allnotClick();
    cb_xtqz_rc->setChecked(false);
}

// value_count_message judges the number of ticked rows; an empty text means it is acceptable. On
// refusal the dialog stays open with its ticks unchanged.
void Tf_xtqz::b_okClick() {
    if (const std::string refusal = value_count_message(checked_values().size()); !refusal.empty()) {
        show_message(refusal);
        return;
    }
    accept();
}

// Also used by showEvent to reset the list, so a change here affects the state in which the dialog
// opens.
void Tf_xtqz::b_allnotClick() {
    for (int i = 0; i < cb_xtqz->count(); ++i)
        cb_xtqz->item(i)->setCheckState(Qt::Unchecked);
}

void Tf_xtqz::b_allClick() {
    for (int i = 0; i < cb_xtqz->count(); ++i)
        cb_xtqz->item(i)->setCheckState(Qt::Checked);
}

// Flips each row on its own: with rows 0 and 2 of four ticked, 1 and 3 are ticked afterwards.
void Tf_xtqz::b_reverseClick() {
    for (int i = 0; i < cb_xtqz->count(); ++i) {
        QListWidgetItem* item = cb_xtqz->item(i);
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
}

// Works on the formula given to pick, whatever is ticked. The formula text itself serves as the
// caption, and no name is passed, unlike in Tf_quickqz, which hands over zb_name.
void Tf_xtqz::b_glzsClick() {
    show_filter_assistant(formula, QString::fromStdString(formula) + QStringLiteral("（过滤助手）"),
                          std::nullopt);
}
