/*
 * Turns omission entries into what a chart needs: an axis frame, and slots holding a value with
 * its period split over two lines. Frame and slots are computed separately and agree by both
 * numbering slots from 1. The overload taking a list passes its points and first entry to the
 * general one, which splits each period through dgq_period_lines.
 */
#include "viewer/dgq_chart.h"

#include <cstdlib>

#include "core/draw/draw_table.h"

// For a maximum of 0 or more the step is at least 1 and ten steps end above the maximum: 37 gives
// 4 and an axis to 40, 40 gives 5 and an axis to 50.
int32_t dgq_y_step(int32_t max_omission) {
    return max_omission / 10 + 1;
}

tcoordinate slot_chart_frame(int32_t axis_y, int32_t plot_width, int32_t plot_height, int32_t slots,
                             int32_t max_value) {
    tcoordinate f;
    // A negative maximum counts as 0, since from -10 down the step would reach 0 or less and the
    // axis would have no height.
    const int32_t s = dgq_y_step(max_value < 0 ? 0 : max_value);
    f.origin_x = 30;
    f.origin_y = axis_y;
    f.plot_width = float(plot_width);
    f.plot_height = float(plot_height);
    f.x_min = 1;
    f.x_max = slots;
    f.x_tick_step = 1;
    f.x_label_step = 1;
    f.y_min = 0;
    f.y_max = 10 * s;
    f.y_tick_step = s;
    f.y_label_step = s;
    f.tick_len = 5;
    f.label_tick_len = 10;
    for (int32_t i = 1; i <= 10; ++i)
        f.y_labels[size_t(i)] = std::to_string(i * s);
    f.y_label_count = 10;
    return f;
}

tcoordinate dgq_chart_frame(int32_t width, int32_t height, int32_t max_omission, bool lower) {
    // At height 400 the axes lie at 365 and 165 and each plot is 140 high.
    return slot_chart_frame(lower ? height - 35 : height / 2 - 35, width - 60, height / 2 - 60, DGQ_SLOTS,
                            max_omission);
}

std::vector<dgq_slot> dgq_chart_slots(const std::vector<dgq_entry>& entries, int32_t first, bool amplitude) {
    std::vector<dgq_slot> out;
    const auto count = int32_t(entries.size());
    for (int32_t i = 1; i <= DGQ_SLOTS; ++i) {
        const int32_t k = first + i - 1; // 1-based entry
        // A first below 1 stops here at slot 1, so the result is empty rather than shifted.
        if (k < 1 || k > count)
            break;
        const int32_t o = entries[size_t(k - 1)].omission;
        // The predecessor comes from the whole list, not the page, so slot 1 of a later page still
        // has its real amplitude.
        const int32_t before = k > 1 ? entries[size_t(k - 2)].omission : 0;
        auto [head, tail] = dgq_period_lines(entries[size_t(k - 1)].period);
        out.push_back({i, amplitude ? std::abs(o - before) : o, std::move(head), std::move(tail)});
    }
    return out;
}

std::vector<dgq_slot> dgq_chart_slots(const dgq_list& list, bool amplitude) {
    return dgq_chart_slots(list.points, list.first, amplitude);
}

std::pair<std::string, std::string> dgq_period_lines(int32_t period) {
    if (period == PREDICT_QH)
        return {prediction_label, {}};
    const std::string t = std::to_string(period);
    if (t.size() <= 4)
        return {t, {}};
    // 2024015 becomes "2024" and "015".
    return {t.substr(0, 4), t.substr(4)};
}
