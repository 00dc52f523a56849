/*
 * Checks the listing of digit orders and the tables of three-digit codes, which work through
 * globals such as main_count, perm_rows and perm_count. main_count must be set before a call, as
 * it decides how many digits count.
 */
#include <gtest/gtest.h>

#include "core/draw/digit_codes.h"
#include "core/errors.h"
#include "kind_state.h"

TEST_F(kind_test, permutations_in_swap_order) {
    main_count = 3;
    // 5040 is 7!, ample for the 6 and 24 rows needed here; perm_rows must be sized before the
    // call.
    perm_rows.assign(5040, perm_row{});
    list_permutations(std::vector<int32_t>{0, 7, 8, 9});
    ASSERT_EQ(perm_count, 6);
    const int want[6][3] = {{7, 8, 9}, {7, 9, 8}, {8, 7, 9}, {8, 9, 7}, {9, 8, 7}, {9, 7, 8}};
    for (int r = 0; r < 6; ++r)
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(perm_rows[size_t(r)][size_t(i + 1)], want[r][i]) << r;

    main_count = 4;
    list_permutations(std::vector<int32_t>{0, 4, 3, 2, 1});
    EXPECT_EQ(perm_count, 24);
    EXPECT_EQ(perm_rows[0][1], 4);
    EXPECT_EQ(perm_rows[0][4], 1);

    perm_rows.assign(5, perm_row{});
    EXPECT_THROW(list_permutations(std::vector<int32_t>{0, 1, 2, 3, 4}), range_error);
    perm_rows.clear();
}

TEST_F(kind_test, digit_code_routines) {
    // The digits of 305 sort to 0, 3, 5, and 035 is the value 35.
    EXPECT_EQ(sorted_digits_value(305, 3), 35);
    EXPECT_EQ(sorted_digits_value(7, 3), 7);
    EXPECT_EQ(sorted_digits_value(9120, 4), 129);

    main_count = 3;
    struct pair_case {
        int32_t pair;
        uint32_t n;
        bool has;
    } pairs[] = {{35, 305, true}, {33, 305, false}, {0, 5, true},
                 {50, 305, true}, {44, 305, false}, {33, 33, true}};
    for (const pair_case& c : pairs)
        EXPECT_EQ(has_digit_pair(c.pair, c.n), c.has) << c.pair << " " << c.n;

    build_digit_group_tables();
    EXPECT_EQ(codes_3d_distinct[1], 12);
    // Entries count from 1: three different digits out of ten give 120 codes, ending with 789.
    EXPECT_EQ(codes_3d_distinct[120], 789);
    EXPECT_EQ(codes_3d_pair[1], 1);
    EXPECT_EQ(codes_3d_pair[90], 899);
    EXPECT_EQ(codes_3d_sorted[1], 0);
    EXPECT_EQ(codes_3d_sorted[220], 999);

    std::vector<int32_t> at{1, 2, 11, 220, 5};
    list_sorted_digit_codes(at);
    EXPECT_EQ(at, (std::vector<int32_t>{0, 1, 11, 999, 4}));

    main_count = 9;
    // Nine sorted digits give C(18,9) = 48620 codes, so this is the last position.
    std::vector<int32_t> last{48620};
    list_sorted_digit_codes(last);
    EXPECT_EQ(last[0], 999999999);
    main_count = 10;
    EXPECT_THROW(list_sorted_digit_codes(last), range_error);
}
