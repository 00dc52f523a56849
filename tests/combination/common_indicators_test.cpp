/*
 * Checks the catalogue of common indicators from file to screen: reading the text, reloading it
 * over existing choices, collecting checked entries for a run, matching loaded conditions, and
 * filling the summary and grid. Two global lists work together: zh_loadzbinfo holds the entries,
 * and zh_loadallinfo holds the display lines, each with an entry's index or -1 for a heading.
 */
#include <filesystem>
#include <gtest/gtest.h>

#include "combination/common_indicators.h"
#include "combination/cond_file.h"
#include "core/globals.h"
#include "core/paint/grid.h"
#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "workbench_fixture.h"

namespace {

using lines = std::vector<std::string>;

class common_indicators_test : public workbench_test {};

TEST_F(common_indicators_test, the_reader_follows_the_three_rules) {
    // A line containing <<< is a heading made of what follows the first <<<, so "ab" is dropped
    // and the second <<< stays. Other lines split at the first run of blanks into name and
    // formula, which leaves "z_hz + 1" whole. Empty lines are skipped.
    const loadzb_catalogue_text r = read_loadzb_catalogue("  红号一 z_num1  \r\n\r\nab<<<和值<<<x\n"
                                                          "和值   z_hz + 1 \nz_ac\n");
    EXPECT_EQ(r.lines.lines,
              (std::vector<tloadallinfo_data>{{0, "红号一"}, {-1, "和值<<<x"}, {1, "和值"}, {2, ""}}));
    ASSERT_EQ(r.entries.entries.size(), 3u);
    EXPECT_EQ(r.entries.entries[1].formula, "z_hz + 1");
    // A line without a blank: no name, the whole line the formula.
    EXPECT_EQ(r.entries.entries[2].name, "");
    EXPECT_EQ(r.entries.entries[2].formula, "z_ac");
    EXPECT_EQ(r.left_out, 0);

    std::string many;
    // One line more than fits: the surplus is counted in left_out and not stored.
    for (int i = 0; i < ZH_LOADZB_LINE_CAPACITY + 1; ++i)
        many += "n" + std::to_string(i) + " z_hz\r\n";
    const loadzb_catalogue_text capped = read_loadzb_catalogue(many);
    EXPECT_EQ(capped.lines.lines.size(), size_t(ZH_LOADZB_LINE_CAPACITY));
    EXPECT_EQ(capped.left_out, 1);
}

TEST_F(common_indicators_test, loading_a_file_keeps_the_flags_and_drops_the_values) {
    std::filesystem::create_directories(app_dir + "database");
    write_file_atomic(app_dir + "database/zhzbcollect_p200.zbc",
                      utf8_to_gbk("<<<甲\r\n和值 z_hz\r\n跨度 z_kd\r\n"));
    EXPECT_EQ(load_zbc_catalogue(), lines{});
    // The reload finds the entry again and keeps both flags at 1, while the value 3 is dropped.
    zh_loadzbinfo.entries[1] = {"跨度", "z_kd", 1, 1, {3}};
    EXPECT_EQ(load_zbc_catalogue(), lines{});
    EXPECT_EQ(zh_loadzbinfo.entries[1], (tloadzbinfo_data{"跨度", "z_kd", 1, 1, {}}));

    // These bytes are not valid GBK. The load names the file and leaves the list empty instead of
    // keeping the earlier lines.
    write_file_atomic(app_dir + "database/zhzbcollect_p200.zbc", "\xff\xff\r\n");
    const lines bad = load_zbc_catalogue();
    ASSERT_EQ(bad.size(), 1u);
    EXPECT_NE(bad[0].find("zhzbcollect_p200.zbc"), std::string::npos);
    EXPECT_TRUE(zh_loadallinfo.lines.empty());

    use_kind(keno_layout, true, "任选玩法");
    EXPECT_EQ(load_zbc_catalogue(), lines{"超强组号中缺少常用指标的相关文件。"});
}

TEST_F(common_indicators_test, collect_names_the_last_checked_entry_without_values) {
    add_catalogue_entry("甲", "z_hz", {}, true);
    add_catalogue_entry("乙", "z_kd", {3}, true);
    add_catalogue_entry("丙", "z_ac", {}, true);
    add_catalogue_entry("丁", "z_jo", {}, false);
    // All three checked entries are collected, with or without values; node() counts from 1. The
    // message names 丙, the last checked one lacking values, not 甲, and passes over 丁, which is
    // unchecked.
    const loadzb_collect_result r = collect_loadzb_conds();
    EXPECT_EQ(zh_common_zb.count, 3);
    EXPECT_EQ(zh_common_zb.node(2).values, std::vector<int32_t>{3});
    EXPECT_EQ(loadzb_unvalued_message(r, "过滤时将被忽略"), "第3个指标(丙)选中后，尚未取值,过滤时将被忽略");
    zh_loadzbinfo.entries[0].checked = zh_loadzbinfo.entries[2].checked = 0;
    EXPECT_EQ(loadzb_unvalued_message(collect_loadzb_conds(), "计算时将被忽略"), "");
    // Collecting starts afresh each time, so only 乙 is left.
    EXPECT_EQ(zh_common_zb.count, 1);
}

TEST_F(common_indicators_test, apply_checks_the_first_entry_of_the_formula_and_moves_the_rest) {
    add_catalogue_entry("甲", "z_hz");
    add_catalogue_entry("乙", "z_hz");
    // Matching goes by formula, not by the name in the file: "x" lands on 甲, the first entry with
    // z_hz, while 乙 stays unchecked. The second line has no match and moves on with its formula as
    // its name.
    const std::vector<zh_cond_line> loaded = {{"x", "z_hz", {5, 6}, 1}, {"y", "z_kd + 1", {2}, 0}};
    const loadzb_apply_result r = apply_loaded_loadzb_conds(zh_loadzbinfo.entries, loaded);
    EXPECT_EQ(r.entries[0], (tloadzbinfo_data{"甲", "z_hz", 1, 1, {5, 6}}));
    EXPECT_EQ(r.entries[1].checked, 0);
    ASSERT_EQ(r.moved.size(), 1u);
    EXPECT_EQ(r.moved[0].name, "z_kd + 1");
    EXPECT_EQ(r.moved_lines, lines{"z_kd + 1 取值: 2 "});
    EXPECT_EQ(r.message,
              "由于用户对组号面版中常用指标的删减，以下指标在常用指标列表中已无法找到：指标2:z_kd + 1 "
              ",现已将这些指标保存内容转载到自定义指标过滤面版中，不影响过滤");
}

TEST_F(common_indicators_test, the_summary_counts_checked_and_unvalued_entries_per_series) {
    add_catalogue_entry("零", "z_ac", {}, true); // above the first heading
    zh_loadallinfo.lines.push_back({-1, "和值"});
    add_catalogue_entry("甲", "z_hz", {1}, true);
    add_catalogue_entry("乙", "z_kd", {}, true);
    zh_loadallinfo.lines.push_back({-1, "形态"});
    add_catalogue_entry("丙", "z_jo", {}, false);
    // Entries above the first heading are counted under an empty series name, and 形态 gets no line
    // because nothing in it is checked. The totals add up: 1 + 2 checked, 1 + 1 without values.
    EXPECT_EQ(
        loadzb_summary_lines(zh_loadzbinfo, zh_loadallinfo),
        (lines{"常用指标中，总共选定条件：3个，其中有2个条件未取值", "",
               "组共选定条件：1个，其中有1个条件未取值", "和值组共选定条件：2个，其中有1个条件未取值"}));
}

TEST_F(common_indicators_test, the_pick_range_covers_every_stored_value) {
    EXPECT_EQ(loadzb_pick_range(3, 9, {4, 5}).to, 9);
    const loadzb_range wide = loadzb_pick_range(3, 9, {-5, 4, 2500});
    EXPECT_EQ(wide.from, -5);
    EXPECT_EQ(wide.to, 2500);
    // A value beyond the upper end also takes the start down from 3 to 0.
    EXPECT_EQ(loadzb_pick_range(3, 9, {12}).from, 0);
}

TEST_F(common_indicators_test, the_grid_shows_headings_across_and_entries_with_their_cells) {
    zh_loadallinfo.lines.push_back({-1, "和值"});
    add_catalogue_entry("甲", "z_hz", {1, 2}, true);
    t_s_grid grid(LOADZB_GRID_COLS, LOADZB_GRID_ROWS);
    // A height of 100 holds five rows of 20: the title row and four below it.
    grid.target_rect = {0, 0, 400, 20 * 5};
    const int32_t widths[LOADZB_COLUMNS] = {30, 100, 20, 120, 30};
    fill_loadzb_grid(grid, zh_loadzbinfo, zh_loadallinfo, 0, widths, 20);
    grid.layout();
    EXPECT_EQ(grid.visible_rows, 4);
    EXPECT_EQ(grid.get_text(1, 0), "指标名称");
    EXPECT_EQ(grid.get_text(0, 1), "和值");
    // The heading spans all five columns: 30 + 100 + 20 + 120 + 30 = 300.
    EXPECT_EQ(grid.cell(0, 1).effective_width(), 300);
    EXPECT_EQ(grid.get_text(0, 2), "√");
    EXPECT_EQ(grid.get_text(2, 2), "取");
    EXPECT_EQ(grid.get_text(3, 2), "1 2 ");
    EXPECT_EQ(grid.get_text(4, 2), "");
    EXPECT_EQ(grid.get_text(1, 3), "");
    EXPECT_EQ(loadzb_line_at_row(zh_loadallinfo, 0, 2), 1);
    EXPECT_EQ(loadzb_line_at_row(zh_loadallinfo, 1, 2), -1);
}

} // namespace
