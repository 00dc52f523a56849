// The number matrix of 行列式: which number sits in which cell (regular, built-in, custom, random
// or ranked per period), the matrix files, the page of small matrices with its selection area,
// and the texts of its three filter pages.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "combination/globals.h"
#include "formula/support/number_matrix.h"

// How the cells are ordered.
struct hns_order {
    bool dynamic = false;
    bool by_frequency = false; // dynamic: frequency over `periods` records, else omission
    bool descending = true;
    int32_t periods = 5;
    bool tail = false;
};

struct hns_matrix {
    int32_t cols = 9;
    int32_t rows = 9;
    matrix_slots cells{}; // the static table, row by row; 99 = empty cell
    std::string name = "常规行列式";
    hns_order order;

    hns_matrix();
    int32_t size() const { return cols * rows; }
    // The cells of the matrix drawn for record `record` (count + 1: the selection area). The
    // static table for the static type, else the ranking before that record.
    matrix_slots cells_at(int32_t record) const;
};

inline const char* const hns_regular_name = "常规行列式";
inline const char* const hns_custom_name = "自定义行列式";
inline const char* const hns_random_name = "随机行列式";

// 1..100, or 0..99 in tail mode.
void fill_regular(matrix_slots& cells, bool tail);

// The sizes of the presets "9 X 9", "8 X 10", "10 X 8".
enum class hns_preset { p9x9, p8x10, p10x8, own };
struct hns_size {
    int32_t cols;
    int32_t rows;
};
hns_size preset_size(hns_preset preset);

// The size "自定义" takes from its combos: above 99 cells the columns become 40 div rows and
// refused is set (the caller shows "行乘列不能大于99").
struct own_size_check {
    hns_size size;
    bool refused;
};
own_size_check check_own_size(int32_t cols, int32_t rows);
inline const char* const own_size_message = "行乘列不能大于99";

// Regular order shuffled: for j = 0..n-1 entry j swaps with entry pick(n), pick returning a
// uniform value in 0..n-1.
void random_order(matrix_slots& cells, int32_t n, bool tail, const std::function<int32_t(int32_t)>& pick);

// --- Matrix files (.jz) ---

struct jz_file {
    std::string name;
    int32_t cols = 0;
    int32_t rows = 0;
    std::vector<int32_t> values; // at most 100
};
// Reads and checks a whole file (sizes within 100 cells, values 0..100: what the cell table itself
// holds); on any fault error names the file and what is wrong.
struct jz_read_result {
    std::optional<jz_file> file;
    std::string error;
};
jz_read_result read_jz_file(const std::string& path);
jz_read_result parse_jz_text(const std::string& utf8_text, const std::string& path);
// Puts a read file into the matrix: name, size, values into the first cells (others keep theirs).
void apply_jz(hns_matrix& m, const jz_file& f);

// 保存行列式: the cells in plain decimal.
std::string jz_text_plain(const std::string& name, int32_t cols, int32_t rows, const matrix_slots& cells);
// 设置行列式: each selector text as two characters, "空" as "99".
std::string jz_text_of_selectors(const std::string& name, int32_t cols, int32_t rows,
                                 const std::vector<std::string>& texts_row_by_row);
// Two-character cell text of a selector: "5" -> "05", "空" -> "99".
std::string jz_cell_text(const std::string& selector_text);
// Writes GBK with CRLF through a temporary file; false (and a message shown) on failure.
bool write_jz_file(const std::string& path, const std::string& utf8_text);
// save/inthns<k>.jz, k = 1..10.
std::string builtin_jz_path(int32_t k);
// ".jz" appended unless the name holds it.
std::string with_jz_extension(const std::string& path);
// Rewrites the matrix list: "常规行列式" then the ten slot names.
bool save_hns_sort_list(const std::vector<std::string>& slot_names);

// --- The page of matrices ---

struct hns_geometry {
    int32_t per_row;     // N
    int32_t matrix_rows; // ceil(P / N)
    int32_t gap_x, gap_y;
    int32_t width, height; // of one matrix
    int32_t cell;          // side of a cell
};
hns_geometry page_geometry(int32_t image_width, int32_t image_height, int32_t page_size, int32_t per_row,
                           int32_t cols, int32_t rows);

struct hns_cell_view {
    int32_t number; // 99 = empty
    bool hit;
    int32_t frame;     // 4, or 0 for a cell of an empty row or column
    uint32_t text_rgb; // 0xFFFFFF on a hit, 0 otherwise
    std::string text;  // two digits (plain in tail mode), empty for 99
};

struct hns_matrix_view {
    int32_t record; // count + 1 for the selection area
    bool selection; // the selection area
    int32_t x0, y0; // origin
    std::string caption;
    std::vector<hns_cell_view> cells; // row by row
};

// The matrices of a page starting at record `start`: records start.. up to P, the selection
// area after the last record when the page reaches it. marks: hns_sel (-1 marked).
std::vector<hns_matrix_view> page_views(const hns_matrix& m, int32_t start, int32_t page_size,
                                        const hns_geometry& g, const std::array<int32_t, 100>& marks);
// The cells of one matrix for the given hits by number.
std::vector<hns_cell_view> cell_views(const matrix_slots& cells, int32_t cols, int32_t rows,
                                      const std::array<bool, 100>& hits, bool tail);

// Paging: the first record of a page.
int32_t first_page_start(int32_t count, int32_t page_size);
int32_t previous_page_start(int32_t start, int32_t page_size);
int32_t next_page_start(int32_t start, int32_t count, int32_t page_size);
int32_t previous_record_start(int32_t start);
int32_t next_record_start(int32_t start, int32_t count);

// The number under (x, y) in the selection area drawn at (left, top), or nothing outside it or on
// an empty cell.
std::optional<int32_t> selection_number_at(const hns_matrix& m, const hns_geometry& g, int32_t left,
                                           int32_t top, int32_t x, int32_t y);

// The layout of Tf_jzset: the panel holding cols x rows selectors of 50 x 25.
struct jzset_panel {
    int32_t width, height;
};
jzset_panel jzset_panel_size(int32_t cols, int32_t rows);
// Position of the selector of column c, row r inside the panel.
struct jzset_point {
    int32_t left, top;
};
jzset_point jzset_cell_position(int32_t c, int32_t r);

// --- The filter pages ---

// The numbers of the chosen rows and columns (1-based; those beyond the matrix are ignored),
// ascending, without empty cells.
std::vector<int32_t> hns_group(const matrix_slots& cells, int32_t cols, int32_t rows,
                               const std::set<int32_t>& rows_chosen, const std::set<int32_t>& cols_chosen);
// The hit counts of 出号个数: whole numbers split at blanks or commas, each in 0..max_count;
// nothing for no number or a bad one.
std::optional<std::vector<int32_t>> parse_hit_counts(const std::string& text, int32_t max_count);
inline const char* const hit_counts_message = "请设置好出号个数。";
inline const char* const no_row_or_column_message = "请选择好行号或列号";

// The group row of page 1 with its list line and message.
struct hns_group_export {
    tzh_group_cond row;
    std::string line;
    std::string message;
};
hns_group_export number_group_export(const std::vector<int32_t>& group, const std::vector<int32_t>& counts,
                                     bool fault_tolerant, bool two_digits);
hns_group_export tail_group_export(const std::vector<int32_t>& group, const std::vector<int32_t>& counts,
                                   bool fault_tolerant, bool count_once);
// The caption of page 1's chart.
std::string group_chart_caption(const std::set<int32_t>& rows_chosen, const std::set<int32_t>& cols_chosen,
                                bool tail, bool count_once);
// How many numbers of record `record` lie in the group (tails in tail mode, once each with
// count_once).
int32_t group_count_at(int32_t record, const std::vector<int32_t>& group, bool tail, bool count_once);

// Pages 2 and 3: the condition's name and formula. kind: 0 rows, 1 columns, 2 both (page 2).
struct hns_filter_texts {
    std::string name;
    std::string formula;
};
// dynamic_item: the text of combo_hns_dynamic; sort_text: "升序" or "降序".
hns_filter_texts empty_lines_texts(const hns_matrix& m, int32_t kind, const std::string& dynamic_item,
                                   const std::string& sort_text);
// Refused (nothing) when the chosen lines are more than 31.
std::optional<hns_filter_texts> pattern_texts(const hns_matrix& m, int32_t kind,
                                              const std::string& dynamic_item, const std::string& sort_text);
inline const char* const pattern_too_large_message = "行列形态最多只能分析31行或31列";
