// Custom indicator groups: list texts, edits, import and export, renaming, search and the pickers'
// filter.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "formula/indicators/zb_groups.h"
#include "test_env.h"

namespace {
using items = std::vector<tzbcollect_node_data_type>;

// Codes run from z_num1 to z_num<n> and names are the caption plus the number; n = 0 gives an
// empty group. Different sizes let a test tell which group's items ended up under which caption.
tzbcollect_node group_of(const std::string& caption, int n) {
    tzbcollect_node g{{}, caption};
    for (int i = 1; i <= n; ++i)
        g.items.push_back({"z_num" + std::to_string(i), caption + std::to_string(i)});
    return g;
}

std::vector<std::string> captions(const std::vector<tzbcollect_node>& groups) {
    std::vector<std::string> c;
    for (const auto& g : groups)
        c.push_back(g.caption);
    return c;
}
} // namespace

// Everything after the first blank is the code, with outer blanks trimmed and inner ones kept, as
// in "z_hz + 1". A name with a blank is therefore cut: "红 一" leaves 红 as the name and moves 一 into
// the code.
TEST(zb_groups, list_texts_split_at_the_first_blank) {
    EXPECT_EQ(zb_list_text({"z_hz", "和值"}), "和值    z_hz");
    EXPECT_EQ(split_zb_list_text("和值    z_hz + 1 "), (tzbcollect_node_data_type{"z_hz + 1", "和值"}));
    EXPECT_EQ(split_zb_list_text("红 一    z_num1"), (tzbcollect_node_data_type{"一    z_num1", "红"}));
    // Without a blank: the list and the simple edit use the text as both, an import as code only.
    EXPECT_EQ(split_zb_list_text("z_hz"), (tzbcollect_node_data_type{"z_hz", "z_hz"}));
    EXPECT_EQ(split_zb_import_line("z_hz"), (tzbcollect_node_data_type{"z_hz", ""}));
}

TEST(zb_groups, add_modify_delete) {
    message_log shown;
    tzbcollect_node g{{}, "集一"};
    // An empty name is replaced by the code, so the item still has something to show in a list.
    EXPECT_TRUE(add_custom_zb(g, "z_hz", ""));
    EXPECT_TRUE(add_custom_zb(g, "z_num1", "红一"));
    EXPECT_EQ(g.items, (items{{"z_hz", "z_hz"}, {"z_num1", "红一"}}));
    modify_custom_zb(g, 0, "z_kd", "跨度");
    EXPECT_EQ(g.items[0], (tzbcollect_node_data_type{"z_kd", "跨度"}));
    EXPECT_EQ(delete_custom_zb(g, 0), -1); // the first deleted: nothing selected
    EXPECT_EQ(delete_custom_zb(g, 0), -1);
    EXPECT_TRUE(g.items.empty());

    // A group at ZB_GROUP_CAPACITY refuses the new item with one message and keeps its 200 items
    // unchanged.
    tzbcollect_node full = group_of("满", ZB_GROUP_CAPACITY);
    EXPECT_FALSE(add_custom_zb(full, "z_hz", "和值"));
    EXPECT_EQ(full.items.size(), 200u);
    ASSERT_EQ(shown.texts.size(), 1u);
    EXPECT_EQ(shown.texts[0], "分组“满”已有200个指标，不能再添加。");
}

TEST(zb_groups, simple_edit_and_its_cap) {
    message_log shown;
    tzbcollect_node g = group_of("集", 3);
    // The lines replace the group's former items. Blank lines are skipped, and the result is the
    // number of indicators that did not fit, here 0.
    EXPECT_EQ(simple_edit_group(g, {"  和值    z_hz ", "", "z_kd", "   "}), 0);
    EXPECT_EQ(g.items, (items{{"z_hz", "和值"}, {"z_kd", "z_kd"}}));
    // Of 203 lines the first 200 are stored and 3 are returned as left over, with a single message
    // for all of them.
    std::vector<std::string> lines(203, "a    z_hz");
    EXPECT_EQ(simple_edit_group(g, lines), 3);
    EXPECT_EQ(g.items.size(), 200u);
    ASSERT_EQ(shown.texts.size(), 1u);
    EXPECT_EQ(shown.texts[0], "一个分组最多保存200个指标，其余3个指标未保存。");
}

TEST(zb_groups, export_and_import) {
    temp_folder dir;
    EXPECT_EQ(zb_export_file_name("a"), "a.txt");
    EXPECT_EQ(zb_export_file_name("a.txt"), "a.txt");
    EXPECT_EQ(zb_export_file_name("a.txt.bak"), "a.txt.bak");

    tzbcollect_node g{{{"z_hz", "和值"}, {"z_num1", "红一"}}, "集"};
    export_custom_group(g, dir.file("g.txt"));
    EXPECT_EQ(read_file_bytes(dir.file("g.txt")), utf8_to_gbk("和值    z_hz\r\n红一    z_num1\r\n"));

    tzbcollect_node back{{}, "其他"};
    ASSERT_TRUE(import_custom_group(back, dir.file("g.txt")));
    EXPECT_EQ(back.items, g.items);

    // Import is more literal than the simple edit: an empty line becomes an empty item, and a line
    // with only a code keeps an empty name.
    write_file_atomic(dir.file("raw.txt"), utf8_to_gbk(" z_kd \r\n\r\n跨度    z_kd\r\n"));
    ASSERT_TRUE(import_custom_group(back, dir.file("raw.txt")));
    EXPECT_EQ(back.items, (items{{"z_kd", ""}, {"", ""}, {"z_kd", "跨度"}}));
}

TEST(zb_groups, a_failed_import_keeps_the_group) {
    temp_folder dir;
    message_log shown;
    tzbcollect_node g = group_of("集", 2);
    const tzbcollect_node before = g;
    EXPECT_FALSE(import_custom_group(g, dir.file("missing.txt")));
    // 0x81 opens a two-byte GBK character and 0x20 can't complete one, so the text can't be
    // converted. The group must stay as it was, which means the whole file has to be read and
    // decoded before any item is replaced.
    write_file_atomic(dir.file("bad.txt"), std::string("\x81\x20\r\n", 4));
    EXPECT_FALSE(import_custom_group(g, dir.file("bad.txt")));
    EXPECT_EQ(g, before);
    EXPECT_EQ(shown.texts.size(), 2u);

    std::string many;
    for (int i = 0; i < 205; ++i)
        many += "n    z_hz\r\n";
    write_file_atomic(dir.file("many.txt"), many);
    // Too many lines are not a failure: the import succeeds with the first 200 and reports the
    // other 5.
    ASSERT_TRUE(import_custom_group(g, dir.file("many.txt")));
    EXPECT_EQ(g.items.size(), 200u);
    EXPECT_EQ(shown.texts.back(), "一个分组最多保存200个指标，其余5个指标未保存。");
}

TEST(zb_groups, rename_keeps_names_and_groups_together) {
    // The sizes 2, 1 and 0 all differ, so the sizes in the plan show which group each new caption
    // received.
    const std::vector<tzbcollect_node> groups{group_of("A", 2), group_of("B", 1), group_of("C", 0)};
    struct row {
        const char* what;
        std::vector<std::string> lines;
        std::vector<std::string> captions;
        std::vector<size_t> sizes;
        std::vector<std::string> dropped;
    };
    const row rows[] = {
        {"unchanged", {"A", "B", "C"}, {"A", "B", "C"}, {2, 1, 0}, {}},
        {"first line deleted", {"B", "C"}, {"B", "C"}, {1, 0}, {"A"}},
        {"renamed in order", {"X", " B ", "", "Y"}, {"X", "B", "Y"}, {2, 1, 0}, {}},
        {"moved", {"C", "A"}, {"C", "A"}, {0, 2}, {"B"}},
        {"extra lines add groups", {"A", "B", "C", "D"}, {"A", "B", "C", "D"}, {2, 1, 0, 0}, {}},
        {"all renamed", {"P", "Q"}, {"P", "Q"}, {2, 1}, {"C"}},
        {"a caption twice", {"B", "B"}, {"B", "B"}, {1, 2}, {"C"}},
    };
    for (const row& r : rows) {
        // Lines that equal a caption claim that group first; the other lines then take the
        // unclaimed groups in order. With X, B, Y, B keeps its group, X takes A's items and Y
        // takes C's. A line with no group left starts an empty one, and groups nobody claims are
        // dropped. For B, B the first claims B and the second gets A, so C is dropped.
        group_rename_plan plan = plan_group_rename(groups, r.lines);
        EXPECT_EQ(captions(plan.groups), r.captions) << r.what;
        std::vector<size_t> sizes;
        for (const auto& g : plan.groups)
            sizes.push_back(g.items.size());
        EXPECT_EQ(sizes, r.sizes) << r.what;
        EXPECT_EQ(captions(plan.dropped), r.dropped) << r.what;
    }
    // Empty groups are named in the question as well, with a count of 0.
    EXPECT_EQ(group_drop_question({group_of("A", 2), group_of("C", 0)}),
              "以下分组将被删除：“A”（2个指标）、“C”（0个指标）。确定要删除吗？");
}

TEST(zb_groups, search_and_choose_modes) {
    zb_collect.sys_groups = {group_of("S1", 1), {{{"f_num1", "蓝一"}}, "S2"}};
    zb_collect.self_groups = {{{{"z_hz", "和值"}, {"f_num1+1", "蓝加一"}}, "我的"}, {{}, "空"}};
    // The key is trimmed before the search. A hit gives three lines, for group, name and code,
    // while a miss gives one line saying so.
    EXPECT_EQ(zb_search_lines(true, " f_num1 "),
              (std::vector<std::string>{"指标所在分组：S2", "指标名称：蓝一", "指标代码：f_num1"}));
    EXPECT_EQ(zb_search_lines(false, "和值"),
              (std::vector<std::string>{"指标所在分组：我的", "指标名称：和值", "指标代码：z_hz"}));
    EXPECT_EQ(zb_search_lines(true, "nothing"), (std::vector<std::string>{"未检索到相关指标信息！"}));

    auto shown = [](int mode) {
        std::vector<std::string> s;
        for (const auto& g : zb_groups_for_choose_mode(mode)) {
            s.push_back(g.caption);
            for (const auto& zb : g.items)
                s.push_back(" " + zb.code);
        }
        return s;
    };
    using v = std::vector<std::string>;
    // Mode 0 offers everything, 1 leaves out the f_ codes, 2 keeps only those and 7 shows the
    // custom groups alone. Filtering works item by item, so 我的 is split between modes 1 and 2. A
    // system group without a match is left out, but the empty custom group stays.
    EXPECT_EQ(shown(0), (v{"S1", " z_num1", "S2", " f_num1", "我的", " z_hz", " f_num1+1", "空"}));
    EXPECT_EQ(shown(1), (v{"S1", " z_num1", "我的", " z_hz", "空"}));
    EXPECT_EQ(shown(2), (v{"S2", " f_num1", "我的", " f_num1+1", "空"}));
    EXPECT_EQ(shown(7), (v{"我的", " z_hz", " f_num1+1", "空"}));
    // zb_collect is global and outlives this test, so the groups set above are released here.
    release_zb_collect();
}
