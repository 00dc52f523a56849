/*
 * Computes indicators of the current record: counts and sums over its drawn numbers, and codes
 * built from the values of two, three or up to twenty formula texts. Draws and formulas are both
 * read through the shared cursor work_dm, so a function that looks back takes the current values
 * first, then moves, and has the cursor put back before its result is used. Formula texts run in a
 * local tgs, and each evaluation sets the global tgs_use_candidate, which keeps that setting
 * afterwards. Byte results are gathered in a byte_total, so a sum past 255 ends in range_error
 * instead of a wrong number.
 */
#include "formula/interpreter/param_indicators.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "core/convert.h"
#include "core/draw/zone_tables.h"
#include "core/errors.h"
#include "core/globals.h"
#include "formula/globals.h"
#include "formula/interpreter/interpreter.h"
#include "formula/support/draw_numbers.h"
#include "formula/support/number_class.h"
#include "formula/support/three_stats.h"
#include "formula/tree/cursor.h"

namespace {

// These limits size the counter and mark arrays below. A value past its limit raises range_error
// and is not skipped.
constexpr int32_t MAX_DIFF = 80;
constexpr int32_t MAX_PAIR_SUM = 160;
constexpr int32_t MAX_LWR_NUMBER = 80;
constexpr int32_t MAX_ZONES = 80;
constexpr int32_t MAX_MARK = 2000;

// Keys are the classes in ascending order written as decimal digits, and the position of a key is
// the pattern code. Classes 2 and 1 give key 12, so code 4. Reordering a table changes the
// results.
constexpr std::array<int32_t, 6> pair_class_keys{0, 1, 2, 11, 12, 22};
constexpr std::array<int32_t, 4> two_class_triple_keys{0, 1, 11, 111};
// Leading zero classes vanish from the key: classes 0, 1 and 2 give 012, that is 12, found at
// position 4.
constexpr std::array<int32_t, 10> three_class_triple_keys{0, 1, 2, 11, 12, 22, 111, 112, 122, 222};

// A count or sum held in a byte: leaving 0..255 is an error, not a wrap.
class byte_total {
public:
    // The check follows each addition, so a partial total outside the range throws even if later
    // numbers would bring it back.
    void add(int32_t v) {
        total += v;
        if (total < 0 || total > 255)
            throw range_error();
    }
    uint8_t value() const { return static_cast<uint8_t>(total); }

private:
    int32_t total = 0;
};

// Adds the number (any mode but 0) or counts it (mode 0).
void take(byte_total& t, uint8_t mode, int32_t number) {
    t.add(mode == 0 ? 1 : number);
}

// Numbers kept in byte arrays must fit a byte.
const draw_view& as_bytes(const draw_view& d) {
    for (int32_t v : d)
        if (v < 0 || v > 255)
            throw range_error();
    // Returns the argument itself, so a caller passing a temporary must copy the result within the
    // same statement.
    return d;
}

template <size_t N> int32_t key_index(const std::array<int32_t, N>& keys, int32_t key) {
    auto it = std::find(keys.begin(), keys.end(), key);
    return it == keys.end() ? -1 : static_cast<int32_t>(it - keys.begin());
}

// Class functions of the pattern codes; remainders keep the sign of the value.
int32_t parity(int32_t v) {
    // An odd negative value gives -1, so -3 and 3 fall into different classes.
    return v % 2;
}
int32_t big_tail(int32_t v) {
    return v % 10 >= 5 ? 1 : 0;
}
int32_t tail_class(int32_t v) {
    // Tails 0..2 give 0, 3..5 give 1 and 6..9 give 2. A negative value has a tail of 0 or below
    // and gets class 0.
    int32_t t = v % 10;
    return t >= 6 ? 2 : t >= 3 ? 1 : 0;
}
// The tail classes of the same-position comparison split 3..6 / 7..9, unlike the pattern codes.
int32_t twyc_tail_class(int32_t v) {
    int32_t t = v % 10;
    return t >= 7 ? 2 : t >= 3 ? 1 : 0;
}
int32_t mod3(int32_t v) {
    return v % 3;
}

// Evaluates a formula text with the interpreter's record source set for it.
bool formula_value(tgs& interp, uint8_t source, const std::string& text, int32_t& v) {
    tgs_use_candidate = source;
    // evaluate leaves its result untouched for an empty text, so this is what makes such a text
    // read as 0.
    v = 0;
    return interp.evaluate(text, v);
}

// Drops the success flag: a text that fails contributes its partial value. Callers that must stop
// on failure use the other overload.
int32_t formula_value(tgs& interp, uint8_t source, const std::string& text) {
    int32_t v = 0;
    formula_value(interp, source, text, v);
    return v;
}

// Pattern code of an unordered group of classes, or 0 when its key is not in the table.
template <size_t N> int32_t unordered_code(const std::array<int32_t, N>& keys, int32_t a, int32_t b) {
    // The smaller class goes first, so (2, 0) and (0, 2) share key 2. A negative class makes the
    // key negative, which matches no entry and gives 0, the same code as two zero classes.
    int32_t i = key_index(keys, std::min(a, b) * 10 + std::max(a, b));
    return i < 0 ? 0 : i;
}
template <size_t N>
int32_t unordered_code(const std::array<int32_t, N>& keys, int32_t a, int32_t b, int32_t c) {
    std::array<int32_t, 3> s{a, b, c};
    std::sort(s.begin(), s.end());
    int32_t i = key_index(keys, s[0] * 100 + s[1] * 10 + s[2]);
    return i < 0 ? 0 : i;
}

// Values of the formulas one and two records back (moves stop at record 1), for the repeat
// classes; the cursor is restored by key.
struct earlier_values {
    std::vector<int32_t> one_back;
    std::vector<int32_t> two_back;
};

earlier_values values_back(tgs& interp, uint8_t source, const std::vector<const std::string*>& formulas,
                           bool two) {
    t_s_dm& dm = *work_dm;
    cursor_guard guard(dm);
    // The period is read before the first move because it is the key for finding the way back.
    int32_t period = current_period();
    earlier_values e;
    // At record 1 the cursor stays put, so one_back holds the current values and each value counts
    // as repeated. At record 2 both lists come from record 1.
    dm.move_by(-1);
    for (const std::string* f : formulas)
        e.one_back.push_back(formula_value(interp, source, *f));
    if (two) {
        dm.move_by(-1);
        for (const std::string* f : formulas)
            e.two_back.push_back(formula_value(interp, source, *f));
    }
    return_to_period(period, guard.rec());
    return e;
}

// Compares with the earlier values of all the formulas, not just the value's own. With one_back
// {3, 5} and two_back {7, 1}, the value 5 gives 0, 7 gives 1 and 8 gives 2.
int32_t repeat_class(const earlier_values& e, int32_t v) {
    if (holds(e.one_back, v))
        return 0;
    return holds(e.two_back, v) ? 1 : 2;
}

// Equality is tested before adjacency: with one_back {3, 4} the value 4 gives 2 although 3 is its
// neighbour, 5 gives 0 and 9 gives 1. two_back is not read, so values_back may leave it empty.
int32_t neighbour_class(const earlier_values& e, int32_t v) {
    if (holds(e.one_back, v))
        return 2;
    for (int32_t p : e.one_back)
        if (std::abs(static_cast<int64_t>(v) - p) == 1)
            return 0;
    return 1;
}

// The class function of a pattern type, for types 0..9.
int32_t class_of(uint8_t type, int32_t v) {
    // An even type and the odd type after it share a class function; they differ in whether the
    // caller's code respects the order of the values.
    switch (type / 2) {
    case 0:
        return parity(v);
    case 1:
        return is_prime(v);
    case 2:
        return big_tail(v);
    case 3:
        return tail_class(v);
    default:
        return mod3(v);
    }
}

// Pair counters of c_cz and c_hz over index 0..limit.
uint8_t count_pairs(uint8_t wanted, int32_t limit, bool sums, const draw_view& a, const draw_view& b,
                    bool all_combinations) {
    if (wanted > limit)
        throw range_error();
    // Sized for the larger limit, so differences and sums can share it.
    std::array<byte_total, MAX_PAIR_SUM + 1> counters{};
    // Within one draw j starts after i, so each pair counts once: three numbers make 3 pairs.
    // Between two draws every number of a meets every number of b: 3 by 3 makes 9.
    for (int32_t i = 0; i < a.size(); ++i)
        for (int32_t j = all_combinations ? 0 : i + 1; j < b.size(); ++j) {
            int64_t key = sums ? int64_t(a[i]) + b[j] : std::abs(int64_t(b[j]) - a[i]);
            // Applies to every pair, so one pair out of range throws even when the wanted key is
            // another.
            if (key < 0 || key > limit)
                throw range_error();
            counters[key].add(1);
        }
    return counters[wanted].value();
}

} // namespace

// Passing the draw as both arguments pairs it with itself. Numbers 1, 3, 5 have differences 2, 4,
// 2, so d = 2 gives 2.
uint8_t eval_c_cz(uint8_t, uint8_t d) {
    draw_view cur = current_numbers();
    return count_pairs(d, MAX_DIFF, false, cur, cur, false);
}

uint8_t eval_c_hz(uint8_t, uint8_t s) {
    draw_view cur = current_numbers();
    return count_pairs(s, MAX_PAIR_SUM, true, cur, cur, false);
}

namespace {

// The previous draw (the current one at record 1) and the current draw, both as bytes.
std::pair<draw_view, draw_view> previous_and_current() {
    t_s_dm& dm = *work_dm;
    cursor_guard guard(dm);
    int32_t moved = dm.move_by(-1);
    draw_view prev = as_bytes(current_numbers());
    // Undoes the distance really moved. At record 1 that is 0, where a fixed step forward would
    // end on record 2.
    dm.move_by(-moved);
    return {prev, as_bytes(current_numbers())};
}

} // namespace

// Each number of the previous draw meets each of the current one: {1, 4} against {4, 5} gives 3,
// 4, 0, 1, so d = 1 yields 1. A d out of range is rejected before the cursor moves.
uint8_t eval_c_xw_cz(uint8_t, uint8_t d) {
    if (d > MAX_DIFF)
        throw range_error();
    auto [prev, cur] = previous_and_current();
    return count_pairs(d, MAX_DIFF, false, prev, cur, true);
}

uint8_t eval_c_xw_hz(uint8_t, uint8_t s) {
    if (s > MAX_PAIR_SUM)
        throw range_error();
    auto [prev, cur] = previous_and_current();
    return count_pairs(s, MAX_PAIR_SUM, true, prev, cur, true);
}

// Takes the current numbers whose omission lies in lo..hi, both ends included. The omission is the
// number of earlier records passed before one holds the number: 0 if the previous record has it,
// all earlier records if none does.
uint8_t eval_c_ylz(uint8_t, uint8_t mode, uint8_t lo, uint8_t hi) {
    t_s_dm& dm = *work_dm;
    cursor_guard guard(dm);
    int32_t period = current_period();
    draw_view cur = current_numbers();
    byte_total total;
    for (int32_t v : cur) {
        int32_t omission = 0;
        dm.prior();
        while (!dm.bof()) {
            if (holds(current_numbers(), v))
                break;
            ++omission;
            dm.prior();
        }
        // Each number's search must start from the current record; without this the next one would
        // start where this one stopped.
        return_to_period(period, guard.rec());
        if (lo <= omission && omission <= hi)
            take(total, mode, v);
    }
    return total.value();
}

// Takes the current numbers seen in at least one draw from from + 1 to to + 1 records back; from 0
// and to 2 cover the three previous draws. When to is below from, nothing is marked and the result
// is 0.
uint8_t eval_c_gqch(uint8_t, uint8_t mode, int32_t from, int32_t to) {
    t_s_dm& dm = *work_dm;
    cursor_guard guard(dm);
    int32_t period = current_period();
    draw_view cur = as_bytes(current_numbers());
    // Marks go by position in the current draw, so a number found in several earlier draws is
    // still taken once.
    std::array<bool, MAX_DRAW_NUMBERS> marked{};
    // Worked out in 64 bits because from + 1 can overflow; the negated result fits 32 bits for
    // every from.
    dm.move_by(static_cast<int32_t>(-(int64_t(from) + 1)));
    if (to >= from) {
        int64_t looks = int64_t(to) - from + 1;
        for (int64_t k = 0; k < looks && !dm.bof(); ++k) {
            draw_view seen = current_numbers();
            for (int32_t i = 0; i < cur.size(); ++i)
                if (holds(seen, cur[i]))
                    marked[i] = true;
            dm.prior();
        }
    }
    return_to_period(period, guard.rec());
    byte_total total;
    for (int32_t i = 0; i < cur.size(); ++i)
        if (marked[i])
            take(total, mode, cur[i]);
    return total.value();
}

// Compares position by position with the draw gap + 1 records back, so gap 0 means the previous
// draw. A match adds the current number, not the old one: with type 3 and mode 1, old 7 and
// current 9 both have big tails and 9 is added.
uint8_t eval_c_twyc(uint8_t, uint8_t mode, uint8_t type, int32_t gap) {
    t_s_dm& dm = *work_dm;
    cursor_guard guard(dm);
    int32_t moved = dm.move_by(static_cast<int32_t>(-(int64_t(gap) + 1)));
    draw_view old = as_bytes(current_numbers());
    dm.move_by(static_cast<int32_t>(-int64_t(moved)));
    draw_view cur = as_bytes(current_numbers());
    byte_total total;
    // Both draws are indexed up to the current draw's size, so the old one must have at least as
    // many positions.
    for (int32_t i = 0; i < cur.size(); ++i) {
        int32_t o = old[i], c = cur[i];
        bool same;
        switch (type) {
        case 0:
            same = parity(o) == parity(c);
            break;
        case 1:
            same = is_prime(o) == is_prime(c);
            break;
        case 2:
            same = mod3(o) == mod3(c);
            break;
        case 3:
            same = big_tail(o) == big_tail(c);
            break;
        case 4:
            same = twyc_tail_class(o) == twyc_tail_class(c);
            break;
        default:
            return 0;
        }
        if (same)
            take(total, mode, c);
    }
    return total.value();
}

uint8_t eval_c_fq(uint8_t, uint8_t mode, uint8_t zones, uint8_t k) {
    std::array<int32_t, MAX_ZONES + 1> bounds{};
    split_range_into_zones(zones, 1, main_max, bounds);
    // Zone k lies between bounds[k - 1] and bounds[k], so k = 0 would index before the array.
    if (k == 0)
        throw range_error();
    byte_total total;
    if (k > zones) // no such zone
        return 0;
    // The lower bound is excluded and the upper included, so neighbouring zones share no number:
    // bounds 11 and 22 hold 12..22.
    for (int32_t v : current_numbers())
        if (v > bounds[k - 1] && v <= bounds[k])
            take(total, mode, v);
    return total.value();
}

// With div 3 and rem 2, the numbers 5 and 8 are taken. A rem not below div matches no positive
// number.
uint8_t eval_c_ys(uint8_t, uint8_t mode, uint8_t div, uint8_t rem) {
    if (div == 0)
        throw zero_divide_error();
    byte_total total;
    for (int32_t v : current_numbers())
        if (v % div == rem)
            take(total, mode, v);
    return total.value();
}

// Counts how often each number came up in up to periods records before the current one, then
// returns how many current numbers have a count in min..max. With periods 0 or less all counts are
// 0, so numbers qualify only if the range includes 0.
uint8_t eval_c_lwr(uint8_t, int32_t periods, int32_t min, int32_t max) {
    if (main_max > MAX_LWR_NUMBER)
        throw range_error();
    t_s_dm& dm = *work_dm;
    cursor_guard guard(dm);
    int32_t period = current_period();
    draw_view cur = current_numbers();
    std::array<int32_t, MAX_LWR_NUMBER + 1> counters{};
    dm.prior();
    for (int32_t k = 0; k < periods && !dm.bof(); ++k) {
        for (int32_t v : current_numbers()) {
            if (v < 1 || v > MAX_LWR_NUMBER)
                throw range_error();
            ++counters[v];
        }
        dm.prior();
    }
    return_to_period(period, guard.rec());
    byte_total total;
    for (int32_t v : cur) {
        if (v < 1 || v > MAX_LWR_NUMBER)
            throw range_error();
        if (min <= counters[v] && counters[v] <= max)
            total.add(1);
    }
    return total.value();
}

// Counts the earlier records, at most periods of them, that share at least min numbers with the
// current draw: {1, 2, 3} and {2, 3, 4} share 2, enough for min 2. With min 0 every record reached
// counts.
int32_t eval_c_same(uint8_t, uint8_t, int32_t periods, uint8_t min) {
    t_s_dm& dm = *work_dm;
    cursor_guard guard(dm);
    int32_t period = current_period();
    draw_view cur = current_numbers();
    int32_t result = 0;
    for (int32_t k = 0; k < periods; ++k) {
        dm.move_by(-1);
        if (dm.bof())
            break;
        draw_view seen = current_numbers();
        int32_t shared = 0;
        for (int32_t v : cur)
            shared += holds(seen, v) ? 1 : 0;
        if (shared >= min)
            ++result;
    }
    return_to_period(period, guard.rec());
    return result;
}

int32_t eval_c_2zbzh(uint8_t source, const std::string& fx, const std::string& fy, uint8_t type) {
    tgs interp;
    int32_t x = 0, y = 0;
    // A failed formula returns 0, which is also a regular code, so the caller can't tell them
    // apart.
    if (!formula_value(interp, source, fx, x) || !formula_value(interp, source, fy, y))
        return 0;
    if (type > 13)
        return 0;
    if (type >= 10) {
        // Types 10 and 11 use repeat classes and need two records back; 12 and 13 use neighbour
        // classes and need one.
        earlier_values e = values_back(interp, source, {&fx, &fy}, type <= 11);
        auto cls = [&](int32_t v) { return type <= 11 ? repeat_class(e, v) : neighbour_class(e, v); };
        if (type % 2 == 0)
            return cls(x) * 3 + cls(y);
        return unordered_code(pair_class_keys, cls(x), cls(y));
    }
    int32_t a = class_of(type, x), b = class_of(type, y);
    // Even types keep the order, odd ones count the ones: values 7 and 4 have parities 1 and 0,
    // giving 2 for type 0 and 1 for type 1.
    if (type <= 5) // two-valued classes
        return type % 2 == 0 ? a * 2 + b : a + b;
    if (type % 2 == 0)
        return a * 3 + b;
    return unordered_code(pair_class_keys, a, b);
}

int32_t eval_c_3zbzh(uint8_t source, const std::string& fx, const std::string& fy, const std::string& fz,
                     uint8_t type) {
    tgs interp;
    int32_t x = 0, y = 0, z = 0;
    if (!formula_value(interp, source, fx, x) || !formula_value(interp, source, fy, y) ||
        !formula_value(interp, source, fz, z))
        return 0;
    if (type <= 13) {
        int32_t a, b, c;
        if (type >= 10) {
            earlier_values e = values_back(interp, source, {&fx, &fy, &fz}, type <= 11);
            auto cls = [&](int32_t v) { return type <= 11 ? repeat_class(e, v) : neighbour_class(e, v); };
            a = cls(x), b = cls(y), c = cls(z);
        } else {
            a = class_of(type, x), b = class_of(type, y), c = class_of(type, z);
        }
        bool two_valued = type <= 5;
        // Even types read the classes as digits in base 2 or 3, x leading. For type 6, values 7,
        // 4, 1 have classes 2, 1, 0, so 2 * 9 + 1 * 3 + 0 = 21.
        if (type % 2 == 0)
            return two_valued ? a * 4 + b * 2 + c : a * 9 + b * 3 + c;
        return two_valued ? unordered_code(two_class_triple_keys, a, b, c)
                          : unordered_code(three_class_triple_keys, a, b, c);
    }
    switch (type) {
    case 22:
        return three_gap_diff(x, y, z);
    case 23:
        return three_weighted_sum(x, y, z);
    case 24:
        return three_gap_pattern(x, y, z);
    case 26:
        return three_max_gap(x, y, z);
    case 27:
        return three_span(x, y, z);
    case 28:
        return three_mean(x, y, z);
    case 29:
        return three_max(x, y, z);
    case 30:
        return three_mid(x, y, z);
    case 31:
        return three_min(x, y, z);
    case 32:
        return three_sum(x, y, z);
    case 33:
        return three_sum_tail(x, y, z);
    // These types go on to the comparison below; a type without a case gives 0 before any earlier
    // record is read.
    case 25:
    case 34:
    case 35:
    case 36:
    case 37:
    case 38:
        break;
    default:
        return 0;
    }

    // Comparisons with the values at the previous record.
    int32_t x1, y1, z1;
    {
        t_s_dm& dm = *work_dm;
        cursor_guard guard(dm);
        // At record 1 the cursor does not move, so the values are compared with themselves and the
        // result is 3.
        int32_t moved = dm.move_by(-1);
        x1 = formula_value(interp, source, fx);
        y1 = formula_value(interp, source, fy);
        z1 = formula_value(interp, source, fz);
        dm.move_by(-moved);
    }
    const std::array<int32_t, 3> now{x, y, z}, before{x1, y1, z1};
    int32_t result = 0;
    for (int i = 0; i < 3; ++i) {
        int32_t v = now[i], p = before[i];
        switch (type) {
        case 25:
            // Looks for the value at any of the three positions, while the other types compare
            // like with like. Now {3, 5, 3} and before {5, 3, 9} give 3 here but 0 for type 38.
            result += holds(before, v) ? 1 : 0;
            break;
        case 34:
            result += parity(v) == parity(p) ? 1 : 0;
            break;
        case 35:
            result += is_prime(v) == is_prime(p) ? 1 : 0;
            break;
        case 36:
            result += mod3(v) == mod3(p) ? 1 : 0;
            break;
        case 37:
            result += big_tail(v) == big_tail(p) ? 1 : 0;
            break;
        default:
            result += v == p ? 1 : 0;
            break;
        }
    }
    return result;
}

int32_t eval_c_zhfx(uint8_t source, const std::vector<std::string>& formulas, uint8_t type) {
    constexpr size_t MAX_FORMULAS = 20;
    if (formulas.empty() || formulas.size() > MAX_FORMULAS)
        throw range_error();
    tgs interp;
    const int32_t n = static_cast<int32_t>(formulas.size());
    std::vector<int32_t> w(n);
    // One failed or negative value makes the whole result -1. Past this loop all values are 0 or
    // more, which the remainders and the tail index below rely on.
    for (int32_t i = 0; i < n; ++i)
        if (!formula_value(interp, source, formulas[i], w[i]) || w[i] < 0)
            return -1;

    auto count_if = [&](auto pred) {
        int32_t c = 0;
        for (int32_t v : w)
            c += pred(v) ? 1 : 0;
        return c;
    };
    auto sum = [&] {
        int32_t s = 0;
        for (int32_t v : w)
            s = checked_add(s, v);
        return s;
    };
    // Guards the index into the mark vectors. Previous values need it too, as they are not
    // screened for negatives.
    auto check_mark = [](int32_t v) {
        if (v < 0 || v > MAX_MARK)
            throw range_error();
        return v;
    };
    // Has no return move of its own and relies on the cursor_guard to put the cursor back when the
    // lambda ends. At record 1 it yields the current values.
    auto previous_values = [&] {
        t_s_dm& dm = *work_dm;
        cursor_guard guard(dm);
        dm.move_by(-1);
        std::vector<int32_t> p(n);
        for (int32_t i = 0; i < n; ++i)
            p[i] = formula_value(interp, source, formulas[i]);
        return p;
    };

    switch (type) {
    case 0:
        return count_if([](int32_t v) { return v % 2 == 1; });
    case 1:
        return count_if([](int32_t v) { return is_prime(v) == 1; });
    case 2:
        // Adding 0.5 before truncating rounds the mean half up: 3 and 4 give 4, while 3, 3 and 4
        // give 3.
        return trunc_to_int(static_cast<double>(sum()) / n + 0.5);
    case 3: {
        // Counts distinct last digits: 12, 22 and 5 give 2.
        std::array<bool, 10> tails{};
        for (int32_t v : w)
            tails[v % 10] = true;
        return static_cast<int32_t>(std::count(tails.begin(), tails.end(), true));
    }
    case 4: {
        std::vector<bool> marks(MAX_MARK + 1);
        int32_t distinct = 0;
        for (int32_t v : w)
            if (!marks[check_mark(v)]) {
                marks[v] = true;
                ++distinct;
            }
        return distinct;
    }
    case 5: {
        std::vector<int32_t> prev = previous_values();
        std::vector<bool> marks(MAX_MARK + 1);
        for (int32_t p : prev)
            marks[check_mark(p)] = true;
        // Repeated current values each count: now 4, 4, 9 and before 4, 1, 2 give 2.
        return count_if([&](int32_t v) { return marks[check_mark(v)]; });
    }
    case 6: {
        std::vector<int32_t> prev = previous_values();
        int32_t same = 0;
        for (int32_t i = 0; i < n; ++i)
            same += w[i] == prev[i] ? 1 : 0;
        return same;
    }
    case 7:
        return *std::max_element(w.begin(), w.end()) - *std::min_element(w.begin(), w.end());
    case 8:
    case 9:
    case 10: {
        // These start values are the results for a single formula, which has no gaps: -1 for type
        // 8, 999999 for type 9 and 0 for type 10.
        int32_t largest = -1, smallest = 999999, distinct = 0;
        std::vector<bool> marks(MAX_MARK + 1);
        for (int32_t i = 1; i < n; ++i) {
            // Gaps follow the order of the formulas, not of the values: 9, 2, 5 give 7 and 3. A
            // gap above MAX_MARK throws for type 10 only.
            int32_t gap = std::abs(w[i] - w[i - 1]);
            largest = std::max(largest, gap);
            smallest = std::min(smallest, gap);
            if (type == 10 && !marks[check_mark(gap)]) {
                marks[gap] = true;
                ++distinct;
            }
        }
        return type == 8 ? largest : type == 9 ? smallest : distinct;
    }
    case 11:
        return count_if([](int32_t v) { return v % 10 >= 5; });
    case 12:
        return count_if([](int32_t v) { return v % 10 >= 6; });
    case 13:
        return count_if([](int32_t v) { return v % 10 >= 3 && v % 10 <= 5; });
    case 14:
        return count_if([](int32_t v) { return v % 10 <= 2; });
    case 15:
    case 16:
    case 17:
        // The type carries the wanted remainder: 15, 16 and 17 stand for 0, 1 and 2. The groups
        // for 4 and 5 work alike.
        return count_if([&](int32_t v) { return v % 3 == type - 15; });
    case 18:
    case 19:
    case 20:
    case 21:
        return count_if([&](int32_t v) { return v % 4 == type - 18; });
    case 22:
    case 23:
    case 24:
    case 25:
    case 26:
        return count_if([&](int32_t v) { return v % 5 == type - 22; });
    case 27:
        return sum();
    case 28:
        return sum() % 10;
    case 29: {
        // Plain addition is enough, as twenty tails of 9 reach only 180.
        int32_t s = 0;
        for (int32_t v : w)
            s += v % 10;
        return s;
    }
    default:
        return 0;
    }
}
