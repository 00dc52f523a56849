// Contents of the omission grid (遗漏分布图表): one row per period with the running omission of
// every value, its value columns in the chosen order with their colour bands, and the footer rows
// of picking and per-value statistics.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "viewer/value_statistics.h"

struct tdm_rec;

// Largest range the grid lays out.
constexpr int32_t YLFBD_MAX_VALUES = 200;
extern const char* const YLFBD_RANGE_TOO_WIDE;
bool ylfbd_fits(int32_t value_min, int32_t value_max);

// Value columns in order and the 0-based colour band of each. mode is the item index of
// "按类型排序" (0 常规顺序, 1 按质合, 2 按奇偶, 3.. 按除k余数); zones the band count of 常规顺序.
struct ylfbd_columns {
    std::vector<int32_t> values;
    std::vector<int32_t> bands;
};
ylfbd_columns ylfbd_column_layout(int32_t mode, int32_t zones, int32_t value_min, int32_t value_max);

// Whether a value column shows its content under the item index of "按类型显示".
bool ylfbd_shows_value(int32_t filter, int32_t w);

// The "开奖号" text of a record: empty when its first number is -1; the main numbers as two
// digits and a blank for a lotto-type kind, plain digits otherwise; then "- " and the second-area
// numbers as two digits and a blank.
std::string ylfbd_draw_text(const tdm_rec& rec, int32_t main_count, int32_t sub_count, bool lotto);

struct ylfbd_row {
    int32_t period = 0;
    int32_t value = 0;
    std::vector<int32_t> cells; // per value column: the value when hit, else the running omission
    int32_t hit_column = -1;    // 0-based value column holding the row's value, -1 when none
};

// Footer captions in row order.
extern const char* const YLFBD_FOOTERS[6];

struct ylfbd_grid {
    ylfbd_columns columns;
    std::vector<ylfbd_row> rows;
    std::vector<std::vector<std::string>> footers; // 6 rows, one text per value column
};
// Rows from record first to record last (0-based; none when last < first), statistics from stats.
ylfbd_grid build_ylfbd_grid(const viewer_history& h, size_t first, size_t last,
                            const ylfbd_stats_table& stats, int32_t mode, int32_t zones);
