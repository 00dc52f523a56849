/*
 * Pins the label texts, font size and column count that value_list_labels gives for a range of
 * values, a play name and a number of positions. The labels helper keeps just the texts, so most
 * tests compare plain string lists, while the last one reads the whole look. pattern_text is also
 * called directly, to walk small tables from value 0 to one past their end.
 */
#include <gtest/gtest.h>

#include "combination/value_labels.h"

namespace {

using texts = std::vector<std::string>;

texts labels(int32_t from, int32_t to, const std::string& name, int32_t main_count) {
    return value_list_labels(from, to, name, main_count).labels;
}

TEST(value_labels, plain_padded_and_two_digit_labels) {
    EXPECT_EQ(labels(-1, 1, "和值", 5), (texts{"-1", "0", "1"}));
    EXPECT_EQ(labels(7, 8, "单选号码", 3), (texts{"007", "008"}));
    EXPECT_EQ(labels(7, 8, "前后二码", 3), (texts{"07", "08"}));
}

TEST(value_labels, pattern_tables_for_two_and_three_positions) {
    struct row {
        const char* name;
        int32_t main_count;
        texts want; // the values 0..size-1
    };
    const row rows[] = {
        {"单选奇偶", 2, {"奇奇", "奇偶", "偶奇", "偶偶"}},
        {"组选奇偶", 2, {"两奇", "一奇一偶", "两偶"}},
        {"组选大中小", 2, {"两大", "一大一中", "一大一小", "两中", "一中一小", "两小"}},
        {"组选质合", 3, {"三质", "两质一合", "一质两合", "三合"}},
        {"组选冷温热",
         3,
         {"三冷", "两冷一温", "两冷一热", "一冷两温", "一冷一温一热", "一冷两热", "三温", "两温一热",
          "一温两热", "三热"}},
        {"组选012路", 2, {"两0路", "一0路一1路", "一0路一2路", "两1路", "一1路一2路", "两2路"}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        // The index in want is the value passed, so the order of the texts in a row is part of
        // what is checked.
        for (size_t v = 0; v < r.want.size(); ++v)
            EXPECT_EQ(pattern_text(r.name, static_cast<int32_t>(v), r.main_count == 2 ? 2 : 3), r.want[v]);
        // The first value past a table gives an empty text: 组选奇偶 for two positions has the values
        // 0 to 2, so 3 gives "".
        EXPECT_EQ(pattern_text(r.name, static_cast<int32_t>(r.want.size()), r.main_count == 2 ? 2 : 3), "");
    }
    const texts three = labels(0, 26, "单选大中小", 3);
    // Three classes on three positions give 27 values, read as base 3 with the first position
    // weighing most: 3 is 0*9 + 1*3 + 0, hence 大中大.
    EXPECT_EQ(three.size(), 27u);
    EXPECT_EQ(three[0], "0=  大大大");
    EXPECT_EQ(three[1], "1=  大大中");
    EXPECT_EQ(three[3], "3=  大中大");
    EXPECT_EQ(three[26], "26=  小小小");
    EXPECT_EQ(labels(0, 1, "单选012路", 2), (texts{"0=  00", "1=  01"}));
    EXPECT_EQ(labels(0, 1, "单选升平降", 3)[1], "1=  升升平");
}

TEST(value_labels, the_first_pattern_name_in_the_name_decides) {
    EXPECT_EQ(labels(1, 1, "百位单选大小", 2), (texts{"1=  大小"}));
    // A value outside its table keeps the plain label.
    EXPECT_EQ(labels(3, 4, "百位单选大小", 2), (texts{"3=  小小", "4"}));
}

TEST(value_labels, group_numbers_mark_the_unordered_items) {
    const texts all = labels(0, 999, "组选号码", 3);
    EXPECT_EQ(all[0], "000");
    EXPECT_EQ(all[12], "012");
    // A number whose digits fall anywhere is marked: 010 drops from 1 to 0 and 998 from 9 to 8,
    // while 012 rises and 999 only repeats.
    EXPECT_EQ(all[10], "X");
    EXPECT_EQ(all[998], "X");
    EXPECT_EQ(all[999], "999");
    EXPECT_EQ(labels(0, 9, "单选号码", 3)[9], "009");
}

TEST(value_labels, font_size_and_columns_follow_the_width_and_the_style) {
    struct row {
        int32_t from, to;
        const char* name;
        int font, columns;
    };
    // The font shrinks with the count of values, both ends included: 0..149 is 150 values and gets
    // 14, one more gets 12. The two pattern names get 12 even for short ranges, and fewer columns.
    const row rows[] = {
        {5, 5, "", 20, 5},         {0, 9, "", 20, 5},   {0, 49, "", 18, 5},
        {0, 99, "", 16, 5},        {0, 149, "", 14, 5}, {0, 150, "", 12, 5},
        {0, 999, "", 12, 5},       {0, 1000, "", 8, 5}, {0, 26, "单选大中小", 12, 2},
        {0, 9, "组选奇偶", 12, 1},
    };
    for (const row& r : rows) {
        const value_list_look look = value_list_labels(r.from, r.to, r.name, 3);
        EXPECT_EQ(look.font_size, r.font) << r.from << ".." << r.to << r.name;
        EXPECT_EQ(look.columns, r.columns) << r.from << ".." << r.to << r.name;
    }
}

} // namespace
