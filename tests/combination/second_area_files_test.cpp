/*
 * Checks that second-area conditions and result lists survive the way to disk and back, and that
 * bad input changes neither state nor disk. The expected bytes come from golden_file, which places
 * little-endian fields at chosen offsets of numbered records, so an error in the writer cannot
 * hide behind the same error in the reader. Each test first selects a play with use_area_kind,
 * then fills the shared zh_ globals or writes a file by hand, calls a save or load function, and
 * compares bytes, globals and the messages gathered in log.texts.
 */
#include <bit>
#include <cstring>
#include <gtest/gtest.h>

#include "combination/second_area_files.h"
#include "combination/second_area_lists.h"
#include "combination/second_area_state.h"
#include "core/errors.h"
#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "workbench_fixture.h"

namespace {

// A file built field by field from the record layout, independently of the writer.
struct golden_file {
    // The buffer starts as zero bytes, so a test sets only what differs from zero, and a
    // whole-file comparison also proves that the other bytes were written as zero.
    explicit golden_file(int records) : bytes(static_cast<size_t>(records) * AREA_FILE_RECORD, '\0') {}
    // Records count from 1. With the 8767-byte records these tests expect, record 14 at offset 423
    // is byte 13 * 8767 + 423 = 114394.
    size_t at(int record, size_t off) const {
        return static_cast<size_t>(record - 1) * AREA_FILE_RECORD + off;
    }
    void i32(int record, size_t off, int32_t v) {
        // Low byte first. The value becomes unsigned before the shift, so -1 gives four 0xFF
        // bytes.
        for (size_t k = 0; k < 4; ++k)
            bytes[at(record, off) + k] = static_cast<char>(static_cast<uint32_t>(v) >> (8 * k) & 0xFF);
    }
    void f64(int record, size_t off, double v) {
        // Takes the bit pattern of the double instead of converting its value, so 7.5 is stored
        // exactly.
        const uint64_t u = std::bit_cast<uint64_t>(v);
        for (size_t k = 0; k < 8; ++k)
            bytes[at(record, off) + k] = static_cast<char>(u >> (8 * k) & 0xFF);
    }
    // Overwrites as many bytes as the text has and keeps the buffer length; the zero bytes behind
    // the text remain.
    void text(int record, size_t off, const std::string& gbk) {
        bytes.replace(at(record, off), gbk.size(), gbk);
    }
    // The list starts at 739 and its count sits at 8743, which leaves room for 2001 four-byte
    // values. An empty list writes just the count 0.
    void values(int record, const std::vector<int32_t>& v) {
        for (size_t k = 0; k < v.size(); ++k)
            i32(record, 739 + 4 * k, v[k]);
        i32(record, 8743, static_cast<int32_t>(v.size()));
    }
    // Reverse of i32. Each byte passes through uint8_t first, or a byte from 0x80 up would be
    // sign-extended and spoil the higher bytes.
    int32_t get(int record, size_t off) const {
        uint32_t u = 0;
        for (size_t k = 0; k < 4; ++k)
            u |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at(record, off) + k])) << (8 * k);
        return static_cast<int32_t>(u);
    }
    std::string bytes;
};

class second_area_files_test : public workbench_test {
public:
    std::string path(const char* name) const { return folder.file(name); }
};

} // namespace

TEST_F(second_area_files_test, empty_condition_sets_save_the_fixed_records_and_one_more) {
    use_area_kind(ssq_layout);
    save_lzh_file(path("a.lzh"));
    const std::string lzh = read_file_bytes(path("a.lzh"));
    // Fourteen fixed records and one blank custom record: 15 * 8767 bytes. The second-zone file
    // below has eight fixed records and one more, 9 * 8767.
    EXPECT_EQ(lzh.size(), 131505u);
    golden_file blue(15);
    blue.i32(14, 423, 3); // the range ends are always written
    EXPECT_EQ(lzh, blue.bytes);

    use_area_kind(dlt_layout);
    save_fzh_file(path("a.fzh"));
    const std::string fzh = read_file_bytes(path("a.fzh"));
    EXPECT_EQ(fzh.size(), 78903u);
    golden_file zone(9);
    // Each number has its own slot at 415 + 4n that holds the number itself: 1 lies at 419 and 12
    // at 463. A fresh state has the whole pool selectable.
    for (int n = 1; n <= 12; ++n)
        zone.i32(1, 415 + 4 * static_cast<size_t>(n), n);
    zone.i32(8, 423, 3);
    EXPECT_EQ(fzh, zone.bytes);
    // The extension is appended when missing; a name that already holds it, even in the middle,
    // stays as it is.
    EXPECT_EQ(lzh_file_name("x"), "x.lzh");
    EXPECT_EQ(fzh_file_name("a.fzh.bak"), "a.fzh.bak");
}

TEST_F(second_area_files_test, a_blue_file_loads_into_the_state_and_saves_back_byte_for_byte) {
    use_area_kind(ssq_layout);
    // The file holds names in GBK while the state holds UTF-8, so the check after loading compares
    // with the UTF-8 text again.
    const std::string name_gbk = utf8_to_gbk("蓝号除3");
    golden_file g(16);
    // A row's check mark is at 411, its choice at 419 and its tolerance at 8763, with -1 for a set
    // mark.
    g.i32(1, 411, -1); // 奇偶: 偶数, tolerant
    g.i32(1, 419, 1);
    g.i32(1, 8763, -1);
    // Rows 4 to 8 keep their lists at index row - 3, which is why record 5 is looked up in
    // zh_blue_cond_values[2] after loading.
    g.i32(5, 411, -1); // 除四余数
    g.values(5, {0, 3});
    g.i32(11, 411, -1); // 四期均值 7.5 .. 10
    g.f64(11, 8747, 7.5);
    g.f64(11, 8755, 10);
    // In this record 411 switches the fault range on, and 419 and 423 hold its lower and upper
    // end.
    g.i32(14, 411, -1);
    g.i32(14, 419, 1);
    g.i32(14, 423, 2);
    // The first custom record tells at 407 how many custom records there are, here 15 and 16.
    g.i32(15, 407, 2);
    g.text(15, 0, "f_num1%3");
    g.text(15, 201, name_gbk);
    g.values(15, {1, 2});
    g.i32(15, 8763, -1);
    g.text(16, 0, "f_num1");
    g.values(16, {});
    write_file_atomic(path("g.lzh"), g.bytes);

    zh_blue_cond_values[3] = {9}; // a list the file does not switch on stays
    add_fq_result(4, 0);          // the reset empties the results
    ASSERT_TRUE(load_lzh_file(path("g.lzh")));
    EXPECT_TRUE(log.texts.empty());
    EXPECT_EQ(zh_fq_result_count, 0);
    EXPECT_TRUE(zh_blue.checked[1] && zh_blue.tolerant[1]);
    EXPECT_EQ(zh_blue.choice[1], 1);
    EXPECT_EQ(zh_blue_cond_values[2], (std::vector<int32_t>{0, 3}));
    EXPECT_EQ(zh_blue_cond_values[3], std::vector<int32_t>{9});
    EXPECT_FALSE(zh_blue.checked[6]);
    // The stored doubles come back as short texts, 10 and not 10.0, because the state keeps what
    // the edit fields show.
    EXPECT_EQ(zh_blue.mean_from[11], "7.5");
    EXPECT_EQ(zh_blue.mean_to[11], "10");
    EXPECT_FALSE(zh_blue.checked[9]);
    EXPECT_TRUE(zh_blue.cb_bluercnum);
    EXPECT_EQ(zh_blue.combo_bluercnum_to, "2");
    ASSERT_EQ(zh_blue_selfzb.count, 2);
    EXPECT_EQ(zh_blue_selfzb.node(1).name, "蓝号除3");
    EXPECT_EQ(zh_blue_selfzb.node(2).formula, "f_num1");
    EXPECT_EQ(zh_blue_selfzb.node(2).fault_tolerant, 0);

    // List 3 still holds 9 here, yet its row is off, so record 6 must be written as zeros for the
    // files to match.
    save_lzh_file(path("again.lzh"));
    EXPECT_EQ(read_file_bytes(path("again.lzh")), g.bytes);
}

TEST_F(second_area_files_test, a_second_zone_file_reads_its_area_only_and_round_trips) {
    use_area_kind(dlt_layout);
    golden_file g(9);
    // The slots outside 1 to 12 hold 99, which would show up in the loaded pool if the reader went
    // beyond the area. Inside it only 3 to 7 are selected.
    for (int n = 0; n <= 80; ++n) {
        const bool in_area = n >= 1 && n <= 12;
        g.i32(1, 415 + 4 * static_cast<size_t>(n), in_area ? (n >= 3 && n <= 7 ? n : 0) : 99);
    }
    g.i32(2, 415 + 4 * 5, 5);
    g.i32(2, 415 + 4 * 20, 20); // outside the area: ignored
    g.i32(5, 411, -1);
    g.values(5, {6, 7});
    g.i32(8, 419, 1); // the range is off: its ends are not taken
    g.i32(8, 423, 3);
    write_file_atomic(path("g.fzh"), g.bytes);
    ASSERT_TRUE(load_fzh_file(path("g.fzh")));
    EXPECT_EQ(zq_numbers_text(zh_zq.fq_selectable), "03 04 05 06 07 ");
    EXPECT_EQ(zq_numbers_text(zh_zq.fq_fixed), "05 ");
    // Records 1 and 2 are the pool and the fixed numbers, so condition row r lies in record r + 2:
    // record 5 is row 3.
    EXPECT_TRUE(zh_fq.checked[3]);
    EXPECT_FALSE(zh_fq.tolerant[3]);
    EXPECT_EQ(zh_fq_cond_values[3], (std::vector<int32_t>{6, 7}));
    EXPECT_FALSE(zh_fq.cb_fqgl_rcnum);
    EXPECT_EQ(zh_fq.combo_fqgl_rcnum_from, "0");

    // Written back, the records hold exactly what the writer writes.
    save_fzh_file(path("again.fzh"));
    // Differs from the loaded file in what loading dropped: the 99s, the fixed 20, and the lower
    // range end, which is the default 0 again.
    golden_file expect(9);
    for (int n = 3; n <= 7; ++n)
        expect.i32(1, 415 + 4 * static_cast<size_t>(n), n);
    expect.i32(2, 415 + 4 * 5, 5);
    expect.i32(5, 411, -1);
    expect.values(5, {6, 7});
    expect.i32(8, 423, 3);
    EXPECT_EQ(read_file_bytes(path("again.fzh")), expect.bytes);
    // A second round trip must give the same bytes, so the written form is stable.
    ASSERT_TRUE(load_fzh_file(path("again.fzh")));
    save_fzh_file(path("third.fzh"));
    EXPECT_EQ(read_file_bytes(path("third.fzh")), expect.bytes);
}

TEST_F(second_area_files_test, long_formulas_take_200_byte_pieces_and_long_names_are_cut_whole) {
    use_area_kind(dlt_layout);
    // One such character takes three bytes in UTF-8 but two in GBK, and the record limits count
    // GBK bytes.
    const std::string chinese_150 = [] {
        std::string s;
        for (int i = 0; i < 150; ++i)
            s += "中";
        return s;
    }();
    // The lengths lie around the piece limit: 200 fits one record, 201 needs a second, and 450
    // splits into 200, 200 and 50.
    struct {
        std::string formula;
        int records;
    } cases[] = {
        {std::string(200, '1'), 1},
        {std::string(201, '1'), 2},
        {std::string(450, '1'), 3},
        {"1" + chinese_150.substr(0, 3 * 100), 2}, // 201 bytes: the cut splits the last character
    };
    const std::string name = "1" + chinese_150;
    for (const auto& c : cases) {
        // Empties the custom list, so the entry added next is number 1 and starts in record 9.
        reset_fq_conds(zh_fq, zh_zq);
        add_entry(zh_fq_selfzb, c.formula, {4}, true, name.c_str());
        save_fzh_file(path("f.fzh"));
        const std::string bytes = read_file_bytes(path("f.fzh"));
        EXPECT_EQ(bytes.size(), static_cast<size_t>(8 + c.records) * AREA_FILE_RECORD) << c.formula.size();
        // Here golden_file serves as a reader: its buffer is replaced by the saved bytes to use at
        // and get.
        golden_file g(8 + c.records);
        g.bytes = bytes;
        EXPECT_EQ(g.get(9, 407), c.records);
        // Each piece but the last carries 1 at 402 to say that the formula goes on. For 450 bytes
        // these are records 9 and 10; for a single piece the loop does not run.
        for (int r = 9; r < 8 + c.records; ++r)
            EXPECT_EQ(bytes[g.at(r, 402)], 1);
        reset_fq_conds(zh_fq, zh_zq);
        ASSERT_TRUE(load_fzh_file(path("f.fzh")));
        ASSERT_EQ(zh_fq_selfzb.count, 1);
        EXPECT_EQ(zh_fq_selfzb.node(1).formula, c.formula);
        // 301 bytes of name: 199 of them fit without halving a character.
        EXPECT_EQ(zh_fq_selfzb.node(1).name, "1" + chinese_150.substr(0, 3 * 99));
        EXPECT_EQ(zh_fq_selfzb.node(1).values, std::vector<int32_t>{4});
        EXPECT_EQ(zh_fq_selfzb.node(1).fault_tolerant, 1);
    }
}

TEST_F(second_area_files_test, a_malformed_file_is_named_and_changes_nothing) {
    use_area_kind(dlt_layout);
    // One mark in each kind of state that a load replaces. A loader that stored values while still
    // reading would alter at least one before it met the error.
    zh_fq.checked[2] = true;
    zh_fq_cond_values[2] = {5};
    zh_zq.fq_fixed[3] = -1;
    add_entry(zh_fq_selfzb, "f_num1", {1}, false, "");
    const char* broken[] = {"broken_short.fzh", "broken_odd_length.fzh", "broken_custom_count_too_large.fzh",
                            "broken_value_count_3000.fzh", "broken_no_zero_byte.fzh"};
    for (const char* name : broken) {
        // Cleared for each file, so the single message expected below belongs to this one.
        log.texts.clear();
        const std::string file = test_data_path(name);
        EXPECT_FALSE(load_fzh_file(file)) << name;
        ASSERT_EQ(log.texts.size(), 1u) << name;
        EXPECT_NE(log.texts[0].find(file), std::string::npos) << name;
        EXPECT_TRUE(zh_fq.checked[2]) << name;
        EXPECT_EQ(zh_fq_cond_values[2], std::vector<int32_t>{5});
        EXPECT_EQ(zh_zq.fq_fixed[3], -1);
        EXPECT_EQ(zh_fq_selfzb.count, 1);
    }

    use_area_kind(ssq_layout);
    check_blue_row(zh_blue, 9, true);
    // A good load empties the results, so this row shows that a refused one does not.
    add_fq_result(6, 0);
    log.texts.clear();
    EXPECT_FALSE(load_lzh_file(test_data_path("broken_fzh_as_lzh.lzh")));
    EXPECT_EQ(log.texts.size(), 1u);
    EXPECT_TRUE(zh_blue.checked[9]);
    EXPECT_EQ(zh_fq_result_count, 1);

    // More fixed numbers than the area takes.
    use_area_kind(dlt_layout);
    // Each number is valid by itself; the file is refused because three are fixed where the area
    // takes two.
    golden_file g(9);
    for (int n : {2, 4, 6})
        g.i32(2, 415 + 4 * static_cast<size_t>(n), n);
    write_file_atomic(path("three.fzh"), g.bytes);
    EXPECT_FALSE(load_fzh_file(path("three.fzh")));
    EXPECT_EQ(zq_numbers_text(zh_zq.fq_fixed), "");
}

TEST_F(second_area_files_test, saving_refuses_texts_that_are_not_numbers_before_writing) {
    use_area_kind(ssq_layout);
    check_blue_row(zh_blue, 12, true);
    zh_blue.mean_to[12] = "x";
    EXPECT_THROW(save_lzh_file(path("m.lzh")), convert_error);
    EXPECT_FALSE(file_exists(path("m.lzh")));
    check_blue_row(zh_blue, 12, false);
    // The range is not switched on, but its ends are always written, so a text that is no number
    // must stop the save all the same.
    zh_blue.combo_bluercnum_from = "a";
    EXPECT_THROW(save_lzh_file(path("m.lzh")), convert_error);
    EXPECT_FALSE(file_exists(path("m.lzh")));
}

// ---- result lists ------------------------------------------------------------------------------

TEST_F(second_area_files_test, result_lists_write_two_digit_numbers_and_read_them_back) {
    use_area_kind(dlt_layout);
    add_fq_result(3, 11);
    add_fq_result(10, 12);
    save_fq_result_list(path("r.txt"));
    EXPECT_EQ(read_file_bytes(path("r.txt")), "03 11 \r\n10 12 \r\n");
    clear_fq_results();
    // Empty lines, leading blanks, single digits, bare line feeds and words after the second
    // number are accepted, which leaves the rows 1 2 and 4 12.
    write_file_atomic(path("r2.txt"), "\r\n 1 2 extra\n\n4  12 \r\n");
    ASSERT_TRUE(load_fq_result_list(path("r2.txt")));
    EXPECT_EQ(zh_fq_result_count, 2);
    EXPECT_EQ(zh_fq_result[2][1], 12);

    save_sq_row_list(path("sq.txt"), {{1, 2, 3, 4, 35, 1, 12}});
    EXPECT_EQ(read_file_bytes(path("sq.txt")), "01 02 03 04 35 01 12 \r\n");
    std::vector<std::vector<int32_t>> rows;
    ASSERT_TRUE(load_sq_row_list(path("sq.txt"), 50000, rows));
    EXPECT_EQ(rows, (std::vector<std::vector<int32_t>>{{1, 2, 3, 4, 35, 1, 12}}));
}

TEST_F(second_area_files_test, a_bad_result_list_line_is_named_and_nothing_changes) {
    use_area_kind(dlt_layout);
    add_fq_result(1, 2);
    std::string hundred_and_one;
    for (int i = 0; i < 101; ++i)
        hundred_and_one += "01 02\r\n";
    struct {
        std::string text, reason;
    } cases[] = {
        {"01 02\r\n03\r\n", "第2行的号码不足2个"},
        {"01 x2\r\n", "第1行的“x2”不是号码"},
        {"01 13\r\n", "第1行的号码13不在1到12之间"},
        {"01 02\r\n\r\n00 05\r\n", "第3行的号码0不在1到12之间"},
        {hundred_and_one, "组号多于100组（第101行起）"},
    };
    for (const auto& c : cases) {
        log.texts.clear();
        write_file_atomic(path("bad.txt"), c.text);
        EXPECT_FALSE(load_fq_result_list(path("bad.txt"))) << c.reason;
        ASSERT_EQ(log.texts.size(), 1u);
        EXPECT_NE(log.texts[0].find(c.reason), std::string::npos) << log.texts[0];
        // Some texts begin with good lines, so a count still at 1 shows that rows are taken over
        // only once the whole file has been read.
        EXPECT_EQ(zh_fq_result_count, 1);
    }
    // Six numbers are one short of a 5+2 row; the caller's vector must keep its old content when
    // the load fails.
    std::vector<std::vector<int32_t>> rows{{9}};
    write_file_atomic(path("short.txt"), "01 02 03 04 05 06\r\n");
    EXPECT_FALSE(load_sq_row_list(path("short.txt"), 50000, rows));
    EXPECT_EQ(rows, std::vector<std::vector<int32_t>>{{9}});
}
