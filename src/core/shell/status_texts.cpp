/*
 * Builds the two status texts and divides the bar between them. The functions are independent of
 * each other. The only state they change is the cursor of the table passed in, which must stand on
 * the last record before its fields are read.
 */
#include "core/shell/status_texts.h"

#include "core/text/number_text.h"

std::string latest_draw_line(t_s_dm& raw, int32_t main_numbers, int32_t sub_numbers) {
    if (raw.is_empty())
        return {};
    raw.last();
    std::string numbers;
    for (int32_t i = 1; i <= main_numbers; ++i)
        numbers += (i > 1 ? "," : "") + format_two_digits(raw.field(i));
    // The second area continues right after the first in the record: with 5 main and 2 sub
    // numbers, fields 6 and 7 follow the "-".
    if (sub_numbers > 0) {
        numbers += "-";
        for (int32_t i = 1; i <= sub_numbers; ++i)
            numbers += (i > 1 ? "," : "") + format_two_digits(raw.field(main_numbers + i));
    }
    std::string date = raw.get_text();
    return (date.empty() ? std::string() : "开奖时间:" + date) + " 期号:" + std::to_string(raw.field(0)) +
           " 奖号:" + numbers + " 点此可快速更新数据";
}

std::string kind_status_text(const std::string& kind_name, const tcpdatainfotype& play) {
    std::string gap;
    if (play.b_jgcl_style == 0)
        gap = "无间隔";
    else if (play.b_jgcl_style == 1)
        gap =
            "间隔期数:" + std::to_string(play.i_jgcl_qs) + ",间隔位移:" + std::to_string(play.i_jgcl_offset);
    else
        gap = "期尾号:" + std::to_string(play.b_jgcl_qwh);
    return kind_name + "  " + gap + "  ";
}

status_bar_layout lay_out_status_bar(int w, int h) {
    status_bar_layout l{};
    l.panel0_width = w / 2;
    // For w = 801 the panels are 400 and 397 wide, and the kind line runs from 408 to 801.
    l.panel1_width = w - l.panel0_width - 4;
    l.draw_line = {4, 4, l.panel0_width - 4, h - 2};
    int kind_width = l.panel1_width - 4;
    l.kind_line = {w - kind_width, 4, kind_width, h - 2};
    return l;
}
