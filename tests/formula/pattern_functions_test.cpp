// Pattern functions evaluated through the compiler on a 20-number history and a two-area history,
// and the distribution functions with the context the vertical trend chart sets.
#include <algorithm>
#include <gtest/gtest.h>
#include <string>

#include "core/errors.h"
#include "core/globals.h"
#include "formula/globals.h"
#include "formula_support.h"
#include "lookback_history.h"

namespace {

// Each row holds a formula, a record, and the values expected on the 20-number history and then on
// the two-area history; NOT_CHECKED stands where a row reads f_num fields. The two arguments after
// the values are a mode and p. Mode 0 reads the classes of three values as digits, first value
// highest: in e_dzx(7,4,1,0,0) the classes are 0, 1 and 2, and base 3 gives 0*9+1*3+2 = 5.
// e_sxp(1,5,9,0,0) compares with the average 5: below is 1, equal is 2, above is 0, so 1*9+2*3+0 =
// 15.
const lookback_case list_cases[] = {
    // Classes of the values: ordered code, unordered index, class of value p, count of class p - 1.
    {"e_jo(3,8,5,0,0)", 1, 2, 2},
    {"e_jo(3,8,5,1,0)", 1, 1, 1},
    {"e_jo(3,8,5,2,2)", 1, 1, 1},
    {"e_jo(3,8,5,3,1)", 1, 2, 2},
    {"e_jo(3,8,5,7,0,0)", 1, 1, 1},
    {"e_jo(3,8,5,4,0)", 1, 0, 0},
    {"e_jo(4,0,0)", 1, 1, 1},
    {"e_jo(4,1,0)", 1, 1, 1},
    {"e_dx(3,8,5,0,0)", 1, 4, 4},
    {"e_dx(3,8,5,1,0)", 1, 1, 1},
    {"e_zh(1,4,9,0,0)", 1, 3, 3},
    {"e_zh(1,4,9,3,2)", 1, 2, 2},
    {"e_yy(1,3,0,0)", 1, 2, 2},
    {"e_dzx(7,4,1,0,0)", 1, 5, 5},
    {"e_dzx(7,4,1,1,0)", 1, 4, 4},
    {"e_012l(3,4,5,0,0)", 1, 5, 5},
    {"e_012l(3,4,5,1,0)", 1, 4, 4},
    {"e_012l(-1,2,1,0)", 1, -1, -1},
    {"e_sxp(1,5,9,0,0)", 1, 15, 15},
    {"e_sxp(1,5,9,2,3)", 1, 0, 0},
    {"e_sxp(5,5,5,3,3)", 1, 3, 3},
    // Against the previous records: on record 1 every value meets itself.
    {"e_sj(z_num1,z_num2,z_num3,0,0)", 1, 7, 7},
    {"e_spj(z_num1,z_num2,z_num3,0,0)", 1, 13, 13},
    {"e_lgc(z_num1,z_num2,z_num3,3,3)", 1, 3, 3},
    {"e_fgz(z_num1,z_num2,z_num3,3,1)", 1, 3, 3},
    {"e_sj(z_num1,z_num2,z_num3,0,0)", 6, 6, 6},
    {"e_spj(z_num1,z_num2,z_num3,0,0)", 6, 24, 24},
    {"e_spj(z_num1,z_num2,z_num3,1,0)", 6, 5, 5},
    {"e_lgc(z_num1,z_num2,z_num3,0,0)", 2, 18, 18},
    {"e_fgz(z_num1,z_num2,z_num3,0,0)", 3, 23, 23},
    {"e_fgz(z_num1,z_num2,z_num3,1,0)", 3, 8, 8},
    {"e_sj(f_num1,f_num2,0,0)", 6, NOT_CHECKED, 2},
    // Cold/warm/hot of the tails over the five records before record 6: tail 5 counts 3 once per
    // record and 4 with every occurrence; tail 0 counts 3 either way.
    {"e_lwr(z_num1,z_num2,z_num3,0,0,1,5,3,4)", 6, 18, 18},
    {"e_lwr(z_num1,z_num2,z_num3,0,0,0,5,3,4)", 6, 0, 0},
    {"e_lwr(z_num1,z_num2,z_num3,1,0,1,5,3,4)", 6, 2, 2},
    {"e_lwr(z_num1,z_num2,z_num3,2,1,1,5,3,4)", 6, 2, 2},
    {"e_lwr(z_num1,z_num2,z_num3,0,0,1,5,3,4,99)", 6, 6, 6},
    {"e_lwr(z_num1,z_num2,z_num3,0,0,1,5,0,1)", 1, 0, 0},
};

// The last argument selects what is computed, and a selector with no meaning gives 0, as 22 and 39
// do for three values. Selector 0 reads 3, 4, 5 as odd, even, odd, binary 010 = 2. Selector 23
// weights each value by its position, so 1,2,3 gives 1*1+2*2+3*3 = 14. In e_3zbtz, form 1 takes 9
// and 0 as neighbours, so 9,0,5 gives 4 and not the 7 of 1,5,9; form 4 codes the two steps, from 1
// for up-up to 4 for down-down.
const lookback_case shape_cases[] = {
    // Two indicators, constant values 12 and 25 (tails 2 and 5).
    {"e_2zbxt(12,25,0)", 1, 2, 2},
    {"e_2zbxt(12,25,1)", 1, 1, 1},
    {"e_2zbxt(12,25,2)", 1, 3, 3},
    {"e_2zbxt(12,25,3)", 1, 2, 2},
    {"e_2zbxt(12,25,4)", 1, 2, 2},
    {"e_2zbxt(12,25,5)", 1, 1, 1},
    {"e_2zbxt(12,25,6)", 1, 7, 7},
    {"e_2zbxt(12,25,7)", 1, 4, 4},
    {"e_2zbxt(12,25,8)", 1, 1, 1},
    {"e_2zbxt(12,25,9)", 1, 1, 1},
    {"e_2zbxt(12,25,14)", 1, 3, 3},
    {"e_2zbxt(12,25,15)", 1, 2, 2},
    {"e_2zbxt(12,25,22)", 1, 0, 0},
    // Two indicators against the previous records: record 2 holds 5 11, record 1 holds 5 10.
    {"e_2zbxt(z_num1,z_num2,10)", 2, 2, 2},
    {"e_2zbxt(z_num1,z_num2,11)", 2, 2, 2},
    {"e_2zbxt(z_num1,z_num2,12)", 2, 6, 6},
    {"e_2zbxt(z_num1,z_num2,13)", 2, 2, 2},
    {"e_2zbxt(z_num1,z_num2,16)", 2, 2, 2},
    {"e_2zbxt(z_num1,z_num2,17)", 2, 1, 1},
    {"e_2zbxt(z_num1,z_num2,18)", 2, 3, 3},
    {"e_2zbxt(z_num1,z_num2,19)", 2, 1, 1},
    {"e_2zbxt(z_num1,z_num2,20)", 2, 3, 3},
    {"e_2zbxt(z_num1,z_num2,21)", 2, 1, 1},
    // Three indicators: classes, statistics of the three, pairs with the previous record.
    {"e_3zbxt(3,4,5,0)", 1, 2, 2},
    {"e_3zbxt(3,4,5,1)", 1, 1, 1},
    {"e_3zbxt(7,4,1,7)", 1, 4, 4},
    {"e_3zbxt(3,4,5,22)", 1, 0, 0},
    {"e_3zbxt(1,2,3,23)", 1, 14, 14},
    {"e_3zbxt(1,3,5,24)", 1, 2, 2},
    {"e_3zbxt(1,5,8,26)", 1, 4, 4},
    {"e_3zbxt(1,5,8,27)", 1, 7, 7},
    {"e_3zbxt(1,5,8,28)", 1, 4, 4},
    {"e_3zbxt(1,5,8,29)", 1, 8, 8},
    {"e_3zbxt(1,2,9,30)", 1, 2, 2},
    {"e_3zbxt(1,5,8,31)", 1, 1, 1},
    {"e_3zbxt(1,5,8,32)", 1, 14, 14},
    {"e_3zbxt(1,5,8,33)", 1, 4, 4},
    {"e_3zbxt(1,5,8,39)", 1, 0, 0},
    {"e_3zbxt(z_num1,z_num2,z_num3,10)", 2, 8, 8},
    {"e_3zbxt(z_num1,z_num2,z_num3,12)", 2, 18, 18},
    {"e_3zbxt(z_num1,z_num2,z_num3,16)", 2, 4, 4},
    {"e_3zbxt(z_num1,z_num2,z_num3,18)", 2, 9, 9},
    {"e_3zbxt(z_num1,z_num2,z_num3,20)", 2, 15, 15},
    {"e_3zbxt(z_num1,z_num2,z_num3,21)", 2, 4, 4},
    {"e_3zbxt(z_num1,z_num2,z_num3,25)", 2, 1, 1},
    {"e_3zbxt(z_num1,z_num2,z_num3,34)", 2, 1, 1},
    {"e_3zbxt(z_num1,z_num2,z_num3,35)", 2, 2, 2},
    {"e_3zbxt(z_num1,z_num2,z_num3,36)", 2, 1, 1},
    {"e_3zbxt(z_num1,z_num2,z_num3,37)", 2, 3, 3},
    {"e_3zbxt(z_num1,z_num2,z_num3,38)", 2, 1, 1},
    {"e_3zbxt(z_num1,z_num2,z_num3,38)", 1, 3, 3},
    {"e_3zbxt(z_num1,z_num2,f_num1,38)", 6, NOT_CHECKED, 1},
    // Special forms of three values.
    {"e_3zbtz(1,1,1,0)", 1, 4, 4},
    {"e_3zbtz(1,1,2,0)", 1, 3, 3},
    {"e_3zbtz(2,1,1,0)", 1, 1, 1},
    {"e_3zbtz(1,2,1,0)", 1, 2, 2},
    {"e_3zbtz(1,2,3,0)", 1, 5, 5},
    {"e_3zbtz(3,4,5,1)", 1, 1, 1},
    {"e_3zbtz(9,0,5,1)", 1, 4, 4},
    {"e_3zbtz(1,5,9,1)", 1, 7, 7},
    {"e_3zbtz(1,5,6,1)", 1, 5, 5},
    {"e_3zbtz(1,5,2,1)", 1, 6, 6},
    {"e_3zbtz(1,2,2,1)", 1, 3, 3},
    {"e_3zbtz(0,9,1,1)", 1, 2, 2},
    {"e_3zbtz(1,3,5,2)", 1, 3, 3},
    {"e_3zbtz(1,3,4,2)", 1, 2, 2},
    {"e_3zbtz(1,1,1,2)", 1, 1, 1},
    {"e_3zbtz(1,2,3,3)", 1, 1, 1},
    {"e_3zbtz(3,2,1,3)", 1, 2, 2},
    {"e_3zbtz(3,1,2,3)", 1, 3, 3},
    {"e_3zbtz(2,5,1,3)", 1, 4, 4},
    {"e_3zbtz(5,5,5,3)", 1, 5, 5},
    {"e_3zbtz(1,1,2,3)", 1, 6, 6},
    {"e_3zbtz(2,4,9,4)", 1, 1, 1},
    {"e_3zbtz(2,5,0,4)", 1, 2, 2},
    {"e_3zbtz(7,4,9,4)", 1, 3, 3},
    {"e_3zbtz(7,5,0,4)", 1, 4, 4},
    {"e_3zbtz(1,2,3,5)", 1, 0, 0},
};

TEST(pattern_functions, list_functions) {
    check_cases(std::begin(list_cases), std::end(list_cases));
}

TEST(pattern_functions, shapes_of_two_and_three_values) {
    check_cases(std::begin(shape_cases), std::end(shape_cases));
}

TEST(pattern_functions, range_errors) {
    // Mode 2 takes a one-based position, so with three values both 0 and 4 are out of range. The
    // last two rows break other limits of e_lwr: 256 as the counting flag, and -1 as a value whose
    // tail is wanted.
    const char* formulas[] = {
        "e_sxp(1,5,9,2,4)",
        "e_sxp(1,5,9,2,0)",
        "e_jo(3,8,5,2,4)",
        "e_lwr(z_num1,z_num2,z_num3,2,4,1,5,3,4)",
        "e_lwr(z_num1,z_num2,z_num3,0,0,256,5,3,4)",
        "e_lwr(z_num1,z_num2,-1,0,0,1,5,3,4)",
    };
    use_keno_lookback();
    for (const char* f : formulas) {
        tbtree_handle tree = compile_formula(f);
        // Bad arguments are found only by evaluating: each of these texts must still compile to a
        // tree.
        ASSERT_TRUE(tree) << f;
        work_dm->set_rec_no(6);
        EXPECT_THROW(tree->evaluate(), range_error) << f;
        // The cursor must be back on record 6 even when the evaluation ends in an exception.
        EXPECT_EQ(work_dm->rec_no(), 6) << f;
    }
}

TEST(pattern_functions, value_does_not_depend_on_an_enclosing_clamped_move) {
    const char* inner[] = {
        "e_sj(z_num1,z_num2,z_num3,0,0)",
        "e_fgz(z_num1,z_num2,z_num3,0,0)",
        "e_lwr(z_num1,z_num2,z_num3,0,0,1,5,0,1)",
        "e_3zbxt(z_num1,z_num2,z_num3,10)",
    };
    use_keno_lookback();
    for (const char* f : inner) {
        // Ten records back from record 3 is clamped to record 1, while one back from record 6
        // reaches record 5 without clamping, so both kinds of move are covered. Each
        // eval_formula_at call is given its own record, so the order in which the two arguments
        // are evaluated does not matter.
        EXPECT_EQ(eval_formula_at("ref(" + std::string(f) + ",10)", 3), eval_formula_at(f, 1)) << f;
        EXPECT_EQ(eval_formula_at("ref(" + std::string(f) + ",1)", 6), eval_formula_at(f, 5)) << f;
    }
}

// The distribution functions read the context the vertical trend chart sets: the value of the cell
// and, for picked cells, the column's range and the picked values.
class fbd_functions : public ::testing::Test {
protected:
    void SetUp() override { use_keno_lookback(); }
    // The context lives in globals that outlast the fixture, so without this reset a later test
    // would start with the picks and the active flag of this one.
    void TearDown() override { clear_context(); }

    static void clear_context() {
        fbd_cur_value = 0;
        fbd_active = 0;
        fbd_cur_index = 0;
        fbd_range_max = 0;
        std::fill(std::begin(fbd_selected), std::end(fbd_selected), false);
    }
    // A drawn record's cell: the chart sets the value and fbd_active 0.
    static int drawn(const char* formula, int value, int rec) {
        // Only the flag and the value are set here. Picks and range from an earlier picked() call
        // stay in place, and a drawn cell must give its result regardless of them.
        fbd_active = 0;
        fbd_cur_value = value;
        return eval_formula_at(formula, rec);
    }
    // A picked cell of a column lo..hi with the given values picked.
    static int picked(const char* formula, int value, int lo, int hi, std::initializer_list<int> picks) {
        fbd_cur_index = lo;
        fbd_range_max = hi;
        // Only lo..hi is cleared, the + 1 being there because std::fill excludes its end. Picks
        // therefore have to lie inside the column: one outside would survive into the next call.
        // Both bounds must also be valid indexes of fbd_selected, as nothing here checks them.
        std::fill(fbd_selected + lo, fbd_selected + hi + 1, false);
        for (int p : picks)
            fbd_selected[p] = true;
        fbd_active = 1;
        fbd_cur_value = value;
        // A picked cell belongs to no drawn record, so the cursor is put on 6, the last record of
        // the history.
        return eval_formula_at(formula, 6);
    }
};

TEST_F(fbd_functions, classes_of_the_cell_value) {
    // The whole value is classed and not its tail: 14 gives 0 for fbd_dx although 4 gives 1. For
    // fbd_zh, 1 falls in the same class as the prime 7.
    struct {
        const char* formula;
        int value;
        int expected;
    } cases[] = {
        {"fbd_dx(0)", 4, 1},  {"fbd_dx(0)", 5, 0},   {"fbd_dx(0)", 14, 0}, {"fbd_jo(0)", 4, 1},
        {"fbd_jo(0)", 7, 0},  {"fbd_zh(0)", 4, 1},   {"fbd_zh(0)", 7, 0},  {"fbd_zh(0)", 1, 0},
        {"fbd_yy(0)", 5, 1},  {"fbd_yy(0)", 3, 0},   {"fbd_dzx(0)", 7, 0}, {"fbd_dzx(0)", 4, 1},
        {"fbd_dzx(0)", 1, 2}, {"fbd_012l(0)", 7, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(drawn(c.formula, c.value, 6), c.expected) << c.formula << " of " << c.value;
        // The same value as a picked cell must fall in the same class, since these functions
        // depend on the value alone.
        EXPECT_EQ(picked(c.formula, c.value, 0, 20, {c.value}), c.expected) << c.formula << " of " << c.value;
    }
}

TEST_F(fbd_functions, regular_counts_the_arguments_equal_to_the_value) {
    // The result is one less than the number of matches, and never below 0. On record 6 z_num1 is
    // 5, so three matches give 2, two give 1, and a single match gives 0, just as no match does.
    EXPECT_EQ(drawn("fbd_regular(z_num1,z_num1,z_num1)", 5, 6), 2);
    EXPECT_EQ(drawn("fbd_regular(z_num1,z_num1,z_num2)", 5, 6), 1);
    EXPECT_EQ(drawn("fbd_regular(z_num1,z_num2,z_num3)", 5, 6), 0);
    EXPECT_EQ(drawn("fbd_regular(z_num2,z_num3)", 5, 6), 0);
    // A picked cell gives 0 even where all three arguments match.
    EXPECT_EQ(picked("fbd_regular(z_num1,z_num1,z_num1)", 5, 0, 20, {5}), 0);
    // The limit of 80 holds for the cell value and for the arguments alike, so 81 raises in either
    // place.
    EXPECT_THROW(drawn("fbd_regular(z_num1)", 81, 6), range_error);
    EXPECT_THROW(drawn("fbd_regular(81)", 5, 6), range_error);
}

TEST_F(fbd_functions, above_equal_below_the_average) {
    // Record 6 holds 5 10 20: the average is 12.
    EXPECT_EQ(drawn("fbd_sxp(z_num1,z_num2,z_num3)", 12, 6), 2);
    // The average of record 6 is rounded, 35/3 = 11.67 becoming 12, which is why 12 counts as
    // equal (2) and 13 as above (0).
    EXPECT_EQ(drawn("fbd_sxp(z_num1,z_num2,z_num3)", 13, 6), 0);
    EXPECT_EQ(drawn("fbd_sxp(z_num1,z_num2,z_num3)", 3, 6), 1);
    // Picked 2, 4 and 9 of the column 1..10: the average is 5.
    EXPECT_EQ(picked("fbd_sxp(z_num1,z_num2,z_num3)", 5, 1, 10, {2, 4, 9}), 2);
    // For picked cells the average comes from the picks, (2+4+9)/3 = 5, and not from the
    // arguments, whose average on record 6 would put 9 below it.
    EXPECT_EQ(picked("fbd_sxp(z_num1,z_num2,z_num3)", 9, 1, 10, {2, 4, 9}), 0);
    EXPECT_EQ(picked("fbd_sxp(z_num1,z_num2,z_num3)", 2, 1, 10, {2, 4, 9}), 1);
    // Nothing picked: no average to compare with.
    EXPECT_EQ(picked("fbd_sxp(z_num1,z_num2,z_num3)", 5, 1, 10, {}), 0);
    // The context is set by hand because picked() would itself write before the start of
    // fbd_selected with lo = -1. A negative column start has to raise before it is used as an
    // index.
    fbd_cur_index = -1;
    fbd_range_max = 10;
    fbd_active = 1;
    EXPECT_THROW(eval_formula_at("fbd_sxp(z_num1,z_num2,z_num3)", 6), range_error);
}

TEST_F(fbd_functions, repeat_and_skip_against_the_record_before_or_the_last_record) {
    // Drawn record 2 looks at record 1 (5 10 15); picked cells look at record 6 (5 10 20) and 5.
    EXPECT_EQ(drawn("fbd_lgc(z_num1,z_num2,z_num3)", 11, 2), 0);
    // fbd_lgc gives 2 for a number of the compared record, 0 for one next to such a number, and 1
    // otherwise. Whole numbers are compared: 30 shares its tail with 10 and still gives 1.
    EXPECT_EQ(drawn("fbd_lgc(z_num1,z_num2,z_num3)", 5, 2), 2);
    EXPECT_EQ(drawn("fbd_lgc(z_num1,z_num2,z_num3)", 30, 2), 1);
    // Record 1 has no record before it and is compared with itself, so 5 counts as repeated.
    EXPECT_EQ(drawn("fbd_lgc(z_num1,z_num2,z_num3)", 5, 1), 2);
    EXPECT_EQ(picked("fbd_lgc(z_num1,z_num2,z_num3)", 21, 0, 80, {21}), 0);
    EXPECT_EQ(picked("fbd_lgc(z_num1,z_num2,z_num3)", 20, 0, 80, {20}), 2);
    // Drawn record 3 looks at records 2 (5 11 16) and 1 (5 10 15).
    EXPECT_EQ(drawn("fbd_fgz(z_num1,z_num2,z_num3)", 10, 3), 1);
    // fbd_fgz gives 0 for a number of the nearer record, 1 for one found only in the record before
    // that, and 2 for one in neither.
    EXPECT_EQ(drawn("fbd_fgz(z_num1,z_num2,z_num3)", 16, 3), 0);
    EXPECT_EQ(drawn("fbd_fgz(z_num1,z_num2,z_num3)", 1, 3), 2);
    EXPECT_EQ(picked("fbd_fgz(z_num1,z_num2,z_num3)", 12, 0, 80, {12}), 1);
    EXPECT_EQ(picked("fbd_fgz(z_num1,z_num2,z_num3)", 20, 0, 80, {20}), 0);
}

TEST_F(fbd_functions, cold_warm_hot_of_the_value_tail) {
    // Before record 6: tail 5 on records 4, 2, 1 (twice on record 1).
    EXPECT_EQ(drawn("fbd_lwr(z_num1,z_num2,z_num3,1,5,3,4)", 15, 6), 2);
    // The argument after the values chooses between counting a tail once per record (0) and at
    // every occurrence (1). Then come the number of records, the highest cold count and the lowest
    // hot count. Counted once per record tail 5 has 3, which is cold under 3,4 but warm under 2,4
    // on the next line.
    EXPECT_EQ(drawn("fbd_lwr(z_num1,z_num2,z_num3,0,5,3,4)", 15, 6), 0);
    EXPECT_EQ(drawn("fbd_lwr(z_num1,z_num2,z_num3,0,5,2,4)", 15, 6), 1);
    // No record precedes record 1, so the count is 0 and the tail is cold.
    EXPECT_EQ(drawn("fbd_lwr(z_num1,z_num2,z_num3,1,5,0,1)", 15, 1), 0);
    // Picked cells count from the last record back: tail 5 on records 6, 4 and 2.
    EXPECT_EQ(picked("fbd_lwr(z_num1,z_num2,z_num3,1,5,2,4)", 25, 0, 80, {25}), 1);
    EXPECT_EQ(picked("fbd_lwr(z_num1,z_num2,z_num3,1,5,2,3)", 25, 0, 80, {25}), 2);
    EXPECT_THROW(drawn("fbd_lwr(z_num1,z_num2,z_num3,1,5,2,3)", -5, 6), range_error);
    EXPECT_THROW(drawn("fbd_lwr(z_num1,z_num2,z_num3,256,5,2,3)", 5, 6), range_error);
}

} // namespace
