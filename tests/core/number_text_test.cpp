/*
 * Pins down the small number and text helpers with tables of input and expected result: padding,
 * sorting part of a vector, reading typed number lists and writing numerals. Bad characters and
 * oversized numbers raise convert_error, while a count or a list beyond its limit raises
 * range_error.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/text/number_text.h"

TEST(number_text, format_two_digits_and_pad_text) {
    // Only a single digit gets a zero in front; -3 already fills two characters.
    const std::vector<std::pair<int32_t, std::string>> two = {
        {7, "07"}, {0, "00"}, {12, "12"}, {-3, "-3"}, {100, "100"}, {INT32_MIN, "-2147483648"}};
    for (const auto& [n, text] : two)
        EXPECT_EQ(format_two_digits(n), text);

    struct pad_case {
        std::string s, filler;
        int32_t length;
        bool right;
        std::string result;
    };
    // The filler is added whole once for each missing byte, so "ab" for two missing bytes gives
    // "abab7", longer than the length asked for. Text that is already long enough, or a negative
    // length, changes nothing.
    const std::vector<pad_case> pads = {
        {"7", "0", 3, false, "007"},
        {"7", "ab", 3, false, "abab7"},
        {"7", "0", 3, true, "700"},
        {"123", "0", 3, false, "123"},
        {"12345", "0", 3, false, "12345"},
        {"", "-", 2, true, "--"},
        {"x", "0", -5, false, "x"},
        // Length counts bytes: one Chinese character is three UTF-8 bytes.
        {"中", " ", 4, true, "中 "},
    };
    for (const auto& c : pads)
        EXPECT_EQ(pad_text(c.s, c.filler, c.length, c.right), c.result) << c.s << "/" << c.filler;
}

TEST(number_text, integer_sorts_cover_their_range_only) {
    int32_t a = 1, b = 2;
    swap_ints(a, b);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);

    // Only elements 1 to 3 are sorted; the 99 at index 0 and the last 0 must not move. A count of
    // 5 would need index 5, which a vector of five elements lacks.
    std::vector<int32_t> one_based = {99, 5, -1, 3, 0};
    sort_ints_1based(one_based, 3);
    EXPECT_EQ(one_based, (std::vector<int32_t>{99, -1, 3, 5, 0}));
    sort_ints_1based(one_based, 1);
    sort_ints_1based(one_based, 0);
    EXPECT_EQ(one_based, (std::vector<int32_t>{99, -1, 3, 5, 0}));
    EXPECT_THROW(sort_ints_1based(one_based, 5), range_error);

    std::vector<int32_t> zero_based = {4, 2, 9, 1};
    sort_ints(zero_based, 3);
    EXPECT_EQ(zero_based, (std::vector<int32_t>{2, 4, 9, 1}));
    sort_ints(zero_based, 4);
    EXPECT_EQ(zero_based, (std::vector<int32_t>{1, 2, 4, 9}));
    EXPECT_THROW(sort_ints(zero_based, 5), range_error);
}

TEST(number_text, parse_number_list_expands_ranges_as_typed) {
    struct parse_case {
        std::string text;
        std::vector<int32_t> numbers;
    };
    // The result comes out sorted, whatever the order typed, and repeated numbers stay. A blank
    // breaks a range, so "5 -9" is just 5 and 9, and an open end as in "5-" is ignored. In "1-3-5"
    // the 3 ends one range and starts the next but appears once.
    const std::vector<parse_case> cases = {
        {"03 05-07 12", {3, 5, 6, 7, 12}},
        {"9-12 3", {3, 9, 10, 11, 12}},
        {"5 -9", {5, 9}},
        {"5-9", {5, 6, 7, 8, 9}},
        {"1,3-5,8", {1, 3, 4, 5, 8}},
        {"12-9", {9, 10, 11, 12}},
        {"1-3-5", {1, 2, 3, 4, 5}},
        {"5-", {5}},
        {"-5", {5}},
        {"  ", {}},
        {"", {}},
        {"8 8 1", {1, 8, 8}},
        {"1-1", {1, 1}},
        {"07/08.09", {7, 8, 9}},
        {"  20,\t1  ", {1, 20}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parse_number_list(c.text), c.numbers) << c.text;

    for (const char* bad : {"1 2a 3", "x", "3-五", "1:2"})
        EXPECT_THROW(parse_number_list(bad), convert_error) << bad;
    EXPECT_THROW(parse_number_list("99999999999"), convert_error);
    // At most 2001 numbers come out.
    EXPECT_EQ(parse_number_list("1-2001").size(), 2001u);
    // 0 to 2001 is 2002 numbers, one over the limit.
    EXPECT_THROW(parse_number_list("0-2001"), range_error);
    EXPECT_THROW(parse_number_list("1-2000000000"), range_error);
}

TEST(number_text, pad_number_and_chinese_numeral) {
    struct pad_case {
        int32_t n, width;
        bool blank;
        // The last width characters are kept, so 12345 in width 3 becomes 345. The minus sign
        // counts as a character and the filler goes before it: "0-4".
        std::string text;
    } pads[] = {{7, 3, false, "007"},     {7, 3, true, "  7"}, {5, 2, true, " 5"},
                {12345, 3, false, "345"}, {5, 0, false, ""},   {-4, 3, false, "0-4"}};
    for (const pad_case& c : pads)
        EXPECT_EQ(pad_number(c.n, c.width, c.blank), c.text) << c.n << " " << c.width;

    const std::vector<std::pair<int32_t, std::string>> numerals = {
        {0, "0"}, {1, "一"}, {10, "十"}, {11, "十一"}, {15, "十五"}, {16, "keep"}, {-1, "keep"}};
    for (const auto& [n, text] : numerals) {
        // Numbers outside 0 to 15 leave the output as it was, which the preset text makes visible.
        std::string out = "keep";
        chinese_numeral(n, out);
        EXPECT_EQ(out, text) << n;
    }
}
