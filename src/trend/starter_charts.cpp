/*
 * Assembles a complete chart system in memory from literal captions, formulas and value ranges.
 * Small helpers fill columns and wrap them into named charts, and the main function puts four
 * charts under one class.
 */
#include "trend/starter_charts.h"

namespace {
// Fields not set here keep the defaults of titem_data_info; callers add notes, commands and
// display switches afterwards.
titem_data_info column(const char* caption, const char* formula, uint8_t kind, int32_t from, int32_t to) {
    titem_data_info c;
    c.str_caption = caption;
    c.str_zb = formula;
    c.gridtype = kind;
    c.i_qz_from = from;
    c.i_qz_to = to;
    return c;
}

// A trend column as the editor makes one: link lines and omission counts on.
titem_data_info trend(const char* caption, const char* formula, int32_t from, int32_t to,
                      uint8_t feature = 0) {
    titem_data_info c = column(caption, formula, 1, from, to);
    c.tzstyle = feature;
    c.bln_drawlinkline = true;
    c.bln_showylz = true;
    return c;
}

titem_data_info odd_list() {
    titem_data_info c = column("奇数号码", "", 3, 0, 0);
    c.str_b = "js";
    c.str_note = "本期开出的奇数号码\r\n";
    return c;
}

tgrid_item chart(const char* name, std::vector<titem_data_info> columns) {
    tgrid_item g;
    g.str_grid_mm = name;
    g.columns = std::move(columns);
    return g;
}
} // namespace

tgrid_admin starter_chart_system() {
    // The twenty drawn numbers marked over 01..80; the last formula of the command picks the
    // ball colour.
    titem_data_info spread = column("开奖号码分布", "", 2, 1, 80);
    for (int i = 1; i <= 20; ++i)
        spread.str_b += "z_num" + std::to_string(i) + "\\";
    spread.str_b += "1";
    spread.str_note = "每期开出的二十个号码\r\n";
    titem_data_info sum = column("和值", "z_hz", 0, 0, 0);
    sum.str_note = "主区和值\r\n";
    titem_data_info sum_tail = trend("和尾", "z_hw", 0, 9);
    sum_tail.bln_showcyli = true;
    titem_data_info odd_count = trend("奇数个数", "z_jsgs", 0, 20);
    titem_data_info sum_parity = trend("和值奇偶", "z_hz", 0, 1, 1);
    // Same formula and range as odd_count, but kind 0 instead of the trend kind 1, and without the
    // switches trend() sets.
    titem_data_info odd_data = column("奇数个数", "z_jsgs", 0, 0, 20);

    tgrid_admin a;
    a.class_names = {"入门图表"};
    // The brace lists copy the columns, so a field set on spread or sum after this point would not
    // reach the result.
    a.charts = {chart("开奖号码分布", {spread}), chart("和值走势", {sum, sum_tail}),
                chart("奇偶走势", {odd_count, sum_parity}), chart("奇数号码列表", {odd_list(), odd_data})};
    return a;
}

std::string starter_chart_file_name() {
    return "vergrid_p200.vg";
}
