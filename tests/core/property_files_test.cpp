/*
 * Checks the loader that turns ini text into a property_table, with one entry for a year section
 * and one number group for a key. Most tests write a small file into a temporary folder, load it
 * and compare the groups by position. Others go through load_property_wh and load_property_sx,
 * which fill the global tables and deal with a missing or bad file. The last test reads the files
 * in the source tree and checks that their groups divide the numbers 1 to 80.
 */
#include <algorithm>
#include <gtest/gtest.h>

#include "core/draw/property_files.h"
#include "core/errors.h"
#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "test_env.h"

namespace {

// Copies the first count numbers only, so whatever lies beyond count in the fixed array plays no
// part in a comparison.
std::vector<int> group(const property_year& y, int j) {
    const property_group& g = y.groups[j];
    return std::vector<int>(g.numbers, g.numbers + g.count);
}

// The text is converted to GBK before it is written, so keys such as 金 reach the loader as GBK
// bytes, not as the UTF-8 of this source.
property_table read_text(const temp_folder& dir, const std::string& text) {
    std::string path = dir.file("p.ini");
    write_file_atomic(path, utf8_to_gbk(text));
    property_table t;
    load_property_file(path, t);
    return t;
}

} // namespace

TEST(property_files, groups_are_the_keys_of_a_year_in_order) {
    temp_folder dir;
    property_table t = read_text(dir, "[2010]\r\n金=1,2\r\n木=3\r\n[2009年]\r\nx=1 2,3\r\ny=\r\n");
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].year, 2010);
    ASSERT_EQ(t[0].group_count, 2);
    EXPECT_EQ(group(t[0], 0), (std::vector<int>{1, 2}));
    EXPECT_EQ(group(t[0], 1), (std::vector<int>{3}));
    // A blank splits a group; an empty value still counts as a group.
    EXPECT_EQ(t[1].year, 2009);
    ASSERT_EQ(t[1].group_count, 3);
    EXPECT_EQ(group(t[1], 0), (std::vector<int>{1}));
    EXPECT_EQ(group(t[1], 1), (std::vector<int>{2, 3}));
    EXPECT_EQ(group(t[1], 2), (std::vector<int>{}));
}

TEST(property_files, groups_and_numbers_beyond_capacity_are_not_kept) {
    temp_folder dir;
    std::string text = "[2020]\r\n";
    // Key k holds the number k, so the position shows which groups were kept: index 19 must hold
    // 20, and the group of k21 is dropped.
    for (int k = 1; k <= 21; ++k)
        text += "k" + std::to_string(k) + "=" + std::to_string(k) + "\r\n";
    text += "[2021]\r\nbig=";
    // 101 numbers go into one group. The count stops at 100 and the last slot holds 100, so the
    // surplus is cut from the end.
    for (int n = 1; n <= 101; ++n)
        text += std::to_string(n) + (n < 101 ? "," : "\r\n");
    property_table t = read_text(dir, text);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].group_count, 20);
    EXPECT_EQ(group(t[0], 19), (std::vector<int>{20}));
    EXPECT_EQ(t[1].groups[0].count, 100);
    EXPECT_EQ(t[1].groups[0].numbers[99], 100);
}

TEST(property_files, bad_year_or_number_stops_and_keeps_the_years_before) {
    struct row {
        const char* text;
        size_t kept;
    };
    // In the first row [abcd] ends the reading, so the sound year 2012 after it is not reached. In
    // the second, 2011 is dropped whole although its 2 could be read. In the third the first year
    // is already bad and nothing is kept.
    const row rows[] = {
        {"[2010]\r\na=1\r\n[abcd]\r\na=2\r\n[2012]\r\na=3\r\n", 1},
        {"[2010]\r\na=1\r\n[2011]\r\na=2,x\r\n", 1},
        {"[20x1]\r\na=1\r\n", 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.text);
        temp_folder dir;
        std::string path = dir.file("p.ini");
        write_file_atomic(path, r.text);
        // The table starts with five entries, so a kept count of 0 or 1 also proves that old
        // content is gone even when the load throws.
        property_table t(5);
        EXPECT_THROW(load_property_file(path, t), convert_error);
        EXPECT_EQ(t.size(), r.kept);
    }
}

TEST(property_files, missing_file_empties_the_table) {
    temp_data_folder data;
    property_wh.resize(3);
    load_property_wh();
    EXPECT_TRUE(property_wh.empty());
}

TEST(property_files, bad_file_at_start_is_reported_and_start_goes_on) {
    temp_data_folder data;
    write_file_atomic(data.file("save/property_sx.ini"), "[2010]\r\na=1\r\n[2011]\r\na=x\r\n");
    // The log must exist before the load, because the message is raised during that call.
    message_log log;
    load_property_sx();
    ASSERT_EQ(log.texts.size(), 1u);
    EXPECT_NE(log.texts[0].find("property_sx.ini"), std::string::npos);
    ASSERT_EQ(property_sx.size(), 1u);
    EXPECT_EQ(property_sx[0].year, 2010);
    // property_sx is global, so the year loaded here is removed before other tests run.
    property_sx.clear();
}

TEST(property_files, shipped_files_give_every_number_one_group_a_year) {
    struct row {
        const char* file;
        int groups;
    };
    for (const row& r : {row{"save/property_wh.ini", 5}, row{"save/property_sx.ini", 12}}) {
        SCOPED_TRACE(r.file);
        property_table t;
        load_property_file(source_data_path(r.file), t);
        ASSERT_GE(t.size(), 20u);
        for (const property_year& y : t) {
            ASSERT_EQ(y.group_count, r.groups) << y.year;
            // 81 slots let a number serve as its own index. A count of 0 means a number is in no
            // group, and 2 means it occurs twice in the year.
            std::vector<int> seen(81, 0);
            for (int j = 0; j < y.group_count; ++j)
                for (int n : group(y, j))
                    ++seen[n];
            for (int n = 1; n <= 80; ++n)
                ASSERT_EQ(seen[n], 1) << y.year << " " << n;
        }
    }
    // The zodiac of the year holds number 1: 2020 is a year of the rat.
    property_table sx;
    load_property_file(source_data_path("save/property_sx.ini"), sx);
    auto rat = std::find_if(sx.begin(), sx.end(), [](const property_year& y) { return y.year == 2020; });
    // Has to be an ASSERT: the next line dereferences the iterator, which must not be end().
    ASSERT_NE(rat, sx.end());
    EXPECT_EQ(group(*rat, 0).front(), 1);
}
