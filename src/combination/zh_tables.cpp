/*
 * Enumerates combinations by recursion and counts them by formula, and the two must agree. Each
 * generator first computes how many rows its walk will give, checks that against the room left,
 * and only then walks, so a table is never left half filled. Rows are appended after the current
 * count, which the caller zeroes for a fresh table. Rows and the numbers within them start at
 * index 1, which lets the searches return 0 for not found.
 */
#include "combination/zh_tables.h"

#include <string>

#include "combination/globals.h"
#include "core/errors.h"
#include "core/globals.h"
#include "core/messages.h"

std::array<std::array<uint8_t, 3>, SUB_COMB_CAPACITY + 1> sub_combs{};
int32_t sub_comb_count = 0;

namespace {

// The include-first walk: buffer positions 1..chosen[0] hold the numbers taken so far.
template <class Buffer, class Emit>
void walk(Buffer& chosen, int32_t last, int32_t top, int32_t need, const Emit& emit) {
    // Gives up when even taking every remaining number falls short. With top 4 and need 2, the
    // branch that has skipped 1, 2 and 3 holds 0 numbers with 1 left, so it ends here.
    if (chosen[0] + (top - last) < need)
        return;
    if (chosen[0] == need) {
        emit(chosen);
        return;
    }
    if (last >= top)
        return;
    chosen[++chosen[0]] = static_cast<uint8_t>(last + 1);
    walk(chosen, last + 1, top, need, emit);
    // Taking the count back drops the number just tried; the second call then covers the rows
    // without it. Taking before skipping is what makes the rows ascend.
    --chosen[0];
    walk(chosen, last + 1, top, need, emit);
}

// How many rows the walk from this state gives.
int64_t walk_count(int32_t chosen, int32_t last, int32_t top, int32_t need, int64_t cap) {
    if (chosen > need)
        return 0;
    return combinations_up_to(top - last, need - chosen, cap);
}

bool fits(int64_t rows, int32_t used, int32_t capacity) {
    // The count was capped at the full capacity, so an overflowing count arrives as capacity + 1
    // and fails here however few rows are used.
    if (rows <= capacity - used)
        return true;
    show_message("组合数超出结果表的容量（" + std::to_string(capacity) + " 注），没有生成组合。");
    return false;
}

} // namespace

int64_t combinations_up_to(int32_t n, int32_t k, int64_t cap) {
    if (k < 0 || n < 0 || k > n)
        return 0;
    k = std::min(k, n - k);
    // C(n - k + i, i) grows with i, so once past the cap it stays past.
    int64_t c = 1;
    for (int32_t i = 1; i <= k; ++i) {
        // The division is exact because c becomes C(n - k + i, i) at each step: for 6 over 2 it
        // goes 1, 1 * 5 / 1 = 5, 5 * 6 / 2 = 15. The product is formed in 128 bits so that a large
        // cap cannot overflow it.
        c = static_cast<int64_t>((__int128(c) * (n - k + i)) / i);
        if (c > cap)
            return cap + 1;
    }
    return c;
}

bool gen_main_zh_table(zh_chosen_buffer& chosen, uint8_t last, uint8_t top) {
    // The buffer and the walk have room for positions 1 to 20 only.
    if (main_count < 0 || main_count > 20)
        throw range_error();
    int64_t rows = walk_count(chosen[0], last, top, main_count, ZH_RESULT_CAPACITY);
    if (!fits(rows, zh_result_count, ZH_RESULT_CAPACITY))
        return false;
    walk(chosen, last, top, main_count, [](const zh_chosen_buffer& c) {
        tzh_result_rec& row = zh_result[static_cast<size_t>(++zh_result_count)];
        for (int32_t i = 1; i <= main_count; ++i)
            row.b[static_cast<size_t>(i)] = c[static_cast<size_t>(i)];
    });
    return true;
}

bool gen_sub_zh_table(sub_chosen_buffer& chosen, uint8_t last, uint8_t top) {
    if (sub_count < 0 || sub_count > 2) {
        show_message("第二区一注最多 2 个号码，没有生成组合。");
        return false;
    }
    int64_t rows = walk_count(chosen[0], last, top, sub_count, SUB_COMB_CAPACITY);
    if (!fits(rows, sub_comb_count, SUB_COMB_CAPACITY))
        return false;
    walk(chosen, last, top, sub_count, [](const sub_chosen_buffer& c) {
        std::array<uint8_t, 3>& row = sub_combs[static_cast<size_t>(++sub_comb_count)];
        for (int32_t i = 1; i <= sub_count; ++i)
            row[static_cast<size_t>(i)] = c[static_cast<size_t>(i)];
    });
    return true;
}

void count_main_zh(uint8_t last, uint8_t top, int32_t& chosen_count, int32_t& total) {
    int64_t rows = walk_count(chosen_count, last, top, main_count, INT32_MAX);
    // A capped count is INT32_MAX + 1, which cannot be narrowed when added to a total of 0 or
    // more. total is assigned only after the narrowing succeeds.
    total = checked_narrow(int64_t(total) + rows);
}

int32_t find_main_zh(std::span<const int32_t> values) {
    // Position 0 is unused, so values needs main_count + 1 entries. They must be ascending like
    // the rows: 5 3 does not find the row 3 5.
    if (values.size() <= static_cast<size_t>(main_count))
        throw range_error();
    for (int32_t r = 1; r <= zh_result_count; ++r) {
        const tzh_result_rec& row = zh_result[static_cast<size_t>(r)];
        int32_t i = 1;
        while (i <= main_count && row.b[static_cast<size_t>(i)] == values[static_cast<size_t>(i)])
            ++i;
        if (i > main_count)
            return r;
    }
    return 0;
}

int32_t find_sub_zh(std::span<const uint8_t> values) {
    if (values.size() <= static_cast<size_t>(sub_count) || sub_count > 2)
        throw range_error();
    for (int32_t r = 1; r <= sub_comb_count; ++r) {
        const std::array<uint8_t, 3>& row = sub_combs[static_cast<size_t>(r)];
        int32_t i = 1;
        while (i <= sub_count && row[static_cast<size_t>(i)] == values[static_cast<size_t>(i)])
            ++i;
        if (i > sub_count)
            return r;
    }
    return 0;
}
