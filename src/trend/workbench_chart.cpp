#include "trend/workbench_chart.h"

#include <algorithm>

#include "core/draw/draw_table.h"
#include "core/errors.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/text/number_text.h"
#include "formula/compile/compiler.h"
#include "formula/globals.h"
#include "formula/tree/cursor.h"

void fill_window(chart_window& w, int32_t point_count) {
    const int32_t n = std::max(point_count, 0);
    if (n - 1 < w.points_per_page) {
        // Every point in view, whatever a longer history showed before.
        w.shown = {0, 0, 0, 0, double(std::max(25, n))};
        return;
    }
    w.shown = ftc_last_page(n, w.points_per_page);
}

void scroll_window(chart_window& w, int32_t position) {
    w.shown = ftc_scrolled(w.shown, position, w.points_per_page);
}

bool zoom_window(chart_window& w, int32_t step) {
    const std::optional<ftc_zoom_result> z = ftc_zoom(w.shown, step);
    if (!z)
        return false;
    w.shown = z->window;
    w.points_per_page = z->page;
    return true;
}

std::string chart_point_label(int32_t period) {
    return period == PREDICT_QH ? PREDICT_LABEL : format_two_digits(period);
}

std::optional<chart_fill_data> chart_fill_data_of(const std::string& formula) {
    // Compiling reads the current record, which an empty table does not have: no points.
    if (work_dm->record_count() == 0)
        return chart_fill_data{};
    create_formula_engine();
    tbtree_handle tree = gs_compiler->parse(formula);
    if (!tree) {
        show_message("无权限使用该指标，或指标有误");
        return std::nullopt;
    }
    chart_fill_data d;
    cursor_guard g;
    t_s_dm& dm = g.table();
    const auto count = static_cast<size_t>(std::max(dm.record_count(), 0));
    d.labels.reserve(count);
    d.values.reserve(count);
    d.amplitudes.reserve(count);
    for (int32_t rec = 1; rec <= dm.record_count(); ++rec) {
        const int32_t v = eval_on(dm, *tree, rec);
        d.labels.push_back(chart_point_label(dm.record(rec).fields[0]));
        // zf: the distance to the value one record back, which on the first record is itself.
        d.amplitudes.push_back(checked_distance(v, d.values.empty() ? v : d.values.back()));
        d.values.push_back(v);
    }
    return d;
}
