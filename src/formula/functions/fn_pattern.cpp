// Pattern functions: sort values into small classes (odd/even, big/small, rise/fall, repeat/
// neighbour, cold/warm/hot, ...) and turn the classes of several values into one number. The fbd_
// functions classify the value that the vertical trend chart puts into the fbd_ context.
#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "core/errors.h"
#include "core/globals.h"
#include "formula/functions/fn_scalar.h"
#include "formula/functions/functions.h"
#include "formula/globals.h"
#include "formula/support/draw_numbers.h"
#include "formula/support/number_class.h"
#include "formula/support/three_stats.h"
#include "formula/tree/cursor.h"
#include "formula/tree/tree_routines.h"
#include "formula/tree/value_slots.h"
#include "formula/tree/walk_cache.h"

namespace {

using values = arg_values;

// ---- Classifiers of one value ----

int32_t cls_dx(int32_t n) {
    return n % 10 <= 4 ? 1 : 0;
}
int32_t cls_jo(int32_t n) {
    return n % 2 == 0 ? 1 : 0;
}
int32_t cls_zh(int32_t n) {
    return is_prime(n) == 0 ? 1 : 0;
}
int32_t cls_yy(int32_t n) {
    return is_yin_tail(n) == 0 ? 1 : 0;
}
int32_t cls_dzx(int32_t n) {
    return n >= 6 ? 0 : (n >= 3 ? 1 : 2);
}
int32_t cls_012l(int32_t n) {
    return n % 3;
}
int32_t cls_sxp(int32_t n, int32_t avg) {
    return avg < n ? 0 : (avg == n ? 2 : 1);
}

int32_t cls_lgc(int32_t n, const values& ref) {
    if (holds(ref, n))
        return 2;
    for (int32_t r : ref)
        if (int64_t(n) - r == 1 || int64_t(r) - n == 1)
            return 0;
    return 1;
}

int32_t cls_fgz(int32_t n, const values& first, const values& second) {
    if (holds(first, n))
        return 0;
    return holds(second, n) ? 1 : 2;
}

// ---- Turning classes into one number ----

// Ordered code of three classes, or else of the first two (base 2 or 3); a lone class is its own
// code and no class gives 0.
int32_t ordered_code(const values& c, bool three_classes) {
    const int32_t b = three_classes ? 3 : 2;
    if (c.size() == 3)
        return c[0] * b * b + c[1] * b + c[2];
    if (c.size() >= 2)
        return c[0] * b + c[1];
    return c.empty() ? 0 : c[0];
}

// Position of the sorted classes, read as decimal digits, in the table of unordered combinations:
// of the three classes when there are exactly three, else of the first two (a lone class stands
// alone). A class outside the table's digits (a negative remainder) finds nothing: -1.
int32_t unordered_index(const values& c, bool three_classes) {
    static constexpr int32_t two_of_two[] = {0, 1, 11};
    static constexpr int32_t two_of_three[] = {0, 1, 11, 111};
    static constexpr int32_t three_of_two[] = {0, 1, 2, 11, 12, 22};
    static constexpr int32_t three_of_three[] = {0, 1, 2, 11, 12, 22, 111, 112, 122, 222};
    if (c.empty())
        return 0;
    values s(c.begin(), c.begin() + (c.size() == 3 ? 3 : std::min<size_t>(c.size(), 2)));
    std::sort(s.begin(), s.end());
    int32_t code = 0;
    for (int32_t d : s)
        code = code * 10 + d;
    std::span<const int32_t> table;
    if (s.size() == 3)
        table =
            three_classes ? std::span<const int32_t>(three_of_three) : std::span<const int32_t>(two_of_three);
    else
        table = three_classes ? std::span<const int32_t>(three_of_two) : std::span<const int32_t>(two_of_two);
    const auto it = std::find(table.begin(), table.end(), code);
    return it == table.end() ? -1 : static_cast<int32_t>(it - table.begin());
}

// The modes of the list functions: 0 ordered code, 1 unordered index, 2 the class of value p,
// 3 the number of values in class p - 1. Mode 2 with p outside the values raises range_error;
// any other mode gives 0.
int32_t by_mode(const values& c, bool three_classes, int32_t mode, int32_t p) {
    switch (mode) {
    case 0:
        return ordered_code(c, three_classes);
    case 1:
        return unordered_index(c, three_classes);
    case 2:
        if (p < 1 || p > static_cast<int32_t>(c.size()))
            throw range_error();
        return c[p - 1];
    case 3:
        return static_cast<int32_t>(std::count(c.begin(), c.end(), int64_t(p) - 1));
    default:
        return 0;
    }
}

// ---- Values at other records ----

// Values of arguments first..last on record rec, the cursor placed there afresh and put back.
values args_at(const tbtreenode& node, int first, int last, int32_t rec) {
    cursor_guard g;
    g.table().set_rec_no(rec);
    values v;
    eval_args(node, first, last, v);
    return v;
}

// The record n periods back from rec, clamped at record 1 (a step back on record 1 stays there).
int32_t rec_back(int32_t rec, int32_t n) {
    return rec_moved_by(*work_dm, rec, -int64_t(n));
}
int32_t current_rec() {
    return work_dm->rec_no();
}

// Tail counters of f1, f2, f3 (arguments 1..3) over up to periods records from record start back.
// Count rule 1 counts every tail; any other rule a tail once per record.
std::array<int32_t, 10> tail_counts(const tbtreenode& node, int32_t start, int32_t rule, int32_t periods) {
    if (rule < 0 || rule > 255)
        throw range_error();
    std::array<int32_t, 10> counter{};
    cursor_guard g;
    for (int32_t i = 0; i < periods && start - i >= 1; ++i) {
        g.table().set_rec_no(start - i);
        std::array<uint8_t, 10> seen{};
        for (int a = 1; a <= 3; ++a) {
            const int32_t t = tail_slot(node.arg(a));
            if (rule == 1)
                ++counter[t];
            else if (!seen[t]++)
                ++counter[t];
        }
    }
    return counter;
}

int32_t average_of(const values& v) {
    return rounded_quotient(checked_sum(v), static_cast<int64_t>(v.size()));
}

// ---- List functions: x1..xk, mode, p ----

enum class list_class { dx, jo, zh, yy, sj, dzx, l012, spj, lgc, fgz };

template <list_class K> class list_pattern : public tbtreenode {
public:
    int32_t evaluate() override {
        const int k = arg_count() - 2;
        values x;
        eval_args(*this, 1, k, x);
        const int32_t mode = arg(k + 1), p = arg(k + 2);
        const int32_t rec = current_rec();
        values prev, prev2;
        if constexpr (K == list_class::lgc || K == list_class::fgz)
            prev = args_at(*this, 1, k, rec_back(rec, 1));
        if constexpr (K == list_class::fgz)
            prev2 = args_at(*this, 1, k, rec_back(rec, 2));
        values c(k);
        for (int i = 0; i < k; ++i) {
            switch (K) {
            case list_class::dx:
                c[i] = cls_dx(x[i]);
                break;
            case list_class::jo:
                c[i] = cls_jo(x[i]);
                break;
            case list_class::zh:
                c[i] = cls_zh(x[i]);
                break;
            case list_class::yy:
                c[i] = cls_yy(x[i]);
                break;
            case list_class::sj:
                c[i] = gs_sj(*args[i]);
                break;
            case list_class::dzx:
                c[i] = cls_dzx(x[i]);
                break;
            case list_class::l012:
                c[i] = cls_012l(x[i]);
                break;
            case list_class::spj:
                c[i] = gs_spj(*args[i]);
                break;
            case list_class::lgc:
                c[i] = cls_lgc(x[i], prev);
                break;
            case list_class::fgz:
                c[i] = cls_fgz(x[i], prev, prev2);
                break;
            }
        }
        constexpr bool three = K == list_class::dzx || K == list_class::l012 || K == list_class::spj ||
                               K == list_class::lgc || K == list_class::fgz;
        return by_mode(c, three, mode, p);
    }
};

class tbtreenode_e_dx final : public list_pattern<list_class::dx> {};
class tbtreenode_e_jo final : public list_pattern<list_class::jo> {};
class tbtreenode_e_zh final : public list_pattern<list_class::zh> {};
class tbtreenode_e_yy final : public list_pattern<list_class::yy> {};
class tbtreenode_e_sj final : public list_pattern<list_class::sj> {};
class tbtreenode_e_dzx final : public list_pattern<list_class::dzx> {};
class tbtreenode_e_012l final : public list_pattern<list_class::l012> {};
class tbtreenode_e_spj final : public list_pattern<list_class::spj> {};
class tbtreenode_e_lgc final : public list_pattern<list_class::lgc> {};
class tbtreenode_e_fgz final : public list_pattern<list_class::fgz> {};

// e_sxp(x1, x2, x3, mode, p): above/equal/below the average of the three.
class tbtreenode_e_sxp final : public tbtreenode {
public:
    int32_t evaluate() override {
        values x;
        eval_args(*this, 1, 3, x);
        const int32_t mode = arg(4), p = arg(5);
        const int32_t avg = average_of(x);
        const values c = {cls_sxp(x[0], avg), cls_sxp(x[1], avg), cls_sxp(x[2], avg)};
        return by_mode(c, true, mode, p);
    }
};

// e_lwr(f1, f2, f3, mode, p, count rule, periods, cold, hot): cold/warm/hot classes of the tails of
// the three values over the periods before the current one.
class tbtreenode_e_lwr final : public tbtreenode {
public:
    int32_t evaluate() override {
        values x;
        eval_args(*this, 1, 3, x);
        const int32_t mode = arg(4), p = arg(5), rule = arg(6), periods = arg(7), cold = arg(8), hot = arg(9);
        // One walk gives the counters of all three values.
        const auto counter = tail_counts(*this, current_rec() - 1, rule, periods);
        values c(3);
        for (int i = 0; i < 3; ++i)
            c[i] = lwr_class_of(counter[tail_slot(x[i])], cold, hot);
        // Further arguments after the ninth make it a two-value call; mode 2 still picks any of the
        // three.
        if (mode != 2 && arg_count() != 9)
            c.pop_back();
        return by_mode(c, true, mode, p);
    }
};

// ---- Shapes of two or three indicators ----

// Modes 0..21 of e_2zbxt and e_3zbxt over the values of arguments 1..n (n = 2 or 3): mode / 2 picks
// the classes, an even mode gives the ordered code and an odd one the unordered index.
int32_t shape(const tbtreenode& node, const values& x, int32_t mode) {
    const int32_t rec = current_rec();
    const int n = static_cast<int>(x.size());
    auto previous = [&](int back) { return args_at(node, 1, n, rec_back(rec, back)); };
    values c(n);
    bool three = true;
    switch (mode / 2) {
    case 0:
        std::transform(x.begin(), x.end(), c.begin(), cls_jo);
        three = false;
        break;
    case 1:
        std::transform(x.begin(), x.end(), c.begin(), cls_zh);
        three = false;
        break;
    case 2:
        std::transform(x.begin(), x.end(), c.begin(), [](int32_t v) { return cls_dx(v % 10); });
        three = false;
        break;
    case 3:
        std::transform(x.begin(), x.end(), c.begin(), [](int32_t v) { return cls_dzx(v % 10); });
        break;
    case 4:
        std::transform(x.begin(), x.end(), c.begin(), cls_012l);
        break;
    case 5: {
        const values p1 = previous(1), p2 = previous(2);
        std::transform(x.begin(), x.end(), c.begin(), [&](int32_t v) { return cls_fgz(v, p1, p2); });
        break;
    }
    case 6: {
        const values p1 = previous(1);
        std::transform(x.begin(), x.end(), c.begin(), [&](int32_t v) { return cls_lgc(v, p1); });
        break;
    }
    case 7:
        std::transform(x.begin(), x.end(), c.begin(), cls_yy);
        three = false;
        break;
    case 8:
        for (int i = 0; i < n; ++i)
            c[i] = gs_sj(*node.args[i]);
        three = false;
        break;
    case 9:
        for (int i = 0; i < n; ++i)
            c[i] = gs_spj(*node.args[i]);
        break;
    case 10: {
        const int32_t avg = average_of(x);
        std::transform(x.begin(), x.end(), c.begin(), [avg](int32_t v) { return cls_sxp(v, avg); });
        break;
    }
    }
    return mode % 2 == 0 ? ordered_code(c, three) : unordered_index(c, three);
}

// e_2zbxt(f1, f2, mode 0..21): shape of two indicators.
class tbtreenode_e_2zbxt final : public tbtreenode {
public:
    int32_t evaluate() override {
        values x;
        eval_args(*this, 1, 2, x);
        const int32_t mode = arg(3);
        return mode >= 0 && mode <= 21 ? shape(*this, x, mode) : 0;
    }
};

// e_3zbxt(f1, f2, f3, mode 0..38): shape of three indicators, or a statistic of the three or of
// their pairs with the values one record earlier.
class tbtreenode_e_3zbxt final : public tbtreenode {
public:
    int32_t evaluate() override {
        values x;
        eval_args(*this, 1, 3, x);
        const int32_t mode = arg(4);
        if (mode >= 0 && mode <= 21)
            return shape(*this, x, mode);
        const int32_t a = x[0], b = x[1], c = x[2];
        switch (mode) {
        case 22:
            return three_gap_diff(a, b, c);
        case 23:
            return three_weighted_sum(a, b, c);
        case 24:
            return three_gap_pattern(a, b, c);
        case 25: {
            const values p = previous();
            return static_cast<int32_t>(
                std::count_if(x.begin(), x.end(), [&p](int32_t v) { return holds(p, v); }));
        }
        case 26:
            return three_max_gap(a, b, c);
        case 27:
            return three_span(a, b, c);
        case 28:
            return three_mean(a, b, c);
        case 29:
            return three_max(a, b, c);
        case 30:
            return three_mid(a, b, c);
        case 31:
            return three_min(a, b, c);
        case 32:
            return three_sum(a, b, c);
        case 33:
            return three_sum_tail(a, b, c);
        case 34:
            return same_count(x, [](int32_t v) { return cls_jo(v); });
        case 35:
            return same_count(x, [](int32_t v) { return is_prime(v); });
        case 36:
            return same_count(x, [](int32_t v) { return v % 3; });
        case 37:
            return same_count(x, [](int32_t v) { return int32_t(v % 10 < 5); });
        case 38:
            return same_count(x, [](int32_t v) { return v; });
        default:
            return 0;
        }
    }

private:
    values previous() const { return args_at(*this, 1, 3, rec_back(current_rec(), 1)); }

    // Positions at which the value and the same argument one record earlier agree on key.
    template <class Key> int32_t same_count(const values& x, Key key) const {
        const values p = previous();
        int32_t n = 0;
        for (int i = 0; i < 3; ++i)
            n += key(x[i]) == key(p[i]);
        return n;
    }
};

// e_3zbtz(a, b, c, mode 0..4): special forms of three values.
class tbtreenode_e_3zbtz final : public tbtreenode {
public:
    int32_t evaluate() override {
        const int32_t a = arg(1), b = arg(2), c = arg(3), mode = arg(4);
        switch (mode) {
        case 0:
            if (a == b && b == c)
                return 4;
            if (a == b)
                return 3;
            if (b == c)
                return 1;
            if (a == c)
                return 2;
            return 5;
        case 1: {
            // A distance of 9 counts as 1 (neighbours across the 9/0 wrap).
            auto near = [](int64_t d) { return d == 9 ? 1 : d; };
            const int64_t f = near(dist(b, a)), h = near(dist(c, b)), o = near(dist(c, a));
            const int u = (f == 1) + (h == 1) + (o == 1);
            if (u == 0)
                return 7;
            if (u == 1)
                return f == 1 ? 4 : (h == 1 ? 5 : 6);
            if (f == h)
                return 1;
            return f != 0 && h != 0 && o != 0 ? 2 : 3;
        }
        case 2: {
            const int twos = (dist(b, a) == 2) + (dist(c, b) == 2) + (dist(c, a) == 2);
            return twos == 3 ? 0 : twos + 1;
        }
        case 3:
            if (a < b && b < c)
                return 1;
            if (a > b && b > c)
                return 2;
            if (b < a && b < c)
                return 3;
            if (b > a && b > c)
                return 4;
            if (a == b && b == c)
                return 5;
            return 6;
        case 4: {
            const int32_t d = checked_add(checked_add(checked_mul(a, 100), checked_mul(b, 10)), c);
            return d < 250 ? 1 : (d < 500 ? 2 : (d < 750 ? 3 : 4));
        }
        default:
            return 0;
        }
    }

private:
    static int64_t dist(int32_t x, int32_t y) { return x > y ? int64_t(x) - y : int64_t(y) - x; }
};

// ---- Distribution-chart functions: classify fbd_cur_value ----
// Their values depend on the chart's fbd_ context as well as on the record; the walks' store is
// bound to that context (walk_cache.h).

class tbtreenode_fbd_dx final : public tbtreenode {
public:
    int32_t evaluate() override { return fbd_cur_value < 5 ? 1 : 0; }
};
class tbtreenode_fbd_jo final : public tbtreenode {
public:
    int32_t evaluate() override { return cls_jo(fbd_cur_value); }
};
class tbtreenode_fbd_zh final : public tbtreenode {
public:
    int32_t evaluate() override { return cls_zh(fbd_cur_value); }
};
class tbtreenode_fbd_yy final : public tbtreenode {
public:
    int32_t evaluate() override { return cls_yy(fbd_cur_value); }
};
class tbtreenode_fbd_dzx final : public tbtreenode {
public:
    int32_t evaluate() override { return cls_dzx(fbd_cur_value); }
};
class tbtreenode_fbd_012l final : public tbtreenode {
public:
    int32_t evaluate() override { return cls_012l(fbd_cur_value); }
};

// The numbers of a draw: values and the classified value must be 0..80.
int32_t drawn_number(int32_t v) {
    if (v < 0 || v > 80)
        throw range_error();
    return v;
}

// fbd_regular(x1..xk): 0, 1 or 2 as the value occurs at most once, twice, or more often among the
// arguments; 0 for picked cells.
class tbtreenode_fbd_regular final : public tbtreenode {
public:
    int32_t evaluate() override {
        if (fbd_active == 1)
            return 0;
        const int32_t w = drawn_number(fbd_cur_value);
        int32_t n = 0;
        for (int i = 1; i <= arg_count(); ++i)
            n += drawn_number(arg(i)) == w;
        return n <= 1 ? 0 : (n == 2 ? 1 : 2);
    }
};

// fbd_sxp(f1, f2, f3): the value against the average of the picked values, or of f1..f3 at the
// current record for drawn records.
class tbtreenode_fbd_sxp final : public tbtreenode {
public:
    int32_t evaluate() override {
        const int32_t w = fbd_cur_value;
        if (fbd_active != 1) {
            values f;
            eval_args(*this, 1, 3, f);
            return cls_sxp(w, average_of(f));
        }
        const int32_t lo = fbd_cur_index, hi = fbd_range_max;
        if (lo <= hi && (lo < 0 || hi >= FBD_VALUE_SLOTS))
            throw range_error();
        int64_t sum = 0, count = 0;
        for (int32_t v = lo; v <= hi; ++v)
            if (fbd_selected[v]) {
                sum += v;
                ++count;
            }
        // Nothing picked: there is no average to compare with.
        if (count == 0)
            return 0;
        return cls_sxp(w, rounded_quotient(sum, count));
    }
};

// The record the distribution functions look back from: one before the current record for drawn
// records, the last record for picked cells (the coming period follows it).
int32_t fbd_reference_rec() {
    if (fbd_active == 1)
        return std::max<int32_t>(work_dm->record_count(), 1);
    return rec_back(current_rec(), 1);
}

// fbd_lgc(f1..fk): repeat/neighbour/isolated against the arguments at the reference record.
class tbtreenode_fbd_lgc final : public tbtreenode {
public:
    int32_t evaluate() override {
        return cls_lgc(fbd_cur_value, args_at(*this, 1, arg_count(), fbd_reference_rec()));
    }
};

// fbd_fgz(f1..fk): repeat/skip/other against the arguments at the reference record and one record
// before it.
class tbtreenode_fbd_fgz final : public tbtreenode {
public:
    int32_t evaluate() override {
        const int32_t r = fbd_reference_rec();
        const values first = args_at(*this, 1, arg_count(), r);
        const values second = args_at(*this, 1, arg_count(), rec_back(r, 1));
        return cls_fgz(fbd_cur_value, first, second);
    }
};

// fbd_lwr(f1, f2, f3, count rule, periods, cold, hot): cold/warm/hot class of the value's tail over
// the periods before the current record, or ending with the last record for picked cells.
class tbtreenode_fbd_lwr final : public tbtreenode {
public:
    int32_t evaluate() override {
        const int32_t rule = arg(4), periods = arg(5), cold = arg(6), hot = arg(7);
        const int32_t start = fbd_active == 1 ? work_dm->record_count() : current_rec() - 1;
        const auto counter = tail_counts(*this, start, rule, periods);
        return lwr_class_of(counter[tail_slot(fbd_cur_value)], cold, hot);
    }
};

const function_def defs[] = {
    {"e_2zbxt", 3, make_node<tbtreenode_e_2zbxt>, true},
    {"e_3zbxt", 4, make_node<tbtreenode_e_3zbxt>, true},
    {"e_dx", 2, make_node<tbtreenode_e_dx>},
    {"e_jo", 2, make_node<tbtreenode_e_jo>},
    {"e_zh", 2, make_node<tbtreenode_e_zh>},
    {"e_sj", 2, make_node<tbtreenode_e_sj>, true},
    {"e_yy", 2, make_node<tbtreenode_e_yy>},
    {"e_spj", 2, make_node<tbtreenode_e_spj>, true},
    {"e_dzx", 2, make_node<tbtreenode_e_dzx>},
    {"e_012l", 2, make_node<tbtreenode_e_012l>},
    {"e_sxp", 5, make_node<tbtreenode_e_sxp>},
    {"e_lgc", 2, make_node<tbtreenode_e_lgc>, true},
    {"e_fgz", 2, make_node<tbtreenode_e_fgz>, true},
    {"e_lwr", 9, make_node<tbtreenode_e_lwr>, true},
    {"e_3zbtz", 4, make_node<tbtreenode_e_3zbtz>},
    {"fbd_lgc", 1, make_node<tbtreenode_fbd_lgc>, true},
    {"fbd_fgz", 1, make_node<tbtreenode_fbd_fgz>, true},
    {"fbd_lwr", 7, make_node<tbtreenode_fbd_lwr>, true},
    {"fbd_sxp", 3, make_node<tbtreenode_fbd_sxp>},
    {"fbd_dzx", 0, make_node<tbtreenode_fbd_dzx>},
    {"fbd_012l", 0, make_node<tbtreenode_fbd_012l>},
    {"fbd_regular", 1, make_node<tbtreenode_fbd_regular>},
    {"fbd_dx", 0, make_node<tbtreenode_fbd_dx>},
    {"fbd_jo", 0, make_node<tbtreenode_fbd_jo>},
    {"fbd_zh", 0, make_node<tbtreenode_fbd_zh>},
    {"fbd_yy", 0, make_node<tbtreenode_fbd_yy>},
};

} // namespace

std::span<const function_def> pattern_functions() {
    return defs;
}
