/*
 * Derives the series of a signal chart from one table column and supplies the words, threshold and
 * indicator code that go with its type. build_ftc_series reads the whole column, transforms it
 * through ftc_series and writes the result back record by record for the signal grid to read. The
 * other functions work on their arguments alone.
 */
#include "viewer/signal_series.h"

#include <cstdlib>
#include <unordered_map>

#include "core/draw/draw_table.h"
#include "formula/tree/cursor.h"
#include "viewer/viewer_lists.h"

namespace {
// Subtracts in 64 bits, since the difference of two int32_t values can overflow 32.
int32_t abs_difference(int32_t a, int32_t b) {
    return static_cast<int32_t>(std::llabs(int64_t(a) - int64_t(b)));
}
} // namespace

std::vector<int32_t> zbpxz_value_zf(const std::vector<int32_t>& v) {
    std::vector<int32_t> out(v.size());
    for (size_t i = 0; i < v.size(); ++i)
        out[i] = abs_difference(v[i], i == 0 ? 0 : v[i - 1]);
    return out;
}

// Values 5, 7, 5, 5 give 0, 1, 1, 0: the third record passes over one record to reach the first 5,
// the fourth passes over none.
std::vector<int32_t> zbpxz_value_omission(const std::vector<int32_t>& v) {
    // One pass with the last index of each value gives what stepping back from every record would.
    std::vector<int32_t> out(v.size());
    std::unordered_map<int32_t, size_t> last_seen;
    for (size_t i = 0; i < v.size(); ++i) {
        // try_emplace leaves an existing entry alone, so it->second is still the previous index of
        // the value until it is moved to i below.
        auto [it, first_time] = last_seen.try_emplace(v[i], i);
        out[i] = static_cast<int32_t>(first_time ? i : i - it->second - 1);
        it->second = i;
    }
    return out;
}

// Omissions 0, 1, 1, 0 become amplitudes 0, 1, 0, 1.
std::vector<int32_t> zbpxz_value_omission_zf(const std::vector<int32_t>& v) {
    return zbpxz_value_zf(zbpxz_value_omission(v));
}

std::vector<int32_t> ftc_series(const std::vector<int32_t>& v, kline_type type, int32_t k) {
    switch (type) {
    case kline_type::cgd:
        return v;
    case kline_type::zfd:
        return zbpxz_value_zf(v);
    case kline_type::yld:
        return zbpxz_value_omission(v);
    case kline_type::ylzfd:
        return zbpxz_value_omission_zf(v);
    case kline_type::wsd:
    case kline_type::ysd: {
        const int32_t d = type == kline_type::wsd ? 10 : k;
        std::vector<int32_t> out(v.size());
        // The remainder by -1 is 0 for any value, but INT32_MIN % -1 overflows, so that divisor
        // never reaches the operator.
        for (size_t i = 0; i < v.size(); ++i)
            out[i] = d == -1 ? 0 : v[i] % d;
        return out;
    }
    }
    return v;
}

ftc_points build_ftc_series(t_s_dm& dm, int column, kline_type type, int32_t k) {
    ftc_points p;
    p.periods = column_values(dm, 0);
    p.values = ftc_series(column_values(dm, column), type, k);
    // Writing moves the cursor through every record; the guard puts it back on return. The values
    // were read beforehand, so column may even be the plot column itself.
    cursor_guard g(dm);
    for (int32_t r = 1; r <= dm.record_count(); ++r) {
        dm.set_rec_no(r);
        dm.edit();
        dm.set_field(FTC_PLOT_COLUMN, p.values[r - 1]);
    }
    return p;
}

std::string ftc_point_label(int32_t period) {
    return period == PREDICT_QH ? "预测区" : std::to_string(period);
}

std::string ftc_type_word(kline_type type, int32_t k) {
    switch (type) {
    case kline_type::cgd:
        return "常规图";
    case kline_type::zfd:
        return "振幅图";
    case kline_type::yld:
        return "遗漏图";
    case kline_type::ylzfd:
        return "遗漏振幅图";
    case kline_type::wsd:
        return "尾数图";
    case kline_type::ysd:
        return "除" + std::to_string(k) + "余数图";
    }
    return {};
}

std::string ftc_title(const std::string& caption, kline_type type, int32_t k) {
    return caption + ftc_type_word(type, k) + "的走势图";
}

int32_t half_rounded_up(int64_t x) {
    return static_cast<int32_t>(x % 2 != 0 ? x / 2 + 1 : x / 2);
}

// ftc_signal calls a value small when it lies below this. Values from 1 to 10 give 11 halved up,
// 6, so 1 to 5 are small; remainders by 6 give 3, so 0 to 2 are small.
int32_t ftc_dxd_threshold(kline_type type, int32_t value_min, int32_t value_max, int32_t k) {
    switch (type) {
    case kline_type::cgd:
        return half_rounded_up(int64_t(value_min) + value_max);
    case kline_type::zfd:
        return half_rounded_up(int64_t(value_max) - value_min);
    case kline_type::yld:
    case kline_type::ylzfd:
        return 20;
    case kline_type::wsd:
        return 5;
    case kline_type::ysd:
        return half_rounded_up(int64_t(k) - 1);
    }
    return 0;
}

// The brackets round f make the remainder apply to the whole formula, not just its last term.
zbcode_pair ftc_zbcode(kline_type type, const std::string& f, const std::string& n,
                       const std::string& k_text) {
    switch (type) {
    case kline_type::cgd:
        return {f, n};
    case kline_type::zfd:
        return {"zf(" + f + ")", n + "振幅"};
    case kline_type::yld:
        return {"ylz(" + f + ")", n + "遗漏"};
    case kline_type::ylzfd:
        return {"zf(ylz(" + f + "))", n + "遗漏振幅"};
    case kline_type::wsd:
        return {"(" + f + ")%10", n + "尾数"};
    case kline_type::ysd:
        return {"(" + f + ")%" + k_text, n + "除" + k_text + "余数"};
    }
    return {f, n};
}
