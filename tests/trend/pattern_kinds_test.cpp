/*
 * Compares the pattern labels of two or three indicators with labels worked out by hand. For each
 * kind and record the test builds a formula, compiles and evaluates it on work_dm, turns the value
 * into a label and sets it against hand_label, which classifies the same numbers through class_of.
 * An even code spells the classes in indicator order, the odd code after it counts them per class,
 * and code / 2 selects the rule in both class_of and letters. Further tests cover formula text,
 * legends, splitting of group entries and the mapping from columns to codes.
 */
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

#include "core/globals.h"
#include "formula/compile/compiler.h"
#include "formula/globals.h"
#include "history_fixture.h"
#include "trend/pattern_kinds.h"

namespace {

// The formula reads the current record, so the record is set before evaluate, and the cursor stays
// there afterwards. A formula that does not parse gives -1, which the callers' range check or
// label comparison then rejects too.
int32_t evaluate_at(const std::string& formula, int rec) {
    create_formula_engine();
    tbtree_handle tree = gs_compiler->parse(formula);
    EXPECT_TRUE(tree) << formula;
    if (!tree)
        return -1;
    work_dm->set_rec_no(rec);
    return tree->evaluate();
}

bool compiles(const std::string& formula) {
    create_formula_engine();
    return bool(gs_compiler->parse(formula));
}

// The first three numbers of each draw; the rest of the 20 are fillers above them.
const std::vector<std::vector<int>> firsts = {
    {1, 2, 3}, {5, 8, 9}, {5, 9, 14}, {4, 10, 27}, {11, 26, 40}, {12, 25, 41}, {3, 33, 50}, {36, 37, 47},
};

std::vector<std::vector<int>> pattern_history() {
    std::vector<std::vector<int>> draws;
    for (const std::vector<int>& f : firsts) {
        // Three numbers plus the 17 values 60..76 make a draw of 20. The largest leading number is
        // 50, so the fillers do not mix with them.
        std::vector<int> d = f;
        for (int v = 60; v < 77; ++v)
            d.push_back(v);
        draws.push_back(d);
    }
    return draws;
}

bool prime(int v) {
    // Must stand before the test for v < 2, which would return false for 1.
    if (v == 1)
        return true;
    if (v < 2)
        return false;
    for (int d = 2; d * d <= v; ++d)
        if (v % d == 0)
            return false;
    return true;
}

bool among(int v, const std::vector<int>& values) {
    for (int x : values)
        if (x == v)
            return true;
    return false;
}

// The class of indicator i (0-based) of record rec (1-based) under rule r, by hand.
int class_of(int r, int rec, int i, int n) {
    auto vals = [&](int back) {
        // Periods before the first record are clamped to record 1, so there the draw is compared
        // with itself.
        const int k = std::max(1, rec - back);
        return std::vector<int>(firsts[k - 1].begin(), firsts[k - 1].begin() + n);
    };
    const std::vector<int> now = vals(0), p1 = vals(1), p2 = vals(2);
    const int v = now[i], t = v % 10;
    switch (r) {
    case 0:
        return v % 2 ? 0 : 1;
    case 1:
        return prime(v) ? 0 : 1;
    case 2:
        return t >= 5 ? 0 : 1;
    case 3:
        return t >= 6 ? 0 : t >= 3 ? 1 : 2;
    case 4:
        return v % 3;
    case 5:
        return among(v, p1) ? 0 : among(v, p2) ? 1 : 2;
    case 6:
        // A repeat is tested before a neighbour and wins. On record 3 the 9 repeats from {5, 8, 9}
        // and also neighbours its 8, yet it belongs to class 2.
        if (among(v, p1))
            return 2;
        return among(v - 1, p1) || among(v + 1, p1) ? 0 : 1;
    case 7:
        return t == 0 || t == 3 || t == 4 || t == 6 || t == 7 ? 0 : 1;
    case 8:
        // There is no class for equality in this rule: an unchanged number counts as falling. The
        // next rule gives it a class of its own.
        return v > p1[i] ? 0 : 1;
    case 9:
        return v > p1[i] ? 0 : v == p1[i] ? 1 : 2;
    default: {
        int sum = 0;
        for (int x : now)
            sum += x;
        // The mean is rounded to a whole number, halves upward, before comparing. For 1 and 2 it
        // is 1.5, so m = 2: the 1 lies below and the 2 is level, not above.
        const int m = static_cast<int>(double(sum) / n + 0.5);
        return v > m ? 0 : v < m ? 1 : 2;
    }
    }
}

// Row r holds the letters of rule r, and a letter's position is the class number class_of returns.
// Changing the order in one place requires the same change in the other.
const std::vector<std::vector<std::string>> letters = {
    {"奇", "偶"},    {"质", "合"},       {"大", "小"},       {"大", "中", "小"},
    {"0", "1", "2"}, {"复", "隔", "中"}, {"邻", "孤", "传"}, {"阴", "阳"},
    {"升", "降"},    {"升", "平", "降"}, {"上", "下", "平"},
};

std::string hand_label(int code, int rec, int n) {
    const int r = code / 2;
    std::vector<int> c;
    for (int i = 0; i < n; ++i)
        c.push_back(class_of(r, rec, i, n));
    std::string text;
    // On record 2 the numbers 5, 8, 9 have classes 0, 1, 0. Code 0 spells them 奇偶奇; code 1 counts
    // them and gives 两奇一偶, leaving out classes that do not occur.
    if (code % 2 == 0) {
        for (int x : c)
            text += letters[r][x];
        return text;
    }
    static const char* const counts[] = {"", "一", "两", "三"};
    for (size_t k = 0; k < letters[r].size(); ++k) {
        const int m = static_cast<int>(std::count(c.begin(), c.end(), static_cast<int>(k)));
        if (m > 0)
            text += counts[m] + letters[r][k] + (r == 4 ? "路" : "");
    }
    return text;
}

} // namespace

TEST(pattern_kinds, label_counts_and_texts) {
    std::map<std::pair<int, int>, int> totals; // (组选, indicators) -> labels
    for (int code = 0; code < ZBXT_KIND_COUNT; ++code)
        for (int n : {2, 3})
            totals[{code % 2, n}] += zbxt_label_count(code, n);
    // Five rules have two classes and six have three. Ordered pairs give 5 * 4 + 6 * 9 = 74 and
    // unordered ones 5 * 3 + 6 * 6 = 51; for three indicators it is 5 * 8 + 6 * 27 = 202 and 5 * 4
    // + 6 * 10 = 80.
    EXPECT_EQ(totals[std::make_pair(0, 2)], 74);
    EXPECT_EQ(totals[std::make_pair(1, 2)], 51);
    EXPECT_EQ(totals[std::make_pair(0, 3)], 202);
    EXPECT_EQ(totals[std::make_pair(1, 3)], 80);
    EXPECT_EQ(zbxt_label_count(22, 3), 0);

    EXPECT_EQ(zbxt_label(0, 1, 2), "奇偶");
    // A value is read as digits in the base of the class count, first indicator highest: 2 is 010
    // in base two, hence 奇偶奇.
    EXPECT_EQ(zbxt_label(0, 2, 3), "奇偶奇");
    // Unordered labels run from the most of the first class downwards, which fixes the index of
    // each combination.
    const std::vector<std::string> dzx3 = {"三大",     "两大一中", "两大一小", "一大两中", "一大一中一小",
                                           "一大两小", "三中",     "两中一小", "一中两小", "三小"};
    for (int v = 0; v < 10; ++v)
        EXPECT_EQ(zbxt_label(7, v, 3), dzx3[v]);
    EXPECT_EQ(zbxt_label(1, 0, 2), "两奇");
    EXPECT_EQ(zbxt_label(1, 1, 2), "一奇一偶");
    EXPECT_EQ(zbxt_label(1, 2, 2), "两偶");
    EXPECT_EQ(zbxt_label(9, 4, 3), "一0路一1路一2路");
    // Outside the table, and the more statistics: the decimal value.
    EXPECT_EQ(zbxt_label(0, -1, 2), "-1");
    EXPECT_EQ(zbxt_label(0, 4, 2), "4");
    EXPECT_EQ(zbxt_label(32, 7, 3), "7");
}

TEST(pattern_kinds, labels_spell_the_classes_of_the_pattern_functions) {
    use_layout(keno_layout);
    fill_work_dm(pattern_history());
    for (int n : {2, 3})
        for (int code = 0; code < ZBXT_KIND_COUNT; ++code)
            for (int rec = 1; rec <= static_cast<int>(firsts.size()); ++rec) {
                zbxt_formula_input in;
                // The third field stays filled for pairs as well; the formula for two indicators
                // leaves it out.
                in.fields = {"z_num1", "z_num2", "z_num3"};
                in.three = n == 3;
                in.code = code;
                const int32_t v = evaluate_at(build_zbxt_formula(in), rec);
                SCOPED_TRACE(build_zbxt_formula(in) + " on record " + std::to_string(rec));
                EXPECT_GE(v, 0);
                EXPECT_LT(v, zbxt_label_count(code, n));
                EXPECT_EQ(zbxt_label(code, v, n), hand_label(code, rec, n));
            }
    // On the first record the previous periods are the record itself.
    zbxt_formula_input in;
    // three keeps its default, which has to mean three indicators. With two, 降降 would evaluate to
    // 3, and read as a label of three that is 升降降.
    in.fields = {"z_num1", "z_num2", "z_num3"};
    const std::pair<int, const char*> first_rows[] = {
        {16, "降降降"}, {18, "平平平"}, {10, "复复复"}, {12, "传传传"}};
    for (const auto& [code, text] : first_rows) {
        in.code = code;
        EXPECT_EQ(zbxt_label(code, evaluate_at(build_zbxt_formula(in), 1), 3), text);
    }
}

TEST(pattern_kinds, formula_and_legend) {
    use_layout(keno_layout);
    fill_work_dm(pattern_history());
    struct row {
        std::array<std::string, 3> fields;
        bool three;
        int32_t code;
        const char* formula;
        bool compiles;
    };
    // The code is the part of a field after the blanks, and several blanks do no harm. Empty
    // fields still produce a formula text; it is the compiler that refuses it.
    const row rows[] = {
        {{"z_num1", "z_num2", "z_num3"}, true, 0, "e_3zbxt(z_num1,z_num2,z_num3,0)", true},
        {{"百位 z_num1", "十位  z_num2", "z_num3"}, false, 5, "e_2zbxt(z_num1,z_num2,5)", true},
        {{"百位 z_num1", "十位 z_num2", "个位 z_num3"},
         true,
         22 + 10,
         "e_3zbxt(z_num1,z_num2,z_num3,32)",
         true},
        {{"z_num1", "", ""}, true, 0, "e_3zbxt(z_num1,,,0)", false},
    };
    for (const row& r : rows) {
        zbxt_formula_input in{r.fields, r.three, r.code};
        EXPECT_EQ(build_zbxt_formula(in), r.formula);
        EXPECT_EQ(compiles(r.formula), r.compiles) << r.formula;
    }
    // 和值 of the three indicators.
    EXPECT_EQ(evaluate_at("e_3zbxt(z_num1,z_num2,z_num3,32)", 2), 5 + 8 + 9);

    EXPECT_EQ(zbxt_legend(0, 2), "      0=  奇奇      1=  奇偶      2=  偶奇      3=  偶偶");
    EXPECT_EQ(zbxt_legend(1, 2), "      0=  两奇      1=  一奇一偶      2=  两偶");
    EXPECT_EQ(zbxt_legend(22, 3), "");
}

TEST(pattern_kinds, group_entries_fill_the_fields) {
    // Knows codes that begin with z_num and names them by the digits after that prefix. For others
    // it returns false, and the field then shows the bare code.
    const zbxt_name_lookup names = [](const std::string& code, std::string& name) {
        if (code.rfind("z_num", 0) != 0)
            return false;
        name = "第" + code.substr(5) + "位";
        return true;
    };
    using fields = std::array<std::string, 3>;
    struct row {
        const char* entry;
        fields expect;
    };
    // With a blank in the entry, the first word is the group's name and is dropped. Codes beyond
    // the third are ignored and missing ones leave their field empty.
    const row rows[] = {
        {"前三位 z_num1 z_num2   z_num3", {"第1位 z_num1", "第2位 z_num2", "第3位 z_num3"}},
        {"一个 z_num4", {"第4位 z_num4", "", ""}},
        {"未知 abc z_num2", {"abc", "第2位 z_num2", ""}},
        {"z_num1", {"第1位 z_num1", "", ""}}, // a text without a blank is kept whole
        {"多 a b c d e f g h i j k l", {"a", "b", "c"}},
        {"", {"", "", ""}},
    };
    for (const row& r : rows)
        EXPECT_EQ(zbxt_group_fields(r.entry, names), r.expect) << r.entry;
}

TEST(pattern_kinds, export_items_and_columns) {
    EXPECT_EQ(zbxt_value_items(0, 2),
              (std::vector<std::string>{"0=  奇奇", "1=  奇偶", "2=  偶奇", "3=  偶偶"}));
    EXPECT_EQ(zbxt_value_items(1, 3),
              (std::vector<std::string>{"0=  三奇", "1=  两奇一偶", "2=  一奇两偶", "3=  三偶"}));
    EXPECT_TRUE(zbxt_value_items(32, 3).empty());
    struct row {
        int32_t column, indicators, code;
    };
    // The patterns start at column indicators + 2 and each column stands for an ordered kind, so
    // the code is twice the distance: column 6 with three indicators gives (6 - 5) * 2 = 2.
    // Columns outside the eleven patterns give -1.
    const row rows[] = {{4, 2, 0},  {5, 3, 0},  {6, 3, 2},   {14, 2, 20}, {15, 3, 20},
                        {3, 2, -1}, {4, 3, -1}, {15, 2, -1}, {16, 3, -1}, {-1, 2, -1}};
    for (const row& r : rows)
        EXPECT_EQ(zbxt_column_code(r.column, r.indicators), r.code) << r.column << " " << r.indicators;
    EXPECT_EQ(zbxt_value_items(zbxt_column_code(6, 3), 3).size(), 8u);
}
