// Every road from the fix/kill workbench to other modules' forms, in one place.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "core/draw_table.h"
#include "formula/tree/tree_routines.h"
#include "formula/ui/indicator_dialogs.h"

// 辅助输入: the formula input dialog, emptied first; its text when the user confirmed.
std::optional<QString> ask_formula_input();
// The indicator picker "指标选择" over every group, emptied first.
std::optional<chosen_indicator> ask_indicator();
// A series in the standalone indicator viewer, shown modally: records (field 23 the value) stand
// in for the working table while it shows; the table, its cursor and its prediction row stay.
void show_series_in_viewer(const std::vector<tdm_rec>& records, value_range range, const QString& caption);
