/*
 * Checks how a value to exclude is found and described. wrap_extreme_feature turns an indicator
 * into a formula with a caption and a value range, repeat_limit_exclusion and sequence_exclusion
 * choose a value from past results, and the line functions write that value by its name. All of
 * them work on plain arguments, so no fixture, engine or history is needed.
 */
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "predict/extreme_features.h"

// Feature 0 keeps the range it is given, 20 to 200, and names values by their number. The others
// ignore that range and use their own, starting at 0; for a remainder the top is the divisor less
// one, so %4 ends at 3.
TEST(wrap_extreme_feature, each_feature_wraps_formula_and_caption_with_its_range) {
    const struct {
        int32_t feature;
        std::string caption, formula;
        int32_t low, high;
        std::string name_of_high;
    } cases[] = {
        {0, "和值", "z_hz", 20, 200, "200"},
        {1, "和值的升降", "sj(z_hz)", 0, 1, "降"},
        {2, "和值的奇偶", "jo(z_hz)", 0, 1, "偶"},
        {3, "和值尾的阴阳", "yy(z_hz)", 0, 1, "阳"},
        {4, "和值的质合", "zh(z_hz)", 0, 1, "合"},
        {5, "和值尾的质合", "zh(z_hz%10)", 0, 1, "合"},
        {6, "和值尾的大小", "dx(z_hz)", 0, 1, "小"},
        {7, "和值尾的大中小", "dzx(z_hz)", 0, 2, "小"},
        {8, "和值尾的冷温热", "lwr(z_hz)", 0, 2, "热"},
        {9, "和值的邻孤传", "lgc(z_hz)", 0, 2, "传"},
        {10, "和值的复隔中", "fgz(z_hz)", 0, 2, "中"},
        {11, "和值的升平降", "spj(z_hz)", 0, 2, "降"},
        {12, "和值的012路", "(z_hz)%3", 0, 2, "2"},
        {13, "和值的除4余数", "(z_hz)%4", 0, 3, "3"},
        {14, "和值的除5余数", "(z_hz)%5", 0, 4, "4"},
        {15, "和值的除6余数", "(z_hz)%6", 0, 5, "5"},
        {16, "和值的除7余数", "(z_hz)%7", 0, 6, "6"},
    };
    for (const auto& c : cases) {
        const extreme_feature f = wrap_extreme_feature(c.feature, "和值", "z_hz", 20, 200);
        EXPECT_EQ(f.caption, c.caption) << c.feature;
        EXPECT_EQ(f.formula, c.formula) << c.feature;
        EXPECT_EQ(f.low, c.low) << c.feature;
        EXPECT_EQ(f.high, c.high) << c.feature;
        EXPECT_EQ(f.value_name(c.high), c.name_of_high) << c.feature;
    }
    // The last argument replaces the divisor of feature 16, which is 7 by default. Caption,
    // formula and upper bound all have to follow it.
    const extreme_feature nine = wrap_extreme_feature(16, "和值", "z_hz", 0, 0, 9);
    EXPECT_EQ(nine.caption, "和值的除9余数");
    EXPECT_EQ(nine.formula, "(z_hz)%9");
    EXPECT_EQ(nine.high, 8);
}

// Feature 13 is the remainder by 4, so the range is 0 to 3. Excluding 9, which lies outside it,
// removes nothing.
TEST(extreme_feature, allowed_values_are_the_range_without_the_excluded_one) {
    const extreme_feature f = wrap_extreme_feature(13, "x", "x", 0, 0);
    EXPECT_EQ(f.allowed_without(2), (std::vector<int32_t>{0, 1, 3}));
    EXPECT_EQ(f.allowed_without(9), (std::vector<int32_t>{0, 1, 2, 3}));
}

// A run counts repeats, not occurrences, so 2, 2 is a run of 1. The current run is compared with
// the longest one before the latest change of value; once it reaches that length, the last value
// is excluded. A window without a change has no earlier run to compare with and excludes nothing.
TEST(repeat_limit_exclusion, current_run_at_least_the_longest_excludes_the_last_value) {
    const struct {
        std::vector<int32_t> window;
        std::optional<int32_t> excluded;
    } cases[] = {
        {{1, 2, 3, 4, 5}, 5},         // changes every period: runs 0 and 0
        {{7, 7, 7, 7}, std::nullopt}, // never changes
        {{7}, std::nullopt},          // nothing compared
        {{}, std::nullopt},
        {{1, 1, 2, 2}, 2},               // current run 1 equals the longest 1
        {{1, 1, 1, 2, 2}, std::nullopt}, // current run 1 below the longest 2
        {{0, 1, 1, 0, 0, 0}, 0},         // current run 2 beats 1
    };
    for (const auto& c : cases)
        EXPECT_EQ(repeat_limit_exclusion(c.window), c.excluded) << ::testing::PrintToString(c.window);
}

// The arguments after the values are the record number of the first value, the first record of the
// window, the last record P, and the shortest and longest length to try. A match compares values
// backwards from P and from an earlier reference record, and the value right after the reference
// is the excluded one.
TEST(sequence_exclusion, longest_matching_length_and_latest_reference_win) {
    //                       record 1  2  3  4  5  6  7  8  9 10 11 12
    const std::vector<int32_t> values{5, 1, 2, 3, 9, 4, 1, 2, 3, 8, 2, 3};
    // Recent values from record 12 back: 3, 2, 8, 3, 2, 1, ...
    // Length 2 (3, 2 back from P): records 9 and 4 match; 9 is the later, followed by 8.
    auto m = sequence_exclusion(values, 1, 1, 12, 1, 2);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->length, 2);
    EXPECT_EQ(m->reference, 9);
    EXPECT_EQ(m->excluded, 8);
    // Length 3 (3, 2, 8) never occurred earlier.
    EXPECT_FALSE(sequence_exclusion(values, 1, 1, 12, 3, 5));
    // Lengths 5, 4 and 3 find no match, so the search comes down to 2 and gives the same result as
    // before.
    m = sequence_exclusion(values, 1, 1, 12, 1, 5);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->length, 2);
    // A window from record 10 leaves records 10 and 11 (values 8, 2), neither ending in 3.
    EXPECT_FALSE(sequence_exclusion(values, 1, 10, 12, 1, 1));
    // Values given from record 5 on: enough for length 2 from record 9.
    const std::vector<int32_t> tail(values.begin() + 4, values.end());
    // The first value now belongs to record 5, so record 9 sits at index 4 and the 8 after it at
    // index 5. The reference is still reported as a record number, not as an index.
    m = sequence_exclusion(tail, 5, 6, 12, 2, 2);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->reference, 9);
    EXPECT_EQ(m->excluded, 8);
}

TEST(sequence_exclusion, lengths_past_the_records_or_the_recent_cap_are_skipped) {
    std::vector<int32_t> values(300, 4);
    // All equal: the latest earlier record matches at once for any length the records allow.
    auto m = sequence_exclusion(values, 1, 1, 300, 100, 150);
    ASSERT_TRUE(m);
    // Lengths up to 150 are asked for and 300 equal values would allow them, so it is the cap that
    // decides the length found.
    EXPECT_EQ(m->length, EXTREME_RECENT_CAP);
    EXPECT_EQ(m->reference, 299);
    EXPECT_EQ(m->excluded, 4);
    // Length 3 would need three values ending at a record before the third, and only two exist.
    EXPECT_FALSE(sequence_exclusion({4, 4, 4}, 1, 1, 3, 3, 5));
    // Record 1 is never a reference.
    EXPECT_FALSE(sequence_exclusion({4, 4}, 1, 1, 2, 1, 1));
    EXPECT_FALSE(sequence_exclusion({4, 4}, 1, 1, 6, 1, 1)); // E past the values
}

// Values are printed by the feature's own names, so 0 and 1 of feature 1 become 升 and 降, while
// feature 0 prints 88 as it is. In {1, 5, 7} the members are excluded value, reference record and
// length; the line shows the period passed in, not record 5.
TEST(extreme_lines, name_the_excluded_value_the_reference_period_and_length) {
    const extreme_feature sj = wrap_extreme_feature(1, "和值", "z_hz", 0, 0);
    EXPECT_EQ(repeat_limit_line(sj, 0), "和值的升降 (遗传极限排除值：升)");
    const extreme_feature self = wrap_extreme_feature(0, "和值", "z_hz", 20, 200);
    EXPECT_EQ(repeat_limit_line(self, 88), "和值 (遗传极限排除值：88)");
    EXPECT_EQ(sequence_line(sj, {1, 5, 7}, 2026101), "和值的升降 (序列排除值：降) 参照期:2026101;长度:7");
}
