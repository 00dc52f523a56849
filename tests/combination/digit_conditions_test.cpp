/*
 * Turns picks into condition rows, each a display text plus a formula, and checks both against
 * literals and against plain predicates over all the digit triples. The fixture stores triple v as
 * record v + 1; values_of evaluates a formula record by record and expected runs a predicate in
 * the same order, so the two vectors compare element by element. Other tests take rows further:
 * joined into one composite condition, written to and read from file bytes, built from imported
 * bets, or applied to single tuples through passes. The round trips start from the text, so a text
 * has to carry the whole pick.
 */
#include <algorithm>
#include <cstdlib>
#include <functional>

#include "combination/digit_conditions.h"
#include "core/text/gbk.h"
#include "formula/compile/compiler.h"
#include "formula/globals.h"
#include "workbench_fixture.h"

namespace {

// Every digit triple 000..999 as the working table's records, so formulas can be evaluated per
// candidate.
class digit_conditions_test : public workbench_test {
protected:
    // The base set-up comes first, then the three-digit kind, then the draws laid out for it. The
    // digits have to stay in drawn order, because the formulas address hundreds, tens and units by
    // position: 0,1,0 and 0,0,1 are different records.
    void SetUp() override {
        workbench_test::SetUp();
        use_kind(shipped_kind_layout(3, 0), false);
        std::vector<std::vector<int>> draws;
        for (int v = 0; v < 1000; ++v)
            draws.push_back({v / 100, v / 10 % 10, v % 10});
        // Record 306 holds v = 305, split as 305 / 100 = 3, 305 / 10 % 10 = 0 and 305 % 10 = 5.
        fill_work_dm(draws);
    }
    // The formula's value on each of the 1000 triples.
    static std::vector<int32_t> values_of(const std::string& formula) {
        // The formula is parsed once and the same tree is evaluated for all records. The check is
        // EXPECT, since a gtest ASSERT cannot be used in a function that returns a value; the
        // early return then keeps a null tree from being dereferenced, and the empty vector fails
        // the caller's comparison as well.
        tbtree_handle tree = gs_compiler->parse(formula);
        EXPECT_TRUE(tree) << formula;
        std::vector<int32_t> out;
        if (!tree)
            return out;
        for (int32_t r = 1; r <= 1000; ++r) {
            // The tree reads z_num1 to z_num3 from the table's current record, so the record has
            // to be selected before evaluate. Record numbers start at 1.
            work_dm->set_rec_no(r);
            out.push_back(tree->evaluate());
        }
        return out;
    }
    // Gives exactly 1 or 0 per triple, so a formula that returned 2 for a kept candidate would
    // fail the comparison even though 2 is also nonzero.
    static std::vector<int32_t> expected(const std::function<bool(int, int, int)>& holds) {
        std::vector<int32_t> out;
        for (int v = 0; v < 1000; ++v)
            out.push_back(holds(v / 100, v / 10 % 10, v % 10) ? 1 : 0);
        return out;
    }
};

// Writes the digits into the formula as constants, so the result does not depend on the current
// record. A formula that does not parse gives -1, which is below the first class number 1. The
// value v serves just as the failure message.
int32_t class_of(int a, int b, int c, int type) {
    const int v = 100 * a + 10 * b + c;
    tbtree_handle tree = gs_compiler->parse("e_3zbtz(" + std::to_string(a) + "," + std::to_string(b) + "," +
                                            std::to_string(c) + "," + std::to_string(type) + ")");
    EXPECT_TRUE(tree) << v;
    return tree ? tree->evaluate() : -1;
}

TEST_F(digit_conditions_test, class_names_follow_the_form_function) {
    struct named_case {
        int a, b, c, type;
        const char* name;
    };
    // For type 1 the digits 9 and 0 are neighbours: 9,0,9 has the distances 9, 9, 0 and lands in
    // the same class as 1,2,1. The pair 2,4,9 and 2,5,0 sits on both sides of the type 4 boundary
    // at 250.
    const named_case cases[] = {
        {1, 2, 1, 1, "顺序三连"}, {9, 0, 9, 1, "顺序三连"}, {8, 9, 0, 1, "顺序三连"},
        {1, 2, 2, 1, "组三两连"}, {1, 3, 2, 1, "乱序三连"}, {1, 2, 4, 1, "百十两连"},
        {1, 3, 5, 1, "不连"},     {1, 3, 5, 2, "三隔"},     {1, 3, 1, 2, "三隔"},
        {9, 1, 3, 2, "两隔"},     {2, 5, 0, 4, "B区"},      {2, 4, 9, 4, "A区"},
        {1, 2, 2, 0, "ABB"},      {1, 2, 1, 0, "ABA"},      {2, 2, 1, 0, "BBA"},
        {3, 3, 3, 0, "AAA"},      {1, 5, 2, 3, "凸组合"},   {5, 1, 2, 3, "凹组合"},
        {1, 1, 2, 3, "偏组合"},   {4, 4, 4, 3, "平组合"},
    };
    for (const named_case& k : cases) {
        const int32_t n = class_of(k.a, k.b, k.c, k.type);
        // Class numbers start at 1 and the name list at 0. The assertion has to come before the
        // subtraction, because n = 0 would wrap to a huge size_t index.
        ASSERT_GE(n, 1) << k.name;
        EXPECT_EQ(form_class_names(k.type).at(static_cast<size_t>(n - 1)), k.name);
    }
    // The greatest class number found over all triples must equal the length of the name list: a
    // shorter list would leave a class without a name, a longer one would end in a name no triple
    // reaches.
    for (int type = 0; type < 5; ++type) {
        int32_t largest = 0;
        for (int v = 0; v < 1000; ++v)
            largest = std::max(largest, class_of(v / 100, v / 10 % 10, v % 10, type));
        EXPECT_EQ(form_class_names(type).size(), static_cast<size_t>(largest)) << type;
    }
}

// A first member of true changes the letter K to D and appends =0 to the formula. As in() gives 1
// for a listed value and 0 otherwise, the =0 turns "keep these" into "drop these".
TEST(digit_rows, texts_formulas_and_reading_back) {
    const datastyle_pick ds{false, 0, {1, 2}};
    EXPECT_EQ(make_row(ds), (digit_row{"K-基本类型:ABB,ABA;", "in(e_3zbtz(z_num1,z_num2,z_num3,0),1,2)"}));
    const datastyle_pick ds_d{true, 1, {2, 7}};
    EXPECT_EQ(make_row(ds_d),
              (digit_row{"D-连号类型:乱序三连,不连;", "in(e_3zbtz(z_num1,z_num2,z_num3,1),2,7)=0"}));

    // Each position contributes 0 or 1, and the outer in() tests the sum. A bare in(z_num3)
    // without a list counts as a hit for any digit, so this pick has at least one hit on every
    // triple.
    const dwpp_pick dw{false, "135", "0", "", {2, 3}};
    EXPECT_EQ(make_row(dw), (digit_row{"K-135,0,:2,3;", "in(in(z_num1,1,3,5)+in(z_num2,0)+in(z_num3),2,3)"}));
    // The formula lists the digits of a position sorted and without repeats: "531" becomes 1,3,5
    // and "99" becomes a single 9.
    const dwpp_pick dw_d{true, "531", "99", "7", {0}};
    EXPECT_EQ(make_row(dw_d).formula, "in(in(z_num1,1,3,5)+in(z_num2,9)+in(z_num3,7),0)=0");

    // The second argument of e_whzh is the counting mode: 0 counts positions that hold a listed
    // digit, 1 counts listed digits that occur.
    const zypp_pick zy0{false, 0, {1, 3}, {1, 2}};
    EXPECT_EQ(make_row(zy0), (digit_row{"K-0|13:1,2;", "in(e_whzh(0,0,1,3),1,2)"}));
    const zypp_pick zy1{true, 1, {0, 9}, {0}};
    EXPECT_EQ(make_row(zy1), (digit_row{"D-1|09:0;", "in(e_whzh(0,1,0,9),0)=0"}));

    // The two digits are joined into one number: for 3,0,5 the three expressions give 30, 5 and
    // 35. That is why "05" in the list matches although the sum is plain 5.
    const std::string places[] = {"z_num1%10*10+z_num2%10", "z_num2%10*10+z_num3%10",
                                  "z_num1%10*10+z_num3%10"};
    for (int32_t t = 0; t < 3; ++t) {
        const mgl2_pick m{t, {"05", "12"}, {1}};
        EXPECT_EQ(make_row(m),
                  (digit_row{std::to_string(t) + "|05,12:1;", "in(in(" + places[t] + ",05,12),1)"}));
        EXPECT_EQ(read_mgl2_row(make_row(m).text), m);
    }
    // Type 3 ignores positions and goes through e_zx2m. One triple can hold several of the listed
    // pairs, so a count of 2 is a meaningful choice here, whereas a positional type can reach at
    // most 1.
    const mgl2_pick m3{3, {"11", "12"}, {0, 2}};
    EXPECT_EQ(make_row(m3), (digit_row{"3|11,12:0,2;", "in(e_zx2m(11,12),0,2)"}));

    // The datastyle text holds class names and no numbers, so the reader has to find the type and
    // the class numbers again from names such as ABB and ABA.
    EXPECT_EQ(read_datastyle_row(make_row(ds).text), ds);
    EXPECT_EQ(read_datastyle_row(make_row(ds_d).text), ds_d);
    EXPECT_EQ(read_dwpp_row(make_row(dw).text), dw);
    EXPECT_EQ(read_zypp_row(make_row(zy0).text), zy0);
    EXPECT_EQ(read_zypp_row(make_row(zy1).text), zy1);
    EXPECT_EQ(read_mgl2_row(make_row(m3).text), m3);
}

TEST(digit_lists, pickers_and_aids) {
    // Without order there are 10 * 11 / 2 = 55 pairs, repeats included. Index 10 is "11" because
    // 00 to 09 fill the first ten places and 10 would repeat 01. The positional types keep both
    // orders and so have 100.
    EXPECT_EQ(pair_texts(3).size(), 55u);
    EXPECT_EQ(pair_texts(3)[10], "11");
    EXPECT_EQ(pair_texts(0).size(), 100u);
    EXPECT_EQ(pair_texts(0)[5], "05");
    // Three digits contain three unordered pairs, so 0 to 3 of them can be hits; a positional type
    // looks at one pair, which is a hit or not.
    EXPECT_EQ(pair_counts(3).size(), 4u);
    EXPECT_EQ(pair_counts(1).size(), 2u);
    EXPECT_EQ(other_digits("135"), "0246789");
    EXPECT_EQ(other_digits(""), "0123456789");
    EXPECT_EQ(tail_class_names().size(), 15u);
    EXPECT_EQ(tail_class_digits(7), (std::vector<int32_t>{0, 3, 4, 6, 7})); // 阴码
    EXPECT_TRUE(tail_class_digits(0).empty());
    EXPECT_EQ(datastyle_assistant(0).caption, "基本类型(1:ABB;2:ABA;3:BBA;4:AAA;5:ABC;)");
    // An aid's formula is the inner value of the row formula, without the outer in() and without
    // =0, so it yields the class number or hit count itself.
    EXPECT_EQ(datastyle_assistant(0).formula, "e_3zbtz(z_num1,z_num2,z_num3,0)");
    EXPECT_EQ(dwpp_assistant({false, "1", "23", "", {}}).formula, "in(z_num1,1)+in(z_num2,2,3)+in(z_num3)");
    EXPECT_EQ(dwpp_assistant({false, "1", "23", "", {}}).caption, "定位匹配(1,23,)");
    EXPECT_EQ(zypp_assistant({false, 1, {1, 3}, {}}).caption, "自由匹配(1|13)");
    EXPECT_EQ(mgl2_assistant({3, {"11", "12"}, {}}).formula, "e_zx2m(11,12)");
    EXPECT_EQ(mgl2_assistant({2, {"05"}, {}}).caption, "二码过滤(2|05)");
}

// Each builder's row formula against the definition written out with plain loops.
TEST_F(digit_conditions_test, row_formulas_keep_exactly_the_defined_candidates) {
    auto in = [](int x, std::initializer_list<int> w) { return std::find(w.begin(), w.end(), x) != w.end(); };
    // Digit distance on a ring just for the pair 0 and 9: their difference 9 becomes 1. Only the
    // type 1 predicates use it; type 2 compares the plain differences.
    auto near = [](int d) { return d == 9 ? 1 : d; };
    struct diff_case {
        std::string formula;
        std::function<bool(int, int, int)> holds;
    };
    // The predicates capture in and near by reference, which holds because both outlive this
    // array.
    const diff_case cases[] = {
        {make_row(datastyle_pick{false, 0, {1, 2}}).formula,
         [](int a, int b, int c) { return a != b && (b == c || a == c); }},
        {make_row(datastyle_pick{true, 0, {4, 5}}).formula,
         [](int a, int b, int c) { return !((a == b && b == c) || (a != b && b != c && a != c)); }},
        {make_row(datastyle_pick{false, 1, {1}}).formula,
         [&](int a, int b, int c) {
             // f, h and o are the distances hundreds to tens, tens to units and hundreds to units.
             // 1,2,1 gives 1, 1, 0: two neighbouring pairs and f equal to h, so it is in class 1.
             const int f = near(std::abs(b - a)), h = near(std::abs(c - b)), o = near(std::abs(c - a));
             return (f == 1) + (h == 1) + (o == 1) >= 2 && f == h;
         }},
        {make_row(datastyle_pick{false, 1, {2, 3}}).formula,
         [&](int a, int b, int c) {
             // Again at least two neighbouring pairs, but with f and h different: 1,2,2 gives 1,
             // 0, 1 and 1,3,2 gives 2, 1, 1.
             const int f = near(std::abs(b - a)), h = near(std::abs(c - b)), o = near(std::abs(c - a));
             return (f == 1) + (h == 1) + (o == 1) >= 2 && f != h;
         }},
        {make_row(datastyle_pick{false, 1, {6, 7}}).formula,
         [&](int a, int b, int c) {
             const int f = near(std::abs(b - a)), h = near(std::abs(c - b)), o = near(std::abs(c - a));
             // Keeps triples without a neighbouring pair and those whose single one is the outer
             // pair. 1,3,5 has k = 0; 1,4,2 has the distances 3, 2, 1, so k = 1 with the hit in o.
             const int k = (f == 1) + (h == 1) + (o == 1);
             return k == 0 || (k == 1 && f != 1 && h != 1);
         }},
        {make_row(datastyle_pick{false, 2, {2}}).formula,
         [](int a, int b, int c) {
             // Exactly one distance is 2: 9,1,3 gives 8, 2, 6 and is kept, while 1,3,5 gives 2, 2,
             // 4 and is not.
             return (std::abs(b - a) == 2) + (std::abs(c - b) == 2) + (std::abs(c - a) == 2) == 1;
         }},
        {make_row(datastyle_pick{false, 3, {3, 6}}).formula,
         [](int a, int b, int c) { return (b < a && c > b) || (b != a && c == b) || (b == a && c != b); }},
        {make_row(datastyle_pick{false, 4, {2, 4}}).formula,
         [](int a, int b, int c) {
             const int v = 100 * a + 10 * b + c;
             // Type 4 cuts 000..999 into bands of 250, of which the second and the fourth are
             // picked: 249 is out, 250 is in, 500 is out.
             return (v >= 250 && v < 500) || v >= 750;
         }},
        {make_row(dwpp_pick{false, "13", "2", "", {2}}).formula,
         [&](int a, int b, int) {
             // The 1 stands for the third position, which has no digit list and hits on any digit.
             // 1,5,0 sums to 2 and stays; 1,2,0 sums to 3 and goes.
             return in(a, {1, 3}) + in(b, {2}) + 1 == 2;
         }},
        {make_row(dwpp_pick{true, "0", "09", "5", {3}}).formula,
         [&](int a, int b, int c) {
             // The excluding row drops a triple only when all three positions hit, as 0,9,5 does.
             return in(a, {0}) + in(b, {0, 9}) + in(c, {5}) != 3;
         }},
        {make_row(zypp_pick{false, 0, {1, 3}, {2}}).formula,
         [](int a, int b, int c) {
             // Mode 0 counts positions, so 1,1,5 has two hits and is kept.
             return (a == 1 || a == 3) + (b == 1 || b == 3) + (c == 1 || c == 3) == 2;
         }},
        {make_row(zypp_pick{false, 1, {1, 3}, {1}}).formula,
         [](int a, int b, int c) {
             // Mode 1 counts a listed digit once however often it occurs: 1,1,5 has one hit here,
             // against two in mode 0.
             auto has = [&](int d) { return a == d || b == d || c == d; };
             return has(1) + has(3) == 1;
         }},
        {make_row(mgl2_pick{0, {"05", "12"}, {1}}).formula,
         [&](int a, int b, int) {
             return in(10 * a + b, {5, 12});
         }},
        {make_row(mgl2_pick{1, {"05", "12"}, {0}}).formula,
         [&](int, int b, int c) {
             return !in(10 * b + c, {5, 12});
         }},
        {make_row(mgl2_pick{2, {"99"}, {0, 1}}).formula, [](int, int, int) { return true; }},
        {make_row(mgl2_pick{3, {"11", "12"}, {1}}).formula,
         [](int a, int b, int c) {
             // The pair 11 needs two ones, the pair 12 a one and a two. 1,2,5 hits one pair and is
             // kept; 1,1,2 hits both and is dropped.
             const int ones = (a == 1) + (b == 1) + (c == 1);
             return (ones >= 2) + (ones >= 1 && (a == 2 || b == 2 || c == 2)) == 1;
         }},
    };
    for (const diff_case& k : cases)
        EXPECT_EQ(values_of(k.formula), expected(k.holds)) << k.formula;

    // Two rows with the range 1..1: exactly one of them fails.
    const std::vector<digit_row> rows = {make_row(datastyle_pick{false, 0, {5}}),
                                         make_row(zypp_pick{false, 0, {7}, {0}})};
    // The range counts failed rows. 0,1,2 fails none and is dropped, 1,1,2 fails the first row and
    // is kept, 1,1,7 fails both and is dropped.
    EXPECT_EQ(values_of(composite_formula(rows, {true, 1, 1})), expected([](int a, int b, int c) {
                  const bool abc = a != b && b != c && a != c;
                  const bool no7 = a != 7 && b != 7 && c != 7;
                  return !abc + !no7 == 1;
              }));
}

TEST_F(digit_conditions_test, a_run_keeps_the_tuples_of_every_builder) {
    const digit_row rows[] = {
        make_row(datastyle_pick{false, 4, {1}}),          // below 250
        make_row(dwpp_pick{true, "2", "", "", {3}}),      // hundreds digit not 2 (the others always hit)
        make_row(zypp_pick{false, 0, {0, 1}, {1, 2, 3}}), // a 0 or a 1
        make_row(mgl2_pick{1, {"34"}, {0}}),              // tens and units not 3, 4
    };
    // Each row becomes a condition of its own with the range off, so a bet has to satisfy all
    // four.
    for (const digit_row& r : rows)
        add_advanced(composite_formula({r}, {}));
    // Each rejected bet breaks a single row: 2,0,1 starts with 2, 0,3,4 ends in 3,4, and 3,0,1 is
    // not below 250.
    for (const auto& [bet, kept] : std::vector<std::pair<std::vector<int>, bool>>{{{0, 1, 2}, true},
                                                                                  {{1, 5, 9}, true},
                                                                                  {{2, 0, 1}, false},
                                                                                  {{0, 3, 4}, false},
                                                                                  {{3, 0, 1}, false},
                                                                                  {{1, 3, 5}, true},
                                                                                  {{0, 5, 6}, true}})
        EXPECT_EQ(passes(bet), kept) << bet[0] << bet[1] << bet[2];
}

TEST(digit_composite, both_ways) {
    const std::vector<digit_row> rows = {make_row(datastyle_pick{false, 0, {1, 2}}),
                                         make_row(mgl2_pick{3, {"12"}, {1}})};
    // With the range off the text gets no prefix, while the formula still ends in two numbers,
    // 0,0. With it on, E|1-2, leads the text and the same bounds close the formula.
    EXPECT_EQ(composite_text(rows, {}), "K-基本类型:ABB,ABA;3|12:1;");
    EXPECT_EQ(composite_formula(rows, {}),
              "combine_cond(in(e_3zbtz(z_num1,z_num2,z_num3,0),1,2),in(e_zx2m(12),1),0,0)");
    EXPECT_EQ(composite_text(rows, {true, 1, 2}), "E|1-2,K-基本类型:ABB,ABA;3|12:1;");
    EXPECT_EQ(composite_formula(rows, {true, 1, 2}),
              "combine_cond(in(e_3zbtz(z_num1,z_num2,z_num3,0),1,2),in(e_zx2m(12),1),1,2)");
    // Without rows both strings are empty, even when a range is on.
    EXPECT_EQ(composite_text({}, {true, 1, 2}), "");
    EXPECT_EQ(composite_formula({}, {true, 1, 2}), "");

    for (const digit_range range : {digit_range{}, digit_range{true, 1, 2}}) {
        const auto back = read_composite(composite_text(rows, range), composite_formula(rows, range));
        ASSERT_TRUE(back);
        EXPECT_EQ(back->rows, rows);
        // The range comes back as an optional, filled just when it was on, so it may be
        // dereferenced only under the check below.
        EXPECT_EQ(back->range.has_value(), range.on);
        if (range.on) {
            EXPECT_EQ(*back->range, range);
        }
    }
    const auto empty = read_composite("", "");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->rows.empty());
    // A condition whose texts and formulas do not pair up is not taken apart.
    EXPECT_FALSE(read_composite("K-基本类型:ABB;", "combine_cond(1,2,0,0)"));
    // Here the formula has no combine_cond around it, so there are no parts to match with the
    // text.
    EXPECT_FALSE(read_composite("K-基本类型:ABB;", "z_num1"));
}

TEST(digit_fsf, writes_reads_and_refuses_broken_files) {
    const std::vector<digit_row> rows = {make_row(datastyle_pick{false, 0, {1, 2}})};
    const std::string bytes = write_fsf(rows, {});
    // The file is the row count, then a text line and a formula line per row, then the range
    // switch and its two bounds, each line ended by CR LF. The bytes are GBK, so the literal is
    // converted before comparing.
    EXPECT_EQ(bytes,
              utf8_to_gbk(
                  "1\r\nK-基本类型:ABB,ABA;\r\nin(e_3zbtz(z_num1,z_num2,z_num3,0),1,2)\r\n0\r\n0\r\n0\r\n"));
    std::string error;
    const std::vector<digit_row> two = {rows[0], make_row(zypp_pick{true, 1, {4}, {0, 3}})};
    const auto back = read_fsf(write_fsf(two, {true, 2, 5}), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->rows, two);
    EXPECT_EQ(back->range, (digit_range{true, 2, 5}));
    // Blanks around a value and bare line feeds are accepted. Bounds are kept even with the switch
    // at 0.
    const auto trimmed = read_fsf(" 0 \n0\n 1\n3 \n", error);
    ASSERT_TRUE(trimmed) << error;
    EXPECT_EQ(trimmed->range, (digit_range{false, 1, 3}));
    // In order: no content, a count that is not a number, two rows announced with too few lines, a
    // fractional bound, a letter as bound, and a count with nothing after it.
    for (const char* broken : {"", "x\r\n0\r\n0\r\n0\r\n", "2\r\na\r\nb\r\n0\r\n0\r\n0\r\n",
                               "0\r\n0\r\n1.5\r\n0\r\n", "0\r\n0\r\n0\r\nz\r\n", "2001\r\n"}) {
        // Cleared on each pass, so that a message from the preceding input cannot satisfy the
        // check on error.
        error.clear();
        EXPECT_FALSE(read_fsf(broken, error)) << broken;
        EXPECT_FALSE(error.empty());
    }
}

TEST(digit_import, bets_become_rows) {
    std::string error;
    const auto bets = read_bets("123\r\n456\r\n", 3, error);
    ASSERT_TRUE(bets);
    // Each digit of a bet becomes the list of its own position. With the count 3 all positions
    // must hit, so a row keeps exactly its bet.
    const auto rows = dwpp_import_rows(*bets, false, {3});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (digit_row{"K-1,2,3:3;", "in(in(z_num1,1)+in(z_num2,2)+in(z_num3,3),3)"}));
    EXPECT_EQ(rows[1].text, "K-4,5,6:3;");

    // Double blanks and an empty line must not produce empty bets.
    const auto line = read_bets("112 345  678\n\n", 0, error);
    ASSERT_TRUE(line);
    EXPECT_EQ(*line, (std::vector<std::string>{"112", "345", "678"}));
    // The repeated 1 of "112" is kept in both the text and the argument list.
    EXPECT_EQ(zypp_import_rows({"112"}, true, 0, {2})[0],
              (digit_row{"D-0|112:2;", "in(e_whzh(0,0,1,1,2),2)=0"}));

    EXPECT_FALSE(read_bets("123\n12a\n", 0, error));
    // The message names the line at fault, here the second.
    EXPECT_NE(error.find("第2行"), std::string::npos);
    EXPECT_FALSE(read_bets("123 45\n", 3, error));
}

} // namespace
