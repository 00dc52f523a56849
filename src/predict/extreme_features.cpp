/*
 * Turns one indicator formula into a described feature and tests a series of its values for one to
 * rule out next. wrap_extreme_feature supplies the formula text, the value range and the names;
 * the search evaluates that formula and passes the integers to repeat_limit_exclusion or
 * sequence_exclusion. The excluded value then goes back to the feature, which lists the values
 * still allowed and names the excluded one in the result line. Nothing here keeps state or reads
 * records.
 */
#include "predict/extreme_features.h"

#include <algorithm>

namespace {

// A null first name marks a remainder feature: its divisor then comes from its position, and its
// prefix and suffix go unread.
struct feature_rule {
    const char* prefix; // formula: prefix + f + suffix
    const char* suffix;
    const char* caption;              // appended to the indicator's caption
    std::array<const char*, 3> names; // a two-valued feature leaves the third empty
};

// Features 1..15 in box order; feature 0 is the indicator itself, 16 the chosen divisor. The
// remainders 3..6 name their values by number.
constexpr std::array<feature_rule, 15> feature_rules{{
    {"sj(", ")", "的升降", {"升", "降", nullptr}},
    {"jo(", ")", "的奇偶", {"奇", "偶", nullptr}},
    {"yy(", ")", "尾的阴阳", {"阴", "阳", nullptr}},
    {"zh(", ")", "的质合", {"质", "合", nullptr}},
    {"zh(", "%10)", "尾的质合", {"质", "合", nullptr}},
    {"dx(", ")", "尾的大小", {"大", "小", nullptr}},
    {"dzx(", ")", "尾的大中小", {"大", "中", "小"}},
    {"lwr(", ")", "尾的冷温热", {"冷", "温", "热"}},
    {"lgc(", ")", "的邻孤传", {"邻", "孤", "传"}},
    {"fgz(", ")", "的复隔中", {"复", "隔", "中"}},
    {"spj(", ")", "的升平降", {"升", "平", "降"}},
    {"(", ")%3", "的012路", {}},
    {"(", ")%4", "的除4余数", {}},
    {"(", ")%5", "的除5余数", {}},
    {"(", ")%6", "的除6余数", {}},
}};

extreme_feature remainder_feature(const std::string& caption, const std::string& formula, int32_t divisor,
                                  const std::string& suffix_caption) {
    extreme_feature out;
    out.caption = caption + suffix_caption;
    out.formula = "(" + formula + ")%" + std::to_string(divisor);
    out.low = 0;
    out.high = divisor - 1;
    for (int32_t v = 0; v < divisor; ++v)
        out.value_names.push_back(std::to_string(v));
    return out;
}

} // namespace

// A value outside low..high, or one without a listed name, is shown as its number.
std::string extreme_feature::value_name(int32_t value) const {
    if (value >= low && value <= high && static_cast<size_t>(value - low) < value_names.size())
        return value_names[static_cast<size_t>(value - low)];
    return std::to_string(value);
}

// An excluded value outside low..high removes nothing.
std::vector<int32_t> extreme_feature::allowed_without(int32_t excluded) const {
    std::vector<int32_t> out;
    for (int32_t v = low; v <= high; ++v)
        if (v != excluded)
            out.push_back(v);
    return out;
}

extreme_feature wrap_extreme_feature(int32_t feature, const std::string& caption, const std::string& formula,
                                     int32_t f_min, int32_t f_max, int32_t divisor) {
    if (feature == 0)
        return {caption, formula, f_min, f_max, {}};
    if (feature == EXTREME_FEATURE_COUNT - 1)
        return remainder_feature(caption, formula, divisor, "的除" + std::to_string(divisor) + "余数");
    // Feature 1 is entry 0; at() throws std::out_of_range for a number outside the table.
    const feature_rule& rule = feature_rules.at(static_cast<size_t>(feature - 1));
    if (rule.names[0] == nullptr) {
        // Feature 12, for example, gives divisor 3, so the formula is (f)%3 with values 0..2.
        const int32_t d = feature - 9; // features 12..15 divide by 3..6
        return remainder_feature(caption, formula, d, rule.caption);
    }
    extreme_feature out;
    out.caption = caption + rule.caption;
    out.formula = rule.prefix + formula + rule.suffix;
    for (const char* name : rule.names)
        if (name != nullptr)
            out.value_names.emplace_back(name);
    out.low = 0;
    // Names stand in value order from 0, so two names give 0..1 and three give 0..2.
    out.high = static_cast<int32_t>(out.value_names.size()) - 1;
    return out;
}

// A run counts the repeats after its first value. {1,1,2,2} ends with run 1 against a longest of 1
// and gives 2; {1,1,1,2,2} ends with run 1 against 2 and gives nothing.
std::optional<int32_t> repeat_limit_exclusion(const std::vector<int32_t>& window) {
    if (window.empty())
        return std::nullopt;
    int32_t d = window.front();
    int32_t run = 0;
    int32_t longest = 0;
    for (size_t i = 1; i < window.size(); ++i) {
        if (window[i] == d) {
            ++run;
        } else {
            longest = std::max(longest, run);
            d = window[i];
            run = 0;
        }
    }
    // No change of value follows the last run, so it is folded in here; run < longest then means
    // that an earlier run was strictly longer.
    longest = std::max(longest, run);
    // A window of one value lands here too, since its run of 0 equals its size minus 1.
    if (run == static_cast<int32_t>(window.size()) - 1)
        longest = EXTREME_NEVER_CHANGED;
    if (run < longest)
        return std::nullopt;
    return window.back();
}

// With base 1, values {3,1,2,5,1,2}, end_rec 6 and lengths 3 down to 2, length 3 fails because
// 3,1,2 differs from 5,1,2. Length 2 finds 1,2 ending at record 3, so the result excludes 5, the
// value at record 4.
std::optional<sequence_match> sequence_exclusion(const std::vector<int32_t>& values, int32_t base,
                                                 int32_t start_rec, int32_t end_rec, int32_t shortest,
                                                 int32_t longest) {
    const int32_t last = base + static_cast<int32_t>(values.size()) - 1;
    if (end_rec < base || end_rec > last)
        return std::nullopt;
    const auto at = [&](int32_t rec) { return values[static_cast<size_t>(rec - base)]; };
    const int32_t recent = std::min(end_rec, EXTREME_RECENT_CAP);
    const int32_t lowest = std::max(start_rec, 2);
    for (int32_t length = longest; length >= shortest; --length) {
        if (length < 1 || length > recent || end_rec - length + 1 < base)
            continue;
        // Going down from end_rec - 1 meets the latest occurrence first and keeps p + 1 inside the
        // values. The two stretches compared may overlap.
        for (int32_t p = end_rec - 1; p >= lowest && p - length + 1 >= base; --p) {
            int32_t i = 0;
            while (i < length && at(p - i) == at(end_rec - i))
                ++i;
            if (i == length)
                return sequence_match{at(p + 1), p, length};
        }
    }
    return std::nullopt;
}

std::string repeat_limit_line(const extreme_feature& feature, int32_t excluded) {
    return feature.caption + " (遗传极限排除值：" + feature.value_name(excluded) + ")";
}

std::string sequence_line(const extreme_feature& feature, const sequence_match& match,
                          int32_t reference_period) {
    return feature.caption + " (序列排除值：" + feature.value_name(match.excluded) + ")" +
           " 参照期:" + std::to_string(reference_period) + ";长度:" + std::to_string(match.length);
}
