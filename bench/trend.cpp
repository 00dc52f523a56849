// Cost of the vertical trend chart on the keno history: a chart of 50 columns of every kind
// (trends and features over number indicators, a distribution over 1..80 fed by the twenty
// numbers, groups, data columns, lists and spacers) within the grid's 300 columns, the window
// over every draw. Prints milliseconds per rebuild (preparation and build, as after a data
// change) and per build with the first shown period at the start, the middle and the end of the
// window (a scroll step). Then milliseconds per fill of the two omission tables.
//
// Usage: trend [history.csv]

#include <cstdio>
#include <string>

#include "core/draw/cp_styles.h"
#include "core/globals.h"
#include "formula/globals.h"
#include "keno_history.h"
#include "timing.h"
#include "trend/omission_tables.h"
#include "trend/ver_zsd_builder.h"

namespace {

titem_data_info column(const std::string& formula, int kind, int from, int to, int feature = 0) {
    titem_data_info c;
    c.str_caption = formula;
    c.str_zb = formula;
    c.gridtype = static_cast<uint8_t>(kind);
    c.i_qz_from = from;
    c.i_qz_to = to;
    c.tzstyle = static_cast<uint8_t>(feature);
    c.bln_showylz = c.bln_showcyli = c.bln_drawlinkline = true;
    return c;
}

tgrid_item bench_chart() {
    tgrid_item chart;
    std::string numbers;
    for (int i = 1; i <= 20; ++i)
        numbers += "z_num" + std::to_string(i) + "\\";
    titem_data_info spread = column("z_num1", 2, 1, 80);
    spread.str_b = numbers + "z_num1%7";
    chart.columns.push_back(spread);
    for (int i = 0; i < 15; ++i)
        chart.columns.push_back(column("z_num" + std::to_string(i + 2), 1, 0, 0, 1 + i % 11));
    for (int i = 0; i < 8; ++i)
        chart.columns.push_back(column("z_num" + std::to_string(i + 3) + "%10", 1, 0, 9));
    for (int i = 0; i < 3; ++i) {
        titem_data_info group = column("z_num1", 4, 1, 3);
        group.str_b = "z_num1%10\\z_num2%10\\z_hz%10\\a$b$c";
        chart.columns.push_back(group);
    }
    for (int i = 0; i < 13; ++i) {
        titem_data_info data = column("z_hz%" + std::to_string(i + 3), 0, 0, 0);
        data.str_a = "零\\一\\二";
        data.bln_vari_bgcolor = true;
        chart.columns.push_back(data);
    }
    for (const char* kind : {"js", "zs", "ds", "js", "zs"}) {
        titem_data_info list = column("", 3, 0, 0);
        list.str_b = kind;
        chart.columns.push_back(list);
    }
    for (int i = 0; i < 5; ++i)
        chart.columns.push_back(column("", 5, 0, 12));
    return chart;
}

} // namespace

int main(int argc, char** argv) {
    const int records = use_keno_history(argc, argv);
    if (records < 1)
        return 1;
    const tgrid_item chart = bench_chart();
    const std::string from = std::to_string(work_dm->record(1).fields[0]);
    const std::string to = std::to_string(work_dm->record(records).fields[0]);
    ver_zsd_chart view;
    // A 1600 x 1000 picture: 46 period rows.
    const ver_zsd_picture picture{1600, 1000, 20, [](const std::string& s) { return 7 * int32_t(s.size()); }};
    std::printf("keno history: %d draws, chart of %zu columns\n", records, chart.columns.size());
    const double rebuild = ms_per_call([&] {
        view.prepare(&chart, from, to);
        view.set_first_shown(0);
        view.build(picture);
    });
    std::printf("grid columns used: %d\n", view.grid().layout_cols);
    std::printf("rebuild (prepare + build): %.2f ms\n", rebuild);
    const struct {
        const char* name;
        int32_t first;
    } places[] = {{"start", 1}, {"middle", records / 2}, {"end", 0}};
    for (const auto& p : places) {
        const double build = ms_per_call([&] {
            view.set_first_shown(p.first);
            view.build(picture);
        });
        std::printf("build at the %s: %.2f ms\n", p.name, build);
    }
    // The omission tables (遗漏图表 over 1..80, 尾号遗漏图表 over the tails), over every draw and
    // over the default window of the last 100.
    const std::string last100 = std::to_string(work_dm->record(records > 100 ? records - 99 : 1).fields[0]);
    for (const yltb_kind kind : {yltb_kind::numbers, yltb_kind::tails})
        for (const std::string& start : {from, last100}) {
            yltb_table table;
            const yltb_settings settings{kind, 0, 0, "3", start, to};
            const double fill = ms_per_call([&] { fill_yltb(*work_dm, settings, table); });
            std::printf("%s fill, %d rows: %.2f ms\n",
                        kind == yltb_kind::numbers ? "number table" : "tail table", table.rows(), fill);
        }
    return 0;
}
