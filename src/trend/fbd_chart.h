// 分布图, the distribution map of the analysis workbench: one row of fbd_grid per period of the
// working table, one column per first-area number. A drawn number is a number picture whose frame
// tells what it forms with its neighbours (关联分布: runs, repeats, diagonals, triangles) or its
// cold/warm/hot class before that period (冷温热分布). Under the last period the selection row
// (选号区) takes picks; they join the patterns as the period after the last one and live in the
// grid's spare row between redraws.
//
// Layout: number n sits in column n - main_min + 2 and the header counts from main_min, so a kind
// whose numbers start at 0 gets a column for 0. Column 0 holds the period, column 1 the first
// numbers of the draw. Numbers index tables of 81 entries (0..80): a record number outside
// main_min..main_max is skipped, and a kind reaching above 80 shows the headers only, with
// fbd_too_wide_message.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/paint/color.h"
#include "core/paint/geometry.h"
#include "core/paint/grid.h"

// Matrices of one association redraw: window rows 1..44 (row 0 unused) by numbers 0..80.
constexpr int32_t FBD_WINDOW_ROWS = 44;
constexpr int32_t FBD_NUMBER_MAX = 80;
using bln_2w = std::array<std::array<bool, FBD_NUMBER_MAX + 1>, FBD_WINDOW_ROWS + 1>;
using byte_2w = std::array<std::array<uint8_t, FBD_NUMBER_MAX + 1>, FBD_WINDOW_ROWS + 1>;

// Run marks of every hit over rows 1..44 and numbers lo..hi (hi at most 80), the strongest
// pattern winning: 6 part of a diagonal chain of three or more; 5 drawn in three or more
// consecutive rows; 4 part of a run of three or more consecutive numbers; 1 of a run of exactly
// two; 2 drawn in exactly two consecutive rows; 3 part of a diagonal pair; 0 nothing. marks is
// overwritten.
void mark_fbd_runs(const bln_2w& hits, byte_2w& marks, int32_t lo, int32_t hi);

// Pattern codes of the single-pattern modes.
enum : uint8_t {
    FBD_RUN = 1,        // 连号: (b,i) (b,i+1)
    FBD_REPEAT = 2,     // 重号: (b,i) (b+1,i)
    FBD_LEFT_DIAG = 3,  // 左斜连号: (b,i) (b+1,i-1)
    FBD_RIGHT_DIAG = 4, // 右斜连号: (b,i) (b+1,i+1)
    FBD_DIAG = 5,       // 斜连号: both diagonals
    FBD_TRI_UL = 6,     // 左上三角: (b,i) (b,i+1) (b+1,i)
    FBD_TRI_UR = 7,     // 右上三角: (b,i) (b,i+1) (b+1,i+1)
    FBD_TRI_LL = 8,     // 左下三角: (b,i) (b+1,i) (b+1,i+1)
    FBD_TRI_LR = 9,     // 右下三角: (b,i) (b+1,i-1) (b+1,i)
    FBD_TRIANGLE = 10   // 三角: the hit cells of a 2 x 2 block holding three or four hits
};
// Writes `kind` into every cell of every complete pattern of that kind; cells are only set, so
// overlapping patterns mark their union. Kind 0 or above 10 writes nothing. The caller passes
// zeroed marks.
void mark_fbd_pattern(const bln_2w& hits, byte_2w& marks, uint8_t kind, int32_t lo, int32_t hi);

// The items of cb_fbd, in order; the first is the default.
inline constexpr std::array<const char*, 13> fbd_mode_items = {"标识二个以上连号,重号,斜连号",
                                                               "标识三个以上连号,重号,斜连号",
                                                               "左斜连号",
                                                               "右斜连号",
                                                               "斜连号",
                                                               "连号",
                                                               "重号",
                                                               "左上三角",
                                                               "右上三角",
                                                               "左下三角",
                                                               "右下三角",
                                                               "三角",
                                                               "取消标识"};

// What a text of cb_fbd marks. runs: 2 for "标识二个以上…", 3 for "标识三个以上…", else 0;
// pattern: the pattern code of a single-pattern text, else 0.
struct fbd_mode {
    uint8_t runs = 0;
    uint8_t pattern = 0;
};
// Texts are compared exactly; any other text marks nothing.
fbd_mode fbd_mode_of(std::string_view text);
// Picture frame of a drawn or picked number: 0 marked, 1 in a two-cell pattern (first run mode
// only), 2 unmarked.
uint8_t fbd_frame(const fbd_mode& mode, uint8_t run_mark, uint8_t pattern_mark);

// The column of number n and the number of column c.
// 冷热号设置 as typed: the periods, the cold and the hot bound. Empty when the three are whole
// numbers the settings file loads back (1 <= periods <= lwr_periods_max, 0 <= cold < hot), and
// then out holds them; else the message naming what is wrong.
struct fbd_lwr_values {
    int32_t periods = 0;
    int32_t cold = 0;
    int32_t hot = 0;
};
std::string check_fbd_lwr(const std::string& periods, const std::string& cold, const std::string& hot,
                          fbd_lwr_values& out);

int32_t fbd_column_of(int32_t number);
int32_t fbd_number_of(int32_t column);

// Cold/warm/hot classes: picture frame and text colour.
constexpr t_color fbd_hot_color = rgb(255, 0, 0);
constexpr t_color fbd_warm_color = rgb(0, 0, 255);
constexpr t_color fbd_cold_color = rgb(0, 128, 0);

inline const char* const fbd_too_wide_message = "号码超过80的彩种不能显示分布图";

enum class fbd_chart_kind { association, cold_warm_hot };

// What one redraw needs of the page's controls.
struct fbd_fill_request {
    fbd_chart_kind kind = fbd_chart_kind::association;
    std::string mode_text = fbd_mode_items[0]; // text of cb_fbd
    int32_t show_mode = 0;       // yltb_show_mode: 0 ball+number, 1 ball, 2 square+number, 3 square
    int32_t first_col_width = 0; // width of "    01 02 03 04 05 06 | 07    " as painted
    pixel_rect target;           // where the grid is painted
};

struct fbd_fill_result {
    int32_t visible_rows = 0;   // data rows that fit the target
    int32_t selection_row = -1; // grid row of 选号区, -1 when it is not drawn
    std::string message;        // shown instead of the map
};

// Rebuilds fbd_grid from work_dm: the headers, the window of periods from the top row
// (grid.first_row, placed at the end of the table when 0 or past the last record), the pictures
// of the chosen chart and the selection row from the spare row. The cursor ends on the top row
// (untouched for an empty table, which shows the header rows only).
fbd_fill_result fill_fbd(t_s_grid& grid, const fbd_fill_request& request);

enum class fbd_button { left, right, other };
enum class fbd_click { nothing, redraw, open_pm1, open_pm2 };
// A press on cell `at` of the grid as last filled: in the selection row a left (or other) button
// picks or unpicks a number and stores the row's picks; elsewhere a left button highlights the
// period. The result says what the page does next.
fbd_click fbd_press(t_s_grid& grid, grid_cell_pos at, fbd_button button);

// The numbers picked in the selection row, ascending; and emptying it.
std::vector<int> fbd_picked_numbers(const t_s_grid& grid);
void fbd_clear_picks(t_s_grid& grid);
