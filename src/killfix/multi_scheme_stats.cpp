/*
 * Counts, for the last T rows, how many schemes pick each value of a range, and turns the counts
 * into text lines and a chart series. gather_pltj evaluates the formulas of all chosen schemes as
 * one flat list of columns and then tallies row by row. It reads the shared working table and the
 * shared scheme texts. pltj_text and pltj_error_chart need nothing but its result.
 */
#include "killfix/multi_scheme_stats.h"

#include <algorithm>
#include <exception>

#include "core/convert.h"
#include "core/errors.h"
#include "core/globals.h"
#include "formula/compile/compiler.h"
#include "formula/walks/formula_columns.h"
#include "formula/walks/period_walk.h"
#include "killfix/globals.h"
#include "killfix/tdsh_tabs.h"

namespace {

// The periods of the working table, without a row for the coming draw.
int32_t period_count(const t_s_dm& dm) {
    // Records count from 1, so record(n) is the last one, and only that one is tested for being
    // the coming draw.
    const int32_t n = dm.record_count();
    return n > 0 && dm.record(n).fields[0] == PREDICT_QH ? n - 1 : n;
}

} // namespace

pltj_result gather_pltj(const pltj_request& q) {
    t_s_dm& dm = *work_dm;
    const int32_t periods = period_count(dm);
    if (q.periods < 1 || q.periods > periods)
        throw engine_error("统计期数应在1至" + std::to_string(periods) + "之间！");
    const int32_t capacity = tab_info(tdsh_tab::selfsh).capacity;
    if (q.scheme_from < 1 || q.scheme_from > TDSH_SCHEMES || q.scheme_to < 1 || q.scheme_to > TDSH_SCHEMES ||
        q.formula_count < 1 || q.formula_count > capacity || q.value_from > q.value_to)
        throw range_error();
    const tbtree_handle indicator = compile_or_empty(q.indicator);
    if (!indicator)
        throw engine_error("自定义指标有误");
    const int32_t n = q.formula_count;
    std::vector<std::string> texts;
    for (int32_t s = q.scheme_from; s <= q.scheme_to; ++s)
        for (int32_t i = 0; i < n; ++i)
            texts.push_back(selfsh_fa_texts.slot(s - 1, i));

    // The last T - 1 periods and the coming draw.
    const int32_t t = q.periods;
    // With 100 periods and T 5 this passes record 97's period: 97..100 and the coming draw make
    // five rows. For T 1 the formula would give record 101, past the last period, so the last
    // period is passed instead.
    const period_walk walk(dm, dm.record(t >= 2 ? periods - t + 2 : periods).fields[0]);
    const int32_t first = walk.appended_rec() - t + 1;
    const std::vector<formula_column> cols =
        evaluate_formula_columns(texts, first, t, q.threads, q.control, q.wait);
    pltj_result result;
    // Fewer columns than texts means the run was stopped; no partial tally is returned.
    if (cols.size() != texts.size()) {
        result.cancelled = true;
        return result;
    }
    const int32_t schemes = static_cast<int32_t>(texts.size()) / n;
    value_counts p(q.value_from, q.value_to);
    for (int32_t i = 0; i < t; ++i) {
        const int32_t rec_no = first + i;
        pltj_row row;
        row.counts = value_counts(q.value_from, q.value_to);
        if (rec_no == walk.appended_rec()) {
            row.period = PREDICT_QH;
            row.qh_text = "预测期";
        } else {
            row.period = dm.record(rec_no).fields[0];
            row.qh_text = std::to_string(row.period);
            // walk_value takes no record number, so the table has to stand on this row first.
            dm.set_rec_no(rec_no);
            try {
                row.zbz_text = std::to_string(walk_value(*indicator));
            } catch (const std::exception&) {
                // No value at this period: the tab's grid shows none either.
            }
        }
        for (int32_t s = 0; s < schemes; ++s) {
            // p is shared by all schemes and rows; without the reset one scheme's hits would count
            // for the next.
            std::fill(p.counts.begin(), p.counts.end(), 0);
            for (int32_t j = 0; j < n; ++j) {
                // Columns follow the order of texts: with n 10, the third scheme's fifth formula
                // is column 2 * 10 + 4 = 24.
                const int32_t v = cols[static_cast<size_t>(s * n + j)].values[static_cast<size_t>(i)];
                if (p.holds(v))
                    ++p[v];
            }
            const int32_t top = p.largest();
            for (int32_t v = p.low; v <= p.high(); ++v) {
                // Ties for the top are all picked. If no formula hits the range, top is 0 and
                // every value is picked.
                const bool picked = q.only_highest ? p[v] == top : p[v] >= q.freq_from && p[v] <= q.freq_to;
                if (picked)
                    ++row.counts[v];
            }
        }
        result.rows.push_back(std::move(row));
    }
    return result;
}

std::vector<std::string> pltj_text(const pltj_result& result) {
    std::vector<std::string> lines;
    for (const pltj_row& row : result.rows) {
        lines.push_back("期号：" + row.qh_text);
        lines.push_back(count_total_line(row.counts));
        const std::optional<int32_t> real = try_str_to_int(row.zbz_text);
        for (std::string& l : count_lines(
                 row.counts, [](int32_t v) { return std::to_string(v); }, real, true))
            lines.push_back(std::move(l));
        lines.emplace_back();
    }
    return lines;
}

pltj_chart pltj_error_chart(const pltj_result& result) {
    pltj_chart chart;
    for (const pltj_row& row : result.rows) {
        // Taken before the skip below, so rows without a real value still raise the chart's
        // height.
        chart.high = std::max(chart.high, row.counts.largest());
        const std::optional<int32_t> real = try_str_to_int(row.zbz_text);
        if (!real)
            continue;
        tdm_rec rec{};
        rec.fields[0] = row.period;
        rec.fields[1] = -1;
        // A real value outside the counted range plots as 0 instead of indexing past the counts.
        rec.fields[23] = row.counts.holds(*real) ? row.counts[*real] : 0;
        chart.records.push_back(rec);
    }
    if (chart.high == 0)
        chart.high = main_count;
    return chart;
}
