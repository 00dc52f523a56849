// The advanced-condition panel's rows (zh_funcparts): their names come from database/funcpart.fp,
// their texts and formulas from the builders; the checked ones make the run list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct zh_adv_line;

constexpr int32_t ZH_ADV_ROW_CAPACITY = 100;

// The row names of a definition file's text (UTF-8, CRLF or LF): every line, an empty one too,
// trimmed; at most 100. left_out counts the lines beyond them.
struct adv_row_names {
    std::vector<std::string> names;
    int32_t left_out = 0;
};
adv_row_names read_adv_row_names(const std::string& text);

// Makes the panel's rows from app_dir + "database/funcpart.fp" (none when the file is missing or
// unreadable). Returns the messages to show, in order.
std::vector<std::string> build_adv_panel();

// The names whose "设置" opens a builder.
bool adv_row_has_builder(const std::string& name);

// Rebuilds the run list from the checked rows, in row order, and returns its entries.
std::vector<zh_adv_line> collect_adv_conds();
// Every row unchecked and cleared, then each entry put back into the row its position names;
// an entry beyond the panel's rows is skipped.
void restore_adv_rows(const std::vector<zh_adv_line>& entries);
// Every row unchecked, its box, text, formula and compiled formula cleared; the run list emptied.
void reset_adv_rows();
