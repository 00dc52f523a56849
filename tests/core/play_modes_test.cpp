/*
 * Covers the tables and texts around play modes: applying a play type to the settings, the status
 * line for gap processing, and the list file of named modes. The list file is GBK on disk and
 * UTF-8 in memory.
 */
#include <gtest/gtest.h>

#include "core/draw/play_modes.h"
#include "core/errors.h"
#include "core/shell/status_texts.h"
#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "test_env.h"

TEST(play_modes, play_types_become_the_stored_settings) {
    struct row {
        uint8_t playsel;
        const char* name;
        const char* site;
        uint8_t permstyle;
    };
    const row rows[] = {
        {0, "选前二直选", "12", 0},  {1, "选前二组选", "12", 1},   {2, "选前三直选", "123", 0},
        {3, "选前三组选", "123", 1}, {4, "选前四直选", "1234", 0}, {5, "选前四组选", "1234", 1},
        {6, "选五直选", "12345", 0}, {7, "任选五", "12345", 1},    {8, "任选玩法", "12345", 1},
        {9, "任选一玩法", "1", 0},
    };
    for (const row& r : rows) {
        tcpdatainfotype play;
        // Starts from the opposite value, so the check fails if apply_play_type leaves the field
        // alone.
        play.b_permstyle = 1 - r.permstyle;
        apply_play_type(play, r.playsel);
        EXPECT_EQ(play.b_playsel, r.playsel);
        EXPECT_EQ(play.str_playway_name, r.name);
        EXPECT_EQ(play.str_playway_site, r.site);
        EXPECT_EQ(play.b_permstyle, r.permstyle);
    }
    EXPECT_STREQ(play_type(7).caption, "选五组选（任选五）");
    tcpdatainfotype play;
    // Play types run from 0 to 9, so 10 is the first one refused.
    EXPECT_THROW(apply_play_type(play, 10), range_error);
}

TEST(play_modes, the_kind_line_shows_the_gap_processing) {
    tcpdatainfotype play;
    EXPECT_EQ(kind_status_text("北京快乐8", play), "北京快乐8  无间隔  ");
    // The first number picks the form: 1 shows the period and shift values (3 and 2), 2 shows only
    // the last argument.
    store_gap_settings(play, 1, 3, 2, 0);
    EXPECT_EQ(kind_status_text("北京快乐8", play), "北京快乐8  间隔期数:3,间隔位移:2  ");
    store_gap_settings(play, 2, 0, 0, 7);
    EXPECT_EQ(kind_status_text("双色球", play), "双色球  期尾号:7  ");
}

TEST(play_modes, the_play_mode_list_file) {
    temp_data_folder data;
    // With no file yet, loading gives the default line and also writes it to disk.
    EXPECT_EQ(load_playway_list(), std::vector<std::string>{"原始玩法      123456"});
    EXPECT_EQ(read_file_bytes(playway_list_path()), utf8_to_gbk("原始玩法      123456\r\n"));

    // Name and site are trimmed and joined by six blanks; a line may also hold a name alone, whose
    // site then reads as empty.
    std::vector<std::string> lines{playway_line(" 前三 ", " 123 "), playway_line("a b", "45"), "单独"};
    EXPECT_EQ(lines[0], "前三      123");
    save_playway_list(lines);
    EXPECT_EQ(load_playway_list(), lines);
    // A name with a blank splits at that blank.
    EXPECT_EQ(split_playway_line(lines[1]).name, "a");
    EXPECT_EQ(split_playway_line(lines[1]).site, "b      45");
    EXPECT_EQ(split_playway_line(lines[2]).site, "");
    // The search compares the site part and gives the index of the line, or -1 if none matches.
    EXPECT_EQ(find_playway_site(lines, "123"), 0);
    EXPECT_EQ(find_playway_site(lines, "9"), -1);
}
