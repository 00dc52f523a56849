// Association analysis: the this-draw and next-draw series, their texts, the export lines, the
// series of the detailed analysis with the working table given back, and the counts after a group.
#include <cstring>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/draw/draw_table.h"
#include "core/draw/prediction_row.h"
#include "core/globals.h"
#include "formula/compile/compiler.h"
#include "formula/globals.h"
#include "history_fixture.h"
#include "viewer/association.h"

namespace {

// Keeps the row order, so comparing the result also checks the order of the matches.
std::vector<int32_t> periods_of(const glfx_table& t) {
    std::vector<int32_t> out;
    for (const glfx_row& r : t.rows)
        out.push_back(r.current.period);
    return out;
}

// The working table's records and cursor, to compare before and after.
struct table_image {
    // The records are copied by value, so later changes to the table cannot reach the saved image.
    std::vector<tdm_rec> records;
    cursor_state cursor;
    // Compares whole records byte by byte, so a change in a column that no test names is noticed
    // too.
    bool operator==(const table_image& o) const {
        if (!(cursor == o.cursor) || records.size() != o.records.size())
            return false;
        for (size_t i = 0; i < records.size(); ++i)
            if (std::memcmp(&records[i], &o.records[i], sizeof(tdm_rec)) != 0)
                return false;
        return true;
    }
};
table_image image_of_work_dm() {
    table_image im{{}, cursor_now()};
    for (int32_t r = 1; r <= work_dm->record_count(); ++r)
        im.records.push_back(work_dm->record(r));
    return im;
}

// Group positions count from 1, and those left unset match any number, shown as "all" in the text.
// The range covers all six draws of the small history.
gltj_request group_request(std::vector<int32_t> numbers, bool any_position) {
    gltj_request q;
    for (size_t i = 0; i < numbers.size(); ++i)
        q.group_numbers[i + 1] = numbers[i];
    q.any_position = any_position;
    q.from_period = 2020001;
    q.to_period = 2020006;
    return q;
}

class association_test : public ::testing::Test {
protected:
    void SetUp() override {
        create_formula_engine();
        use_small_dlt_history();
        // Each test of this fixture must end with the cursor on record 2, which TearDown checks. A
        // test that rebuilds or extends the table therefore sets the cursor again itself.
        work_dm->set_rec_no(2);
    }
    void TearDown() override { EXPECT_EQ(work_dm->rec_no(), 2); }
};

} // namespace

TEST_F(association_test, every_record_without_conditions) {
    const glfx_table t = calc_glfx({}, {});
    EXPECT_EQ(t.rows.size(), 6u);
    // Two blocks of eight: the period, five red and two blue numbers of this draw in columns 0 to
    // 7, the same for the next draw in 8 to 15. Rows count from 1.
    EXPECT_EQ(t.columns(), 16);
    EXPECT_EQ(glfx_status_text(t), "本期系列共有6条;下期系列共有5条");
    EXPECT_EQ(t.header(0, "红号", "蓝号"), "本期期号");
    EXPECT_EQ(t.header(8, "红号", "蓝号"), "下期期号");
    EXPECT_EQ(t.header(6, "红号", "蓝号"), "蓝号1");
    EXPECT_EQ(t.header(13, "红号", "蓝号"), "红号5");
    EXPECT_EQ(t.cell(1, 0), "2020001");
    EXPECT_EQ(t.cell(1, 1), "01");
    EXPECT_EQ(t.cell(1, 8), "2020002");
    EXPECT_EQ(t.cell(1, 15), "05");
    // The last draw has no next one, so its second block is blank and the status counts five next
    // draws for six rows.
    EXPECT_EQ(t.cell(6, 8), "");
}

TEST_F(association_test, numbers_at_positions_and_the_period_tail) {
    glfx_conditions c;
    // With the default any-position matching the slot does not matter. Once positions count, 8
    // would have to stand third.
    c.numbers[3] = 8;
    EXPECT_EQ(periods_of(calc_glfx(c, {})), (std::vector<int32_t>{2020002, 2020004, 2020005}));
    c.any_position = false; // 8 stands second in every draw
    EXPECT_TRUE(calc_glfx(c, {}).rows.empty());

    // The same number twice: the page accepts a draw holding it once.
    glfx_conditions twice;
    twice.numbers[1] = twice.numbers[2] = 3;
    EXPECT_EQ(periods_of(calc_glfx(twice, {})), (std::vector<int32_t>{2020001, 2020002, 2020006}));

    glfx_conditions tail;
    // Only the last digit of the period is compared.
    tail.period_tail = 1;
    EXPECT_EQ(periods_of(calc_glfx(tail, {})), (std::vector<int32_t>{2020001}));
}

TEST_F(association_test, an_indicator_taking_part_alone) {
    // The handle owns the parsed tree and the condition receives a bare pointer, so the handle has
    // to stay alive during the calculation.
    tbtree_handle z_num1 = gs_compiler->parse("z_num1");
    // Only the second condition takes part: one indicator column, headed "指标1".
    const glfx_table t = calc_glfx({}, {{z_num1.get(), {1, 3}}});
    // The indicator adds a column at the end of each block: 8 for this draw and 17 for the next,
    // whose period moves to column 9.
    EXPECT_EQ(t.columns(), 18);
    EXPECT_EQ(periods_of(t), (std::vector<int32_t>{2020001, 2020002, 2020005, 2020006}));
    EXPECT_EQ(t.header(8, "红号", "蓝号"), "指标1");
    EXPECT_EQ(t.header(17, "红号", "蓝号"), "指标1");
    EXPECT_EQ(t.cell(2, 8), "3");
    EXPECT_EQ(t.cell(2, 17), "2"); // z_num1 of the draw after
    EXPECT_EQ(glfx_status_text(t), "本期系列共有4条;下期系列共有3条");
    // An empty value list filters nothing.
    EXPECT_EQ(calc_glfx({}, {{z_num1.get(), {}}}).rows.size(), 6u);

    // The lines list the next draws of the matching rows, so 2020001 yields 2020002, and the match
    // 2020006, with nothing after it, yields no line. The 6 asks for six numbers after the period,
    // here five red and one blue.
    EXPECT_EQ(glfx_export_lines(t, 6),
              (std::vector<std::string>{"2020002 03 08 12 20 31 04 ", "2020003 02 09 14 22 35 01 ",
                                        "2020006 03 10 11 25 34 02 "}));
}

TEST_F(association_test, export_past_the_last_column) {
    use_layout({3, 0, 0, 9, 0, 0});
    fill_work_dm({{1, 2, 3}, {4, 5, 6}});
    work_dm->set_rec_no(2);
    // Three numbers a draw make only eight columns. The line still writes six number fields, and
    // the three past the end are an empty text with the usual space after it.
    EXPECT_EQ(glfx_export_lines(calc_glfx({}, {}), 6), (std::vector<std::string>{"2020002 04 05 06    "}));
}

TEST_F(association_test, detail_series_from_the_rows_numbers) {
    append_placeholder_row(*work_dm, 7);
    work_dm->set_rec_no(2);
    tbtree_handle z_num1 = gs_compiler->parse("z_num1");
    const glfx_table t = calc_glfx({}, {{z_num1.get(), {}}});
    EXPECT_EQ(t.cell(7, 0), "预测区");
    // Column 2 is the second red number. The series is a list of table records: fields[0] holds
    // the period and fields[23] the value to plot.
    const std::optional<glfx_detail> second = glfx_detail_series(t, 2);
    ASSERT_TRUE(second);
    ASSERT_EQ(second->records.size(), 7u);
    EXPECT_EQ(second->records.back().fields[0], PREDICT_QH);
    EXPECT_EQ(second->records[1].fields[23], 8);
    EXPECT_EQ(second->range.min, 2);
    EXPECT_EQ(second->range.max, 10);
    // The next-draw block's indicator column: the rows that have a next draw.
    const std::optional<glfx_detail> next = glfx_detail_series(t, 17);
    ASSERT_TRUE(next);
    // Seven rows, but the placeholder has no draw after it. The first value is z_num1 of draw 2,
    // which is 3.
    EXPECT_EQ(next->records.size(), 6u);
    EXPECT_EQ(next->records.front().fields[23], 3);
    // Columns 0 and 9 hold periods and 18 is past the last column, so none has a series; a table
    // without rows has none either.
    EXPECT_FALSE(glfx_detail_series(t, 0));
    EXPECT_FALSE(glfx_detail_series(t, 9));
    EXPECT_FALSE(glfx_detail_series(t, 18));
    glfx_conditions none;
    none.period_tail = 9;
    EXPECT_FALSE(glfx_detail_series(calc_glfx(none, {}), 1));
}

TEST(association_guard, the_working_table_comes_back_exactly) {
    use_layout(keno_layout);
    fill_work_dm_from_csv("kl8/kuaile8.csv");
    append_placeholder_row(*work_dm, 20);
    // The cursor is left in the middle so that a restore to the first or last record would show up
    // in the comparison.
    work_dm->set_rec_no(100);
    const table_image before = image_of_work_dm();
    const std::vector<tdm_rec> series(3, tdm_rec{});

    with_working_table_replaced(series, [] { EXPECT_EQ(work_dm->record_count(), 3); });
    EXPECT_TRUE(image_of_work_dm() == before);

    // The exception must reach the caller, and the table has to be given back on that way out as
    // well.
    EXPECT_THROW(with_working_table_replaced(series, [] { throw std::runtime_error("viewer failed"); }),
                 std::runtime_error);
    EXPECT_TRUE(image_of_work_dm() == before);
}

TEST_F(association_test, counts_after_a_group) {
    gltj_request q = group_request({1}, false);
    q.from_offset = 0;
    // Draws 1 and 5 hold 01 first: the matches themselves are counted.
    std::optional<std::vector<std::string>> lines = count_group_links(*work_dm, q, true);
    ASSERT_TRUE(lines);
    EXPECT_EQ((*lines)[0], "号码组01，all，all，all，all，定位，期号尾：all");
    EXPECT_EQ((*lines)[1], "以上号码组与其它号码的关联情况如下（格式：号码（次数））：");
    // Cutting at "07" leaves the numbers 01 to 06. Unsorted, the list follows the numbers and
    // includes those with a count of 0.
    EXPECT_EQ((*lines)[2].substr(0, (*lines)[2].find("07")),
              "01（2），02（1），03（1），04（1），05（1），06（0），");

    // The two draws after each match, sorted: windows stop at the period "to".
    q.from_offset = 1;
    q.next = 2;
    q.sort = true;
    q.to_period = 2020005;
    lines = count_group_links(*work_dm, q, true);
    ASSERT_TRUE(lines);
    // Draw 1 is followed by draws 2 and 3, with one 03 and one 02. The window after draw 5 starts
    // at 2020006, past the end, and adds nothing.
    EXPECT_EQ((*lines)[2].substr(0, (*lines)[2].find("08")), "02（1），03（1），");
    q.to_period = 2020006;
    // With the end at 2020006, draw 6 counts too and its 03 raises that number to 2, which puts it
    // ahead of 02.
    EXPECT_TRUE((*count_group_links(*work_dm, q, true))[2].starts_with("03（2），02（1），"));

    // Not in place: the same number twice needs two equal numbers in the draw.
    gltj_request twice = group_request({3, 3}, true);
    twice.period_tail = 2;
    lines = count_group_links(*work_dm, twice, true);
    EXPECT_EQ((*lines)[0], "号码组03，03，all，all，all，不定位，期号尾：2");
    // The tail leaves only draw 2020002, which holds a single 03, so nothing matches and no number
    // is counted once.
    EXPECT_EQ((*lines)[2].find("（1）"), std::string::npos);
    twice.to_period = 2020009;
    // An end period that is not in the table gives no result at all, unlike a group without
    // matches, which still gives its lines.
    EXPECT_FALSE(count_group_links(*work_dm, twice, true));
}
