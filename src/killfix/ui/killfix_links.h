// Every road from the fix/kill workbench to other modules' forms, in one place.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "formula/ui/indicator_dialogs.h"

// 辅助输入: the formula input dialog, emptied first; its text when the user confirmed.
std::optional<QString> ask_formula_input();
// The indicator picker "指标选择" over every group, its edits starting at name and code.
std::optional<chosen_indicator> ask_indicator(const QString& name = {}, const QString& code = {});
// The combination workbench shows the bets now in its result table, rows of numbers numbers.
void show_bets_in_workbench(int32_t numbers);
