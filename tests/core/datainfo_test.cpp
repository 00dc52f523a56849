/*
 * Drives the load and save of the settings file and of the version file through globals, and
 * checks both the values in memory and the text on disk. Each test begins with a temp_data_folder,
 * then sets globals or writes a file, loads, compares, and in several cases saves and reads the
 * result back. Globals are often given a wrong value before a load, so that a passing check proves
 * the load wrote to them. The tests also fix how bad input is handled: defaults in memory, one
 * message, and a .bad copy before the file is replaced.
 */
#include <gtest/gtest.h>

#include "core/draw/datainfo.h"
#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "core/text/ini_file.h"
#include "kind_state.h"
#include "test_env.h"

class datainfo_test : public kind_test {};

TEST_F(datainfo_test, missing_file_gives_every_default) {
    temp_data_folder data;
    // These two values differ from the defaults, so a load that returned early on a missing file
    // would leave 1 and 9 behind and fail below.
    cp_datainfo.i_interval = 1;
    cp_datainfo.cp[3].b_jgcl_qwh = 9;
    load_datainfo();
    const tcpdatainfo d = cp_datainfo;
    EXPECT_EQ(d.i_skin_index, 0);
    EXPECT_EQ(d.b_cur_cpindex, 0);
    EXPECT_EQ(d.b_alarm_active, 1);
    EXPECT_EQ(d.i_alarm_delay, 5000);
    EXPECT_EQ(d.b_allow, 1);
    EXPECT_EQ(d.i_interval, 60000);
    EXPECT_EQ(d.i_zh_count_per_row, 10);
    EXPECT_EQ(d.i_zhgl_zh_count_per_row, 5);
    // The chart defaults are compared as one vector, so a failure prints the whole set. Both lists
    // must keep the same order.
    EXPECT_EQ((std::vector<int>{d.bln_show3d, d.b_point_width, d.b_point_height, d.b_pointborder_width,
                                d.b_line_width, d.b_point_style, d.c_point, d.c_pointborder, d.c_line,
                                d.b_mark_font_size, d.c_mark_font}),
              (std::vector<int>{1, 4, 4, 1, 1, 1, 255, 0, 255, 10, 0}));
    for (const tcpdatainfotype& c : d.cp) {
        EXPECT_EQ(c.str_playway_name, "原始玩法");
        EXPECT_EQ(c.str_playway_site, "12345");
        EXPECT_EQ(c.b_jgcl_style, 0);
        EXPECT_EQ(c.b_jgcl_qwh, 1);
        EXPECT_EQ(c.b_permstyle, 0);
        EXPECT_EQ(c.gxsjq.b_gxsjq_limit, 1);
        EXPECT_EQ(c.gxsjq.i_gxsjq_over_qs, 5000);
        EXPECT_EQ(c.gxsjq.i_gxsjq_retain_qs, 500);
    }
}

TEST_F(datainfo_test, settings_survive_a_save_and_a_restart) {
    temp_data_folder data;
    cur_cp_index = 7;
    cp_datainfo.b_cur_cpindex = 0; // the kind current at saving counts, not the stored field
    cp_datainfo.cp[7].b_jgcl_style = 2;
    cp_datainfo.cp[7].b_jgcl_qwh = 7;
    cp_datainfo.cp[7].str_playway_name = "前三位";
    cp_datainfo.cp[7].str_playway_site = "123";
    cp_datainfo.cp[7].b_permstyle = 1;
    // A negative count is stored and read back as it is: unlike the byte keys, this integer is not
    // limited to 0 and up.
    cp_datainfo.cp[20].gxsjq.i_gxsjq_over_qs = -5;
    cp_datainfo.b_point_style = 4;
    cp_datainfo.c_line = 0xFF8000;
    // The C++ text holds one real backslash between the two names; it must come back as one,
    // neither doubled nor dropped.
    cp_datainfo.str_deliver_qqlist = "群一\\群二";
    cp_datainfo.b_allow = 0;
    save_datainfo();

    // A fresh tcpdatainfo wipes the values set above, so whatever is found after the load came
    // from the file.
    cp_datainfo = tcpdatainfo{};
    load_datainfo();
    EXPECT_EQ(cp_datainfo.b_cur_cpindex, 7);
    EXPECT_EQ(cp_datainfo.cp[7].b_jgcl_style, 2);
    EXPECT_EQ(cp_datainfo.cp[7].b_jgcl_qwh, 7);
    EXPECT_EQ(cp_datainfo.cp[7].str_playway_name, "前三位");
    EXPECT_EQ(cp_datainfo.cp[7].str_playway_site, "123");
    EXPECT_EQ(cp_datainfo.cp[7].b_permstyle, 1);
    EXPECT_EQ(cp_datainfo.cp[20].gxsjq.i_gxsjq_over_qs, -5);
    EXPECT_EQ(cp_datainfo.b_point_style, 4);
    EXPECT_EQ(cp_datainfo.c_line, 0xFF8000);
    EXPECT_EQ(cp_datainfo.str_deliver_qqlist, "群一\\群二");
    EXPECT_EQ(cp_datainfo.b_allow, 0);
    // The neighbour of kind 7 still has its default 1, which shows that the 7 was written to its
    // own section only.
    EXPECT_EQ(cp_datainfo.cp[6].b_jgcl_qwh, 1);
}

TEST_F(datainfo_test, saved_file_lists_sections_and_keys_in_order) {
    temp_data_folder data;
    save_datainfo();
    ini_file ini(datainfo_path());
    std::vector<std::string> sections = ini.sections();
    // Five common sections are followed by one for each kind, cp0 to cp20. The assertion stops the
    // test on a wrong count, before the iterator range below could run past the end.
    ASSERT_EQ(sections.size(), 5u + 21u);
    EXPECT_EQ(std::vector<std::string>(sections.begin(), sections.begin() + 6),
              (std::vector<std::string>{"cp_show", "cur_cp_info", "normal", "direct_update", "chart_set_info",
                                        "cp0"}));
    EXPECT_EQ(sections.back(), "cp20");
    EXPECT_EQ(ini.keys("normal"),
              (std::vector<std::string>{"b_alarm_active", "i_alarm_delay", "b_auto_gxsjq",
                                        "i_zh_count_per_row", "i_zhgl_zh_count_per_row", "b_deliver_auto",
                                        "b_deliver_button_set", "str_deliver_qqlist"}));
    EXPECT_EQ(ini.keys("chart_set_info").size(), 15u);
    EXPECT_EQ(ini.keys("chart_set_info")[10], "c_point");
    EXPECT_EQ(ini.keys("cp13"),
              (std::vector<std::string>{"str_playway_name", "str_playway_site", "b_playsel", "b_jgcl_style",
                                        "i_jgcl_qs", "i_jgcl_offset", "b_jgcl_qwh", "b_permstyle",
                                        "gxsjq.b_gxsjq_limit", "gxsjq.i_gxsjq_over_qs",
                                        "gxsjq.i_gxsjq_retain_qs", "gxsjq.b_gxsjq_overjq"}));
    EXPECT_EQ(ini.read_string("cp13", "str_playway_name", ""), "原始玩法");
    // Colours are stored as decimal text, so the default red value appears as 255.
    EXPECT_EQ(ini.read_string("chart_set_info", "c_point", ""), "255");
}

TEST_F(datainfo_test, missing_kind_section_and_foreign_keys) {
    temp_data_folder data;
    // The file mixes cases on purpose: [CP2] and B_PERMSTYLE must be found as cp2 and b_permstyle.
    // It has no cp1 section, and cp0 carries a key the program does not know.
    write_file_atomic(datainfo_path(), utf8_to_gbk("[cp0]\r\nb_jgcl_style=1\r\ni_jgcl_qs=2\r\nmine=keep\r\n"
                                                   "[CP2]\r\nB_PERMSTYLE=1\r\n"
                                                   "[normal]\r\ni_alarm_delay=abc\r\n"));
    load_datainfo();
    EXPECT_EQ(cp_datainfo.cp[0].b_jgcl_style, 1);
    EXPECT_EQ(cp_datainfo.cp[0].i_jgcl_qs, 2);
    EXPECT_EQ(cp_datainfo.cp[2].b_permstyle, 1);
    EXPECT_EQ(cp_datainfo.i_alarm_delay, 5000); // not a number: the default
    const tcpdatainfotype& none = cp_datainfo.cp[1];
    EXPECT_EQ(none.str_playway_name, "原始玩法");
    EXPECT_EQ(none.str_playway_site, "12345");
    EXPECT_EQ(none.b_jgcl_style, 0);
    EXPECT_EQ(none.b_permstyle, 0);
    EXPECT_EQ(none.b_jgcl_qwh, 1);

    // A save updates the file in place. The unknown key stays, and b_jgcl_style remains first in
    // cp0, although a newly written section begins with str_playway_name.
    save_datainfo();
    ini_file ini(datainfo_path());
    EXPECT_EQ(ini.read_string("cp0", "mine", ""), "keep");
    EXPECT_EQ(ini.keys("cp0").front(), "b_jgcl_style");
    // The fallback is 0, so reading 5000 proves that the save replaced abc with the default.
    EXPECT_EQ(ini.read_integer("normal", "i_alarm_delay", 0), 5000);
}

TEST_F(datainfo_test, byte_key_out_of_range_keeps_its_default_and_the_rest_is_read) {
    temp_data_folder data;
    // A byte holds 0 to 255, so 300 and -1 are both refused, while the valid keys beside them, 1
    // and 9, are still taken.
    write_file_atomic(datainfo_path(), "[cp4]\r\nb_playsel=300\r\nb_permstyle=1\r\n"
                                       "[chart_set_info]\r\nb_point_width=-1\r\nb_point_height=9\r\n");
    message_log log;
    load_datainfo();
    // Two bad keys in different sections give a single message that names both, not one message
    // for each.
    ASSERT_EQ(log.texts.size(), 1u);
    EXPECT_NE(log.texts[0].find("b_playsel=300"), std::string::npos);
    EXPECT_NE(log.texts[0].find("b_point_width=-1"), std::string::npos);
    EXPECT_EQ(cp_datainfo.cp[4].b_playsel, 0);
    EXPECT_EQ(cp_datainfo.cp[4].b_permstyle, 1);
    EXPECT_EQ(cp_datainfo.b_point_width, 4);
    EXPECT_EQ(cp_datainfo.b_point_height, 9);
    // The close writes the defaults in their place: the user's values are kept first.
    const std::string before = read_file_bytes(datainfo_path());
    save_datainfo();
    EXPECT_EQ(read_file_bytes(datainfo_path() + ".bad"), before);
    // With -1 as the fallback, a result of 0 means the key was really written and is not just
    // absent.
    EXPECT_EQ(ini_file(datainfo_path()).read_integer("cp4", "b_playsel", -1), 0);
    ASSERT_EQ(log.texts.size(), 2u);
    EXPECT_NE(log.texts[1].find("datainfo.ini.bad"), std::string::npos);
}

TEST_F(datainfo_test, unreadable_settings_file_is_reported_and_gives_defaults) {
    temp_data_folder data;
    write_file_atomic(datainfo_path(), read_file_bytes(test_data_path("broken_bad_bytes.ini")));
    // The default of b_allow is 1, so the 0 set here shows whether the load resets the globals
    // even when it cannot read the file.
    cp_datainfo.b_allow = 0;
    message_log log;
    load_datainfo();
    ASSERT_EQ(log.texts.size(), 1u);
    EXPECT_NE(log.texts[0].find("datainfo.ini"), std::string::npos);
    EXPECT_EQ(cp_datainfo.b_allow, 1);
    save_datainfo(); // replaced by a readable file, the user's one kept beside it
    EXPECT_EQ(ini_file(datainfo_path()).read_integer("direct_update", "b_allow", 0), 1);
    EXPECT_EQ(read_file_bytes(datainfo_path() + ".bad"),
              read_file_bytes(test_data_path("broken_bad_bytes.ini")));
    ASSERT_EQ(log.texts.size(), 2u);
    EXPECT_NE(log.texts[1].find("datainfo.ini.bad"), std::string::npos);
}

TEST_F(datainfo_test, new_installation_reports_version_one) {
    temp_data_folder data;
    // The load must replace this value with 1 although there is no file to read.
    proc_version = 3.5;
    load_procinfo();
    EXPECT_DOUBLE_EQ(proc_version, 1.0);
    // The load itself creates the missing file, and writes the version under i_proc_bbh.
    EXPECT_EQ(read_file_bytes(procinfo_path()), "[basic]\r\ni_proc_bbh=1\r\n");

    proc_version = 2.25;
    save_procinfo();
    proc_version = 0;
    load_procinfo();
    EXPECT_DOUBLE_EQ(proc_version, 2.25);
    // The save adds f_proc_bbh and leaves i_proc_bbh=1 alone. With both present the load gave
    // 2.25, so f_proc_bbh takes precedence.
    EXPECT_EQ(read_file_bytes(procinfo_path()), "[basic]\r\ni_proc_bbh=1\r\nf_proc_bbh=2.25\r\n");
}

// A version file that is not GBK text: the start tells and goes on with version one, and the close
// keeps the file as .bad and writes a new one instead of failing.
TEST_F(datainfo_test, unreadable_version_file_is_kept_as_bad_and_written_anew) {
    temp_data_folder data;
    message_log log;
    write_file_atomic(procinfo_path(), read_file_bytes(test_data_path("broken_procinfo_not_gbk.ini")));
    proc_version = 3.5;
    load_procinfo();
    EXPECT_DOUBLE_EQ(proc_version, 1.0);
    ASSERT_EQ(log.texts.size(), 1u);
    EXPECT_NE(log.texts[0].find("procinfo.ini"), std::string::npos);
    proc_version = 2.25;
    save_procinfo();
    EXPECT_EQ(read_file_bytes(procinfo_path() + ".bad"),
              read_file_bytes(test_data_path("broken_procinfo_not_gbk.ini")));
    // There is no i_proc_bbh line here: a load that meets an unreadable file does not write the
    // starting version as it does when the file is absent.
    EXPECT_EQ(read_file_bytes(procinfo_path()), "[basic]\r\nf_proc_bbh=2.25\r\n");
    proc_version = 0;
    load_procinfo();
    EXPECT_DOUBLE_EQ(proc_version, 2.25);
}

TEST_F(datainfo_test, shipped_file_sorts_the_lotto_kinds_and_keeps_the_digit_kinds_in_draw_order) {
    temp_data_folder data;
    // The settings file from the source tree is copied into the temporary folder, since
    // load_datainfo reads from datainfo_path.
    write_file_atomic(datainfo_path(), read_file_bytes(source_data_path("save/datainfo.ini")));
    load_datainfo();
    EXPECT_EQ(cp_datainfo.cp[1].b_permstyle, 1); // 6+1
    EXPECT_EQ(cp_datainfo.cp[2].b_permstyle, 1); // 5+2
    EXPECT_EQ(cp_datainfo.cp[3].b_permstyle, 0); // three digits
    EXPECT_EQ(cp_datainfo.cp[1].str_playway_name, "原始玩法");
}
