/*
 * Checks the random formula generators and the targets that pattern formulas are made for. The
 * fixture seeds the random source before each test, so the draws repeat from run to run. One part
 * looks at single formulas and at whole tables filled by randomize_all_fa; the other follows a
 * choice to its caption, file path, expression, highest value and value names, and then the rules
 * for file names built from captions.
 */
#include <filesystem>
#include <regex>
#include <set>

#include "core/random_source.h"
#include "core/text/gbk.h"
#include "killfix/formula_generators.h"
#include "killfix/scheme_files.h"
#include "killfix/xtjs_target.h"
#include "killfix_support.h"

namespace {

class generators_test : public killfix_test {};

} // namespace

TEST_F(generators_test, a_random_formula_is_a_weighted_sum_reduced_into_its_range) {
    // The modulus is the size of the range and the addend its lower end: 0..9 gives %10+0, and
    // 1..120 gives %120+1.
    const std::string f = make_random_gs(0, 9);
    EXPECT_TRUE(f.ends_with(")%10+0")) << f;
    // Six weighted references to the draws 1 to 6 back, then a constant, each factor having one or
    // two digits. regex_match needs the whole string to fit, so extra text at either end fails.
    const std::regex shape(
        R"(\(\(\d{1,2}\*ref\(z_hw,1\)\)\+\(\d{1,2}\*ref\(z_hw,2\)\)\+\(\d{1,2}\*ref\(z_hw,3\)\)\+)"
        R"(\(\d{1,2}\*ref\(z_hw,4\)\)\+\(\d{1,2}\*ref\(z_hw,5\)\)\+\(\d{1,2}\*ref\(z_hw,6\)\)\+)"
        R"(\d{1,2}\)%10\+0)");
    EXPECT_TRUE(std::regex_match(f, shape)) << f;
    EXPECT_TRUE(make_random_gs(1, 120).ends_with(")%120+1"));
}

TEST_F(generators_test, one_seed_gives_one_file_and_formulas_made_in_a_row_differ) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i)
        seen.insert(make_random_gs(1, 80));
    // A few chance repeats among the 200 draws are tolerated; a generator stuck on one formula is
    // not.
    EXPECT_GT(seen.size(), 195u);

    auto make_file = [&](const std::string& name) {
        // Reseeding on each call starts both files from the same random state. The two names
        // differ so that the second call cannot simply read back the first file.
        seed_random_source(77);
        xtjs_target t{tdsh_folder() + name, "x", 9, 0, "z_num1"};
        EXPECT_TRUE(load_xtjs_fa_file(t));
        return read_file_bytes(t.path);
    };
    EXPECT_EQ(make_file("杀a0.txt"), make_file("杀b0.txt"));
}

TEST_F(generators_test, random_numbers_cover_their_range_only) {
    std::set<int32_t> seen;
    for (int i = 0; i < 2000; ++i) {
        const int32_t v = random_between(-3, 5);
        ASSERT_GE(v, -3);
        ASSERT_LE(v, 5);
        seen.insert(v);
    }
    // From -3 to 5 there are nine values, so both ends must turn up; 2000 draws make a missing one
    // practically impossible.
    EXPECT_EQ(seen.size(), 9u);
    EXPECT_EQ(random_between(4, 4), 4);
}

TEST_F(generators_test, randomize_replaces_the_slots_in_use_with_the_tabs_range) {
    use_layout(keno_layout);
    struct tab_case {
        tdsh_tab tab;
        int32_t style;
        int32_t slots;
        std::string tail;
    };
    // The bounds 3 and 8 are passed for each tab, but just selfsh shows them: 8-3+1 gives %6 and
    // the addend is 3. The others keep a range of their own, which for ddtj depends on the style.
    for (const tab_case& c : {tab_case{tdsh_tab::hmsh, 0, 80, ")%80+1"},
                              {tdsh_tab::hmsw, 0, 30, ")%10+0"},
                              {tdsh_tab::ddtj, 1, 120, ")%120+1"},
                              {tdsh_tab::ddtj, 0, 1000, ")%1000+0"},
                              {tdsh_tab::selfsh, 0, 100, ")%6+3"}}) {
        ttdsh_fa_table& t = *tab_info(c.tab).table;
        // Emptying the table first gives meaning to the check below that the slot after the last
        // one filled is still empty.
        t.clear();
        ASSERT_TRUE(randomize_all_fa(c.tab, true, c.style, 3, 8));
        for (int32_t s = 0; s < TDSH_SCHEMES; ++s)
            for (int32_t i = 0; i < c.slots; ++i) {
                ASSERT_TRUE(t.slot(s, i).starts_with("[q](("));
                ASSERT_TRUE(t.slot(s, i).ends_with(c.tail)) << t.slot(s, i);
            }
        // When a case fills the table completely, c.slots is no valid index.
        if (c.slots < t.capacity()) {
            EXPECT_EQ(t.slot(0, c.slots), "");
        }
    }
    ASSERT_TRUE(randomize_all_fa(tdsh_tab::lmsh, false));
    EXPECT_TRUE(lmsh_fa_texts.slot(0, 0).starts_with("(("));
    xtjs_fa_texts.slot(0, 0) = "mine";
    EXPECT_FALSE(randomize_all_fa(tdsh_tab::xtjs, false));
    EXPECT_EQ(xtjs_fa_texts.slot(0, 0), "mine");
}

TEST_F(generators_test, pattern_targets_give_their_expression_range_and_value_names) {
    xtjs_choice c;
    c.mode = xtjs_mode::pattern;
    c.pattern = 0;
    std::optional<xtjs_target> t = get_xtjs_target(c, 3);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->caption, "单选奇偶");
    EXPECT_EQ(t->path, tdsh_folder() + "dxjo3.txt");
    EXPECT_EQ(t->expression, "e_jo(z_num1%10,z_num2%10,z_num3%10,0,0)");
    EXPECT_EQ(t->max, 7);
    std::vector<std::string> names = get_xtjs_value_names(c);
    ASSERT_EQ(names.size(), 8u);
    EXPECT_EQ(names[0], "奇奇奇");
    // The value reads as three binary digits with 奇 as 0 and 偶 as 1, so 6 = 110 is 偶偶奇. Three
    // digits give eight names and a highest value of 7.
    EXPECT_EQ(names[6], "偶偶奇");

    c.pattern = 5; // 单选大中小
    names = get_xtjs_value_names(c);
    ASSERT_EQ(names.size(), 27u);
    // Base three with 大, 中, 小 as 0, 1, 2: 5 = 0*9+1*3+2.
    EXPECT_EQ(names[5], "大中小");

    c.pattern = 12; // 组选奇偶
    EXPECT_EQ(get_xtjs_value_names(c)[1], "两奇一偶");
    // Without order just the number of odd digits matters, 3 down to 0, hence four values.
    EXPECT_EQ(get_xtjs_target(c, 0)->max, 3);

    c.pattern = 18; // 组选012路
    names = get_xtjs_value_names(c);
    ASSERT_EQ(names.size(), 10u);
    EXPECT_EQ(names[0], "三0路");
    // Unordered triples of three classes number ten; in the order 000, 001, 002, 011, 012 the
    // fifth has one of each.
    EXPECT_EQ(names[4], "一0路一1路一2路");

    // These globals end up as the last three arguments of e_lwr, so they must be set before the
    // target is built.
    lwr_ws_qs = 10, lwr_ws_cold = 2, lwr_ws_hot = 5;
    c.pattern = 23; // 组选冷温热
    t = get_xtjs_target(c, 0);
    EXPECT_EQ(t->expression, "e_lwr(z_num1%10,z_num2%10,z_num3%10,1,0,0,10,2,5)");
    EXPECT_EQ(t->path, tdsh_folder() + "zxlwr0.txt");
    EXPECT_EQ(t->max, 9);

    c.mode = xtjs_mode::two_digit;
    c.two_digit = 2;
    t = get_xtjs_target(c, 0);
    EXPECT_EQ(t->caption, "十个二码值");
    EXPECT_EQ(t->path, tdsh_folder() + "杀十个二码0.txt");
    EXPECT_EQ(t->expression, "z_num2*10+z_num3");
    EXPECT_EQ(t->max, 99);
    EXPECT_TRUE(get_xtjs_value_names(c).empty());
}

TEST_F(generators_test, indicator_captions_become_stems_inside_the_folder) {
    struct stem_case {
        std::string caption;
        std::string stem;
    };
    // 十五 characters of two GBK bytes: the cut keeps fifteen; an ASCII letter first pushes the
    // cut into the fifteenth character, which is then left out whole.
    const std::string long_cjk = "一二三四五六七八九十甲乙丙丁戊己";
    for (const stem_case& c : {stem_case{"百位", "杀百位"},
                               {"../x", "杀___x"},
                               {"a/b", "杀a_b"},
                               {"z num", "杀z_num"},
                               {"a-b_c9", "杀a-b_c9"},
                               {long_cjk, "杀一二三四五六七八九十甲乙丙丁戊"},
                               {"a" + long_cjk, "杀a一二三四五六七八九十甲乙丙丁"},
                               {"", "杀"}}) {
        EXPECT_EQ(xtjs_file_stem(c.caption), c.stem) << c.caption;
        // 杀 takes two bytes and fifteen two-byte characters take thirty, which meets the limit
        // exactly. With a leading letter, fourteen characters make 31 bytes and a fifteenth would
        // make 33.
        EXPECT_LE(utf8_to_gbk(xtjs_file_stem(c.caption)).size(), 32u);
    }
    // The path check itself refuses a stem that would leave the folder.
    EXPECT_THROW(scheme_file_path("../x", 0), range_error);
    EXPECT_THROW(scheme_file_path("a/b", 0), range_error);
    EXPECT_EQ(scheme_file_path("杀百位", 0), tdsh_folder() + "杀百位0.txt");
}
