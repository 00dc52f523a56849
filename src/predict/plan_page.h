// The 搜索计划 tab's own rules beside the run: how a listed item is shown, where an issues window
// starts, the recent-draw grid's cells, the item editor's lines, the formula library's rows and
// the name a text output goes to.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/plan_formula_library.h"
#include "predict/plans.h"

// Showing an item writes these into it: an issues window below 2 becomes 20, a numbers-per-plan or
// a cycle of 0 becomes 3.
void normalise_shown_item(tzhgl_ssjh_item_data& item);
// The style the four fixed types force (0 定码 for 不定位胆码 and 尾胆, 1 杀码 for 不定位杀码 and
// 杀尾); none for every other type.
std::optional<uint8_t> fixed_style_of(std::string_view item_type);
// The period of the record (window - 1) records before the last of work_dm (the first record when
// there are fewer); none for an empty table. The cursor is left where it was.
std::optional<int64_t> window_start_period(int32_t window);

// One row of the recent-draw grid: the period and the draw in two lines (the first main_count / 2
// numbers, then the rest; a lotto-type kind writes two-digit numbers each followed by a blank and
// "- " with the second area, a digit-type kind its digits together).
struct recent_draw_row {
    std::string period;
    std::string draw;
};
std::vector<recent_draw_row> recent_draw_rows();

// The item editor: a line is the name, "|" and the type; an indicator's type is its caption, a
// blank and its code.
constexpr int32_t ZHGL_EDITOR_LINE_CAPACITY = ZHGL_ITEM_CAPACITY;
struct editor_line_fields {
    std::string name;
    bool indicator = false;
    std::string type;    // the combo's text for other types
    std::string caption; // indicator items
    std::string code;
};
// The text before the first "|" is the name (empty when there is none), the rest the type.
editor_line_fields parse_editor_line(std::string_view line);
std::string compose_editor_line(std::string_view name, std::string_view type);
// Moves line index by delta (±1) when the target exists; the line's new index, or index unchanged.
int32_t move_editor_line(std::vector<std::string>& lines, int32_t index, int32_t delta);
// The editor's OK: line i's name and type go into slot i (formulas and parameters stay; a slot
// that was free starts from the plan file's defaults), slots from the line count on are freed.
// At most ZHGL_EDITOR_LINE_CAPACITY lines are taken.
void apply_editor_lines(tzhgl_ssjh_item& plans, const std::vector<std::string>& lines);

// The library entries of one plan item, in library order (indices into the library).
std::vector<size_t> library_rows_of(const std::vector<tzhgl_ssjh_gs_library>& library,
                                    std::string_view plan_type);
// Removes the r-th entry (from 1) of that plan item; false when there is none.
bool delete_library_row(std::vector<tzhgl_ssjh_gs_library>& library, std::string_view plan_type, int32_t r);
// Removes every entry of that plan item; later entries keep their order.
void clear_library_type(std::vector<tzhgl_ssjh_gs_library>& library, std::string_view plan_type);
// "从<start>期到<last>期（共<n>期）的统计结果：" (the head), then "<stat1>；<stat2>"; n counted from the
// record of the fixed start period (the current record when it is absent) to the last record.
std::string library_history_head(const std::string& start_text);
std::string library_history_info(const std::string& start_text, const std::string& stat1,
                                 const std::string& stat2);

// The text output's name: ".txt" appended unless the chosen name holds it in exactly that case.
std::string plan_text_save_name(const std::string& chosen);
// The plan text as the file holds it: GBK, each line followed by CR LF.
std::string plan_text_bytes(const std::vector<std::string>& lines);
