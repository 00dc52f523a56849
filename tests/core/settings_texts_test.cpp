// Texts of the settings page and the rules of the system parameters dialog.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/draw/settings_texts.h"
#include "core/shell/system_params.h"
#include "history_fixture.h"

namespace {
std::string blanks(int n) {
    return std::string(n, ' ');
}
} // namespace

TEST(settings_texts, zone_text_of_1_to_80) {
    use_layout(keno_layout);
    const std::vector<std::string> lines = zone_text_lines();
    // There is a block for two zones up to one for ten, nine in all, with three lines each. The
    // block for n zones starts at line (n - 2) * 3, so four zones start at 6 and ten at 24.
    ASSERT_EQ(lines.size(), 9u * 3 - 1); // header, zones, empty line; none after the last block
    EXPECT_EQ(lines[0], "(二区的分区设定)");
    EXPECT_EQ(lines[1], "小区<0..40>" + blanks(10) + "大区<41..80>");
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[6], "(四区的分区设定)");
    EXPECT_EQ(lines[7], "一区<0..20>" + blanks(10) + "二区<21..40>" + blanks(10) + "三区<41..60>" +
                            blanks(10) + "四区<61..80>");
    EXPECT_EQ(lines[24], "(十区的分区设定)");
    // Nine blanks before 六区 .. 十区.
    EXPECT_NE(lines[25].find(blanks(10) + "五区<33..40>" + blanks(9) + "六区<41..48>"), std::string::npos);
    const std::string last = "十区<73..80>";
    // Compares the tail of the last line, so nothing, not even a blank, may follow the last zone.
    EXPECT_EQ(lines.back().substr(lines.back().size() - last.size()), last);
}

TEST(settings_texts, shape_value_names) {
    struct row {
        const char* set;
        int indicators;
        bool group;
        size_t count;
        int code;
        const char* name;
    };
    // Without grouping, the code is the positions in the set read as digits, first indicator
    // highest. 大中小 with two indicators has 3 * 3 = 9 codes, and 5 = 1 * 3 + 2 gives 中小. In 升平降
    // with three, 26 = 2 * 9 + 2 * 3 + 2 gives 降降降. With grouping the order of the indicators no
    // longer counts, so 9 codes shrink to 6 and 27 to 10.
    const row rows[] = {
        {"奇偶", 2, false, 4, 1, "奇偶"},
        {"大中小", 2, false, 9, 5, "中小"},
        {"012路", 2, false, 9, 7, "21"},
        {"升平降", 3, false, 27, 26, "降降降"},
        {"阴阳", 3, false, 8, 0, "阴阴阴"},
        {"大小", 2, true, 3, 1, "一大一小"},
        {"012路", 2, true, 6, 1, "一0路一1路"},
        {"012路", 2, true, 6, 0, "两0路"},
        {"冷温热", 3, true, 10, 4, "一冷一温一热"},
        {"质合", 3, true, 4, 3, "三合"},
    };
    for (const row& r : rows) {
        std::vector<std::string> names = shape_value_names(r.set, r.indicators, r.group);
        ASSERT_EQ(names.size(), r.count) << r.set << " " << r.indicators << " " << r.group;
        EXPECT_EQ(names[r.code], r.name) << r.set;
    }
    // The whole list is compared here because the position is the code. Combinations with more of
    // the earlier values come first.
    EXPECT_EQ(shape_value_names("大中小", 2, true),
              (std::vector<std::string>{"两大", "一大一中", "一大一小", "两中", "一中一小", "两小"}));
    EXPECT_EQ(shape_value_names("大中小", 3, true),
              (std::vector<std::string>{"三大", "两大一中", "两大一小", "一大两中", "一大一中一小",
                                        "一大两小", "三中", "两中一小", "一中两小", "三小"}));
}

TEST(settings_texts, shape_value_blocks) {
    const std::vector<std::string> lines = shape_value_lines();
    // Four blocks of 12 lines, a title and eleven more, are parted by three empty lines, which
    // makes 51. A block therefore starts every 13 lines: 0, 13, 26 and 39.
    ASSERT_EQ(lines.size(), 4u * 12 + 3);
    EXPECT_EQ(lines[0], "两个指标组合的单选形态");
    EXPECT_EQ(lines[1], "      0=  奇奇      1=  奇偶      2=  偶奇      3=  偶偶");
    EXPECT_EQ(lines[12], "");
    EXPECT_EQ(lines[13], "两个指标组合的组选形态");
    EXPECT_EQ(lines[14], "      0=  两奇      1=  一奇一偶      2=  两偶");
    EXPECT_EQ(lines[26], "三个指标组合的单选形态");
    EXPECT_EQ(lines[39], "三个指标组合的组选形态");
}

TEST(settings_texts, lwr_description) {
    EXPECT_EQ(lwr_description(30, 3, 8),
              "统计期数:30期;    冷号定义:出现次数<=3;    热号定义:出现次数>=8;    "
              "温号出现次数介于冷号与热号之间");
}

TEST(system_params, interval_bounds) {
    // A refused interval yields a message and a corrected value, which is the bound that was
    // passed: 9 becomes 10 and 2147484 becomes 10000. An accepted one yields an empty result, and
    // both bounds are themselves accepted.
    EXPECT_EQ(check_dirup_interval(9)->message, "更新间隔不能少于10秒！");
    EXPECT_EQ(check_dirup_interval(9)->corrected, 10);
    EXPECT_FALSE(check_dirup_interval(10));
    EXPECT_FALSE(check_dirup_interval(10000));
    // 2147484 s would overflow once stored in milliseconds.
    EXPECT_EQ(check_dirup_interval(2147484)->corrected, 10000);
}

TEST(system_params, deliver_titles) {
    // A backslash ends a title rather than parting two, so the c without one is dropped.
    EXPECT_EQ(deliver_titles("a\\b\\c"), (std::vector<std::string>{"a", "b"}));
    // A blank stays inside a title, and the second backslash ends an empty title that is kept.
    EXPECT_EQ(deliver_titles("a b\\\\"), (std::vector<std::string>{"a b", ""}));
    EXPECT_TRUE(deliver_titles("").empty());
    // A list with one empty title is written as a single backslash, which keeps it apart from an
    // empty list.
    EXPECT_EQ(deliver_list_text({""}), "\\");
    EXPECT_EQ(deliver_list_text({"a", "b"}), "a\\b\\");
}
