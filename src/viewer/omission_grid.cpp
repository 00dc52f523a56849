/*
 * Builds the omission grid as plain data: column order and bands first, then one row per record,
 * then the footers. Cells, bands and footer texts are matched to values by column position alone,
 * so all of them follow the order ylfbd_column_layout returns. Omissions are carried from row to
 * row and start afresh at the first requested record; the last footer is read from the last row.
 * For ranges starting at 0 or above, the layout rebuilds the shared value_groups and reads it
 * straight back.
 */
#include "viewer/omission_grid.h"

#include <algorithm>

#include "core/draw/draw_table.h"
#include "core/text/number_text.h"
#include "formula/support/number_class.h"
#include "formula/support/value_groups.h"

const char* const YLFBD_RANGE_TOO_WIDE = "该指标取值范围太宽,不宜用图表显示，请选择取值范围小于200的指标";

const char* const YLFBD_FOOTERS[6] = {"选号区", "出现次数", "最大遗漏", "平均遗漏", "上次遗漏", "本次遗漏"};

bool ylfbd_fits(int32_t value_min, int32_t value_max) {
    // Widened to 64 bits first, since a range such as -2000000000..2000000000 overflows int32_t.
    // 0..199 is 200 values and fits; 0..200 does not.
    return int64_t(value_max) - value_min + 1 <= YLFBD_MAX_VALUES;
}

ylfbd_columns ylfbd_column_layout(int32_t mode, int32_t zones, int32_t value_min, int32_t value_max) {
    ylfbd_columns c;
    if (value_max < value_min)
        return c;
    if (value_min >= 0) {
        build_value_groups(mode, value_min, value_max);
        // Item positions count from 1 through all groups, so pos must not restart with each group.
        int32_t pos = 0;
        for (int32_t g = 1; g <= value_groups.k; ++g)
            for (int32_t i = 1; i <= value_groups.groups[size_t(g)].count; ++i) {
                c.values.push_back(value_group_item_at(++pos));
                c.bands.push_back(g - 1);
            }
    } else {
        // Negative values group by their non-negative remainder, as the value picker does.
        for (int32_t v = value_min; v <= value_max; ++v)
            c.values.push_back(v);
        // From 2 on the mode itself is the divisor: in mode 3 the value -1 falls into group 2.
        auto group = [mode](int32_t v) {
            return mode == 1 ? (is_prime(v) ? 0 : 1) : mode >= 2 ? nonneg_mod(v, mode) : 0;
        };
        // A stable sort keeps values ascending inside a group: -3..2 in mode 2 becomes -2, 0, 2,
        // -3, -1, 1.
        std::stable_sort(c.values.begin(), c.values.end(),
                         [&](int32_t a, int32_t b) { return group(a) < group(b); });
        for (int32_t v : c.values)
            c.bands.push_back(group(v));
    }
    // Mode 0 replaces the group bands by zone bands. It writes by index, so the branches above
    // must already have added one band per value. A zone count below 1 acts as one zone.
    if (mode == 0) {
        const std::vector<int32_t> b = zone_bounds(value_min, value_max, std::max(zones, 1));
        for (size_t i = 0; i < c.values.size(); ++i)
            c.bands[i] = zone_of(b, c.values[i]) - 1;
    }
    return c;
}

bool ylfbd_shows_value(int32_t filter, int32_t w) {
    switch (filter) {
    case 1:
        return is_odd_value(w);
    case 2:
        return !is_odd_value(w);
    case 3:
        return is_prime(w) != 0;
    case 4:
        return is_prime(w) == 0;
    case 5:
    case 6:
    case 7:
        // Items 5, 6 and 7 select remainders 0, 1 and 2; under item 6 the value -2 shows, its
        // remainder being 1.
        return nonneg_mod(w, 3) == filter - 5;
    default:
        return true;
    }
}

std::string ylfbd_draw_text(const tdm_rec& rec, int32_t main_count, int32_t sub_count, bool lotto) {
    std::string s;
    if (rec.fields[1] == -1)
        return s;
    // Numbers 5 and 12 give "05 12 " with lotto and "512" without; a second-area 3 then adds "- 03
    // ".
    for (int32_t i = 1; i <= main_count; ++i)
        s += lotto ? format_two_digits(rec.fields[i]) + " " : std::to_string(rec.fields[i]);
    if (sub_count > 0) {
        s += "- ";
        for (int32_t i = 1; i <= sub_count; ++i)
            s += format_two_digits(rec.fields[main_count + i]) + " ";
    }
    return s;
}

ylfbd_grid build_ylfbd_grid(const viewer_history& h, size_t first, size_t last,
                            const ylfbd_stats_table& stats, int32_t mode, int32_t zones) {
    ylfbd_grid g;
    g.columns = ylfbd_column_layout(mode, zones, stats.value_min, stats.value_max);
    const size_t width = g.columns.values.size();
    // A last index beyond the history gives no rows at all, not a shortened grid.
    if (first <= last && last < h.size())
        for (size_t r = first; r <= last; ++r) {
            ylfbd_row row;
            row.period = h.periods[r];
            row.value = h.values[r];
            row.cells.resize(width);
            // A hit stores the value itself, which must not be counted on from, so the next row
            // checks hit_column and restarts at 1. A column of value 7, hit and then missed three
            // times, reads 7, 1, 2, 3.
            for (size_t c = 0; c < width; ++c) {
                const int32_t w = g.columns.values[c];
                if (row.value == w) {
                    row.cells[c] = w;
                    row.hit_column = int32_t(c);
                } else if (g.rows.empty() || g.rows.back().hit_column == int32_t(c)) {
                    row.cells[c] = 1;
                } else {
                    row.cells[c] = g.rows.back().cells[c] + 1;
                }
            }
            g.rows.push_back(std::move(row));
        }
    g.footers.assign(6, std::vector<std::string>(width));
    for (size_t c = 0; c < width; ++c) {
        const int32_t w = g.columns.values[c];
        // The columns were laid out from this table's own limits, so w lies inside
        // value_min..value_max.
        const tylfbd_stat& s = stats.at(w);
        g.footers[0][c] = std::to_string(w);
        g.footers[1][c] = std::to_string(s.occurrences);
        g.footers[2][c] = std::to_string(s.longest);
        g.footers[3][c] = std::to_string(s.mean);
        g.footers[4][c] = std::to_string(s.last);
        // 本次遗漏: 0 in the column of the last row's value (and in every column of no rows).
        const bool now = g.rows.empty() || g.rows.back().hit_column == int32_t(c);
        // The hit column's last cell holds the value, not an omission, so 0 is written in its
        // place.
        g.footers[5][c] = std::to_string(now ? 0 : g.rows.back().cells[c]);
    }
    return g;
}
