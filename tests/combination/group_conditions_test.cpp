/*
 * Checks the text form of number groups and tail groups: reading lines into conditions, writing
 * them back, list wording, hit counting, editor rewrites, the condition table and its files. A
 * line holds numbers, a separator and accepted hit counts, with optional marks behind them, and
 * the group kind decides the number range and the width of the written digits. Reading checks only
 * the grammar and fixed limits; whether a bet of the current kind can hold the group is a separate
 * step that needs the kind to be set first. Reading many lines and storing many rows both work on
 * the whole list or not at all.
 */
#include <filesystem>
#include <gtest/gtest.h>

#include "combination/group_conditions.h"
#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "workbench_fixture.h"

namespace {

std::vector<int32_t> numbers_of(const tzh_group_cond& g) {
    std::vector<int32_t> out;
    // The numbers sit in slots 1 to n, so slot 0 is skipped.
    for (int i = 1; i <= g.n; ++i)
        out.push_back(g.numbers[static_cast<size_t>(i)]);
    return out;
}

// Builds a condition directly, without the reader, so the tests can compare against values that
// did not pass through the code under test. Nothing is checked here, neither ranges nor repeated
// numbers.
tzh_group_cond group(const std::vector<int>& numbers, const std::vector<int32_t>& hits, bool tolerant = false,
                     uint8_t option = 0) {
    tzh_group_cond g;
    for (int v : numbers)
        g.numbers[++g.n] = static_cast<uint8_t>(v);
    g.values = hits;
    g.fault_tolerant = tolerant ? 1 : 0;
    g.option = option;
    return g;
}

struct grammar_case {
    const char* line;
    group_kind kind;
    std::vector<int32_t> numbers;
    std::vector<int32_t> hits;
    uint8_t tolerant;
    uint8_t option;
};

TEST(group_conditions, grammar_reads_rows) {
    // Ranges are expanded on both sides: "1-3 7=0-1" gives the numbers 1 2 3 7 and the hits 0 1.
    // Text after the tolerance mark is ignored, and the mark needs no blank before it.
    const grammar_case cases[] = {
        {"01 02:3", group_kind::number, {1, 2}, {3}, 0, 0},
        {"01 02=3", group_kind::number, {1, 2}, {3}, 0, 0},
        {"  1-3 7=0-1  ", group_kind::number, {1, 2, 3, 7}, {0, 1}, 0, 0},
        {"01 02=1 容错", group_kind::number, {1, 2}, {1}, 1, 0},
        {"01 02=1容错abc", group_kind::number, {1, 2}, {1}, 1, 0},
        {"0 5=1 2 不计相同 容错", group_kind::tail, {0, 5}, {1, 2}, 1, 1},
        {"0 5=1 2", group_kind::tail, {0, 5}, {1, 2}, 0, 0},
    };
    for (const grammar_case& c : cases) {
        SCOPED_TRACE(c.line);
        const group_line_read r = read_group_line(c.line, c.kind);
        ASSERT_EQ(r.state, group_line_read::status::row) << r.error;
        EXPECT_EQ(numbers_of(r.row), c.numbers);
        EXPECT_EQ(r.row.values, c.hits);
        EXPECT_EQ(r.row.fault_tolerant, c.tolerant);
        EXPECT_EQ(r.row.option, c.option);
    }
}

TEST(group_conditions, grammar_errors_name_the_line) {
    // Gives 81 numbers, 0 to 80, in one group.
    std::string many;
    for (int i = 0; i <= 80; ++i)
        many += std::to_string(i) + " ";
    const std::pair<std::string, group_kind> bad[] = {
        {"01 02 3", group_kind::number}, {"01 a2=3", group_kind::number}, {many + "=1", group_kind::number},
        {"81=1", group_kind::number},    {"3 10=1", group_kind::tail},    {"1=0-2001", group_kind::number},
    };
    for (const auto& [line, kind] : bad) {
        SCOPED_TRACE(line);
        // Blank lines count for the line number, so the bad line is the third even though only one
        // row comes before it. That good row is dropped too: after an error the caller gets no
        // rows.
        const group_lines_read r = read_group_lines({"", "01=1", line}, kind);
        EXPECT_TRUE(r.rows.empty());
        EXPECT_EQ(r.error.rfind("第3行", 0), 0u) << r.error;
    }
    EXPECT_EQ(read_group_lines({"01 02 3"}, group_kind::number).error, "第1行没有=或:作为分隔符");
    // A letter among the numbers is reported like a missing separator.
    EXPECT_EQ(read_group_lines({"01 a2=3"}, group_kind::number).error, "第1行没有=或:作为分隔符");
    // Lines that are empty or hold only blanks are skipped without an error, so four lines give
    // two rows.
    const group_lines_read ok = read_group_lines({"", "01=1", "  ", "02=0"}, group_kind::number);
    EXPECT_EQ(ok.rows.size(), 2u);
    EXPECT_TRUE(ok.error.empty());
}

TEST(group_conditions, written_forms_read_back) {
    const std::pair<tzh_group_cond, group_kind> rows[] = {
        {group({5, 12, 33}, {0, 1}, true), group_kind::number},
        {group({0, 5}, {1, 2}, true, 1), group_kind::tail},
        {group({7}, {2}), group_kind::number},
    };
    // Numbers are written with two digits and tails with one. The separator is "=" in both forms,
    // and the mark for equal tails comes before the tolerance mark.
    EXPECT_EQ(written_group_line(rows[0].first, rows[0].second), "05 12 33=0 1 容错");
    EXPECT_EQ(written_group_line(rows[1].first, rows[1].second), "0 5=1 2 不计相同 容错");
    EXPECT_EQ(written_group_line(rows[2].first, rows[2].second), "07=2");
    for (const auto& [g, kind] : rows) {
        const group_line_read r = read_group_line(written_group_line(g, kind), kind);
        ASSERT_EQ(r.state, group_line_read::status::row);
        EXPECT_EQ(numbers_of(r.row), numbers_of(g));
        EXPECT_EQ(r.row.values, g.values);
        EXPECT_EQ(r.row.fault_tolerant, g.fault_tolerant);
        EXPECT_EQ(r.row.option, g.option);
    }
}

TEST(group_conditions, list_lines) {
    EXPECT_EQ(number_group_list_line(group({5, 12}, {0, 1}, true)), "号码组: 05 12 ;命中个数: 0 1 容错");
    EXPECT_EQ(number_group_list_line(group({5}, {2})), "号码组: 05 ;命中个数: 2 ");
    const tzh_group_cond t = group({0, 5}, {1}, true, 1);
    EXPECT_EQ(tail_group_list_line(t), "尾号组: 0 5 ;命中个数: 1 容错(重复号码不累加)");
    // The flag switches both the label and the wording in brackets. Neither form equals the list
    // line above, which joins the tail label with the number wording, so the three texts must not
    // be merged.
    EXPECT_EQ(tail_group_refill_line(t, true), "尾号组: 0 5 ;命中个数: 1 容错(重复尾数不累加)");
    EXPECT_EQ(tail_group_refill_line(t, false), "号码组: 0 5 ;命中个数: 1 容错(重复号码不累加)");
    EXPECT_EQ(tail_group_list_line(group({3}, {0})), "尾号组: 3 ;命中个数: 0 ");
}

TEST(group_conditions, hits_as_the_kernel_counts) {
    // Slot 0 is not part of the draw; the numbers start at slot 1 and the last argument is their
    // count.
    const uint8_t draw[] = {0, 11, 21, 31, 40};
    // The tails of the draw are 1, 1, 1 and 0. With option 1 equal tails count once, giving 1 hit;
    // without it all three count, giving 3.
    EXPECT_EQ(group_hits(group({1, 6}, {1}, false, 1), group_kind::tail, draw, 4), 1);
    EXPECT_EQ(group_hits(group({1, 6}, {1}), group_kind::tail, draw, 4), 3);
    EXPECT_EQ(group_hits(group({11, 40, 50}, {1}), group_kind::number, draw, 4), 2);
    // A digit game stores the digit the item shows, so "02" meets the drawn digit 2 only.
    const uint8_t digits[] = {0, 2, 1, 0};
    EXPECT_EQ(group_hits(group({2}, {1}), group_kind::number, digits, 3), 1);
    // The drawn digits are 2, 1, 0. Were the unused slot 0 read as a digit, the group {0} would
    // get 2 hits instead of 1.
    EXPECT_EQ(group_hits(group({0}, {1}), group_kind::number, digits, 3), 1);
    EXPECT_EQ(group_hits(group({3}, {1}), group_kind::number, digits, 3), 0);
}

TEST(group_conditions, editor_rewrites) {
    std::vector<std::string> lines = drop_blank_lines({"05 12=0 1 容错", "  ", "1 2:3", ""});
    ASSERT_EQ(lines.size(), 2u);
    const std::vector<std::string> before = lines;
    // Returns 0 when all lines were swapped. The marks move along with the hit side and each line
    // keeps its own separator, so a second swap restores the text exactly.
    EXPECT_EQ(swap_group_sides(lines), 0);
    EXPECT_EQ(lines, (std::vector<std::string>{"0 1 容错=05 12", "3:1 2"}));
    EXPECT_EQ(swap_group_sides(lines), 0);
    EXPECT_EQ(lines, before);

    std::vector<std::string> bad = {"1=2", "3 4", "5=6"};
    // Returns the number, from 1, of the first line without a separator. Lines before it are
    // already swapped and those after it are untouched, so a caller that wants the old text has to
    // keep a copy.
    EXPECT_EQ(swap_group_sides(bad), 2);
    EXPECT_EQ(bad, (std::vector<std::string>{"2=1", "3 4", "5=6"}));

    std::vector<std::string> u = {"05 12=0 1 容错", "1 2:3", "07"};
    // Replaces only the hit counts: the tolerance mark and the separator stay, and a line without
    // a separator gets "=".
    unify_hit_counts(u, "2 3");
    EXPECT_EQ(u, (std::vector<std::string>{"05 12=2 3 容错", "1 2:2 3", "07=2 3"}));

    std::vector<std::string> f = {"01=1", "02=1 容错"};
    // A line that already has the mark must not get a second one.
    mark_all_tolerant(f);
    EXPECT_EQ(f, (std::vector<std::string>{"01=1 容错", "02=1 容错"}));
    unmark_all_tolerant(f);
    EXPECT_EQ(f, (std::vector<std::string>{"01=1", "02=1"}));
}

TEST(group_conditions, store_rows_all_or_nothing) {
    clear_zh_wsset();
    EXPECT_EQ(store_group_rows(zh_wsset, {group({1}, {1}), group({2}, {1})}, false, group_kind::tail), "");
    EXPECT_EQ(zh_wsset.count, 2);
    const std::vector<tzh_group_cond> many(499, group({3}, {0}));
    // The flag true appends: 2 + 499 = 501 is over the limit of 500, so nothing is stored. With
    // false the same 499 rows replace the two and fit.
    EXPECT_EQ(store_group_rows(zh_wsset, many, true, group_kind::tail), "最多可添加500个出号条件");
    EXPECT_EQ(zh_wsset.count, 2);
    EXPECT_EQ(store_group_rows(zh_wsset, many, false, group_kind::tail), "");
    EXPECT_EQ(zh_wsset.count, 499);
    EXPECT_EQ(store_group_rows(zh_wsset, {}, false, group_kind::tail), "");
    EXPECT_EQ(zh_wsset.count, 0);
    // Storing an empty list must also clear the old rows, not only set the count to 0.
    EXPECT_EQ(zh_wsset.rows[1].n, 0);
    EXPECT_EQ(group_table_full_message(group_kind::number), "最多可添加1000个自设条件");
}

TEST(group_conditions, files_are_gbk_crlf) {
    const std::string path = (std::filesystem::temp_directory_path() / "group_conditions_test.chs").string();
    write_group_file(path, {"05 12=0 1 容错", "07=2"});
    // The strings are UTF-8 in memory and GBK on disk, with CRLF after every line, the last
    // included. The bytes are compared because reading back alone would not reveal a wrong
    // encoding used both ways.
    EXPECT_EQ(read_file_bytes(path), utf8_to_gbk("05 12=0 1 容错\r\n07=2\r\n"));
    EXPECT_EQ(read_group_file(path), (std::vector<std::string>{"05 12=0 1 容错", "07=2"}));
    std::filesystem::remove(path);
}

} // namespace

namespace {
class group_writeback_test : public workbench_test {};
} // namespace

// The editor's write-back refuses a group that no bet can hold, naming the line and the number.
TEST_F(group_writeback_test, a_number_outside_the_kind_or_given_twice_is_refused) {
    // The allowed range, 01 to 35 with both ends included, comes from the kind, so it has to be
    // set before the check.
    use_kind(kind_layout{5, 0, 1, 35, 0, 0});
    struct row {
        const char* line;
        const char* message;
    };
    const row rows[] = {
        {"01 35=1", ""},
        {"00 05=1", "第2行的号码00超出本彩种的号码范围01-35"},
        {"05 36=1 容错", "第2行的号码36超出本彩种的号码范围01-35"},
        {"05 05=1", "第2行的号码05重复"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.line);
        const group_lines_read read = read_group_lines({"01 02=1", r.line}, group_kind::number);
        ASSERT_TRUE(read.error.empty());
        EXPECT_EQ(unplayable_group_message(read.rows), r.message);
    }
}
