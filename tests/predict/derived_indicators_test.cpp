/*
 * Checks the functions that turn caption and formula text into new indicator lines: splitting a
 * source line, wrapping it by ticked boxes, joining lines into combine() calls, drawing e_hmzh
 * number groups and listing the lines of ticked groups. Generated lines are mostly compared whole,
 * so the four spaces between caption and formula are part of what is fixed here. Drawn results
 * come from one shared random source, so the tests that inspect them call seed_random_source
 * first. They then assert properties that hold for whichever items are drawn, or replay the same
 * calls from the same seed.
 */
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/random_source.h"
#include "core/zb_collect.h"
#include "formula/functions/combine_features.h"
#include "predict/derived_indicators.h"

namespace {

// Ticks a single box by using its enum value as the index into ticked, so a test sees the output
// of that box alone. The limit ends up both in the caption and in the formula: 30 gives 30期遗漏 and
// ylz_limit(z_hz,30).
zbps_regular_options only(zbps_wrap box, int32_t limit = 30) {
    zbps_regular_options o;
    o.ticked[static_cast<size_t>(box)] = true;
    o.limit = limit;
    return o;
}

// The numbers of an "e_hmzh(0,...)" line, the leading 0 left out.
std::vector<int32_t> group_numbers(const std::string& line) {
    EXPECT_EQ(line.rfind("e_hmzh(0", 0), 0u) << line;
    EXPECT_EQ(line.back(), ')') << line;
    std::vector<int32_t> out;
    // The opening text is 8 characters long, and the closing bracket makes 9 to take off the
    // length: e_hmzh(0,5,12) leaves ",5,12".
    const std::string body = line.substr(8, line.size() - 9);
    size_t at = 0;
    // At the top of each round, at rests on the comma before a number. For ",5,12" the first round
    // finds the next comma at 2 and reads "5". The second finds none, so the huge count is clipped
    // by substr to the rest, "12", and at is set to the body size to end the loop.
    while (at < body.size()) {
        EXPECT_EQ(body[at], ',') << line;
        const size_t next = body.find(',', at + 1);
        out.push_back(std::stoi(body.substr(at + 1, next - at - 1)));
        at = next == std::string::npos ? body.size() : next;
    }
    return out;
}

} // namespace

// After trimming, the first run of blanks separates caption from formula, and later blanks stay in
// the formula, as in "z_hz + 1". Without an inner blank the one text fills both parts.
TEST(split_indicator_line, caption_then_formula_or_bare_formula_twice) {
    const struct {
        std::string line;
        indicator_line parts;
    } cases[] = {
        {"和值    z_hz", {"和值", "z_hz"}},
        {"  和值 z_hz + 1  ", {"和值", "z_hz + 1"}},
        {"z_hz", {"z_hz", "z_hz"}},
        {"\tz_hz\t", {"z_hz", "z_hz"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(split_indicator_line(c.line), c.parts) << c.line;
}

// Blank lines leave no empty entry behind, so a position in the result is not a position in the
// input: z_kd is fifth going in and second coming out.
TEST(split_source_lines, drops_lines_blank_after_trimming) {
    const std::vector<indicator_line> lines = split_source_lines({"", "和值 z_hz", "   ", "\t", "z_kd"});
    EXPECT_EQ(lines, (std::vector<indicator_line>{{"和值", "z_hz"}, {"z_kd", "z_kd"}}));
}

// The order of wrapping matters: ylzf puts zf() around ylz_limit(), while zfyl puts ylz_limit()
// around zf(). Since the expected vector holds one line, output from a box that was not ticked
// would fail the case too.
TEST(zbps_regular, each_box_wraps_caption_and_formula) {
    const struct {
        zbps_wrap box;
        std::string line;
    } cases[] = {
        {zbps_wrap::zf, "和值的振幅    zf(z_hz)"},
        {zbps_wrap::yl, "和值的30期遗漏    ylz_limit(z_hz,30)"},
        {zbps_wrap::ylzf, "和值的30期遗漏振幅    zf(ylz_limit(z_hz,30))"},
        {zbps_wrap::zfyl, "和值的振幅的30期遗漏    ylz_limit(zf(z_hz),30)"},
        {zbps_wrap::ws, "和值的尾数    z_hz%10"},
        {zbps_wrap::zfws, "和值的振幅尾数    zf(z_hz)%10"},
        {zbps_wrap::ylws, "和值的30期遗漏的尾数    ylz_limit(z_hz,30)%10"},
        {zbps_wrap::ylzfws, "和值的30期遗漏振幅的尾数    zf(ylz_limit(z_hz,30))%10"},
        {zbps_wrap::zfylws, "和值的振幅的30期遗漏的尾数    ylz_limit(zf(z_hz),30)%10"},
        {zbps_wrap::wszf, "和值的尾数振幅    zf(z_hz%10)"},
        {zbps_wrap::wsyl, "和值的尾数的30期遗漏    ylz_limit(z_hz%10,30)"},
        {zbps_wrap::wsylzf, "和值的尾数的30期遗漏振幅    zf(ylz_limit(z_hz%10,30))"},
        {zbps_wrap::wszfyl, "和值的尾数振幅的30期遗漏    ylz_limit(zf(z_hz%10),30)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(zbps_regular({"和值    z_hz"}, only(c.box)), std::vector<std::string>{c.line}) << c.line;
}

// The caption comes from the split, which hands back a bare formula as both parts, so the suffix
// 的振幅 is added to the formula text itself.
TEST(zbps_regular, bare_formula_is_its_own_caption) {
    EXPECT_EQ(zbps_regular({"z_hz"}, only(zbps_wrap::zf)),
              std::vector<std::string>{"z_hz的振幅    zf(z_hz)"});
}

// The joined text serves as the formula and, after 拼凑指标:, as the caption, so the source caption 和值
// does not appear. Trimming applies to the outer ends of each added text, turning "  abs( " and "
// -5) " into abs(z_hz-5).
TEST(zbps_regular, code_joining_puts_trimmed_texts_round_the_formula) {
    zbps_regular_options o = only(zbps_wrap::codepc);
    o.code_front = "  abs( ";
    o.code_back = " -5) ";
    EXPECT_EQ(zbps_regular({"和值 z_hz"}, o),
              std::vector<std::string>{"拼凑指标:abs(z_hz-5)    abs(z_hz-5)"});
}

// All ticked boxes are applied to one source line before the next line is taken. The limit of 7
// leaves no trace, because neither zf nor ws puts it in its text.
TEST(zbps_regular, source_lines_outer_boxes_inner_blank_lines_skipped) {
    zbps_regular_options o = only(zbps_wrap::zf, 7);
    o.ticked[static_cast<size_t>(zbps_wrap::ws)] = true;
    o.ticked[static_cast<size_t>(zbps_wrap::codepc)] = true;
    EXPECT_EQ(zbps_regular({"a x", "  ", "b y"}, o), (std::vector<std::string>{
                                                         "a的振幅    zf(x)",
                                                         "a的尾数    x%10",
                                                         "拼凑指标:x    x",
                                                         "b的振幅    zf(y)",
                                                         "b的尾数    y%10",
                                                         "拼凑指标:y    y",
                                                     }));
}

// Feature 0 decides both the caption ending and the last argument of combine(). With three usable
// lines and three wanted, each combination has to contain all of them, so only their order is left
// to chance.
TEST(zbps_combine, fixed_feature_names_the_combination) {
    seed_random_source(5);
    zbps_combine_options o;
    o.indicator_count = 3;
    o.line_count = 4;
    o.feature = 0;
    const std::vector<std::string> lines = zbps_combine({"a fa", "b fb", "c fc"}, o);
    ASSERT_EQ(lines.size(), 4u);
    for (const std::string& line : lines) {
        // Three different lines of three: some order of a, b and c.
        const size_t gap = line.find("    ");
        ASSERT_NE(gap, std::string::npos) << line;
        const std::string name = line.substr(0, gap);
        const std::string formula = line.substr(gap + 4);
        // Sizes are counted in bytes, so taking the suffix length from the same literal keeps the
        // comparison right for multi-byte characters.
        EXPECT_EQ(name.substr(name.size() - std::string("的组合的奇数个数").size()), "的组合的奇数个数")
            << line;
        EXPECT_EQ(formula.rfind("combine(", 0), 0u) << line;
        EXPECT_EQ(formula.substr(formula.size() - 3), ",0)") << line;
        for (const char* code : {"fa", "fb", "fc"})
            EXPECT_NE(formula.find(code), std::string::npos) << line;
        // The name opens with three one-letter captions and two commas, such as "b,a,c", which
        // makes 5 bytes. Three different letters after removing the commas show that no source
        // line was used twice.
        std::string letters;
        for (const char ch : name.substr(0, 5))
            if (ch != ',')
                letters += ch;
        EXPECT_EQ(std::set<char>(letters.begin(), letters.end()).size(), 3u) << line;
    }
}

// The formula is bracketed before %10 is added, so the remainder applies to the whole of it. One
// source line and a fixed feature leave nothing for the seed to vary, and line_count keeps its
// default, which has to yield one line.
TEST(zbps_combine, tail_wraps_each_formula_and_caption) {
    seed_random_source(1);
    zbps_combine_options o;
    o.indicator_count = 1;
    o.feature = 27;
    o.tail = true;
    EXPECT_EQ(zbps_combine({"和值 z_hz"}, o),
              std::vector<std::string>{"和值的尾的组合的和值    combine((z_hz)%10,27)"});
}

TEST(zbps_combine, random_feature_stays_among_the_thirty) {
    seed_random_source(9);
    zbps_combine_options o;
    o.indicator_count = 1;
    o.line_count = 200;
    o.random_feature = true;
    std::set<std::string> seen;
    for (const std::string& line : zbps_combine({"a x"}, o)) {
        const size_t comma = line.rfind(',');
        // The text after the last comma looks like "27)", and stoi stops at the bracket. The
        // number read back must match the caption at that index, which ties the two halves of the
        // line to one draw.
        const int32_t t = std::stoi(line.substr(comma + 1));
        ASSERT_GE(t, 0);
        ASSERT_LT(t, COMBINE_FEATURE_COUNT);
        EXPECT_EQ(line, std::string("a的组合的") + combine_feature_captions[static_cast<size_t>(t)] +
                            "    combine(x," + std::to_string(t) + ")");
        seen.insert(line);
    }
    // The only source line is "a x", so lines can differ in nothing but the feature. More than one
    // distinct line shows that the feature is drawn per line and not once for the whole call.
    EXPECT_GT(seen.size(), 1u);
}

// Blank lines do not count as available indicators: three texts are passed, but two are usable,
// which is below the three asked for.
TEST(zbps_combine, too_few_source_lines_is_refused) {
    zbps_combine_options o;
    o.indicator_count = 3;
    try {
        zbps_combine({"a x", "   ", "b y"}, o);
        FAIL() << "no error";
    } catch (const engine_error& e) {
        EXPECT_STREQ(e.what(), "组合中设定的指标个数不能大于可用指标个数。");
    }
}

TEST(zbps_generation, one_seed_gives_the_same_lines) {
    zbps_combine_options o;
    o.indicator_count = 2;
    o.line_count = 20;
    o.random_feature = true;
    const std::vector<std::string> source{"a x", "b y", "c z", "d w"};
    seed_random_source(42);
    const auto combined = zbps_combine(source, o);
    const auto groups = zbps_number_groups(20, 3, 8, 1, 80);
    // Both generators advance the same source, so the replay has to reseed and then call them in
    // the same order, combinations before groups. Swapping the two calls would change what each
    // one draws.
    seed_random_source(42);
    EXPECT_EQ(zbps_combine(source, o), combined);
    EXPECT_EQ(zbps_number_groups(20, 3, 8, 1, 80), groups);
}

TEST(zbps_number_groups, equal_bounds_give_that_many_different_numbers) {
    seed_random_source(3);
    for (const std::string& line : zbps_number_groups(50, 5, 5, 1, 80)) {
        const std::vector<int32_t> numbers = group_numbers(line);
        EXPECT_EQ(numbers.size(), 5u) << line;
        EXPECT_EQ(std::set<int32_t>(numbers.begin(), numbers.end()).size(), 5u) << line;
        for (const int32_t n : numbers) {
            EXPECT_GE(n, 1) << line;
            EXPECT_LE(n, 80) << line;
        }
    }
}

// The bounds are passed as 6 and 2, larger first. The set must equal 2 to 6 exactly, so both ends
// have to be reachable; the fixed seed makes the 200 draws repeatable.
TEST(zbps_number_groups, lengths_stay_within_bounds_given_either_way_round) {
    seed_random_source(4);
    std::set<size_t> lengths;
    for (const std::string& line : zbps_number_groups(200, 6, 2, 1, 33))
        lengths.insert(group_numbers(line).size());
    EXPECT_EQ(lengths, (std::set<size_t>{2, 3, 4, 5, 6}));
}

// Ten numbers out of the ten from 0 to 9 make each line a reordering of the full range, so only
// the order is random. The test wants at least one line where number i stands at index i, which a
// shuffle that always moves each item could not give.
TEST(zbps_number_groups, a_number_can_stay_in_place_on_a_kind_from_zero) {
    seed_random_source(7);
    std::set<int32_t> first_numbers;
    bool fixed_point = false;
    for (const std::string& line : zbps_number_groups(400, 10, 10, 0, 9)) {
        const std::vector<int32_t> numbers = group_numbers(line);
        ASSERT_EQ(numbers.size(), 10u) << line;
        EXPECT_EQ(std::set<int32_t>(numbers.begin(), numbers.end()),
                  (std::set<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
        first_numbers.insert(numbers.front());
        for (size_t i = 0; i < numbers.size(); ++i)
            fixed_point = fixed_point || numbers[i] == static_cast<int32_t>(i);
    }
    EXPECT_TRUE(fixed_point);
    // Every number, 0 included, turns up first at some time.
    EXPECT_EQ(first_numbers.size(), 10u);
}

// A tick's index is the position in zb_group_captions, where custom groups follow the system ones:
// with two system groups, index 3 is the second custom group. Items hold the formula first, but
// lines print the caption first. An empty tick list selects nothing.
TEST(zb_group_lines, system_groups_then_custom_ones_by_position) {
    tzbcollect collect;
    collect.sys_groups = {{{{"z_hz", "和值"}, {"z_kd", "跨度"}}, "基本"}, {{{"z_js", "奇数"}}, "奇偶"}};
    collect.self_groups = {{{{"my_a", "甲"}}, "我的一"}, {{{"my_b", "乙"}, {"my_c", "丙"}}, "我的二"}};
    EXPECT_EQ(zb_group_captions(collect), (std::vector<std::string>{"基本", "奇偶", "我的一", "我的二"}));
    const struct {
        std::vector<bool> ticked;
        std::vector<std::string> lines;
    } cases[] = {
        {{true, false, false, false}, {"和值    z_hz", "跨度    z_kd"}},
        {{false, false, false, true}, {"乙    my_b", "丙    my_c"}},
        {{false, true, true, false}, {"奇数    z_js", "甲    my_a"}},
        {{}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(zb_group_lines(collect, c.ticked), c.lines);
}
