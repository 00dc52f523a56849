// A twelve-period keno history and one vertical trend chart with a column of every kind, for the
// chart's engine and page tests.
//
// First numbers by record: 1 2 3 4 5 6 2 2 3 1 5 4; the other nineteen are 21..39. Columns:
//   0 走势图 "z_num1-1" over 1..5 (omissions, bars, link lines): 0 1 2 3 4 5 1 1 2 0 4 3
//   1 走势图 奇偶 of z_num1 (bars without omissions)
//   2 空列 of 20 pixels, no formula
//   3 分布图 1..10 of z_num1 and z_num2 (always 21, outside), colour formula 1
//   4 分组图 "z_num1\z_num1*2\a$b"
//   5 数据单列 z_num1%4 with the texts 零 一 二 三 and their colours
//   6 列表 "js"
//   7 走势图 升降 of z_num1
#pragma once

#include <string>
#include <vector>

#include "core/draw/cp_styles.h"
#include "core/globals.h"
#include "formula/globals.h"
#include "history_fixture.h"
#include "trend/chart_system.h"

inline const std::vector<int>& vertical_chart_first_numbers() {
    static const std::vector<int> v = {1, 2, 3, 4, 5, 6, 2, 2, 3, 1, 5, 4};
    return v;
}

// Fills work_dm with the twelve draws (periods 2020001..2020012) of a lotto-type kind.
inline void use_vertical_chart_history() {
    create_formula_engine();
    use_layout(keno_layout);
    cp_styles[cur_cp_index].lotto_type = 1;
    std::vector<std::vector<int>> draws;
    for (int first : vertical_chart_first_numbers()) {
        std::vector<int> d(20);
        for (int i = 1; i < 20; ++i)
            d[size_t(i)] = 20 + i;
        d[0] = first;
        draws.push_back(d);
    }
    fill_work_dm(draws);
}

inline titem_data_info chart_column(const std::string& caption, const std::string& formula, int kind,
                                    int from, int to) {
    titem_data_info c;
    c.str_caption = caption;
    c.str_zb = formula;
    c.gridtype = static_cast<uint8_t>(kind);
    c.i_qz_from = from;
    c.i_qz_to = to;
    return c;
}

inline tgrid_item vertical_chart() {
    tgrid_item chart;
    chart.str_grid_mm = "样例";
    titem_data_info trend = chart_column("号一", "z_num1-1", 1, 1, 5);
    trend.bln_showylz = trend.bln_showcyli = trend.bln_drawlinkline = true;
    titem_data_info odd = chart_column("奇偶", "z_num1", 1, 1, 80);
    odd.tzstyle = 1;
    odd.bln_showcyli = true;
    titem_data_info spread = chart_column("分布", "z_num1", 2, 1, 10);
    spread.str_b = "z_num1\\z_num2\\1";
    spread.bln_showylz = true;
    titem_data_info group = chart_column("分组", "z_num1", 4, 1, 2);
    group.str_b = "z_num1\\z_num1*2\\a$b";
    group.bln_vari_bgcolor = true;
    titem_data_info data = chart_column("余数", "z_num1%4", 0, 0, 3);
    data.str_a = "零\\一\\二\\三";
    data.bln_vari_bgcolor = true;
    titem_data_info list = chart_column("奇数", "", 3, 0, 0);
    list.str_b = "js";
    titem_data_info rise = chart_column("升降", "z_num1", 1, 0, 0);
    rise.tzstyle = 5;
    chart.columns = {trend, odd, chart_column("空", "", 5, 0, 20), spread, group, data, list, rise};
    return chart;
}
