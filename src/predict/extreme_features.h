// The extreme condition search's features and theories on plain values. A feature wraps an
// indicator formula (its parity, rise or fall, a remainder, ...); each wrapped feature is
// evaluated once per record, and the two theories then look only at those integers:
// - 遗传极限: the current value has repeated as long as it ever did in the window, so it is
//   excluded next;
// - 序列: the latest run of values occurred before in the window, so the value that followed it
//   then is excluded.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

constexpr int32_t EXTREME_FEATURE_COUNT = 17;
// The last feature's divisor (除N余数) when none is chosen.
constexpr int32_t EXTREME_DEFAULT_DIVISOR = 7;
// A feature that never changed in its window counts as having repeated this long.
constexpr int32_t EXTREME_NEVER_CHANGED = 9999999;
// The sequence test compares at most this many recent values.
constexpr int32_t EXTREME_RECENT_CAP = 101;

// One feature of an indicator: its formula and caption, and the values it can take.
struct extreme_feature {
    std::string caption;
    std::string formula;
    int32_t low = 0;
    int32_t high = 0;
    // Names of low..high; empty for the indicator itself, whose values name themselves.
    std::vector<std::string> value_names;

    // The name of a value: its listed name, or the number itself.
    std::string value_name(int32_t value) const;
    // low..high without the excluded value.
    std::vector<int32_t> allowed_without(int32_t excluded) const;
};

// Feature `feature` (0..16, the order of the boxes) of the indicator caption/formula; the
// indicator's own range is f_min..f_max, and divisor is the last feature's N.
extreme_feature wrap_extreme_feature(int32_t feature, const std::string& caption, const std::string& formula,
                                     int32_t f_min, int32_t f_max, int32_t divisor = EXTREME_DEFAULT_DIVISOR);

// 遗传极限 over the feature's values at S..E in period order: the last value when the current
// run of equal values is at least as long as the longest earlier one; nothing when the value
// never changed in the window (or the window holds one record).
std::optional<int32_t> repeat_limit_exclusion(const std::vector<int32_t>& window);

struct sequence_match {
    int32_t excluded = 0;  // the value that followed the earlier occurrence
    int32_t reference = 0; // the record where the earlier occurrence ended
    int32_t length = 0;    // the longest length that matched
};
// 序列 over the feature's values on records base, base + 1, ... (values[0] is record base), E
// being end_rec: the recent values are those at E, E - 1, ... (at most EXTREME_RECENT_CAP, none
// before record 1); for lengths longest..shortest, the latest record P with start_rec <= P < E
// and P > 1 whose L values back from it equal the L recent ones. The first length that matches
// wins. The values must reach back to record 1, or to L - 1 records before start_rec and to the
// oldest recent value.
std::optional<sequence_match> sequence_exclusion(const std::vector<int32_t>& values, int32_t base,
                                                 int32_t start_rec, int32_t end_rec, int32_t shortest,
                                                 int32_t longest);

// The result lines of found conditions.
std::string repeat_limit_line(const extreme_feature& feature, int32_t excluded);
std::string sequence_line(const extreme_feature& feature, const sequence_match& match,
                          int32_t reference_period);
