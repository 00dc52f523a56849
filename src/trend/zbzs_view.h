// 指标走势: an indicator over the whole working table in one trend chart and a feature derived
// from it in a second one, with their layout, value ranges, zoom, the statistics memo and the
// chart properties dialog's filling and applying. The page (trend/ui/zbzs_page.h) reads its
// controls, calls these and paints.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "trend/zsd_chart.h"

// The feature the lower chart shows.
struct zbzs_feature {
    enum kind_t { tz, dx, ys };
    kind_t kind = tz;
    // With kind tz: 0 升降, 1 奇偶, 2 质合, 3 012路, 4 尾数, 5 振幅, 6 遗漏, 7 遗漏振幅.
    int tz_index = 0;
    std::string tz_text = "升降";
    int32_t middle = 17; // 大小: below it is 小
    int32_t divisor = 4; // 除 N 余数
    std::string divisor_text = "4";
};

// Evaluates the indicator code over every record of work_dm into zb and its feature into tz,
// titled by caption. False, with the message shown and both charts as they were, when the code
// does not compile. The cursor is back on its record afterwards.
bool calc_zbzs_series(t_s_zsd& zb, t_s_zsd& tz, const std::string& code, const std::string& caption,
                      const zbzs_feature& feature);

// What the page shows: 0 both charts, 1 only the indicator chart, 2 only the feature chart.
enum zbzs_show_mode { zbzs_show_both = 0, zbzs_show_indicator = 1, zbzs_show_feature = 2 };

// Colours, mark radius, visibility and the rectangles of both charts on an image of width w
// (the scroll bar's) and height h; text_height is the height of "1" in the image's font and
// digit_width the width of "0": the plot leaves room left of it for a value label of four digits
// and a sign, and right of it for half a seven-digit period label centred on the last point.
void place_zbzs_charts(t_s_zsd& zb, t_s_zsd& tz, int show_mode, int32_t w, int32_t h, int32_t text_height,
                       int32_t digit_width = 7);

// Places the window of a first painting (from the last point back), then the value range of
// each chart by its y_mode, and scales both. True when every value of the indicator in its range
// is 999: that range then starts at 0 and the page says "该指标不能访问". Needs points.
bool prepare_zbzs_charts(t_s_zsd& zb, t_s_zsd& tz, int32_t numbers_per_draw);

// The window shrinks (放大) or grows (缩小) by five periods at its left end, in both charts.
// False when it is at its limit.
bool zbzs_zoom_in(t_s_zsd& zb, t_s_zsd& tz);
bool zbzs_zoom_out(t_s_zsd& zb, t_s_zsd& tz);

// Sets the statistics range of both charts by the indicator chart's stat_mode and gives the
// memo's lines: the indicator's, the feature's and the range. None for an empty series.
std::vector<std::string> zbzs_stats_lines(t_s_zsd& zb, t_s_zsd& tz);

// 图表属性设置: what the dialog shows for the charts, over item_count periods in each period list.
struct zsdset_fill {
    bool grid = false;
    bool values = false;
    int from_item = 0;
    int to_item = 0;
    std::optional<int32_t> y_limit; // shown in the limit box when the charts are limited
};
zsdset_fill fill_zsdset(const t_s_zsd& zb, int item_count);

// The dialog's state after 确定.
struct zsdset_choice {
    bool grid = false;
    bool values = false;
    uint8_t stat_mode = 0;
    int from_item = 0;
    int to_item = 0;
    uint8_t y_mode = 0;
    std::string y_limit_text;
};
// Applies the check boxes, then the statistics range, then the display mode. A range given
// backwards is taken in order; a limit that is no whole number keeps the charts' last limit.
void apply_zsdset(const zsdset_choice& choice, t_s_zsd& zb, t_s_zsd& tz);
