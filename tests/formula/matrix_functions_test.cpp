// The rows-by-columns number matrix: empty rows and columns and their patterns, over the plain,
// ranked and written grids, on a small keno history and a small two-area history.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "block_history.h"
#include "core/errors.h"
#include "core/globals.h"
#include "formula/support/number_matrix.h"
#include "formula_support.h"

namespace {

const worked_case matrix_cases[] = {
    // Plain grid of ten columns and eight rows: 1..10 in the first row.
    {"e_hns_khkn(0,10,8)", 6, 4, 5},
    {"e_hns_khkn(1,10,8)", 6, 5, 8},
    {"e_hns_khkn(2,10,8)", 6, 9, 13},
    {"e_hns_khkn(3,10,8)", 6, 5, 8},
    {"e_hns_zhxt(0,10,8)", 6, 85, 7},
    {"e_hns_zhxt(1,10,8)", 6, 31, 528},
    {"e_hns_zhxt(2,10,8)", 6, 8021, 135175},
    {"e_hns_zhxt(3,10,8)", 6, 85, 7},
    {"e_hns_zhxt(2,2,3)", 1, 31, 31},
    {"e_hns_zhxt(2,10,8)", 1, 261891, 7937},
    // Written grids; a cell past the list reads as 0.
    {"e_hns_zhxt_extend(0,2,3,0,1,2,50,51,3,4)", 1, 5, 5},
    {"e_hns_khkn_extend(0,2,2,0,1,11,21,31)", 6, 0, 2},
    {"e_hns_khkn_extend(1,2,2,0,1,11,21,31)", 6, 1, 2},
    {"e_hns_khkn_extend(2,5,2,1,0,1,2,3,4,5,6,7,8,9)", 6, 0, 4},
    {"e_hns_khkn_extend(0,1,3,0,1)", 6, 2, 3},
    {"e_hns_zhxt_extend(0,1,3,0,1)", 6, 1, 0},
    {"e_hns_zhxt_extend(0,1,2,1,5)", 6, 1, 3},
    // Ranked by omission before the draw (ascending, never drawn first) ...
    {"e_hns_khkn_dynamic(0,7,5,0,0,0)", 6, 2, 1},
    {"e_hns_zhxt_dynamic(0,7,5,0,0,0)", 6, 13, 27},
    {"e_hns_zhxt_dynamic(1,7,5,0,0,0)", 6, 95, 112},
    {"e_hns_khkn_dynamic(2,5,2,1,0,0)", 6, 0, 4},
    // ... and by frequency in the two draws before, most frequent first.
    {"e_hns_khkn_dynamic(0,7,5,0,1,1,2)", 6, 2, 1},
    {"e_hns_zhxt_dynamic(0,7,5,0,1,1,2)", 6, 13, 30},
    // On record 1 nothing was drawn before: both rankings keep the natural order.
    {"e_hns_zhxt_dynamic(2,10,8,0,1,0,5)", 1, 261891, 7937},
    {"e_hns_zhxt_dynamic(2,10,8,0,0,0)", 1, 261891, 7937},
    // Lines without cells are empty and cost nothing to count.
    {"e_hns_khkn(0,0,2000000000)", 6, 2000000000, 2000000000},
    {"e_hns_khkn(1,2000000000,0)", 6, 2000000000, 2000000000},
    {"e_hns_zhxt(2,-5,2000000000)", 6, 0, 0},
};

class matrix_functions : public block_history_test {};

TEST_P(matrix_functions, worked_examples) {
    expect_worked_cases(matrix_cases);
}

TEST_P(matrix_functions, ranked_grid_is_the_one_of_its_own_record_when_nested) {
    for (const char* f : {"e_hns_zhxt_dynamic(2,10,8,0,1,0,5)", "e_hns_zhxt_dynamic(2,10,8,0,0,1)"}) {
        EXPECT_EQ(eval_formula_at("ref(" + std::string(f) + ",10)", 3), eval_formula_at(f, 1)) << f;
        EXPECT_EQ(eval_formula_at("ref(" + std::string(f) + ",2)", 6), eval_formula_at(f, 4)) << f;
    }
}

TEST_P(matrix_functions, values_outside_the_grid_raise) {
    // The 32nd cell of a one-row grid holds a drawn number, so its column is bit 31.
    std::string bit31 = "e_hns_zhxt_extend(1,32,1,0";
    for (int i = 0; i < 31; ++i)
        bit31 += ",0";
    bit31 += ",z_num1)";
    std::string many_extras = "e_hns_khkn_dynamic(0,10,8,0,1,0";
    for (int i = 0; i < 11; ++i)
        many_extras += ",5";
    many_extras += ")";
    const std::string range_errors[] = {
        "e_hns_khkn(0,10,10)",                // the plain cell 100
        "e_hns_khkn_extend(0,1,1,0,100)",     // a written cell above 99
        "e_hns_zhxt_extend(0,1,1,0,-1)",      // and below 0
        "e_hns_khkn_extend(0,2007,1,0,99)",   // a cell index beyond 2005
        "e_hns_khkn_dynamic(0,11,10,0,0,0)",  // a ranked slot beyond 99
        "e_hns_khkn_dynamic(0,10,8,256,0,0)", // tail beyond a byte
        "e_hns_zhxt_dynamic(0,10,8,0,0,-1)",  // order below 0
        bit31,
        many_extras,
    };
    for (const std::string& f : range_errors) {
        tbtree_handle tree = compile_formula(f);
        ASSERT_TRUE(tree) << f;
        work_dm->set_rec_no(6);
        EXPECT_THROW(tree->evaluate(), range_error) << f;
    }
    EXPECT_EQ(eval_formula_at(many_extras.substr(0, many_extras.size() - 3) + ")", 6),
              eval_formula_at("e_hns_khkn_dynamic(0,10,8,0,1,0,5)", 6));
    EXPECT_FALSE(compile_formula("e_hns_khkn_dynamic(0,10,8,0,1)"));
    EXPECT_FALSE(compile_formula("e_hns_zhxt_extend(0,10,8)"));
}

INSTANTIATE_TEST_SUITE_P(kinds, matrix_functions, ::testing::Bool(), block_history_name);

TEST(matrix_functions_draws, drawn_numbers_outside_the_flags_raise) {
    use_layout(dlt_layout);
    fill_work_dm({{1, 2, 3, 4, 120, 1, 2}, {1, 2, 3, 4, -5, 1, 2}});
    tbtree_handle numbers = compile_formula("e_hns_khkn(0,10,8)");
    tbtree_handle tails = compile_formula("e_hns_khkn_extend(0,5,2,1,0,1,2,3,4,5,6,7,8,9)");
    work_dm->set_rec_no(1);
    EXPECT_THROW(numbers->evaluate(), range_error);
    EXPECT_EQ(tails->evaluate(), 1); // 120 ends in 0, so only the row of 5..9 is empty
    work_dm->set_rec_no(2);
    EXPECT_THROW(tails->evaluate(), range_error);
}

TEST(matrix_rankings, rank_before_the_current_record_and_leave_the_cursor) {
    use_keno_history();
    work_dm->set_rec_no(6);
    matrix_slots slots;
    rank_numbers_by_omission(slots, false, false);
    // Drawn last time (61..80) first, the first draw's 1..10 last.
    EXPECT_EQ(slots[0], 61);
    EXPECT_EQ(slots[19], 80);
    EXPECT_EQ(slots[20], 41);
    EXPECT_EQ(slots[60], 11);
    EXPECT_EQ(slots[79], 10);
    EXPECT_EQ(slots[80], 99);
    EXPECT_EQ(slots[99], 99);
    rank_numbers_by_frequency(slots, true, 5, false);
    // 11..30 were drawn twice in the five draws before, the rest once.
    EXPECT_EQ(slots[0], 11);
    EXPECT_EQ(slots[19], 30);
    EXPECT_EQ(slots[20], 1);
    EXPECT_EQ(slots[30], 31);
    rank_numbers_by_frequency(slots, false, 0, true);
    for (int t = 0; t < 10; ++t)
        EXPECT_EQ(slots[t], t);
    EXPECT_EQ(slots[10], 99);
    EXPECT_EQ(work_dm->rec_no(), 6);
}

} // namespace
