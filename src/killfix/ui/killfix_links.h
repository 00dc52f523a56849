// Every road from the fix/kill workbench to other modules' forms, in one place.
#pragma once

#include <QString>
#include <optional>

// 辅助输入: the formula input dialog, emptied first; its text when the user confirmed.
std::optional<QString> ask_formula_input();
