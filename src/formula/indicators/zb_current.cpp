// Getters whose value depends on the current draw alone. They run once per draw per formula and
// once per candidate per filter condition, so they read the record in place and never allocate.
#include <cmath>

#include "core/draw/zone_tables.h"
#include "core/errors.h"
#include "core/globals.h"
#include "formula/indicators/indicators.h"
#include "formula/indicators/zb_common.h"
#include "formula/indicators/zb_getters.h"
#include "formula/support/number_class.h"
#include "formula/support/number_mask.h"

namespace {

using namespace zb_common;

// The analysed main numbers of the current record, in place.
inline draw_view current_draw() {
    // The count is checked before the view is made, so a view always has 1 to 20 numbers and
    // callers may read d[0] without a test. Field 0 is skipped: the main numbers are fields 1 to
    // m. The view points into the record and owns nothing.
    const int m = checked_main_count();
    const t_s_dm* dm = work_dm;
    return {dm->record(dm->rec_no()).fields + 1, m};
}

// Field `index` of the current record, raising range_error outside the record.
inline int32_t field_at(int index) {
    return work_dm->field(index);
}

// Branch-free on the predicate: numbers of a draw pass and fail it at random.
template <class Pred> int32_t sum_where(Pred keep) {
    const draw_view d = current_draw();
    // keep(v) becomes 1 or 0, and its negation a mask of all ones or all zeros, so v & mask is v
    // or 0. Rejected numbers are added as 0 instead of being jumped over.
    int32_t s = 0;
    for (int32_t v : d)
        s = checked_add(s, v & -static_cast<int32_t>(keep(v)));
    return s;
}

template <class Value> int32_t sum_of(Value value) {
    const draw_view d = current_draw();
    int32_t s = 0;
    for (int32_t v : d)
        s = checked_add(s, value(v));
    return s;
}

template <class Pred> int32_t count_where(Pred keep) {
    const draw_view d = current_draw();
    int32_t n = 0;
    for (int32_t v : d)
        n += static_cast<int32_t>(keep(v));
    return n;
}

// Neighbours (d[i-1], d[i]) that both satisfy the predicate.
template <class Pred> int32_t count_neighbour_pairs(Pred both) {
    // The pairs are neighbours in record order and overlap: 3, 5, 7 under is_odd count 2. The
    // single & evaluates both sides and avoids a branch. One number gives 0.
    const draw_view d = current_draw();
    int32_t n = 0;
    for (int i = 1; i < d.size(); ++i)
        n += static_cast<int32_t>(both(d[i - 1]) & both(d[i]));
    return n;
}

constexpr auto is_odd = [](int32_t v) { return (v & 1) != 0; };
// The bound itself belongs to the lower half; the sums split by half share this test and so agree
// on the border.
inline bool in_lower_half(int32_t v) {
    return v <= zone_bounds_2[1];
}

// The average rounded half up: the sum divided in floating point (a count of 0 is a floating-point
// division by zero), truncated to 64 bits and brought back to 32.
inline int32_t rounded_average(int32_t sum, int32_t count) {
    if (count == 0)
        throw float_divide_error();
    const double v = static_cast<double>(sum) / count + 0.5;
    // The test comes before the cast because converting a double outside the 64-bit range is
    // undefined; written with !, it also rejects NaN.
    if (!(v > -9.2e18 && v < 9.2e18)) [[unlikely]]
        throw range_error();
    const int64_t t = static_cast<int64_t>(v);
    if (t < INT32_MIN || t > INT32_MAX) [[unlikely]]
        throw range_error();
    return static_cast<int32_t>(t);
}

// The m numbers in ascending order.
inline void sorted_copy(const draw_view& d, int32_t (&out)[MAX_DRAW_NUMBERS]) {
    // Insertion sort, suited to at most 20 numbers. Only the first d.size() entries of out are
    // written; the rest are left as they were and must not be read.
    for (int i = 0; i < d.size(); ++i) {
        const int32_t v = d[i];
        int j = i;
        for (; j > 0 && out[j - 1] > v; --j)
            out[j] = out[j - 1];
        out[j] = v;
    }
}

// digit(x(1)) .. digit(x(m)) read as one decimal number, first position most significant. Past
// 32 bits there is no value: a range error as soon as the running sum leaves 32 bits (a non-zero
// first digit from eleven numbers on), and when 10^(m-1) does not fit in 64 bits (m = 20).
template <class Digit> int32_t digit_string_value(Digit digit) {
    const draw_view d = current_draw();
    int64_t sum = 0;
    for (int i = 0; i < d.size(); ++i) {
        const int exponent = d.size() - 1 - i;
        if (exponent > 18) [[unlikely]]
            throw range_error();
        // A digit may have more than one figure: 12 then 5 gives 12 * 10 + 5 = 125. The guard
        // above keeps the exponent to 18, whose power of ten still fits in 64 bits.
        int64_t power = 1;
        for (int e = 0; e < exponent; ++e)
            power *= 10;
        int64_t term;
        if (__builtin_mul_overflow(power, static_cast<int64_t>(digit(d[i])), &term) ||
            __builtin_add_overflow(sum, term, &sum)) [[unlikely]]
            throw int_overflow_error();
        if (sum < INT32_MIN || sum > INT32_MAX) [[unlikely]]
            throw range_error();
    }
    return static_cast<int32_t>(sum);
}

// The tails read as one decimal number, reduced as it is built so that any number count gives
// the exact remainder (the whole number passes 32 bits from eleven numbers on, every keno draw).
inline int32_t remainder_of_tail_number(int32_t divisor) {
    const draw_view d = current_draw();
    // Reducing at each step keeps r below the divisor, so for divisors up to 9 the term r * 10 + 9
    // is at most 89. Tails 7, 2, 5 with divisor 4 give 3, then 32 % 4 = 0, then 5 % 4 = 1, the
    // same as 725 % 4.
    int32_t r = 0;
    for (int32_t v : d)
        r = (r * 10 + v % 10) % divisor;
    return r;
}

// Counts the distinct distances between any two numbers and subtracts m - 1. For 1, 2, 3, 5 the
// distances are 1, 2, 3 and 4, so the result is 4 - 3 = 1. The mask path and the array path below
// must give the same answer; the second serves draws that fill_mask refuses.
inline int32_t ac_value(const draw_view& d) {
    number_mask set, repeated;
    if (fill_mask(d, set, repeated)) {
        // Shifting the set down by each number leaves the positive differences to the larger
        // ones; bit 0 is each number itself, a difference only when a number repeats.
        number_mask diffs = 0;
        for (int32_t v : d)
            diffs |= set >> v;
        const int32_t distinct = popcount(diffs >> 1) + (repeated ? 1 : 0);
        if (distinct > 100) [[unlikely]]
            throw range_error();
        return distinct - d.size() + 1;
    }
    bool seen[256] = {};
    int32_t distinct = 0;
    for (int i = 0; i < d.size(); ++i)
        for (int j = i + 1; j < d.size(); ++j) {
            const int32_t diff = checked_distance(d[j], d[i]);
            if (diff > 255) [[unlikely]]
                throw range_error();
            if (!seen[diff]) {
                if (distinct == 100) [[unlikely]]
                    throw range_error();
                seen[diff] = true;
                ++distinct;
            }
        }
    return distinct - d.size() + 1;
}

} // namespace

// Identity and position.

int32_t zqs(uint8_t) {
    return work_dm->rec_no();
}
int32_t jgf(uint8_t) {
    return JGF_VALUE;
}

// k is a field index, not checked against main_count: with 6 main numbers z_num7 reads field 7,
// the one f_num1 reads.
#define Z_NUM(k)                                                                                             \
    int32_t z_num##k(uint8_t) {                                                                              \
        return field_at(k);                                                                                  \
    }
Z_NUM(1)
Z_NUM(2)
Z_NUM(3)
Z_NUM(4)
Z_NUM(5)
Z_NUM(6)
Z_NUM(7)
Z_NUM(8)
Z_NUM(9)
Z_NUM(10)
Z_NUM(11)
Z_NUM(12)
Z_NUM(13)
Z_NUM(14)
Z_NUM(15)
Z_NUM(16)
Z_NUM(17)
Z_NUM(18)
Z_NUM(19)
Z_NUM(20)
#undef Z_NUM

int32_t f_num1(uint8_t) {
    // The second area follows the main numbers directly, so its fields move with main_count: 7 and
    // 8 for six main numbers, 6 and 7 for five.
    return field_at(main_count + 1);
}
int32_t f_num2(uint8_t) {
    return field_at(main_count + 2);
}
int32_t test(uint8_t) {
    return field_at(23);
}

// Sums.

int32_t z_hz(uint8_t) {
    return sum_of([](int32_t v) { return v; });
}
int32_t z_hw(uint8_t s) {
    return z_hz(s) % 10;
}
int32_t z_wh(uint8_t) {
    return sum_of([](int32_t v) { return v % 10; });
}
int32_t z_jshe(uint8_t) {
    return sum_where(is_odd);
}
int32_t z_oshe(uint8_t) {
    return sum_where([](int32_t v) { return !is_odd(v); });
}
int32_t z_zshe(uint8_t) {
    return sum_where([](int32_t v) { return is_prime(v) == 1; });
}
int32_t z_hshe(uint8_t s) {
    // Every number that is_prime does not answer with 1 lands here, whereas z_xhhe and z_dhhe
    // require the answer 0.
    return checked_sub(z_hz(s), z_zshe(s));
}
int32_t z_dxqdshe(uint8_t) {
    return sum_where([](int32_t v) { return !in_lower_half(v); });
}
int32_t z_dxqxshe(uint8_t s) {
    return checked_sub(z_hz(s), z_dxqdshe(s));
}
int32_t z_dzxqdshe(uint8_t) {
    return sum_where([](int32_t v) { return v > zone_bounds_3[2]; });
}
int32_t z_dzxqzshe(uint8_t) {
    return sum_where([](int32_t v) { return (v > zone_bounds_3[1]) & (v <= zone_bounds_3[2]); });
}
int32_t z_dzxqxshe(uint8_t) {
    return sum_where([](int32_t v) { return v <= zone_bounds_3[1]; });
}
int32_t z_c3yshe(uint8_t) {
    return sum_of([](int32_t v) { return v % 3; });
}
int32_t z_c4yshe(uint8_t) {
    return sum_of([](int32_t v) { return v % 4; });
}
int32_t z_c5yshe(uint8_t) {
    return sum_of([](int32_t v) { return v % 5; });
}
int32_t z_0lhe(uint8_t) {
    return sum_where([](int32_t v) { return v % 3 == 0; });
}
int32_t z_1lhe(uint8_t) {
    return sum_where([](int32_t v) { return v % 3 == 1; });
}
int32_t z_2lhe(uint8_t) {
    return sum_where([](int32_t v) { return v % 3 == 2; });
}
int32_t z_gwhe(uint8_t) {
    return sum_of([](int32_t v) {
        // Adds the tail, not the number: 17, 23, 28 give 7 + 0 + 8 = 15.
        const int32_t t = v % 10;
        return t & -static_cast<int32_t>(t >= 5);
    });
}
int32_t z_xjhe(uint8_t) {
    return sum_where([](int32_t v) { return is_odd(v) & in_lower_half(v); });
}
int32_t z_djhe(uint8_t) {
    return sum_where([](int32_t v) { return is_odd(v) & !in_lower_half(v); });
}
int32_t z_xohe(uint8_t) {
    return sum_where([](int32_t v) { return !is_odd(v) & in_lower_half(v); });
}
int32_t z_dohe(uint8_t) {
    return sum_where([](int32_t v) { return !is_odd(v) & !in_lower_half(v); });
}
int32_t z_xzhe(uint8_t) {
    return sum_where([](int32_t v) { return (is_prime(v) == 1) & in_lower_half(v); });
}
int32_t z_dzhe(uint8_t) {
    return sum_where([](int32_t v) { return (is_prime(v) == 1) & !in_lower_half(v); });
}
int32_t z_xhhe(uint8_t) {
    return sum_where([](int32_t v) { return (is_prime(v) == 0) & in_lower_half(v); });
}
int32_t z_dhhe(uint8_t) {
    return sum_where([](int32_t v) { return (is_prime(v) == 0) & !in_lower_half(v); });
}

int32_t z_wjh(uint8_t) {
    const draw_view d = current_draw();
    // The weights are positions from 1 upward: 3, 5, 8 give 3 + 10 + 24 = 37.
    int32_t s = 0;
    for (int i = 0; i < d.size(); ++i)
        s = checked_add(s, checked_mul(i + 1, d[i]));
    return s;
}

int32_t z_fwjh(uint8_t) {
    const draw_view d = current_draw();
    int32_t s = 0;
    for (int i = 0; i < d.size(); ++i)
        s = checked_add(s, checked_mul(d.size() - i, d[i]));
    return s;
}

int32_t z_jwh(uint8_t) {
    // Adds the last digit of the product of every pair: 3, 5, 8 give 15, 24 and 40, so 5 + 4 + 0 =
    // 9.
    const draw_view d = current_draw();
    int32_t s = 0;
    // For numbers 0..127 a product's last digit depends on the tails alone: count the tails and
    // weigh each pair of tails once.
    int32_t tails[10] = {};
    bool small = true;
    for (int32_t v : d) {
        // The cast turns a negative number into a large one, so this one comparison rejects both
        // ends; the same cast keeps the tail index below within 0 to 9.
        small &= static_cast<uint32_t>(v) <= NUMBER_MASK_LIMIT;
        tails[static_cast<uint32_t>(v) % 10]++;
    }
    if (small) {
        // Tail 0 is skipped because its products end in 0. Then n numbers sharing a tail form n *
        // (n - 1) / 2 pairs among themselves: three numbers ending in 4 make 3 pairs whose
        // products end in 6, adding 18.
        for (int a = 1; a < 10; ++a) {
            s += tails[a] * (tails[a] - 1) / 2 * (a * a % 10);
            for (int b = a + 1; b < 10; ++b)
                s += tails[a] * tails[b] * (a * b % 10);
        }
        return s;
    }
    for (int i = 0; i < d.size(); ++i)
        for (int j = i + 1; j < d.size(); ++j)
            s = checked_add(s, checked_mul(d[i], d[j]) % 10);
    return s;
}

// Overflows for every draw of 20 distinct numbers (20! is far beyond 32 bits).
int32_t z_js(uint8_t) {
    const draw_view d = current_draw();
    int32_t p = 1;
    for (int32_t v : d)
        p = checked_mul(p, v);
    return p;
}

int32_t z_aver(uint8_t s) {
    // z_hz checks main_count on the way, so the divisor is at least 1 by the time rounded_average
    // runs.
    return rounded_average(z_hz(s), main_count);
}

int32_t f_hz(uint8_t) {
    // With sub_count 0 the loop does not run and the sum is 0; f_aver then ends in
    // rounded_average's float_divide_error.
    const int n = sub_count;
    int32_t s = 0;
    for (int k = 1; k <= n; ++k)
        s = checked_add(s, field_at(main_count + k));
    return s;
}

int32_t f_aver(uint8_t s) {
    return rounded_average(f_hz(s), sub_count);
}

int32_t f_cz(uint8_t) {
    return checked_sub(field_at(main_count + 2), field_at(main_count + 1));
}

// Counts.

int32_t z_jsgs(uint8_t) {
    return count_where(is_odd);
}
int32_t z_zsgs(uint8_t) {
    return count_where([](int32_t v) { return is_prime(v) == 1; });
}
// The threshold is half the range's size without main_min added: 41..80 for 1..80, 6..9 for 0..9.
int32_t z_dsgs(uint8_t) {
    const int32_t half = (main_max - main_min + 1) / 2;
    return count_where([half](int32_t v) { return v > half; });
}
int32_t z_gwgs(uint8_t) {
    return count_where([](int32_t v) { return v % 10 >= 5; });
}
int32_t z_ymgs(uint8_t) {
    return count_where([](int32_t v) { return is_yin_tail(v) == 0; });
}
int32_t z_wzgs(uint8_t) {
    const draw_view d = current_draw();
    bool seen[10] = {};
    int32_t n = 0;
    for (int32_t v : d) {
        const int t = tail_slot(v);
        if (!seen[t]) {
            seen[t] = true;
            ++n;
        }
    }
    return n;
}

// The arguments are pasted into the name and used in the test: (3, 0) defines z_c3y0, which counts
// v % 3 == 0.
#define Z_REMAINDER_COUNT(div, rem)                                                                          \
    int32_t z_c##div##y##rem(uint8_t) {                                                                      \
        return count_where([](int32_t v) { return v % div == rem; });                                        \
    }
Z_REMAINDER_COUNT(3, 0)
Z_REMAINDER_COUNT(3, 1)
Z_REMAINDER_COUNT(3, 2)
Z_REMAINDER_COUNT(4, 0)
Z_REMAINDER_COUNT(4, 1)
Z_REMAINDER_COUNT(4, 2)
Z_REMAINDER_COUNT(4, 3)
Z_REMAINDER_COUNT(5, 0)
Z_REMAINDER_COUNT(5, 1)
Z_REMAINDER_COUNT(5, 2)
Z_REMAINDER_COUNT(5, 3)
Z_REMAINDER_COUNT(5, 4)
#undef Z_REMAINDER_COUNT

int32_t z_3fq_1qgs(uint8_t) {
    return count_where([](int32_t v) { return v <= zone_bounds_3[1]; });
}
int32_t z_3fq_2qgs(uint8_t) {
    return count_where([](int32_t v) { return (v > zone_bounds_3[1]) & (v <= zone_bounds_3[2]); });
}
int32_t z_3fq_3qgs(uint8_t) {
    // The third zone is closed at zone_bounds_3[3]; a larger number is not counted here, while
    // z_dzxqdshe would still add it.
    return count_where([](int32_t v) { return (v > zone_bounds_3[2]) & (v <= zone_bounds_3[3]); });
}

// Extremes, shape and gaps.

int32_t z_zds(uint8_t) {
    const draw_view d = current_draw();
    int32_t best = d[0];
    for (int32_t v : d)
        if (v > best)
            best = v;
    return best;
}

int32_t z_zxs(uint8_t) {
    const draw_view d = current_draw();
    int32_t best = d[0];
    for (int32_t v : d)
        if (v < best)
            best = v;
    return best;
}

int32_t z_kd(uint8_t s) {
    return checked_sub(z_zds(s), z_zxs(s));
}

// The number closest to the mean, sum and mean in single precision; the earliest of equally
// close numbers wins.
int32_t z_zjs(uint8_t) {
    const draw_view d = current_draw();
    float sum = 0;
    for (int32_t v : d)
        sum += static_cast<float>(v);
    const float mean = sum / static_cast<float>(d.size());
    int32_t best = d[0];
    float best_dist = std::fabs(static_cast<float>(d[0]) - mean);
    for (int i = 1; i < d.size(); ++i) {
        const float dist = std::fabs(static_cast<float>(d[i]) - mean);
        if (dist < best_dist) {
            best_dist = dist;
            best = d[i];
        }
    }
    return best;
}

int32_t z_sd(uint8_t) {
    const draw_view d = current_draw();
    // For each number the distance to its nearest other number is found, and the largest of these
    // is the result: 3, 5, 12 have 2, 2 and 7, giving 7.
    int32_t best = 0;
    number_mask set, repeated;
    if (fill_mask(d, set, repeated)) {
        for (int32_t v : d) {
            // The number's own bit is removed first, otherwise its nearest number would be itself
            // at distance 0; a repeated number really has that distance.
            const int32_t nearest = mask_has(repeated, v) ? 0 : nearest_in_mask(set & ~mask_bit(v), v);
            if (nearest > best)
                best = nearest;
        }
        return best;
    }
    for (int i = 0; i < d.size(); ++i) {
        // The starting value also caps the distance, and it remains for a draw of one number.
        int32_t nearest = 255;
        for (int j = 0; j < d.size(); ++j)
            if (j != i) {
                const int32_t dist = checked_distance(d[i], d[j]);
                if (dist < nearest)
                    nearest = dist;
            }
        if (nearest > best)
            best = nearest;
    }
    return best;
}

int32_t z_dxhm(uint8_t) {
    return digit_string_value([](int32_t v) { return v; });
}

int32_t z_zxhm(uint8_t s) {
    const int32_t lo = z_zxs(s);
    const int32_t hi = z_zds(s);
    // Among three numbers the one closest to the mean is the middle one, so 7, 2, 5 read in
    // ascending order as 257. For any other count only the ends are used: 2 and 7 give 27.
    if (main_count == 3)
        return checked_add(checked_add(checked_mul(lo, 100), checked_mul(z_zjs(s), 10)), hi);
    return checked_add(checked_mul(lo, 10), hi);
}

int32_t z_c3ys(uint8_t) {
    return remainder_of_tail_number(3);
}
int32_t z_c4ys(uint8_t) {
    return remainder_of_tail_number(4);
}
int32_t z_c6ys(uint8_t) {
    return remainder_of_tail_number(6);
}
int32_t z_c7ys(uint8_t) {
    return remainder_of_tail_number(7);
}
int32_t z_c8ys(uint8_t) {
    return remainder_of_tail_number(8);
}
int32_t z_c9ys(uint8_t) {
    return remainder_of_tail_number(9);
}

int32_t z_dds(uint8_t) {
    const draw_view d = current_draw();
    int32_t n = 0;
    for (int i = 1; i < d.size(); ++i)
        if (d[i - 1] != d[i])
            ++n;
    return n;
}

int32_t z_dxmj(uint8_t) {
    const draw_view d = current_draw();
    // The search starts from the closing gap, first number + 9 - last number. For 2, 7, 4 that is
    // 7, and the neighbour gaps 5 and 3 do not exceed it. It can be negative, and a gap of 0 or
    // more then replaces it.
    int32_t best = checked_sub(checked_add(d[0], 9), d[d.size() - 1]);
    for (int i = 1; i < d.size(); ++i) {
        const int32_t gap = checked_distance(d[i], d[i - 1]);
        if (gap > best)
            best = gap;
    }
    return best;
}

int32_t z_zxmj(uint8_t) {
    const draw_view d = current_draw();
    int32_t sorted[MAX_DRAW_NUMBERS];
    // Unlike z_dxmj this measures the gaps in ascending order, so the position of the numbers does
    // not matter: 2, 7, 4 become 2, 4, 7 with closing gap 4 and gaps 2 and 3, giving 4.
    sorted_copy(d, sorted);
    int32_t best = checked_sub(checked_add(sorted[0], 9), sorted[d.size() - 1]);
    for (int i = 1; i < d.size(); ++i) {
        const int32_t gap = checked_sub(sorted[i], sorted[i - 1]);
        if (gap > 255) [[unlikely]]
            throw range_error();
        if (gap > best)
            best = gap;
    }
    return best;
}

int32_t z_zdjj(uint8_t) {
    const draw_view d = current_draw();
    // Starting at 1 makes 1 the smallest result, also for one number or equal neighbours.
    int32_t best = 1;
    for (int i = 1; i < d.size(); ++i) {
        const int32_t gap = checked_distance(d[i], d[i - 1]);
        if (gap > best)
            best = gap;
    }
    return best;
}

int32_t z_zxjj(uint8_t) {
    const draw_view d = current_draw();
    // A draw of one number has no gap and returns this 999.
    int32_t best = 999;
    for (int i = 1; i < d.size(); ++i) {
        const int32_t gap = checked_distance(d[i], d[i - 1]);
        if (gap < best)
            best = gap;
    }
    return best;
}

int32_t z_jjgs(uint8_t) {
    const draw_view d = current_draw();
    // Without this case one number would give 0, as the loop finds no gap.
    if (d.size() == 1)
        return 1;
    bool seen[256] = {};
    int32_t n = 0;
    for (int i = 1; i < d.size(); ++i) {
        const int32_t gap = checked_distance(d[i], d[i - 1]);
        if (gap > 255) [[unlikely]]
            throw range_error();
        if (!seen[gap]) {
            seen[gap] = true;
            ++n;
        }
    }
    return n;
}

int32_t z_lmzs(uint8_t) {
    const draw_view d = current_draw();
    // The difference is signed, so only an ascending step counts: 4, 5 is a pair and 5, 4 is not.
    // 1, 2, 3 count as two pairs.
    int32_t n = 0;
    for (int i = 1; i < d.size(); ++i)
        if (checked_sub(d[i], d[i - 1]) == 1)
            ++n;
    return n;
}

int32_t z_maxlh(uint8_t) {
    const draw_view d = current_draw();
    int32_t best = 1;
    // Each position but the last is tried as the start of a run in which every step is +1. In 3,
    // 7, 8, 9, 12 the start at 7 takes in 8 and 9 and stops at 12, because 12 - 7 is 5 and not 3,
    // giving a length of 3.
    for (int i = 0; i + 1 < d.size(); ++i) {
        int j = i + 1;
        while (j < d.size() && checked_sub(d[j], d[i]) == j - i)
            ++j;
        if (j - i > best)
            best = j - i;
    }
    return best;
}

int32_t z_jhlx(uint8_t) {
    return count_neighbour_pairs(is_odd);
}
int32_t z_ohlx(uint8_t) {
    return count_neighbour_pairs([](int32_t v) { return !is_odd(v); });
}
int32_t z_zhlx(uint8_t) {
    return count_neighbour_pairs([](int32_t v) { return is_prime(v) == 1; });
}
int32_t z_hhlx(uint8_t) {
    // As in z_xhhe, the test is is_prime(v) == 0, not the negation of the test in z_zhlx.
    return count_neighbour_pairs([](int32_t v) { return is_prime(v) == 0; });
}

int32_t z_ac(uint8_t) {
    return ac_value(current_draw());
}
