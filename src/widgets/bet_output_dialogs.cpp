/*
 * Builds two small modal dialogs, one for choosing separators and one for typing a count per line.
 * Tf_printzh only offers choices, which callers read from its combos after it closes. Tf_zh_gs
 * wraps its whole exchange in ask_count_per_row, which fills the edit, runs the dialog and parses
 * the answer.
 */
#include "widgets/bet_output_dialogs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/convert.h"

module_variable<Tf_printzh> f_printzh;
module_variable<Tf_zh_gs> f_zh_gs;

namespace {
QComboBox* separator_combo(QWidget* parent, const char* name, const QString& current) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    // The first two entries are words for "none" and "space", not the separators themselves, so
    // code that reads the text has to translate them.
    combo->addItems({QStringLiteral("无"), QStringLiteral("空格"), QStringLiteral(","), QStringLiteral("+"),
                     QStringLiteral("-"), QStringLiteral(":")});
    // The combo is not editable, so this selects the matching item; a text outside the list would
    // leave the first one selected.
    combo->setCurrentText(current);
    return combo;
}
} // namespace

Tf_printzh::Tf_printzh() : shared_dialog(QStringLiteral("f_printzh"), QStringLiteral("输出组号")) {
    cb_redandred = separator_combo(this, "cb_redandred", QStringLiteral("空格"));
    cb_redandblue = separator_combo(this, "cb_redandblue", QStringLiteral(":"));
    b_ok = make_ok_button();
    b_cancel = make_cancel_button();

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("号码之间以"), this), 0, 0);
    grid->addWidget(cb_redandred, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("隔开"), this), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("主区与副区之间以"), this), 1, 0);
    grid->addWidget(cb_redandblue, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("隔开"), this), 1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(button_row(b_ok, b_cancel));
}

Tf_zh_gs::Tf_zh_gs() : shared_dialog(QStringLiteral("f_zh_gs"), QStringLiteral("组号格式")) {
    // The 9 is only a starting text, since ask_count_per_row overwrites it before each showing.
    Edit1 = new QLineEdit(QStringLiteral("9"), this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setFixedWidth(48);
    Button1 = make_ok_button();
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = make_cancel_button(QStringLiteral("Button2"));

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("每排"), this));
    row->addWidget(Edit1);
    row->addWidget(new QLabel(QStringLiteral("注组号"), this));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(button_row(Button1, Button2));
}

bool Tf_zh_gs::ask_count_per_row(int32_t& value) {
    Edit1->setText(QString::number(value));
    if (exec() != QDialog::Accepted)
        return false;
    // The conversion finishes before the assignment, so an exception leaves the caller's value as
    // it was. The number's range is not checked here, so zero and negative counts reach the
    // caller.
    value = str_to_int(Edit1->text().toStdString());
    return true;
}
