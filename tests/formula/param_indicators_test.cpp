/*
 * Evaluates indicator codes against small hand-made draws and compares each result with a value
 * worked out by hand or with the fault it must raise. A code is a text: a name followed either by
 * numeric arguments joined with underscores, or by formulas separated by "|" and a type number
 * after a colon. The draws are loaded into the shared work_dm under a layout, and both must be in
 * place before a code is evaluated. The helpers take the record to look at, while direct calls of
 * eval_indicator_by_name work at the cursor, so those tests set it first. Several cases also check
 * that the cursor is still on its record afterwards, even when the evaluation raised.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/globals.h"
#include "formula/interpreter/eval_by_code.h"
#include "formula/interpreter/param_indicators.h"
#include "formula_support.h"
#include "history_fixture.h"

namespace {

// Record 4, the one most cases look at: 5 10 22 28 34, previous draw 1 4 22 25 35.
class param_indicators : public ::testing::Test {
protected:
    // The draws are loaded anew for each test, so a test may edit them without affecting the
    // others.
    void SetUp() override { use_four_dlt_draws(); }
};

// The c_cz and c_hz codes count pairs within the draw by difference and by sum: 28 - 22 and 34 -
// 28 give two pairs for 6, and 10 + 22 gives one for 32. The c_xw codes pair the previous draw
// with this one: 4 + 28 and 22 + 10 give two for 32. Differences ignore the sign, as 4 with 5 and
// 35 with 34 both count for 1.
TEST_F(param_indicators, pair_counts) {
    expect_codes_at(4, {
                           {"c_cz_5", 1},
                           {"c_cz_6", 2},
                           {"c_cz_12", 2},
                           {"c_cz_7", 0},
                           {"c_cz_80", 0},
                           {"c_hz_32", 1},
                           {"c_hz_15", 1},
                           {"c_hz_160", 0},
                           // every previous number against every current number
                           {"c_xw_cz_0", 1},
                           {"c_xw_cz_1", 2},
                           {"c_xw_hz_26", 1},
                           {"c_xw_hz_32", 2},
                           {"c_xw_hz_35", 2},
                       });
}

// In the c_ylz, c_gqch and c_twyc codes a first argument of 0 counts the matching numbers and 1
// adds them up: omission 3 fits 5, 28 and 34, so 3 or 67. The first argument of c_lwr is how many
// earlier records to look at, and the other two bound how often a number came in them: 5, 28 and
// 34 are missing from all three, giving 3. With 0 records every number came 0 times, giving 5.
TEST_F(param_indicators, numbers_relative_to_history) {
    // Omissions at record 4: 5 -> 3, 10 -> 1, 22 -> 0, 28 -> 3, 34 -> 3.
    expect_codes_at(4,
                    {
                        {"c_ylz_0_0_0", 1},   {"c_ylz_1_0_0", 22},  {"c_ylz_0_3_3", 3},  {"c_ylz_1_3_3", 67},
                        {"c_ylz_0_1_3", 4},   {"c_ylz_0_5_2", 0},   {"c_gqch_0_0_0", 1}, {"c_gqch_0_0_2", 2},
                        {"c_gqch_1_0_2", 32}, {"c_gqch_0_1_1", 1},  {"c_gqch_0_2_1", 0}, // to below from
                        {"c_gqch_0_3_3", 0}, // the first move stops at record 1
                        {"c_gqch_0_2_5", 2}, // lands on record 1 exactly and looks at it
                        {"c_twyc_0_0_0", 3},  {"c_twyc_1_0_0", 37}, {"c_twyc_0_1_0", 5}, {"c_twyc_0_2_0", 3},
                        {"c_twyc_0_3_0", 3},  {"c_twyc_0_4_0", 2},  {"c_twyc_0_5_0", 0}, {"c_twyc_0_0_1", 2},
                        {"c_same_0_3_1", 3},  {"c_same_0_3_2", 1},  {"c_same_0_0_1", 0}, {"c_same_9_3_2", 1},
                        {"c_lwr_3_1_1", 0},   {"c_lwr_3_0_0", 3},   {"c_lwr_3_2_2", 2},  {"c_lwr_1_1_5", 1},
                        {"c_lwr_0_0_0", 5},
                    });
}

// The c_ys codes select by remainder: divided by 3, the numbers 10, 22, 28 and 34 leave 1, so the
// count is 4 and the sum 94. Divisor 1 takes the whole draw, 99. A remainder of 5 with divisor 3
// cannot occur and gives 0, not an error.
TEST_F(param_indicators, numbers_of_the_current_draw) {
    // 1..35 in three zones: 1..11, 12..23, 24..35.
    expect_codes_at(4, {
                           {"c_fq_0_3_1", 2},
                           {"c_fq_0_3_2", 1},
                           {"c_fq_0_3_3", 2},
                           {"c_fq_1_3_1", 15},
                           {"c_fq_0_3_4", 0}, // past the last zone
                           {"c_ys_0_3_1", 4},
                           {"c_ys_1_3_1", 94},
                           {"c_ys_1_5_0", 15},
                           {"c_ys_1_1_0", 99},
                           {"c_ys_0_3_5", 0},
                       });
}

// Types 14 and 255 give 0 without raising, and so does a formula that fails, so a result of 0 does
// not tell these cases apart.
TEST_F(param_indicators, two_formula_patterns) {
    // x = z_num1 = 5, y = z_num2 = 10; one back 1 and 4, two back 4 and 10.
    expect_codes_at(4, {
                           {"c_2zbzh_z_num1|z_num2:0", 2},     {"c_2zbzh_z_num1|z_num2:1", 1},
                           {"c_2zbzh_z_num1|z_num2:2", 2},     {"c_2zbzh_z_num1|z_num2:3", 1},
                           {"c_2zbzh_z_num1|z_num2:4", 2},     {"c_2zbzh_z_num1|z_num2:5", 1},
                           {"c_2zbzh_z_num1|z_num2:6", 3},     {"c_2zbzh_z_num1|z_num2:7", 1},
                           {"c_2zbzh_z_num1|z_num2:8", 7},     {"c_2zbzh_z_num1|z_num2:9", 4},
                           {"c_2zbzh_z_num1|z_num2:10", 7},    {"c_2zbzh_z_num1|z_num2:11", 4},
                           {"c_2zbzh_z_num1|z_num2:12", 1},    {"c_2zbzh_z_num1|z_num2:13", 1},
                           {"c_2zbzh_z_num1|z_num2:14", 0},    {"c_2zbzh_z_num1|z_num2:255", 0},
                           {"c_2zbzh_z_num1+1|z_num2*2:8", 2}, // 6 and 20
                           {"c_2zbzh_1.5|z_num2:0", 0},        // a formula that fails
                           {"c_2zbzh_z_num2|1)+1:0", 0},
                       });
}

TEST_F(param_indicators, three_formula_patterns_and_statistics) {
    // x, y, z = 5, 10, 22; one back 1, 4, 22; two back 4, 10, 21.
    const std::string xyz = "c_3zbzh_z_num1|z_num2|z_num3:";
    // Some results can be checked directly from 5, 10 and 22: types 29, 30 and 31 give 22, 10 and
    // 5, type 32 the sum 37, and type 27 the spread 22 - 5 = 17.
    const std::pair<int, int32_t> cases[] = {
        {0, 4},  {1, 1},   {2, 4},   {6, 9},   {7, 1},   {8, 22},  {9, 7},   {10, 21},
        {11, 4}, {12, 5},  {13, 4},  {14, 0},  {21, 0},  {22, 7},  {23, 91}, {24, 3},
        {25, 1}, {26, 12}, {27, 17}, {28, 12}, {29, 22}, {30, 10}, {31, 5},  {32, 37},
        {33, 7}, {34, 3},  {35, 3},  {36, 2},  {37, 2},  {38, 1},  {39, 0},
    };
    for (const auto& [type, value] : cases)
        EXPECT_EQ(code_at(xyz + std::to_string(type), 4), value) << "type " << type;
    // The same type gives 4 above with three good formulas, so this 0 comes from the third formula
    // failing.
    EXPECT_EQ(code_at("c_3zbzh_z_num1|z_num2|1.5:0", 4), 0);
}

TEST_F(param_indicators, formula_statistics) {
    // 5 10 22 28 34; the previous record 1 4 22 25 35.
    const std::string all = "c_zhfx_z_num1|z_num2|z_num3|z_num4|z_num5:";
    // The gaps between neighbours are 5, 12, 6 and 6: type 8 gives the largest, 12, and type 9 the
    // smallest, 5. Type 7 is the spread 34 - 5 = 29 and type 27 the sum 99.
    const std::pair<int, int32_t> cases[] = {
        {0, 1},  {1, 1},  {2, 20}, {3, 5},  {4, 5},  {5, 1},   {6, 1},  {7, 29},  {8, 12}, {9, 5},  {10, 3},
        {11, 2}, {12, 1}, {13, 2}, {14, 2}, {15, 0}, {16, 4},  {17, 1}, {18, 1},  {19, 1}, {20, 3}, {21, 0},
        {22, 2}, {23, 0}, {24, 1}, {25, 1}, {26, 1}, {27, 99}, {28, 9}, {29, 19}, {30, 0},
    };
    for (const auto& [type, value] : cases)
        EXPECT_EQ(code_at(all + std::to_string(type), 4), value) << "type " << type;
    // One formula has no neighbour to form a gap with, so type 8 gives -1 and type 9 gives 999999.
    // Code that uses these results must not take them for real gaps.
    expect_codes_at(4, {
                           {"c_zhfx_z_num1:8", -1},
                           {"c_zhfx_z_num1:9", 999999},
                           {"c_zhfx_z_num1:10", 0},
                           {"c_zhfx_z_num1|0-1:27", -1}, // a negative value
                           {"c_zhfx_z_num1|1.5:27", -1}, // a formula that fails
                       });
}

// Record 1 has no draw before it. Comparisons with the previous draw fall back to the record
// itself, so all twenty numbers match, while searches through earlier draws find nothing and give
// 0. Omissions are 0 there, which is why c_ylz_0_0_0 counts all twenty.
TEST(param_indicators_keno, first_record_compares_with_itself_or_nothing) {
    use_layout(keno_layout);
    fill_work_dm({{1, 2, 3, 4, 5, 20, 21, 26, 27, 40, 41, 53, 54, 60, 61, 62, 70, 78, 79, 80},
                  {2, 6, 9, 13, 17, 22, 23, 29, 31, 36, 44, 47, 50, 58, 63, 66, 69, 72, 75, 77}});
    // The draw has numbers on both sides of the zone borders, 20 and 21, 40 and 41, 60 and 61 for
    // four zones, 26 and 27, 53 and 54 for three, so a border moved by one changes a count.
    expect_codes_at(1, {
                           {"c_xw_cz_0", 20},
                           {"c_ylz_0_0_0", 20},
                           {"c_gqch_0_0_0", 0},
                           {"c_gqch_0_0_5", 0},
                           {"c_same_0_5_0", 0},
                           {"c_lwr_5_0_0", 20},
                           {"c_lwr_5_1_3", 0},
                           {"c_twyc_0_0_0", 20},
                           {"c_twyc_0_1_0", 20},
                           {"c_twyc_0_2_0", 20},
                           {"c_twyc_0_3_0", 20},
                           {"c_twyc_0_4_0", 20},
                           {"c_zhfx_z_num1|z_num2|z_num3:6", 3},
                           {"c_zhfx_z_num1|z_num2|z_num3:5", 3},
                           // zones of 1..80: four of 20, or 1..26, 27..53, 54..80
                           {"c_fq_0_4_1", 6},
                           {"c_fq_0_4_2", 4},
                           {"c_fq_0_4_3", 4},
                           {"c_fq_0_4_4", 6},
                           {"c_fq_0_3_1", 8},
                           {"c_fq_0_3_2", 4},
                           {"c_fq_0_3_3", 8},
                       });
    // Sums of keno numbers soon leave a byte.
    work_dm->set_rec_no(1);
    // Divisor 1 adds up the whole draw. The first eight numbers make 243 and the ninth, 54, takes
    // the sum to 297, past 255.
    EXPECT_THROW(eval_indicator_by_name(0, "c_ys_1_1_0"), range_error);
    EXPECT_EQ(work_dm->rec_no(), 1);
    // Of this draw 5 alone leaves 5 when divided by 80, so the sum stays small and the same code
    // succeeds.
    EXPECT_EQ(code_at("c_ys_1_80_5", 1), 5);
}

// The prefix [-1] reads the record before, so the pattern compares the same 6 and 3 that c_twyc
// counts as alike. Merging the two classings of tails would break one of these values.
TEST(param_indicators_twyc, tail_six_is_a_middle_tail_here_but_a_high_tail_in_patterns) {
    use_layout(dlt_layout);
    fill_work_dm({{3, 10, 22, 30, 35, 2, 7}, {6, 11, 21, 31, 32, 3, 7}});
    // 3 and 6 share the class 3..6; 10/11, 22/21, 30/31 share 0..2; 35 (3..6) and 32 (0..2) do not.
    expect_codes_at(2, {{"c_twyc_0_4_0", 4}, {"c_2zbzh_z_num1|[-1]z_num1:6", 7}});
}

// Arguments that are merely too high can give 0, as zone 4 of 3 does, but zone 0 and a count of 81
// zones raise. Zero zones or a zero divisor raises a division error instead. For sums the limit
// lies between 160, which c_hz accepts above, and 161, refused here by c_xw_hz.
TEST_F(param_indicators, failures_raise_and_leave_the_cursor_on_its_record) {
    expect_codes_at(4, {
                           {"c_fq_0_3_0", fault::range},
                           {"c_fq_0_81_1", fault::range},
                           {"c_fq_0_0_1", fault::zero_divide},
                           {"c_ys_0_0_1", fault::zero_divide},
                           {"c_xw_hz_161", fault::range},
                       });
}

// Walks that restore by period still find their record when the periods are not ascending, so
// a walk for the next number does not go on from where the last one stopped.
TEST_F(param_indicators, walks_come_back_when_periods_are_not_ascending) {
    const char* codes[] = {"c_ylz_0_0_0",  "c_ylz_1_1_3", "c_gqch_0_0_2",
                           "c_same_0_3_1", "c_lwr_3_0_0", "c_2zbzh_z_num1|z_num2:10"};
    std::vector<int32_t> ascending;
    // These values are taken while the periods still ascend and serve as the expected ones after
    // the edit.
    for (const char* code : codes)
        ascending.push_back(code_at(code, 4));
    for (int rec = 1; rec <= 4; ++rec) {
        work_dm->set_rec_no(rec);
        work_dm->edit();
        // Records 1 to 4 get periods 2020009 down to 2020006. The drawn numbers stay as they were,
        // so each code must give the same value as before; a lookup counting on ascending periods
        // could come back to the wrong record.
        work_dm->set_field(0, 2020010 - rec);
    }
    for (size_t i = 0; i < std::size(codes); ++i)
        EXPECT_EQ(code_at(codes[i], 4), ascending[i]) << codes[i];
}

TEST(param_indicators_keno, a_byte_sum_past_255_raises_after_the_walks) {
    use_layout(keno_layout);
    fill_work_dm_from_csv("kl8/kuaile8.csv", 30);
    work_dm->set_rec_no(30);
    // Omissions from 0 to 255 take in the whole draw here, as the count of 20 below shows, so this
    // adds up all twenty numbers and the sum no longer fits a byte.
    EXPECT_THROW(eval_indicator_by_name(0, "c_ylz_1_0_255"), range_error);
    EXPECT_THROW(eval_indicator_by_name(0, "c_gqch_1_0_29"), range_error);
    // The error comes after the walks through earlier records, so the cursor must have been put
    // back by then.
    EXPECT_EQ(work_dm->rec_no(), 30);
    // Counting stays within a byte.
    EXPECT_EQ(code_at("c_ylz_0_0_255", 30), 20);
    // The 29 records before record 30 are the whole earlier history, and bounds of 0 to 255 leave
    // no number out.
    EXPECT_EQ(code_at("c_lwr_29_0_255", 30), 20);
}

} // namespace
