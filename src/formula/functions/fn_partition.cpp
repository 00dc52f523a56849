// Partition, sum and omission functions: zones, ranges, remainders, pairs, neighbours, repeats
// and omissions of the current draw's numbers. Functions that look at earlier draws read those
// records directly (numbers_of_record) or evaluate their subtree with the cursor placed afresh on
// each record, so a value never depends on flags left by an enclosing function, and the cursor
// is always back on its record afterwards.
#include <algorithm>
#include <array>
#include <cstdint>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "core/convert.h"
#include "core/draw/zone_tables.h"
#include "core/errors.h"
#include "core/globals.h"
#include "core/text/number_text.h"
#include "formula/functions/fn_scalar.h"
#include "formula/functions/functions.h"
#include "formula/indicators/indicators.h"
#include "formula/support/draw_numbers.h"
#include "formula/support/number_class.h"
#include "formula/tree/cursor.h"
#include "formula/tree/tree_nodes.h"
#include "formula/tree/value_slots.h"

namespace {

// Zone bounds of e_fq and e_zbfq_auto: k at most 80.
constexpr int32_t ZONE_BOUND_SLOTS = 81;
// Bounds are counted without x, so e_zbfq_custom takes at most 51 values after its first argument
// and a 52nd raises range_error.
constexpr int32_t MAX_CUSTOM_BOUNDS = 51;
constexpr int32_t MAX_PAIR_DIFF = 80;
// Twice MAX_PAIR_DIFF. In pair_node these limits apply to the wanted value and also to the value
// computed for each pair.
constexpr int32_t MAX_PAIR_SUM = 160;
constexpr int32_t MAX_COUNTED_NUMBER = 80; // counters of e_cs
constexpr int32_t MAX_BYTE_NUMBER = 255;   // draws copied as bytes

// Mode 0 counts a number that passes, any other mode adds it.
void accumulate(int32_t& total, int32_t mode, int32_t number) {
    // Numbers 3, 7 and 9 passing give 3 in mode 0 and 19 in any other mode.
    total = checked_add(total, mode == 0 ? 1 : number);
}

// Returns v unchanged when it lies in 0..255 and raises range_error otherwise, so callers can use
// it as a plain check or inline in an expression.
int32_t byte_number(int32_t v) {
    if (v < 0 || v > MAX_BYTE_NUMBER) [[unlikely]]
        throw range_error();
    return v;
}

// Takes 64 bits because the difference of two 32-bit numbers may not fit in 32; callers widen an
// operand before subtracting.
int64_t abs64(int64_t v) {
    return v < 0 ? -v : v;
}

// For each value, its omission counted back from record `from`: 0 when `from` holds it (its
// numbers, or their tails), else the number of records walked back to the latest one that does,
// and `from` when no record 1..from does. One backward walk serves every value and stops once all
// are found.
std::vector<int32_t> omissions_from(int32_t from, std::span<const int32_t> values, bool tails) {
    // Values 0..255 (every drawn number and tail) are looked up in a table, any others by search.
    constexpr int32_t TABLE = 256;
    // Both markers are negative, while a real omission is 0 or more, so one array holds state and
    // result. NOT_ASKED keeps a drawn number nobody asked for from lowering the pending count.
    constexpr int32_t NOT_ASKED = -2, PENDING = -1;
    std::array<int32_t, TABLE> found;
    found.fill(NOT_ASKED);
    std::vector<int32_t> others;
    // Distinct values not yet found. A repeated value must count once only, or the count would
    // never reach 0 and the walk would run on to record 1.
    int32_t pending = 0;
    for (int32_t v : values) {
        if (v >= 0 && v < TABLE) {
            if (found[v] == NOT_ASKED) {
                found[v] = PENDING;
                ++pending;
            }
        } else {
            others.push_back(v);
        }
    }
    // Sorted for the binary searches below, and made unique so that each value has one slot in
    // others_found and one share of pending.
    std::sort(others.begin(), others.end());
    others.erase(std::unique(others.begin(), others.end()), others.end());
    std::vector<int32_t> others_found(others.size(), PENDING);
    pending += static_cast<int32_t>(others.size());
    // With from = 0 no record is read and every value gets 0, which is what e_ylz meets on record
    // 1.
    for (int32_t rec = from; rec >= 1 && pending > 0; --rec) {
        for (int32_t v : numbers_of_record(rec)) {
            const int32_t k = tails ? v % 10 : v;
            // Stays null when the drawn value lies outside the table and was not asked for.
            int32_t* f = nullptr;
            if (k >= 0 && k < TABLE) {
                f = &found[k];
            } else if (!others.empty()) {
                auto it = std::lower_bound(others.begin(), others.end(), k);
                if (it != others.end() && *it == k)
                    f = &others_found[it - others.begin()];
            }
            // The walk goes backward, so the first hit is the latest record holding the value; the
            // PENDING test stops older records from overwriting it. With from = 20 and a latest
            // hit in record 17 the omission is 3.
            if (f && *f == PENDING) {
                *f = from - rec;
                --pending;
            }
        }
    }
    std::vector<int32_t> result;
    result.reserve(values.size());
    for (int32_t v : values) {
        // The search needs no test for a miss: every value outside the table was put into others
        // above. Results follow the order of values, and a repeated value gets its omission each
        // time.
        const int32_t f =
            v >= 0 && v < TABLE
                ? found[v]
                : others_found[std::lower_bound(others.begin(), others.end(), v) - others.begin()];
        // Still negative means that no record 1..from held the value: with from = 20 the omission
        // is 20.
        result.push_back(f < 0 ? from : f);
    }
    return result;
}

int32_t sum_of(const std::vector<int32_t>& v) {
    int32_t total = 0;
    for (int32_t x : v)
        total = checked_add(total, x);
    return total;
}

// Counts or adds the current numbers that fall in zone z when main_min..main_max is cut into k
// zones.
class tbtreenode_e_fq final : public tbtreenode {
public:
    int32_t evaluate() override {
        const int32_t mode = arg(1), k = arg(2), z = arg(3);
        // The zones are cut before z is looked up, so k = 0 is a division error whatever z is.
        std::array<int32_t, ZONE_BOUND_SLOTS> bounds{};
        split_range_into_zones(k, main_min, main_max, bounds);
        if (z < 1 || z >= ZONE_BOUND_SLOTS) [[unlikely]]
            throw range_error();
        // A zone past the k computed ones holds nothing.
        if (z > k)
            return 0;
        // bounds[j] is the last number of zone j, so a zone starts one past the bound before it,
        // and zone 1 at main_min. With bounds[1] = 11 and bounds[2] = 22, zone 2 is 12..22.
        const int32_t lo = z == 1 ? main_min : bounds[z - 1] + 1;
        const int32_t hi = bounds[z];
        int32_t total = 0;
        for (int32_t v : current_numbers())
            if (v >= lo && v <= hi)
                accumulate(total, mode, v);
        return total;
    }
};

// Both limits are inclusive, and lo above hi lets nothing pass, giving 0.
class tbtreenode_e_selffq final : public tbtreenode {
public:
    int32_t evaluate() override {
        const int32_t mode = arg(1), lo = arg(2), hi = arg(3);
        int32_t total = 0;
        for (int32_t v : current_numbers())
            if (v >= lo && v <= hi)
                accumulate(total, mode, v);
        return total;
    }
};

// Keeps the numbers whose remainder by m is r. For 4, 7 and 9 with m = 3 and r = 1, mode 0 gives 2
// and mode 1 gives 11.
class tbtreenode_e_ys final : public tbtreenode {
public:
    int32_t evaluate() override {
        const int32_t mode = arg(1), m = arg(2), r = arg(3);
        int32_t total = 0;
        for (int32_t v : current_numbers())
            if (checked_mod(v, m) == r)
                accumulate(total, mode, v);
        return total;
    }
};

// The values of a function's arguments from one on, read once when every one of them is a number
// written in the text: a function over a list of numbers is evaluated for every candidate of a
// filter run with the same list. Threads may share a tree, so the first reading is made once.
class listed_args {
public:
    // Every call on one object must pass the same node and the same first, because the list kept
    // from the first call serves all later ones. When an argument is not a written number, fixed
    // stays false and the arguments are evaluated afresh on every call, as their values may change
    // with the record.
    void eval(const tbtreenode& node, int first, arg_values& out) const {
        std::call_once(once, [&] {
            fixed = true;
            for (int i = first; i <= node.arg_count() && fixed; ++i) {
                // args is 0-based while arg(i) is 1-based. The cast gives null for any other kind
                // of node, which ends the loop; constants gathered before that point are then left
                // unused.
                const auto* c = dynamic_cast<const tbtreenode_constant*>(node.args[size_t(i) - 1].get());
                fixed = c != nullptr;
                if (c)
                    values.push_back(c->constant);
            }
        });
        // Reading fixed without a lock is sound here: call_once returns only after the first
        // reading is complete, and nothing writes fixed or values later.
        if (!fixed) {
            eval_args(node, first, node.arg_count(), out);
            return;
        }
        out.clear();
        for (int32_t v : values)
            out.push_back(v);
    }

private:
    // Mutable because eval is const, yet fills the list on its first call.
    mutable std::once_flag once;
    mutable bool fixed = false;
    mutable std::vector<int32_t> values;
};

// Modes 0 and 1 compare each drawn number with each listed one, so a number listed twice counts
// twice: draw 3, 8, 12 with list 8, 12, 12 gives 3 in mode 0 and 32 in mode 1. Mode 2 adds the
// omissions of the listed numbers, and mode 3 gives their rounded average.
class tbtreenode_e_hmzh final : public tbtreenode {
public:
    int32_t evaluate() override {
        const int32_t mode = arg(1);
        // Modes outside 0..3 have no meaning; they give 0.
        if (mode < 0 || mode > 3)
            return 0;
        arg_values listed;
        numbers.eval(*this, 2, listed);
        if (mode <= 1) {
            int32_t total = 0;
            for (int32_t v : current_numbers())
                for (int32_t x : listed)
                    if (v == x)
                        accumulate(total, mode, x);
            return total;
        }
        // Counted from the current record, so a listed number in the current draw contributes 0.
        // Omissions 0, 4 and 5 give 9 in mode 2 and 3 in mode 3.
        const int32_t sum = sum_of(omissions_from(work_dm->rec_no(), listed, false));
        return mode == 2 ? sum : rounded_quotient(sum, static_cast<int64_t>(listed.size()));
    }

private:
    listed_args numbers;
};

// The tail counterpart of e_hmzh. Style 1 takes a listed tail once however many numbers end in it;
// any other style takes it once per number. For draw 3, 13, 25 with list 3, 5, mode 0 gives 2 with
// style 1 and 3 otherwise; mode 1 gives 8 and 11.
class tbtreenode_e_whzh final : public tbtreenode {
public:
    int32_t evaluate() override {
        // style is read in every mode but has no effect in modes 2 and 3.
        const int32_t mode = arg(1), style = arg(2);
        if (mode < 0 || mode > 3)
            return 0;
        arg_values listed;
        tails.eval(*this, 3, listed);
        if (mode >= 2) {
            const int32_t sum = sum_of(omissions_from(work_dm->rec_no(), listed, true));
            return mode == 2 ? sum : rounded_quotient(sum, static_cast<int64_t>(listed.size()));
        }
        const draw_view draw = current_numbers();
        int32_t total = 0;
        if (style == 1) {
            std::array<bool, 10> present{};
            for (int32_t v : draw)
                present[tail_slot(v)] = true;
            // The tail indexes a ten-entry array here, so one outside 0..9 must raise. The other
            // style only compares, and such a tail matches no number from 0 up.
            for (int32_t t : listed) {
                if (t < 0 || t > 9) [[unlikely]]
                    throw range_error();
                if (present[t])
                    accumulate(total, mode, t);
            }
            return total;
        }
        for (int32_t v : draw)
            for (int32_t t : listed)
                if (v % 10 == t)
                    accumulate(total, mode, t);
        return total;
    }

private:
    listed_args tails;
};

// The arguments from the third on form groups separated by JGF_VALUE, and the result is the
// 1-based group of the first match. For x = 7, tail = 0 and the list 1, 2, JGF_VALUE, 7, 8 it is
// 2. A value found nowhere gives 1, the same as a match in the first group.
class tbtreenode_e_zbfq final : public tbtreenode {
public:
    int32_t evaluate() override {
        const int32_t x = arg(1), tail = arg(2);
        // Only x is reduced to its tail; the listed values are compared as written, so with tail
        // set they have to be tails themselves.
        const int32_t wanted = tail != 0 ? x % 10 : x;
        int32_t group = 1;
        // Arguments after the match are not evaluated. The separator test comes first, so a wanted
        // value equal to JGF_VALUE is never found.
        for (int i = 3; i <= arg_count(); ++i) {
            const int32_t v = arg(i);
            if (v == JGF_VALUE)
                ++group;
            else if (v == wanted)
                return group;
        }
        return 1;
    }
};

// Zone number of x when lo..hi is cut into k zones. Values outside the range fall into the end
// zones: with bounds 11, 22 and 33, x = -5 gives 1, 12 gives 2, and 40 gives 3.
class tbtreenode_e_zbfq_auto final : public tbtreenode {
public:
    int32_t evaluate() override {
        const int32_t x = arg(1), k = arg(2), lo = arg(3), hi = arg(4);
        std::array<int32_t, ZONE_BOUND_SLOTS> bounds{};
        // Must come before the reads of bounds[1] and bounds[k], and k has to lie in 1..80 for
        // them to stay inside the array.
        split_range_into_zones(k, lo, hi, bounds);
        if (x <= bounds[1])
            return 1;
        if (x > bounds[k])
            return k;
        // Here x is above bounds[1] and at most bounds[k], so some neighbouring pair of bounds
        // encloses it.
        for (int32_t j = 2; j <= k; ++j)
            if (bounds[j - 1] < x && x <= bounds[j])
                return j;
        return k;
    }
};

// The zone is the position of the first bound that x does not exceed. With bounds 10, 20, 30, x =
// 10 gives 1, 11 gives 2 and 31 gives 4. Bounds are tried in the order written and are not sorted,
// so they should ascend.
class tbtreenode_e_zbfq_custom final : public tbtreenode {
public:
    int32_t evaluate() override {
        const int32_t x = arg(1);
        // All bounds are evaluated before the first comparison, so an error in a later one is
        // raised even when x lies in zone 1.
        std::vector<int32_t> bounds;
        for (int i = 2; i <= arg_count(); ++i) {
            if (static_cast<int32_t>(bounds.size()) == MAX_CUSTOM_BOUNDS) [[unlikely]]
                throw range_error();
            bounds.push_back(arg(i));
        }
        // With no bounds at all x exceeds every bound: zone 1.
        for (size_t j = 0; j < bounds.size(); ++j)
            if (x <= bounds[j])
                return static_cast<int32_t>(j + 1);
        return static_cast<int32_t>(bounds.size() + 1);
    }
};

// Counts the two-digit arguments whose digits both occur among the tails of the draw, in either
// order. Draw 3, 13, 25 has the tails 3, 3, 5: the arguments 33, 35 and 53 count, 55 does not.
// Each argument is judged on its own, so a repeated one counts again.
class tbtreenode_e_zx2m final : public tbtreenode {
public:
    int32_t evaluate() override {
        const draw_view draw = current_numbers();
        std::string tails;
        for (int32_t v : draw)
            tails += int_to_str(v % 10);
        tails.resize(std::min<size_t>(tails.size(), static_cast<size_t>(draw.size())));
        int32_t counted = 0;
        for (int i = 1; i <= arg_count(); ++i) {
            const std::string pair = format_two_digits(arg(i));
            const char c1 = pair[0], c2 = pair[1];
            // A double digit needs two numbers with that tail; a single find would accept one
            // number for both digits.
            const bool counts =
                c1 == c2 ? std::count(tails.begin(), tails.end(), c1) >= 2
                         : tails.find(c1) != std::string::npos && tails.find(c2) != std::string::npos;
            if (counts)
                ++counted;
        }
        return counted;
    }
};

// Pairs of positions of the current draw whose difference (or sum) equals the argument.
template <bool Sum> class pair_node : public tbtreenode {
public:
    // Compares each pair of positions once (i < j), so equal numbers at different positions form a
    // pair of their own. For draw 2, 5, 8 a difference of 3 gives 2 and a sum of 10 gives 1.
    int32_t evaluate() override {
        const int32_t wanted = arg(1);
        const int32_t limit = Sum ? MAX_PAIR_SUM : MAX_PAIR_DIFF;
        if (wanted < 0 || wanted > limit) [[unlikely]]
            throw range_error();
        const draw_view draw = current_numbers();
        int32_t pairs = 0;
        for (int32_t i = 0; i < draw.size(); ++i)
            for (int32_t j = i + 1; j < draw.size(); ++j) {
                const int64_t v = Sum ? int64_t(draw[i]) + draw[j] : abs64(int64_t(draw[j]) - draw[i]);
                // Raised for any pair outside the limit, even one that could not equal the wanted
                // value, so the result never depends on which pairs were skipped.
                if (v < 0 || v > limit) [[unlikely]]
                    throw range_error();
                if (v == wanted)
                    ++pairs;
            }
        return pairs;
    }
};

class tbtreenode_e_cz final : public pair_node<false> {};
class tbtreenode_e_hz final : public pair_node<true> {};

// Current numbers that differ by (or add up to) the argument with some number of the previous
// draw; on record 1 the previous draw is the current one.
template <bool Sum> class neighbour_node : public tbtreenode {
public:
    // Each current number counts at most once, however many partners it has in the previous draw.
    // For current 5, 9 and previous 4, 6, 10, a difference of 1 gives 2, although 5 has two
    // partners.
    int32_t evaluate() override {
        const int32_t wanted = arg(1);
        const int32_t rec = work_dm->rec_no();
        const draw_view previous = numbers_of_record(rec_moved_by(*work_dm, rec, -1));
        // Checked before any comparison, because the break below could otherwise leave a bad
        // number unread.
        for (int32_t q : previous)
            byte_number(q);
        int32_t hits = 0;
        for (int32_t v : current_numbers()) {
            for (int32_t q : previous) {
                const int64_t r = Sum ? int64_t(v) + q : abs64(int64_t(v) - q);
                if (r == wanted) {
                    ++hits;
                    break;
                }
            }
        }
        return hits;
    }
};

class tbtreenode_e_xw_cz final : public neighbour_node<false> {};
class tbtreenode_e_xw_hz final : public neighbour_node<true> {};

// Selects the current numbers by how long they had been missing before this draw, limits
// inclusive. On record 20, a number last drawn in record 16 has omission 3, one drawn in record 19
// has 0, and one never drawn before has 19. Counting from the current record would give 0 for all
// of them.
class tbtreenode_e_ylz final : public tbtreenode {
public:
    int32_t evaluate() override {
        const int32_t mode = arg(1), lo = arg(2), hi = arg(3);
        const draw_view draw = current_numbers();
        const std::vector<int32_t> numbers(draw.begin(), draw.end());
        // The omission before this draw: counted from the previous record.
        const std::vector<int32_t> omission = omissions_from(work_dm->rec_no() - 1, numbers, false);
        int32_t total = 0;
        for (size_t i = 0; i < numbers.size(); ++i)
            if (omission[i] >= lo && omission[i] <= hi)
                accumulate(total, mode, numbers[i]);
        return total;
    }
};

// Counts the earlier draws, among the n before the current one, that share at least k numbers with
// it.
class tbtreenode_e_same final : public tbtreenode {
public:
    int32_t evaluate() override {
        const int32_t n = arg(1), k = arg(2);
        const int32_t rec = work_dm->rec_no();
        const draw_view draw = current_numbers();
        // On record 10 with n = 3 this examines records 9, 8 and 7. The subtraction is done in 64
        // bits so that an extreme n cannot overflow; n of 0 or less examines nothing.
        const int64_t oldest = std::max<int64_t>(1, int64_t(rec) - n);
        int32_t sharing = 0;
        for (int32_t r = rec - 1; r >= oldest; --r) {
            const draw_view earlier = numbers_of_record(r);
            // An earlier position can be matched once only, so repeats count as often as both
            // draws hold them: current 3, 3, 5 against 3, 5, 7 gives 2 matches, not 3.
            std::array<bool, MAX_DRAW_NUMBERS> used{};
            int32_t matches = 0;
            for (int32_t v : draw)
                for (int32_t p = 0; p < earlier.size(); ++p)
                    if (!used[p] && earlier[p] == v) {
                        used[p] = true;
                        ++matches;
                        break;
                    }
            if (matches >= k)
                ++sharing;
        }
        return sharing;
    }
};

// Counts the current numbers drawn lo..hi times within the last n draws. The current draw is part
// of the window, so with n of 1 or more every count is at least 1.
class tbtreenode_e_cs final : public tbtreenode {
public:
    int32_t evaluate() override {
        const int32_t n = arg(1), lo = arg(2), hi = arg(3);
        const int32_t rec = work_dm->rec_no();
        // The value indexes 81 counters, so a number outside 0..80 in any draw of the window
        // raises, whether or not the current draw holds it.
        auto slot = [](int32_t v) {
            if (v < 0 || v > MAX_COUNTED_NUMBER) [[unlikely]]
                throw range_error();
            return v;
        };
        std::array<int32_t, MAX_COUNTED_NUMBER + 1> drawn{};
        // The + 1 makes room for the current record: on record 10 with n = 3 the window is 10, 9,
        // 8. With n of 0 or less it is empty and all counts are 0.
        const int64_t oldest = std::max<int64_t>(1, int64_t(rec) - n + 1);
        for (int32_t r = rec; r >= oldest; --r)
            for (int32_t v : numbers_of_record(r))
                ++drawn[slot(v)];
        int32_t hits = 0;
        for (int32_t v : current_numbers()) {
            const int32_t c = drawn[slot(v)];
            if (c >= lo && c <= hi)
                ++hits;
        }
        return hits;
    }
};

// Gives 0, 1 or 2 by how often the first argument had its current value in the n records before
// this one, the current one excluded.
class tbtreenode_e_zblwr final : public tbtreenode {
public:
    int32_t evaluate() override {
        const int32_t n = arg(2), cold = arg(3), hot = arg(4);
        // Taken as a subtree rather than through arg(1), since it is evaluated anew on each
        // record. args is 0-based, so args[0] is argument 1.
        tbtreenode& x = *args[0];
        cursor_guard g;
        t_s_dm& dm = g.table();
        std::vector<int32_t> earlier;
        const int64_t oldest = std::max<int64_t>(1, int64_t(g.rec()) - n);
        // The earlier records come first, so an error on one of them is raised before the current
        // record is evaluated.
        for (int32_t r = g.rec() - 1; r >= oldest; --r)
            earlier.push_back(value_slot(eval_on(dm, x, r)));
        const int32_t v = value_slot(eval_on(dm, x, g.rec()));
        const auto c = std::count(earlier.begin(), earlier.end(), v);
        // With cold = 1 and hot = 4, counts 0 and 1 give 0, counts 2 and 3 give 1, and 4 or more
        // give 2. The cold limit is tested first and wins when the two overlap.
        if (c <= cold)
            return 0;
        return c < hot ? 1 : 2;
    }
};

// Counts the records among the last n, the current one included, on which the first argument has
// its current value.
class tbtreenode_e_zbcs final : public tbtreenode {
public:
    int32_t evaluate() override {
        tbtreenode& x = *args[0];
        // Evaluated before the guard is made, while the cursor is still on the calling record.
        const int32_t v = x.evaluate();
        const int32_t n = arg(arg_count());
        cursor_guard g;
        t_s_dm& dm = g.table();
        int32_t same = 0;
        const int64_t oldest = std::max<int64_t>(1, int64_t(g.rec()) - n + 1);
        // The current record counts without a second evaluation, because v was computed there. Any
        // n of 1 or more therefore gives at least 1, and n of 0 or less gives 0.
        for (int32_t r = g.rec(); r >= oldest; --r)
            if (r == g.rec() || eval_on(dm, x, r) == v)
                ++same;
        return same;
    }
};

// Counts or adds the current numbers that also occur in the draws from..to records back, where 0
// means the previous one. On record 10 with from = 1 and to = 3, the draws examined are 8, 7 and
// 6.
class tbtreenode_e_gqch final : public tbtreenode {
public:
    int32_t evaluate() override {
        const int32_t mode = arg(1), from = arg(2), to = arg(3);
        const int32_t rec = work_dm->rec_no();
        const draw_view draw = current_numbers();
        // Flags by position let a number that recurs in several examined draws enter the total
        // once.
        std::array<bool, MAX_DRAW_NUMBERS> flagged{};
        // The jump to the nearest examined draw; clamped at record 1 it examines nothing.
        const int64_t jump = int64_t(rec) - checked_add(from, 1);
        if (jump >= 1 && to >= from) {
            const int32_t start = rec_moved_by(*work_dm, rec, -int64_t(checked_add(from, 1)));
            const int64_t draws = int64_t(to) - from + 1;
            const int64_t oldest = std::max<int64_t>(1, start - draws + 1);
            for (int32_t r = start; r >= oldest; --r)
                for (int32_t v : numbers_of_record(r)) {
                    const int32_t* p = std::find(draw.begin(), draw.end(), v);
                    if (p != draw.end())
                        flagged[p - draw.begin()] = true;
                }
        }
        int32_t total = 0;
        for (int32_t i = 0; i < draw.size(); ++i)
            if (flagged[i])
                accumulate(total, mode, draw[i]);
        return total;
    }
};

// Compares the current draw position by position with the draw gap + 1 records back, so gap 0
// means the previous one, and keeps the current numbers of the same class.
class tbtreenode_e_twyc final : public tbtreenode {
public:
    int32_t evaluate() override {
        const int32_t mode = arg(1), kind = arg(2), gap = arg(3);
        const int32_t rec = work_dm->rec_no();
        const draw_view old_draw =
            numbers_of_record(rec_moved_by(*work_dm, rec, -int64_t(checked_add(gap, 1))));
        const draw_view draw = current_numbers();
        int32_t total = 0;
        for (int32_t i = 0; i < draw.size(); ++i) {
            // Both numbers are checked whatever the kind, so one outside 0..255 raises even for a
            // kind that never matches. The check also keeps the remainders in same_class from
            // being negative.
            const int32_t o = byte_number(old_draw[i]);
            const int32_t c = byte_number(draw[i]);
            if (same_class(kind, o, c))
                accumulate(total, mode, c);
        }
        return total;
    }

private:
    // Splits the tails into 0..2, 3..6 and 7..9.
    static int32_t tail_class(int32_t t) { return t <= 2 ? 0 : t <= 6 ? 1 : 2; }

    // Kinds compare parity, primality, remainder by 3, lower or upper half of the tails, and the
    // tail group. 13 and 27 agree in kind 0 only. An unknown kind matches nothing, which makes the
    // function give 0.
    static bool same_class(int32_t kind, int32_t o, int32_t c) {
        switch (kind) {
        case 0:
            return o % 2 == c % 2;
        case 1:
            return is_prime(o) == is_prime(c);
        case 2:
            return o % 3 == c % 3;
        case 3:
            return (o % 10 < 5) == (c % 10 < 5);
        case 4:
            return tail_class(o % 10) == tail_class(c % 10);
        default:
            return false;
        }
    }
};

// The number in an entry has to cover the arguments its evaluate reads without asking arg_count:
// e_hmzh has 1, its mode, because its list may be empty, while e_fq has 3.
const function_def partition_defs[] = {
    {"e_fq", 3, make_node<tbtreenode_e_fq>},
    {"e_selffq", 3, make_node<tbtreenode_e_selffq>},
    {"e_hmzh", 1, make_node<tbtreenode_e_hmzh>},
    {"e_whzh", 2, make_node<tbtreenode_e_whzh>},
    {"e_zbfq", 2, make_node<tbtreenode_e_zbfq>},
    {"e_zx2m", 1, make_node<tbtreenode_e_zx2m>},
    {"e_zbfq_auto", 4, make_node<tbtreenode_e_zbfq_auto>},
    {"e_zbfq_custom", 1, make_node<tbtreenode_e_zbfq_custom>},
    {"e_ys", 3, make_node<tbtreenode_e_ys>},
    {"e_hz", 1, make_node<tbtreenode_e_hz>},
    {"e_cz", 1, make_node<tbtreenode_e_cz>},
    {"e_xw_hz", 1, make_node<tbtreenode_e_xw_hz>},
    {"e_xw_cz", 1, make_node<tbtreenode_e_xw_cz>},
    {"e_ylz", 3, make_node<tbtreenode_e_ylz>},
    {"e_same", 2, make_node<tbtreenode_e_same>},
    {"e_cs", 3, make_node<tbtreenode_e_cs>},
    {"e_zblwr", 4, make_node<tbtreenode_e_zblwr>},
    {"e_zbcs", 2, make_node<tbtreenode_e_zbcs>},
    {"e_gqch", 3, make_node<tbtreenode_e_gqch>},
    {"e_twyc", 3, make_node<tbtreenode_e_twyc>},
};

} // namespace

std::span<const function_def> partition_functions() {
    // The span refers to an array with static storage, so it stays valid for the whole run.
    return partition_defs;
}
