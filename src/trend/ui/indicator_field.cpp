#include "trend/ui/indicator_field.h"

#include <QLineEdit>

#include "formula/interpreter/interpreter.h"
#include "formula/ui/indicator_dialogs.h"

bool choose_field_indicator(QLineEdit* field) {
    if (!f_zbchoose)
        f_zbchoose = new Tf_zbchoose;
    const QString text = field->text().trimmed();
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    f_zbchoose->e_zbname->setText(blank < 0 ? text : text.left(blank));
    f_zbchoose->e_zbcode->setText(blank < 0 ? text : text.mid(blank + 1).trimmed());
    f_zbchoose->setWindowTitle(QStringLiteral("指标选择"));
    f_zbchoose->choose_mode = 0;
    if (f_zbchoose->exec() != QDialog::Accepted)
        return false;
    field->setText(f_zbchoose->e_zbname->text() + QLatin1Char(' ') +
                   QString::fromStdString(strip_spaces(f_zbchoose->e_zbcode->text().toStdString())));
    return true;
}
