#include "formula/functions/fn_scalar.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "core/convert.h"
#include "core/errors.h"
#include "core/globals.h"
#include "formula/functions/functions.h"
#include "formula/indicators/indicators.h"
#include "formula/support/number_class.h"
#include "formula/tree/cursor.h"
#include "formula/tree/tree_routines.h"

int32_t rounded_quotient(int64_t a, int64_t b) {
    if (b == 0)
        throw zero_divide_error();
    // Exact enough in double: a quotient of 32-bit values never lies closer to a half than 1/2b,
    // far above the rounding error.
    const double r = std::trunc(double(a) / double(b) + 0.5);
    if (r < INT32_MIN || r > INT32_MAX)
        throw range_error();
    return static_cast<int32_t>(r);
}

namespace {

// The most values mid keeps.
constexpr int MID_MAX_VALUES = 101;

} // namespace

// ---- Choices among the arguments ----

int32_t tbtreenode_max::evaluate() {
    int32_t m = -999999999;
    for (auto& a : args) {
        const int32_t v = a->evaluate();
        if (v > m)
            m = v;
    }
    return m;
}

int32_t tbtreenode_min::evaluate() {
    int32_t m = 999999999;
    for (auto& a : args) {
        const int32_t v = a->evaluate();
        if (v < m)
            m = v;
    }
    return m;
}

int32_t tbtreenode_mid::evaluate() {
    std::array<int32_t, MID_MAX_VALUES> values{};
    int n = 0;
    float sum = 0; // single precision, each addition rounded to it
    for (auto& a : args) {
        const int32_t v = a->evaluate();
        if (n == MID_MAX_VALUES)
            throw range_error();
        values[n++] = v;
        sum = static_cast<float>(double(sum) + double(v));
    }
    const float mean = sum / static_cast<float>(n);
    // The first value closest to the mean. Starting from no bound (rather than 1e9) gives the
    // same answer whenever some value lies within 1e9 of the mean and the closest value when
    // none does.
    float best = INFINITY;
    int32_t result = values[0];
    for (int i = 0; i < n; ++i) {
        const double d = std::fabs(double(values[i]) - double(mean));
        if (d < best) {
            result = values[i];
            best = static_cast<float>(d);
        }
    }
    return result;
}

int32_t tbtreenode_aver::evaluate() {
    int32_t sum = 0;
    for (auto& a : args)
        sum = checked_add(sum, a->evaluate());
    return rounded_quotient(sum, arg_count());
}

int32_t tbtreenode_if::evaluate() {
    return arg(1) != 0 ? arg(2) : arg(3);
}

int32_t tbtreenode_in::evaluate() {
    const int32_t x = arg(1);
    const int n = arg_count();
    if (n == 1)
        return 1;
    for (int i = 2; i <= n; ++i)
        if (arg(i) == x)
            return 1;
    return 0;
}

int32_t tbtreenode_index::evaluate() {
    const int32_t x = arg(1);
    const int n = arg_count();
    for (int i = 2; i <= n; ++i)
        if (arg(i) == x)
            return i - 1;
    return 0;
}

int32_t tbtreenode_range::evaluate() {
    const int32_t x = arg(1);
    const int32_t lo = arg(2);
    const int32_t hi = arg(3);
    return lo <= x && x <= hi ? 1 : 0;
}

int32_t tbtreenode_round::evaluate() {
    const int32_t a = arg(1);
    const int32_t b = arg(2);
    return rounded_quotient(a, b);
}

int32_t tbtreenode_abs::evaluate() {
    return checked_abs(arg(1));
}

int32_t tbtreenode_rc::evaluate() {
    const int32_t a = arg(1);
    const int32_t b = arg(2);
    return b != 0 ? checked_add(a, 2) : a;
}

// ---- Shape classes of one value (remainders keep the sign of the value) ----

int32_t tbtreenode_jo::evaluate() {
    return arg(1) % 2 == 0 ? 1 : 0;
}

int32_t tbtreenode_zh::evaluate() {
    return is_prime(arg(1)) ? 0 : 1;
}

int32_t tbtreenode_dx::evaluate() {
    return arg(1) % 10 < 5 ? 1 : 0;
}

int32_t tbtreenode_dzx::evaluate() {
    const int32_t t = arg(1) % 10;
    if (t > 5)
        return 0;
    return t >= 3 ? 1 : 2;
}

int32_t tbtreenode_yy::evaluate() {
    // By the tail digit, so -10 (tail 0) is yin like 10; the tails -1..-9 of other negative
    // values are none of 0, 3, 4, 6, 7 and give 1.
    switch (arg(1) % 10) {
    case 0:
    case 3:
    case 4:
    case 6:
    case 7:
        return 0;
    default:
        return 1;
    }
}

// ---- Per-year groups ----

namespace {

// The year of a period number: more than seven digits lead with a two-digit year (up to 50 in
// the 2000s), otherwise the first four digits are the year.
std::optional<int32_t> year_of_period(int32_t period) {
    const std::string text = std::to_string(period);
    if (text.size() > 7) {
        const auto yy = try_str_to_int(std::string_view(text).substr(0, 2));
        if (!yy)
            return std::nullopt;
        return *yy <= 50 ? 2000 + *yy : 1900 + *yy;
    }
    return try_str_to_int(std::string_view(text).substr(0, 4));
}

} // namespace

int32_t group_of_number(const property_table& table, int32_t x) {
    const t_s_dm& dm = *work_dm;
    if (table.empty() || dm.rec_no() < 1 || dm.rec_no() > dm.record_count())
        return 0;
    const auto year = year_of_period(dm.field(0));
    if (!year)
        return 0;
    const property_year* entry = &table.back();
    if (*year < table.front().year) {
        entry = &table.front();
    } else {
        for (const property_year& y : table)
            if (y.year == *year) {
                entry = &y;
                break;
            }
    }
    const int groups = std::clamp(entry->group_count, 0, PROPERTY_MAX_GROUPS);
    for (int k = 0; k < groups; ++k) {
        const property_group& g = entry->groups[k];
        const int n = std::clamp(g.count, 0, PROPERTY_MAX_NUMBERS);
        for (int i = 0; i < n; ++i)
            if (g.numbers[i] == x)
                return k + 1;
    }
    return 0;
}

int32_t wh_group_of_number(int32_t x) {
    return group_of_number(property_wh, x);
}
int32_t sx_group_of_number(int32_t x) {
    return group_of_number(property_sx, x);
}

int32_t tbtreenode_wh::evaluate() {
    return wh_group_of_number(arg(1)) - 1;
}
int32_t tbtreenode_sx::evaluate() {
    return sx_group_of_number(arg(1)) - 1;
}

// ---- Group test over the current draw ----

int32_t tbtreenode_fw_ljfs::evaluate() {
    const t_s_dm& dm = *work_dm;
    const int m = std::clamp(main_count, 0, 20);
    std::array<bool, 21> used{};
    int32_t group = 1;  // l: the group the values belong to
    int32_t sought = 1; // j: the first group not matched yet
    int32_t matched = 0;
    for (auto& a : args) {
        const int32_t v = a->evaluate();
        if (v == JGF_VALUE) {
            ++group;
            continue;
        }
        if (sought != group)
            continue;
        for (int pos = 1; pos <= m; ++pos) {
            if (!used[pos] && dm.field(pos) == v) {
                used[pos] = true;
                ++sought;
                ++matched;
                break;
            }
        }
    }
    return matched == m ? 0 : 1;
}

// ---- Time functions: each walks by record number and leaves the cursor where it found it ----

int32_t tbtreenode_ref::evaluate() {
    return eval_periods_back(*args[0], arg(2));
}

namespace {

// The first record of the window of sum, count and ma: n periods up to the current one, from
// record 1 when n = 0. A negative n counts as 1 (the walk would never reach the current record).
int32_t window_start(const t_s_dm& dm, int32_t rec, int32_t n) {
    if (n == 0)
        return 1;
    return rec_moved_by(dm, rec, 1 - int64_t(std::max(n, 1)));
}

// Calls f with the value of x at every record of the window, oldest first.
template <class F> void walk_window(tbtreenode& x, int32_t n, F&& f) {
    cursor_guard g;
    t_s_dm& dm = g.table();
    const int32_t cur = g.rec();
    for (int32_t r = window_start(dm, cur, n);; ++r) {
        f(eval_on(dm, x, r));
        if (r >= cur)
            break;
    }
}

int32_t window_sum(tbtreenode& x, int32_t n) {
    int32_t sum = 0;
    walk_window(x, n, [&](int32_t v) { sum = checked_add(sum, v); });
    return sum;
}

} // namespace

int32_t tbtreenode_sum::evaluate() {
    return window_sum(*args[0], arg(2));
}

int32_t tbtreenode_count::evaluate() {
    int32_t count = 0;
    walk_window(*args[0], arg(2), [&](int32_t v) { count += v != 0; });
    return count;
}

int32_t tbtreenode_ma::evaluate() {
    const int32_t n = arg(2);
    const int32_t sum = window_sum(*args[0], n);
    // The divisor is n even when fewer periods exist; n = 0 raises after the walk.
    return rounded_quotient(sum, n < 0 ? 1 : n);
}

namespace {

// Periods since x last had its current value v, at most limit (no limit when negative).
int32_t periods_since(tbtreenode& x, int32_t v, int32_t limit) {
    cursor_guard g;
    t_s_dm& dm = g.table();
    const int32_t low = limit < 0 ? 1 : static_cast<int32_t>(std::max<int64_t>(1, int64_t(g.rec()) - limit));
    return records_before_value(reinterpret_cast<uintptr_t>(&x), g.rec() - 1, low, v,
                                [&](int32_t r) { return walk_step{eval_on(dm, x, r)}; });
}

} // namespace

int32_t tbtreenode_ylz::evaluate() {
    return periods_since(*args[0], arg(1), -1);
}

int32_t tbtreenode_ylz_limit::evaluate() {
    const int32_t v = arg(1);
    const int32_t k = arg(2);
    return periods_since(*args[0], v, k);
}

int32_t tbtreenode_zf::evaluate() {
    const auto [p, c] = previous_then_current(*args[0]);
    return checked_abs(checked_sub(c, p));
}

int32_t tbtreenode_sj::evaluate() {
    return gs_sj(*args[0]);
}

int32_t tbtreenode_spj::evaluate() {
    return gs_spj(*args[0]);
}

int32_t tbtreenode_lgc::evaluate() {
    const auto [p, c] = previous_then_current(*args[0]);
    if (p == c)
        return 2;
    return checked_abs(checked_sub(c, p)) == 1 ? 0 : 1;
}

int32_t tbtreenode_fgz::evaluate() {
    tbtreenode& x = *args[0];
    const int32_t c = x.evaluate();
    int32_t p1, p2;
    {
        cursor_guard g;
        t_s_dm& dm = g.table();
        const int32_t r1 = rec_moved_by(dm, g.rec(), -1);
        p1 = eval_on(dm, x, r1);
        p2 = eval_on(dm, x, rec_moved_by(dm, r1, -1));
    }
    if (c == p1)
        return 0;
    return c == p2 ? 1 : 2;
}

int32_t tbtreenode_lwr::evaluate() {
    tbtreenode& x = *args[0];
    std::array<int32_t, 10> counters{};
    {
        // The periods before the current one, newest first, at most lwr_zb_qs of them.
        cursor_guard g;
        t_s_dm& dm = g.table();
        for (int32_t r = g.rec() - 1, i = 0; i < lwr_zb_qs && r >= 1; ++i, --r)
            ++counters[tail_slot(eval_on(dm, x, r))];
    }
    const int32_t c = counters[tail_slot(x.evaluate())];
    if (c <= lwr_zb_cold)
        return 0;
    return c < lwr_zb_hot ? 1 : 2;
}

namespace {

const function_def scalar_defs[] = {
    {"abs", 1, &make_node<tbtreenode_abs>},
    {"aver", 1, &make_node<tbtreenode_aver>},
    {"count", 2, &make_node<tbtreenode_count>, true},
    {"dzx", 1, &make_node<tbtreenode_dzx>},
    {"dx", 1, &make_node<tbtreenode_dx>},
    {"fgz", 1, &make_node<tbtreenode_fgz>, true},
    {"fw_ljfs", 1, &make_node<tbtreenode_fw_ljfs>},
    {"if", 3, &make_node<tbtreenode_if>},
    {"in", 1, &make_node<tbtreenode_in>},
    {"index", 1, &make_node<tbtreenode_index>},
    {"jo", 1, &make_node<tbtreenode_jo>},
    {"lgc", 1, &make_node<tbtreenode_lgc>, true},
    {"lwr", 1, &make_node<tbtreenode_lwr>, true},
    {"max", 1, &make_node<tbtreenode_max>},
    {"min", 1, &make_node<tbtreenode_min>},
    {"mid", 1, &make_node<tbtreenode_mid>},
    {"ma", 2, &make_node<tbtreenode_ma>, true},
    {"ref", 2, &make_node<tbtreenode_ref>, true},
    {"rc", 2, &make_node<tbtreenode_rc>},
    {"range", 3, &make_node<tbtreenode_range>},
    {"round", 2, &make_node<tbtreenode_round>},
    {"sum", 2, &make_node<tbtreenode_sum>, true},
    {"sj", 1, &make_node<tbtreenode_sj>, true},
    {"spj", 1, &make_node<tbtreenode_spj>, true},
    {"sx", 1, &make_node<tbtreenode_sx>},
    {"wh", 1, &make_node<tbtreenode_wh>},
    {"ylz", 1, &make_node<tbtreenode_ylz>, true},
    {"ylz_limit", 2, &make_node<tbtreenode_ylz_limit>, true},
    {"yy", 1, &make_node<tbtreenode_yy>},
    {"zf", 1, &make_node<tbtreenode_zf>, true},
    {"zh", 1, &make_node<tbtreenode_zh>},
};

} // namespace

std::span<const function_def> scalar_functions() {
    return scalar_defs;
}
