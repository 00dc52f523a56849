// The summary lines the scheme statistics print under a counter: the total and the average, then
// one line per count with the values that have it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// counts[i] belongs to the value low + i.
struct value_counts {
    int32_t low = 0;
    std::vector<int32_t> counts;

    value_counts() = default;
    value_counts(int32_t from, int32_t to)
        : low(from), counts(static_cast<size_t>(std::max(to - from + 1, 0))) {}
    int32_t high() const { return low + static_cast<int32_t>(counts.size()) - 1; }
    bool holds(int32_t v) const { return v >= low && v <= high(); }
    int32_t& operator[](int32_t v) { return counts[static_cast<size_t>(v - low)]; }
    int32_t operator[](int32_t v) const { return counts[static_cast<size_t>(v - low)]; }
    int32_t largest() const;
};

// "====总共" S "次，平均" A "次====": S the sum, A = S / the number of values, rounded half up.
std::string count_total_line(const value_counts& c);
// For each count 0 .. the largest: "共" count "次：" and every value with that count, ascending, as
// text gives it, each followed by ",". With marked, each line starts with " X " when it holds that
// value and three blanks otherwise.
std::vector<std::string> count_lines(const value_counts& c, const std::function<std::string(int32_t)>& text,
                                     std::optional<int32_t> marked = std::nullopt, bool with_marks = false);
