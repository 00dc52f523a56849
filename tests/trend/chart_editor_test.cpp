/*
 * Exercises the column editor: settings, an indicator code, a name and a value range become a
 * column, which is then modified, moved, written to a small file or read back. The tests build a
 * chart or admin object, run the operations in order and compare the resulting fields, so later
 * steps in a test often rest on the state left by earlier ones. Where ranges are worked out from
 * indicator values, use_vertical_chart_history() runs before the operation that needs them.
 */
#include <gtest/gtest.h>

#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "test_env.h"
#include "trend/chart_editor.h"
#include "trend/chart_model.h"
#include "vertical_chart_fixture.h"

namespace {

column_settings kind_settings(int kind, const std::string& command = {}) {
    column_settings s;
    s.kind = kind;
    s.command = command;
    return s;
}

} // namespace

TEST(chart_editor, columns_per_kind) {
    struct row {
        int kind;
        std::string command;
        int32_t from, to;
        std::string str_b;
    };
    const std::vector<row> rows = {
        {GRID_KIND_TREND, "", 1, 80, ""},
        {GRID_KIND_DATA, "js", 0, 9, ""},
        {GRID_KIND_GROUP, " f1\\f2\\a$b ", 1, 2, "f1\\f2\\a$b"},
        {GRID_KIND_LIST, "zs", 0, 9, "zs"},
        {GRID_KIND_EMPTY, "", 0, 20, ""},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.kind);
        // A group column is asked for 1 to 9 but must end at 2, because its range counts the
        // formulas f1 and f2 in the command; the upper bound passed in is ignored for that kind.
        const titem_data_info c = make_column(kind_settings(r.kind, r.command), "z_num1", "号", r.from,
                                              r.kind == GRID_KIND_GROUP ? 9 : r.to);
        EXPECT_EQ(c.gridtype, r.kind);
        EXPECT_EQ(c.i_qz_from, r.from);
        EXPECT_EQ(c.i_qz_to, r.to);
        EXPECT_EQ(c.str_b, r.str_b);
        EXPECT_TRUE(c.bln_drawlinkline && c.bln_showylz);
        EXPECT_TRUE(c.str_c.empty());
    }
}

TEST(chart_editor, refusals_of_commands_and_ranges) {
    // In a group command the last item holds the names, so a single item leaves no formula and is
    // refused just like an empty command. "a\b" passes because a is then a formula.
    EXPECT_EQ(column_refusal(kind_settings(GRID_KIND_GROUP, "z_num1")), EMPTY_COMMAND_MESSAGE);
    EXPECT_EQ(column_refusal(kind_settings(GRID_KIND_LIST, "  ")), EMPTY_COMMAND_MESSAGE);
    EXPECT_EQ(column_refusal(kind_settings(GRID_KIND_DISTRIBUTION, "")), EMPTY_COMMAND_MESSAGE);
    EXPECT_EQ(column_refusal(kind_settings(GRID_KIND_GROUP, "a\\b")), "");
    EXPECT_EQ(column_refusal(kind_settings(GRID_KIND_TREND)), "");
    int32_t from = 0, to = 0;
    std::string message;
    // Blanks on either side and a minus sign are accepted, so " -3" reads as -3.
    EXPECT_TRUE(read_range(" -3", "12 ", from, to, message));
    EXPECT_EQ(from, -3);
    EXPECT_EQ(to, 12);
    EXPECT_FALSE(read_range("", "1", from, to, message));
    EXPECT_FALSE(read_range("1", "x", from, to, message));
    EXPECT_FALSE(message.empty());
}

TEST(chart_editor, modify_keeps_link_and_omission_flags) {
    titem_data_info c = make_column(kind_settings(GRID_KIND_TREND), "z_num1", "号", 1, 80);
    // Both flags start out true in a new column, so they are switched off here to show that
    // modify_column keeps the old values and does not reset them.
    c.bln_drawlinkline = c.bln_showylz = false;
    c.str_c = "run";
    column_settings s = kind_settings(GRID_KIND_DATA);
    s.feature = 6;
    modify_column(c, s, "z_num2", "二", 0, 5);
    EXPECT_FALSE(c.bln_drawlinkline || c.bln_showylz);
    EXPECT_EQ(c.str_zb, "z_num2");
    EXPECT_EQ(c.gridtype, GRID_KIND_DATA);
    // The caption joins the new name with the label of feature 6, even though the column is now of
    // the data kind.
    EXPECT_EQ(column_line(c), "二（特征：012路）");
    EXPECT_EQ(c.str_c, "run");
}

TEST(chart_editor, feature_batch_delete_and_moves) {
    tgrid_item chart;
    std::string message;
    ASSERT_TRUE(add_feature_columns(chart, kind_settings(GRID_KIND_DATA), "z_num1", "号", 1, 80, message));
    ASSERT_EQ(chart.columns.size(), 11u);
    // The settings ask for data columns, yet each column of the batch must come out as a trend
    // column, with features 1 to 11 in order.
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(chart.columns[size_t(i)].tzstyle, i + 1);
        EXPECT_EQ(chart.columns[size_t(i)].gridtype, GRID_KIND_TREND);
    }
    // move_column returns the new index, or -1 when the column already stands at that end. After
    // the move down the features run 2, 1, 3 and so on, so deleting index 0 brings feature 1 to
    // the top.
    EXPECT_EQ(move_column(chart, 0, true), -1);
    EXPECT_EQ(move_column(chart, 0, false), 1);
    EXPECT_EQ(chart.columns[0].tzstyle, 2);
    EXPECT_EQ(move_column(chart, 10, false), -1);
    EXPECT_TRUE(delete_column(chart, 0));
    EXPECT_EQ(chart.columns[0].tzstyle, 1);
    // With 51 columns present the batch is refused as a whole; a partial addition would show up as
    // a changed size.
    chart.columns.resize(51);
    EXPECT_FALSE(add_feature_columns(chart, {}, "z_num1", "号", 1, 80, message));
    EXPECT_EQ(chart.columns.size(), 51u);
}

TEST(chart_editor, the_transforms_of_an_indicator) {
    const std::vector<std::string> expected = {
        "(z_hw)%3",        "(z_hw)%4",      "(z_hw)%5",    "(z_hw)%6",     "(z_hw)%7",
        "(z_hw)%8",        "(z_hw)%9",      "(z_hw)%10",   "(z_hw)%11",    "(z_hw)%12",
        "(z_hw)%13",       "(z_hw)%14",     "(z_hw)%15",   "zf(z_hw)",     "ylz(z_hw)",
        "zf(ylz(z_hw))",   "ylz(zf(z_hw))", "zf(z_hw)%10", "ylz(z_hw)%10", "zf(ylz(z_hw))%10",
        "ylz(zf(z_hw))%10"};
    // Indexes 0 to 12 divide by the index plus 3, 13 to 16 are the zf and ylz forms, and 17 to 20
    // repeat those four with %10. The list has 21 entries, so a larger COOK_COUNT would read past
    // its end.
    for (int i = 0; i < COOK_COUNT; ++i)
        EXPECT_EQ(cook_formula(i, "z_hw"), expected[size_t(i)]) << i;
    EXPECT_EQ(cook_caption(0), "除3余数");
    EXPECT_EQ(cook_caption(7), "除10余数（尾数）");
    EXPECT_EQ(cook_caption(20), "振幅遗漏的尾");
}

TEST(chart_editor, batch_file_lines_and_a_failing_line) {
    use_vertical_chart_history();
    // The line without a blank is dropped but still counts, so the bad formula keeps its file line
    // number 3, which the message repeats later. Names come back as UTF-8, and two blanks between
    // name and code are accepted.
    const auto lines =
        read_batch_lines(utf8_to_gbk("号一 z_num1\r\nnoblank\r\n坏 z_num1+(\r\n号二  z_num2\r\n"));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].line, 3);
    EXPECT_EQ(lines[2].name, "号二");
    EXPECT_EQ(lines[2].code, "z_num2");
    tgrid_item chart;
    chart.columns.push_back(make_column({}, "z_num1", "a", 0, 1));
    std::string message;
    // The batch stops at the first bad formula: the column before it stays, the one after it is
    // not tried, and the return value is the number added.
    EXPECT_EQ(add_batch_columns(chart, lines, {}, message), 1);
    EXPECT_EQ(message, "第3行指标代码有误");
    ASSERT_EQ(chart.columns.size(), 2u);
    // The file gives no range, so 1 to 6 comes from the values of z_num1 in the history.
    EXPECT_EQ(chart.columns[1].i_qz_from, 1);
    EXPECT_EQ(chart.columns[1].i_qz_to, 6);
}

TEST(chart_editor, refresh_touches_trend_data_and_distribution_only) {
    use_vertical_chart_history();
    tgrid_item chart = vertical_chart();
    const tgrid_item before = chart;
    refresh_ranges(chart);
    EXPECT_EQ(chart.columns[0].i_qz_from, 0); // z_num1-1
    EXPECT_EQ(chart.columns[0].i_qz_to, 5);
    // Whole columns are compared with the copy taken before the refresh, so a change to any
    // compared field would be caught, not only to the range.
    for (int kept : {2, 4, 6})
        EXPECT_EQ(chart.columns[size_t(kept)], before.columns[size_t(kept)]) << kept;
}

TEST(chart_editor, sub_chart_files) {
    temp_folder dir;
    titem_data_info c = vertical_chart().columns[5];
    // This value starts and ends with a quote and has a backslash inside, so it survives the round
    // trip only if reading does not strip the outer quotes.
    c.str_b = "\"a b\"\\\"c\"";
    c.str_note = "说明";
    c.b_szws = 3;
    c.bln_showcyli = true;
    c.i_qz_from = -4;
    const std::string path = dir.file("one.ini");
    write_sub_chart(path, c);
    EXPECT_EQ(read_sub_chart(path), c);

    write_file_atomic(dir.file("bare.ini"), "[grid]\r\nstr_zb=z_num1\r\n");
    const auto bare = read_sub_chart(dir.file("bare.ini"));
    ASSERT_TRUE(bare);
    // Keys absent from the file take defaults: an upper bound of 9 and both flags on.
    EXPECT_EQ(bare->i_qz_to, 9);
    EXPECT_TRUE(bare->bln_drawlinkline && bare->bln_showylz);

    // A value out of range refuses the whole file instead of being replaced: tzstyle 12 is one
    // past the eleven features. A file without the [grid] section is refused too.
    for (const char* bad : {"[grid]\r\ntzstyle=12\r\n", "[grid]\r\ngridtype=6\r\n",
                            "[grid]\r\nb_szws=256\r\n", "[other]\r\nstr_zb=z_num1\r\n"}) {
        write_file_atomic(dir.file("bad.ini"), bad);
        EXPECT_FALSE(read_sub_chart(dir.file("bad.ini"))) << bad;
    }
    EXPECT_FALSE(read_sub_chart(dir.file("missing.ini")));
}

TEST(chart_editor, replace_rules_file) {
    temp_folder dir;
    const std::string path = dir.file("wz_replace.txt");
    // A missing file counts as an empty rule list, whereas bytes that are not valid GBK, as below,
    // give no result at all.
    EXPECT_EQ(read_replace_rules(path), std::vector<std::string>{});
    write_replace_rules(path, {"零\\一", "大\\小"});
    EXPECT_EQ(read_file_bytes(path), utf8_to_gbk("零\\一\r\n大\\小\r\n"));
    EXPECT_EQ(read_replace_rules(path), (std::vector<std::string>{"零\\一", "大\\小"}));
    write_file_atomic(path, "\xff\xff\r\n");
    EXPECT_FALSE(read_replace_rules(path));
}

TEST(chart_editor, class_list_rows) {
    tgrid_admin admin;
    admin.class_names = {"A", "B", "C", "D"};
    // Classes A, C and D have one chart each and B has none, so B is the one that can be dropped.
    admin.charts.resize(3);
    admin.charts[0].class_index = 0;
    admin.charts[1].class_index = 2;
    admin.charts[2].class_index = 3;
    std::vector<std::string> rows = class_rows(admin);
    ASSERT_EQ(rows.size(), 51u);
    std::string message;

    rows[0] = "甲"; // rename
    rows[1] = "";   // empty class dropped: later charts follow
    rows[5] = "新"; // after a gap
    tgrid_admin edited = admin;
    ASSERT_TRUE(apply_class_rows(edited, rows, message));
    // Dropping B moves C from 2 to 1 and D from 3 to 2, and the charts' class indexes follow. The
    // new class in row 5 closes up behind D.
    EXPECT_EQ(edited.class_names, (std::vector<std::string>{"甲", "C", "D", "新"}));
    EXPECT_EQ(edited.charts[0].class_index, 0);
    EXPECT_EQ(edited.charts[1].class_index, 1);
    EXPECT_EQ(edited.charts[2].class_index, 2);

    // C still owns a chart, and a blank row counts as deleting the class. The edit is refused with
    // the class and its chart count in the message, and the admin object stays as it was.
    rows[2] = " ";
    edited = admin;
    EXPECT_FALSE(apply_class_rows(edited, rows, message));
    EXPECT_EQ(edited, admin);
    EXPECT_NE(message.find("C"), std::string::npos);
    EXPECT_NE(message.find("1"), std::string::npos);
}
