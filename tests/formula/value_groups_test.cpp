/*
 * Checks two helpers that work on arrays counted from index 1, with slot 0 unused: one reduces
 * values to distinct ones ordered by frequency, the other splits a range into groups. The groups
 * live in the global value_groups, which build_value_groups fills and value_group_item_at reads,
 * so each lookup depends on the latest build.
 */
#include <gtest/gtest.h>
#include <vector>

#include "core/errors.h"
#include "formula/support/value_groups.h"

TEST(value_groups, sort_by_frequency_keeps_equal_counts_ascending) {
    struct sort_case {
        std::vector<int32_t> values; // from index 1
        int32_t order;
        std::vector<int32_t> sorted;
    } cases[] = {
        {{0, 3, 1, 3, 2, 3, 1}, 2, {3, 1, 2}},
        {{0, 3, 1, 3, 2, 3, 1}, 1, {2, 1, 3}},
        {{0, 9, 0, 999, 0}, 2, {0, 9, 999}},
        {{0}, 2, {}},
    };
    for (sort_case& c : cases) {
        int32_t count = int32_t(c.values.size()) - 1;
        // Sorts in place and lowers count to the number of distinct values. In the first case 3
        // occurs three times, 1 twice and 2 once, so count falls from 6 to 3; order 2 puts the
        // most frequent first, order 1 the least.
        sort_by_frequency(c.values, count, c.order);
        ASSERT_EQ(count, int32_t(c.sorted.size()));
        EXPECT_EQ(std::vector<int32_t>(c.values.begin() + 1, c.values.begin() + 1 + count), c.sorted);
    }
    std::vector<int32_t> bad{0, 1000};
    int32_t one = 1;
    EXPECT_THROW(sort_by_frequency(bad, one, 1), range_error);
}

TEST(value_groups, groups_read_one_after_another) {
    struct group_case {
        int32_t mode, from, to;
        std::vector<std::vector<int32_t>> groups;
    } cases[] = {
        {3, 1, 10, {{3, 6, 9}, {1, 4, 7, 10}, {2, 5, 8}}},
        {0, 4, 6, {{4, 5, 6}}},
        {1, 0, 6, {{1, 2, 3, 5}, {0, 4, 6}}},
        {21, 1, 10, {}},
    };
    for (const group_case& c : cases) {
        build_value_groups(c.mode, c.from, c.to);
        ASSERT_EQ(value_groups.k, c.groups.size()) << c.mode;
        std::vector<int32_t> flat;
        int32_t total = 0;
        for (size_t g = 0; g < c.groups.size(); ++g) {
            const tvalue_group& got = value_groups.groups[g + 1];
            EXPECT_EQ(std::vector<int32_t>(got.values.begin() + 1, got.values.begin() + 1 + got.count),
                      c.groups[g]);
            total += int32_t(c.groups[g].size());
            EXPECT_EQ(value_groups.totals[g + 1], total);
            flat.insert(flat.end(), c.groups[g].begin(), c.groups[g].end());
        }
        for (size_t pos = 1; pos <= flat.size(); ++pos)
            EXPECT_EQ(value_group_item_at(int32_t(pos)), flat[pos - 1]) << c.mode << " " << pos;
    }
    EXPECT_EQ(value_group_item_at(5), 1); // no groups
    build_value_groups(3, 1, 10);
    // The running totals are 3, 7 and 10, so position 4 opens the second group and position 8 the
    // third.
    EXPECT_EQ(value_group_item_at(4), 1);
    EXPECT_EQ(value_group_item_at(8), 2);
}
