/*
 * Builds two dialogs that take numbers: the cold and hot limits, and a value range. Both fill in
 * default texts when they are constructed, and neither checks the input as it is typed. The first
 * offers read_values(), which converts its three edits when the caller asks and lets a conversion
 * error pass through. The second leaves its two combo boxes for the caller to read.
 */
#include "widgets/value_dialogs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/convert.h"

module_variable<Tf_coldhotset> f_coldhotset;
module_variable<Tf_selfsh_set> f_selfsh_set;

namespace {
QLineEdit* number_edit(QWidget* parent, const char* name, const char* text) {
    auto* edit = new QLineEdit(QString::fromLatin1(text), parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setFixedWidth(48);
    return edit;
}

// Spaces around the number are accepted because they are trimmed first. An empty text is no
// integer and raises convert_error like any other bad text.
int32_t read_trimmed(const QLineEdit* edit) {
    return str_to_int(edit->text().trimmed().toStdString());
}
} // namespace

Tf_coldhotset::Tf_coldhotset()
    : shared_dialog(QStringLiteral("f_coldhotset"), QStringLiteral("冷热号设置"), true) {
    // The starting texts are a range of 10 periods, cold at 0 and hot at 3. They are set only
    // here, so showing the dialog again does not bring them back.
    e_qsfield = number_edit(this, "e_qsfield", "10");
    e_cold = number_edit(this, "e_cold", "0");
    e_hot = number_edit(this, "e_hot", "3");
    b_ok = make_ok_button();
    b_cancel = make_cancel_button();

    auto* grid = new QGridLayout;
    // One grid row reads as a sentence: words before, the edit, words after. The shared columns
    // keep the three edits aligned.
    auto add_row = [&](int row, const QString& before, QLineEdit* edit, const QString& after) {
        grid->addWidget(new QLabel(before, this), row, 0);
        grid->addWidget(edit, row, 1);
        grid->addWidget(new QLabel(after, this), row, 2);
    };
    add_row(0, QStringLiteral("设定期数范围 :   最近"), e_qsfield, QStringLiteral("期以内"));
    add_row(1, QStringLiteral("冷号的定义:   在规定期数内出现次数"), e_cold, QStringLiteral("次以下"));
    add_row(2, QStringLiteral("热号的定义:   在规定期数内出现次数"), e_hot, QStringLiteral("次以上"));
    grid->addWidget(new QLabel(QStringLiteral("温号介于冷号与热号之间"), this), 3, 0, 1, 3);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(button_row(b_ok, b_cancel));
}

// Reads in a fixed order and stops at the first bad text, so the caller gets either all three
// numbers or the exception. The edits are not changed, and the user can correct them.
Tf_coldhotset::values Tf_coldhotset::read_values() const {
    values v{};
    v.periods = read_trimmed(e_qsfield);
    v.cold = read_trimmed(e_cold);
    v.hot = read_trimmed(e_hot);
    return v;
}

Tf_selfsh_set::Tf_selfsh_set() : shared_dialog(QStringLiteral("f_selfsh_set"), QStringLiteral("取值范围")) {
    QStringList values;
    values.reserve(1000);
    // Both combo boxes share this list of 1000 texts. It starts at 0 without gaps, so the index of
    // an entry equals its number.
    for (int i = 0; i <= 999; ++i)
        values << QString::number(i);
    auto make_combo = [&](const char* name, const char* text) {
        auto* combo = new QComboBox(this);
        combo->setObjectName(QString::fromLatin1(name));
        // The user may also type a text that is not in the list, so a reader must take the current
        // text, not the index, and be ready for one that is no number.
        combo->setEditable(true);
        combo->addItems(values);
        // Selects the default by its text: "9" is found at index 9. A text missing from the list
        // would give -1, which selects nothing.
        combo->setCurrentIndex(combo->findText(QString::fromLatin1(text)));
        return combo;
    };
    cb_qzfrom = make_combo("cb_qzfrom", "0");
    cb_qzto = make_combo("cb_qzto", "9");
    b_ok = make_ok_button();
    b_cancel = make_cancel_button();

    auto* range = new QHBoxLayout;
    range->addWidget(cb_qzfrom);
    range->addWidget(new QLabel(QStringLiteral("<=指标取值范围<="), this));
    range->addWidget(cb_qzto);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(range);
    layout->addLayout(button_row(b_ok, b_cancel));
}
