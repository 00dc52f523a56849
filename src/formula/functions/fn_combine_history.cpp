// Combination functions over earlier periods: follow the values of several arguments back through
// the working table (runs, omissions, counts in a window, pair relations). Every walk goes by
// record number from the record the function was called on, so a value never depends on the
// cursor flags an enclosing function left behind, and the cursor is back on that record at the end.
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "core/errors.h"
#include "core/globals.h"
#include "formula/functions/fn_scalar.h"
#include "formula/functions/functions.h"
#include "formula/tree/cursor.h"
#include "formula/tree/value_slots.h"

namespace {

// Whether one of arguments 1..m equals x at the current record; stops at the first equal one.
bool any_arg_equals(const tbtreenode& node, int m, int32_t x) {
    for (int i = 1; i <= m; ++i)
        if (node.arg(i) == x)
            return true;
    return false;
}

// How many of arguments 1..m equal x at the current record.
int32_t args_equal_count(const tbtreenode& node, int m, int32_t x) {
    int32_t n = 0;
    for (int i = 1; i <= m; ++i)
        n += node.arg(i) == x;
    return n;
}

// Occurrences of x at the current record: every equal argument with style 1, else at most one.
int32_t occurrences(const tbtreenode& node, int m, int32_t x, int32_t style) {
    return style == 1 ? args_equal_count(node, m, x) : int32_t(any_arg_equals(node, m, x));
}

// The argument an index parameter names (1-based); it may name a trailing parameter as well.
int32_t indexed_arg(const tbtreenode& node, int32_t idx) {
    if (idx < 1 || idx > MAX_FUNC_ARGS || idx > node.arg_count())
        throw range_error();
    return node.arg(idx);
}

// combine_ycz(e1..em, x): consecutive earlier periods, from the previous one back, holding x.
class tbtreenode_combine_ycz final : public tbtreenode {
public:
    int32_t evaluate() override {
        const int m = arg_count() - 1;
        const int32_t x = arg(arg_count());
        cursor_guard g;
        int32_t run = 0;
        for (int32_t r = g.rec() - 1; r >= 1; --r) {
            g.table().set_rec_no(r);
            if (!any_arg_equals(*this, m, x))
                break;
            ++run;
        }
        return run;
    }
};

// combine_ycz_hz(e1..em): sum over the arguments of the run of their own current value.
class tbtreenode_combine_ycz_hz final : public tbtreenode {
public:
    int32_t evaluate() override {
        const int m = arg_count();
        arg_values cur;
        eval_args(*this, 1, m, cur);
        arg_values run(m, 0);
        arg_values active(m, 1);
        arg_values seen;
        cursor_guard g;
        // The walk goes on to record 1 after every run has ended: the arguments are evaluated at
        // every earlier period, so an error at any of them is raised.
        for (int32_t r = g.rec() - 1; r >= 1; --r) {
            g.table().set_rec_no(r);
            eval_args(*this, 1, m, seen);
            std::sort(seen.begin(), seen.end());
            for (int k = 0; k < m; ++k) {
                if (!active[k])
                    continue;
                if (std::binary_search(seen.begin(), seen.end(), cur[k]))
                    ++run[k];
                else
                    active[k] = 0;
            }
        }
        return checked_sum(run);
    }
};

// yl_toall(pos): omission of the number in field pos of the current record among the first-area
// numbers of the earlier records.
class tbtreenode_yl_toall final : public tbtreenode {
public:
    int32_t evaluate() override {
        const int32_t pos = arg(1);
        const t_s_dm& dm = *work_dm;
        const int32_t c = dm.field(pos);
        const int numbers = std::clamp<int32_t>(main_count, 0, DM_FIELD_COUNT - 1);
        int32_t gap = 0;
        for (int32_t r = dm.rec_no() - 1; r >= 1; --r) {
            const tdm_rec& rec = dm.record(r);
            if (std::find(rec.fields + 1, rec.fields + 1 + numbers, c) != rec.fields + 1 + numbers)
                break;
            ++gap;
        }
        return gap;
    }
};

// combine_yl_toall(e1..em, idx): omission, from the previous period back, of the current value of
// argument idx among the e.
class tbtreenode_combine_yl_toall final : public tbtreenode {
public:
    int32_t evaluate() override {
        const int m = arg_count() - 1;
        const int32_t x = indexed_arg(*this, arg(arg_count()));
        cursor_guard g;
        int32_t gap = 0;
        for (int32_t r = g.rec() - 1; r >= 1; --r) {
            g.table().set_rec_no(r);
            if (any_arg_equals(*this, m, x))
                break;
            ++gap;
        }
        return gap;
    }
};

// combine_num_ylz(e1..em, x): omission of x among the e, counted from the current period back;
// the current record number when x never occurs.
class tbtreenode_combine_num_ylz final : public tbtreenode {
public:
    int32_t evaluate() override {
        const int m = arg_count() - 1;
        const int32_t x = arg(arg_count());
        cursor_guard g;
        int32_t gap = 0;
        for (int32_t r = g.rec(); r >= 1; --r) {
            g.table().set_rec_no(r);
            if (any_arg_equals(*this, m, x))
                break;
            ++gap;
        }
        return gap;
    }
};

// combine_num_ylz_last(e1..em, x, k): the k-th earlier gap of x (k = 0 the current omission).
class tbtreenode_combine_num_ylz_last final : public tbtreenode {
public:
    int32_t evaluate() override {
        const int m = arg_count() - 2;
        const int32_t x = arg(arg_count() - 1);
        const int32_t k = arg(arg_count());
        if (k < 0)
            return 0;
        cursor_guard g;
        int32_t r = g.rec();
        int32_t gap = 0;
        // Every pass ends one record further back, so the passes stop at record 1 whatever k is.
        for (int64_t pass = 0; pass <= k; ++pass) {
            gap = 0;
            for (; r >= 1; --r) {
                g.table().set_rec_no(r);
                if (any_arg_equals(*this, m, x))
                    break;
                ++gap;
            }
            if (r < 1)
                break;
            --r; // the period before the occurrence found
        }
        return gap;
    }
};

// Counters of the current values of arguments 1..m over the n periods ending with the current
// one (counter must start cleared). Style 1 counts every occurrence; any other style counts a
// value once per period.
void window_counts(const tbtreenode& node, int m, int32_t n, int32_t style, const arg_values& cur,
                   value_counters& counter) {
    for (int32_t v : cur)
        value_slot(v);
    value_flags flag{};
    arg_values vals;
    cursor_guard g;
    for (int32_t i = 0; i < n && g.rec() - i >= 1; ++i) {
        if (i == 0) {
            vals = cur;
        } else {
            g.table().set_rec_no(g.rec() - i);
            eval_args(node, 1, m, vals);
        }
        if (style == 1) {
            for (int32_t v : vals)
                ++counter[value_slot(v)];
        } else {
            for (int32_t v : vals)
                flag[value_slot(v)] = 1;
            for (int32_t c : cur)
                if (flag[c]) {
                    ++counter[c];
                    flag[c] = 0;
                }
        }
    }
}

// combine_cs(e1..em, n, lo, hi, style): how many current values occurred lo..hi times in the last
// n periods, the current one included.
class tbtreenode_combine_cs final : public tbtreenode {
public:
    int32_t evaluate() override {
        const int m = arg_count() - 4;
        arg_values cur;
        eval_args(*this, 1, m, cur);
        const int32_t n = arg(m + 1), lo = arg(m + 2), hi = arg(m + 3), style = arg(m + 4);
        value_counters counter{};
        window_counts(*this, m, n, style, cur, counter);
        return static_cast<int32_t>(std::count_if(
            cur.begin(), cur.end(), [&](int32_t v) { return lo <= counter[v] && counter[v] <= hi; }));
    }
};

// combine_num_cs_hz(e1..em, n, style): sum of the window counts of the current values.
class tbtreenode_combine_num_cs_hz final : public tbtreenode {
public:
    int32_t evaluate() override {
        const int m = arg_count() - 2;
        arg_values cur;
        eval_args(*this, 1, m, cur);
        const int32_t n = arg(m + 1), style = arg(m + 2);
        value_counters counter{};
        window_counts(*this, m, n, style, cur, counter);
        int32_t total = 0;
        for (int32_t v : cur)
            total = checked_add(total, counter[v]);
        return total;
    }
};

// combine_num_cs(e1..em, x, n, style): occurrences of x among the e in the last n periods, the
// current one included.
class tbtreenode_combine_num_cs final : public tbtreenode {
public:
    int32_t evaluate() override {
        const int m = arg_count() - 3;
        const int32_t x = arg(m + 1), n = arg(m + 2), style = arg(m + 3);
        cursor_guard g;
        int32_t total = 0;
        for (int32_t i = 0; i < n && g.rec() - i >= 1; ++i) {
            g.table().set_rec_no(g.rec() - i);
            total = checked_add(total, occurrences(*this, m, x, style));
        }
        return total;
    }
};

// combine_lwr(e1..em, n, cold, hot, style, idx): cold/warm/hot class of argument idx's current
// value by its occurrences in the n periods before the current one.
class tbtreenode_combine_lwr final : public tbtreenode {
public:
    int32_t evaluate() override {
        const int m = arg_count() - 5;
        const int32_t n = arg(m + 1), cold = arg(m + 2), hot = arg(m + 3), style = arg(m + 4);
        const int32_t x = indexed_arg(*this, arg(m + 5));
        cursor_guard g;
        int32_t c = 0;
        for (int32_t i = 1; i <= n && g.rec() - i >= 1; ++i) {
            g.table().set_rec_no(g.rec() - i);
            c = checked_add(c, occurrences(*this, m, x, style));
        }
        return lwr_class_of(c, cold, hot);
    }
};

// How often pairs of tracked values occur together in the n periods before the current one.
// The arguments are evaluated once per period for all pairs together.
class pair_relation {
public:
    // tracked: the values whose pairs are asked for (0..2000 each).
    pair_relation(const tbtreenode& node, int m, int32_t n, int32_t style, const arg_values& tracked)
        : t(static_cast<int>(tracked.size())), counter(t, 0), both(size_t(t) * t, 0) {
        value_counters occ{};
        for (int32_t v : tracked)
            value_slot(v);
        arg_values vals;
        arg_values present;
        cursor_guard g;
        for (int32_t i = 1; i <= n && g.rec() - i >= 1; ++i) {
            g.table().set_rec_no(g.rec() - i);
            eval_args(node, 1, m, vals);
            for (int32_t v : vals)
                ++occ[value_slot(v)];
            present.clear();
            for (int a = 0; a < t; ++a) {
                const int32_t o = occ[tracked[a]];
                if (o == 0)
                    continue;
                present.push_back(a);
                counter[a] += style == 1 ? o : 1;
            }
            for (size_t p = 0; p < present.size(); ++p)
                for (size_t q = p; q < present.size(); ++q)
                    ++both[size_t(present[p]) * t + present[q]];
            for (int32_t v : vals)
                occ[v] = 0;
        }
    }

    // Per cent of joint occurrence of tracked values a and b (a <= b): 200 * both / (count a +
    // count b), rounded; 0 when neither occurs.
    int32_t percent(int a, int b) const {
        const int64_t d = int64_t(counter[a]) + counter[b];
        if (d == 0)
            return 0;
        return rounded_quotient(200 * int64_t(both[size_t(a) * t + b]), d);
    }

private:
    int t;
    std::vector<int64_t> counter;
    std::vector<int32_t> both; // t by t, pair (a, b) at a * t + b
};

// combine_relation(e1..em, x, y, n, style).
class tbtreenode_combine_relation final : public tbtreenode {
public:
    int32_t evaluate() override {
        const int m = arg_count() - 4;
        const int32_t style = arg(m + 4), n = arg(m + 3), x = arg(m + 1), y = arg(m + 2);
        value_slot(x);
        value_slot(y);
        if (x == y)
            return pair_relation(*this, m, n, style, {x}).percent(0, 0);
        return pair_relation(*this, m, n, style, {x, y}).percent(0, 1);
    }
};

// The relation percentage of every pair of positions i < j of the current values.
template <class Visit>
void for_each_pair_percent(const tbtreenode& node, int m, int32_t n, int32_t style, Visit visit) {
    arg_values cur;
    eval_args(node, 1, m, cur);
    if (m < 2)
        return;
    arg_values distinct;
    for (int32_t v : cur)
        if (std::find(distinct.begin(), distinct.end(), value_slot(v)) == distinct.end())
            distinct.push_back(v);
    const pair_relation rel(node, m, n, style, distinct);
    auto index = [&distinct](int32_t v) {
        return static_cast<int>(std::find(distinct.begin(), distinct.end(), v) - distinct.begin());
    };
    for (int i = 0; i < m; ++i)
        for (int j = i + 1; j < m; ++j) {
            const int a = index(cur[i]), b = index(cur[j]);
            visit(rel.percent(std::min(a, b), std::max(a, b)));
        }
}

// combine_relation_hz(e1..em, n, style): sum of the percentages of all pairs of current values.
class tbtreenode_combine_relation_hz final : public tbtreenode {
public:
    int32_t evaluate() override {
        const int m = arg_count() - 2;
        const int32_t n = arg(m + 1), style = arg(m + 2);
        int32_t total = 0;
        for_each_pair_percent(*this, m, n, style, [&total](int32_t p) { total = checked_add(total, p); });
        return total;
    }
};

// combine_relation_count(e1..em, p, n, style): pairs of current values whose percentage is p.
class tbtreenode_combine_relation_count final : public tbtreenode {
public:
    int32_t evaluate() override {
        const int m = arg_count() - 3;
        const int32_t p = arg(m + 1), n = arg(m + 2), style = arg(m + 3);
        int32_t count = 0;
        for_each_pair_percent(*this, m, n, style, [&count, p](int32_t q) { count += q == p; });
        return count;
    }
};

const function_def defs[] = {
    {"combine_ycz", 1, make_node<tbtreenode_combine_ycz>, true},
    {"combine_ycz_hz", 1, make_node<tbtreenode_combine_ycz_hz>, true},
    {"combine_yl_toall", 1, make_node<tbtreenode_combine_yl_toall>, true},
    {"combine_cs", 4, make_node<tbtreenode_combine_cs>, true},
    {"combine_lwr", 5, make_node<tbtreenode_combine_lwr>, true},
    {"combine_num_ylz", 1, make_node<tbtreenode_combine_num_ylz>, true},
    {"combine_num_ylz_last", 2, make_node<tbtreenode_combine_num_ylz_last>, true},
    {"combine_num_cs", 3, make_node<tbtreenode_combine_num_cs>, true},
    {"combine_num_cs_hz", 2, make_node<tbtreenode_combine_num_cs_hz>, true},
    {"combine_relation", 4, make_node<tbtreenode_combine_relation>, true},
    {"combine_relation_hz", 2, make_node<tbtreenode_combine_relation_hz>, true},
    {"combine_relation_count", 3, make_node<tbtreenode_combine_relation_count>, true},
    {"yl_toall", 1, make_node<tbtreenode_yl_toall>},
};

} // namespace

std::span<const function_def> combine_history_functions() {
    return defs;
}
