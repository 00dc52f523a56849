// What the comprehensive-analysis form keeps for all its views: the value labels of the feature
// types, the grid of the vertical trend chart, the selection marks, the period list with its
// default window, and the three list files the frame reads (the matrix order list and the two
// style lists of the pattern views).
//
// List files: one item a line, GBK with CRLF. A missing file is created (the matrix list with
// its eleven default lines, a style list empty); a file that cannot be read or created is named
// to the user, its list stays empty and the file is left as it is.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "trend/omission_tables.h"

class t_s_grid;

// The value labels of one feature type: value v is shown as labels[v], v = 0..max_index.
struct ttz_admin {
    std::array<std::string, 21> labels;
    int32_t max_index = 0;
};

// Entry k serves feature type k + 1; entries 0..10 are filled, the rest stay empty.
using tz_label_tables = std::array<ttz_admin, 30>;
tz_label_tables default_tz_labels();

// Every character a feature label can contain.
inline const std::string tz_label_chars = "邻孤传复隔中小大冷温热012奇偶质合升降平上下阴阳";

// Selection marks that the form clears each time it is docked.
struct fxd_selection_marks {
    std::array<int32_t, 100> hns_sel{}; // number matrix selection area, by number
    number_picks xhq_marks;             // 选号区 row of 遗漏图表, by number
    tail_marks ws_xhq_marks{};          // 选号区 row of 尾号遗漏图表, by tail digit

    // Every entry, so a pick of any number (not only the first fifty) is forgotten.
    void clear();
};

// The period number of every record of work_dm in table order (two digits at least), the
// prediction row included; the cursor does not move.
std::vector<std::string> period_items();

// Item indexes of the period combos: the window of the last 100 periods, -1 for none.
struct period_combo_window {
    int from = -1;
    int to = -1;
};
period_combo_window default_period_window(int count);

std::string hns_sort_path();
// save/zbzhfx_<numbers per draw>.txt and save/zbzhxt_<numbers per draw>.txt.
std::string zbzhfx_style_path(int32_t numbers_per_draw);
std::string zbzhxt_style_path(int32_t numbers_per_draw);

// The lines of the matrix order list, of a style list.
std::vector<std::string> load_hns_sort_list();
std::vector<std::string> load_style_list(const std::string& path);
// The pattern pages' common indicator groups (形态走势, 形态图表) of the layout; a missing list is
// created with a few groups of indicators every layout has, so the pages open on a pattern.
std::vector<std::string> load_zbzhxt_styles(int32_t numbers_per_draw);
// Rewrites a style list whole (GBK, CRLF). A failure is shown to the user and gives false; the
// file then keeps what it held.
bool save_style_list(const std::string& path, const std::vector<std::string>& lines);

// A style line names a group of indicators: the name (which holds no blank), blanks, then the
// codes separated by runs of blanks.
struct style_line_parts {
    std::string name;
    std::string codes;
};
// name + eight blanks + codes, each trimmed.
std::string style_line(std::string_view name, std::string_view codes);
// Split at the first blank: the text before it, and the text after it without leading blanks; a
// line without a blank is all name.
style_line_parts split_style_line(std::string_view line);
// The codes of a line, left to right, at most ten: the text after the first blank (a line without
// a blank taken whole), split at runs of blanks.
std::vector<std::string> style_line_codes(std::string_view line);
