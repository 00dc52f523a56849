// Combination functions: reduce the values of several arguments, usually indicators of the same
// draw, to one number for the current period.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/convert.h"
#include "core/errors.h"
#include "formula/functions/fn_scalar.h"
#include "formula/functions/functions.h"
#include "formula/indicators/indicators.h"
#include "formula/support/number_class.h"
#include "formula/tree/cursor.h"
#include "formula/tree/value_slots.h"

namespace {

int32_t count_if_values(const arg_values& v, auto pred) {
    return static_cast<int32_t>(std::count_if(v.begin(), v.end(), pred));
}

// Values of arguments 1..m one period back (on record 1 the current ones).
void eval_previous(const tbtreenode& node, int m, arg_values& out) {
    cursor_guard g;
    g.table().set_rec_no(rec_moved_by(g.table(), g.rec(), -1));
    eval_args(node, 1, m, out);
}

// combine(e1..em, code): one of thirty statistics of the values.
class tbtreenode_combine final : public tbtreenode {
public:
    int32_t evaluate() override {
        const int m = arg_count() - 1;
        arg_values v;
        eval_args(*this, 1, m, v);
        const int32_t code = arg(arg_count());
        if (code >= 15 && code <= 26) {
            static constexpr int8_t divisor[12] = {3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 5};
            static constexpr int8_t rest[12] = {0, 1, 2, 0, 1, 2, 3, 0, 1, 2, 3, 4};
            const int32_t d = divisor[code - 15], r = rest[code - 15];
            return count_if_values(v, [d, r](int32_t x) { return x % d == r; });
        }
        switch (code) {
        case 0:
            return count_if_values(v, [](int32_t x) { return x % 2 == 1; });
        case 1:
            return count_if_values(v, [](int32_t x) { return is_prime(x) != 0; });
        case 2:
            return rounded_quotient(checked_sum(v), m);
        case 3: {
            std::array<uint8_t, 10> seen{};
            int32_t n = 0;
            for (int32_t x : v)
                if (!seen[tail_slot(x)]++)
                    ++n;
            return n;
        }
        case 4: {
            value_flags seen{};
            int32_t n = 0;
            for (int32_t x : v)
                if (!seen[value_slot(x)]++)
                    ++n;
            return n;
        }
        case 5: {
            arg_values prev;
            eval_previous(*this, m, prev);
            value_flags seen{};
            for (int32_t x : prev)
                seen[value_slot(x)] = 1;
            return count_if_values(v, [&seen](int32_t x) { return seen[value_slot(x)] != 0; });
        }
        case 6: {
            arg_values prev;
            eval_previous(*this, m, prev);
            int32_t n = 0;
            for (int i = 0; i < m; ++i)
                n += v[i] == prev[i];
            return n;
        }
        case 7: {
            int32_t hi = -1, lo = 9999999;
            for (int32_t x : v) {
                hi = std::max(hi, x);
                lo = std::min(lo, x);
            }
            return checked_sub(hi, lo);
        }
        case 8: {
            int32_t best = -1;
            for (int i = 1; i < m; ++i)
                best = std::max(best, checked_distance(v[i], v[i - 1]));
            return best;
        }
        case 9: {
            int32_t best = 999999;
            for (int i = 1; i < m; ++i)
                best = std::min(best, checked_distance(v[i], v[i - 1]));
            return best;
        }
        case 10: {
            value_flags seen{};
            int32_t n = 0;
            for (int i = 1; i < m; ++i)
                if (!seen[value_slot(checked_distance(v[i], v[i - 1]))]++)
                    ++n;
            return n;
        }
        case 11:
            return count_if_values(v, [](int32_t x) { return x % 10 > 4; });
        case 12:
            return count_if_values(v, [](int32_t x) { return x % 10 > 5; });
        case 13:
            return count_if_values(v, [](int32_t x) { return x % 10 >= 3 && x % 10 <= 5; });
        case 14:
            return count_if_values(v, [](int32_t x) { return x % 10 <= 2; });
        case 27:
            return checked_sum(v);
        case 28:
            return checked_sum(v) % 10;
        case 29: {
            int32_t s = 0;
            for (int32_t x : v)
                s = checked_add(s, x % 10);
            return s;
        }
        default:
            return 0;
        }
    }
};

// combine_filter(c1..cm, lo, hi): 1 when no condition is 0 and lo..hi conditions are 2.
class tbtreenode_combine_filter final : public tbtreenode {
public:
    int32_t evaluate() override {
        const int n = arg_count();
        const int32_t lo = arg(n - 1), hi = arg(n);
        int32_t twos = 0;
        for (int i = 1; i <= n - 2; ++i) {
            const int32_t c = arg(i);
            if (c == 0)
                return 0;
            if (c == 2 && ++twos > hi)
                return 0;
        }
        return twos >= lo ? 1 : 0;
    }
};

// combine_cond(c1..cm, lo, hi): 1 when lo..hi conditions are 0.
class tbtreenode_combine_cond final : public tbtreenode {
public:
    int32_t evaluate() override {
        const int n = arg_count();
        const int32_t lo = arg(n - 1), hi = arg(n);
        int32_t zeros = 0;
        for (int i = 1; i <= n - 2; ++i)
            if (arg(i) == 0 && ++zeros > hi)
                return 0;
        return zeros >= lo ? 1 : 0;
    }
};

// combine_count(e1..em, lo, hi): how many values lie in lo..hi.
class tbtreenode_combine_count final : public tbtreenode {
public:
    int32_t evaluate() override {
        const int n = arg_count();
        arg_values v;
        eval_args(*this, 1, n - 2, v);
        const int32_t lo = arg(n - 1), hi = arg(n);
        return count_if_values(v, [lo, hi](int32_t x) { return lo <= x && x <= hi; });
    }
};

// combine_count_v(e1..em, jgf, w1..wk): how many of the e occur among the w.
class tbtreenode_combine_count_v final : public tbtreenode {
public:
    int32_t evaluate() override {
        arg_values v;
        eval_args(*this, 1, arg_count(), v);
        const auto sep = std::find(v.begin(), v.end(), JGF_VALUE);
        // Every value before the separator indexes a flag, also when no separator follows.
        value_flags found{};
        for (auto it = v.begin(); it != sep; ++it)
            found[value_slot(*it)] = 0;
        if (sep == v.end())
            return 0;
        for (auto it = sep + 1; it != v.end(); ++it)
            found[value_slot(*it)] = 1;
        return static_cast<int32_t>(
            std::count_if(v.begin(), sep, [&found](int32_t x) { return found[x] != 0; }));
    }
};

// combine_hmzh(mode, once, k, x1..xk, e1..em): count (mode 0) or sum (mode 1) of the e that equal a
// listed x.
class tbtreenode_combine_hmzh final : public tbtreenode {
public:
    int32_t evaluate() override {
        const int32_t mode = arg(1), once = arg(2), k = arg(3);
        // The values follow the k listed ones. A list longer than the call leaves no value (result
        // 0); a negative k lists nothing, and one below -3 would put the values before the first
        // argument.
        const int64_t first = 4 + int64_t(k);
        if (first < 1)
            throw range_error();
        // The listed values are the same at every comparison, so each is computed once, when
        // first compared.
        arg_values listed;
        int32_t result = 0;
        for (int64_t i = first; i <= arg_count(); ++i) {
            const int32_t v = arg(static_cast<int>(i));
            for (int j = 0; j < k; ++j) {
                if (j == static_cast<int>(listed.size()))
                    listed.push_back(arg(4 + j));
                if (listed[j] != v)
                    continue;
                if (mode == 0)
                    result = checked_add(result, 1);
                else if (mode == 1)
                    result = checked_add(result, v);
                if (once == 1)
                    break;
            }
        }
        return result;
    }
};

// combine_wdxt(e1..em): the tails written one after another, read as a number, mod 1000.
class tbtreenode_combine_wdxt final : public tbtreenode {
public:
    int32_t evaluate() override {
        std::string text;
        for (int i = 1; i <= arg_count(); ++i)
            text += std::to_string(arg(i) % 10);
        return str_to_int(text) % 1000;
    }
};

const function_def defs[] = {
    {"combine_filter", 2, make_node<tbtreenode_combine_filter>},
    {"combine_cond", 2, make_node<tbtreenode_combine_cond>},
    {"combine", 1, make_node<tbtreenode_combine>, true},
    {"combine_hmzh", 3, make_node<tbtreenode_combine_hmzh>},
    {"combine_count", 2, make_node<tbtreenode_combine_count>},
    {"combine_count_v", 1, make_node<tbtreenode_combine_count_v>},
    {"combine_wdxt", 1, make_node<tbtreenode_combine_wdxt>},
};

} // namespace

std::span<const function_def> combine_functions() {
    return defs;
}
