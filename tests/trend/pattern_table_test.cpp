/*
 * Checks the table that lists period, draw, indicator values and one pattern column per rule for a
 * range of records in work_dm. The inputs name the start both as period text and as a 0-based
 * index, so index 20 goes with 2020021, the record numbered 21. The tests cover the table's shape,
 * ranges that run past the last record, a faulty indicator, a second area with a prediction row,
 * and the colours of the label letters.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/draw/draw_table.h"
#include "core/globals.h"
#include "history_fixture.h"
#include "trend/pattern_table.h"

namespace {

std::vector<std::vector<int>> keno_draws(int n) {
    std::vector<std::vector<int>> draws;
    for (int i = 0; i < n; ++i) {
        std::vector<int> d;
        // The step of 3 reaches at most 57 over twenty numbers, below the 80 of the wrap, so no
        // number repeats within a draw.
        for (int k = 0; k < 20; ++k)
            d.push_back(1 + (i * 7 + k * 3) % 80);
        draws.push_back(d);
    }
    return draws;
}

zbxt_table_input input(bool three, const std::string& start, int from, int to) {
    zbxt_table_input in;
    in.fields = {"百位 z_num1", "z_num2", "z_num3"};
    in.three = three;
    in.start_text = start;
    in.from = from;
    in.to = to;
    return in;
}

} // namespace

TEST(pattern_table, shape_rows_and_the_last_row_current) {
    use_layout(keno_layout);
    fill_work_dm(keno_draws(120));
    work_dm->set_rec_no(7);
    // Two indicators: 15 columns, the patterns from column 4; the default range of 100 periods.
    const zbxt_table t = fill_zbxt_table(input(false, "2020021", 20, 119));
    // Period, draw and two indicators take 4 columns and the eleven patterns the rest. A third
    // indicator shifts the patterns by one.
    EXPECT_EQ(t.column_count(), 15);
    ASSERT_EQ(t.headers.size(), 15u);
    EXPECT_EQ(t.headers[3], "指标二");
    EXPECT_EQ(t.headers[4], "奇偶");
    EXPECT_EQ(t.headers[14], "上下平");
    ASSERT_EQ(t.rows.size(), 100u); // with the header 101 rows
    // Row 0 is the header in this count, so 100 is the last data row, rows[99].
    EXPECT_EQ(t.current_row, 100);
    EXPECT_EQ(t.rows.front()[0], "2020021");
    EXPECT_EQ(t.rows.back()[0], "2020120");
    EXPECT_EQ(work_dm->rec_no(), 7) << "the cursor is put back";
    // zbxt_draw_text takes its draw from the current record. Moving the cursor has to wait until
    // its restored position has been checked.
    work_dm->set_rec_no(120);
    EXPECT_EQ(t.rows.back()[1], zbxt_draw_text());
    EXPECT_EQ(t.rows.back()[1].size(), 60u) << "the whole draw of 20";
    EXPECT_EQ(t.rows.back()[2], std::to_string(work_dm->field(1)));
    // Sizes are bytes. The letters of this column are equally long in UTF-8, so any pair of them
    // has the length of 奇偶.
    EXPECT_EQ(t.rows.back()[4].size(), std::string("奇偶").size());

    const zbxt_table three = fill_zbxt_table(input(true, "2020021", 20, 119));
    EXPECT_EQ(three.column_count(), 16);
    EXPECT_EQ(three.headers[4], "指标三");
    EXPECT_EQ(three.rows.back()[5].size(), std::string("奇偶奇").size());
}

TEST(pattern_table, reversed_range_records_running_out_and_bad_indicators) {
    use_layout(keno_layout);
    fill_work_dm(keno_draws(12));
    // Start index 10, end 5: four data rows from the start period; the records run out after two.
    const zbxt_table t = fill_zbxt_table(input(true, "2020011", 10, 5));
    ASSERT_EQ(t.rows.size(), 4u);
    EXPECT_EQ(t.rows[0][0], "2020011");
    EXPECT_EQ(t.rows[1][0], "2020012");
    // Rows past the last record are kept, with empty cells, so the row count still follows the
    // requested range.
    for (size_t r = 2; r < 4; ++r)
        for (const std::string& cell : t.rows[r])
            EXPECT_TRUE(cell.empty());

    zbxt_table_input bad = input(true, "2020001", 0, 11);
    // The first and third indicators are valid, yet one bad formula leaves all cells blank,
    // periods included. The rows themselves are still created.
    bad.fields[1] = "没有 nosuchcode";
    const zbxt_table failed = fill_zbxt_table(bad);
    EXPECT_EQ(failed.error, "第二个公式有误");
    ASSERT_EQ(failed.rows.size(), 12u);
    for (const auto& row : failed.rows)
        for (const std::string& cell : row)
            EXPECT_TRUE(cell.empty());
}

TEST(pattern_table, second_area_and_prediction_row) {
    use_layout({3, 1, 1, 35, 1, 12});
    fill_work_dm({{3, 7, 15, 2}, {4, 8, 16, 3}});
    work_dm->append();
    work_dm->set_field(0, PREDICT_QH);
    // Indexes 0 to 2 include the appended row. Its period field holds PREDICT_QH, which is shown
    // as a caption instead of a number.
    const zbxt_table t = fill_zbxt_table(input(true, "2020001", 0, 2));
    ASSERT_EQ(t.rows.size(), 3u);
    EXPECT_EQ(t.rows[0][1], "03 07 15 -02 ");
    EXPECT_EQ(t.rows[2][0], "预测区");
}

TEST(pattern_table, letter_colours) {
    const t_color blue = rgb(0, 0, 255), green = rgb(0, 128, 0), red = rgb(255, 0, 0);
    // The last entry, ?, is no pattern letter and shows that unknown text gets blue.
    for (const char* l : {"孤", "隔", "大", "热", "1", "质", "降", "下", "?"})
        EXPECT_EQ(zbxt_letter_color(l), blue) << l;
    for (const char* l : {"邻", "复", "小", "温", "2", "偶", "升", "上", "阳"})
        EXPECT_EQ(zbxt_letter_color(l), green) << l;
    for (const char* l : {"传", "中", "冷", "0", "奇", "合", "平", "阴"})
        EXPECT_EQ(zbxt_letter_color(l), red) << l;
    const std::vector<zbxt_piece> digits = zbxt_label_pieces("012");
    // Pieces are cut by character and not by byte, so three Chinese letters give three pieces as
    // well.
    ASSERT_EQ(digits.size(), 3u);
    EXPECT_EQ(digits[0].text, "0");
    EXPECT_EQ(digits[0].color, red);
    EXPECT_EQ(digits[1].color, blue);
    EXPECT_EQ(digits[2].color, green);
    const std::vector<zbxt_piece> jo = zbxt_label_pieces("奇偶奇");
    ASSERT_EQ(jo.size(), 3u);
    EXPECT_EQ(jo[1].text, "偶");
    EXPECT_EQ(jo[0].color, red);
    EXPECT_EQ(jo[1].color, green);
    EXPECT_EQ(jo[2].color, red);
}
