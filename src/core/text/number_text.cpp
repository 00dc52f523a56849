/*
 * Formats integers as fixed-width text, sorts runs of integers and reads typed number lists. The
 * functions share no state and can be called in any order. The list parser works in two passes:
 * the first collects the typed numbers and flags those that start a range, the second expands the
 * ranges and sorts the result. Limits are checked before an element is stored or sorted, and a
 * breach raises range_error.
 */
#include "core/text/number_text.h"

#include <algorithm>
#include <utility>

#include "core/convert.h"
#include "core/errors.h"

std::string format_two_digits(int32_t n) {
    std::string text = int_to_str(n);
    if (text.size() == 1)
        text.insert(0, 1, '0');
    return text;
}

std::string pad_text(std::string_view s, std::string_view filler, int32_t length, bool right) {
    std::string padding;
    // The difference is taken in signed 64 bits, so a text longer than length gives a negative
    // count and no padding instead of a huge unsigned one.
    for (int64_t missing = int64_t{length} - static_cast<int64_t>(s.size()); missing > 0; --missing)
        padding += filler;
    return right ? std::string(s) + padding : padding + std::string(s);
}

std::string pad_number(int32_t n, int32_t width, bool blank) {
    if (width <= 0)
        return {};
    // With width pad characters in front the text is never shorter than width, so the cut below
    // stays in range: 42 with width 4 becomes "000042", cut at 2 to "0042".
    std::string text = std::string(static_cast<size_t>(width), blank ? ' ' : '0') + int_to_str(n);
    return text.substr(text.size() - static_cast<size_t>(width));
}

void chinese_numeral(int32_t n, std::string& out) {
    static const char* const names[] = {"0",  "一", "二", "三",   "四",   "五",   "六",   "七",
                                        "八", "九", "十", "十一", "十二", "十三", "十四", "十五"};
    if (n >= 0 && n <= 15)
        out = names[n];
}

void swap_ints(int32_t& a, int32_t& b) {
    std::swap(a, b);
}

void sort_ints_1based(std::span<int32_t> values, int32_t n) {
    // This also keeps a negative n away from the unsigned cast below.
    if (n < 2)
        return;
    // Equality fails too because index 0 is skipped: n = 3 uses indexes 1 to 3 and needs four
    // entries.
    if (static_cast<size_t>(n) >= values.size())
        throw range_error();
    std::sort(values.begin() + 1, values.begin() + 1 + n);
}

void sort_ints(std::span<int32_t> values, int32_t n) {
    if (n < 2)
        return;
    if (static_cast<size_t>(n) > values.size())
        throw range_error();
    std::sort(values.begin(), values.begin() + n);
}

std::vector<int32_t> parse_number_list(std::string_view text) {
    // Typed numbers in typed order; range_starts[i] says that number i starts a range that ends
    // at number i + 1.
    std::vector<int32_t> typed;
    std::vector<bool> range_starts;
    // The flags grow only when a range is marked, so they can be shorter than typed; the expansion
    // checks the index for that.
    auto mark_range = [&](size_t index) {
        if (range_starts.size() <= index)
            range_starts.resize(index + 1, false);
        range_starts[index] = true;
    };

    bool in_number = false;
    size_t start = 0;
    // A blank after the text ends the last number.
    const std::string s = std::string(text) + ' ';
    for (size_t i = 0; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The unsigned value matters: as a signed char a byte above 127 could be negative and
        // would pass for a separator.
        if (c >= '0') {
            in_number = true;
            continue;
        }
        // This must run before the push below. In "5-7" the 5 is not stored yet, so typed.size()
        // is its index; in "5 -9" the blank has already stored it, so the mark falls on the 9.
        if (c == '-')
            mark_range(typed.size());
        if (in_number) {
            if (static_cast<int32_t>(typed.size()) >= number_list_capacity)
                throw range_error();
            typed.push_back(str_to_int(std::string_view(s).substr(start, i - start)));
            in_number = false;
        }
        start = i + 1;
    }

    std::vector<int32_t> out;
    auto put = [&](int32_t v) {
        if (static_cast<int32_t>(out.size()) >= number_list_capacity)
            throw range_error();
        out.push_back(v);
    };
    for (size_t i = 0; i < typed.size(); ++i) {
        put(typed[i]);
        // A range start with no number after it stands for itself alone. In "1-3-5" both 1 and 3
        // are starts, which gives 1 2 3 4 5 with the 3 once.
        if (i + 1 < typed.size() && i < range_starts.size() && range_starts[i]) {
            const int64_t lo = std::min(typed[i], typed[i + 1]);
            const int64_t hi = std::max(typed[i], typed[i + 1]);
            // The end itself is emitted as the next typed number; a descending range emits the
            // integers between from the other side.
            for (int64_t v = lo + 1; v < hi; ++v)
                put(static_cast<int32_t>(v));
        }
    }
    // Sorting removes nothing, so a number typed twice appears twice.
    std::sort(out.begin(), out.end());
    return out;
}
