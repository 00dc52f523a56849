/*
 * Writes result tables to files and reads them back, checking the exact bytes on the way out and
 * the rows, counts and view settings on the way in. A test picks a play with use_kind, fills the
 * global zh_result through set_result_rows, and then saves, loads, copies or prints it. The parser
 * is also run on its own, where its returned list is checked and the global table plays no part.
 * Refused loads are checked through the log and through the table, which must keep its old rows.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "combination/result_file.h"
#include "combination/result_table.h"
#include "core/globals.h"
#include "core/text/atomic_file.h"
#include "workbench_fixture.h"

namespace {

// The third and fourth values are the lowest and highest number of the play, 1 to 35 here and 0 to
// 9 for the digit play below.
constexpr kind_layout five_of_35{5, 0, 1, 35, 0, 0};
constexpr kind_layout three_digits{3, 0, 0, 9, 0, 0};

class result_file_test : public workbench_test {
public:
    // Rows of a parsed list as "01 05 12" texts.
    static std::vector<std::string> list_rows(const zh_result_list& list, int32_t n) {
        // Reads the parser's own list, not zh_result. The caller chooses n, so a row padded by the
        // parser shows its zeros, as in "04 05 00".
        std::vector<std::string> rows;
        for (const tzh_result_rec& rec : list.rows)
            rows.push_back(row_text(rec.b.data(), n));
        return rows;
    }
    temp_data_folder folder;
};

TEST_F(result_file_test, a_saved_number_table_loads_back_to_the_same_rows) {
    use_kind(five_of_35);
    set_result_rows({{1, 5, 12, 30, 33}, {2, 3, 4, 5, 35}});
    // Rows and numbers count from 1: a five-number row fills b[1] to b[5] and its prize count sits
    // in b[6].
    zh_result[1].b[6] = 3; // a prize count is not part of the file
    const std::string path = folder.file("r.txt");
    save_zh_result(path, true, 10);
    EXPECT_EQ(read_file_bytes(path), "01 05 12 30 33\r\n02 03 04 05 35\r\n");

    // The old table is longer than the file and carries a prize count, a later page and a visible
    // prize column, so anything the load fails to reset shows up in the checks below.
    set_result_rows({{9, 9, 9, 9, 9}, {9, 9, 9, 9, 9}, {9, 9, 9, 9, 9}});
    zh_result[2].b[6] = 7;
    zh_view.result_page = 3;
    zh_view.show_prize = 1;
    ASSERT_TRUE(load_zh_result(path, true));
    EXPECT_EQ(result_rows(5), (std::vector<std::string>{"01 05 12 30 33", "02 03 04 05 35"}));
    EXPECT_EQ(zh_result[2].b[6], 0);
    EXPECT_EQ(zh_result_numbers, 5);
    EXPECT_EQ(zh_view.result_page, 1);
    EXPECT_EQ(zh_view.show_prize, 0);
    EXPECT_TRUE(zh_zq.b_contfilter_enabled);
}

TEST_F(result_file_test, digit_tables_write_ten_per_line_and_load_back) {
    use_kind(three_digits, false);
    std::vector<std::vector<int>> rows;
    // Row 0 becomes 009 and row 24 becomes 425. At ten bets a line, 25 rows give lines of ten, ten
    // and five.
    for (int r = 0; r < 25; ++r)
        rows.push_back({r % 10, (r / 10) % 10, 9 - r % 10});
    set_result_rows(rows);
    const std::string path = folder.file("d.txt");
    save_zh_result(path, false, 10);
    const std::string bytes = read_file_bytes(path);
    // Ten bets of three digits, nine blanks and the line end make 41 bytes. The last line has five
    // bets: 15 digits, four blanks and two bytes make 21.
    EXPECT_EQ(bytes.substr(0, 41), "009 108 207 306 405 504 603 702 801 900\r\n");
    EXPECT_EQ(bytes.substr(bytes.size() - 21), "029 128 227 326 425\r\n");
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 3);

    const std::vector<std::string> before = result_rows(3);
    // With the count at 0 the table is empty, so the load has to bring back the count as well as
    // the rows.
    zh_result_count = 0;
    ASSERT_TRUE(load_zh_result(path, false));
    EXPECT_EQ(result_rows(3), before);
}

TEST_F(result_file_test, an_empty_table_writes_an_empty_file) {
    use_kind(five_of_35);
    set_result_rows({});
    const std::string path = folder.file("e.txt");
    save_zh_result(path, true, 10);
    EXPECT_EQ(read_file_bytes(path), "");
}

TEST_F(result_file_test, the_reader_takes_two_digit_numbers_or_whole_tokens) {
    struct reader_case {
        const char* text;
        bool lotto;
        std::vector<std::string> rows;
        int32_t numbers;
    };
    // Digits are paired across separators, so "1 2 3 4 5" reads as 12 and 34, and a line without a
    // full pair gives no row. Digit games skip runs of another length, here 12 and 4567. One
    // literal is split in two because a hex escape would otherwise swallow the digits 02 that
    // follow it.
    const reader_case cases[] = {
        {"01,05,12;30 33\r\n", true, {"01 05 12 30 33"}, 5},
        {"0105123033\n", true, {"01 05 12 30 33"}, 5},
        {"1 2 3 4 5", true, {"12 34"}, 2}, // the odd digit is dropped
        {"01 02\n\n ,;-\r\n7\r\n04 05\n", true, {"01 02", "04 05"}, 2},
        // The most frequent count of a line sets the length, the longer on a tie: a short last line
        // cuts no row, and one long line pads no row.
        {"01 02 03\r\n04 05\r\n", true, {"01 02 03", "04 05 00"}, 3},
        {"01 02\r\n03 04 05\r\n06 07\r\n", true, {"01 02", "03 04", "06 07"}, 2},
        {"01\xe4\xb8\xad"
         "02",
         true,
         {"01 02"},
         2},
        {"305 12 4567 998", false, {"03 00 05", "09 09 08"}, 0},
        {"123,456;7890\r\n\r\n", false, {"01 02 03", "04 05 06"}, 0},
    };
    for (const reader_case& c : cases) {
        const zh_result_list list = parse_zh_result_text(c.text, c.lotto, 3);
        // Odd text is no error to the parser; it sets one only for a list it refuses.
        EXPECT_TRUE(list.error.empty()) << c.text;
        EXPECT_EQ(list_rows(list, c.lotto ? c.numbers : 3), c.rows) << c.text;
        EXPECT_EQ(list.numbers, c.numbers) << c.text;
    }
}

TEST_F(result_file_test, a_four_byte_character_between_numbers_adds_no_digits) {
    use_kind(five_of_35);
    const std::string path = folder.file("g.txt");
    // GB18030 0x81 0x30 0x89 0x38 carries the ASCII digits 0 and 8 in its second and fourth bytes.
    write_file_atomic(path, std::string("01\x81\x30\x89\x38") + "02 03\r\n");
    // Four-byte characters must be recognised before digits are collected. Read byte by byte, the
    // line would give 01 08 02 03, and the first three numbers would be 01 08 02.
    ASSERT_TRUE(load_zh_result(path, true));
    EXPECT_EQ(result_rows(3), (std::vector<std::string>{"01 02 03"}));
}

TEST_F(result_file_test, a_list_beyond_the_limits_is_refused_and_the_table_stays) {
    use_kind(five_of_35);
    set_result_rows({{1, 2, 3, 4, 5}});
    const std::string wide = folder.file("wide.txt");
    // 42 digits are 21 numbers, one over the limit. The good first line must not be loaded either.
    write_file_atomic(wide, "01 02\r\n" + std::string(42, '1') + "\r\n");
    EXPECT_FALSE(load_zh_result(wide, true));
    ASSERT_EQ(log.texts.size(), 1u);
    EXPECT_EQ(log.texts[0], "第2行：一注超过20个号码，未载入，投注结果未改变。");
    EXPECT_EQ(result_rows(5), (std::vector<std::string>{"01 02 03 04 05"}));

    std::string many;
    // The loop runs to the capacity inclusive, so it writes 1000001 lines and the last one is the
    // first too many.
    for (int i = 0; i <= ZH_RESULT_CAPACITY; ++i)
        many += "01 02\n";
    const std::string big = folder.file("big.txt");
    write_file_atomic(big, many);
    EXPECT_FALSE(load_zh_result(big, true));
    EXPECT_EQ(log.texts.at(1), "第1000001行：组号超过1000000注，未载入，投注结果未改变。");
    EXPECT_EQ(zh_result_count, 1);
    EXPECT_EQ(zh_result_numbers, 5);
    // Twenty numbers are still one row.
    write_file_atomic(wide, std::string(40, '1'));
    EXPECT_TRUE(load_zh_result(wide, true));
    EXPECT_EQ(zh_result_numbers, 20);
}

// The reading stays tolerant, but one line says which bets were not read as they stand.
TEST_F(result_file_test, a_file_with_doubtful_lines_loads_and_says_how_many) {
    use_kind(five_of_35);
    const std::string path = folder.file("doubtful.txt");
    // Four of the six lines hold five numbers, so five is the length. The first line is cut, the
    // second is padded, the third has 00, and the fourth has both a repeat and 99 but counts once.
    // That leaves two bets as they stand: 2 + 1 + 1 + 2 = 6.
    write_file_atomic(path, "01 02 03 04 05 06\r\n01 02 03\r\n00 02 03 04 05\r\n01 02 02 04 99\r\n"
                            "01 02 03 04 05\r\n06 07 08 09 10\r\n");
    ASSERT_TRUE(load_zh_result(path, true));
    EXPECT_EQ(zh_result_count, 6);
    ASSERT_EQ(log.texts.size(), 1u);
    EXPECT_EQ(
        log.texts[0],
        "载入组号6注：2注按原样读入，1注号码不足5个已补0，1注号码多于5个已截去，2注含超出范围或重复的号码。");

    write_file_atomic(path, "01 02 03 04 05\r\n06 07 08 09 10\r\n");
    ASSERT_TRUE(load_zh_result(path, true));
    // The log still holds just the line of the first load, so a file without doubtful lines adds
    // none.
    EXPECT_EQ(log.texts.size(), 1u);
}

TEST_F(result_file_test, copy_text_ends_number_lines_with_crlf_and_digit_lines_but_the_last) {
    use_kind(five_of_35);
    set_result_rows({{1, 2, 3}, {4, 5, 6}});
    // The 10 has no effect on a number table, where each bet takes its own line. For digits the 2
    // is the number of bets a line, so three bets give one full line and "789" without a line end.
    EXPECT_EQ(zh_copy_text(true, 10), "01 02 03\r\n04 05 06\r\n");
    set_result_rows({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
    EXPECT_EQ(zh_copy_text(false, 2), "123 456\r\n789");
    set_result_rows({});
    EXPECT_EQ(zh_copy_text(true, 10), "");
}

TEST_F(result_file_test, print_text_joins_numbers_with_the_chosen_separator) {
    use_kind(five_of_35);
    set_result_rows({{1, 2, 3}, {4, 5, 6}});
    // The two named choices turn into their characters, while a typed separator such as a comma
    // passes through unchanged.
    EXPECT_EQ(output_separator("无"), "");
    EXPECT_EQ(output_separator("空格"), " ");
    EXPECT_EQ(output_separator(","), ",");
    EXPECT_EQ(read_file_bytes(write_zh_print_file(true, 10, ",")), "01,02,03\r\n04,05,06\r\n");
    const std::string path = write_zh_print_file(true, 10, output_separator("无"));
    EXPECT_EQ(path, app_dir + "temppadnote.txt");
    EXPECT_EQ(read_file_bytes(path), "010203\r\n040506\r\n");
    // A printed digit table ends its last line with CRLF, unlike the copied text, which leaves it
    // open.
    EXPECT_EQ(read_file_bytes(write_zh_print_file(false, 2, "")), "123 456\r\n");
}

} // namespace
