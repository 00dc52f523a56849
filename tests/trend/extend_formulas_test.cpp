/*
 * Checks the text of the formulas built from the two pages of options, and the zone lists one of
 * them takes. A parameter struct starts with defaults, a test picks an option and changes some
 * fields, and the builder turns them into one call. Fields keep their values between steps, so an
 * edit made early in a test still shows in later formulas. Zone texts separate zones with a
 * backslash and values with commas.
 */
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "trend/extend_formulas.h"

TEST(extend_formulas, first_page) {
    extend1_params p;
    EXPECT_EQ(build_extend_formula(p), "e_fq(0,4,1)");
    p.checked = extend1_option::ys;
    // Blanks around this field are trimmed, so " 6 " gives a plain 6.
    p.ys_1 = "  6 ";
    EXPECT_EQ(build_extend_formula(p), "e_ys(0,6,0)");
    struct row {
        extend1_option option;
        const char* formula;
    };
    // The style switches the first argument of e_ys from 0 to 1; the 6 is still the one typed
    // above.
    p.ys_style = "求奖号和值";
    for (const row& r : std::vector<row>{{extend1_option::ys, "e_ys(1,6,0)"},
                                         {extend1_option::cz, "e_cz(2)"},
                                         {extend1_option::hz, "e_hz(9)"},
                                         {extend1_option::xw_cz, "e_xw_cz(2)"},
                                         {extend1_option::xw_hz, "e_xw_hz(9)"},
                                         {extend1_option::ylz, "e_ylz(0,1,1)"},
                                         {extend1_option::same, "e_same(10,2)"},
                                         {extend1_option::lwr, "e_cs(5,0,2)"},
                                         {extend1_option::gqch, "e_gqch(0,1,1)"}}) {
        p.checked = r.option;
        EXPECT_EQ(build_extend_formula(p), r.formula);
    }
    // Any style text but "求奖号个数", typed ones included, asks for the sum.
    p.checked = extend1_option::gqch;
    p.gqch_style = "求奖号";
    EXPECT_EQ(build_extend_formula(p), "e_gqch(1,1,1)");
}

TEST(extend_formulas, second_page) {
    extend2_params p;
    EXPECT_EQ(build_extend2_formula(p), "e_twyc(0,0,0)");
    p.checked = extend2_option::selffq;
    p.selffq_to = "3 "; // passed as typed
    EXPECT_EQ(build_extend2_formula(p), "e_selffq(0,0,3 )");
    // The tail group edit feeds e_whzh, the number group edit e_hmzh.
    p.checked = extend2_option::hmzh;
    p.tail_style = 2;
    p.tail_once = true;
    // The arguments are the style, the "once" flag as 1, and then the default tail group 0,1,2;
    // e_hmzh below takes only a style before its numbers.
    EXPECT_EQ(build_extend2_formula(p), "e_whzh(2,1,0,1,2)");
    p.checked = extend2_option::hmzh2;
    p.number_style = 1;
    EXPECT_EQ(build_extend2_formula(p), "e_hmzh(1,01,02,03)");

    p.checked = extend2_option::zbfq;
    struct row {
        const char* zones;
        const char* formula;
    };
    // Each backslash becomes one jgf argument. Empty zones still keep their separators, so two
    // leading backslashes give "jgf,jgf,3", while blank text leaves only the code and the style.
    for (const row& r :
         std::vector<row>{{"0,1\\2,3\\4,5,6\\7,8,9", "e_zbfq(z_num1,0,0,1,jgf,2,3,jgf,4,5,6,jgf,7,8,9)"},
                          {"0,1\\", "e_zbfq(z_num1,0,0,1,jgf)"},
                          {"\\\\3", "e_zbfq(z_num1,0,jgf,jgf,3)"},
                          {"", "e_zbfq(z_num1,0)"},
                          {"  ", "e_zbfq(z_num1,0)"}}) {
        p.zbfq_fq = r.zones;
        EXPECT_EQ(build_extend2_formula(p), r.formula) << r.zones;
    }
    p.zbfq_zb = "z_hz";
    p.zbfq_style = 1;
    p.zbfq_fq = "1";
    EXPECT_EQ(build_extend2_formula(p), "e_zbfq(z_hz,1,1)");
}

TEST(extend_formulas, enabling_rule) {
    const std::vector<extend2_controls>& t = extend2_option_controls();
    ASSERT_EQ(t.size(), 5u);
    EXPECT_EQ(t[1].option, extend2_option::selffq);
    // The two range edits of 自定义分区 stay enabled whatever is checked.
    for (const extend2_controls& c : t)
        for (const char* name : c.names)
            EXPECT_NE(std::string(name).rfind("cb_selffq_", 0), 0u) << name;
    EXPECT_EQ(t[4].names.size(), 6u);
}

TEST(extend_formulas, zone_texts) {
    struct row {
        int32_t min, max;
        const char* k;
        const char* text;
    };
    // What is left over after an even split goes to the last zones: 10 values in 4 zones make 2,
    // 2, 3 and 3. With 12 zones the size is 0 and the remainder 10, so the first two zones are
    // empty.
    for (const row& r : std::vector<row>{{0, 9, "4", "0,1\\2,3\\4,5,6\\7,8,9"},
                                         {1, 33, "5",
                                          "1,2,3,4,5,6\\7,8,9,10,11,12\\13,14,15,16,17,18,19\\"
                                          "20,21,22,23,24,25,26\\27,28,29,30,31,32,33"},
                                         {0, 9, "12", "\\\\0\\1\\2\\3\\4\\5\\6\\7\\8\\9"},
                                         {5, 5, " 1 ", "5"}}) {
        const zone_text_result z = equal_zone_text(r.min, r.max, r.k);
        EXPECT_EQ(z.message, "");
        EXPECT_EQ(z.text, r.text);
        // Empty zones have to count as pieces too. stoi skips the leading blank of " 1 " and stops
        // at the trailing one.
        EXPECT_EQ(zone_pieces(z.text).size(), size_t(std::stoi(r.k)));
    }
    for (const char* k : {"0", "101", "x", "", "4a", "-2"})
        EXPECT_EQ(equal_zone_text(0, 9, k).message, "分区数应为1到100之间的整数") << k;
    // Code, style, 2002 values and one separator: 2005 arguments.
    EXPECT_EQ(equal_zone_text(0, 2001, "2").message, "");
    // A third zone adds a second separator, which makes 2006 arguments, one more than the call
    // above.
    EXPECT_EQ(equal_zone_text(0, 2001, "3").message, "取值范围太大，分区写不进一个公式");
    EXPECT_EQ(equal_zone_text(0, 3000000, "4").message, "取值范围太大，分区写不进一个公式");

    // A fixed seed makes each run draw the same zones.
    std::mt19937 random(7);
    const zone_text_result z = random_zone_text(1, 33, "5", random);
    ASSERT_EQ(z.message, "");
    const std::vector<std::string> pieces = zone_pieces(z.text);
    ASSERT_EQ(pieces.size(), 5u);
    // The multiset counts every value found and the set only distinct ones; 33 in both means that
    // none is repeated.
    std::multiset<int> seen;
    for (const std::string& piece : pieces) {
        int last = 0;
        std::string rest = piece + ",";
        // The comma added to rest gives every number a closing separator. An empty zone skips the
        // loop, since stoi would throw on an empty text.
        for (size_t at; !piece.empty() && (at = rest.find(',')) != std::string::npos; rest.erase(0, at + 1)) {
            const int v = std::stoi(rest.substr(0, at));
            EXPECT_GT(v, last); // ascending inside a zone
            last = v;
            seen.insert(v);
        }
    }
    EXPECT_EQ(seen.size(), 33u);
    EXPECT_EQ(std::set<int>(seen.begin(), seen.end()).size(), 33u);
    EXPECT_EQ(random_zone_text(1, 33, "0", random).message, "分区数应为1到100之间的整数");
}
