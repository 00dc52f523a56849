/*
 * Matches draws in the working table against wanted numbers, a period tail and indicator values,
 * and pairs each match with the record after it. calc_glfx builds the glfx_table; the header,
 * cell, status, export and detail functions then only read it, splitting a grid column into a
 * block and an offset. Rows follow record order, so only the final row can lack a next draw.
 * with_working_table_replaced lends a list of records to code that reads work_dm.
 * count_group_links works apart from the grid: it has its own matcher and tallies the numbers
 * drawn around each match.
 */
#include "viewer/association.h"

#include <algorithm>
#include <cstring>

#include "core/draw/working_table.h"
#include "core/globals.h"
#include "core/text/number_text.h"
#include "formula/globals.h"
#include "formula/tree/cursor.h"
#include "viewer/period_window.h"

namespace {

constexpr int DETAIL_VALUE_FIELD = 23;

bool holds_main_number(const tdm_rec& r, int32_t m, int32_t n) {
    for (int i = 1; i <= m; ++i)
        if (r.fields[i] == n)
            return true;
    return false;
}

// Each wanted number is tested on its own, so with any_position two equal wishes can be met by one
// drawn number: 5 and 5 accept a draw with a single 5. matches_group is stricter.
bool matches_positions(const tdm_rec& r, const glfx_conditions& c, int32_t m) {
    for (int p = 1; p <= GLFX_POSITIONS; ++p) {
        const int32_t n = c.numbers[size_t(p)];
        if (n < 0)
            continue;
        // The condition of the ternary is the whole "any_position && p <= m": positions past the
        // first area are compared in place even when any_position is set.
        if (c.any_position && p <= m ? !holds_main_number(r, m, n) : r.fields[p] != n)
            return false;
    }
    return c.period_tail < 0 || r.fields[0] % 10 == c.period_tail;
}

glfx_draw draw_at(t_s_dm& dm, int32_t rec, int32_t numbers, const std::vector<int32_t>& values) {
    const tdm_rec& r = dm.record(rec);
    return {r.fields[0], std::vector<int32_t>(r.fields + 1, r.fields + 1 + numbers), values};
}

std::string period_text(int32_t period) {
    return period == PREDICT_QH ? "预测区" : std::to_string(period);
}

// Text of column c (0 = period) of a block holding d.
std::string block_cell(const glfx_table& t, const glfx_draw& d, int32_t c, bool next_block) {
    // Only the this-draw block writes the prediction row's period as a word; the next-draw block
    // writes the plain number.
    if (c == 0)
        return next_block ? std::to_string(d.period) : period_text(d.period);
    if (c <= t.m + t.s)
        return format_two_digits(d.numbers[size_t(c - 1)]);
    return std::to_string(d.values[size_t(c - t.m - t.s - 1)]);
}

} // namespace

int32_t glfx_table::next_count() const {
    return int32_t(
        std::count_if(rows.begin(), rows.end(), [](const glfx_row& r) { return r.next.has_value(); }));
}

std::string glfx_table::header(int32_t col, const std::string& main_caption,
                               const std::string& sub_caption) const {
    if (col < 0 || col >= columns())
        return {};
    const bool in_next = col >= next_block();
    // Both blocks share one layout: period, m numbers, s numbers, k indicators. With m = 6, s = 1,
    // k = 2 the next block starts at column 10, so column 13 has offset 3, the third main number.
    const int32_t c = in_next ? col - next_block() : col;
    if (c == 0)
        return in_next ? "下期期号" : "本期期号";
    if (c <= m)
        return main_caption + std::to_string(c);
    // A single second-area column carries the bare caption; several are numbered from 1.
    if (c <= m + s)
        return sub_caption + (s == 1 ? std::string() : std::to_string(c - m));
    return "指标" + std::to_string(c - m - s);
}

std::string glfx_table::cell(int32_t row, int32_t col) const {
    if (row < 1 || row > int32_t(rows.size()) || col < 0 || col >= columns())
        return {};
    const glfx_row& r = rows[size_t(row - 1)];
    if (col < next_block())
        return block_cell(*this, r.current, col, false);
    return r.next ? block_cell(*this, *r.next, col - next_block(), true) : std::string();
}

glfx_table calc_glfx(const glfx_conditions& conditions, const std::vector<glfx_indicator>& indicators) {
    glfx_table t;
    t.m = main_count;
    t.s = sub_count;
    t.k = int32_t(indicators.size());
    tgs_use_candidate = 0;
    cursor_guard back;
    t_s_dm& dm = back.table();
    auto values_at = [&](int32_t rec) {
        std::vector<int32_t> v;
        for (const glfx_indicator& ind : indicators)
            v.push_back(eval_on(dm, *ind.tree, rec));
        return v;
    };
    const int32_t numbers = t.m + t.s;
    for (int32_t rec = 1; rec <= dm.record_count(); ++rec) {
        // The number test comes first, so formulas are evaluated only for records that pass it or
        // follow a match.
        if (!matches_positions(dm.record(rec), conditions, t.m))
            continue;
        const std::vector<int32_t> values = values_at(rec);
        bool allowed = true;
        for (size_t j = 0; j < indicators.size() && allowed; ++j) {
            const std::vector<int32_t>& list = indicators[j].values;
            // An indicator's values must contain the computed one; all indicators have to agree,
            // and the first refusal ends the loop.
            allowed = list.empty() || std::find(list.begin(), list.end(), values[j]) != list.end();
        }
        if (!allowed)
            continue;
        glfx_row row{draw_at(dm, rec, numbers, values), std::nullopt};
        // The following record is taken as it is, without being tested against the conditions, and
        // its indicator values are computed at its own position. The last record has no follower.
        if (rec < dm.record_count())
            row.next = draw_at(dm, rec + 1, numbers, values_at(rec + 1));
        t.rows.push_back(std::move(row));
    }
    return t;
}

std::string glfx_status_text(const glfx_table& t) {
    return "本期系列共有" + std::to_string(t.rows.size()) + "条;" + "下期系列共有" +
           std::to_string(t.next_count()) + "条";
}

std::vector<std::string> glfx_export_lines(const glfx_table& t, int32_t w) {
    std::vector<std::string> lines;
    // Ends at the first row without a next draw. In a table from calc_glfx that can only be the
    // last row, so no later line is lost.
    for (int32_t row = 1; row <= int32_t(t.rows.size()) && t.rows[size_t(row - 1)].next; ++row) {
        std::string line;
        for (int32_t c = 0; c <= w; ++c)
            line += t.cell(row, t.next_block() + c) + " ";
        lines.push_back(std::move(line));
    }
    return lines;
}

std::optional<glfx_detail> glfx_detail_series(const glfx_table& t, int32_t col) {
    // Column 0 and the first column of the next block hold periods, which have no value series.
    if (col <= 0 || col >= t.columns() || col == t.next_block())
        return std::nullopt;
    const bool in_next = col > t.next_block();
    const int32_t c = in_next ? col - t.next_block() : col;
    glfx_detail d;
    for (const glfx_row& row : t.rows) {
        const glfx_draw* draw = in_next ? (row.next ? &*row.next : nullptr) : &row.current;
        if (!draw)
            break;
        tdm_rec rec{};
        rec.fields[0] = draw->period;
        for (size_t i = 0; i < draw->numbers.size(); ++i)
            rec.fields[i + 1] = draw->numbers[i];
        const int32_t v =
            c <= t.m + t.s ? draw->numbers[size_t(c - 1)] : draw->values[size_t(c - t.m - t.s - 1)];
        rec.fields[DETAIL_VALUE_FIELD] = v;
        // While records is empty the first value sets both ends, so the initial 0..0 does not leak
        // in: values 5 and 7 give 5..7, not 0..7.
        if (d.records.empty() || v < d.range.min)
            d.range.min = v;
        if (d.records.empty() || v > d.range.max)
            d.range.max = v;
        d.records.push_back(rec);
    }
    if (d.records.empty())
        return std::nullopt;
    // A flat series gets its range widened upwards: all values 4 with main_count 6 give 4..9. With
    // main_count 1 both ends stay equal.
    if (d.range.min == d.range.max)
        d.range.max = d.range.min + std::max(main_count - 1, 0);
    return d;
}

void with_working_table_replaced(const std::vector<tdm_rec>& records, const std::function<void()>& show) {
    // The series goes into a table of its own and work_dm points at it while show runs: the real
    // table, its cursor and spare_dm are never written, so nothing can be lost on the way back.
    t_s_dm stand_in;
    for (const tdm_rec& r : records) {
        stand_in.append();
        for (int i = 0; i < DM_FIELD_COUNT; ++i)
            stand_in.set_field(i, r.fields[i]);
    }
    // Declared after stand_in and so destroyed before it: work_dm points at the real table again
    // before the temporary one goes away, also when show throws.
    struct point_back {
        t_s_dm* real;
        ~point_back() { work_dm = real; }
    } guard{work_dm};
    work_dm = &stand_in;
    show();
}

namespace {

bool matches_group(const tdm_rec& r, const gltj_request& q) {
    if (q.period_tail >= 0 && r.fields[0] % 10 != q.period_tail)
        return false;
    // Marks the drawn positions already claimed, so repeated numbers need as many occurrences: the
    // group 5, 5 fails on a draw with one 5. Index 0 stays unused, as in fields, which limits
    // main_count to 22.
    bool used[23] = {};
    for (int p = 1; p <= main_count; ++p) {
        const int32_t n = q.group_numbers[size_t(p)];
        if (n < 0)
            continue;
        if (!q.any_position) {
            if (r.fields[p] != n)
                return false;
            continue;
        }
        bool found = false;
        for (int i = 1; i <= main_count && !found; ++i)
            if (!used[i] && r.fields[i] == n)
                used[i] = found = true;
        if (!found)
            return false;
    }
    return true;
}

} // namespace

std::optional<std::vector<std::string>> count_group_links(const t_s_dm& dm, const gltj_request& q,
                                                          bool lotto_type) {
    const std::optional<int32_t> to_rec = record_of_period(dm, q.to_period);
    if (!to_rec)
        return std::nullopt;
    auto number = [lotto_type](int32_t n) { return lotto_type ? format_two_digits(n) : std::to_string(n); };
    // Entry 0 counts main_min; an inverted number range gives an empty list instead of a huge
    // size.
    std::vector<int64_t> counts(size_t(std::max(main_max - main_min + 1, 0)), 0);
    // Walks backwards and stops at the first period below from_period, so it relies on periods
    // rising with the record number.
    for (int32_t rec = *to_rec; rec >= 1 && dm.record(rec).fields[0] >= q.from_period; --rec) {
        if (!matches_group(dm.record(rec), q))
            continue;
        // The records counted start from_offset after the match and end early at the table's end
        // or past to_period. Windows of nearby matches overlap: with from_offset 1 and next 2,
        // matches at records 10 and 11 both count record 12. The 64-bit index keeps a large offset
        // from overflowing.
        for (int64_t i = 0, r = int64_t(rec) + q.from_offset;
             i < q.next && r <= dm.record_count() && dm.record(int32_t(r)).fields[0] <= q.to_period;
             ++i, ++r) {
            const tdm_rec& w = dm.record(int32_t(r));
            for (int f = 1; f <= main_count; ++f)
                if (w.fields[f] >= main_min && w.fields[f] <= main_max)
                    ++counts[size_t(w.fields[f] - main_min)];
        }
    }
    std::string head = "号码组";
    for (int p = 1; p <= main_count; ++p) {
        const int32_t n = q.group_numbers[size_t(p)];
        head += (n < 0 ? std::string("all") : number(n)) + "，";
    }
    head += q.any_position ? "不定位，" : "定位，";
    head += "期号尾：" + (q.period_tail < 0 ? std::string("all") : std::to_string(q.period_tail));
    std::vector<int32_t> order;
    for (int32_t v = main_min; v <= main_max; ++v)
        order.push_back(v);
    // Highest count first; the stable sort leaves numbers with equal counts in ascending order.
    if (q.sort)
        std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
            return counts[size_t(a - main_min)] > counts[size_t(b - main_min)];
        });
    std::string list;
    for (int32_t v : order)
        list += number(v) + "（" + std::to_string(counts[size_t(v - main_min)]) + "），";
    return std::vector<std::string>{head, "以上号码组与其它号码的关联情况如下（格式：号码（次数））：", list};
}
