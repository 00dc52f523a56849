/*
 * Turns a counter over consecutive values into printable lines: a headline with the sum and the
 * mean, then one line per count, each built by scanning the whole counter again.
 */
#include "killfix/count_summary.h"

#include <algorithm>

int32_t value_counts::largest() const {
    int32_t m = 0;
    for (int32_t c : counts)
        m = std::max(m, c);
    return m;
}

std::string count_total_line(const value_counts& c) {
    int64_t sum = 0;
    for (int32_t v : c.counts)
        sum += v;
    const int64_t n = static_cast<int64_t>(c.counts.size());
    // Adding n before dividing by 2n rounds half up in integers: a sum of 7 over 2 values gives
    // (14 + 2) / 4 = 4. An empty counter gives 0 instead of a division by zero.
    const int64_t average = n > 0 ? (2 * sum + n) / (2 * n) : 0;
    return "====总共" + std::to_string(sum) + "次，平均" + std::to_string(average) + "次====";
}

std::vector<std::string> count_lines(const value_counts& c, const std::function<std::string(int32_t)>& text,
                                     std::optional<int32_t> marked, bool with_marks) {
    std::vector<std::string> lines;
    const int32_t top = c.largest();
    // -1 matches no line: a value outside the counters is never marked.
    const int32_t marked_count = marked && c.holds(*marked) ? c[*marked] : -1;
    // A count that no value has still gets its line, and an empty counter still yields the line
    // for 0.
    for (int32_t n = 0; n <= top; ++n) {
        std::string line;
        if (with_marks)
            line = marked_count == n ? " X " : "   ";
        line += "共" + std::to_string(n) + "次：";
        for (int32_t v = c.low; v <= c.high(); ++v)
            if (c[v] == n)
                line += text(v) + ",";
        lines.push_back(std::move(line));
    }
    return lines;
}
