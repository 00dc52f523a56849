/*
 * Lets the user swap a field's indicator through the shared picker and writes the choice back as
 * name, blank and code.
 */
#include "trend/ui/indicator_field.h"

#include <QLineEdit>

#include "formula/interpreter/interpreter.h"
#include "widgets/module_services.h"

bool choose_field_indicator(QLineEdit* field) {
    const QString text = field->text().trimmed();
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    // A bare code has no blank, so it goes in as both name and code.
    const std::optional<chosen_indicator> picked = services().choose_indicator(
        {blank < 0 ? text : text.left(blank), blank < 0 ? text : text.mid(blank + 1).trimmed()});
    if (!picked)
        return false;
    field->setText(picked->name + QLatin1Char(' ') +
                   QString::fromStdString(strip_spaces(picked->code.toStdString())));
    return true;
}
