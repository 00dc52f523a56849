/*
 * Covers the conversions under the file formats: UTF-8 to GBK and back, replacing a file as a
 * whole, and numbers read from and written as text. The strict converters raise convert_error on
 * input they cannot read, while the lenient and default forms give a substitute. An atomic write
 * shows its bytes under the target name only after commit, and without commit the old file stays.
 */
#include <filesystem>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

#include "core/convert.h"
#include "core/errors.h"
#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "test_env.h"

namespace fs = std::filesystem;

TEST(gbk, chinese_text_round_trips_and_bad_bytes_raise) {
    const std::vector<std::string> texts = {"", "2020-01-01 21:30", "超强组号：冷温热设置",
                                            "现在不是修改状态，不能修改字段值"};
    for (const auto& text : texts) {
        const std::string gbk = utf8_to_gbk(text);
        EXPECT_EQ(gbk_to_utf8(gbk), text);
    }
    // "中" is D6 D0 in GBK.
    EXPECT_EQ(utf8_to_gbk("中"), "\xD6\xD0");
    // The three kinds of bad input are a lead byte with nothing after it, a pair outside the code
    // range and a byte that starts no character.
    for (const std::string& bad : {std::string("\xD6"), std::string("ab\xFF\xFF"), std::string("\x80")})
        EXPECT_THROW(gbk_to_utf8(bad), convert_error);
    // What GBK cannot hold is written as it is read: a four-byte sequence for an emoji, the
    // user-defined area for U+E000; only text that is no UTF-8 raises.
    EXPECT_EQ(utf8_to_gbk("\xF0\x9F\x98\x80\xEE\x80\x80"), "\x94\x39\xFC\x36\xAA\xA1");
    EXPECT_EQ(gbk_to_utf8("\x94\x39\xFC\x36\xAA\xA1"), "\xF0\x9F\x98\x80\xEE\x80\x80");
    EXPECT_THROW(utf8_to_gbk("a\xFF"), convert_error);
    // The lenient reader puts the replacement character U+FFFD in place of the bad byte and keeps
    // the rest.
    EXPECT_EQ(gbk_to_utf8_lenient("a\xFF"), "a\xEF\xBF\xBD");
}

TEST(atomic_file, old_file_survives_until_commit_and_no_temp_file_is_left) {
    temp_folder dir;
    const std::string path = dir.file("lwrset.lwr");
    write_file_atomic(path, "old\r\n");
    {
        atomic_file_writer w(path);
        w.write("new");
        // Reading the target between two writes proves that the pending bytes are held elsewhere
        // until commit.
        EXPECT_EQ(read_file_bytes(path), "old\r\n");
        w.write(" text");
        w.commit();
    }
    EXPECT_EQ(read_file_bytes(path), "new text");

    // The exception leaves the block before commit, so the writer's destructor has to drop the
    // half-written text and its temporary file.
    try {
        atomic_file_writer w(path);
        w.write("half");
        throw std::runtime_error("interrupted");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(read_file_bytes(path), "new text");
    // Listing the folder catches a leftover under whatever name the temporary file had.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"lwrset.lwr"});

    // A missing parent folder is an error; it is not created on the way.
    EXPECT_THROW(write_file_atomic(dir.file("missing/x.txt"), "x"), file_error);
    EXPECT_THROW(read_file_bytes(dir.file("missing.txt")), file_error);
}

TEST(atomic_file, keeps_permissions_and_leaves_identical_files_alone) {
    temp_folder dir;
    const std::string path = dir.file("datainfo.ini");
    write_file_atomic(path, "a");
    // A replaced file is a new file to the system, so the old rights have to be carried over or it
    // would get the default ones.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    write_file_atomic(path, "b");
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    // The same bytes again: nothing is written, so a folder without write rights does no harm.
    const auto stamp = fs::last_write_time(path);
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_NO_THROW(write_file_atomic(path, "b"));
    // The write right is given back so that the temporary folder can be cleared. The time stamp
    // then confirms that nothing was written, even for a user whom folder rights do not stop.
    fs::permissions(dir.path(), fs::perms::owner_all);
    EXPECT_EQ(fs::last_write_time(path), stamp);
    // A folder where the file should be: the reason is given in Chinese.
    fs::create_directories(dir.file("folder.rec/x"));
    try {
        write_file_atomic(dir.file("folder.rec"), "x");
        ADD_FAILURE();
    } catch (const file_error& e) {
        EXPECT_NE(std::string(e.what()).find("这是一个文件夹"), std::string::npos) << e.what();
    }
}

TEST(convert, str_to_int_accepts_whole_numbers_only) {
    struct good_case {
        const char* text;
        int32_t value;
    };
    // Leading blanks, a sign and the hex prefixes $ and 0x are accepted, and leading zeros do not
    // mean octal. Both ends of the 32-bit range are included.
    const std::vector<good_case> good = {
        {"12", 12},
        {" 12", 12},
        {"-3", -3},
        {"+7", 7},
        {"$1F", 31},
        {"0x10", 16},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"007", 7},
    };
    for (const auto& c : good)
        EXPECT_EQ(str_to_int(c.text), c.value) << c.text;
    // A trailing blank is refused although a leading one is not. The two long numbers lie one past
    // each end of the 32-bit range.
    for (const char* bad : {"1.5", "12a", "2147483648", "-2147483649", "", " ", "-", "$", "12 ", "a12", "一"})
        EXPECT_THROW(str_to_int(bad), convert_error) << bad;
    EXPECT_EQ(str_to_int_def("x", -999), -999);
}

TEST(convert, round_half_even_rounds_ties_to_even) {
    struct round_case {
        double v;
        int32_t r;
    };
    const std::vector<round_case> cases = {
        {2.5, 2}, {3.5, 4},  {-2.5, -2}, {0.5, 0}, {1.5, 2},
        {2.6, 3}, {-0.4, 0}, {-1.5, -2}, {7.0, 7}, {2147483647.0, INT32_MAX}};
    for (const auto& c : cases)
        EXPECT_EQ(round_half_even(c.v), c.r) << c.v;
    // Converting a double outside the integer's range is undefined in C++, so the range must be
    // checked before the cast.
    EXPECT_THROW(round_half_even(3e9), int_overflow_error);
    EXPECT_THROW(round_half_even(-3e9), int_overflow_error);
}

TEST(convert, float_to_str_writes_the_general_format) {
    struct text_case {
        double v;
        const char* text;
    };
    // At most 15 significant digits are kept, which turns 0.1 + 0.2 into 0.3. Fixed notation goes
    // down to 0.00001 and up to 15 digits before the point; 9E-6 and the 16-digit value fall
    // outside it.
    const std::vector<text_case> cases = {
        {12.5, "12.5"},
        {7, "7"},
        {0, "0"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {1e-6, "1E-6"},
        {0.00001, "0.00001"},
        {0.00005, "0.00005"},
        {0.000009, "9E-6"},
        {0.0001, "0.0001"},
        {-12.5, "-12.5"},
        {-1e-6, "-1E-6"},
        {123456789012345.0, "123456789012345"},
        {1234567890123456.0, "1.23456789012346E15"},
        {1.5e20, "1.5E20"},
        {0.1 + 0.2, "0.3"},
        {100, "100"},
        {0.0000099999999999999999, "0.00001"}, // rounds up into fixed notation
        {std::numeric_limits<double>::infinity(), "INF"},
        {-std::numeric_limits<double>::infinity(), "-INF"},
        {std::numeric_limits<double>::quiet_NaN(), "NAN"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(float_to_str(c.v), c.text) << c.text;
}

TEST(convert, accuracy_text_rounds_tenths_half_to_even) {
    EXPECT_EQ(accuracy_text(43, 50), "86");
    // 37 of 54 is 685.2 tenths of a percent, rounded to 685. The decimal is left out when it is
    // zero, as in 86 and 100.
    EXPECT_EQ(accuracy_text(37, 54), "68.5");
    EXPECT_EQ(accuracy_text(247, 2000), "12.4"); // 123.5 tenths -> 124
    EXPECT_EQ(accuracy_text(8, 9), "88.9");
    EXPECT_EQ(accuracy_text(5, 5), "100");
    EXPECT_EQ(accuracy_text(0, 7), "0");
}
