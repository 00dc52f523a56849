// Texts and layout of the main window's two status lines: the latest stored draw and the
// current kind with its gap processing.
#pragma once

#include <cstdint>
#include <string>

#include "core/draw/datainfo.h"
#include "core/draw/draw_table.h"

// "开奖时间:" date (only when the record has one) " 期号:" period " 奖号:" numbers
// " 点此可快速更新数据" for the last record of raw; numbers two-digit, joined by ",", the
// second area after "-". Empty for an empty table. Moves the cursor to the last record.
std::string latest_draw_line(t_s_dm& raw, int32_t main_numbers, int32_t sub_numbers);

// Kind name, two blanks, the gap part of play, two blanks.
std::string kind_status_text(const std::string& kind_name, const tcpdatainfotype& play);

struct status_rect {
    int left, top, width, height;
};
struct status_bar_layout {
    int panel0_width, panel1_width;
    status_rect draw_line, kind_line;
};
// The two panels split a status bar of client width w and height h; each line lies inside
// its panel.
status_bar_layout lay_out_status_bar(int w, int h);
