// The magic fix/kill combination schemes (魔力定杀组合): the texts of their items, the operations of
// the scheme list and of the scheme editor, the back-test of one scheme over the periods from a
// start period to the newest with a prediction row, and the conditions its prediction row gives
// the combination workbench.
//
// An item predicts one value per period: by a magic value (Part of magic.h) of its indicator, or
// of "(z_num1+z_num2)%10" for the whole-number categories; or by its own formula, evaluated at
// the period itself (a text starting with "[q]" by the interpreter, each text with an interpreter
// of its own; any other text compiled once per run). Kill categories are right when the value is
// not drawn (杀全码) or not the indicator's value (指标杀值); fix categories the other way round.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "combination/cond_groups.h"
#include "combination/globals.h"
#include "core/draw/draw_table.h"
#include "formula/tree/tree_routines.h"
#include "formula/walks/worker_runner.h"
#include "predict/magic.h"
#include "predict/predict_schemes.h"

// The base formula of the magic value of a whole-number item.
extern const char* const MLSZH_WHOLE_NUMBER_BASE;

inline bool is_whole_number_category(uint8_t category) {
    return category == 0 || category == 2;
}
inline bool is_kill_category(uint8_t category) {
    return category <= 1;
}

// "类别：杀全码 方式：魔力算法（妙算） 值范围：1-80，状态：可用 显示2位".
std::string describe_item(const tmlszh_fa_data& item);
// The grid header of an item: its number + "：" + "杀"/"定" + "全码" or its indicator caption.
std::string mlszh_item_header(int32_t number, const tmlszh_fa_data& item);
// A predicted value as the grid shows it: zero-padded to the item's width when it asks for one.
std::string mlszh_value_text(const tmlszh_fa_data& item, int32_t value);
// "正确" or "错误", with " <值: v>" for an indicator category while the values are shown.
std::string mlszh_status_text(const tmlszh_fa_data& item, bool right, int32_t actual, bool show_values);
// Whether an item with predicted value v was right on a draw (numbers 1..main_count) whose
// indicator value is actual (indicator categories).
bool mlszh_item_right(const tmlszh_fa_data& item, int32_t v, const std::vector<int32_t>& draw,
                      int32_t actual);

// The message of a refused item beyond a scheme's capacity.
extern const char* const MLSZH_FULL_MESSAGE;

// Scheme list operations of the page. Each returns the new current index.
// Removes the current scheme; the one before becomes current when the last one went; -1 when the
// list is empty.
int32_t delete_scheme(std::vector<tmlszh_fa>& list, int32_t cur);
// Swaps the current scheme with its neighbour (delta -1 or +1); nothing at either end.
int32_t move_scheme(std::vector<tmlszh_fa>& list, int32_t cur, int32_t delta);
// Appends a copy of the current scheme and makes it current; nothing without one.
int32_t clone_scheme(std::vector<tmlszh_fa>& list, int32_t cur);

// Editor operations on one scheme.
// Appends an item; false when the scheme is full.
bool add_item(tmlszh_fa& fa, const tmlszh_fa_data& item);
// Appends a copy of item index; false when the scheme is full or there is no such item.
bool copy_item(tmlszh_fa& fa, int32_t index);
// Removes the items at the given indexes (any order), later items moving up.
void delete_items(tmlszh_fa& fa, std::vector<int32_t> indexes);
// Swaps item index with its neighbour (delta -1 or +1); returns the moved item's new index (the
// same index at either end).
int32_t move_item(tmlszh_fa& fa, int32_t index, int32_t delta);

// The value range of a formula text over the whole working table: the interpreter's for a "[q]"
// text, the compiled tree's otherwise. Nothing when it does not compile or the interpreter rejects
// it at its first record.
std::optional<formula_range> mlszh_formula_range(const std::string& code);
// The message when a formula's range differs from the item's.
extern const char* const MLSZH_RANGE_MISMATCH;

// One row of a back-test: a period row, or the prediction row (no draw).
struct mlszh_row {
    int32_t period = 0;
    std::vector<int32_t> draw;   // fields 1..main_count; empty on the prediction row
    std::vector<int32_t> values; // per enabled item; empty until the row was computed
    std::vector<int32_t> actual; // per enabled item: its indicator's value (indicator categories)
    std::vector<bool> right;     // per enabled item (period rows)
    bool is_prediction() const { return draw.empty(); }
};
struct mlszh_run {
    std::vector<int32_t> items;  // indexes of the enabled items in the scheme
    std::vector<mlszh_row> rows; // every period row, then the prediction row
    int32_t rows_done = 0;       // rows computed, from the first
    std::vector<scheme_stats> stats;
    std::string error;    // why the run stopped early (the rows before it stay)
    bool stopped = false; // stopped through its control (the rows every item reached stay)
    int32_t period_rows() const { return int32_t(rows.size()) - 1; }
};

// The back-test of the enabled items of fa from start_period on, with magic formulas formulas,
// on the worker runner: one task per item over threads, each on its worker's copy of the table
// with the prediction row appended there, so the working table is left exactly as found and holds
// no prediction row while the wait hook runs. rows_done counts the rows done over all items (rows
// times items in all); control.cancel stops every item after its current row, and the run keeps
// the rows every item reached. A row where an item fails (a formula the interpreter rejects, one
// that does not compile, an indicator that fails, a magic value that cannot be had) ends the run
// there with the first such item's message. A magic base formula or magic formula that does not
// compile raises engine_error.
mlszh_run run_mlszh(t_s_dm& dm, int32_t start_period, const tmlszh_fa& fa,
                    const std::array<std::string, 4>& formulas, int threads = 1,
                    walk_control* control = nullptr, const walk_wait_hook& wait = nullptr,
                    std::atomic<int32_t>* rows_done = nullptr);
// The frame of a run for the shared grid: periods, draws and statistics.
magic_run mlszh_frame(const mlszh_run& run);

// The single condition of item with prediction v: allowed values, formula and name. Whole-number
// items test the number itself (e_hmzh), not its last digit.
tselfzbnode mlszh_single_condition(const tmlszh_fa_data& item, int32_t v);
// The workbench's list line of a single condition.
std::string mlszh_single_condition_line(const tselfzbnode& node);
// The closing message of both exports.
std::string mlszh_condition_message(const std::string& header);
// A member of the condition group.
cond_group_member mlszh_group_member(const tmlszh_fa_data& item, int32_t v);
// The caption of the history view.
std::string mlszh_history_caption(const mlszh_run& run);
// Per period row, the number of enabled items that were not right.
std::vector<int32_t> mlszh_wrong_per_row(const mlszh_run& run);
