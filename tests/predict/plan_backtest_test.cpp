/*
 * Pins the plan backtest from the bottom up: the text of a double, the permutation its digits
 * drive, the splitting of a formula into sections and terms, the verdict on a plan for one draw,
 * and the text a plan prints as. The shuffle cases build their terms as constants, so a known
 * value reaches the exchange without a formula. The hit, name and text cases call use_layout
 * first, because the functions they test take no layout argument. The hit cases also load one draw
 * with fill_work_dm, since check_plan_hit receives just the setup and the plan.
 */
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <numeric>
#include <string>
#include <vector>

#include "core/convert.h"
#include "core/globals.h"
#include "formula/compile/compiler.h"
#include "formula/globals.h"
#include "history_fixture.h"
#include "predict/plan_backtest.h"

namespace {

// Wraps plain doubles in constant nodes, so the shuffle cases need no formula engine and the exact
// double, such as 1.0 / 3, reaches the digit text.
std::vector<tbfloat_handle> constant_terms(const std::vector<double>& values) {
    std::vector<tbfloat_handle> terms;
    for (double v : values)
        terms.push_back(std::make_unique<tbtreenode_float_constant>(v));
    return terms;
}

// Both ends are included, hence the extra one in the size: 1 to 80 gives 80 entries, with value i
// + 1 at position i. Callers keep from at or below to, as the size is computed before the cast and
// must not turn negative.
std::vector<int32_t> identity(int32_t from, int32_t to) {
    std::vector<int32_t> v(static_cast<size_t>(to - from + 1));
    std::iota(v.begin(), v.end(), from);
    return v;
}

// The EXPECT reports a false return but does not stop, so the caller still compares whatever out
// holds. The case that expects failure calls shuffle_by_gs_terms directly.
std::vector<int32_t> shuffled(const std::vector<double>& values, int32_t from, int32_t to) {
    std::vector<int32_t> out;
    EXPECT_TRUE(shuffle_by_gs_terms(constant_terms(values), from, to, out));
    return out;
}

// The pairs are zero-based positions, not values, and apply in the given order. The order matters
// once a position repeats: on 1..80, {12, 0} then {12, 1} puts 13 first and 1 second, because
// position 12 holds 1 after the first exchange. v is a copy, so the caller's id can serve again.
std::vector<int32_t> swapped(std::vector<int32_t> v, std::vector<std::pair<size_t, size_t>> swaps) {
    for (auto [a, b] : swaps)
        std::swap(v[a], v[b]);
    return v;
}

} // namespace

// Every plan is a permutation driven by these digits, so the text is pinned character by character.
TEST(plan_float_text, general_format_and_its_digits) {
    // digits is the text without sign, point and the letter E. The digits of the exponent stay, so
    // 1E-6 gives 16.
    struct row {
        double v;
        const char* text;
        const char* digits;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // The rows sit on the edges of the format. Fifteen significant digits are kept, so 0.1 + 0.2
    // prints as 0.3, and the sixteen-digit 1234567890123456 is rounded and moves to the exponent
    // form while fifteen digits still print in full. At the small end 0.00001 stays fixed and
    // 0.000009 becomes 9E-6.
    const std::vector<row> rows = {
        {12.5, "12.5", "125"},
        {7, "7", "7"},
        {1.0 / 3, "0.333333333333333", "0333333333333333"},
        {2.0 / 3, "0.666666666666667", "0666666666666667"},
        {1e-6, "1E-6", "16"},
        {0.00001, "0.00001", "000001"},
        {0.00005, "0.00005", "000005"},
        {0.000009, "9E-6", "96"},
        {-12.5, "-12.5", "125"},
        {-1e-6, "-1E-6", "16"},
        {123456789012345.0, "123456789012345", "123456789012345"},
        {1234567890123456.0, "1.23456789012346E15", "12345678901234615"},
        {0.1 + 0.2, "0.3", "03"},
        {inf, "INF", ""},
        {-inf, "-INF", ""},
        {std::nan(""), "NAN", ""},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(float_to_str(r.v), r.text);
        EXPECT_EQ(float_text_digits(r.v), r.digits);
    }
}

TEST(plan_shuffle, chunks_of_the_digits_exchange_entries_from_a_running_position) {
    const std::vector<int32_t> id = identity(1, 80);
    // G "125": one chunk 12 (the 5 starts none); the next term's exchange uses position 1.
    EXPECT_EQ(shuffled({12.5}, 1, 80), swapped(id, {{12, 0}}));
    EXPECT_EQ(shuffled({12.5, 12.5}, 1, 80), swapped(id, {{12, 0}, {12, 1}}));
    // One digit starts no chunk.
    EXPECT_EQ(shuffled({7}, 1, 80), id);
    // "1E-6" gives the one chunk 16.
    EXPECT_EQ(shuffled({1e-6}, 1, 80), swapped(id, {{16, 0}}));
    // "0.333333333333333": sixteen digits, eight chunks 03, 33, ... 33.
    EXPECT_EQ(shuffled({1.0 / 3}, 1, 80),
              swapped(id, {{3, 0}, {33, 1}, {33, 2}, {33, 3}, {33, 4}, {33, 5}, {33, 6}, {33, 7}}));
    // No digits, no exchange.
    EXPECT_EQ(shuffled({std::numeric_limits<double>::infinity()}, 1, 80), id);
    // A chunk past the range size wraps: 95 mod 80 = 15.
    EXPECT_EQ(shuffled({95.5}, 1, 80), swapped(id, {{15, 0}}));
    // 0..9: w = 1, chunks 1 and 2.
    EXPECT_EQ(shuffled({12.5}, 0, 9), (std::vector<int32_t>{1, 2, 0, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(plan_shuffle, a_missing_term_fails_after_the_terms_before_it) {
    std::vector<tbfloat_handle> terms = constant_terms({12.5});
    // An empty handle in the middle, the same form compile_ssjh_formula gives a term that does not
    // compile.
    terms.emplace_back();
    terms.push_back(std::make_unique<tbtreenode_float_constant>(1e-6));
    std::vector<int32_t> out;
    EXPECT_FALSE(shuffle_by_gs_terms(terms, 1, 80, out));
    // The exchange of the first term survives the failure. Had the third term run as well, its
    // chunk 16 would have exchanged positions 16 and 1.
    EXPECT_EQ(out, swapped(identity(1, 80), {{12, 0}}));
}

TEST(plan_formula, sections_and_terms_split_and_compile) {
    use_fc3d_history(5);
    create_formula_engine();
    // ~ separates sections and $ separates the terms within one. The doubled ~ leaves section 2
    // present but empty, so 4 and 5 keep their places as sections 3 and 4.
    const ssjh_terms t = compile_ssjh_formula("z_num1*1.5$z_num2~z_num3~~4~5");
    EXPECT_EQ(t.section_count, 5);
    // ASSERT and not EXPECT, since the next line indexes both terms and would read past the end of
    // a shorter vector.
    ASSERT_EQ(t.sections[0].size(), 2u);
    EXPECT_TRUE(t.sections[0][0] && t.sections[0][1]);
    EXPECT_EQ(t.sections[1].size(), 1u);
    EXPECT_TRUE(t.sections[2].empty());
    // The empty text between the two $ and the unknown name both keep a slot with an empty handle.
    // Dropping them would hide the failure from the shuffle, which stops at such a handle.
    const ssjh_terms bad = compile_ssjh_formula("z_num1$$no_such_name");
    ASSERT_EQ(bad.sections[0].size(), 3u);
    EXPECT_TRUE(bad.sections[0][0]);
    EXPECT_FALSE(bad.sections[0][1]);
    EXPECT_FALSE(bad.sections[0][2]);
    EXPECT_EQ(compile_ssjh_formula("").section_count, 0);
    // Terms past the capacity fail like uncompiled ones.
    std::string many = "1";
    // One leading term plus SSJH_TERM_CAPACITY more is exactly one too many, so the last two
    // checks stand on either side of the limit.
    for (int i = 1; i <= SSJH_TERM_CAPACITY; ++i)
        many += "$1";
    const ssjh_terms over = compile_ssjh_formula(many);
    ASSERT_EQ(over.sections[0].size(), static_cast<size_t>(SSJH_TERM_CAPACITY) + 1);
    EXPECT_TRUE(over.sections[0][SSJH_TERM_CAPACITY - 1]);
    EXPECT_FALSE(over.sections[0][SSJH_TERM_CAPACITY]);
}

namespace {

// One row of the verdict table. style 0 is 定码 and 1 is 杀码, n limits how many values of a section
// take part, and p1 to p3 are the plan's sections. count and lotto come last with defaults so that
// rows can omit them; an omitted count is still checked against 0.
struct hit_case {
    const char* what;
    kind_layout layout;
    std::vector<int> draw;
    const char* type;
    uint8_t style;
    int32_t n;
    std::vector<int32_t> p1, p2, p3;
    bool hit;
    int32_t count = 0;
    bool lotto = false;
};

std::vector<int32_t> range_of(int32_t from, int32_t to) {
    return identity(from, to);
}

const kind_layout digits{3, 0, 0, 9, 0, 0};

ssjh_plan_values plan(std::vector<int32_t> p1, std::vector<int32_t> p2, std::vector<int32_t> p3) {
    return {std::move(p1), std::move(p2), std::move(p3)};
}
// A section holding just -1 stands for one the plan does not fill, which the rows marked "no
// section 2" depend on.
const std::vector<int32_t> none{-1};

} // namespace

// A 大底 code is the draw read as one number: 1 5 8 is 158, while 8 1 5 is 815 and matches 158 only
// after the group form sorts it. Leading zeros vanish, so 9 0 3 3 1 sorts to 0 1 3 3 9 and is
// listed as 1339.
TEST(plan_hit_test, each_type_by_style) {
    create_formula_engine();
    // The three draws are filled up to twenty numbers from 41 on, outside the picks 1 to 10: 9 +
    // 11, 0 + 20 and 3 + 17.
    std::vector<int> nine_of_ten = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    for (int v = 41; v <= 51; ++v)
        nine_of_ten.push_back(v);
    std::vector<int> none_of_ten;
    for (int v = 41; v <= 60; ++v)
        none_of_ten.push_back(v);
    std::vector<int> three_of_five = {1, 2, 3};
    for (int v = 41; v <= 57; ++v)
        three_of_five.push_back(v);
    const std::vector<int32_t> ten = range_of(1, 10), five = range_of(1, 5);
    const kind_layout five_digits{5, 0, 0, 9, 0, 0};
    const std::vector<int> lotto = {1, 2, 3, 4, 5};
    // Values after the first N take no part: 组选复式 with 1, 5, 8 and N = 2 uses 1 and 5, so draw 1 5
    // 5 hits and draw 1 5 8 misses. The direction turns with lotto: digit rows want the whole draw
    // among the picks, lotto rows want all N picks in the draw, so 2, 4, 9 fails on 9.
    const std::vector<hit_case> cases = {
        {"任选 N=10, none drawn", keno_layout, none_of_ten, "任选", 0, 10, ten, none, none, true, 0},
        {"任选 N=10, nine drawn", keno_layout, nine_of_ten, "任选", 0, 10, ten, none, none, false, 9},
        {"任选 N=5, three drawn", keno_layout, three_of_five, "任选", 0, 5, five, none, none, true, 3},
        {"任选 杀码, three drawn", keno_layout, three_of_five, "任选", 1, 5, five, none, none, false, 0},
        // The count is shown for 任选 alone.
        {"任选三 N=5, three drawn", keno_layout, three_of_five, "任选三", 0, 5, five, none, none, true, 0},
        {"任选四 N=5, three drawn", keno_layout, three_of_five, "任选四", 0, 5, five, none, none, false, 0},
        // The four plain types do not consult the style.
        {"不定位胆码 杀码", digits, {1, 5, 8}, "不定位胆码", 1, 2, {5, 0, 9}, none, none, true},
        {"不定位杀码 定码", digits, {1, 5, 8}, "不定位杀码", 0, 2, {5, 0, 9}, none, none, false},
        {"尾胆", keno_layout, none_of_ten, "尾胆", 0, 1, {3}, none, none, true},
        {"杀尾", keno_layout, none_of_ten, "杀尾", 0, 1, {3}, none, none, false},
        {"组选复式 digits, all in", digits, {1, 5, 5}, "组选复式", 0, 2, {1, 5, 8}, none, none, true},
        {"组选复式 digits, one out", digits, {1, 5, 8}, "组选复式", 0, 2, {1, 5, 8}, none, none, false},
        {"lotto, 2 of 3", dlt_layout, lotto, "组选复式", 0, 3, {2, 4, 9}, none, none, false, 0, true},
        {"lotto, N drawn", dlt_layout, lotto, "组选复式", 0, 3, {2, 4, 5}, none, none, true, 0, true},
        // With two sections 直选复式 never hits in 定码 and never misses in 杀码.
        {"直选复式 two sections 定", digits, {1, 2, 3}, "直选复式", 0, 2, {1, 4}, {2, 4}, none, false},
        {"直选复式 two sections 杀", digits, {1, 2, 3}, "直选复式", 1, 2, {1, 4}, {2, 4}, none, true},
        {"直选复式 three sections 定", digits, {1, 2, 3}, "直选复式", 0, 2, {1, 4}, {2, 4}, {3, 4}, true},
        {"直选复式 three sections 杀", digits, {1, 2, 3}, "直选复式", 1, 2, {1, 4}, {2, 4}, {3, 4}, false},
        {"直选复式 杀, no section 2", digits, {1, 2, 3}, "直选复式", 1, 2, {1, 4}, none, {3, 4}, false},
        {"十个位复式", digits, {1, 2, 3}, "十个位复式", 0, 1, {2}, {3}, none, true},
        {"百个位复式", digits, {1, 2, 3}, "百个位复式", 0, 1, {1}, {2}, none, false},
        {"百十位复式 杀, no section 2", digits, {1, 2, 3}, "百十位复式", 1, 1, {1}, none, none, true},
        // V of 1 5 8: sums 6 9 3, differences 4 7 3.
        {"合差, a difference", digits, {1, 5, 8}, "不定位两码合差", 0, 1, {4}, none, none, true},
        {"合值, no sum 4", digits, {1, 5, 8}, "不定位两码合值", 0, 1, {4}, none, none, false},
        {"差值, difference 4", digits, {1, 5, 8}, "不定位两码差值", 0, 1, {4}, none, none, true},
        {"合值, sum 6", digits, {1, 5, 8}, "不定位两码合值", 0, 1, {6}, none, none, true},
        {"差值 杀, no difference 6", digits, {1, 5, 8}, "不定位两码差值", 1, 1, {6}, none, none, true},
        {"差值, 60 - 41 of twenty", keno_layout, none_of_ten, "不定位两码差值", 0, 1, {19}, none, none, true},
        {"单选大底, in order", digits, {1, 5, 8}, "单选大底", 0, 2, {158, 7}, none, none, true},
        {"单选大底, other order", digits, {8, 1, 5}, "单选大底", 0, 2, {158, 7}, none, none, false},
        {"组选大底, sorted code", digits, {8, 1, 5}, "组选大底", 0, 2, {158, 7}, none, none, true},
        {"组选大底 杀", digits, {8, 1, 5}, "组选大底", 1, 2, {158, 7}, none, none, false},
        {"组选大底 of five numbers",
         five_digits,
         {9, 0, 3, 3, 1},
         "组选大底",
         0,
         1,
         {1339},
         none,
         none,
         true},
        {"indicator z_hz 14", digits, {1, 5, 8}, "和值 z_hz", 0, 2, {3, 14}, none, none, true},
        {"indicator 杀", digits, {1, 5, 8}, "和值 z_hz", 1, 2, {3, 14}, none, none, false},
        {"unknown type 定", digits, {1, 5, 8}, "奇怪类型", 0, 3, {1, 5, 8}, none, none, false},
        {"unknown type 杀", digits, {1, 5, 8}, "奇怪类型", 1, 3, {0, 2, 3}, none, none, false},
    };
    for (const hit_case& c : cases) {
        SCOPED_TRACE(c.what);
        use_layout(c.layout);
        fill_work_dm({c.draw});
        // setup.indicator is a raw pointer into this handle, so code has to outlive the
        // check_plan_hit call below.
        tbtree_handle code = compile_or_empty("z_hz");
        ssjh_plan_setup setup;
        setup.item_type = c.type;
        setup.style = c.style;
        setup.hmgs = c.n;
        setup.lotto_type = c.lotto;
        setup.indicator = code.get();
        const plan_hit h = check_plan_hit(setup, plan(c.p1, c.p2, c.p3));
        EXPECT_EQ(h.hit, c.hit);
        EXPECT_EQ(h.count, c.count);
    }
}

// Both styles have to miss. If 杀码 merely inverted the 定码 verdict, a code without a value would
// count as a successful kill.
TEST(plan_hit_test, an_indicator_code_that_does_not_compile_always_misses) {
    use_layout(digits);
    fill_work_dm({{1, 5, 8}});
    ssjh_plan_setup setup;
    setup.item_type = "坏 no_such";
    setup.hmgs = 10;
    for (uint8_t style : {0, 1}) {
        setup.style = style;
        EXPECT_FALSE(check_plan_hit(setup, plan(range_of(-5, 50), none, none)).hit);
    }
}

TEST(plan_value_names, shapes_by_their_words) {
    use_layout(digits);
    // Replaces a missing result by a visible marker, so that a type without names (和值) stays
    // distinct from an empty list, which 奇偶 gives when from is above to.
    const auto names = [](const char* type, int32_t from, int32_t to) {
        return get_shape_value_names(type, from, to).value_or(std::vector<std::string>{"(none)"});
    };
    EXPECT_EQ(names("组选大中小形态 e_dzx", 0, 9),
              (std::vector<std::string>{"三大", "两大一中", "两大一小", "一大两中", "一大一中一小",
                                        "一大两小", "三中", "两中一小", "一中两小", "三小"}));
    EXPECT_EQ(names("单选012路 e_012l", 0, 2), (std::vector<std::string>{"000", "001", "002"}));
    EXPECT_EQ(names("组选012路 e_012l", 0, 1), (std::vector<std::string>{"三0路", "两0路一1路"}));
    // 大小单双 names value v at v - 1; values past a table show as numbers.
    EXPECT_EQ(names("大小单双 f_dxds", 1, 5),
              (std::vector<std::string>{"小单", "小双", "大单", "大双", "5"}));
    EXPECT_EQ(names("大小单双 f_dxds", 0, 0), (std::vector<std::string>{"0"}));
    EXPECT_EQ(names("龙虎 f_lh", 0, 2), (std::vector<std::string>{"龙", "虎", "和"}));
    // "单选大小" is tested before "大小", "大小单双" before "大小".
    EXPECT_EQ(names("单选大小 e_dx", 0, 1), (std::vector<std::string>{"大大大", "大大小"}));
    EXPECT_EQ(names("号码大小 z_dx", 0, 1), (std::vector<std::string>{"大", "小"}));
    EXPECT_EQ(names("和值 z_hz", 0, 1), (std::vector<std::string>{"(none)"}));
    EXPECT_EQ(names("奇偶 z_jo", 3, 2), std::vector<std::string>{});
    // The length of a name follows the layout's count, two characters here. The last position
    // changes fastest, so values 0, 1, 2 are 大大, 大中, 大小.
    use_layout({2, 0, 0, 9, 0, 0});
    EXPECT_EQ(names("单选大中小 e_dzx", 0, 2), (std::vector<std::string>{"大大", "大中", "大小"}));
}

TEST(plan_value_text, padded_named_or_plain) {
    use_layout(digits);
    ssjh_plan_setup s;
    s.hmgs = 3;
    s.item_type = "不定位胆码";
    s.from = 0;
    s.to = 9;
    // hmgs is 3, so the fourth value 9 is left out, and the unfilled sections add no dash.
    EXPECT_EQ(plan_value_text(s, plan({3, 1, 4, 9}, none, none), std::nullopt), "3,1,4");
    s.item_type = "直选复式";
    EXPECT_EQ(plan_value_text(s, plan({3, 1, 4}, {5, 9, 2}, {6, 5, 3}), std::nullopt), "3,1,4-5,9,2-6,5,3");
    s.item_type = "单选大底";
    s.to = 999;
    EXPECT_EQ(plan_value_text(s, plan({7, 58, 123}, none, none), std::nullopt), "007,058,123");
    s.item_type = "组选大底";
    s.from = 1;
    s.to = 220;
    // 0 and 999 lie outside from and to and are still printed, padded to three digits.
    EXPECT_EQ(plan_value_text(s, plan({0, 1, 999}, none, none), std::nullopt), "000,001,999");
    // Fewer values than N: the range is all there is.
    s.hmgs = 5;
    s.item_type = "尾胆";
    s.to = 9;
    EXPECT_EQ(plan_value_text(s, plan({1, 2}, none, none), std::nullopt), "1,2");
    s.item_type = "大小单双 f_dxds";
    s.hmgs = 2;
    s.from = 1;
    s.to = 4;
    // The list starts at from, so value v has its name at v - 1 here: 4 is 大双 and 1 is 小单. The
    // names apply to the first section; 2 and 3 in the second print as numbers.
    const auto names = get_shape_value_names(s.item_type, 1, 4);
    EXPECT_EQ(plan_value_text(s, plan({4, 1}, {2, 3}, none), names), "大双,小单-2,3");
    s.item_type = "和值 z_hz";
    EXPECT_EQ(plan_value_text(s, plan({4, 1}, none, none), std::nullopt), "4,1");
}
