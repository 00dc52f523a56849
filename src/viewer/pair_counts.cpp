/*
 * Counts in how many draws two numbers appear together and turns the counts into matrix texts,
 * lists and colours. count_pairs copies the number limits into the table and the other functions
 * use that copy, so later changes of the globals do not disturb it. Both orders of a pair are
 * stored, so lookups work either way round.
 */
#include "viewer/pair_counts.h"

#include "core/draw/draw_table.h"
#include "core/globals.h"

pair_table count_pairs(const t_s_dm& dm, const draw_window& w) {
    pair_table t;
    t.lo = main_min;
    t.hi = main_max;
    const int32_t n = t.size();
    // Reversed limits make n zero or negative; clamping then gives an empty matrix instead of a
    // huge size.
    t.counts.assign(size_t(std::max(n, 0) * std::max(n, 0)), 0);
    std::vector<int32_t> present;
    std::vector<bool> flagged(size_t(std::max(n, 0)));
    for_each_window_record(w, [&](int32_t rec) {
        const tdm_rec& r = dm.record(rec);
        present.clear();
        flagged.assign(flagged.size(), false);
        // Without the flags, a number repeated within a draw would raise its pairs more than once.
        for (int i = 1; i <= main_count; ++i)
            if (const int32_t v = r.fields[i]; v >= t.lo && v <= t.hi && !flagged[size_t(v - t.lo)]) {
                flagged[size_t(v - t.lo)] = true;
                present.push_back(v - t.lo);
            }
        // Pairs each number with itself too: a draw of 3 numbers raises 9 cells, 3 of them on the
        // diagonal.
        for (int32_t a : present)
            for (int32_t b : present)
                ++t.counts[size_t(a * n + b)];
    });
    return t;
}

std::string pair_matrix_text(const pair_table& t, int32_t col, int32_t row) {
    if (col < 0 || row < 0 || col > t.size() || row > t.size() || col == row)
        return {};
    if (row == 0)
        return std::to_string(t.lo + col - 1);
    if (col == 0)
        return std::to_string(t.lo + row - 1);
    return std::to_string(t.at(t.lo + col - 1, t.lo + row - 1));
}

pair_lists list_pairs(const pair_table& t, int32_t x, int32_t y) {
    pair_lists l;
    for (int32_t e = t.lo; e <= t.hi; ++e)
        for (int32_t h = t.lo; h < e; ++h) {
            const int32_t c = t.at(h, e);
            const std::string item =
                std::to_string(h) + ":" + std::to_string(e) + "==>" + std::to_string(c) + "次";
            // Above x is tested first, as in pair_cell_color: with x = 3 and y = 5, a count of 4
            // goes to xs.
            if (c > x)
                l.xs.push_back(item);
            else if (c < y)
                l.xk.push_back(item);
        }
    return l;
}

t_color pair_cell_color(int32_t count, int32_t x, int32_t y) {
    if (count > x)
        return 0x0000FF;
    if (count < y)
        return 0x008000;
    return PAIR_PLAIN_COLOR;
}
