// Zone bounds: worked cuts of 1..80 and 1..33, the shape every table must have, and the errors.
#include <gtest/gtest.h>
#include <vector>

#include "core/draw/zone_tables.h"
#include "core/errors.h"
#include "history_fixture.h"

namespace {

struct cut {
    int32_t k, lo, hi;
    std::vector<int32_t> bounds;
};

const cut cuts[] = {
    {2, 1, 80, {0, 40, 80}},
    {3, 1, 80, {0, 26, 53, 80}},
    {7, 1, 80, {0, 11, 22, 33, 44, 56, 68, 80}},
    {15, 1, 80, {0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 56, 62, 68, 74, 80}},
    {2, 1, 33, {0, 16, 33}},
    {4, 1, 33, {0, 8, 16, 24, 33}},
    {10, 1, 33, {0, 3, 6, 9, 12, 15, 18, 21, 25, 29, 33}},
    {3, 0, 9, {-1, 2, 5, 9}},
    {4, 1, 3, {0, 0, 1, 2, 3}}, // more zones than numbers: the first zone is empty
};

TEST(zone_tables_test, split_range_into_zones) {
    for (const cut& c : cuts) {
        std::vector<int32_t> out(c.k + 1, -99);
        split_range_into_zones(c.k, c.lo, c.hi, out);
        EXPECT_EQ(out, c.bounds) << c.k << " zones of " << c.lo << ".." << c.hi;
    }
}

TEST(zone_tables_test, errors) {
    int32_t out[3];
    EXPECT_THROW(split_range_into_zones(0, 1, 80, out), zero_divide_error);
    EXPECT_THROW(split_range_into_zones(3, 1, 80, out), range_error); // needs 4 entries
    EXPECT_THROW(split_range_into_zones(-1, 1, 80, out), range_error);
    EXPECT_THROW(zone_bounds_of(1), range_error);
    EXPECT_THROW(zone_bounds_of(16), range_error);
}

// Every table of the current kind: starts below main_min, ends on main_max, zones differ by at
// most one number and the larger ones come last. A change of kind rebuilds them all.
TEST(zone_tables_test, tables_follow_the_current_kind) {
    for (const kind_layout& layout : {keno_layout, ssq_layout}) {
        use_layout(layout);
        for (int32_t k = 2; k <= 15; ++k) {
            SCOPED_TRACE(k);
            const auto b = zone_bounds_of(k);
            ASSERT_EQ(b.size(), size_t(k) + 1);
            EXPECT_EQ(b[0], layout.main_min - 1);
            EXPECT_EQ(b[k], layout.main_max);
            const int32_t small = (layout.main_max - layout.main_min + 1) / k;
            for (int32_t i = 1; i <= k; ++i) {
                const int32_t size = b[i] - b[i - 1];
                EXPECT_TRUE(size == small || size == small + 1) << i;
                if (i > 1) {
                    EXPECT_GE(size, b[i - 1] - b[i - 2]) << i;
                }
            }
        }
    }
    use_layout(keno_layout);
    EXPECT_EQ(zone_bounds_2[1], 40);
    EXPECT_EQ(zone_bounds_3[2], 53);
    use_layout(ssq_layout);
    EXPECT_EQ(zone_bounds_2[1], 16);
    EXPECT_EQ(zone_bounds_4[3], 24);
}

} // namespace
