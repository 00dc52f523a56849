// The eight tabs of the fix/kill workbench in page order, each with everything that differs
// between them: code, capacity, scheme file, default line, the range of random formulas and the
// labels. The form and the engine read this table instead of switching on the tab.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/draw/draw_table.h"
#include "killfix/globals.h"

enum class tdsh_tab : uint8_t { hmsh, lmsh, hmtd, fqtd, hmsw, ddtj, xtjs, selfsh };
constexpr int TDSH_TAB_COUNT = 8;

// Where the values of a tab's random formulas lie.
enum class tdsh_range : uint8_t {
    main_area, // main_min..main_max
    sub_area,  // sub_min..sub_max
    tails,     // 0..9
    ddtj,      // by the 大底类型
    target,    // the 常用指标荐杀 target's range
    custom,    // the 自定义杀 tab's own range
};

struct tdsh_tab_info {
    tdsh_tab tab;
    const char* code;         // in every component name, scheme file name and control.ini key
    const char* caption;      // the sheet's caption in the form
    const char* area_suffix;  // caption when the form shows: area caption + this; empty: unchanged
    bool second_area;         // the area caption is the second area's
    int32_t capacity;         // formulas per scheme
    const char* file_stem;    // scheme file "save/tdsh/" + stem + kind + ".txt"; empty: chosen elsewhere
    const char* default_line; // every line of a new scheme file; empty: random formulas
    tdsh_range range;         // values of its random formulas
    const char* number_combo; // the edit-number chooser
    const char* count_label;  // label of the formula-count chooser
    const char* list_label;   // label of the list-mode chooser; empty: none
    int32_t default_count;    // N after creation
    bool choosers_enabled;    // scheme, start period and count choosers created enabled
    ttdsh_fa_table* table;
};

const std::array<tdsh_tab_info, TDSH_TAB_COUNT>& tdsh_tabs();
const tdsh_tab_info& tab_info(tdsh_tab tab);

// The start-period chooser: every period of the table, oldest first, as decimal text.
std::vector<std::string> start_period_items(const t_s_dm& dm);
// Its item after a data change: count - 50, at least 0 (the last 50 periods).
int32_t default_start_index(int32_t item_count);
// Periods a back-test covers from item index on: R = item count - index.
int32_t backtest_periods(int32_t item_count, int32_t index);

// A stored or typed choice of a tab before a run uses it: range_error when n is outside
// 1..capacity or the scheme outside 0..9.
void check_tab_choice(tdsh_tab tab, int32_t n, int32_t scheme);
