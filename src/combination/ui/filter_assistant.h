// "过滤助手" of the condition dialogs: charts a condition's formula over the whole history in the
// standalone indicator viewer.
#pragma once

#include <QString>
#include <optional>
#include <string>

// Writes the formula's value of every record into the viewer's value column and shows the viewer
// with the caption (and the name when given). A text that is not a formula shows "公式有误" and
// opens nothing. The working table's cursor is back where it was afterwards.
void show_filter_assistant(const std::string& formula, const QString& caption,
                           const std::optional<QString>& name);
