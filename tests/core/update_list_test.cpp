/*
 * Checks how an update manifest is read and which of its files are accepted. The manifest is split
 * into entries at "|" and into fields at commas, then entries newer than the installed version are
 * selected if their name and target pass the checks. A target is finally resolved against the data
 * folder, with links followed, and an empty path means refusal.
 */
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

#include "core/shell/update_list.h"
#include "test_env.h"

TEST(update_list, entries_and_versions) {
    auto e = parse_update_manifest("a.exe,a.exe,2.5,r| b.ini,save\\b.ini,x|short,t");
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].file_name, "a.exe");
    EXPECT_DOUBLE_EQ(e[0].version, 2.5);
    EXPECT_TRUE(e[0].run);
    EXPECT_EQ(e[1].file_name, "b.ini");
    EXPECT_EQ(e[1].target, "save\\b.ini");
    EXPECT_DOUBLE_EQ(e[1].version, 0); // not a number
    EXPECT_FALSE(e[1].run);
    // An entry with too few fields is not dropped by the parser; field_count tells the caller how
    // many it had.
    EXPECT_EQ(e[2].field_count, 2);
    // The whole text has to be a finite number. "1.2.3" gives 0, not 1.2, and "nan" and "inf" give
    // 0 as well.
    for (const char* bad : {"", "x", "1.2.3", "nan", "inf", "2,5", "1e"})
        EXPECT_DOUBLE_EQ(parse_update_version(bad), 0) << bad;
}

TEST(update_list, newer_versions) {
    EXPECT_FALSE(update_has_newer("a,a,1|b,b,2", 2.0));
    EXPECT_TRUE(update_has_newer("a,a,1|b,b,2.01", 2.0));
    // An unreadable version counts as 0 and so is never newer than 2.0.
    EXPECT_FALSE(update_has_newer("a,a,x9", 2.0));
    EXPECT_FALSE(update_has_newer("", 0.5));
    // At or below the installed version: nothing is selected.
    EXPECT_TRUE(select_update_files("a,a,1|b,b,2", 2.0).files.empty());
}

TEST(update_list, hostile_names_and_targets_are_refused) {
    for (const char* name : {"", ".", "..", "a/b", "a\\b", "a b", "x;rm", "文件.txt"})
        EXPECT_FALSE(valid_update_name(name)) << name;
    for (const char* name : {"a.exe", "dirup-2_1.so", "...x"})
        EXPECT_TRUE(valid_update_name(name)) << name;
    for (const char* t : {"", "/etc/passwd", "\\", "\\x", "C:x", "c:\\x", "../x", "a/../../x", "a\\..\\x",
                          "a/", "./x", "a\nb"})
        EXPECT_FALSE(valid_update_target(t)) << t;
    for (const char* t : {"x.ini", "save/x.ini", "save\\x.ini"})
        EXPECT_TRUE(valid_update_target(t)) << t;
    // With version 2 installed, ok is taken, ".." fails as a name and bad fails by its target. The
    // target of old is bad too, but its version 1 is not newer, so it is passed over without being
    // listed as refused.
    auto s = select_update_files("ok,save\\ok.ini,3|..,x,3|bad,/etc/x,3|old,../x,1", 2);
    ASSERT_EQ(s.files.size(), 1u);
    EXPECT_EQ(s.files[0].file_name, "ok");
    EXPECT_EQ(s.refused, (std::vector<std::string>{"..", "bad"}));
}

TEST(update_list, targets_stay_inside_the_data_folder_after_links) {
    namespace fs = std::filesystem;
    temp_folder data, outside;
    fs::create_directories(data.file("save"));
    // The text "out/x.ini" looks like a plain relative path; only following the link shows that it
    // leads out of the folder.
    fs::create_directory_symlink(outside.path(), data.file("out"));
    EXPECT_EQ(update_target_path(data.path(), "save\\x.ini"),
              (fs::canonical(data.path()) / "save" / "x.ini").string());
    EXPECT_EQ(update_target_path(data.path(), "out/x.ini"), "");
    EXPECT_EQ(update_target_path(data.path(), "/etc/x"), "");
}

TEST(update_list, at_most_101_files_are_taken) {
    std::string manifest;
    for (int i = 0; i < 102; ++i)
        manifest += "f" + std::to_string(i) + ",f" + std::to_string(i) + ",3|";
    // The 102 entries run from f0 to f101, so the 101st is f100. The surplus f101 is left out
    // without being reported as refused.
    auto s = select_update_files(manifest, 1);
    ASSERT_EQ(s.files.size(), 101u);
    EXPECT_EQ(s.files.back().file_name, "f100");
    EXPECT_TRUE(s.refused.empty());
}
