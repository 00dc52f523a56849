/*
 * Checks the helpers that list a draw's numbers by class, judge how evenly a formula's values
 * spread, and find its highest and lowest value over a range of records. Each test selects a
 * layout before filling the shared work_dm with draws small enough to work out by hand. The
 * helpers that walk the records must leave the cursor where it was.
 */
#include <gtest/gtest.h>
#include <vector>

#include "core/globals.h"
#include "formula/interpreter/shared_formula_ops.h"
#include "formula_support.h"
#include "history_fixture.h"

// Numbers come out in draw order, and only from the main area: the 3 and 5 that end the two-area
// draws are missing from "zs" although prime. 1 is listed with the primes. No match and an unknown
// kind both give an empty text.
TEST(shared_formula_ops, class_numbers_of_the_current_draw) {
    struct class_case {
        kind_layout layout;
        std::vector<int> draw;
        std::string kind, text;
    } cases[] = {
        {keno_layout,
         {1, 2, 3, 4, 9, 11, 20, 38, 39, 40, 41, 42, 50, 55, 60, 63, 70, 71, 79, 80},
         "ds",
         "40,41,42,50,55,60,63,70,71,79,80"},
        {keno_layout,
         {1, 2, 3, 4, 9, 11, 20, 38, 39, 40, 41, 42, 50, 55, 60, 63, 70, 71, 79, 80},
         "zs",
         "1,2,3,11,41,71,79"},
        {dlt_layout, {17, 2, 9, 1, 35, 3, 5}, "js", "17,9,1,35"},
        {dlt_layout, {17, 2, 9, 1, 35, 3, 5}, "zs", "17,2,1"},
        {dlt_layout, {17, 2, 9, 1, 35, 3, 5}, "ds", "35"},
        {dlt_layout, {2, 4, 6, 8, 10, 3, 5}, "js", ""},
        {dlt_layout, {17, 2, 9, 1, 35, 3, 5}, "xx", ""},
    };
    for (const class_case& c : cases) {
        use_layout(c.layout);
        fill_work_dm({c.draw});
        EXPECT_EQ(class_numbers_text(c.kind), c.text) << c.kind;
    }
}

TEST(shared_formula_ops, spread_and_interpreter_range) {
    use_layout(dlt_layout);
    fill_work_dm(
        {{1, 2, 3, 4, 5, 1, 2}, {1, 3, 5, 7, 9, 1, 2}, {1, 2, 3, 4, 6, 1, 2}, {2, 3, 4, 5, 6, 1, 2}});
    work_dm->set_rec_no(3);
    compile_formula("1");
    struct spread_case {
        std::string formula;
        int32_t tolerance;
        bool ok;
    } spreads[] = {
        {"5", 0, true},        {"z_num1", 25, true}, // 1 three times in four: 75% against 50%
        {"z_num1", 24, false}, {"z_num1+", 100, false},
        {"z_num5", 30, true},  {"z_num5", 29, false}, // 6 twice in four: 50% against 20% for 5..9
    };
    for (const spread_case& c : spreads) {
        // The tolerance is inclusive: 75 - 50 = 25 passes at 25 and fails at 24.
        EXPECT_EQ(formula_spread_ok(c.formula, c.tolerance), c.ok) << c.formula << " " << c.tolerance;
        EXPECT_EQ(work_dm->rec_no(), 3);
    }

    struct range_case {
        std::string formula;
        int32_t from, to, max, min;
    } ranges[] = {
        {"z_hz", 1, 4, 25, 15},
        {"[q]z_hz", 2, 3, 25, 16},
        {"z_hz", 3, 99, 20, 16},
        {"z_hz", 3, 2, -999999999, 999999999},
        {"nosuch(1)", 1, 4, -999999999, 999999999},
    };
    // The sums are 15, 25, 16 and 20. An end of 99 stops at record 4, while an empty range or an
    // unknown function leaves the starting extremes.
    for (const range_case& c : ranges) {
        int32_t hi = 0, lo = 0;
        tgs_min_max(c.formula, c.from, c.to, hi, lo);
        EXPECT_EQ(hi, c.max) << c.formula << " " << c.from;
        EXPECT_EQ(lo, c.min) << c.formula << " " << c.from;
        EXPECT_EQ(work_dm->rec_no(), 3);
    }
}
