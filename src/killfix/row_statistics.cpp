/*
 * Counts how many formulas of a grid row gave each value and turns the counts into text lines.
 * Both statistics read their row through count_row, which gives one counter per value from 0 to a
 * table limit. tdsh_row_stat_scope picks the listed range, the limit and the label style, and
 * tdsh_row_statistic prints that range once by value and once by count. tdsh_tj_lines instead
 * filters several rows by count and then counts how many rows each number passed in. Number ranges
 * come from the globals of the current kind, so grid and scope must belong to that same kind.
 */
#include "killfix/row_statistics.h"

#include <algorithm>

#include "core/convert.h"
#include "core/draw/digit_codes.h"
#include "core/errors.h"
#include "core/globals.h"
#include "core/text/number_text.h"
#include "killfix/prediction_conditions.h"

namespace {

std::string label_of(const row_stat_scope& s, int32_t v) {
    switch (s.label) {
    case row_stat_scope::padded:
        return pad_number(v, s.digits, false);
    case row_stat_scope::two_digits:
        return format_two_digits(v);
    case row_stat_scope::names:
        return v >= 0 && static_cast<size_t>(v) < s.value_names.size() ? s.value_names[static_cast<size_t>(v)]
                                                                       : std::string();
    default:
        return std::to_string(v);
    }
}

// Without ascending_digits every value is listed. With it a code passes only if sorting its digits
// leaves it unchanged: at width 3, 12 reads 012 and passes, while 120 sorts to 012 and is dropped,
// so each digit set appears once.
bool listed(const row_stat_scope& s, int32_t v) {
    return !s.ascending_digits ||
           v == sorted_digits_value(static_cast<uint32_t>(v), static_cast<uint8_t>(s.digits));
}

// How many of formulas 1..n gave each value 0..table_max in row r.
std::vector<int32_t> count_row(tdsh_tab tab, const tdsh_grid& g, int32_t r, int32_t n, int32_t table_max,
                               int32_t from, int32_t to, const std::vector<std::string>& names) {
    std::vector<int32_t> counts(static_cast<size_t>(table_max) + 1);
    for (int32_t i = 1; i <= n; ++i) {
        const std::string text = tdsh_cell_value(tdsh_formula_cell(tab, g, r, i));
        int32_t v = -1;
        if (names.empty()) {
            v = str_to_int(text);
        } else {
            // Names are matched within from..to only and the first match wins, so a name used
            // twice counts under its lower value.
            for (int32_t x = from; x <= to && v < 0; ++x)
                if (x >= 0 && static_cast<size_t>(x) < names.size() && names[static_cast<size_t>(x)] == text)
                    v = x;
            // A text matching no name is skipped, whereas in the numeric case an unusable cell
            // ends the whole count with an exception.
            if (v < 0)
                continue;
        }
        // This check guards the index below; -1 and table_max + 1 both throw.
        if (v < 0 || v > table_max)
            throw range_error();
        ++counts[static_cast<size_t>(v)];
    }
    return counts;
}

} // namespace

// Fields not set here keep their defaults, so the tail tab lists 0..9 but still accepts cell
// values up to 80; a tab without a case lists only 0.
row_stat_scope tdsh_row_stat_scope(tdsh_tab tab, int32_t range_from, int32_t range_to, int32_t style) {
    row_stat_scope s;
    switch (tab) {
    case tdsh_tab::hmsh:
    case tdsh_tab::hmtd:
        s.from = main_min;
        s.to = main_max;
        break;
    case tdsh_tab::lmsh:
    case tdsh_tab::fqtd:
        s.from = sub_min;
        s.to = sub_max;
        break;
    case tdsh_tab::hmsw:
        s.to = 9;
        break;
    case tdsh_tab::ddtj:
        s.to = 999;
        s.table_max = 999;
        s.label = row_stat_scope::padded;
        s.digits = main_count;
        s.ascending_digits = style > 0;
        break;
    case tdsh_tab::selfsh:
    case tdsh_tab::xtjs:
        s.from = range_from;
        s.to = range_to;
        s.table_max = 2000;
        break;
    }
    return s;
}

bool row_stat_row_ok(int32_t row, int32_t periods) {
    return row >= 1 && row <= periods + 1;
}

row_stat_result tdsh_row_statistic(tdsh_tab tab, const tdsh_grid& g, int32_t row, int32_t n,
                                   const row_stat_scope& scope) {
    const std::vector<int32_t> counts =
        count_row(tab, g, row, n, scope.table_max, scope.from, scope.to,
                  scope.label == row_stat_scope::names ? scope.value_names : std::vector<std::string>{});
    // The listed range may reach past the counted table, so a value outside it reads as 0 instead
    // of indexing beyond the vector.
    auto count_of = [&](int32_t v) {
        return v >= 0 && v <= scope.table_max ? counts[static_cast<size_t>(v)] : 0;
    };
    auto entry = [&](int32_t v) { return label_of(scope, v) + "（" + std::to_string(count_of(v)) + "）；"; };
    row_stat_result st;
    std::vector<int32_t> values;
    for (int32_t v = scope.from; v <= scope.to; ++v)
        if (listed(scope, v)) {
            values.push_back(v);
            st.by_value += entry(v);
        }
    // The sort must be stable: values with equal counts stay in ascending order.
    std::stable_sort(values.begin(), values.end(),
                     [&](int32_t a, int32_t b) { return count_of(a) > count_of(b); });
    for (int32_t v : values)
        st.by_count += entry(v);
    st.caption = "第" + (row < g.rows && g.cols > 1 ? g.at(row, 1) : std::string()) +
                 "期　　　　多公式运算结果频率统计";
    return st;
}

std::vector<std::string> tdsh_tj_lines(const tdsh_grid& g, int32_t periods, int32_t n, int32_t k, int32_t lo,
                                       int32_t hi, bool two_digit_labels) {
    auto label = [&](int32_t v) { return two_digit_labels ? format_two_digits(v) : std::to_string(v); };
    std::vector<std::string> lines;
    std::vector<int32_t> total(81);
    for (int32_t back = k; back >= 1; --back) {
        // back = 1 is the prediction row, periods + 1. With periods = 30 and k = 5 the rows are
        // 27..31, oldest first; k may be at most periods + 1, or the first row falls below 1.
        const std::vector<int32_t> counts = count_row(tdsh_tab::hmsh, g, periods + 2 - back, n, 80, 0, 0, {});
        std::string line;
        for (int32_t v = main_min; v <= main_max; ++v)
            if (v >= 0 && v <= 80 && counts[static_cast<size_t>(v)] >= lo &&
                counts[static_cast<size_t>(v)] <= hi) {
                line += label(v) + " ";
                ++total[static_cast<size_t>(v)];
            }
        lines.push_back(std::move(line));
    }
    lines.emplace_back("针对以上结果的二次统计");
    int32_t sum = 0, most = 0;
    for (int32_t v = main_min; v <= main_max; ++v)
        if (v >= 0 && v <= 80) {
            sum += total[static_cast<size_t>(v)];
            most = std::max(most, total[static_cast<size_t>(v)]);
        }
    // The average's halves go up: the integer part of sum / width + 0.5.
    const int32_t width = std::max(main_max - main_min + 1, 1);
    // Integer form of the rounding: sum 50 over width 33 gives 133 / 66 = 2, and sum 49 gives 131
    // / 66 = 1.
    const int32_t average = (2 * sum + width) / (2 * width);
    lines.push_back("====总共" + std::to_string(sum) + "次，平均" + std::to_string(average) + "次====");
    // Starts at 0 so that numbers which passed in no row get a line too; each number lands on
    // exactly one line.
    for (int32_t c = 0; c <= most; ++c) {
        std::string line = "共" + std::to_string(c) + "次：";
        for (int32_t v = main_min; v <= main_max; ++v)
            if (v >= 0 && v <= 80 && total[static_cast<size_t>(v)] == c)
                line += label(v) + ",";
        lines.push_back(std::move(line));
    }
    return lines;
}
