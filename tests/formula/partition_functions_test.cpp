// Zone, range, remainder, pair, neighbour, repeat and omission functions, evaluated through the
// compiler on a small keno history and a small two-area history.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "block_history.h"
#include "core/errors.h"
#include "core/globals.h"
#include "formula/support/three_stats.h"
#include "formula_support.h"

namespace {

const worked_case partition_cases[] = {
    // Zones of the kind's range: 1..80 in three zones makes zone 2 27..53, 1..35 makes it 12..23.
    {"e_fq(0,3,2)", 6, 5, 2},
    {"e_fq(1,3,2)", 6, 215, 35},
    {"e_fq(0,3,2)", 3, 14, 1},
    {"e_fq(0,3,5)", 6, 0, 0},
    {"e_selffq(0,9,10)", 6, 0, 1},
    {"e_selffq(1,1,5)", 6, 15, 5},
    {"e_ys(0,3,0)", 6, 6, 1},
    {"e_ys(1,5,0)", 6, 140, 75},
    // Listed numbers: matches, their sum, the omissions and their rounded mean.
    {"e_hmzh(0,1,2,99)", 6, 2, 0},
    {"e_hmzh(0,5,5)", 6, 2, 2},
    {"e_hmzh(1,5,5,25)", 6, 35, 35},
    {"e_hmzh(2,1,30,99)", 6, 9, 11},
    {"e_hmzh(3,1,30,99)", 6, 3, 4},
    {"e_hmzh(2,1,99)", 1, 1, 1},
    {"e_hmzh(4,1,2)", 6, 0, 0},
    // Listed tails.
    {"e_whzh(0,1,0,1,5)", 6, 2, 2},
    {"e_whzh(0,0,0,1,5)", 6, 8, 5},
    {"e_whzh(1,1,0,1,5)", 6, 6, 5},
    {"e_whzh(1,0,0,1,5)", 6, 24, 15},
    {"e_whzh(2,0,0,9)", 6, 2, 6},
    {"e_whzh(3,0,0,9)", 6, 1, 3},
    // Groups separated by jgf.
    {"e_zbfq(4,0,1,2,jgf,3,4,jgf,5)", 6, 2, 2},
    {"e_zbfq(5,0,1,2,jgf,3,4,jgf,5)", 6, 3, 3},
    {"e_zbfq(9,0,1,2,jgf,3,4,jgf,5)", 6, 1, 1},
    {"e_zbfq(9,0)", 6, 1, 1},
    {"e_zbfq(14,1,1,2,jgf,3,4)", 6, 2, 2},
    {"e_zbfq(z_num1,0,1,2,jgf,3,4,jgf,5)", 6, 1, 3},
    {"e_zbfq_auto(20,4,1,80)", 6, 1, 1},
    {"e_zbfq_auto(21,4,1,80)", 6, 2, 2},
    {"e_zbfq_auto(200,4,1,80)", 6, 4, 4},
    {"e_zbfq_auto(0,4,1,80)", 6, 1, 1},
    {"e_zbfq_auto(77,1,1,80)", 6, 1, 1},
    {"e_zbfq_custom(10,5,10,20)", 6, 2, 2},
    {"e_zbfq_custom(25,5,10,20)", 6, 4, 4},
    {"e_zbfq_custom(7,20,5,10)", 6, 1, 1},
    {"e_zbfq_custom(3)", 6, 1, 1},
    // Tail pairs: 11 needs two numbers ending in 1, 7 needs tails 0 and 7.
    {"e_zx2m(11,7,12,5,55)", 6, 3, 2},
    // Pairs of positions by difference and by sum.
    {"e_cz(1)", 6, 16, 0},
    {"e_cz(20)", 6, 15, 1},
    {"e_cz(5)", 6, 0, 4},
    {"e_hz(30)", 6, 1, 2},
    // Against the previous draw; on record 1 the draw meets itself.
    {"e_xw_cz(0)", 6, 5, 0},
    {"e_xw_cz(3)", 6, 5, 3},
    {"e_xw_cz(0)", 1, 20, 5},
    {"e_xw_hz(82)", 6, 5, 0},
    {"e_xw_hz(27)", 6, 0, 3},
    // Omissions before the draw.
    {"e_ylz(0,0,0)", 6, 5, 0},
    {"e_ylz(0,1,2)", 6, 10, 2},
    {"e_ylz(1,3,5)", 6, 15, 45},
    {"e_ylz(0,0,0)", 1, 20, 5},
    // Earlier draws sharing numbers.
    {"e_same(5,5)", 6, 5, 0},
    {"e_same(5,1)", 6, 5, 3},
    {"e_same(5,2)", 6, 5, 1},
    {"e_same(2,1)", 6, 2, 0},
    {"e_same(5,0)", 1, 0, 0},
    // Times drawn in the last n draws, the current one included.
    {"e_cs(6,2,2)", 6, 15, 2},
    {"e_cs(6,3,3)", 6, 5, 1},
    {"e_cs(1,1,1)", 6, 20, 5},
    // Cold/warm/hot of a value over the earlier periods, and its count in the window.
    {"e_zblwr(z_num1,5,0,2)", 6, 1, 0},
    {"e_zblwr(z_num1,5,1,2)", 6, 0, 0},
    {"e_zblwr(z_num1,5,0,1)", 6, 2, 0},
    {"e_zblwr(z_num1,4,0,2)", 6, 0, 0},
    {"e_zblwr(z_num1,5,-1,1)", 1, 1, 1},
    {"e_zbcs(z_num1,6)", 6, 2, 1},
    {"e_zbcs(z_num1,99,5)", 6, 1, 1},
    {"e_zbcs(z_num1,1)", 6, 1, 1},
    {"e_zbcs(z_num1>0,10)", 4, 4, 4},
    // Numbers repeated from a range of earlier draws.
    {"e_gqch(0,0,0)", 6, 5, 0},
    {"e_gqch(1,0,0)", 6, 315, 0},
    {"e_gqch(0,1,2)", 6, 10, 2},
    {"e_gqch(1,1,2)", 6, 330, 30},
    {"e_gqch(0,0,10)", 6, 20, 3},
    {"e_gqch(0,2,1)", 6, 0, 0},
    {"e_gqch(0,2,5)", 3, 0, 0},
    // Same class at the same position gap + 1 draws back; clamped at record 1.
    {"e_twyc(0,0,0)", 6, 10, 2},
    {"e_twyc(1,0,0)", 6, 230, 30},
    {"e_twyc(0,1,0)", 6, 13, 5},
    {"e_twyc(0,0,10)", 3, 20, 2},
    {"e_twyc(0,0,0)", 1, 20, 5},
    {"e_twyc(0,5,0)", 6, 0, 0},
};

class partition_functions : public block_history_test {};

TEST_P(partition_functions, worked_examples) {
    expect_worked_cases(partition_cases);
}

// A walking function must not see the begin flag that an enclosing clamped move left behind:
// looked at from record 3 through ref(x,10) it gives its own value on record 1.
TEST_P(partition_functions, nested_value_is_the_value_on_its_own_record) {
    const char* walking[] = {"e_hmzh(2,1,30,99)", "e_whzh(2,0,0,9)", "e_ylz(0,0,0)",
                             "e_same(5,0)",       "e_cs(3,1,1)",     "e_zblwr(z_num1,5,-1,1)",
                             "e_zbcs(z_num1,3)",  "e_gqch(0,0,3)",   "e_twyc(0,0,0)",
                             "e_xw_cz(0)",        "e_xw_hz(2)"};
    for (const char* f : walking) {
        const int own = eval_formula_at(f, 1);
        EXPECT_EQ(eval_formula_at("ref(" + std::string(f) + ",10)", 3), own) << f;
        EXPECT_EQ(eval_formula_at("ref(" + std::string(f) + ",1)", 2), own) << f;
    }
    // Nested inside a walk over the whole history, each period still gets its own value.
    int total = 0;
    for (int rec = 1; rec <= 6; ++rec)
        total += eval_formula_at("e_cs(3,1,1)", rec);
    EXPECT_EQ(eval_formula_at("sum(e_cs(3,1,1),0)", 6), total);
}

// A list written as numbers is read once per tree; the same tree evaluated record after record
// gives what the list computed at each record gives.
TEST_P(partition_functions, a_written_list_gives_what_a_computed_list_gives_at_every_record) {
    const char* pairs[][2] = {
        {"e_hmzh(0,1,2,5,7,25,30)", "e_hmzh(0,1,2,5,7,25,29+1)"},
        {"e_hmzh(1,5,5,25)", "e_hmzh(1,5,5,z_num1*0+25)"},
        {"e_hmzh(2,1,30,99)", "e_hmzh(2,1,30,98+1)"},
        {"e_whzh(0,1,0,1,5)", "e_whzh(0,1,0,1,4+1)"},
        {"e_whzh(1,0,0,1,5)", "e_whzh(1,0,0,1,4+1)"},
    };
    for (const auto& [written, computed] : pairs) {
        const tbtree_handle a = compile_formula(written), b = compile_formula(computed);
        ASSERT_TRUE(a && b) << written;
        for (int rec = 1; rec <= work_dm->record_count(); ++rec) {
            work_dm->set_rec_no(rec);
            EXPECT_EQ(a->evaluate(), b->evaluate()) << written << " on record " << rec;
        }
    }
}

TEST_P(partition_functions, out_of_range_arguments_raise) {
    expect_formula_cases({
        {"e_fq(0,81,1)", 6, fault::range},
        {"e_fq(0,3,81)", 6, fault::range},
        {"e_fq(0,3,0)", 6, fault::range},
        {"e_fq(0,-2,1)", 6, fault::range},
        {"e_zbfq_auto(5,81,1,80)", 6, fault::range},
        {"e_cz(81)", 6, fault::range},
        {"e_cz(-1)", 6, fault::range},
        {"e_hz(161)", 6, fault::range},
        {"e_whzh(0,1,10)", 6, fault::range},
        {"e_zblwr(z_num1+2000,3,0,1)", 6, fault::range},
        // k = 0 is reported as a division also when z is out of range: the zones are cut first.
        {"e_ys(0,0,1)", 6, fault::zero_divide},
        {"e_fq(0,0,1)", 6, fault::zero_divide},
        {"e_fq(0,0,0)", 6, fault::zero_divide},
        {"e_fq(0,0,81)", 6, fault::zero_divide},
        {"e_zbfq_auto(5,0,1,80)", 6, fault::zero_divide},
        {"e_hmzh(3)", 6, fault::zero_divide},
    });
}

TEST_P(partition_functions, too_few_arguments_give_no_tree) {
    for (const char* f :
         {"e_fq(0,3)", "e_zbfq_auto(1,2,3)", "e_zblwr(z_num1,5,0)", "e_zbcs(z_num1)", "e_twyc(0,0)"})
        EXPECT_FALSE(compile_formula(f)) << f;
}

INSTANTIATE_TEST_SUITE_P(kinds, partition_functions, ::testing::Bool(), block_history_name);

TEST(partition_functions_keno, bounds_beyond_51_and_numbers_beyond_a_byte_raise) {
    use_layout(keno_layout);
    std::vector<int> big(20);
    for (int i = 0; i < 20; ++i)
        big[i] = 300 + i;
    fill_work_dm({big, big});
    for (const char* f : {"e_xw_cz(0)", "e_twyc(0,0,0)", "e_cs(1,0,9)"}) {
        tbtree_handle tree = compile_formula(f);
        ASSERT_TRUE(tree) << f;
        work_dm->set_rec_no(2);
        EXPECT_THROW(tree->evaluate(), range_error) << f;
    }
    std::string custom = "e_zbfq_custom(100";
    for (int i = 1; i <= 52; ++i)
        custom += "," + std::to_string(i);
    tbtree_handle tree = compile_formula(custom + ")");
    ASSERT_TRUE(tree);
    EXPECT_THROW(tree->evaluate(), range_error);
    // 51 bounds still fit, and 100 exceeds them all.
    EXPECT_EQ(eval_formula_at(custom.substr(0, custom.rfind(',')) + ")", 1), 52);
}

// Identities between the functions hold at every record of the real histories.
TEST(partition_functions_history, identities_hold_over_real_histories) {
    struct history {
        kind_layout layout;
        const char* file;
    };
    for (const history& h :
         {history{keno_layout, "kl8/kuaile8.csv"}, history{dlt_layout, "dlt/daletou.csv"}}) {
        use_layout(h.layout);
        const int n = fill_work_dm_from_csv(h.file, 300);
        ASSERT_EQ(n, 300);
        tbtree_handle repeats = compile_formula("e_ylz(0,0,0)");
        tbtree_handle repeats2 = compile_formula("e_gqch(0,0,0)");
        tbtree_handle repeats3 = compile_formula("e_xw_cz(0)");
        tbtree_handle zones = compile_formula("e_fq(0,4,1)+e_fq(0,4,2)+e_fq(0,4,3)+e_fq(0,4,4)");
        tbtree_handle once = compile_formula("e_cs(1,1,1)");
        tbtree_handle mean = compile_formula("e_hmzh(2,1,2,3,4,5,6)-e_whzh(2,0,1)");
        for (int rec = 2; rec <= n; ++rec) {
            work_dm->set_rec_no(rec);
            const int r = repeats->evaluate();
            EXPECT_EQ(repeats2->evaluate(), r) << h.file << " record " << rec;
            EXPECT_EQ(repeats3->evaluate(), r) << h.file << " record " << rec;
            EXPECT_EQ(zones->evaluate(), h.layout.main_count) << h.file << " record " << rec;
            EXPECT_EQ(once->evaluate(), h.layout.main_count) << h.file << " record " << rec;
            // A number's omission is never shorter than its tail's.
            EXPECT_GE(mean->evaluate(), 0) << h.file << " record " << rec;
            EXPECT_EQ(work_dm->rec_no(), rec);
        }
    }
}

TEST(three_value_statistics, worked_examples) {
    struct three_case {
        int32_t (*fn)(int32_t, int32_t, int32_t);
        const char* name;
        int a, b, c, expected;
    };
    const three_case cases[] = {
        {three_mid, "mid", 1, 2, 3, 2},
        {three_mid, "mid", 1, 2, 9, 2},
        {three_mid, "mid ties go to the later", 1, 3, 5, 3},
        {three_mid, "mid", 10, 1, 1, 1},
        {three_mid, "mid", 4, 0, 9, 4},
        {three_gap_pattern, "gap pattern", 1, 3, 5, 2},
        {three_gap_pattern, "gap pattern", 2, 2, 2, 1},
        {three_gap_pattern, "gap pattern", 1, 2, 4, 3},
        {three_max_gap, "max gap", 1, 5, 8, 4},
        {three_max_gap, "max gap", 9, 5, 1, 17},
        {three_gap_diff, "gap diff", 1, 5, 7, 2},
        {three_weighted_sum, "weighted sum", 1, 2, 3, 14},
        {three_span, "span", 5, -2, 3, 7},
        {three_mean, "mean", 1, 2, 4, 2},
        {three_mean, "mean", -1, -2, -4, -2},
        {three_max, "max", 1, 9, 3, 9},
        {three_min, "min", 1, 9, -3, -3},
        {three_sum, "sum", 1, 9, 3, 13},
        {three_sum_tail, "sum tail", 7, 9, 3, 9},
        {three_sum_tail, "sum tail", -7, -9, 3, -3},
    };
    for (const three_case& c : cases)
        EXPECT_EQ(c.fn(c.a, c.b, c.c), c.expected) << c.name << " " << c.a << "," << c.b << "," << c.c;
    EXPECT_THROW(three_sum(INT32_MAX, 1, 0), int_overflow_error);
}

} // namespace
