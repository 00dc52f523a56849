/*
 * Follows a plan from its values to the combinations it stands for: build_zh_condition makes a
 * formula and the results it may take, gen_prediction_zh lists the combinations that satisfy them,
 * and the pane helpers write, read, convert and subtract such lists. The fixture prepares the
 * styles and the formula engine; each listing or conversion case then sets a layout and draws,
 * because these calls take neither as an argument. Listing must leave the records in the shared
 * work_dm as they were.
 */
#include <gtest/gtest.h>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "core/draw/cp_styles.h"
#include "core/draw/digit_codes.h"
#include "core/globals.h"
#include "formula/globals.h"
#include "history_fixture.h"
#include "predict/plan_combinations.h"
#include "test_env.h"

namespace {

std::vector<int32_t> range_of(int32_t from, int32_t to) {
    std::vector<int32_t> v(size_t(to - from + 1));
    std::iota(v.begin(), v.end(), from);
    return v;
}

// Unfilled sections default to a lone -1, so a case names just the sections its item type reads.
ssjh_plan_values plan(std::vector<int32_t> s1, std::vector<int32_t> s2 = {-1},
                      std::vector<int32_t> s3 = {-1}) {
    return {std::move(s1), std::move(s2), std::move(s3)};
}

class plan_combinations_test : public ::testing::Test {
protected:
    // Runs before each test, ahead of any layout or draws, which the test body has to supply.
    void SetUp() override {
        shipped_cp_styles(cp_styles);
        create_formula_engine();
    }
    // A lotto-type kind of count numbers of 1..max over a few draws.
    static void lotto_kind(int count, int max) {
        use_layout({count, 0, 1, max, 0, 0});
        std::vector<std::vector<int>> draws;
        for (int i = 0; i < 6; ++i) {
            std::vector<int> d;
            for (int k = 0; k < count; ++k)
                d.push_back((i + k * 2) % max + 1);
            // The wrap at max can put a small number last: with 2 of 5 and i = 3 the loop yields
            // 4, 1. Sorting restores ascending order.
            std::sort(d.begin(), d.end());
            draws.push_back(d);
        }
        fill_work_dm(draws);
    }

    // Builds the condition, lists its combinations and checks both for errors. The snapshot is
    // taken after the condition is built, so the comparison covers gen_prediction_zh alone.
    std::vector<std::string> listed(std::string_view type, int style, int n, const ssjh_plan_values& v,
                                    bool sorted, bool lotto) {
        const plan_zh_condition c = build_zh_condition(type, style, n, v);
        EXPECT_EQ(c.error, "");
        const std::vector<tdm_rec> before = records_of(*work_dm);
        const plan_zh_list l = gen_prediction_zh(c, sorted, lotto);
        EXPECT_TRUE(same_records(records_of(*work_dm), before));
        EXPECT_EQ(l.error, "");
        return l.combinations;
    }

    message_log messages;
};

} // namespace

TEST_F(plan_combinations_test, the_pane_applies_to_small_games) {
    struct row {
        bool lotto;
        int count, max;
        bool sorted, getzh, applies;
    };
    // Neighbouring rows differ around a limit. Sorted 5 of 15 has 3003 sets and applies, ordered 5
    // of 15 has 360360 and does not, while ordered 3 of 15 with 2730 does. Lotto kinds also need
    // getzh; the digit kind of three positions applies without it.
    const std::vector<row> rows = {
        {true, 5, 15, true, true, true},   {true, 5, 15, false, true, false},
        {true, 3, 15, false, true, true},  {true, 5, 16, true, true, false},
        {true, 6, 15, true, true, false},  {true, 3, 11, true, false, false},
        {false, 3, 9, false, false, true}, {false, 4, 9, true, true, false},
        {false, 1, 9, false, true, true},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.lotto << " " << r.count << " of " << r.max);
        EXPECT_EQ(plan_pane_applies(r.lotto, r.count, r.max, r.sorted, r.getzh), r.applies);
    }
}

TEST_F(plan_combinations_test, the_condition_of_each_item_type) {
    lotto_kind(3, 11);
    const ssjh_plan_values v = plan({4, 7, 1, 9}, {2, 5, 8, 1}, {3, 6, 9, 2});
    struct row {
        const char* type;
        int style, n;
        const char* formula;
        std::vector<int32_t> allowed;
    };
    // The first N values enter the formula, and for most types the style shows in allowed: 直选复式 as
    // 杀码 keeps the same positional formula and asks for 0. The count asked of e_hmzh is the
    // smaller of N and the layout's three, hence =2 for N = 2 and =3 for N = 4. For 大底 and
    // indicators the formula is the bare code and the values move to allowed: 定码 keeps 4, 7, while
    // 杀码 drops them and keeps 1, 9.
    const std::vector<row> rows = {
        {"不定位胆码", 0, 2, "e_hmzh(0,4,7)>0", {1}},
        {"不定位杀码", 1, 2, "e_hmzh(0,4,7)", {0}},
        {"尾胆", 0, 1, "e_whzh(0,0,4)>0", {1}},
        {"杀尾", 1, 3, "e_whzh(0,0,4,7,1)", {0}},
        {"组选复式", 0, 2, "e_hmzh(0,4,7)=2", {1}},
        {"任选二", 0, 4, "e_hmzh(0,4,7,1,9)=3", {1}},
        {"直选复式", 1, 2, "(in(z_num1,4,7)=1)&(in(z_num2,2,5)=1)&(in(z_num3,3,6)=1)", {0}},
        {"百十位复式", 0, 1, "(in(z_num1,4)=1)&(in(z_num2,2)=1)", {1}},
        {"十个位复式", 0, 1, "(in(z_num2,4)=1)&(in(z_num3,2)=1)", {1}},
        {"百个位复式", 0, 1, "(in(z_num1,4)=1)&(in(z_num3,2)=1)", {1}},
        {"不定位两码合值",
         0,
         1,
         "(in((z_num1+z_num2)%10,4)=1)#(in((z_num2+z_num3)%10,4)=1)#(in((z_num1+z_num3)%10,4)=1)",
         {1}},
        {"不定位两码差值",
         0,
         1,
         "(in(abs(z_num1-z_num2),4)=1)#(in(abs(z_num2-z_num3),4)=1)#(in(abs(z_num1-z_num3),4)=1)",
         {1}},
        {"不定位两码合差",
         0,
         1,
         "(in((z_num1+z_num2)%10,4)=1)#(in((z_num2+z_num3)%10,4)=1)#(in((z_num1+z_num3)%10,4)=1)"
         "#(in(abs(z_num1-z_num2),4)=1)#(in(abs(z_num2-z_num3),4)=1)#(in(abs(z_num1-z_num3),4)=1)",
         {1}},
        {"单选大底", 0, 2, "z_dxhm", {4, 7}},
        {"组选大底", 1, 2, "z_zxhm", {1, 9}},
        {"号码 z_num1", 0, 3, "z_num1", {4, 7, 1}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.type);
        const plan_zh_condition c = build_zh_condition(r.type, r.style, r.n, v);
        EXPECT_EQ(c.error, "");
        EXPECT_EQ(c.formula, r.formula);
        EXPECT_EQ(c.allowed, r.allowed);
    }
}

TEST_F(plan_combinations_test, a_code_that_does_not_compile_is_refused) {
    lotto_kind(3, 11);
    // No code after the name, an unknown code, and a space with nothing behind it.
    for (const char* type : {"大小", "名称 zz_no_such_code", "名称 "})
        EXPECT_EQ(build_zh_condition(type, 0, 2, plan({1, 2, 3})).error, "指标代码有误！") << type;
}

TEST_F(plan_combinations_test, kill_values_run_to_the_end_of_the_range) {
    // Two digits: 单选大底 ranges over 100 codes, so 杀码 of 10 keeps the other 90.
    use_layout({2, 0, 0, 9, 0, 0});
    // The first numbers 1, 3, 5 spread over 4, so the kill of two keeps positions 2 to 4 of the
    // indicator's values.
    fill_work_dm({{1, 2}, {3, 4}, {5, 6}});
    EXPECT_EQ(build_zh_condition("单选大底", 1, 10, plan(range_of(0, 99))).allowed, range_of(10, 99));
    // An indicator ranges over its largest minus smallest value: z_num1 takes 1, 3, 5.
    EXPECT_EQ(build_zh_condition("号码 z_num1", 1, 2, plan({5, 1, 3, 4, 2})).allowed,
              (std::vector<int32_t>{3, 4, 2}));
}

TEST_F(plan_combinations_test, a_kill_at_or_above_the_range_passes_every_combination) {
    use_fc3d_history(12);
    // 720 is 10 * 9 * 8 and the 120 below is C(10, 3), so even an unrestricted listing holds no
    // repeated digit.
    EXPECT_EQ(listed("单选大底", 1, 1000, plan(range_of(0, 999)), false, false).size(), 720u);
    EXPECT_EQ(listed("号码 z_num1", 1, 10, plan(range_of(0, 9)), true, false).size(), 120u);
}

TEST_F(plan_combinations_test, sorted_play_lists_ascending_sets_in_order) {
    lotto_kind(3, 11);
    // N = 5 leaves the sixth value out: C(5, 3) = 10 sets, the last being 03 04 05.
    const std::vector<std::string> l = listed("组选复式", 0, 5, plan({1, 2, 3, 4, 5, 6}), true, true);
    ASSERT_EQ(l.size(), 10u);
    EXPECT_EQ(l[0], "01 02 03");
    EXPECT_EQ(l[1], "01 02 04");
    EXPECT_EQ(l.back(), "03 04 05");
    EXPECT_TRUE(std::is_sorted(l.begin(), l.end()));
}

TEST_F(plan_combinations_test, ordered_play_lists_both_orders_and_never_a_repeat) {
    lotto_kind(2, 5);
    const std::vector<std::string> pair = listed("组选复式", 0, 2, plan({1, 2, 3}), false, true);
    EXPECT_EQ(pair, (std::vector<std::string>{"01 02", "02 01"}));
    // A kill without values excludes nothing, so all 5 * 4 ordered pairs come back.
    const std::vector<std::string> all = listed("不定位杀码", 1, 1, plan({}), false, true);
    EXPECT_EQ(all.size(), 20u);
    for (const std::string& c : all)
        EXPECT_NE(c.substr(0, 2), c.substr(3, 2)) << c;
    // A digit-type kind writes the digits together.
    use_fc3d_history(12);
    const std::vector<std::string> digits = listed("直选复式", 0, 1, plan({1}, {2}, {3}), false, false);
    EXPECT_EQ(digits, std::vector<std::string>{"123"});
}

TEST_F(plan_combinations_test, a_pick_above_the_count_asks_for_every_number) {
    lotto_kind(3, 11);
    const std::vector<std::string> l = listed("任选五", 0, 5, plan({2, 4, 6, 8, 10}), true, true);
    EXPECT_EQ(l.size(), 10u); // C(5, 3): all three numbers among the five
    EXPECT_EQ(l.front(), "02 04 06");
}

TEST_F(plan_combinations_test, the_pane_writes_and_reads_its_lines) {
    lotto_kind(3, 11);
    // Lotto combinations take a line each and ignore the 5; the blank entry is neither shown nor
    // counted.
    const plan_pane_text lotto = show_zh_list({"01 02 03", "", "01 02 04"}, true, 5);
    EXPECT_EQ(lotto.lines, (std::vector<std::string>{"01 02 03", "01 02 04"}));
    EXPECT_EQ(lotto.count, 2);
    // In a lotto line a comma disappears and a semicolon becomes a space; the line stays one
    // combination.
    EXPECT_EQ(parse_zh_list({"1,2;3", "", "04 05 06"}, true), (std::vector<std::string>{"12 3", "04 05 06"}));
    const plan_pane_text none = show_zh_list({}, true, 5);
    EXPECT_TRUE(none.lines.empty());
    EXPECT_EQ(zh_count_caption(none.count), "计划组号：0注");

    use_fc3d_history(12);
    const std::vector<std::string> seven{"305", "123", "456", "789", "012", "111", "999"};
    const plan_pane_text digits = show_zh_list(seven, false, 5);
    EXPECT_EQ(digits.lines, (std::vector<std::string>{"305 123 456 789 012", "111 999"}));
    EXPECT_EQ(digits.count, 7);
    // Every combination of a digit line comes back, whatever separates them.
    EXPECT_EQ(parse_zh_list(digits.lines, false), seven);
    // Commas inside a group are dropped, and 12 is discarded because it is shorter than three
    // digits.
    EXPECT_EQ(parse_zh_list({"3,0,5  12", "\t456;789"}, false),
              (std::vector<std::string>{"305", "456", "789"}));
    // Zero per line falls back to one combination on each line.
    EXPECT_EQ(show_zh_list(seven, false, 0).lines.size(), 7u);
}

TEST_F(plan_combinations_test, direct_and_group_conversions) {
    lotto_kind(3, 11);
    // Sorting makes the first two entries equal, and the duplicate is dropped.
    EXPECT_EQ(zh_direct_to_group({"03 01 02", "02 03 01", "05 04 01"}, true),
              (std::vector<std::string>{"01 02 03", "01 04 05"}));
    // The exact order of the permutations is pinned here, including 03 02 01 before 03 01 02.
    EXPECT_EQ(
        zh_group_to_direct({"01 02 03"}, true),
        (std::vector<std::string>{"01 02 03", "01 03 02", "02 01 03", "02 03 01", "03 02 01", "03 01 02"}));
    // The conversion must leave the shared perm_rows empty.
    EXPECT_TRUE(perm_rows.empty());

    use_fc3d_history(12);
    const std::vector<std::string> line = parse_zh_list({"305 530 123 321 999"}, false);
    EXPECT_EQ(zh_direct_to_group(line, false), (std::vector<std::string>{"035", "123", "999"}));
    const std::vector<std::string> direct = zh_group_to_direct({"035"}, false);
    // Compared as sets, so the order of the digit permutations is left open.
    EXPECT_EQ(std::set<std::string>(direct.begin(), direct.end()),
              (std::set<std::string>{"035", "053", "305", "350", "503", "530"}));
    // Removal compares the text as written: 321 stays although it shares its group with 123.
    EXPECT_EQ(zh_remove(line, parse_zh_list({"123 999"}, false)),
              (std::vector<std::string>{"305", "530", "321"}));
}
