// The custom kill file: byte-exact rewrite, trailing blank lines, later groups and broken lines.
#include <gtest/gtest.h>

#include "core/errors.h"
#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "killfix/scs_file.h"
#include "test_env.h"

namespace {

// A file of the given lines (UTF-8), each ended by CRLF.
std::string scs_bytes(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines)
        text += l + "\r\n";
    // The file is stored as GBK while the tests compare UTF-8 texts, so the names also check the
    // conversion on reading.
    return utf8_to_gbk(text);
}

// Builds one complete group: four header lines, then SCS_FORMULAS formulas. The ending k % 7 makes
// neighbouring formulas differ, so a line read into the wrong place is noticed.
std::vector<std::string> group(const std::string& indicator, const std::string& from, const std::string& to,
                               const std::string& formula) {
    std::vector<std::string> lines = {indicator, "名称" + indicator, from, to};
    for (int32_t k = 0; k < SCS_FORMULAS; ++k)
        lines.push_back(formula + "+" + std::to_string(k % 7));
    return lines;
}

} // namespace

// Gives each test its own temporary folder. Every write goes to the same a.scs, so a second write
// in a test replaces the first file.
class scs_file_test : public ::testing::Test {
protected:
    std::string write(const std::vector<std::string>& lines) {
        const std::string path = data.file("a.scs");
        write_file_atomic(path, scs_bytes(lines));
        return path;
    }
    temp_data_folder data;
};

TEST_F(scs_file_test, a_loaded_file_is_written_back_byte_for_byte) {
    // The range lines have a blank before or after the number. They must be read as 0 and 27 and
    // still be written back with their blanks.
    const std::string path = write(group("z_hz", " 0", "27 ", "ref(z_hz,1)%28"));
    const std::string before = read_file_bytes(path);
    const scs_content c = read_scs_file(path);
    EXPECT_EQ(c.indicator, "z_hz");
    EXPECT_EQ(c.name, "名称z_hz");
    EXPECT_EQ(c.from, 0);
    EXPECT_EQ(c.to, 27);
    // The last formula has index 999, and 999 % 7 is 5.
    EXPECT_EQ(c.formulas[999], "ref(z_hz,1)%28+5");
    write_scs_file(path, c);
    EXPECT_EQ(read_file_bytes(path), before);
}

TEST_F(scs_file_test, blank_lines_at_the_end_are_no_group_and_a_later_group_wins) {
    std::vector<std::string> lines = group("z_hz", "0", "27", "a");
    lines.push_back("");
    // A line of blanks counts as empty too; taken as a new group, it would replace the good one.
    lines.push_back("  ");
    scs_content c = read_scs_file(write(lines));
    EXPECT_EQ(c.indicator, "z_hz");
    EXPECT_EQ(c.formulas[0], "a+0");

    lines = group("z_hz", "0", "27", "a");
    // The second group stops after its first formula, and its values must not be mixed with those
    // of the group before it.
    for (const char* l : {"z_kd", "跨度", "1", "9", "b"})
        lines.push_back(l);
    c = read_scs_file(write(lines));
    EXPECT_EQ(c.indicator, "z_kd");
    EXPECT_EQ(c.to, 9);
    EXPECT_EQ(c.formulas[0], "b");
    EXPECT_EQ(c.formulas[1], ""); // missing lines of a group read empty
}

TEST_F(scs_file_test, a_range_line_that_is_no_number_names_its_line) {
    struct bad_case {
        std::vector<std::string> lines;
        const char* line_word;
    };
    std::vector<std::string> later = group("z_hz", "0", "27", "a");
    for (const char* l : {"z_kd", "跨度", "x"})
        later.push_back(l);
    const bad_case cases[] = {
        {group("z_hz", "零", "27", "a"), "第3行"},
        {group("z_hz", "0", "", "a"), "第4行"},
        {later, "第1007行"},
    };
    for (const bad_case& c : cases) {
        try {
            read_scs_file(write(c.lines));
            ADD_FAILURE() << c.line_word;
        } catch (const engine_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.line_word), std::string::npos) << e.what();
        }
    }
}

TEST_F(scs_file_test, a_new_file_holds_placeholders_reduced_into_the_range) {
    // The modulus is the distance of the two ends plus one, 27 - 0 + 1 = 28, and the lower end is
    // added.
    const scs_content c = scs_placeholder("z_hz", "和值", "0", "27");
    EXPECT_EQ(c.from, 0);
    EXPECT_EQ(c.to, 27);
    ASSERT_EQ(c.formulas.size(), size_t(SCS_FORMULAS));
    for (const std::string& f : c.formulas)
        EXPECT_EQ(f, "ref(z_hz,1)%28+0");
    // A range of one value gives modulus 1, so the remainder is 0 and the formula yields 7. The
    // formula refers to z_hz although the indicator is z_kd.
    EXPECT_EQ(scs_placeholder("z_kd", "", "7", "7").formulas[999], "ref(z_hz,1)%1+7");
    // The lower end above the upper: the modulus is still the distance plus one.
    EXPECT_EQ(scs_placeholder("z_kd", "", "9", "3").formulas[0], "ref(z_hz,1)%7+9");
    EXPECT_THROW(scs_placeholder("z_kd", "", "x", "3"), convert_error);
}
