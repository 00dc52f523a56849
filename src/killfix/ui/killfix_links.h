// Every road from the fix/kill workbench to other modules' forms, in one place.
#pragma once

#include <QString>
#include <optional>

// 辅助输入: the formula input dialog, emptied first; its text when the user confirmed.
std::optional<QString> ask_formula_input();

struct picked_indicator {
    QString code;
    QString name;
};
// The indicator picker "指标选择" over every group, emptied first; its code and name when the
// user confirmed.
std::optional<picked_indicator> ask_indicator();
