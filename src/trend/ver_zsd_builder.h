// The vertical trend chart (纵向走势): one chart of the chart system drawn period by period over a
// window of the working table, with the selection row and the statistics rows under the last
// period.
//
// Preparation evaluates every column once into the chart's own table (values, distribution
// balls and their colours, group values) and walks each trend and distribution column forward
// once for its hits and statistics; a build (every scroll step and timer tick) then only lays
// the visible rows out on the grid from those tables and evaluates nothing. The working table is
// never written and its cursor is back where it was after both steps.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/paint/grid.h"
#include "trend/chart_system.h"

// Palettes of the chart's grid.
extern const std::array<t_color, 7> ver_zsd_row_palette;
extern const std::array<t_color, 7> ver_zsd_omission_palette;
extern const std::array<t_color, 7> ver_zsd_mark_palette;
// The ball colour a colour value gives: mark palette entry v modulo 7, also for v < 0.
t_color ver_zsd_mark_colour(int64_t v);
constexpr t_color ver_zsd_border_colour = rgb(150, 150, 150);
constexpr t_color ver_zsd_bar_colour = rgb(128, 128, 128);
constexpr int32_t ver_zsd_grid_cols = 300;
// The widest 空列 drawn, in pixels: wider than any screen, and with every column at it the
// positions of the grid stay far inside int32.
constexpr int32_t ver_zsd_spacer_max_width = 4096;
constexpr int32_t ver_zsd_grid_rows = 80;

// Width in pixels of a text in the picture's font.
using text_width_fn = std::function<int32_t(const std::string&)>;

// The picture a build draws into.
struct ver_zsd_picture {
    int32_t width = 0;
    int32_t height = 0;
    int32_t cell_size = 20;
    text_width_fn text_width;
};

// The five statistics of one value over the window, at its last period.
struct ver_zsd_stats {
    int32_t count = 0;   // 出现总次数
    int32_t longest = 0; // 最大遗漏值
    int32_t mean = 0;    // 平均遗漏值
    int32_t current = 0; // 当前遗漏值
    int32_t run = 0;     // 最大连出值; 0 for a value never hit
    bool operator==(const ver_zsd_stats&) const = default;
};

// The statistics of a value hit at the given window positions (ascending, 0 = the first period)
// in a window of n periods, walking back from its last period.
ver_zsd_stats hit_stats(const std::vector<int32_t>& hits, int32_t n);

// One column of the shown chart with what preparation worked out for it.
struct ver_zsd_column {
    titem_data_info info; // the chart's column (a 空列's caption emptied)
    int kind = 0;
    int feature = 0;
    int32_t lo = 0; // value range of a trend or distribution column (a feature's: 0..highest label)
    int32_t hi = -1;
    int32_t col_span = 1;
    int32_t col_first = 0;
    bool below_range = false;
    bool above_range = false;
    std::vector<std::string> replacements; // 用文字替换数值 items
    std::vector<std::string> names;        // 分组图 sub-column names
    // Per window position: the stored value (数据单列, 走势图, 分布图, 分组图).
    std::vector<int32_t> values;
    // 分布图: per position every value formula's value and its ball colour; 分组图: per position
    // the group values. stride values per position.
    std::vector<int32_t> items;
    std::vector<int32_t> colours;
    int32_t stride = 0;
    // 走势图 and 分布图: per value of lo..hi the window positions that hit it, and its statistics.
    std::vector<std::vector<int32_t>> hits;
    std::vector<ver_zsd_stats> stats;

    int32_t value_count() const { return hi >= lo ? hi - lo + 1 : 0; }
    // The sub-column of value u.
    int32_t cell_of(int32_t u) const { return col_first + (feature ? 2 * u : u - lo); }
    // Periods since u was last hit at window position k (0 when k hits it; k + 1 without a hit).
    int32_t omission(int32_t u, int32_t k) const;
    // The window position of u's latest hit at or before the last period, or -1 for none.
    int32_t last_hit(int32_t u) const;
};

// The record of a period text (a combo's item), 0 when the text is no period of the working table.
// The cursor stays where it was.
int32_t period_record(const std::string& period_text);

// How a value is written in a column: a replacement text, else padded to b_szws digits.
std::string column_value_text(const ver_zsd_column& c, int32_t v);

class ver_zsd_chart {
public:
    ver_zsd_chart();

    t_s_grid& grid() { return cells; }
    const t_s_grid& grid() const { return cells; }

    // Takes the chart (none: an empty picture) and the window given by the period texts of the
    // two combos, and evaluates the columns. An empty or unknown period, or a window that ends
    // before it starts, gives the empty picture without a message; a formula that does not
    // compile or raises gives one message and the empty picture.
    void prepare(const tgrid_item* chart, const std::string& from_period, const std::string& to_period);
    // Lays the visible rows out on the grid for the picture.
    void build(const ver_zsd_picture& picture);

    // Whether the last build drew a grid (else the picture is plain white).
    bool has_grid() const { return drawn; }
    const std::vector<ver_zsd_column>& columns() const { return cols; }
    int32_t from_record() const { return from_rec; }
    int32_t to_record() const { return to_rec; }
    // The record in the first period row; 0 lets the next build choose it.
    int32_t first_shown() const { return cells.first_row; }
    void set_first_shown(int32_t rec) { cells.first_row = rec; }
    // Set when another chart is chosen: the next build empties the saved selection row.
    bool clear_saved_row = false;

private:
    bool prepare_column(ver_zsd_column& c, int index);
    void lay_out_columns();
    void fill_frame(const ver_zsd_picture& picture);
    void fill_period_row(int32_t row, int32_t rec);
    void fill_summary_rows(int32_t row);
    void draw_link_lines();

    t_s_grid cells;
    std::vector<ver_zsd_column> cols;
    int32_t from_rec = 0;
    int32_t to_rec = 0;
    int32_t periods = 0;
    int32_t fixed_cols = 1;
    bool ready = false;
    bool drawn = false;
};
