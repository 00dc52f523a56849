// Association analysis of the more-charts module: the draws that match chosen numbers, a period
// tail and indicator values (the this-draw series), each beside the draw that followed it (the
// next-draw series); their grid texts and export lines; the detailed analysis of one column in the
// indicator viewer; and the counts of the numbers drawn after a group of numbers.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/draw/draw_table.h"
#include "formula/tree/tree_routines.h"

class tbtreenode;

// Positions with a number combo on the page.
constexpr int GLFX_POSITIONS = 7;

struct glfx_conditions {
    std::array<int32_t, GLFX_POSITIONS + 1> numbers; // [1..7]: the number wanted, -1 for "all"
    bool any_position = true;                        // "主号不对位"
    int32_t period_tail = -1;                        // last digit of the period, -1 for "all"
    glfx_conditions() { numbers.fill(-1); }
};

// An indicator condition that takes part: its compiled formula and the allowed values (none: every
// value is allowed).
struct glfx_indicator {
    tbtreenode* tree = nullptr;
    std::vector<int32_t> values;
};

struct glfx_draw {
    int32_t period = 0;
    std::vector<int32_t> numbers; // first and second area
    std::vector<int32_t> values;  // one per indicator taking part
};

struct glfx_row {
    glfx_draw current;
    std::optional<glfx_draw> next; // the record after it, when there is one
};

// The grid: 2H + 2 columns, H = M + S + K; the next-draw block starts at column H + 1.
struct glfx_table {
    int32_t m = 0, s = 0, k = 0;
    std::vector<glfx_row> rows;

    int32_t block_width() const { return m + s + k; }
    int32_t next_block() const { return block_width() + 1; }
    int32_t columns() const { return 2 * block_width() + 2; }
    int32_t next_count() const;
    // Texts of the header row and of data row `row` (1-based); empty beyond the rows or columns.
    std::string header(int32_t col, const std::string& main_caption, const std::string& sub_caption) const;
    std::string cell(int32_t row, int32_t col) const;
};

// Walks work_dm from the first record to the last and takes each record that matches. The
// indicators' values are computed with formulas reading the working table. The cursor is back on
// its record afterwards.
glfx_table calc_glfx(const glfx_conditions& conditions, const std::vector<glfx_indicator>& indicators);

// "本期系列共有" + rows + "条;下期系列共有" + next rows + "条".
std::string glfx_status_text(const glfx_table& t);

// One line per row with a next draw: the texts of the next-draw block's columns 0..w, each
// followed by a blank; columns past the grid give empty texts.
std::vector<std::string> glfx_export_lines(const glfx_table& t, int32_t w);

// The series of one column for the indicator viewer: a record per row of the column's block
// (period, first and second area numbers, the column's value in field 23) and the range of those
// values. Nothing for a period column, a column outside the grid or a block without rows.
struct glfx_detail {
    std::vector<tdm_rec> records;
    value_range range{0, 0};
};
std::optional<glfx_detail> glfx_detail_series(const glfx_table& t, int32_t col);

// Points the window thread's work_dm at a table of records while show runs, then back at the
// working table, also when show raises. The working table itself, its cursor and spare_dm are
// never touched.
void with_working_table_replaced(const std::vector<tdm_rec>& records, const std::function<void()>& show);

// What the "关联统计" dialog counts: the draws after the draws holding a group of numbers.
struct gltj_request {
    std::array<int32_t, 23> group_numbers; // [1..main_count]: the number wanted, -1 for "all"
    bool any_position = false;             // 1 = 不定位
    int32_t period_tail = -1;
    int32_t from_period = 0;
    int32_t to_period = 0;
    int32_t next = 1;        // records counted after each match
    int32_t from_offset = 1; // first of them, counted from the match (0 = the match itself)
    bool sort = false;       // "按次数排序"
    gltj_request() { group_numbers.fill(-1); }
};
// The memo's three lines; nothing when no record has the period to_period.
std::optional<std::vector<std::string>> count_group_links(const t_s_dm& dm, const gltj_request& request,
                                                          bool lotto_type);
