/*
 * Builds orderings of a few numbers and code tables for digit games, with the global main_count as
 * the number of digits or values in most of the functions. list_permutations writes into
 * perm_rows, which the caller must have sized, and counts the rows in perm_count. The codes_3d
 * tables hold zeros until build_digit_group_tables has run. The rows and tables are 1-based, so
 * element 0 stays unused.
 */
#include "core/draw/digit_codes.h"

#include <algorithm>
#include <string>

#include "core/errors.h"
#include "core/globals.h"
#include "core/text/number_text.h"

std::vector<perm_row> perm_rows;
int32_t perm_count = 0;
std::array<int32_t, 121> codes_3d_distinct{};
std::array<int32_t, 91> codes_3d_pair{};
std::array<int32_t, 221> codes_3d_sorted{};

namespace {

// Puts each remaining value in place k by a swap, orders the rest by recursion, then swaps back so
// the next round starts from the same order. Equal values are not merged: 5 5 gives two equal
// rows.
void permute(perm_row& values, int32_t k) {
    if (k == main_count) {
        if (static_cast<size_t>(perm_count) >= perm_rows.size())
            throw range_error();
        perm_rows[static_cast<size_t>(perm_count++)] = values;
        return;
    }
    for (int32_t i = k; i <= main_count; ++i) {
        std::swap(values[size_t(k)], values[size_t(i)]);
        permute(values, k + 1);
        std::swap(values[size_t(k)], values[size_t(i)]);
    }
}

// Every code of `digits` digits whose digits never decrease, ascending.
void sorted_codes(int32_t digits, int32_t pos, int32_t low, int32_t code, std::vector<int32_t>& out) {
    if (pos == digits) {
        out.push_back(code);
        return;
    }
    // Starting at the last digit chosen keeps the digits from decreasing. Two digits give 00 to
    // 09, then 11, since 10 would decrease.
    for (int32_t d = low; d <= 9; ++d)
        sorted_codes(digits, pos + 1, d, code * 10 + d, out);
}

} // namespace

void list_permutations(std::span<const int32_t> values) {
    // A row has 22 bytes with byte 0 unused, hence at most 21 numbers; values needs one element
    // more than main_count for the same reason.
    if (main_count < 0 || main_count > 21 || values.size() <= static_cast<size_t>(main_count))
        throw range_error();
    perm_row row{};
    for (int32_t i = 1; i <= main_count; ++i) {
        int32_t v = values[size_t(i)];
        if (v < 0 || v > 255)
            throw range_error();
        row[size_t(i)] = static_cast<uint8_t>(v);
    }
    perm_count = 0;
    if (main_count >= 1)
        permute(row, 1);
}

int32_t sorted_digits_value(uint32_t n, uint8_t k) {
    std::vector<int32_t> digits;
    uint64_t p = 1;
    for (int i = 1; i < k; ++i)
        p *= 10;
    // Takes the lowest k digits from the left; higher ones are dropped, so 1305 with k = 3 also
    // gives 35.
    for (int i = 1; i <= k; ++i, p /= 10)
        digits.push_back(static_cast<int32_t>((n / p) % 10));
    std::sort(digits.begin(), digits.end());
    int64_t v = 0;
    for (int32_t d : digits)
        v = v * 10 + d;
    return checked_narrow(v);
}

bool has_digit_pair(int32_t pair, uint32_t n) {
    std::string text = pad_text(std::to_string(n), "0", main_count, false);
    char d1 = static_cast<char>('0' + pair / 10);
    char d2 = static_cast<char>('0' + pair % 10);
    size_t first = text.find(d1);
    if (first == std::string::npos)
        return false;
    // Skipping the first match makes a double pair need two places: with three digits, pair 33
    // fails for 123 and holds for 133.
    for (size_t i = 0; i < text.size(); ++i)
        if (i != first && text[i] == d2)
            return true;
    return false;
}

void build_digit_group_tables() {
    int32_t distinct = 0, pair = 0, sorted = 0;
    for (int32_t code = 0; code <= 999; ++code) {
        int32_t h = code / 100, t = code / 10 % 10, u = code % 10;
        // Code 12 is read as 0, 1, 2 and lands in the distinct and sorted tables, 112 in the pair
        // and sorted tables, and 111 in the sorted table alone.
        if (h < t && t < u)
            codes_3d_distinct[size_t(++distinct)] = code;
        if ((h == t && t < u) || (h < t && t == u))
            codes_3d_pair[size_t(++pair)] = code;
        if (h <= t && t <= u)
            codes_3d_sorted[size_t(++sorted)] = code;
    }
}

void list_sorted_digit_codes(std::vector<int32_t>& indexes) {
    if (main_count < 0 || main_count > 9)
        throw range_error();
    std::vector<int32_t> codes;
    sorted_codes(main_count, 0, 0, 0, codes);
    // Positions beyond the number of codes are left as they were. With three digits, position 11
    // becomes 11, which stands for 011.
    size_t n = std::min(indexes.size(), codes.size());
    for (size_t i = 0; i < n; ++i) {
        int32_t at = indexes[i];
        if (at < 1 || static_cast<size_t>(at) > codes.size())
            throw range_error();
        indexes[i] = codes[size_t(at - 1)];
    }
}
