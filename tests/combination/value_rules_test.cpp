/*
 * Checks how typed text, ranges and switched-on rules become lists of chosen integers, and whether
 * bad input ends in a message or in a thrown conversion error. The rule tests fill a rules struct,
 * run it over a from..to range through apply_picker_rules or apply_tile_rules, and compare the
 * chosen values or the stop message. The last argument of those calls is the current value,
 * against which the amplitude, direction and mean rules measure. The final test reads such a value
 * from the draw table at its cursor.
 */
#include <gtest/gtest.h>

#include "combination/value_rules.h"
#include "core/errors.h"
#include "outcome.h"
#include "workbench_fixture.h"

namespace {

using values = std::vector<int32_t>;

TEST(value_tokens, typed_lists_read_as_whole_numbers) {
    struct row {
        const char* text;
        outcome<values> want;
        const char* value_text;
    };
    // Blanks and commas separate values; the result is sorted and keeps duplicates. value_text
    // joins the sorted values with nothing between them, so "10, 2 4" becomes 2, 4, 10 and then
    // "2410". A leading minus is a sign, but "4--10" is no number.
    const row rows[] = {
        {"10, 2 4", values{2, 4, 10}, "2410"}, {"5 5 3", values{3, 5, 5}, "355"},
        {"-2 3", values{-2, 3}, "-23"},        {"4--10", fault::convert, ""},
        {"1.5", fault::convert, ""},           {"  ", values{}, ""},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.text);
        // The value text is compared inside the callable because it needs q. In a row that wants a
        // fault the throw comes first, so its empty text column is not compared.
        expect_outcome(r.want, [&] {
            const quick_values q = quick_values_from_text(r.text);
            EXPECT_EQ(q.value_text, r.value_text);
            return q.values;
        });
    }
}

TEST(value_tokens, a_text_that_gives_no_value_is_refused) {
    // Letters alone do not throw, unlike "1.5" above: they give a message that quotes the text
    // without its outer blanks. An empty text gives neither values nor a message.
    const quick_values q = quick_values_from_text(" abc ");
    EXPECT_EQ(q.message, "取值“abc”中没有数值，请重新输入！");
    EXPECT_TRUE(q.values.empty());
    EXPECT_TRUE(quick_values_from_text("").message.empty());
}

TEST(value_tokens, a_list_holds_at_most_2001_values) {
    std::string text;
    // The loop writes 0 to 2001, one value over the limit. The token reader keeps the first 2001
    // and sets a flag, while quick_values_from_text gives up the whole list.
    for (int i = 0; i < 2002; ++i)
        text += std::to_string(i) + " ";
    const value_tokens tokens = read_value_tokens(text);
    EXPECT_EQ(tokens.values.size(), 2001u);
    EXPECT_TRUE(tokens.too_many);
    EXPECT_EQ(quick_values_from_text(text).message, "取值个数不能大于2001个");
    EXPECT_TRUE(quick_values_from_text(text).values.empty());
}

TEST(quick_values, a_range_lists_every_value_and_refuses_a_reversed_or_too_long_one) {
    EXPECT_EQ(quick_values_from_range("3", "6").values, (values{3, 4, 5, 6}));
    EXPECT_EQ(quick_values_from_range("3", "6").value_text, "3456");
    EXPECT_EQ(quick_values_from_range("6", "3").message, "取值范围的上限不能小于下限");
    // Both ends count, so 0..2001 holds 2002 values and is refused, while 0..2000 holds exactly
    // 2001.
    EXPECT_EQ(quick_values_from_range("0", "2001").message, "取值个数不能大于2001个");
    EXPECT_EQ(quick_values_from_range("0", "2000").values.size(), 2001u);
    EXPECT_THROW(quick_values_from_range("a", "3"), convert_error);
}

TEST(value_range, a_range_too_wide_to_list_is_refused) {
    EXPECT_EQ(value_range_message(0, 2000), "");
    // The limit is on the count, not on the size of the numbers: 1..value_list_widest just fits,
    // and the range below it holds one value more.
    EXPECT_EQ(value_range_message(1, value_list_widest), "");
    EXPECT_NE(value_range_message(2024001, 2024001 + value_list_widest), "");
}

// Switches on the remainder rule of divisor n and allows the listed remainders. The divisor and
// the remainders are used directly as indices, so 3 with {0, 2} sets rem[3].allowed[0] and [2]. An
// empty list leaves the rule on with nothing allowed.
picker_rules with_remainders(int n, std::initializer_list<int> allowed) {
    picker_rules r;
    r.rem[static_cast<size_t>(n)].on = true;
    for (int k : allowed)
        r.rem[static_cast<size_t>(n)].allowed[static_cast<size_t>(k)] = true;
    return r;
}

TEST(picker_rules, each_rule_keeps_its_kind_of_values) {
    struct row {
        const char* what;
        int32_t from, to;
        picker_rules rules;
        std::optional<int32_t> c;
        values want;
    };
    picker_rules even;
    even.jo_on = true;
    even.odd = false;
    // Only the switch is set, so this relies on the default of prime being true; composite copies
    // the rule and turns that flag off.
    picker_rules prime;
    prime.zh_on = true;
    picker_rules composite = prime;
    composite.prime = false;
    picker_rules tails;
    tails.ws_on = true;
    tails.ws_text = "1 3";
    picker_rules every_tail;
    every_tail.ws_on = true;
    picker_rules down;
    down.sj_on = true;
    down.up = false;
    picker_rules up;
    up.sj_on = true;
    picker_rules amplitude;
    // The two texts are the least and greatest distance from the current value, and blanks around
    // a number do no harm. Around 5, the distances 1 and 2 give 3, 4, 6 and 7; 5 itself has
    // distance 0 and drops out.
    amplitude.change = {true, "1", " 2 "};
    picker_rules typed;
    typed.text_on = true;
    // The repeated 3 is chosen once, and 40 is dropped because the row's range ends at 10.
    typed.text = "9,3 3 40";
    picker_rules range;
    range.qzfw = {true, "4", "6"};
    // Starts as a copy of the even rule and adds the range 0..4; a value must meet both, which
    // leaves 0, 2 and 4.
    picker_rules both = even;
    both.qzfw = {true, "0", "4"};
    // The prime and composite rows split 0..10 between them, with 1 on the prime side and 0 on the
    // composite side. For negative values the remainder is lifted to 0 or above: -4 divided by 3
    // leaves -1, which counts as 2.
    const row rows[] = {
        {"偶数 on -3..3", -3, 3, even, {}, {-2, 0, 2}},
        {"质数 on 0..10", 0, 10, prime, {}, {1, 2, 3, 5, 7}},
        {"合数 on 0..10", 0, 10, composite, {}, {0, 4, 6, 8, 9, 10}},
        {"tails 1 and 3", 0, 25, tails, {}, {1, 3, 11, 13, 21, 23}},
        {"the default tail text keeps every value, negative ones too",
         -12,
         3,
         every_tail,
         {},
         {-12, -11, -10, -9, -8, -7, -6, -5, -4, -3, -2, -1, 0, 1, 2, 3}},
        {"除3 without remainders keeps nothing", 0, 9, with_remainders(3, {}), {}, {}},
        {"除3余0 and 余2", 1, 9, with_remainders(3, {0, 2}), {}, {2, 3, 5, 6, 8, 9}},
        {"a negative value matches its non-negative remainder", -4, 0, with_remainders(3, {2}), {}, {-4, -1}},
        {"降 keeps the current value", 0, 6, down, 3, {0, 1, 2, 3}},
        {"升 does not", 0, 6, up, 3, {4, 5, 6}},
        {"升降 without a current value keeps nothing", 0, 6, up, {}, {}},
        {"amplitude 1..2 around 5", 0, 9, amplitude, 5, {3, 4, 6, 7}},
        {"typed values inside the range", 0, 10, typed, {}, {3, 9}},
        {"value range", 0, 9, range, {}, {4, 5, 6}},
        {"rules combine", 0, 9, both, {}, {0, 2, 4}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        const rule_pass pass = apply_picker_rules(r.from, r.to, r.rules, r.c);
        EXPECT_EQ(pass.chosen, r.want);
        EXPECT_EQ(pass.stop_message, "");
    }
}

TEST(picker_rules, an_empty_bound_stops_the_pass_with_its_message) {
    picker_rules amplitude;
    amplitude.change = {true, "1", ""};
    EXPECT_EQ(apply_picker_rules(0, 9, amplitude, 5).stop_message, "变化量未输入数据");
    picker_rules range;
    // A lower bound of one blank counts as not entered. The pass then returns no values at all,
    // although the upper bound is usable.
    range.qzfw = {true, " ", "5"};
    const rule_pass pass = apply_picker_rules(0, 9, range, {});
    EXPECT_EQ(pass.stop_message, "取值范围未输入数据");
    EXPECT_TRUE(pass.chosen.empty());
}

TEST(picker_rules, a_token_or_bound_that_is_no_number_raises_the_conversion_error) {
    picker_rules typed;
    typed.text_on = true;
    // The good tokens 3 and 5 do not save the text: "7-9" makes the whole pass throw, whereas a
    // missing bound only yields a message.
    typed.text = "3,5 7-9";
    EXPECT_THROW(apply_picker_rules(0, 9, typed, {}), convert_error);
    picker_rules amplitude;
    amplitude.change = {true, "x", "2"};
    EXPECT_THROW(apply_picker_rules(0, 9, amplitude, 1), convert_error);
}

// Does for tile_rules what with_remainders does for picker_rules, with n and the remainders again
// used as indices.
tile_rules tile_remainders(int n, std::initializer_list<int> allowed) {
    tile_rules r;
    r.rem[static_cast<size_t>(n)].on = true;
    for (int k : allowed)
        r.rem[static_cast<size_t>(n)].allowed[static_cast<size_t>(k)] = true;
    return r;
}

TEST(tile_rules, each_rule_chooses_its_kind_of_tiles) {
    struct row {
        const char* what;
        tile_rules rules;
        int32_t r;
        int32_t to; // from 1
        values want;
    };
    tile_rules prime;
    prime.zh_on = true;
    tile_rules odd;
    odd.jo_on = true;
    tile_rules amplitude;
    amplitude.change = {true, "0", "1"};
    tile_rules mean;
    // The bounds of the mean may be decimals and both are included: with 4 as the current value,
    // (4 + 5) / 2 is 4.5 and (4 + 6) / 2 is 5, so 5 and 6 are chosen.
    mean.twojz = {true, "4.5", "5"};
    tile_rules range;
    // The upper bound lies past the row's last tile, so the result ends at 10.
    range.qzfw = {true, "8", "12"};
    const row rows[] = {
        {"质数 on 1..10", prime, 0, 10, {1, 2, 3, 5, 7}},
        {"奇数", odd, 0, 9, {1, 3, 5, 7, 9}},
        {"除3余0 and 余2", tile_remainders(3, {0, 2}), 0, 9, {2, 3, 5, 6, 8, 9}},
        {"amplitude around 4", amplitude, 4, 9, {3, 4, 5}},
        {"the mean with 4 between 4.5 and 5", mean, 4, 9, {5, 6}},
        {"value range", range, 0, 10, {8, 9, 10}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(apply_tile_rules(1, r.to, r.rules, r.r).chosen, r.want);
    }
}

TEST(tile_rules, an_empty_bound_stops_the_pass) {
    // One missing bound is enough to stop the pass, be it the lower one, as here, or the upper
    // one, as in the value range below.
    tile_rules mean;
    mean.twojz = {true, "", "3"};
    EXPECT_EQ(apply_tile_rules(1, 9, mean, 0).stop_message, "二期均值未输入数据");
    tile_rules amplitude;
    amplitude.change = {true, "", ""};
    EXPECT_EQ(apply_tile_rules(1, 9, amplitude, 0).stop_message, "变化量未输入数据");
    tile_rules range;
    range.qzfw = {true, "1", ""};
    EXPECT_EQ(apply_tile_rules(1, 9, range, 0).stop_message, "取值范围未输入数据");
}

class current_value_test : public workbench_test {};

TEST_F(current_value_test, the_current_value_is_the_formula_at_the_cursor) {
    use_small_dlt_history();
    // The cursor is placed first because the formula is read at that record. The incomplete
    // "z_num1+" gives no value instead of an exception.
    work_dm->set_rec_no(2);
    EXPECT_EQ(current_formula_value("z_num1"), 3);
    EXPECT_EQ(current_formula_value("z_num1+"), std::nullopt);
}

} // namespace
