/*
 * Exercises the ini reader and writer on text held in memory and on files on disk. Text inside the
 * program is UTF-8, while the files are GBK, so tests that touch a file convert at that border and
 * compare raw bytes. Most tests change or query an object, then compare its full text or parse
 * that text into a second object, which shows what a later run would read. Edits must leave
 * unrelated lines, their order and their spelling alone.
 */
#include <gtest/gtest.h>

#include "core/errors.h"
#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "core/text/ini_file.h"
#include "test_env.h"

namespace {

// Each line is a case of its own: comments outside and inside a section, blanks around the equals
// sign, a quoted value, a line that is no key and a blank separator. Tests compare the whole text,
// so a change here must be repeated in the expected output of the write test.
const char* sample_text = "; settings\r\n"
                          "[Normal]\r\n"
                          "b_alarm_active=0\r\n"
                          "; a comment inside\r\n"
                          "str_name = 北京快乐8 \r\n"
                          "quoted=\"a b\"\r\n"
                          "odd line without equals\r\n"
                          "\r\n"
                          "[cp0]\r\n"
                          "str_playway_site=12345\r\n";

ini_file sample() {
    ini_file ini;
    ini.parse_text(sample_text);
    return ini;
}

} // namespace

TEST(ini_file, untouched_file_round_trips_line_for_line) {
    temp_folder dir;
    std::string path = dir.file("a.ini");
    write_file_atomic(path, utf8_to_gbk(sample_text));
    ini_file ini(path);
    // Blanks, quotes and the odd line must survive unparsed, because a save without edits has to
    // give back the same bytes.
    EXPECT_EQ(ini.to_text(), sample_text);
    ini.save();
    EXPECT_EQ(read_file_bytes(path), utf8_to_gbk(sample_text));
}

TEST(ini_file, lookup_ignores_ascii_case_and_trims) {
    ini_file ini = sample();
    EXPECT_EQ(ini.read_string("NORMAL", "STR_NAME", "x"), "北京快乐8");
    EXPECT_EQ(ini.read_string("normal", "quoted", "x"), "a b");
    // A line without an equals sign and a comment line are kept in the text but are not keys, so
    // both lookups give the default and keys() leaves them out.
    EXPECT_EQ(ini.read_string("normal", "odd line without equals", "x"), "x");
    EXPECT_EQ(ini.read_string("normal", "; a comment inside", "x"), "x");
    EXPECT_EQ(ini.read_string("none", "b_alarm_active", "x"), "x");
    EXPECT_TRUE(ini.section_exists("CP0"));
    EXPECT_FALSE(ini.section_exists("cp1"));
    EXPECT_TRUE(ini.value_exists("Cp0", "Str_Playway_Site"));
    EXPECT_EQ(ini.sections(), (std::vector<std::string>{"Normal", "cp0"}));
    EXPECT_EQ(ini.keys("normal"), (std::vector<std::string>{"b_alarm_active", "str_name", "quoted"}));
}

TEST(ini_file, typed_reads_fall_back_to_the_default) {
    struct row {
        const char* value;
        int32_t as_int;  // default 7
        bool as_bool;    // default true
        double as_float; // default 2.5
    };
    // Integers may be written as $1F or 0x10 (31 and 16), but the float reader refuses both forms
    // and gives 2.5. "1.5" is no integer, so the integer read gives 7 and the bool read its
    // default true. 2147483648 is one above the int32_t maximum: the integer falls back to 7 while
    // the float still holds it.
    const row rows[] = {
        {"12", 12, true, 12},   {" -3 ", -3, true, -3},  {"0", 0, false, 0},
        {"$1F", 31, true, 2.5}, {"0x10", 16, true, 2.5}, {"1.5", 7, true, 1.5},
        {"", 7, true, 2.5},     {"abc", 7, true, 2.5},   {"2147483648", 7, true, 2147483648.0},
        {"12a", 7, true, 2.5},  {"-1", -1, true, -1},
    };
    for (const row& r : rows) {
        ini_file ini;
        ini.write_string("s", "k", r.value);
        SCOPED_TRACE(r.value);
        EXPECT_EQ(ini.read_integer("s", "k", 7), r.as_int);
        EXPECT_EQ(ini.read_bool("s", "k", true), r.as_bool);
        EXPECT_DOUBLE_EQ(ini.read_float("s", "k", 2.5), r.as_float);
    }
    ini_file empty;
    EXPECT_EQ(empty.read_integer("s", "k", 7), 7);
    EXPECT_FALSE(empty.read_bool("s", "k", false));
}

TEST(ini_file, writes_keep_other_lines_and_their_order) {
    ini_file ini = sample();
    ini.write_integer("normal", "B_ALARM_ACTIVE", 1); // in place, the stored spelling stays
    ini.write_string("normal", "i_new", "5");         // after the last key, before the blank line
    ini.write_string("cp1", "b_permstyle", "1");      // a new section at the end
    ini.write_bool("cp0", "bln_x", true);
    ini.write_float("cp0", "f_proc_bbh", 1.0);
    ini.write_float("cp0", "f_small", 0.00001);
    ini.write_float("cp0", "f_half", 2.5);
    // i_new lands right after quoted and ahead of the odd line, since that line holds no key. The
    // new section gets a blank line before its header. Floats are written without an exponent or
    // needless zeros: 1.0 becomes 1 and 0.00001 stays in plain decimals.
    EXPECT_EQ(ini.to_text(), "; settings\r\n"
                             "[Normal]\r\n"
                             "b_alarm_active=1\r\n"
                             "; a comment inside\r\n"
                             "str_name = 北京快乐8 \r\n"
                             "quoted=\"a b\"\r\n"
                             "i_new=5\r\n"
                             "odd line without equals\r\n"
                             "\r\n"
                             "[cp0]\r\n"
                             "str_playway_site=12345\r\n"
                             "bln_x=1\r\n"
                             "f_proc_bbh=1\r\n"
                             "f_small=0.00001\r\n"
                             "f_half=2.5\r\n"
                             "\r\n"
                             "[cp1]\r\n"
                             "b_permstyle=1\r\n");
}

TEST(ini_file, a_line_break_in_a_value_cannot_forge_a_key) {
    ini_file ini;
    // Written raw, this value would span three lines and read back as a section header and a key.
    // The section check catches the header, and the key count catches a second key line left
    // inside [normal].
    ini.write_string("normal", "str_deliver_qqlist", "a\r\n[cur_cp_info]\r\nb_cur_cpindex=9");
    ini_file again;
    again.parse_text(ini.to_text());
    EXPECT_FALSE(again.section_exists("cur_cp_info"));
    EXPECT_EQ(again.keys("normal").size(), 1u);
}

// The reader strips one matching pair of outer quotes. A value that itself starts and ends with
// such a pair would lose it, so the writer adds an outer double pair for the reader to take off:
// 'm'{z_hz}'m' is stored as "'m'{z_hz}'m'". A lone opening quote or a blank inside needs no
// wrapping.
TEST(ini_file, values_the_reader_would_change_are_written_quoted) {
    struct row {
        const char* value;
        const char* line;
    };
    // The first element names row so that the type of the list can be deduced; the bare braces
    // after it cannot supply one.
    for (const row& r : {row{"plain", "k=plain"},
                         {"a b", "k=a b"},
                         {"\"a\" b \"c\"", "k=\"\"a\" b \"c\"\""},
                         {"'m'{z_hz}'m'", "k=\"'m'{z_hz}'m'\""},
                         {"\"half", "k=\"half"}}) {
        SCOPED_TRACE(r.value);
        ini_file ini;
        ini.write_string("s", "k", r.value);
        EXPECT_EQ(ini.to_text(), std::string("[s]\r\n") + r.line + "\r\n");
        ini_file again;
        again.parse_text(ini.to_text());
        EXPECT_EQ(again.read_string("s", "k", "?"), r.value);
    }
}

TEST(ini_file, delete_key_and_erase_section) {
    ini_file ini = sample();
    // Both removals use another letter case than the sample, and the neighbouring key must
    // survive.
    ini.delete_key("normal", "QUOTED");
    ini.erase_section("CP0");
    EXPECT_FALSE(ini.value_exists("normal", "quoted"));
    EXPECT_TRUE(ini.value_exists("normal", "str_name"));
    EXPECT_EQ(ini.sections(), (std::vector<std::string>{"Normal"}));
}

TEST(ini_file, missing_file_is_empty_and_save_creates_it_as_gbk_crlf) {
    temp_data_folder data;
    std::string path = data.file("save/new.ini");
    // Opening a path that does not exist raises nothing; the object starts empty and the file
    // appears with save().
    ini_file ini(path);
    EXPECT_TRUE(ini.sections().empty());
    ini.write_string("cp0", "str_playway_name", "原始玩法");
    ini.save();
    EXPECT_EQ(read_file_bytes(path), "[cp0]\r\nstr_playway_name=" + utf8_to_gbk("原始玩法") + "\r\n");
    EXPECT_EQ(ini_file(path).read_string("cp0", "str_playway_name", ""), "原始玩法");
}

TEST(ini_file, lf_only_lines_are_read) {
    ini_file ini;
    // The last line has no line end at all and must still count.
    ini.parse_text("[a]\nk=1\n[b]\nk=2");
    EXPECT_EQ(ini.read_integer("a", "k", 0), 1);
    EXPECT_EQ(ini.read_integer("b", "k", 0), 2);
}

TEST(ini_file, bad_gbk_bytes_raise_a_clear_error) {
    std::string path = test_data_path("broken_bad_bytes.ini");
    // The message itself is checked, so the error is caught by hand: it has to name both the file
    // and the encoding. FAIL() is reached only if the constructor accepts the bytes.
    try {
        ini_file ini(path);
        FAIL() << "no error raised";
    } catch (const file_error& e) {
        EXPECT_NE(std::string(e.what()).find("broken_bad_bytes.ini"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("GBK"), std::string::npos) << e.what();
    }
}
