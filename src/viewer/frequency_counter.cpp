/*
 * Counts the numbers in free-form text and lists those of a chosen range by how often they
 * occurred. The range texts are checked first; then each line is reduced to digits and blanks and
 * read run by run into one counter per number. The line lists are filled only after all input has
 * passed, so a refusal leaves them empty.
 */
#include "viewer/frequency_counter.h"

#include <algorithm>
#include <array>
#include <optional>

#include "core/convert.h"
#include "core/text/number_text.h"
#include "core/text/text_list.h"

namespace {

// Every UTF-8 character that is not a digit becomes one blank.
std::string digits_and_blanks(const std::string& line) {
    std::string out;
    for (unsigned char c : line) {
        // UTF-8 continuation bytes have the form 10xxxxxx and add nothing, so a three-byte comma
        // leaves one blank, from its lead byte.
        if (c >= '0' && c <= '9')
            out += char(c);
        else if ((c & 0xC0) != 0x80)
            out += ' ';
    }
    return out;
}

std::optional<int32_t> range_bound(const std::string& text) {
    const std::optional<int32_t> v = try_str_to_int(trim_text(text));
    if (!v || *v < 0 || *v > HMTJ_NUMBER_MAX)
        return std::nullopt;
    return v;
}

} // namespace

hmtj_result count_hmtj(const std::vector<std::string>& lines, const std::string& lo_text,
                       const std::string& hi_text, bool lotto_type) {
    hmtj_result r;
    const std::optional<int32_t> lo = range_bound(lo_text), hi = range_bound(hi_text);
    if (!lo || !hi) {
        r.error = "号码取值范围必须是0到1000之间的整数";
        return r;
    }
    // Refusing a reversed range also keeps the divisor of the mean, hi - lo + 1, at 1 or more.
    if (*lo > *hi) {
        r.error = "号码取值范围的下限不能大于上限";
        return r;
    }
    std::array<int64_t, HMTJ_NUMBER_MAX + 1> counters{};
    std::vector<std::string> normalised;
    for (const std::string& line : lines) {
        normalised.push_back(digits_and_blanks(line));
        // The reference stays valid because nothing is appended to normalised until the next line.
        const std::string& s = normalised.back();
        for (size_t i = 0; i < s.size();) {
            if (s[i] == ' ') {
                ++i;
                continue;
            }
            size_t j = i;
            // Capping at 1001 after each digit keeps long runs from overflowing: 12345 goes 1, 12,
            // 123, 1001, 1001.
            int64_t v = 0;
            // Digits past 1000 need not be read: the number is refused anyway.
            for (; j < s.size() && s[j] != ' '; ++j)
                v = std::min<int64_t>(v * 10 + (s[j] - '0'), HMTJ_NUMBER_MAX + 1);
            if (v > HMTJ_NUMBER_MAX) {
                r.error = "号码不能大于1000：" + s.substr(i, j - i);
                return r;
            }
            ++counters[size_t(v)];
            i = j;
        }
    }
    r.input_lines = std::move(normalised);
    int64_t total = 0;
    for (int64_t c : counters)
        total += c;
    // Taken over all counters, not just lo..hi, so a count that no number of the range has still
    // gets a line, with nothing after the colon.
    const auto [cmin, cmax] = std::minmax_element(counters.begin(), counters.end());
    // The mean is truncated: 100 occurrences over the range 1..33 give 3.
    r.result_lines.push_back("======一共" + std::to_string(total) + "次，平均" +
                             std::to_string(total / (*hi - *lo + 1)) + "次=====");
    for (int64_t k = *cmin; k <= *cmax; ++k) {
        std::string line = "共" + std::to_string(k) + "次:";
        for (int32_t n = *lo; n <= *hi; ++n)
            if (counters[size_t(n)] == k)
                line += (lotto_type ? format_two_digits(n) : std::to_string(n)) + ",";
        r.result_lines.push_back(std::move(line));
    }
    return r;
}
