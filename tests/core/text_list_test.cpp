#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/text/text_list.h"

TEST(text_list, split_delimited_follows_the_list_rule) {
    using items = std::vector<std::string>;
    struct split_case {
        std::string text;
        char delimiter;
        items expected;
    };
    const std::vector<split_case> cases = {
        {"", '\\', {}},
        {"   ", '\\', {}},
        {"a\\b\\c", '\\', {"a", "b", "c"}},
        // Blanks and control characters end an item; runs of them give no empty items.
        {"1 2,3", '\\', {"1", "2,3"}},
        {"a  b\tc\r\nd", '\\', {"a", "b", "c", "d"}},
        {"  a \\ b  ", '\\', {"a", "b"}},
        // Adjacent delimiters give empty items.
        {"a\\\\b", '\\', {"a", "", "b"}},
        {"a\\ \\b", '\\', {"a", "", "b"}},
        {"\\a", '\\', {"", "a"}},
        // A delimiter at the very end adds one empty item; blanks after it do not.
        {"a\\", '\\', {"a", ""}},
        {"\\", '\\', {"", ""}},
        {"a\\ ", '\\', {"a"}},
        // Quoted items keep their blanks and delimiters and lose their quotes.
        {"\"a b\"\\c", '\\', {"a b", "c"}},
        {"\"x\\y\" \\ z", '\\', {"x\\y", "z"}},
        {"\"say \"\"hi\"\"\"", '\\', {"say \"hi\""}},
        {"\"\"\\a", '\\', {"", "a"}},
        {"\"open end", '\\', {"open end"}},
        {"\"ab\"cd", '\\', {"ab", "cd"}},
        {"a\"b", '\\', {"a\"b"}},
        // Other delimiters; non-ASCII text is ordinary text.
        {"1@5@abs(x)@", '@', {"1", "5", "abs(x)", ""}},
        {"06,07,20", ',', {"06", "07", "20"}},
        {"金\\木 水", '\\', {"金", "木", "水"}},
        {std::string("a\\b\0\\c", 6), '\\', {"a", "b"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(split_delimited(c.text, c.delimiter), c.expected) << c.text;
}

TEST(text_list, nineteen_delimiters_give_twenty_empty_items) {
    const auto list = split_delimited(std::string(19, '\\'), '\\');
    EXPECT_EQ(list, std::vector<std::string>(20, ""));
}

TEST(text_list, joined_items_split_back_whole) {
    const std::vector<std::vector<std::string>> lists = {
        {"a", "b"},
        {"with blank", "tab\there", "back\\slash", "\"quoted\"", "a\"b", ""},
        {"", "", ""},
        {"统计 结果：", "x"},
        {" lead", "trail ", "line\r\nbreak"},
    };
    for (const auto& items : lists)
        EXPECT_EQ(split_delimited(join_delimited(items, '\\'), '\\'), items) << join_delimited(items, '\\');
    // Plain items keep their old form; only those that would not come back are quoted.
    EXPECT_EQ(join_delimited({"z_hz", "100", ""}, '\\'), "z_hz\\100\\");
    EXPECT_EQ(join_delimited({"a b", "c\\d", "e\"f"}, '\\'), "\"a b\"\\\"c\\d\"\\\"e\"\"f\"");
    EXPECT_EQ(quote_delimited_item("a@b", '@'), "\"a@b\"");
}

TEST(text_list, lines_and_trimming) {
    EXPECT_EQ(text_lines("a\r\nb\n\r\nc"), (std::vector<std::string_view>{"a", "b", "", "c"}));
    EXPECT_EQ(text_lines("a\r\n"), std::vector<std::string_view>{"a"});
    EXPECT_TRUE(text_lines("").empty());
    EXPECT_EQ(trim_text("\t a b \x01\r"), "a b");
}
