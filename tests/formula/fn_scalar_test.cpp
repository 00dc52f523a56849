#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/draw/property_files.h"
#include "core/errors.h"
#include "core/globals.h"
#include "formula/tree/tree_routines.h"
#include "formula_support.h"
#include "history_fixture.h"

namespace {

class scalar_functions_test : public ::testing::Test {
protected:
    void SetUp() override { use_small_dlt_history(); }
};

} // namespace

TEST_F(scalar_functions_test, choices_among_arguments) {
    expect_formula_cases({
        {"max(z_num1,z_num2,7)", 2, 8},
        {"min(z_num1,z_num2,7)", 2, 3},
        {"max(-1000000000)", 1, -999999999},
        {"min(2000000000)", 1, 999999999},
        {"mid(1,2,3,4)", 1, 2},
        {"mid(9,1,5)", 1, 5},
        {"mid(1,2)", 1, 1},
        {"mid(z_hz)", 2, 74},
        {"mid(2000000000,-2000000000)", 1, 2000000000}, // none within 1e9: the first closest
        {"aver(1,2)", 1, 2},
        {"aver(-1,-2)", 1, -1},
        {"aver(1,2,3,4)", 1, 3},
        {"aver(0,0,-5)", 1, -1}, // -1.67 + 0.5 truncates to -1
        {"round(7,2)", 1, 4},
        {"round(-7,2)", 1, -3},
        {"round(z_hz,z_num1)", 2, 25},
        {"if(z_num1>2,10,20)", 2, 10},
        {"if(z_num1>2,10,20)", 1, 20},
        {"if(0,1/0,5)", 1, 5}, // only the chosen branch is evaluated
        {"if(1,5,1/0)", 1, 5},
        {"in(5)", 1, 1},
        {"in(5,3,5)", 1, 1},
        {"in(5,3,4)", 1, 0},
        {"in(5,5,1/0)", 1, 1}, // stops at the first equal element
        {"in(z_num1,1,2,3)", 2, 1},
        {"index(5)", 1, 0},
        {"index(5,3,5,5)", 1, 2},
        {"index(5,1,2)", 1, 0},
        {"range(5,1,9)", 1, 1},
        {"range(1,1,1)", 1, 1},
        {"range(5,9,1)", 1, 0},
        {"range(9,9,1)", 1, 0},
        {"range(1,9,1)", 1, 0},
        {"abs(-5)", 1, 5},
        {"abs(z_num1-z_num2)", 2, 5},
        {"rc(7,0)", 1, 7},
        {"rc(7,-1)", 1, 9},
    });
    expect_formula_cases({
        {"round(7,0)", 1, fault::zero_divide},
        {"round(-2147483648,-1)", 1, fault::range},
        {"aver(2147483647,1)", 1, fault::overflow},
        {"abs(-2147483648)", 1, fault::overflow},
        {"rc(2147483647,1)", 1, fault::overflow},
    });

    std::string args101 = "mid(1";
    for (int i = 2; i <= 101; ++i)
        args101 += "," + std::to_string(i);
    EXPECT_EQ(eval_formula_at(args101 + ")", 1), 51);
    expect_formula_cases({{(args101 + ",102)").c_str(), 1, fault::range}});
}

TEST_F(scalar_functions_test, shape_classes) {
    struct shape {
        int32_t x;
        int32_t jo, zh, dx, dzx, yy;
    };
    const shape cases[] = {
        // x   jo zh dx dzx yy
        {0, 1, 1, 1, 2, 0},  {1, 0, 0, 1, 2, 1},  {2, 1, 0, 1, 2, 1},   {3, 0, 0, 1, 1, 0},
        {4, 1, 1, 1, 1, 0},  {5, 0, 0, 0, 1, 1},  {6, 1, 1, 0, 0, 0},   {9, 0, 1, 0, 0, 1},
        {10, 1, 1, 1, 2, 0}, {13, 0, 0, 1, 1, 0}, {97, 0, 0, 0, 0, 0},  {-3, 0, 1, 1, 2, 1},
        {-4, 1, 1, 1, 2, 1}, {-7, 0, 1, 1, 2, 1}, {-10, 1, 1, 1, 2, 0},
    };
    for (const shape& s : cases) {
        const std::string x = s.x < 0 ? "(" + std::to_string(s.x) + ")" : std::to_string(s.x);
        SCOPED_TRACE(x);
        EXPECT_EQ(eval_formula_at("jo(" + x + ")", 1), s.jo);
        EXPECT_EQ(eval_formula_at("zh(" + x + ")", 1), s.zh);
        EXPECT_EQ(eval_formula_at("dx(" + x + ")", 1), s.dx);
        EXPECT_EQ(eval_formula_at("dzx(" + x + ")", 1), s.dzx);
        EXPECT_EQ(eval_formula_at("yy(" + x + ")", 1), s.yy);
    }
}

TEST_F(scalar_functions_test, group_test_over_the_current_draw) {
    // Record 2 draws 3 8 12 20 31.
    expect_formula_cases({
        {"fw_ljfs(3,jgf,8,jgf,12,jgf,20,jgf,31)", 2, 0},
        {"fw_ljfs(31,jgf,20,jgf,12,jgf,8,jgf,3)", 2, 0},
        {"fw_ljfs(3,jgf,8)", 2, 1}, // fewer groups than numbers
        {"fw_ljfs(3,8,12,20,31,jgf,3,8,12,20,31,jgf,3,8,12,20,31,jgf,3,8,12,20,31,jgf,3,8,12,20,31)", 2, 0},
        // Greedy: group 2 finds 3 used and takes 8.
        {"fw_ljfs(3,8,jgf,3,8,jgf,12,jgf,20,jgf,31)", 2, 0},
        // Group 1 takes 3, so group 2 (only 3) fails and stops all later matching.
        {"fw_ljfs(3,8,jgf,3,jgf,12,jgf,20,jgf,31,jgf,8)", 2, 1},
        {"fw_ljfs(99,jgf,3,jgf,8,jgf,12,jgf,20,jgf,31)", 2, 1},
        {"fw_ljfs(3,jgf,8,jgf,12,jgf,20,jgf,31)", 1, 1},
    });
}

// A keno draw has 20 first-area numbers: every one of them takes part in the group test.
TEST(scalar_functions_keno, group_test_over_twenty_numbers) {
    use_layout(keno_layout);
    ASSERT_GE(fill_work_dm_from_csv("kl8/kuaile8.csv", 12), 10);
    work_dm->set_rec_no(10);
    std::vector<int32_t> drawn;
    for (int pos = 1; pos <= 20; ++pos)
        drawn.push_back(work_dm->field(pos));
    auto groups_of = [](const std::vector<std::vector<int32_t>>& groups) {
        std::string text = "fw_ljfs(";
        for (size_t g = 0; g < groups.size(); ++g) {
            if (g > 0)
                text += ",jgf,";
            for (size_t i = 0; i < groups[g].size(); ++i)
                text += (i > 0 ? "," : "") + std::to_string(groups[g][i]);
        }
        return text + ")";
    };
    std::vector<std::vector<int32_t>> one_each, all_each;
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it)
        one_each.push_back({*it});
    for (int g = 0; g < 20; ++g)
        all_each.push_back(drawn);
    EXPECT_EQ(eval_formula_at(groups_of(one_each), 10), 0);
    EXPECT_EQ(eval_formula_at(groups_of(all_each), 10), 0);
    // Nineteen groups leave the twentieth number uncovered.
    EXPECT_EQ(eval_formula_at(groups_of({one_each.begin(), one_each.end() - 1}), 10), 1);
    // The last group holds a number already taken: no distinct match for it.
    std::vector<std::vector<int32_t>> repeated = one_each;
    repeated.back() = {drawn.back()};
    EXPECT_EQ(eval_formula_at(groups_of(repeated), 10), 1);
}

TEST_F(scalar_functions_test, time_functions) {
    expect_formula_cases({
        {"ref(z_num1,1)", 1, 1}, // record 1: the value there
        {"ref(z_num1,1)", 3, 3},
        {"ref(z_num1,2)", 6, 5},
        {"ref(z_num1,0)", 4, 5},
        {"ref(z_num1,10)", 3, 1},
        {"ref(z_num1,-1)", 2, 2},
        {"ref(z_num1,-10)", 2, 3},
        {"ref(zqs,zqs-1)", 5, 1},
        {"sum(z_num1,3)", 5, 8},
        {"sum(z_num1,0)", 4, 11},
        {"sum(z_num1,10)", 4, 11},
        {"sum(z_num1,1)", 4, 5},
        {"sum(z_num1,-2)", 4, 5}, // a negative window counts as one period
        {"sum(zqs,0)", 1, 1},
        {"count(z_num1>2,0)", 6, 3},
        {"count(z_num1-1,3)", 5, 2},
        {"ma(z_num1,5)", 3, 1}, // three values, still divided by 5
        {"ma(z_num1,2)", 4, 4},
        {"ma(0-z_num1,2)", 4, -3},
        {"ylz(z_num1)", 1, 0},
        {"ylz(z_num1)", 2, 1},
        {"ylz(z_num1)", 3, 2},
        {"ylz(z_num1)", 4, 3}, // no earlier period had 5: every earlier record
        {"ylz(z_num1)", 5, 3},
        {"ylz(z_num2)", 5, 0},
        {"ylz(z_num2)", 4, 1},
        {"ylz_limit(z_num1,2)", 5, 2},
        {"ylz_limit(z_num1,0)", 5, 0},
        {"ylz_limit(z_num1,-1)", 5, 3},
        {"ylz_limit(z_num1,5)", 5, 3},
        {"ylz_limit(z_num1,3)", 1, 0},
        {"zf(z_num1)", 1, 0},
        {"zf(z_num1)", 4, 3},
        {"zf(z_num1)", 5, 4},
        {"sj(z_num1)", 1, 1},
        {"sj(z_num1)", 2, 0},
        {"sj(z_num1)", 3, 1},
        {"sj(z_num2)", 5, 1},
        {"spj(z_num1)", 1, 1},
        {"spj(z_num1)", 2, 0},
        {"spj(z_num2)", 5, 1},
        {"spj(z_num1)", 3, 2},
        {"lgc(z_num1)", 1, 2},
        {"lgc(z_num1)", 3, 0},
        {"lgc(z_num1)", 4, 1},
        {"lgc(z_num2)", 5, 2},
        {"fgz(z_num1)", 1, 0},
        {"fgz(z_num2)", 2, 2}, // two back stays on record 1: never 1 here
        {"fgz(z_num2)", 4, 1},
        {"fgz(z_num2)", 5, 0},
        {"fgz(z_num1)", 6, 2},
        // Nested time functions walk relative to the period the outer one looks at.
        {"ref(ref(z_num1,1),1)", 4, 3},
        {"sum(ref(z_num1,1),2)", 4, 5},
        {"ref(sum(z_num1,2),3)", 5, 4},
        {"sum(ylz(z_num1),0)", 3, 3},
        // The clamped move of the outer ref must not change what ylz sees on record 1.
        {"ref(ylz(z_num1),10)", 3, 0},
        {"ref(fgz(z_num2),-10)", 3, 2},
    });
    expect_formula_cases({
        {"ma(z_num1,0)", 4, fault::zero_divide},
        {"sum(2147483647-zqs,0)", 4, fault::overflow},
        // An error in the middle of a walk still leaves the cursor where the evaluation began.
        {"sum(10/(3-zqs),0)", 5, fault::zero_divide},
    });
}

TEST_F(scalar_functions_test, cold_warm_hot_of_tails) {
    const int32_t saved[] = {lwr_zb_qs, lwr_zb_cold, lwr_zb_hot};
    lwr_zb_cold = 0;
    lwr_zb_hot = 2;
    lwr_zb_qs = 5;
    expect_formula_cases({
        {"lwr(z_num1)", 1, 0}, // nothing counted before record 1
        {"lwr(z_num1)", 6, 1}, // tails 1 5 2 3 1 before; 3 once
        {"lwr(z_num1)", 5, 1},
        {"lwr(z_num1)", 4, 0},
        {"lwr(zqs>0)", 4, 2},
        {"ref(lwr(zqs>0),10)", 4, 0},
    });
    lwr_zb_qs = 1;
    expect_formula_cases({{"lwr(zqs>0)", 4, 1}});
    lwr_zb_qs = 0;
    expect_formula_cases({{"lwr(zqs>0)", 4, 0}});
    lwr_zb_qs = 3;
    expect_formula_cases({{"lwr(0-z_num1)", 3, fault::range}}); // at a counted period
    expect_formula_cases({{"lwr(z_num1-2)", 5, fault::range}}); // 3 0 1 before, -1 now
    lwr_zb_qs = saved[0];
    lwr_zb_cold = saved[1];
    lwr_zb_hot = saved[2];
}

TEST(scalar_functions_years, five_element_and_zodiac_groups) {
    const property_table saved_wh = property_wh, saved_sx = property_sx;
    property_wh.clear();
    property_sx.clear();
    use_small_dlt_history(2020001);
    expect_formula_cases({{"wh(3)", 2, -1}, {"sx(3)", 2, -1}}); // empty tables

    auto year = [](int32_t y, std::vector<std::vector<int32_t>> groups) {
        property_year e;
        e.year = y;
        e.group_count = static_cast<int32_t>(groups.size());
        for (size_t k = 0; k < groups.size(); ++k) {
            e.groups[k].count = static_cast<int32_t>(groups[k].size());
            for (size_t i = 0; i < groups[k].size(); ++i)
                e.groups[k].numbers[i] = groups[k][i];
        }
        return e;
    };
    property_wh = {year(2019, {{1, 2}, {3}}), year(2020, {{5}, {3, 4}, {}}), year(2010, {{7}})};
    property_sx = {year(2020, {{3}})};
    expect_formula_cases(
        {{"wh(3)", 2, 1}, {"wh(5)", 2, 0}, {"wh(1)", 2, -1}, {"sx(3)", 2, 0}, {"sx(4)", 2, -1}});

    use_small_dlt_history(2018001); // before the first year: the first entry
    expect_formula_cases({{"wh(3)", 1, 1}, {"wh(1)", 1, 0}});
    use_small_dlt_history(2023001); // no equal year: the last entry
    expect_formula_cases({{"wh(7)", 1, 0}, {"wh(3)", 1, -1}});
    use_small_dlt_history(51000001); // eight digits from 51 up: the 1900s
    expect_formula_cases({{"wh(1)", 1, 0}});
    use_small_dlt_history(20001); // short period: its first four digits, year 2000, before the first entry
    expect_formula_cases({{"wh(2)", 1, 0}});
    use_small_dlt_history(20200001); // eight digits: 20 is the year 2020
    expect_formula_cases({{"wh(4)", 1, 1}});

    property_wh = saved_wh;
    property_sx = saved_sx;
}

TEST_F(scalar_functions_test, whole_tree_routines) {
    tbtree_handle z1 = compile_formula("z_num1");
    tbtree_handle z2 = compile_formula("z_num2");
    ASSERT_TRUE(z1 && z2);
    work_dm->set_rec_no(3);
    formula_range r = formula_min_max(*z1, 2, 5);
    EXPECT_EQ(r.max, 5);
    EXPECT_EQ(r.min, 1);
    EXPECT_EQ(work_dm->rec_no(), 3);
    r = formula_min_max(*z1, 0, 4); // not a record: from where the cursor is
    EXPECT_EQ(r.max, 5);
    EXPECT_EQ(r.min, 2);
    r = formula_min_max(*z1, 5, 4);
    EXPECT_EQ(r.max, -999999999);
    EXPECT_EQ(r.min, 999999999);

    struct sj_case {
        int rec;
        int32_t sj, spj;
    };
    for (const sj_case& c : {sj_case{1, 1, 1}, sj_case{2, 0, 0}, sj_case{3, 1, 2}}) {
        work_dm->set_rec_no(c.rec);
        EXPECT_EQ(gs_sj(*z1), c.sj);
        EXPECT_EQ(gs_spj(*z1), c.spj);
        EXPECT_EQ(work_dm->rec_no(), c.rec);
    }

    // Record 6; the five earlier periods give tails (z_num1, z_num2, z_num1): 1 8 1, 5 8 5, 2 9 2,
    // 3 8 3, 1 2 1. The tail 3 of z_num1 now was met twice in one period, once counting distinct
    // tails per period.
    struct tail_case {
        int32_t which, mode, periods, t1, t2, expected;
    };
    const tail_case tails[] = {
        {1, 1, 5, 1, 2, 2}, {1, 0, 5, 1, 2, 0}, {1, 0, 5, 0, 2, 1},
        {2, 1, 5, 0, 2, 0}, {1, 1, 3, 0, 2, 0}, {1, 1, 0, 0, 2, 0},
    };
    for (const tail_case& c : tails) {
        SCOPED_TRACE(c.which * 1000 + c.mode * 100 + c.periods * 10 + c.t1);
        work_dm->set_rec_no(6);
        EXPECT_EQ(gs_tail_lwr_of_three(*z1, *z2, *z1, c.which, c.mode, c.periods, c.t1, c.t2), c.expected);
        EXPECT_EQ(work_dm->rec_no(), 6);
    }
    tbtree_handle negative = compile_formula("0-z_num1");
    work_dm->set_rec_no(6);
    EXPECT_THROW(gs_tail_lwr_of_three(*negative, *z2, *z1, 1, 1, 5, 0, 2), range_error);
    EXPECT_EQ(work_dm->rec_no(), 6);
}

TEST_F(scalar_functions_test, value_column_for_the_viewer) {
    tbtree_handle z1 = compile_formula("z_num1");
    ASSERT_TRUE(z1);
    work_dm->set_rec_no(4);
    value_range r = fill_value_column(23, *z1);
    EXPECT_EQ(r.min, 1);
    EXPECT_EQ(r.max, 5);
    EXPECT_EQ(work_dm->rec_no(), 4);
    const int32_t expected[] = {1, 3, 2, 5, 1, 3};
    for (int rec = 1; rec <= 6; ++rec)
        EXPECT_EQ(work_dm->record(rec).fields[23], expected[rec - 1]) << rec;

    // A constant series still spans main_count values (dlt: 5).
    r = fill_value_column(22, [] { return 7; });
    EXPECT_EQ(r.min, 7);
    EXPECT_EQ(r.max, 11);
    EXPECT_EQ(work_dm->record(6).fields[22], 7);
    EXPECT_EQ(work_dm->rec_no(), 4);

    // The caller's own count sees the cursor on each record in turn.
    r = fill_value_column(23, [] { return -work_dm->rec_no(); });
    EXPECT_EQ(r.min, -6);
    EXPECT_EQ(r.max, -1);
    EXPECT_EQ(work_dm->record(2).fields[23], -2);

    // A formula that raises on a later record leaves the whole column as it was.
    EXPECT_THROW(fill_value_column(23,
                                   [] {
                                       if (work_dm->rec_no() == 5)
                                           throw range_error();
                                       return 99;
                                   }),
                 range_error);
    EXPECT_EQ(work_dm->record(1).fields[23], -1);
    EXPECT_EQ(work_dm->rec_no(), 4);
}
