/*
 * Turns a column of period values into figures for trend charts, with means held as whole tenths.
 * calc_sjzfdzs cuts a history into segments from the newest record back and has
 * calc_sjzfdzs_segment reduce each to one statistic. update_mlsjfbd builds the value order of the
 * distribution chart after a range check, and mlsjfbd_style_index looks positions up in it.
 * Results depend on the arguments alone.
 */
#include "viewer/value_trends.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "core/convert.h"

std::array<int32_t, 5> calc_jzzs_means(const std::vector<int32_t>& values, size_t rec) {
    static constexpr int32_t spans[5] = {2, 3, 4, 5, 10};
    std::array<int32_t, 5> out{};
    for (size_t i = 0; i < 5; ++i) {
        const auto k = size_t(spans[i]);
        int64_t sum = 0;
        // The second test stops at record 0, but the divisor stays the full span: values 1, 2 with
        // rec 1 and span 3 give 3 * 10 / 3 = 10, which is 1.0.
        for (size_t j = 0; j < k && j <= rec; ++j)
            sum += values[rec - j];
        out[i] = int32_t(div_round_half_even(sum * 10, spans[i]));
    }
    return out;
}

std::string tenths_text(int32_t tenths) {
    // Widening first lets INT32_MIN be negated. The sign is written apart because -5 / 10 is 0 and
    // would lose it.
    const int64_t t = tenths;
    const int64_t a = t < 0 ? -t : t;
    return (t < 0 ? "-" : "") + std::to_string(a / 10) + "." + std::to_string(a % 10);
}

const char* const SEG_CONTENT_CAPTIONS[6] = {"区段总和",   "区段平均值",   "区段最大值",
                                             "区段最小值", "区段平均振幅", "相同个数"};

int32_t calc_sjzfdzs_segment(const std::vector<int32_t>& values, size_t first, size_t last,
                             seg_content content) {
    int64_t sum = 0, amplitude = 0;
    int32_t count = 0, maximum = -1, minimum = 999999, repeats = 0;
    // Starting from the newest value makes the first difference 0, so count records hold count - 1
    // real ones: 3, 7, 4 add up to 7, and 7 / 2 = 3.5 rounds to 4.
    int32_t previous = values[last];
    // Per value seen: whether its first period has been counted as a repeat.
    std::map<int32_t, bool> seen;
    for (size_t r = last + 1; r-- > first;) {
        const int32_t v = values[r];
        sum += v;
        ++count;
        maximum = std::max(maximum, v);
        minimum = std::min(minimum, v);
        amplitude += std::abs(int64_t(previous) - v);
        previous = v;
        auto it = seen.find(v);
        if (it == seen.end()) {
            seen.emplace(v, false);
        } else if (!it->second) {
            it->second = true;
            // The second sighting counts the first one as well: 5, 5, 7, 5 gives 2 + 1 = 3.
            repeats += 2;
        } else {
            ++repeats;
        }
    }
    switch (content) {
    case seg_content::sum:
        return int32_t(sum);
    case seg_content::mean:
        return int32_t(div_round_half_even(sum, count));
    case seg_content::maximum:
        return maximum;
    case seg_content::minimum:
        return minimum;
    case seg_content::amplitude:
        return count == 1 ? 0 : int32_t(div_round_half_even(amplitude, count - 1));
    case seg_content::repeats:
        return repeats;
    }
    return 0;
}

std::vector<segment> calc_sjzfdzs(const viewer_history& h, int32_t length, int32_t shift,
                                  seg_content content) {
    std::vector<segment> out;
    if (h.size() == 0 || length < 1)
        return out;
    // Length 5 with shift 2 leaves 3; shift 0 gives 0 and shift 7 gives -2, and both fall back to
    // a full newest segment.
    const int32_t first_len = int32_t((int64_t(length) - shift) % length);
    const int32_t newest = first_len >= 1 && first_len <= length - 1 ? first_len : length;
    int32_t k = 0;
    size_t end = 0;
    for (size_t r = h.size(); r-- > 0;) {
        if (k == 0)
            end = r;
        ++k;
        // out is empty only while the newest segment fills, so the shortened length applies once.
        // Seven records with length 3 and newest 2 split into 2, 3, 2.
        if (k == (out.empty() ? newest : length) || r == 0) {
            out.push_back({h.periods[r], h.periods[end], k, calc_sjzfdzs_segment(h.values, r, end, content)});
            k = 0;
        }
    }
    return out;
}

std::vector<int32_t> yszsd_divisors(int32_t style) {
    if (style <= 0)
        return {3, 4, 5};
    return {2 * style + 4, 2 * style + 5};
}

const char* const MLSJFBD_RANGE_TOO_WIDE = "数据分布图中，最大值与最小值之差不能大于100。";

bool mlsjfbd_range_fits(int32_t lo, int32_t hi) {
    return hi >= lo && int64_t(hi) - lo < 100;
}

mlsjfbd_order update_mlsjfbd(int32_t lo, int32_t hi, int32_t step) {
    mlsjfbd_order o;
    if (!mlsjfbd_range_fits(lo, hi) || step < 1)
        return o;
    int32_t v = lo, first = lo;
    // Counting the values ends the loop once each has been placed: 1..7 with step 3 gives 1, 4, 7,
    // 2, 5, 3, 6 and groups 3, 2, 2.
    while (int64_t(o.values.size()) < int64_t(hi) - lo + 1) {
        o.values.push_back(v);
        v += step;
        if (v > hi)
            v = ++first;
    }
    for (size_t i = 0; i < o.values.size(); ++i) {
        if (i == 0 || o.values[i] < o.values[i - 1])
            o.groups.push_back(0);
        ++o.groups.back();
    }
    return o;
}

int32_t mlsjfbd_style_index(const mlsjfbd_order& order, int32_t v) {
    const auto it = std::find(order.values.begin(), order.values.end(), v);
    // An absent value shares its number with the last value of the order; an empty order gives 0.
    return it == order.values.end() ? int32_t(order.values.size()) : int32_t(it - order.values.begin()) + 1;
}
