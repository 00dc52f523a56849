/*
 * Feeds small literal series and files to the value calculations and the field-row storage and
 * compares exact results. history_of numbers its periods one by one from 2020001, so the expected
 * bounds of a segment follow from its indexes. The tests that read or write field files begin with
 * a temp_data_folder and then go through field_file_path for loading, damaging and rewriting.
 * Expected texts are compared byte by byte, line ends included.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/convert.h"
#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "test_env.h"
#include "viewer/field_rows.h"
#include "viewer/value_trends.h"

namespace {

// Keeps periods and values equally long: index i belongs to period 2020001 + i, so twenty values
// end at 2020020. A test that adds an entry later has to push to both lists.
viewer_history history_of(const std::vector<int32_t>& values) {
    viewer_history h;
    for (size_t i = 0; i < values.size(); ++i)
        h.periods.push_back(2020001 + int32_t(i));
    h.values = values;
    return h;
}

// Reduces segments to their period counts, in the order given, so a split can be checked apart
// from its bounds and contents.
std::vector<int32_t> lengths(const std::vector<segment>& segments) {
    std::vector<int32_t> out;
    for (const segment& s : segments)
        out.push_back(s.periods);
    return out;
}

} // namespace

TEST(value_trends, mean_rounding) {
    // Tenths that end in exactly one half go to the even neighbour: 9/4 is 22.5 tenths and gives
    // 22, 11/4 is 27.5 and gives 28. The thirds are no ties and round to the nearest.
    const struct {
        int64_t sum, k, tenths;
        const char* text;
    } cases[] = {{9, 4, 22, "2.2"},  {11, 4, 28, "2.8"},    {1, 4, 2, "0.2"},
                 {3, 4, 8, "0.8"},   {-9, 4, -22, "-2.2"},  {10, 3, 33, "3.3"},
                 {20, 3, 67, "6.7"}, {-10, 3, -33, "-3.3"}, {5, 2, 25, "2.5"}};
    for (const auto& c : cases) {
        // The sum is multiplied by 10 before the division, so only one rounding takes place, at
        // the digit that is shown.
        EXPECT_EQ(div_round_half_even(c.sum * 10, c.k), c.tenths) << c.sum << "/" << c.k;
        EXPECT_EQ(tenths_text(int32_t(c.tenths)), c.text);
    }
    // The first record's 2-period mean is half its value; the fifth record's 10-period mean is
    // the sum of five values over 10.
    const std::vector<int32_t> v = {5, 1, 2, 3, 4, 9};
    EXPECT_EQ(calc_jzzs_means(v, 0)[0], 25);
    EXPECT_EQ(calc_jzzs_means(v, 4)[4], 15);
    // Column 1 is the 3-period mean: 3 + 4 + 9 = 16, and 160 / 3 gives 53 tenths.
    EXPECT_EQ(calc_jzzs_means(v, 5)[1], div_round_half_even((3 + 4 + 9) * 10, 3));
}

TEST(value_trends, segments) {
    std::vector<int32_t> v(23, 1);
    // Segments come newest first. An offset of 1 shortens the newest one to 4 periods, full fives
    // follow, and the oldest takes the 4 that remain of 23.
    EXPECT_EQ(lengths(calc_sjzfdzs(history_of(v), 5, 1, seg_content::sum)),
              (std::vector<int32_t>{4, 5, 5, 5, 4}));
    v.resize(20);
    const std::vector<segment> four = calc_sjzfdzs(history_of(v), 5, 0, seg_content::sum);
    EXPECT_EQ(lengths(four), (std::vector<int32_t>{5, 5, 5, 5}));
    // The newest five of twenty periods; five ones also sum to 5.
    EXPECT_EQ(four[0], (segment{2020016, 2020020, 5, 5}));
    // The offset counts modulo the segment length: 10 acts like 0, and -3 below leaves 3 periods
    // in the newest segment.
    EXPECT_EQ(lengths(calc_sjzfdzs(history_of(v), 5, 10, seg_content::sum)),
              (std::vector<int32_t>{5, 5, 5, 5}));
    EXPECT_EQ(lengths(calc_sjzfdzs(history_of(v), 5, -3, seg_content::sum)),
              (std::vector<int32_t>{3, 5, 5, 5, 2}));

    const std::vector<int32_t> same = {3, 5, 3, 3, 7, 5};
    // Both bounds are inclusive. The three 3s and two 5s make 5; the single 7 adds nothing.
    EXPECT_EQ(calc_sjzfdzs_segment(same, 0, 5, seg_content::repeats), 5);
    EXPECT_EQ(calc_sjzfdzs_segment(same, 0, 5, seg_content::maximum), 7);
    EXPECT_EQ(calc_sjzfdzs_segment(same, 0, 5, seg_content::minimum), 3);
    const std::vector<int32_t> swing = {3, 7, 4};
    // 4 is the distance from 3 to 7; first to last would be only 1.
    EXPECT_EQ(calc_sjzfdzs_segment(swing, 0, 2, seg_content::amplitude), 4);
    EXPECT_EQ(calc_sjzfdzs_segment(swing, 1, 1, seg_content::amplitude), 0);
    // Whole means also round half to even: 2.5 goes down to 2, 3.5 up to 4.
    EXPECT_EQ(calc_sjzfdzs_segment({2, 3}, 0, 1, seg_content::mean), 2); // 5 / 2
    EXPECT_EQ(calc_sjzfdzs_segment({3, 4}, 0, 1, seg_content::mean), 4); // 7 / 2
}

TEST(value_trends, remainder_styles_and_value_order) {
    EXPECT_EQ(yszsd_divisors(0), (std::vector<int32_t>{3, 4, 5}));
    EXPECT_EQ(yszsd_divisors(5), (std::vector<int32_t>{14, 15}));

    // The 36 values 0 to 35 are ordered by remainder. With divisor 3, remainder 0 fills indexes 0
    // to 11, so index 12 starts the next group with 1.
    mlsjfbd_order o = update_mlsjfbd(0, 35, 3);
    EXPECT_EQ(o.groups, (std::vector<int32_t>{12, 12, 12}));
    EXPECT_EQ(o.values[12], 1);
    o = update_mlsjfbd(0, 35, 2);
    EXPECT_EQ(o.groups, (std::vector<int32_t>{18, 18}));
    o = update_mlsjfbd(0, 35, 16);
    EXPECT_EQ(o.groups.size(), 16u);
    EXPECT_EQ(std::vector<int32_t>(o.values.begin(), o.values.begin() + 5),
              (std::vector<int32_t>{0, 16, 32, 1, 17}));
    EXPECT_EQ(o.groups.back(), 2); // 15, 31
    // 16 stands at index 1 and gives 2, a position counted from one; the absent 99 gives 36, the
    // number of values.
    EXPECT_EQ(mlsjfbd_style_index(o, 16), 2);
    EXPECT_EQ(mlsjfbd_style_index(o, 99), 36);
    EXPECT_FALSE(mlsjfbd_range_fits(0, 100));
    EXPECT_TRUE(mlsjfbd_range_fits(0, 99));
    EXPECT_FALSE(mlsjfbd_range_fits(5, 4));
}

TEST(field_rows, files_and_rows) {
    temp_data_folder data;
    // Ten charts of 4 rows, each row two digits plus CR LF, make 160 bytes.
    EXPECT_EQ(default_field_bytes(4).substr(0, 20), "01\r\n02\r\n03\r\n04\r\n01\r\n");
    EXPECT_EQ(default_field_bytes(4).size(), 40u * 4);

    // Missing: created with the default rows.
    field_charts c = load_field_rows(4);
    EXPECT_EQ(read_file_bytes(field_file_path(4)), default_field_bytes(4));
    EXPECT_EQ(c[9][3], "04");
    // Rows count from 1, and a number found in no row gives the row count plus 1.
    EXPECT_EQ(field_row_of(c[0], 4, 3), 3);
    EXPECT_EQ(field_row_of(c[0], 4, 7), 5); // in no row

    // A short file with LF: missing rows empty; "01 10" holds 1 and 10.
    write_file_atomic(field_file_path(3), utf8_to_gbk("01 10\n二\n"));
    c = load_field_rows(3);
    EXPECT_EQ(c[0][0], "01 10");
    EXPECT_EQ(c[0][1], "二");
    EXPECT_EQ(c[1][0], "");
    EXPECT_EQ(field_row_of(c[0], 3, 1), 1);
    EXPECT_EQ(field_row_of(c[0], 3, 10), 1);
    EXPECT_EQ(field_row_of(c[1], 3, 1), 4);

    // The rewrite holds rows 1..r of each chart; rows above r stay out of the file.
    c[2][0] = "05";
    c[2][5] = "06";
    ASSERT_TRUE(save_field_rows(c, 3));
    const std::string bytes = read_file_bytes(field_file_path(3));
    // LF input is written back as CR LF, and the empty third row keeps its line; without it every
    // later chart would move up.
    const std::string first_chart = utf8_to_gbk("01 10\r\n二\r\n\r\n");
    EXPECT_EQ(bytes.substr(0, first_chart.size()), first_chart);
    EXPECT_EQ(parse_field_bytes(bytes, 3)[2][0], "05");
    EXPECT_EQ(parse_field_bytes(bytes, 3)[2][5], "");

    // Only 2..10 make a name: typed text never reaches a path.
    EXPECT_EQ(parse_field_row_count(" 4 "), 4);
    for (const char* bad : {"../x", "11", "1", "", "4x"})
        EXPECT_FALSE(parse_field_row_count(bad)) << bad;
}

TEST(field_rows, unreadable_file_is_reported_and_kept) {
    temp_data_folder data;
    message_log log;
    // In GBK a lead byte 0x81 cannot be followed by 0x20, so the content does not decode.
    write_file_atomic(field_file_path(2), std::string("\x81\x20\r\n", 4));
    const field_charts c = load_field_rows(2);
    EXPECT_EQ(c[0][0], "");
    ASSERT_EQ(log.texts.size(), 1u);
    EXPECT_NE(log.texts[0].find("tyzsd2.txt"), std::string::npos);
    // The loaded rows are empty, so saving them replaces the content; a .bad file must then stand
    // beside the new one.
    ASSERT_TRUE(save_field_rows(c, 2));
    EXPECT_TRUE(file_exists(field_file_path(2) + ".bad"));
}

TEST(field_rows, export_bytes) {
    viewer_history h = history_of({7, -3});
    // Ten digits still fit int32_t, and the separator stays four spaces whatever the width of the
    // period.
    h.periods.push_back(2111111111);
    h.values.push_back(5);
    EXPECT_EQ(export_values_bytes(h), "2020001    7\r\n2020002    -3\r\n2111111111    5\r\n");
}
