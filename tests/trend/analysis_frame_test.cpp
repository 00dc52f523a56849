/*
 * Checks the helpers behind the analysis pages: the default period window, the list files of
 * matrices, styles and pattern groups, the selection marks, and the labels and palettes. The
 * period test works on work_dm and sets its layout and draws first. Tests that touch list files
 * begin with a temp_data_folder, so the paths built from app_dir lead into a folder of their own.
 * Those files are compared as raw bytes as well as through the loaders, because the encoding and
 * the line ends are part of what is checked.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/draw/draw_table.h"
#include "core/globals.h"
#include "core/paint/grid.h"
#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "history_fixture.h"
#include "test_env.h"
#include "trend/analysis_frame.h"
#include "trend/ver_zsd_builder.h"

namespace {
// Ten numbers are enough although the layout has twenty: the test looks at the periods alone, and
// fill_work_dm leaves the other columns at 0.
std::vector<std::vector<int>> draws(int n) {
    return std::vector<std::vector<int>>(static_cast<size_t>(n),
                                         std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
}
} // namespace

// The window holds indexes into the period items, counted from 0 with both ends included: 101
// items give 1..100, which is 100 periods. No items give -1 for both ends.
TEST(analysis_frame, default_window_is_the_last_100_periods) {
    use_layout(keno_layout);
    struct row {
        int records;
        bool prediction_row;
        int from, to;
    };
    const row rows[] = {
        {0, false, -1, -1}, // nothing to select
        {100, false, 0, 99},
        {101, false, 1, 100},
        {100, true, 1, 100}, // the prediction row is one more period
    };
    for (const row& r : rows) {
        fill_work_dm(draws(r.records));
        if (r.prediction_row) {
            // Appended after the draws, so it is the last item: 100 draws and this row make 101
            // items, and the window starts at 1.
            work_dm->append();
            work_dm->set_field(0, PREDICT_QH);
        }
        // Puts the cursor away from the end where filling left it, so the check below shows that
        // period_items leaves it in place. An empty table has no record to stand on and reports 0.
        work_dm->set_rec_no(1);
        const std::vector<std::string> items = period_items();
        EXPECT_EQ(work_dm->rec_no(), r.records ? 1 : 0);
        const period_combo_window w = default_period_window(static_cast<int>(items.size()));
        EXPECT_EQ(w.from, r.from) << r.records;
        EXPECT_EQ(w.to, r.to) << r.records;
        // With no records neither branch runs, since front and back need at least one item.
        if (r.prediction_row) {
            EXPECT_EQ(items.back(), "2111111111");
        } else if (r.records) {
            EXPECT_EQ(items.front(), "2020001");
        }
    }
}

// Eleven lines are expected, the plain one and ten numbered ones. The byte comparison shows that
// the defaults are also written to disk in GBK, with a line end after the last line too.
TEST(analysis_frame, a_missing_matrix_list_is_created_with_its_defaults) {
    temp_data_folder folder;
    const std::vector<std::string> lines = load_hns_sort_list();
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines.front(), "常规行列式");
    EXPECT_EQ(lines.back(), "内置行列式10");
    std::string expected = "常规行列式\r\n";
    for (int k = 1; k <= 10; ++k)
        expected += "内置行列式" + std::to_string(k) + "\r\n";
    EXPECT_EQ(read_file_bytes(hns_sort_path()), utf8_to_gbk(expected));
}

// An existing file is never replaced by the defaults: an empty one stays empty, and one that
// cannot be decoded keeps its bytes, gives no items and shows one message naming the file.
TEST(analysis_frame, list_files_empty_or_unreadable_give_no_items) {
    temp_data_folder folder;
    write_file_atomic(hns_sort_path(), "");
    EXPECT_TRUE(load_hns_sort_list().empty());
    EXPECT_EQ(read_file_bytes(hns_sort_path()), "");

    const std::string bad = "\xff\xfe\x80\r\n";
    write_file_atomic(hns_sort_path(), bad);
    message_log log;
    EXPECT_TRUE(load_hns_sort_list().empty());
    // ASSERT stops the test here, because the next line reads the first message.
    ASSERT_EQ(log.texts.size(), 1u);
    EXPECT_NE(log.texts[0].find("hnssort.txt"), std::string::npos);
    EXPECT_EQ(read_file_bytes(hns_sort_path()), bad);
}

TEST(analysis_frame, style_lists_follow_the_numbers_per_draw) {
    temp_data_folder folder;
    EXPECT_EQ(zbzhfx_style_path(20), app_dir + "save/zbzhfx_20.txt");
    EXPECT_EQ(zbzhxt_style_path(3), app_dir + "save/zbzhxt_3.txt");
    EXPECT_TRUE(load_style_list(zbzhfx_style_path(20)).empty());
    EXPECT_EQ(read_file_bytes(zbzhfx_style_path(20)), "");
    write_file_atomic(zbzhxt_style_path(3), utf8_to_gbk("大小奇偶\r\n质合\r\n"));
    EXPECT_EQ(load_style_list(zbzhxt_style_path(3)), (std::vector<std::string>{"大小奇偶", "质合"}));
    // Asking for a path makes no file: the list for 2 was never loaded or saved.
    EXPECT_FALSE(file_exists(zbzhxt_style_path(2)));
}

// The pattern pages open on a working group: a missing list is created with default groups,
// one an owner emptied stays empty.
TEST(analysis_frame, a_missing_pattern_group_list_gets_default_groups) {
    temp_data_folder folder;
    const std::vector<std::string> groups = load_zbzhxt_styles(20);
    ASSERT_FALSE(groups.empty());
    EXPECT_EQ(groups[0], "奇数大数质数个数 z_jsgs z_dsgs z_zsgs");
    // The plain loader makes no default groups of its own, so equal lists show that the first load
    // saved them.
    EXPECT_EQ(load_style_list(zbzhxt_style_path(20)), groups);
    write_file_atomic(zbzhxt_style_path(20), "");
    EXPECT_TRUE(load_zbzhxt_styles(20).empty());
}

// Marks at the low end, in the middle and at 80 catch a clear that stops short. Comparing with a
// value-initialised array covers every element, not just the ones set here.
TEST(analysis_frame, docking_clears_every_selection_mark) {
    fxd_selection_marks m;
    m.hns_sel[1] = m.hns_sel[51] = m.hns_sel[80] = -1;
    m.xhq_marks.cover(1, 80);
    m.xhq_marks.toggle(80);
    m.ws_xhq_marks[9] = 3;
    m.clear();
    EXPECT_EQ(m.hns_sel, decltype(m.hns_sel){});
    EXPECT_TRUE(m.xhq_marks.collect(80).empty());
    EXPECT_EQ(m.ws_xhq_marks, decltype(m.ws_xhq_marks){});
}

// max_index is the last valid index, not a count: table 5 has max_index 2 and a label at 2. The
// chart is given no data, so its grid shows the sizes and colours it is constructed with.
TEST(analysis_frame, feature_labels_and_trend_grid_palettes) {
    const tz_label_tables t = default_tz_labels();
    EXPECT_EQ(t[5].max_index, 2);
    EXPECT_EQ(t[5].labels[2], "2");
    EXPECT_EQ(t[10].labels[0], "冷");
    EXPECT_EQ(t[11].max_index, 0);
    EXPECT_TRUE(t[11].labels[0].empty());
    const ver_zsd_chart chart;
    const t_s_grid* grid = &chart.grid();
    EXPECT_EQ(grid->cols(), 300);
    EXPECT_EQ(grid->rows(), 80);
    EXPECT_EQ(grid->band_colors.count, 7);
    EXPECT_EQ(grid->band_colors.colors[0], rgb(219, 219, 219));
    EXPECT_EQ(grid->omission_colors.colors[6], rgb(172, 168, 153));
    EXPECT_EQ(grid->mark_colors.colors[1], rgb(0, 0, 255));
    EXPECT_EQ(grid->named_colors.count, 10);
}

TEST(analysis_frame, style_lines_split_at_the_first_blank_and_at_runs_of_blanks) {
    // Both parts lose their outer blanks before they are joined.
    EXPECT_EQ(style_line(" 三位 ", " z_num1 z_num2 "), "三位        z_num1 z_num2");
    struct row {
        const char* line;
        const char* name;
        const char* codes;
        std::vector<std::string> code_list;
    };
    // The codes text drops the run of blanks after the name but keeps the runs inside it, while
    // code_list ignores them all. "名 " has a blank and so gives no codes, unlike "z_num1", which
    // has none.
    const row rows[] = {
        {"三位        z_num1   z_num2 z_num3",
         "三位",
         "z_num1   z_num2 z_num3",
         {"z_num1", "z_num2", "z_num3"}},
        {"z_num1", "z_num1", "", {"z_num1"}}, // no blank: all name, and read whole as a code
        {"", "", "", {}},
        {"名 ", "名", "", {}},
        {"a 1 2 3 4 5 6 7 8 9 10 11 12",
         "a",
         "1 2 3 4 5 6 7 8 9 10 11 12",
         {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}}, // ten codes read, the line whole
    };
    for (const row& r : rows) {
        const style_line_parts parts = split_style_line(r.line);
        EXPECT_EQ(parts.name, r.name) << r.line;
        EXPECT_EQ(parts.codes, r.codes) << r.line;
        EXPECT_EQ(style_line_codes(r.line), r.code_list) << r.line;
    }
}

TEST(analysis_frame, a_saved_style_list_is_gbk_with_crlf_and_a_failed_save_keeps_the_file) {
    temp_data_folder folder;
    const std::string path = zbzhfx_style_path(20);
    // ASSERT, because the later checks compare with the file this save leaves.
    ASSERT_TRUE(save_style_list(path, {"三位        z_num1 z_num2", "空"}));
    EXPECT_EQ(read_file_bytes(path), utf8_to_gbk("三位        z_num1 z_num2\r\n空\r\n"));
    EXPECT_EQ(load_style_list(path), (std::vector<std::string>{"三位        z_num1 z_num2", "空"}));

    // Made only now, so the one message counted below belongs to the failed save.
    message_log log;
    // A line that is no text at all fails the save before anything is written.
    EXPECT_FALSE(save_style_list(path, {"\xff z_num1"}));
    EXPECT_EQ(log.texts.size(), 1u);
    EXPECT_EQ(read_file_bytes(path), utf8_to_gbk("三位        z_num1 z_num2\r\n空\r\n"));
    // A character outside GBK is written as GB18030, as files are read.
    ASSERT_TRUE(save_style_list(path, {"\xf0\x9f\x98\x80 z_num1"}));
    // The character must come back unchanged, which shows that saving and loading agree on the
    // encoding beyond GBK.
    EXPECT_EQ(load_style_list(path), std::vector<std::string>{"\xf0\x9f\x98\x80 z_num1"});
}
