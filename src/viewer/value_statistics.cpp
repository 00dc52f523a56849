/*
 * Computes recurrence figures for one value column held in memory beside its period column.
 * Periods are first turned into record positions, giving windows of a first record and a count,
 * and the counting functions then walk those records once. An omission is the number of records
 * between two occurrences, with the start of the range standing in for a missing earlier one. Zone
 * bounds are computed in one place and shared by the class counts and the range dialog's lines, so
 * both cut a range alike.
 */
#include "viewer/value_statistics.h"

#include <algorithm>
#include <climits>

#include "core/convert.h"
#include "core/draw/draw_table.h"
#include "core/draw/zone_tables.h"
#include "formula/support/number_class.h"
#include "viewer/viewer_lists.h"

// A linear search from the oldest record; if a period occurs twice, the first record wins.
std::optional<size_t> viewer_history::record_of(int32_t period) const {
    auto it = std::find(periods.begin(), periods.end(), period);
    if (it == periods.end())
        return std::nullopt;
    return size_t(it - periods.begin());
}

viewer_history read_viewer_history(const t_s_dm& dm, int value_column) {
    return {column_values(dm, 0), column_values(dm, value_column)};
}

// Compared with 0 rather than 1 because -3 % 2 is -1 in C++.
bool is_odd_value(int32_t v) {
    return v % 2 != 0;
}

// The sign is dropped after the division, so -17 gives -7 and then 7, and the smallest int32_t
// never has to be negated.
int32_t tail_digit(int32_t v) {
    const int32_t t = v % 10;
    return t < 0 ? -t : t;
}

// C++ remainders take the sign of v: for -7 and 3, r is -1 and becomes 2. k must not be 0.
int32_t nonneg_mod(int32_t v, int32_t k) {
    const int32_t r = v % k;
    return r < 0 ? r + (k < 0 ? -k : k) : r;
}

// Record rec itself is not examined. In 5, 2, 5, 3 with first 0 and rec 3, value 5 gives 0, value
// 2 gives 1 and value 9 gives 3.
int32_t value_omission_from(const std::vector<int32_t>& values, size_t first, size_t rec, int32_t value) {
    for (size_t r = rec; r > first;) {
        --r;
        if (values[r] == value)
            return int32_t(rec - r - 1);
    }
    return rec > first ? int32_t(rec - first) : 0;
}

// For value 7 in 7, 1, 1, 7, 1 the omissions are 0 and 2, followed by a closing entry of 1 for the
// last record.
dgq_list prepare_dgqzylzs(const viewer_history& h, int32_t value) {
    dgq_list out;
    const size_t n = h.size();
    size_t since = 0; // records since the previous occurrence (or the table's start)
    for (size_t r = 0; r < n; ++r) {
        if (h.values[r] == value) {
            out.points.push_back({h.periods[r], int32_t(since)});
            out.max = std::max(out.max, int32_t(since));
            since = 0;
        } else {
            ++since;
        }
    }
    if (n > 0 && (out.points.empty() || out.points.back().period != h.periods[n - 1])) {
        // Records from the last one backwards, counting it, before one holding the value.
        out.points.push_back({h.periods[n - 1], int32_t(since)});
        out.max = std::max(out.max, int32_t(since));
    }
    const auto count = int32_t(out.points.size());
    // With 40 entries first is 5, so entries 5..40 are the newest 36.
    out.first = count > 36 ? count - 35 : 1;
    return out;
}

ylfbd_stats_table calc_ylfbd_stats(const viewer_history& h, size_t first, size_t last, int32_t value_min,
                                   int32_t value_max) {
    ylfbd_stats_table t;
    t.value_min = value_min;
    t.value_max = value_max;
    if (value_max < value_min)
        return t;
    // Widened to 64 bits because the span of two int32_t bounds can exceed 32 bits.
    const size_t width = size_t(int64_t(value_max) - value_min + 1);
    t.stats.assign(width, tylfbd_stat{});
    std::vector<int64_t> sums(width, 0);
    // Record index + 1 of each value's latest occurrence in the range, 0 before the first; one
    // pass gives the same omissions as a walk back from every record.
    std::vector<size_t> seen(width, 0);
    int32_t n = 0;
    // A range reaching past the table is rejected whole, not clamped, and leaves zero periods.
    if (last < h.size() && first <= last) {
        for (size_t r = first; r <= last; ++r, ++n) {
            const int32_t v = h.values[r];
            // The record is skipped for the statistics but still counts in n, because the loop
            // header advances n.
            if (v < value_min || v > value_max)
                continue;
            const size_t i = size_t(int64_t(v) - value_min);
            // seen holds index + 1, so the difference is already the omission. With first 10 and
            // hits at 12 and 15, the omissions are 12 - 10 = 2 and 15 - 13 = 2.
            const auto o = int32_t(seen[i] ? r - seen[i] : r - first);
            tylfbd_stat& s = t.stats[i];
            ++s.occurrences;
            s.longest = std::max(s.longest, o);
            s.shortest = std::min(s.shortest, o);
            sums[i] += o;
            // Ends as the omission before the newest occurrence, not the count of records since
            // it.
            s.last = o;
            seen[i] = r + 1;
        }
    }
    t.periods = n;
    for (size_t i = 0; i < width; ++i) {
        tylfbd_stat& s = t.stats[i];
        // Still -1 means the value never occurred: its omission is the whole range, and the 99999
        // start of shortest must be replaced.
        if (s.longest == -1) {
            s.longest = s.shortest = n;
            s.last = 0;
        }
        s.mean = s.occurrences ? int32_t(sums[i] / s.occurrences) : 0;
    }
    return t;
}

// With 100 records and n = 30 the window is {70, 30}; n = 0 gives an empty window at the table's
// end.
period_window near_window(size_t records, int32_t n) {
    const size_t count = n < 0 ? records : std::min(records, size_t(n));
    return {records - count, count};
}

std::optional<int64_t> custom_window_length(const viewer_history& h, int32_t from_period, int32_t to_period) {
    const auto a = h.record_of(from_period);
    const auto b = h.record_of(to_period);
    if (!a || !b)
        return std::nullopt;
    // Subtracted as signed numbers, so a reversed pair yields 0 or less instead of wrapping.
    return int64_t(*b) - int64_t(*a) + 1;
}

std::optional<period_window> custom_window(const viewer_history& h, int32_t from_period, int32_t to_period) {
    const auto len = custom_window_length(h, from_period, to_period);
    if (!len)
        return std::nullopt;
    // A reversed range is a valid empty window, kept apart from the missing result for an unknown
    // period.
    if (*len <= 0)
        return period_window{0, 0};
    return period_window{*h.record_of(from_period), size_t(*len)};
}

const char* const TJT_RANGE_TOO_WIDE = "该指标取值范围太宽,不宜用图表显示，请选择取值范围小于2001的指标";

std::vector<tjt_entry> count_tjt(const viewer_history& h, period_window w, int32_t value_min,
                                 int32_t value_max, tjt_order order) {
    std::vector<tjt_entry> out;
    if (value_max < value_min)
        return out;
    // The 64-bit counter lets the loop end when value_max is the largest int32_t. One entry is
    // stored per value, so the range decides the memory used.
    for (int64_t v = value_min; v <= value_max; ++v)
        out.push_back({int32_t(v), 0});
    for (size_t r = w.first; r < w.first + w.count && r < h.size(); ++r) {
        const int32_t v = h.values[r];
        if (v >= value_min && v <= value_max)
            ++out[size_t(int64_t(v) - value_min)].count;
    }
    // Sorting has to follow the counting, which finds entries by their offset from value_min.
    if (order == tjt_order::ascending)
        std::stable_sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.count < b.count; });
    else if (order == tjt_order::descending)
        std::stable_sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.count > b.count; });
    return out;
}

std::vector<int32_t> zone_bounds(int32_t lo, int32_t hi, int32_t z) {
    std::vector<int32_t> b(size_t(z) + 1);
    split_range_into_zones(z, lo, hi, b);
    return b;
}

// Given bounds 0, 3, 6, 10, value 4 is in zone 2 and 11 gives 0. Element 0 is not tested, so a
// value below the range lands in zone 1.
int32_t zone_of(const std::vector<int32_t>& bounds, int32_t v) {
    for (size_t j = 1; j < bounds.size(); ++j)
        if (bounds[j] >= v)
            return int32_t(j);
    return 0;
}

// Labels are built first and their order defines the class numbers the second switch produces. For
// remainder, param must be above 0, so that each remainder indexes a label.
class_counts draw_fxtj_classes(const viewer_history& h, period_window w, fxtj_kind kind, int32_t param,
                               int32_t value_min, int32_t value_max) {
    class_counts c;
    std::vector<int32_t> bounds;
    switch (kind) {
    case fxtj_kind::odd_even:
        c.labels = {"奇", "偶"};
        break;
    case fxtj_kind::prime:
        c.labels = {"质", "合"};
        break;
    case fxtj_kind::remainder:
        for (int32_t i = 0; i < param; ++i)
            c.labels.push_back("余" + std::to_string(i));
        break;
    case fxtj_kind::zones:
        bounds = zone_bounds(value_min, value_max, param);
        for (int32_t i = 1; i <= param; ++i)
            c.labels.push_back(std::to_string(i) + "区");
        break;
    }
    c.counts.assign(c.labels.size(), 0);
    for (size_t r = w.first; r < w.first + w.count && r < h.size(); ++r) {
        const int32_t v = h.values[r];
        int32_t cls = -1;
        switch (kind) {
        case fxtj_kind::odd_even:
            cls = is_odd_value(v) ? 0 : 1;
            break;
        case fxtj_kind::prime:
            cls = is_prime(v) ? 0 : 1;
            break;
        case fxtj_kind::remainder:
            cls = nonneg_mod(v, param);
            break;
        case fxtj_kind::zones:
            // A value above the range has zone 0 and so class -1, which the check below drops.
            cls = zone_of(bounds, v) - 1;
            break;
        }
        if (cls >= 0)
            ++c.counts[size_t(cls)];
    }
    return c;
}

// Each zone count adds three lines: a title, the zones and a blank. z must be at least 1, because
// b[1] is read for the first zone; each later zone starts one above the previous bound.
std::vector<std::string> fqfw_zone_lines(int32_t lo, int32_t hi, int32_t z_from, int32_t z_to) {
    std::vector<std::string> lines;
    for (int32_t z = z_from; z <= z_to; ++z) {
        const auto b = zone_bounds(lo, hi, z);
        lines.push_back("(" + std::to_string(z) + "分区的分区设定)");
        std::string line = "第1分区<" + std::to_string(lo) + ".." + std::to_string(b[1]) + ">;  ";
        for (int32_t j = 2; j <= z; ++j)
            line += "第" + std::to_string(j) + "分区<" + std::to_string(b[size_t(j) - 1] + 1) + ".." +
                    std::to_string(b[size_t(j)]) + ">;  ";
        lines.push_back(line);
        lines.emplace_back();
    }
    return lines;
}

namespace {

// Whole number of a text with blanks around it (the edits pad with blanks).
std::optional<int32_t> trimmed_number(const std::string& text) {
    // Only trailing blanks are cut here; leading ones go on to try_str_to_int. A text of nothing
    // but blanks has no last character to find and gives no number.
    const auto e = text.find_last_not_of(" \t");
    return e == std::string::npos ? std::nullopt : try_str_to_int(std::string_view(text).substr(0, e + 1));
}

} // namespace

// The bounds stay 0 whenever error is set, so callers must check error first. The width is
// computed in 64 bits: 1..2147483647 passes, while 0..2147483647 holds one value too many.
fqfw_bounds parse_fqfw_bounds(const std::string& from_text, const std::string& to_text) {
    fqfw_bounds out;
    const auto a = trimmed_number(from_text);
    const auto b = trimmed_number(to_text);
    if (!a || !b)
        out.error = "取值范围必须是整数";
    else if (*a > *b)
        out.error = "取值范围的下限不能大于上限";
    else if (int64_t(*b) - *a + 1 > INT32_MAX)
        out.error = "取值范围太宽"; // the zone arithmetic counts the values in 32 bits
    else {
        out.from = *a;
        out.to = *b;
    }
    return out;
}
