// The common-indicator catalogue of the workbench: ready-made indicators in series, read from
// database/zhzbcollect_p<main><sub>.zbc (or _prx.zbc in the 任选 play). The user ticks entries
// and takes their values in a grid; the ticked ones become the conditions of zh_common_zb.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "combination/globals.h"

class t_s_grid;
struct zh_cond_line;

// One indicator of the catalogue with the user's choices.
struct tloadzbinfo_data {
    std::string name;
    std::string formula;
    uint8_t checked = 0;        // column "选"
    uint8_t fault_tolerant = 0; // column "容错"
    std::vector<int32_t> values;

    bool operator==(const tloadzbinfo_data&) const = default;
};

// One catalogue line: a series heading (entry -1, text the series name) or an indicator (its
// entry index, text its name).
struct tloadallinfo_data {
    int32_t entry = -1;
    std::string text;

    bool operator==(const tloadallinfo_data&) const = default;
};

constexpr int32_t ZH_LOADZB_LINE_CAPACITY = 1800;

struct tloadzbinfo {
    std::vector<tloadzbinfo_data> entries;
};
struct tloadallinfo {
    std::vector<tloadallinfo_data> lines;
};

extern tloadzbinfo zh_loadzbinfo;
extern tloadallinfo zh_loadallinfo;

// A catalogue file's text (UTF-8, CRLF or LF) read by its three rules: trimmed, empty lines
// skipped; a line holding "<<<" heads a series named by what follows the first "<<<"; any other
// line is an entry named by the text before its first blank with the trimmed rest as formula (a
// line without a blank: empty name, the whole line as formula). At most 1800 lines are kept;
// left_out counts the lines beyond them.
struct loadzb_catalogue_text {
    tloadzbinfo entries;
    tloadallinfo lines;
    int32_t left_out = 0;
};
loadzb_catalogue_text read_loadzb_catalogue(const std::string& text);

// The catalogue file of the current kind and play.
std::string loadzb_catalogue_path();

// Reads the catalogue file into zh_loadzbinfo and zh_loadallinfo. Entries lose their values;
// their check and fault flags stay with the entry of the same index. A missing or unreadable file
// empties both tables. Returns the messages to show, in order (none when all went well).
std::vector<std::string> load_zbc_catalogue();

// Unchecks every entry and clears its fault flag and values.
void reset_loadzb_entries();

// Empties zh_common_zb and appends every checked entry in entry order (entries without values
// too). unvalued_entry is the index (from 0) of the last checked entry without values, -1 when
// there is none.
struct loadzb_collect_result {
    int32_t unvalued_entry = -1;
    std::string unvalued_name;
};
loadzb_collect_result collect_loadzb_conds();
// "第" + number + 1 + "个指标(" + name + ")选中后，尚未取值," + ending; empty when every checked
// entry has values. The ending is "过滤时将被忽略" for a run, "计算时将被忽略" for the counts.
std::string loadzb_unvalued_message(const loadzb_collect_result& r, const std::string& ending);
// collect_loadzb_conds and its message shown, for the callers that go on either way.
void gather_loadzb_conds(const std::string& ending);

// A .zh file's common conditions matched to the catalogue: the first entry with the same formula
// is checked and takes the fault flag and values; the others become custom conditions named by
// their formula, with their lb_selfzb lines and one message naming them all.
struct loadzb_apply_result {
    std::vector<tloadzbinfo_data> entries;
    std::vector<tselfzbnode> moved;
    std::vector<std::string> moved_lines;
    std::string message; // empty when nothing moved
};
loadzb_apply_result apply_loaded_loadzb_conds(const std::vector<tloadzbinfo_data>& entries,
                                              const std::vector<zh_cond_line>& loaded);

// "取值汇总": the lines of the summary window.
std::vector<std::string> loadzb_summary_lines(const tloadzbinfo& entries, const tloadallinfo& lines);

// The hint over column col (0..4) of an entry line.
std::string loadzb_hint(int32_t col, const std::string& name);

// The value text of an entry's column "取值显示": each value followed by a blank.
std::string loadzb_values_text(const std::vector<int32_t>& values);

struct loadzb_range_of {
    int32_t min = 0;
    int32_t max = 0;
};
// The formula's smallest and largest value over every record of work_dm (the cursor back where it
// was); none when it does not compile or cannot be evaluated.
std::optional<loadzb_range_of> loadzb_formula_range(const std::string& formula);

// The range the value picker of "取" offers: the formula's range over the history, or 0..2000
// when the stored values lie outside it, widened so that every stored value can be shown.
struct loadzb_range {
    int32_t from = 0;
    int32_t to = 0;
};
loadzb_range loadzb_pick_range(int32_t min, int32_t max, const std::vector<int32_t>& values);

// The drawing grid's columns: 0 "选", 1 "指标名称", 2 "取", 3 "取值显示", 4 "容错".
constexpr int32_t LOADZB_GRID_COLS = 10;
constexpr int32_t LOADZB_GRID_ROWS = 40;
constexpr int32_t LOADZB_COLUMNS = 5;
// Cells the painter shows as a check mark; as a "取" button.
constexpr uint8_t LOADZB_TAG_CHECK = 1;
constexpr uint8_t LOADZB_TAG_BUTTON = 2;

// Fills the grid (10 x 40, bounds set by the owner) with the header row and the catalogue lines
// from first_line (0-based) on, as many as are visible, with the given column widths and the row
// height.
void fill_loadzb_grid(t_s_grid& grid, const tloadzbinfo& entries, const tloadallinfo& lines,
                      int32_t first_line, const int32_t (&widths)[LOADZB_COLUMNS], int32_t row_height);
// Paints the cell (col, grid row) as the marked one.
void mark_loadzb_cell(t_s_grid& grid, int32_t col, int32_t row);
// The catalogue line shown in grid row row (1-based below the header), or -1.
int32_t loadzb_line_at_row(const tloadallinfo& lines, int32_t first_line, int32_t row);
