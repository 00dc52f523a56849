// Indicator sets, the plan formula library and the alarm files.

#include <filesystem>

#include "core/plan_formula_library.h"
#include "core/shell/alarm_files.h"
#include "core/shell/folder_tree.h"
#include "core/text/gbk.h"
#include "core/text/ini_file.h"
#include "core/zb_collect.h"
#include "module_files_support.h"

// Blanks around a line and the empty line are dropped, and a line without a blank serves as both
// name and code. Only the first run of blanks splits, so "名称  z_num1 + 1" keeps "z_num1 + 1" whole
// as its code. The marker counts even after other text: "x<<<组二" opens a group named 组二.
TEST_F(module_files_test, set_lines_give_name_and_code) {
    const std::vector<tzbcollect_node> groups = parse_zb_collect("<<<组一\r\n  和值 z_hz  \r\n\r\nz_num1\r\n"
                                                                 "名称  z_num1 + 1\r\nx<<<组二\r\n");
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].caption, "组一");
    EXPECT_EQ(groups[1].caption, "组二");
    const std::vector<tzbcollect_node_data_type> expected = {
        {"z_hz", "和值"}, {"z_num1", "z_num1"}, {"z_num1 + 1", "名称"}};
    EXPECT_EQ(groups[0].items, expected);
    // Writing does not bring back the input layout: four blanks part name and code, a lone code is
    // written twice, and 组二 keeps its header although it has no items.
    EXPECT_EQ(format_zb_collect(groups),
              "<<<组一\r\n和值    z_hz\r\nz_num1    z_num1\r\n名称    z_num1 + 1\r\n"
              "<<<组二\r\n");
}

TEST_F(module_files_test, lookups_find_the_system_group_first) {
    // 空名组 holds z_hz twice, first with an empty name, so 和值甲 behind it must not be found. The
    // search goes on to 系统, and 我的和值 in the own groups comes too late.
    zb_collect.sys_groups = {{{{"z_hz", ""}, {"z_hz", "和值甲"}}, "空名组"}, {{{"z_hz", "和值"}}, "系统"}};
    zb_collect.self_groups = {{{{"z_hz", "我的和值"}, {"f_num1", "蓝"}}, "自定义"}};
    std::string name, caption;
    // The first item with the code in a group decides for that group; an empty name passes on.
    EXPECT_TRUE(find_zb_by_code("z_hz", name, caption));
    EXPECT_EQ(name, "和值");
    EXPECT_EQ(caption, "系统");
    EXPECT_TRUE(find_zb_by_name("蓝", name, caption));
    EXPECT_EQ(name, "f_num1");
    EXPECT_EQ(caption, "自定义");
    // A failed lookup clears both outputs; the f_num1 and 自定义 of the call before do not survive.
    EXPECT_FALSE(find_zb_by_code("z_ac", name, caption));
    EXPECT_EQ(name, "");
    EXPECT_EQ(caption, "");
    EXPECT_TRUE(is_main_area_zb("z_hz"));
    EXPECT_FALSE(is_main_area_zb("f_num1yl"));
    release_zb_collect();
}

TEST_F(module_files_test, missing_set_files_empty_the_sets_with_their_messages) {
    // A group in both sets beforehand makes their later emptiness the work of the loads.
    zb_collect.sys_groups = {{{}, "x"}};
    zb_collect.self_groups = {{{}, "y"}};
    load_sys_zb_collect();
    load_self_zb_collect();
    EXPECT_TRUE(zb_collect.sys_groups.empty());
    EXPECT_TRUE(zb_collect.self_groups.empty());
    EXPECT_EQ(log.texts,
              (std::vector<std::string>{"缺少系统指标集的相关文件。\n" + sys_zb_collect_path(),
                                        "缺少自定义指标集的相关文件。\n" + self_zb_collect_path()}));
}

TEST_F(module_files_test, a_group_holds_at_most_200_indicators) {
    std::string text = "<<<大组\r\n";
    for (int i = 0; i < 200; ++i)
        text += "z_hz\r\n";
    // 200 is the last accepted size; one line more throws range_error and gives no shortened
    // group.
    EXPECT_EQ(parse_zb_collect(text)[0].items.size(), 200u);
    EXPECT_THROW(parse_zb_collect(text + "z_hz\r\n"), range_error);
}

TEST_F(module_files_test, library_fields_with_blanks_and_backslashes_come_back_whole) {
    // The statistics text holds blanks, quotes and the backslash that also parts the fields of a
    // line, so a plain split at backslashes would break this entry.
    const tzhgl_ssjh_gs_library entry{
        "z_hz > 100", 100, "计划 一", "定", "快乐8", "从1期到9期 的统计\\结果：\"好\"", 5, 3};
    zhgl_gs_library = {entry, {"z_ac", 100, "p", "杀", "k", "", 1, 2}};
    save_ssjh_gs_library();
    const std::string text = gbk_to_utf8(bytes_of(ssjh_gs_library_path()));
    // Plain fields keep their old form.
    EXPECT_NE(text.find("\r\nz_ac\\100\\p\\杀\\k\\1\\2\\\r\n"), std::string::npos);
    zhgl_gs_library.clear();
    load_ssjh_gs_library();
    ASSERT_EQ(zhgl_gs_library.size(), 2u);
    EXPECT_EQ(zhgl_gs_library[0], entry);
    EXPECT_TRUE(log.texts.empty());
}

TEST_F(module_files_test, an_empty_library_file_gives_an_empty_list_and_no_message) {
    write_file_atomic(ssjh_gs_library_path(), "");
    // The default entry put in first shows that an empty file replaces the list instead of leaving
    // it alone.
    zhgl_gs_library = {{}};
    load_ssjh_gs_library();
    EXPECT_TRUE(zhgl_gs_library.empty());
    EXPECT_TRUE(log.texts.empty());
}

TEST_F(module_files_test, a_bad_library_line_stops_the_load_and_its_file_is_kept) {
    install_fixture("broken_library_line.txt", ssjh_gs_library_path());
    load_ssjh_gs_library();
    EXPECT_EQ(log.texts, std::vector<std::string>{"搜索计划公式库文件有误！"});
    ASSERT_EQ(zhgl_gs_library.size(), 2u);
    EXPECT_EQ(zhgl_gs_library[0].history_info, "ok");
    // The failing line's entry keeps the fields read before the failure.
    EXPECT_EQ(zhgl_gs_library[1].formula, "z_num1");
    EXPECT_EQ(zhgl_gs_library[1].plan_type, "");
    // The save first sets the faulty file aside as .bad, which adds the second message. It then
    // writes both entries in memory, the partly read one included, so the reload finds two again.
    save_ssjh_gs_library();
    EXPECT_EQ(bytes_of(ssjh_gs_library_path() + ".bad"), bytes_of(test_data_path("broken_library_line.txt")));
    EXPECT_EQ(log.texts.size(), 2u);
    zhgl_gs_library.clear();
    load_ssjh_gs_library();
    EXPECT_EQ(zhgl_gs_library.size(), 2u);
}

TEST_F(module_files_test, an_alarm_set_of_five_then_two_reads_two) {
    alarm_infos.clear();
    // Odd indices set the flag, so the two entries kept later carry false and true, and both
    // values pass through the file.
    for (int i = 0; i < 5; ++i)
        alarm_infos.push_back({"c" + std::to_string(i), "z_hz>" + std::to_string(i), "p", i % 2 == 1});
    save_alarm_set("");
    alarm_infos.resize(2);
    const std::vector<talarminfodata> two = alarm_infos;
    save_alarm_set("");
    const ini_file ini(default_alarm_set_path());
    // Saving two over five leaves the old section data4 in the file, so the load has to go by
    // i_count and not by the sections present.
    EXPECT_TRUE(ini.section_exists("data4"));
    alarm_infos.clear();
    load_alarm_set("");
    EXPECT_EQ(alarm_infos, two);
    EXPECT_TRUE(alarm_infos[1].bln_addition);
    // An explicit path is used as given.
    save_alarm_set(folder.file("mine.ini"));
    EXPECT_EQ(ini_file(folder.file("mine.ini")).read_integer("basic", "i_count", 0), 2);
}

TEST_F(module_files_test, alarm_history_reads_conditions_by_position_whatever_their_namespace) {
    // The two conditions differ in prefix, namespace and even element name (data and other), yet
    // both are read, in document order. Absent attributes give an empty string or false.
    write_file_atomic(
        alarm_calc_xml_path(),
        utf8_to_gbk("<?xml version=\"1.0\"?><alarm_calc b_cur=\"1\"><history0/>"
                    "<h:history1 xmlns:h=\"urn:x\" str_qs=\"5期\"><a:data xmlns:a=\"urn:y\" str_zb=\"1\"/>"
                    "<other xmlns=\"7\" str_caption=\"c\" bln_addition=\"True\"/></h:history1>"
                    "<history2/><history3/><history4/><history5/><history6/><history7/><history8/><history9/>"
                    "</alarm_calc>"));
    load_alarm_calc_xml();
    EXPECT_EQ(alarm_calc.b_cur, 1);
    EXPECT_EQ(alarm_calc.str_qs[1], "5期");
    const std::vector<talarminfodata> expected = {{"", "1", "", false}, {"c", "", "", true}};
    EXPECT_EQ(alarm_calc.history[1], expected);
    EXPECT_TRUE(alarm_calc.history[0].empty());
}

TEST_F(module_files_test, a_missing_alarm_history_is_written_as_its_skeleton_first) {
    // The 3 is replaced by the skeleton's 0: a missing file resets the value in memory too,
    // without a message.
    alarm_calc.b_cur = 3;
    load_alarm_calc_xml();
    EXPECT_EQ(gbk_to_utf8(bytes_of(alarm_calc_xml_path())),
              "<?xml version=\"1.0\" encoding=\"GB2312\"?>\r\n<alarm_calc b_cur=\"0\"><history0/><history1/>"
              "<history2/><history3/><history4/><history5/><history6/><history7/><history8/><history9/>"
              "</alarm_calc>\r\n");
    EXPECT_EQ(alarm_calc.b_cur, 0);
    EXPECT_TRUE(log.texts.empty());
}

TEST_F(module_files_test, removing_a_folder_never_follows_a_link) {
    namespace fs = std::filesystem;
    // Following /sub/link would delete keep.txt, while skipping the link would leave /sub
    // non-empty and the tree in place. The link itself has to be removed and its target left
    // alone.
    const std::string outside = folder.file("outside");
    fs::create_directories(outside);
    write_file_atomic(outside + "/keep.txt", "x");
    const std::string tree = folder.file("tree");
    fs::create_directories(tree + "/sub/deeper");
    write_file_atomic(tree + "/sub/deeper/a.txt", "a");
    write_file_atomic(tree + "/b.txt", "b");
    fs::create_directory_symlink(outside, tree + "/sub/link");
    delete_folder_tree(tree);
    EXPECT_FALSE(fs::exists(tree));
    EXPECT_TRUE(fs::exists(outside + "/keep.txt"));
    delete_folder_tree(folder.file("missing")); // nothing to do, nothing raised
}
