// Getters whose value depends on earlier draws, and the omission and amplitude of any getter.
// Each reads as if the cursor had just been placed on its record: earlier records are found by
// record number, never through flags an enclosing function's move left behind. Getters that only
// read records do so in place; the ones that must evaluate another getter elsewhere move the
// cursor and put it, its flags and the table state back as found.
#include "core/errors.h"
#include "core/globals.h"
#include "formula/indicators/zb_common.h"
#include "formula/indicators/zb_getters.h"
#include "formula/support/number_class.h"
#include "formula/support/number_mask.h"
#include "formula/tree/cursor.h"

namespace {

using namespace zb_common;

constexpr int MAX_NUMBER = 80; // counting arrays cover the numbers 0..80

// The second-area count, 0 when there is none; the fields must lie inside the record.
inline int checked_sub_count(int m) {
    const int n = sub_count < 0 ? 0 : sub_count;
    if (m + n >= DM_FIELD_COUNT) [[unlikely]]
        throw range_error();
    return n;
}

// The current draw and the one before it (the draw itself on record 1).
struct draw_pair {
    const tdm_rec* cur;
    const tdm_rec* prev;
    draw_view x; // current main numbers
    draw_view y; // previous main numbers
    int32_t r;   // current record number
    int m;
};

inline draw_pair current_and_previous() {
    const t_s_dm* dm = work_dm;
    const int32_t r = dm->rec_no();
    const tdm_rec& cur = dm->record(r);
    const tdm_rec& prev = r > 1 ? dm->record(r - 1) : cur;
    const int m = checked_main_count();
    return {&cur, &prev, numbers_in(cur, 1, m), numbers_in(prev, 1, m), r, m};
}

inline int number_index(int32_t v) {
    if (v < 0 || v > MAX_NUMBER) [[unlikely]]
        throw range_error();
    return v;
}

// Tails present among the numbers.
inline void tail_flags(draw_view f, bool (&flags)[10]) {
    for (int32_t v : f)
        flags[tail_slot(v)] = true;
}

inline bool holds_tail(draw_view f, int32_t tail) {
    for (int32_t v : f)
        if (v % 10 == tail)
            return true;
    return false;
}

// Largest over the current values of the distance to the nearest previous value; each nearest
// distance starts at 255.
inline int32_t largest_nearest_distance(draw_view x, draw_view y) {
    int32_t best = 0;
    for (int32_t v : x) {
        int32_t nearest = 255;
        for (int32_t u : y) {
            const int32_t d = checked_distance(v, u);
            if (d < nearest)
                nearest = d;
        }
        if (nearest > best)
            best = nearest;
    }
    return best;
}

// The getter's value with the cursor freshly placed on record n.
inline int32_t value_at(t_s_dm* dm, int32_t n, zb_getter getter, uint8_t source) {
    dm->set_rec_no(n);
    return getter(source);
}

// Omission of the getter's value at record r (the cursor is placed freely).
int32_t omission_at(t_s_dm* dm, int32_t r, zb_getter getter, uint8_t source) {
    const int32_t v = value_at(dm, r, getter, source);
    for (int32_t p = r - 1; p >= 1; --p)
        if (value_at(dm, p, getter, source) == v)
            return r - 1 - p;
    return r > 0 ? r - 1 : 0;
}

enum class lwr_class { cold, warm, hot };

inline bool is_class(int32_t count, int32_t cold, int32_t hot, lwr_class c) {
    switch (c) {
    case lwr_class::cold:
        return count <= cold;
    case lwr_class::hot:
        return count >= hot;
    default:
        return count > cold && count < hot;
    }
}

// The window of the cold/warm/hot getters: records r-1 down to record 1, at most `periods`.
inline int32_t window_end(int32_t r, int32_t periods) {
    if (periods <= 0)
        return r; // empty window
    return r - periods > 1 ? r - periods : 1;
}

int32_t count_lwr_numbers(lwr_class c) {
    const t_s_dm* dm = work_dm;
    const int32_t r = dm->rec_no();
    const tdm_rec& cur = dm->record(r);
    const int m = checked_main_count();
    int32_t counts[MAX_NUMBER + 1] = {};
    for (int32_t p = r - 1, last = window_end(r, lwr_red_qs); p >= last; --p)
        for (int32_t v : numbers_in(dm->record(p), 1, m))
            ++counts[number_index(v)];
    int32_t n = 0;
    for (int32_t v : numbers_in(cur, 1, m))
        if (is_class(counts[number_index(v)], lwr_red_cold, lwr_red_hot, c))
            ++n;
    return n;
}

// Tails counted per record holding them (mode 0) or per number (mode 1).
int32_t count_lwr_tails(lwr_class c, int mode) {
    const t_s_dm* dm = work_dm;
    const int32_t r = dm->rec_no();
    const tdm_rec& cur = dm->record(r);
    const int m = checked_main_count();
    int32_t counts[10] = {};
    for (int32_t p = r - 1, last = window_end(r, lwr_ws_qs); p >= last; --p) {
        const draw_view f = numbers_in(dm->record(p), 1, m);
        if (mode == 0) {
            bool present[10] = {};
            tail_flags(f, present);
            for (int t = 0; t < 10; ++t)
                counts[t] += present[t];
        } else {
            for (int32_t v : f)
                ++counts[tail_slot(v)];
        }
    }
    int32_t n = 0;
    for (int32_t v : numbers_in(cur, 1, m))
        if (is_class(counts[tail_slot(v)], lwr_ws_cold, lwr_ws_hot, c))
            ++n;
    return n;
}

// Omission of a value among the main numbers (fields 1..m) of earlier records.
int32_t main_number_omission(int32_t field) {
    const t_s_dm* dm = work_dm;
    const int32_t r = dm->rec_no();
    const int32_t v = dm->record(r).fields[field];
    const int m = checked_main_count();
    for (int32_t p = r - 1; p >= 1; --p)
        if (holds(numbers_in(dm->record(p), 1, m), v))
            return r - 1 - p;
    return r - 1;
}

// Omission of a tail among the main numbers of earlier records.
int32_t main_tail_omission(int32_t field) {
    const t_s_dm* dm = work_dm;
    const int32_t r = dm->rec_no();
    const int32_t tail = dm->record(r).fields[field] % 10;
    const int m = checked_main_count();
    for (int32_t p = r - 1; p >= 1; --p)
        if (holds_tail(numbers_in(dm->record(p), 1, m), tail))
            return r - 1 - p;
    return r - 1;
}

// Omission of second-area number k among the second-area numbers of earlier records.
int32_t sub_number_omission(int k) {
    const t_s_dm* dm = work_dm;
    const int32_t r = dm->rec_no();
    const int m = checked_main_count();
    const int n = checked_sub_count(m);
    const int32_t v = dm->field(m + k);
    if (n == 0)
        return r - 1; // no earlier record holds a second-area number
    for (int32_t p = r - 1; p >= 1; --p)
        if (holds(numbers_in(dm->record(p), m + 1, n), v))
            return r - 1 - p;
    return r - 1;
}

} // namespace

// Against the previous draw.

int32_t z_cmgs(uint8_t) {
    const draw_pair d = current_and_previous();
    if (d.r == 1)
        return 0;
    int32_t n = 0;
    number_mask prev, repeated;
    if (fill_mask(d.y, prev, repeated)) {
        for (int32_t v : d.x)
            n += mask_has(prev, v) ? 1 : 0;
        return n;
    }
    for (int32_t v : d.x)
        if (holds(d.y, v))
            ++n;
    return n;
}

// On record 1 the draw is compared with itself.
int32_t z_nmzs(uint8_t) {
    const draw_pair d = current_and_previous();
    int32_t n = 0;
    number_mask prev, repeated;
    if (fill_mask(d.y, prev, repeated)) {
        for (int32_t v : d.x) {
            n += v != INT32_MIN && v != INT32_MAX && (mask_has(prev, v - 1) || mask_has(prev, v + 1)) ? 1 : 0;
        }
        return n;
    }
    for (int32_t v : d.x)
        for (int32_t u : d.y)
            if (checked_distance(v, u) == 1) {
                ++n;
                break;
            }
    return n;
}

int32_t z_twycgs(uint8_t) {
    const draw_pair d = current_and_previous();
    int32_t n = 0;
    for (int i = 0; i < d.m; ++i)
        if (d.x[i] == d.y[i])
            ++n;
    return n;
}

int32_t z_szycgs(uint8_t) {
    const draw_pair d = current_and_previous();
    bool prev[10] = {};
    tail_flags(d.y, prev);
    int32_t n = 0;
    for (int32_t v : d.x)
        if (prev[tail_slot(v)])
            ++n;
    return n;
}

namespace {

// Tails t of the current draw whose neighbour t + shift was a tail of the previous draw.
int32_t tails_next_to_previous(int shift) {
    const draw_pair d = current_and_previous();
    bool cur[10] = {}, prev[10] = {};
    tail_flags(d.x, cur);
    tail_flags(d.y, prev);
    int32_t n = 0;
    for (int t = 0; t <= 9; ++t)
        if (t + shift >= 0 && t + shift <= 9 && cur[t] && prev[t + shift])
            ++n;
    return n;
}

} // namespace

int32_t z_zxlgs(uint8_t) {
    return tails_next_to_previous(1);
}

int32_t z_yxlgs(uint8_t) {
    return tails_next_to_previous(-1);
}

int32_t z_xlgs(uint8_t s) {
    return checked_add(z_zxlgs(s), z_yxlgs(s));
}

int32_t z_pd(uint8_t) {
    const draw_pair d = current_and_previous();
    if (d.r == 1)
        return 0;
    number_mask prev, repeated, current;
    if (fill_mask(d.y, prev, repeated) && fill_mask(d.x, current, repeated)) {
        int32_t best = 0;
        for (int32_t v : d.x) {
            const int32_t nearest = nearest_in_mask(prev, v);
            if (nearest > best)
                best = nearest;
        }
        return best;
    }
    return largest_nearest_distance(d.x, d.y);
}

int32_t f_pd(uint8_t) {
    const draw_pair d = current_and_previous();
    const int n = checked_sub_count(d.m);
    if (d.r == 1 || n == 0)
        return 0;
    return largest_nearest_distance(numbers_in(*d.cur, d.m + 1, n), numbers_in(*d.prev, d.m + 1, n));
}

// Cold, warm and hot.

int32_t z_lwr_lmgs(uint8_t) {
    return count_lwr_numbers(lwr_class::cold);
}
int32_t z_lwr_wmgs(uint8_t) {
    return count_lwr_numbers(lwr_class::warm);
}
int32_t z_lwr_rmgs(uint8_t) {
    return count_lwr_numbers(lwr_class::hot);
}
int32_t z_whlwr_lmgs_0(uint8_t) {
    return count_lwr_tails(lwr_class::cold, 0);
}
int32_t z_whlwr_wmgs_0(uint8_t) {
    return count_lwr_tails(lwr_class::warm, 0);
}
int32_t z_whlwr_rmgs_0(uint8_t) {
    return count_lwr_tails(lwr_class::hot, 0);
}
int32_t z_whlwr_lmgs_1(uint8_t) {
    return count_lwr_tails(lwr_class::cold, 1);
}
int32_t z_whlwr_wmgs_1(uint8_t) {
    return count_lwr_tails(lwr_class::warm, 1);
}
int32_t z_whlwr_rmgs_1(uint8_t) {
    return count_lwr_tails(lwr_class::hot, 1);
}

// Omissions.

// The omissions of all m numbers in one walk back.
int32_t z_ylhz(uint8_t) {
    const t_s_dm* dm = work_dm;
    const int32_t r = dm->rec_no();
    const tdm_rec& cur = dm->record(r);
    const int m = checked_main_count();
    const draw_view x = numbers_in(cur, 1, m);
    int32_t omission[MAX_DRAW_NUMBERS];
    bool met[MAX_DRAW_NUMBERS] = {};
    int open = m;
    for (int32_t p = r - 1; p >= 1 && open > 0; --p) {
        const draw_view f = numbers_in(dm->record(p), 1, m);
        for (int i = 0; i < m; ++i)
            if (!met[i] && holds(f, x[i])) {
                met[i] = true;
                omission[i] = r - 1 - p;
                --open;
            }
    }
    int32_t sum = 0;
    for (int i = 0; i < m; ++i)
        sum = checked_add(sum, met[i] ? omission[i] : r - 1);
    return sum;
}

int32_t f_num1yl_toall(uint8_t) {
    return sub_number_omission(1);
}
int32_t f_num2yl_toall(uint8_t) {
    return sub_number_omission(2);
}

#define Z_NUM_OMISSION(k)                                                                                    \
    int32_t z_num##k##yl_toall(uint8_t) {                                                                    \
        return main_number_omission(k);                                                                      \
    }                                                                                                        \
    int32_t z_num##k##wsyl_toall(uint8_t) {                                                                  \
        return main_tail_omission(k);                                                                        \
    }
Z_NUM_OMISSION(1)
Z_NUM_OMISSION(2)
Z_NUM_OMISSION(3)
Z_NUM_OMISSION(4)
Z_NUM_OMISSION(5)
Z_NUM_OMISSION(6)
Z_NUM_OMISSION(7)
#undef Z_NUM_OMISSION

// Omission and amplitude of any getter.

int32_t call_zb_getter(zb_getter getter, uint8_t source) {
    return getter(source);
}

int32_t zb_ylz(uint8_t source, zb_getter getter) {
    t_s_dm* dm = work_dm;
    cursor_guard keep(*dm, cursor_guard::walk_mark::unmarked);
    return omission_at(dm, dm->rec_no(), getter, source);
}

int32_t zb_ylz_zf(uint8_t source, zb_getter getter) {
    t_s_dm* dm = work_dm;
    cursor_guard keep(*dm, cursor_guard::walk_mark::unmarked);
    const int32_t r = dm->rec_no();
    const int32_t now = omission_at(dm, r, getter, source);
    const int32_t before = r > 1 ? omission_at(dm, r - 1, getter, source) : 0;
    return checked_distance(now, before);
}

int32_t zb_zf(uint8_t source, zb_getter getter) {
    t_s_dm* dm = work_dm;
    cursor_guard keep(*dm, cursor_guard::walk_mark::unmarked);
    const int32_t r = dm->rec_no();
    const int32_t now = value_at(dm, r, getter, source);
    const int32_t before = r > 1 ? value_at(dm, r - 1, getter, source) : 0;
    return checked_distance(now, before);
}
