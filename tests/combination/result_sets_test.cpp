/*
 * Combines bet files as sets and loads the outcome into the result table. run_set_operation takes
 * the files from left to right and returns the remaining entries as text joined by "\n" with their
 * count; load_zh_bet_lines then turns such text into rows. Small files pin each operation by hand.
 * Large random files are compared with by_definition, a slow and plain model built on entries_of,
 * so a faster reading of the files must give the same entries in the same order.
 */
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "combination/result_file.h"
#include "combination/result_sets.h"
#include "core/globals.h"
#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "core/text/text_list.h"
#include "workbench_fixture.h"

namespace {

constexpr kind_layout five_of_35{5, 0, 1, 35, 0, 0};
constexpr kind_layout three_digits{3, 0, 0, 9, 0, 0};

using lines = std::vector<std::string>;

// The lines are copied out of the views, so the result stays valid when the text passed in was a
// temporary.
lines split(const std::string& text) {
    lines out;
    for (std::string_view line : text_lines(text))
        out.emplace_back(line);
    return out;
}

class result_sets_test : public workbench_test {
public:
    // The bytes go to disk unchanged, so tests can write GBK text and odd line ends. A name used
    // again in the same test replaces the earlier file.
    std::string file(const std::string& name, const std::string& text) {
        const std::string path = folder.file(name);
        write_file_atomic(path, text);
        return path;
    }
};

TEST_F(result_sets_test, two_files_combine_under_each_operation) {
    const std::string a = file("a.txt", "a\r\nb\r\nb\r\nc\r\n");
    const std::string b = file("b.txt", "b\r\nc\r\nd\r\n");
    // The first file is a b b c and the second b c d. Intersecting and subtracting keep or drop
    // the first file's lines with their repeats, uniting appends only the d it lacks, and adding
    // appends the whole second file.
    const std::pair<zh_set_op, lines> cases[] = {
        {zh_set_op::intersect, {"b", "b", "c"}},
        {zh_set_op::unite, {"a", "b", "b", "c", "d"}},
        {zh_set_op::subtract, {"a"}},
        {zh_set_op::add, {"a", "b", "b", "c", "b", "c", "d"}},
    };
    for (const auto& [op, expected] : cases) {
        zh_set_result result;
        ASSERT_TRUE(run_set_operation({a, b}, op, true, 5, result));
        EXPECT_EQ(split(result.text), expected);
        EXPECT_EQ(result.count, static_cast<int32_t>(expected.size()));
        // One file alone has nothing to be combined with, so each operation returns it unchanged,
        // repeats included. The used result object must be overwritten, not appended to.
        ASSERT_TRUE(run_set_operation({a}, op, true, 5, result));
        EXPECT_EQ(split(result.text), (lines{"a", "b", "b", "c"}));
    }
    EXPECT_TRUE(log.texts.empty());
}

TEST_F(result_sets_test, lines_match_as_typed_but_for_ascii_case) {
    std::vector<std::string_view> a{"01 02 03", "Ab", "x", ""};
    // The first list is changed in place and keeps its own spelling, "Ab" and not "aB". "01 02 03"
    // is dropped because the other side has a trailing blank, and an empty line matches an empty
    // line.
    combine_entries(a, {"01 02 03 ", "aB", "X", ""}, zh_set_op::intersect);
    EXPECT_EQ(a, (std::vector<std::string_view>{"Ab", "x", ""}));
}

// The entries of a file's bytes, one at a time: number games its decoded lines, digit games its
// runs of exactly `digits` digits.
lines entries_of(const std::string& bytes, bool lotto, int32_t digits) {
    // Decoding comes before splitting, so the model compares the same UTF-8 text that the
    // operations return.
    const lines all = split(gbk_to_utf8_lenient(bytes));
    if (lotto)
        return all;
    lines bets;
    for (const std::string& line : all) {
        // The run starts afresh on each line, so digits never join across a line end.
        std::string run;
        // The added blank closes a run that reaches the end of the line; without it the last bet
        // would be lost.
        for (char c : line + " ") {
            if (c >= '0' && c <= '9') {
                run += c;
                continue;
            }
            // Only an exact length counts: with three digits, 4567 gives nothing, not 456.
            if (static_cast<int32_t>(run.size()) == digits)
                bets.push_back(run);
            run.clear();
        }
    }
    return bets;
}

// What the operations mean, entry by entry over the whole texts, for the large files below.
lines by_definition(const std::vector<std::string>& texts, zh_set_op op, bool lotto = true,
                    int32_t digits = 3) {
    const auto key = [](std::string_view e) { return lower_ascii(e); };
    lines a = entries_of(texts[0], lotto, digits);
    // Each further file is applied to what the earlier ones left, so with three files subtracting
    // means first minus second minus third.
    for (size_t f = 1; f < texts.size(); ++f) {
        const lines b = entries_of(texts[f], lotto, digits);
        std::set<std::string> in_b;
        for (const std::string& e : b)
            in_b.insert(key(e));
        if (op == zh_set_op::intersect || op == zh_set_op::subtract) {
            // The count in a set is 0 or 1. Intersecting erases entries whose count is not 1, and
            // subtracting erases those whose count is not 0.
            std::erase_if(
                a, [&](const std::string& e) { return in_b.count(key(e)) != (op == zh_set_op::intersect); });
        } else if (op == zh_set_op::add) {
            a.insert(a.end(), b.begin(), b.end());
        } else {
            // The set grows while b is read, so an entry repeated within b is appended once, in
            // its first spelling. Repeats already in a stay.
            std::set<std::string> in_a;
            for (const std::string& e : a)
                in_a.insert(key(e));
            for (const std::string& e : b)
                if (in_a.insert(key(e)).second)
                    a.push_back(e);
        }
    }
    return a;
}

// Files large enough to be read in several chunks, with repeats, CRLF and LF line ends, a
// trailing blank, empty lines, lines of 31 characters and a last line with or without its line
// end; the middle file of each run also has lines of one odd kind. Every operation over the three
// files gives what it means.
TEST_F(result_sets_test, large_files_combine_as_the_definition_says) {
    struct odd_kind {
        const char* name;
        std::vector<std::string> odd; // added to some lines
        bool lf = false;              // every line ends in "\n" alone
    };
    // A base line such as "10 11 12" has 8 characters, so adding a blank and 23 sevens makes
    // exactly 32, one more than the longest line of the ordinary files. The list below is turned
    // into one middle file per kind, and the trace names the kind that failed.
    const odd_kind odd_kinds[] = {
        {"none", {}},
        {"32 characters and more", {" " + std::string(23, '7'), " 10 11 12 13 14 15 16 17 18"}},
        {"letters in both cases", {"a", "A", " b"}},
        {"Chinese", {"\xD6\xD0", " \xB5\xDA"}},
        {"a carriage return inside", {"\r5", "\r 5"}, true},
        {"a doubled carriage return", {"\r"}},
    };
    // The fixed seed makes a failure repeatable with the same standard library.
    std::mt19937 rng(59);
    const auto roll = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const auto random_text = [&](const std::vector<std::string>& odd, bool lf) {
        std::string text;
        // Three numbers from 10 to 24 give 3375 combinations, so 30000 lines repeat each about
        // nine times and the files share most of their lines.
        for (int i = 0; i < 30000; ++i) {
            std::string line;
            for (int p = 0; p < 3; ++p)
                line += (p ? " " : "") + std::to_string(10 + roll(0, 14));
            // Each twist falls on about one line in 200, some 150 lines a file.
            const int twist = roll(0, 199);
            if (twist == 0)
                line += " ";
            else if (twist == 1)
                line.clear();
            else if (twist == 2)
                line += " " + std::string(22, '7');
            else if (twist == 3 && !odd.empty())
                line += odd[static_cast<size_t>(roll(0, static_cast<int>(odd.size()) - 1))];
            // The roll comes before the test of lf, so it is drawn either way and the random
            // sequence does not depend on that flag. Otherwise three lines in four end in CRLF.
            text += line + (roll(0, 3) && !lf ? "\r\n" : "\n");
        }
        // Half of the texts end in a line without "\n", and half of those end in a bare carriage
        // return.
        if (roll(0, 1))
            text += "10 11 " + std::to_string(10 + roll(0, 14)) + (roll(0, 1) ? "\r" : "");
        return text;
    };
    for (const odd_kind& kind : odd_kinds) {
        SCOPED_TRACE(kind.name);
        const std::vector<std::string> texts{random_text({}, false), random_text(kind.odd, kind.lf),
                                             random_text({}, false)};
        const std::vector<std::string> files{file("a.txt", texts[0]), file("b.txt", texts[1]),
                                             file("c.txt", texts[2])};
        for (zh_set_op op : {zh_set_op::intersect, zh_set_op::unite, zh_set_op::subtract, zh_set_op::add}) {
            zh_set_result result;
            ASSERT_TRUE(run_set_operation(files, op, true, 3, result));
            const lines expected = by_definition(texts, op);
            EXPECT_EQ(result.count, static_cast<int32_t>(expected.size()));
            // The line ends stand between entries and not after the last, so this checks the exact
            // text, not just its lines.
            std::string joined;
            for (size_t i = 0; i < expected.size(); ++i)
                joined += (i ? "\n" : "") + expected[i];
            // Comparing inside EXPECT_TRUE keeps a failure short; EXPECT_EQ would print both large
            // texts.
            EXPECT_TRUE(result.text == joined) << static_cast<int>(op);
        }
    }
    EXPECT_TRUE(log.texts.empty());
}

// Digit files of several bets a line, runs of other lengths among them, some with Chinese text.
TEST_F(result_sets_test, large_digit_files_combine_bet_by_bet_as_the_definition_says) {
    std::mt19937 rng(60);
    const auto roll = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const auto random_text = [&](bool chinese) {
        std::string text;
        for (int i = 0; i < 20000; ++i) {
            // One bet in ten is drawn from up to 99999 and the others from up to 999. No zeros are
            // put in front, so 7 or 42 stays short and must be skipped just like 4567.
            for (int bet = roll(1, 4); bet > 0; --bet)
                text += std::to_string(roll(0, roll(0, 9) ? 999 : 99999)) + (roll(0, 2) ? " " : ",");
            if (chinese && roll(0, 99) == 0)
                text += "\xB5\xDA1\xD7\xE9";
            text += "\r\n";
        }
        return text;
    };
    for (bool chinese : {false, true}) {
        const std::vector<std::string> texts{random_text(chinese), random_text(false)};
        const std::vector<std::string> files{file("a.txt", texts[0]), file("b.txt", texts[1])};
        for (zh_set_op op : {zh_set_op::intersect, zh_set_op::unite, zh_set_op::subtract, zh_set_op::add}) {
            zh_set_result result;
            ASSERT_TRUE(run_set_operation(files, op, false, 3, result));
            const lines expected = by_definition(texts, op, false, 3);
            EXPECT_EQ(result.count, static_cast<int32_t>(expected.size()));
            // Both sides are compared as bets in order, so where the source files broke their
            // lines makes no difference.
            EXPECT_TRUE(split(result.text) == expected) << static_cast<int>(op);
        }
    }
    EXPECT_TRUE(log.texts.empty());
}

TEST_F(result_sets_test, a_missing_file_stops_the_run_and_keeps_the_result) {
    const std::string a = file("a.txt", "01 02\r\n");
    // The result starts with content, so an operation that cleared it or stored the first file
    // before finding the second one absent would be caught.
    zh_set_result result{"kept", 1};
    EXPECT_FALSE(run_set_operation({a, folder.file("none.txt")}, zh_set_op::add, true, 5, result));
    EXPECT_EQ(result.text, "kept");
    EXPECT_EQ(log.texts, (lines{"文件" + folder.file("none.txt") + "不存在！"}));
}

TEST_F(result_sets_test, digit_files_are_combined_bet_by_bet) {
    // The first file has eleven bets of three digits, as 22 and 3333 do not count. Three of them
    // are in the second file, which leaves 3 for the intersection and 11 - 3 = 8 for the
    // subtraction.
    const std::string a = file("a.txt", "123 456 789 012 345 678 901 234 567 890\r\n111 22 3333\r\n");
    const std::string b = file("b.txt", "456\r\n890 111\r\n");
    zh_set_result result;
    ASSERT_TRUE(run_set_operation({a, b}, zh_set_op::intersect, false, 3, result));
    EXPECT_EQ(result.text, "456\n890\n111");
    ASSERT_TRUE(run_set_operation({a, b}, zh_set_op::subtract, false, 3, result));
    EXPECT_EQ(result.count, 8);
}

TEST_F(result_sets_test, the_result_lines_become_the_table_or_nothing_changes) {
    use_kind(five_of_35);
    set_result_rows({{9, 9, 9, 9, 9}});
    // An empty line between bets is refused here, whereas the file reader passes over it. The good
    // first line must not replace the table.
    EXPECT_FALSE(load_zh_bet_lines("01 02 03 04 05\n\n06 07 08 09 10", true));
    EXPECT_EQ(log.texts, (lines{"第2行：没有组号，未载入，投注结果未改变。"}));
    EXPECT_EQ(result_rows(5), (lines{"09 09 09 09 09"}));
    zh_view.result_page = 4;
    ASSERT_TRUE(load_zh_bet_lines("01 02 03 04 05\n06 07 08 09 10", true));
    EXPECT_EQ(result_rows(5), (lines{"01 02 03 04 05", "06 07 08 09 10"}));
    EXPECT_EQ(zh_view.result_page, 1);
    EXPECT_TRUE(zh_zq.b_contfilter_enabled);

    // The play has to change before digit lines are loaded, since "305" then stands for the three
    // digits 3, 0 and 5.
    use_kind(three_digits, false);
    ASSERT_TRUE(load_zh_bet_lines("305\n998", false));
    EXPECT_EQ(result_rows(3), (lines{"03 00 05", "09 09 08"}));
}

} // namespace
