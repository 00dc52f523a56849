// Combination functions, over one draw and over earlier periods, evaluated through the compiler on
// a 20-number history and a two-area history.
#include <gtest/gtest.h>
#include <string>

#include "core/errors.h"
#include "core/globals.h"
#include "formula/functions/functions.h"
#include "formula_support.h"
#include "lookback_history.h"
#include "outcome.h"

namespace {

// Rows hold a formula, its record, and the values on the keno and the two-area history.
// NOT_CHECKED stands where f_num needs a second area. The last argument of combine selects the
// statistic. Modes 8 and 9 give the largest and smallest difference between neighbouring arguments
// in call order: 1,4,2 has the differences 3 and 2, and a lone value, having no pair, gives -1 and
// 999999. Mode 27 adds, 12 + 25 = 37. combine_wdxt strings the last digits together and keeps
// three: 1,2,3,4 gives 1234 and then 234.
const lookback_case combine_cases[] = {
    // Statistics of one draw's values.
    {"combine(3,-3,4,0)", 1, 1, 1},
    {"combine(1,2,4,9,1)", 1, 2, 2},
    {"combine(1,2,2)", 1, 2, 2},
    {"combine(-1,-2,2)", 1, -1, -1},
    {"combine(11,21,5,3)", 1, 2, 2},
    {"combine(5,5,7,4)", 1, 2, 2},
    {"combine(5,7)", 1, 0, 0},
    {"combine(-5,-3,7)", 1, 4, 4},
    {"combine(5,8)", 1, -1, -1},
    {"combine(5,9)", 1, 999999, 999999},
    {"combine(1,4,2,8)", 1, 3, 3},
    {"combine(1,4,2,9)", 1, 2, 2},
    {"combine(1,3,5,6,10)", 1, 2, 2},
    {"combine(5,6,12,3,-1,11)", 1, 2, 2},
    {"combine(5,6,12,3,-1,12)", 1, 1, 1},
    {"combine(5,6,12,3,-1,13)", 1, 2, 2},
    {"combine(5,6,12,3,-1,14)", 1, 2, 2},
    {"combine(3,4,5,-3,15)", 1, 2, 2},
    {"combine(3,4,5,-3,16)", 1, 1, 1},
    {"combine(3,4,5,-3,18)", 1, 1, 1},
    {"combine(3,4,5,-3,26)", 1, 1, 1},
    {"combine(12,25,27)", 1, 37, 37},
    {"combine(12,25,28)", 1, 7, 7},
    {"combine(12,25,29)", 1, 7, 7},
    {"combine(12,25,30)", 1, 0, 0},
    {"combine(z_num1,z_num2,z_num3,27)", 6, 35, 35},
    // Repeats from the previous period; on record 1 the draw meets itself.
    {"combine(z_num1,z_num2,z_num3,5)", 1, 3, 3},
    {"combine(z_num1,z_num2,z_num3,5)", 2, 1, 1},
    {"combine(z_num1,z_num2,z_num3,5)", 6, 0, 0},
    {"combine(z_num1,z_num1,5)", 2, 2, 2},
    {"combine(z_num1,z_num2,z_num3,6)", 4, 1, 1},
    {"combine(z_num1,z_num2,z_num3,6)", 1, 3, 3},
    {"combine(z_num1,f_num1,5)", 6, NOT_CHECKED, 1},
    // Conditions against a fault tolerance.
    {"combine_filter(1,2,2,1,2)", 1, 1, 1},
    {"combine_filter(1,0,0,5)", 1, 0, 0},
    {"combine_filter(2,2,2,0,2)", 1, 0, 0},
    {"combine_filter(1,1,1,2)", 1, 0, 0},
    {"combine_cond(0,0)", 1, 1, 1},
    {"combine_cond(1,0)", 1, 0, 0},
    {"combine_cond(0,1,0,1,2)", 1, 1, 1},
    {"combine_cond(0,0,0,0,1)", 1, 0, 0},
    // Counts, groups, listed numbers and tails.
    {"combine_count(1,5,9,2,8)", 1, 1, 1},
    {"combine_count(3,5)", 1, 0, 0},
    {"combine_count(z_num1,z_num2,z_num3,10,20)", 6, 2, 2},
    {"combine_count_v(3,5,jgf,5,7)", 1, 1, 1},
    {"combine_count_v(5,5,jgf,5)", 1, 2, 2},
    {"combine_count_v(3,5)", 1, 0, 0},
    {"combine_hmzh(0,0,2,5,5,5)", 1, 2, 2},
    {"combine_hmzh(0,1,2,5,5,5)", 1, 1, 1},
    {"combine_hmzh(1,0,2,5,7,5,7,9)", 1, 12, 12},
    {"combine_hmzh(0,0,2,5,7)", 1, 0, 0},
    {"combine_hmzh(2,0,1,5,5)", 1, 0, 0},
    {"combine_hmzh(0,1,3,5,10,20,z_num1,z_num2,z_num3)", 6, 3, 3},
    // A list longer than the call leaves no value; a negative k lists nothing.
    {"combine_hmzh(0,0,5,1)", 1, 0, 0},
    {"combine_hmzh(0,0,2147483647,1)", 1, 0, 0},
    {"combine_hmzh(1,0,-1,1,-1,1)", 1, 0, 0},
    {"combine_wdxt(12,7)", 1, 27, 27},
    {"combine_wdxt(10,20,30)", 1, 0, 0},
    {"combine_wdxt(1,2,3,4)", 1, 234, 234},
    {"combine_wdxt(1,2,3,4,5,6,7,8,9,9)", 1, 899, 899},
};

// Record 6 holds 5, 10 and 20. An omission counts periods back to the number: 0 for 5, and 6 for
// 99, which is in none of the six. combine_num_ylz_last goes to earlier gaps: between records 6
// and 4 lies one period, between 4 and 2 one, between 2 and 1 none, hence 1, 1, 0. combine_cs
// counts the numbers whose occurrences lie within two limits: in records 4 to 6, 5 and 10 come
// twice and 20 once, so 2..2 gives 2 and 1..1 gives 1. In the relations, 2 of 3 rounds to 67.
const lookback_case history_cases[] = {
    // Runs of a value through the previous periods.
    {"combine_ycz(z_num1,z_num2,z_num3,10)", 6, 0, 0},
    {"combine_ycz(z_num1,z_num2,z_num3,10)", 4, 1, 1},
    {"combine_ycz(z_num1,5)", 2, 1, 1},
    {"combine_ycz(z_num1,5)", 1, 0, 0},
    {"combine_ycz(f_num1,f_num2,1)", 6, NOT_CHECKED, 1},
    {"combine_ycz_hz(z_num1,z_num2,z_num3)", 4, 1, 1},
    {"combine_ycz_hz(z_num1,z_num1,z_num2)", 2, 2, 2},
    {"combine_ycz_hz(z_num1,z_num2)", 6, 0, 0},
    // Omissions. yl_toall looks for any field's number among the first-area numbers only.
    {"yl_toall(1)", 6, 1, 1},
    {"yl_toall(2)", 6, 1, 1},
    {"yl_toall(3)", 6, 5, 5},
    {"yl_toall(1)", 1, 0, 0},
    {"yl_toall(6)", 6, 0, 5},
    {"combine_yl_toall(z_num1,z_num2,z_num3,1)", 6, 1, 1},
    {"combine_yl_toall(z_num1,z_num2,z_num3,3)", 6, 5, 5},
    {"combine_yl_toall(z_num1,z_num2,z_num3,3)", 5, 4, 4},
    {"combine_yl_toall(z_num1,z_num2,z_num3,4)", 6, 5, 5},
    {"combine_yl_toall(z_num1,z_num2,z_num3,1)", 1, 0, 0},
    {"combine_num_ylz(z_num1,z_num2,z_num3,5)", 6, 0, 0},
    {"combine_num_ylz(z_num1,z_num2,z_num3,7)", 6, 1, 1},
    {"combine_num_ylz(z_num1,z_num2,z_num3,16)", 6, 4, 4},
    {"combine_num_ylz(z_num1,z_num2,z_num3,99)", 6, 6, 6},
    {"combine_num_ylz(z_num1,z_num2,z_num3,99)", 1, 1, 1},
    {"combine_num_ylz(f_num1,f_num2,1)", 4, NOT_CHECKED, 1},
    // Earlier gaps of 5, which occurs on records 6, 4, 2 and 1.
    {"combine_num_ylz_last(z_num1,z_num2,z_num3,5,0)", 6, 0, 0},
    {"combine_num_ylz_last(z_num1,z_num2,z_num3,5,1)", 6, 1, 1},
    {"combine_num_ylz_last(z_num1,z_num2,z_num3,5,2)", 6, 1, 1},
    {"combine_num_ylz_last(z_num1,z_num2,z_num3,5,3)", 6, 0, 0},
    {"combine_num_ylz_last(z_num1,z_num2,z_num3,5,4)", 6, 0, 0},
    {"combine_num_ylz_last(z_num1,z_num2,z_num3,5,-1)", 6, 0, 0},
    {"combine_num_ylz_last(z_num1,z_num2,z_num3,7,0)", 6, 1, 1},
    {"combine_num_ylz_last(z_num1,z_num2,z_num3,7,1)", 6, 4, 4},
    {"combine_num_ylz_last(z_num1,z_num2,z_num3,99,2147483647)", 6, 6, 6},
    // Counts in a window that includes the current period.
    {"combine_cs(z_num1,z_num2,z_num3,3,2,2,0)", 6, 2, 2},
    {"combine_cs(z_num1,z_num2,z_num3,3,0,0,0)", 6, 0, 0},
    {"combine_cs(z_num1,z_num2,z_num3,3,1,1,0)", 6, 1, 1},
    {"combine_cs(z_num1,z_num2,z_num3,0,0,0,0)", 6, 3, 3},
    {"combine_cs(z_num1,z_num2,z_num3,6,3,4,0)", 6, 2, 2},
    {"combine_cs(z_num1,z_num1,3,4,4,1)", 6, 2, 2},
    {"combine_cs(z_num1,z_num1,3,4,4,0)", 6, 0, 0},
    {"combine_num_cs(z_num1,z_num2,z_num3,5,3,0)", 6, 2, 2},
    {"combine_num_cs(z_num1,z_num2,z_num3,5,6,0)", 6, 4, 4},
    {"combine_num_cs(z_num1,z_num2,z_num3,5,0,0)", 6, 0, 0},
    {"combine_num_cs(z_num1,z_num1,5,3,1)", 6, 4, 4},
    {"combine_num_cs(z_num1,z_num1,5,3,0)", 6, 2, 2},
    {"combine_num_cs_hz(z_num1,z_num2,z_num3,3,0)", 6, 5, 5},
    {"combine_num_cs_hz(z_num1,z_num1,3,1)", 6, 8, 8},
    {"combine_num_cs_hz(z_num1,z_num1,3,0)", 6, 4, 4},
    // Cold/warm/hot by the periods before the current one (5 is on records 4, 2 and 1).
    {"combine_lwr(z_num1,z_num2,z_num3,5,1,3,0,1)", 6, 2, 2},
    {"combine_lwr(z_num1,z_num2,z_num3,5,3,5,0,1)", 6, 0, 0},
    {"combine_lwr(z_num1,z_num2,z_num3,5,2,4,0,1)", 6, 1, 1},
    {"combine_lwr(z_num1,z_num2,z_num3,5,0,1,0,3)", 6, 0, 0},
    {"combine_lwr(z_num1,z_num2,z_num3,5,0,1,0,1)", 1, 0, 0},
    {"combine_lwr(z_num1,z_num1,5,3,5,1,1)", 6, 2, 2},
    {"combine_lwr(z_num1,z_num1,5,3,5,0,1)", 6, 0, 0},
    // Pair relations over the five periods before record 6: 5 and 10 occur three times each and
    // twice together.
    {"combine_relation(z_num1,z_num2,z_num3,5,10,5,0)", 6, 67, 67},
    {"combine_relation(z_num1,z_num2,z_num3,5,10,2,0)", 6, 100, 100},
    {"combine_relation(z_num1,z_num2,z_num3,5,5,5,0)", 6, 100, 100},
    {"combine_relation(z_num1,z_num2,z_num3,5,20,5,0)", 6, 0, 0},
    {"combine_relation(z_num1,z_num2,z_num3,99,98,5,0)", 6, 0, 0},
    {"combine_relation(z_num1,z_num2,z_num3,5,10,5,0)", 1, 0, 0},
    {"combine_relation(z_num1,z_num1,z_num2,5,5,5,1)", 6, 50, 50},
    {"combine_relation(f_num1,f_num2,1,2,5,0)", 6, NOT_CHECKED, 80},
    {"combine_relation_hz(z_num1,z_num2,z_num3,5,0)", 6, 67, 67},
    {"combine_relation_hz(z_num1,5,0)", 6, 0, 0},
    {"combine_relation_count(z_num1,z_num2,z_num3,0,5,0)", 6, 2, 2},
    {"combine_relation_count(z_num1,z_num2,z_num3,67,5,0)", 6, 1, 1},
    {"combine_relation_count(z_num1,z_num1,z_num2,50,5,1)", 6, 1, 1},
};

TEST(combine_functions, worked_examples) {
    check_cases(std::begin(combine_cases), std::end(combine_cases));
}

TEST(combine_functions, worked_examples_over_earlier_periods) {
    check_cases(std::begin(history_cases), std::end(history_cases));
}

// The formulas name z_num1 to z_num20, so they need the keno history and are kept out of the
// tables that run on both.
TEST(combine_functions, keno_draw_of_twenty_numbers) {
    use_keno_lookback();
    // The tails of twenty numbers are too long for one 32-bit number.
    EXPECT_THROW(eval_formula_at("combine_wdxt(z_num1,z_num2,z_num3,z_num4,z_num5,z_num6,z_num7,z_num8,"
                                 "z_num9,z_num10,z_num11,z_num12,z_num13,z_num14,z_num15,z_num16,"
                                 "z_num17,z_num18,z_num19,z_num20)",
                                 6),
                 convert_error);
    // The sum of the occurrences over six periods: 5 and 10 come 4 times each, 20 once, and the
    // other seventeen numbers are in all six draws. That makes 4 + 4 + 1 + 102 = 111.
    EXPECT_EQ(eval_formula_at("combine_num_cs_hz(z_num1,z_num2,z_num3,z_num4,z_num5,z_num6,z_num7,z_num8,"
                              "z_num9,z_num10,z_num11,z_num12,z_num13,z_num14,z_num15,z_num16,z_num17,"
                              "z_num18,z_num19,z_num20,6,0)",
                              6),
              4 + 4 + 1 + 17 * 6);
    // Four numbers form 4 * 3 / 2 = 6 pairs. They are drawn in every period, so each pair stands
    // at exactly 100 percent, the value asked for.
    EXPECT_EQ(eval_formula_at("combine_relation_count(z_num4,z_num5,z_num6,z_num7,100,6,0)", 6), 6);
}

TEST(combine_functions, every_keyword_of_the_families_is_available) {
    // Comparing addresses shows that a keyword leads to this very entry and not to one of the same
    // name elsewhere. It needs families that refer to the registered tables, since a copied entry
    // would have another address.
    for (auto family : {combine_functions(), combine_history_functions(), pattern_functions()})
        for (const function_def& d : family)
            EXPECT_EQ(find_function(d.keyword), &d) << d.keyword;
    // The total guards the loop above, which would also pass if an entry were lost from its
    // family. It has to be raised when a function is added.
    EXPECT_EQ(combine_functions().size() + combine_history_functions().size() + pattern_functions().size(),
              46u);
}

struct error_case {
    const char* formula;
    fault error;
};

// These formulas compile and fail only when evaluated. Numbers that are counted must lie in a
// fixed range, so -1 and 2001 are refused. Mode 27 overflows because 2000000000 twice is more than
// 2147483647. combine(2) holds nothing but its mode, and with no values it ends in zero_divide.
// For combine_wdxt, a negative tail does not form a number, and ten nines exceed 32 bits even
// though only three digits would be kept. Formulas with zqs fail on a chosen record: 1/(zqs-6) on
// record 6, 10/(zqs-1) on record 1.
const error_case error_cases[] = {
    {"combine(11,-21,3)", fault::range},
    {"combine(5,2001,4)", fault::range},
    {"combine(5,-1,5)", fault::range},
    {"combine(0,2001,10)", fault::range},
    {"combine(2000000000,2000000000,27)", fault::overflow},
    {"combine(2)", fault::zero_divide},
    {"combine_count_v(3,jgf,2001)", fault::range},
    {"combine_count_v(3,2001)", fault::range},
    {"combine_hmzh(0,0,-4,1)", fault::range},
    // With k = -1 the values start at the third argument.
    {"combine_hmzh(0,0,-1,1,1/(zqs-6))", fault::zero_divide},
    {"combine_wdxt(1,-3)", fault::convert},
    {"combine_wdxt(9,9,9,9,9,9,9,9,9,9)", fault::convert},
    {"yl_toall(51)", fault::range},
    {"combine_yl_toall(z_num1,z_num2,z_num3,0)", fault::range},
    {"combine_yl_toall(z_num1,z_num2,z_num3,5)", fault::range},
    {"combine_lwr(z_num1,5,0,1,0,7)", fault::range},
    {"combine_cs(z_num1,2001,3,0,0,0)", fault::range},
    // Raised in the middle of the walk, at record 5.
    {"combine_cs(z_num1,if(zqs=5,3000,1),3,0,0,1)", fault::range},
    {"combine_num_cs_hz(z_num1,-1,3,0)", fault::range},
    {"combine_relation(z_num1,z_num2,z_num3,2001,5,5,0)", fault::range},
    {"combine_relation_hz(z_num1,2001,5,0)", fault::range},
    // Every run has ended at record 5, yet the walk goes on and meets the division at record 1.
    {"combine_ycz_hz(z_num1,10/(zqs-1))", fault::zero_divide},
};

TEST(combine_functions, errors_leave_the_cursor_on_its_record) {
    use_keno_lookback();
    for (const error_case& c : error_cases) {
        // Compiled apart from the evaluation, so that a formula that does not compile is not
        // mistaken for the expected error.
        tbtree_handle tree = compile_formula(c.formula);
        ASSERT_TRUE(tree) << c.formula;
        // Set again for each case, so that one case that moved the cursor does not disturb the
        // next. The cases with zqs also depend on starting at record 6.
        work_dm->set_rec_no(6);
        SCOPED_TRACE(c.formula);
        // The tree is evaluated directly, so that the cursor can be read right after the
        // exception.
        expect_outcome<int32_t>(c.error, [&] { return tree->evaluate(); });
        // The walks move the cursor of the shared table. With if(zqs=5,3000,1) the error comes
        // while it stands on record 5, and it must still return to 6, or later formulas would read
        // another draw.
        EXPECT_EQ(work_dm->rec_no(), 6) << c.formula;
    }
}

// A function that an enclosing ref moved to record 1 gives what it gives there when evaluated
// afresh, although the clamped move left the begin flag set.
TEST(combine_functions, value_does_not_depend_on_an_enclosing_clamped_move) {
    // A mix of functions that look at earlier periods, since these depend on knowing where the
    // table begins. On record 1 they have nothing before them: the omission of 99 is 1 there, and
    // mode 5 compares the draw with itself.
    const char* inner[] = {
        "combine_num_ylz(z_num1,z_num2,z_num3,99)",
        "combine_num_ylz_last(z_num1,z_num2,z_num3,5,0)",
        "combine_cs(z_num1,z_num2,z_num3,3,1,1,0)",
        "combine_num_cs(z_num1,z_num2,z_num3,5,3,0)",
        "combine_num_cs_hz(z_num1,z_num2,z_num3,3,1)",
        "combine_ycz(z_num1,5)",
        "combine(z_num1,z_num2,z_num3,5)",
        "combine_relation(z_num1,z_num2,z_num3,5,10,5,0)",
    };
    use_keno_lookback();
    for (const char* f : inner) {
        // The reference value comes from a direct evaluation on record 1, so the test needs no
        // expected numbers of its own.
        const int fresh = eval_formula_at(f, 1);
        // Ten periods back from record 3 would be record -7, so the move is clamped to record 1.
        EXPECT_EQ(eval_formula_at("ref(" + std::string(f) + ",10)", 3), fresh) << f;
        // Two periods back reaches record 1 exactly, without clamping, and has to give the same
        // value.
        EXPECT_EQ(eval_formula_at("ref(" + std::string(f) + ",2)", 3), fresh) << f;
        // Nested walks look back from the period the outer function visits.
        EXPECT_EQ(eval_formula_at("ref(" + std::string(f) + ",1)", 6), eval_formula_at(f, 5)) << f;
    }
}

} // namespace
