/*
 * Checks how the formula texts of each kill tab move between their files and the tables in memory.
 * Loading a missing file creates it with default lines and fills the table from it; saving writes
 * the table back. The tables are shared globals, so tests set marker texts in them to see what a
 * load replaced or kept. Failed loads have to leave the table unchanged and, where a message is
 * expected, show it once.
 */
#include <filesystem>
#include <set>

#include "core/text/unreadable_file.h"
#include "killfix/formula_generators.h"
#include "killfix/scheme_files.h"
#include "killfix/tdsh_tabs.h"
#include "killfix/xtjs_target.h"
#include "killfix_support.h"

namespace {

class scheme_files_test : public killfix_test {
protected:
    void SetUp() override {
        killfix_test::SetUp();
        use_layout(keno_layout);
        // The 200 draws are needed because an indicator's smallest and largest value, which its
        // default formulas are reduced to, come from the loaded table.
        fill_work_dm_from_csv("kl8/kuaile8.csv", 200);
    }
    xtjs_choice first_indicator() {
        xtjs_choice c;
        // The first entry is 百位 with z_num1, which is why the kill file looked for later is
        // 杀百位0.txt. With an empty list, at() throws.
        c.item = load_xtjs_zb_list().at(0);
        return c;
    }
};

} // namespace

TEST_F(scheme_files_test, a_fresh_folder_gets_every_file_of_the_kind_with_its_default_lines) {
    load_all_fa_files(0, 0, first_indicator());
    struct expected_file {
        const char* name;
        size_t lines;
        const char* line;
    };
    // Each file holds ten schemes one after the other, so the line count is ten times the slots of
    // one scheme: 800 lines are 10 * 80, 100 lines are 10 * 10.
    for (const expected_file& f : {expected_file{"hmsh0.txt", 800, "ref(z_hw,1)"},
                                   {"hmsw0.txt", 300, "ref(z_hw,1)"},
                                   {"lmsh0.txt", 600, "ref(z_hw,1)"},
                                   {"hmtd0.txt", 800, "ref(z_hw,1)"},
                                   {"fqtd0.txt", 100, "ref(z_hw,1)"},
                                   {"ddtj_dx0.txt", 10000, "ref(z_hw,1)+1"}}) {
        bool crlf = false;
        const std::vector<std::string> lines = file_lines(tdsh_folder() + f.name, &crlf);
        EXPECT_TRUE(crlf) << f.name;
        ASSERT_EQ(lines.size(), f.lines) << f.name;
        for (const std::string& l : lines)
            ASSERT_EQ(l, f.line) << f.name;
    }
    // Slot (9, 79) belongs to the very last line, 9 * 80 + 79 = 799 counted from 0, so the whole
    // file has reached the table.
    EXPECT_EQ(hmsh_fa_texts.slot(9, 79), "ref(z_hw,1)");
    EXPECT_EQ(fqtd_fa_texts.slot(0, 0), "ref(z_hw,1)");
    EXPECT_EQ(ddtj_fa_texts.slot(9, 999), "ref(z_hw,1)+1");

    // 杀百位0.txt: 1000 random formulas, not all equal, each within z_num1's range over the table.
    const std::vector<std::string> kill = file_lines(tdsh_folder() + "杀百位0.txt");
    ASSERT_EQ(kill.size(), 1000u);
    // Random formulas may repeat by chance, so the test asks for more than 900 different ones and
    // not for 1000.
    EXPECT_GT(std::set<std::string>(kill.begin(), kill.end()).size(), 900u);
    const std::optional<xtjs_target> target = get_xtjs_target(first_indicator(), 0);
    ASSERT_TRUE(target);
    for (const std::string& l : kill)
        ASSERT_TRUE(l.ends_with(")%" + std::to_string(target->max - target->min + 1) + "+" +
                                std::to_string(target->min)))
            << l;
    EXPECT_EQ(xtjs_fa_texts.slot(0, 0), kill[0]);
    EXPECT_EQ(xtjs_fa_texts.slot(9, 99), kill[999]);
    EXPECT_EQ(file_lines(xtjs_zb_path()),
              (std::vector<std::string>{"百位    z_num1", "十位    z_num2", "个位    z_num3"}));
}

TEST_F(scheme_files_test, a_short_file_fills_the_first_slots_and_empties_the_rest) {
    std::filesystem::create_directories(tdsh_folder());
    write_file_atomic(number_tab_path(tdsh_tab::hmsh, 0), "a1\r\na2\r\na3\r\na4\r\na5\r\n");
    // An old text in another scheme, far past the five lines, shows that the load clears the whole
    // table and not just the first scheme.
    hmsh_fa_texts.slot(3, 3) = "old";
    ASSERT_TRUE(load_number_tab_file(tdsh_tab::hmsh, 0));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(hmsh_fa_texts.slot(0, i), "a" + std::to_string(i + 1));
    EXPECT_EQ(hmsh_fa_texts.slot(0, 5), "");
    EXPECT_EQ(hmsh_fa_texts.slot(3, 3), "");
}

TEST_F(scheme_files_test, a_style_with_fewer_slots_keeps_the_slots_past_its_lines) {
    ASSERT_TRUE(load_ddtj_fa_file(0, 0));
    // Style 0 has 1000 slots per scheme and style 1 has 120. Slots 119 and 120 lie on either side
    // of that limit: the load of style 1 replaces the first and must not touch the second.
    ddtj_fa_texts.slot(0, 120) = "kept";
    ddtj_fa_texts.slot(0, 119) = "replaced";
    ASSERT_TRUE(load_ddtj_fa_file(1, 0));
    EXPECT_EQ(file_lines(ddtj_path(1, 0)).size(), 1200u);
    EXPECT_EQ(ddtj_fa_texts.slot(0, 119), "ref(z_hw,1)+1");
    EXPECT_EQ(ddtj_fa_texts.slot(0, 120), "kept");
}

TEST_F(scheme_files_test, bad_bytes_leave_table_and_file_unchanged_and_the_file_is_kept_on_save) {
    std::filesystem::create_directories(tdsh_folder());
    const std::string path = number_tab_path(tdsh_tab::lmsh, 0);
    // The first line is readable and only the second is broken. The load still has to refuse the
    // file as a whole, so "ok" must not replace "mine".
    const std::string bad = "ok\r\n\xff\xfe\r\n";
    write_file_atomic(path, bad);
    lmsh_fa_texts.slot(0, 0) = "mine";
    EXPECT_FALSE(load_number_tab_file(tdsh_tab::lmsh, 0));
    EXPECT_EQ(lmsh_fa_texts.slot(0, 0), "mine");
    EXPECT_EQ(read_file_bytes(path), bad);
    EXPECT_EQ(messages.texts.size(), 1u);
    // The next save keeps the unreadable file beside the new one.
    write_scheme_file(path, lmsh_fa_texts, 60);
    EXPECT_EQ(read_file_bytes(path + ".bad"), bad);
    EXPECT_EQ(file_lines(path).at(0), "mine");
}

TEST_F(scheme_files_test, a_saved_table_reads_back_byte_for_byte) {
    ASSERT_TRUE(load_number_tab_file(tdsh_tab::fqtd, 0));
    fqtd_fa_texts.slot(2, 7) = "[q]z_hw%10";
    fqtd_fa_texts.slot(9, 9) = "ref(z_num1,2)+1";
    const std::string path = number_tab_path(tdsh_tab::fqtd, 0);
    write_scheme_file(path, fqtd_fa_texts, 10);
    const std::string bytes = read_file_bytes(path);
    // Clears the tables between saving and loading, so the texts checked below can only come from
    // the file.
    reset_killfix_state();
    ASSERT_TRUE(load_number_tab_file(tdsh_tab::fqtd, 0));
    EXPECT_EQ(fqtd_fa_texts.slot(2, 7), "[q]z_hw%10");
    write_scheme_file(path, fqtd_fa_texts, 10);
    EXPECT_EQ(read_file_bytes(path), bytes);
}

TEST_F(scheme_files_test, an_indicator_that_does_not_compile_keeps_the_table_and_makes_no_file) {
    xtjs_choice c;
    c.item = "坏的    no_such_zb(";
    xtjs_fa_texts.slot(0, 0) = "mine";
    // The indicator gives no usable target, and the load has to refuse that before it creates the
    // file, whose name would have come from the label 坏的.
    EXPECT_FALSE(load_xtjs_fa_file(get_xtjs_target(c, 0)));
    EXPECT_EQ(xtjs_fa_texts.slot(0, 0), "mine");
    EXPECT_EQ(messages.texts, std::vector<std::string>{"无权限使用该指标，或指标有误"});
    EXPECT_FALSE(std::filesystem::exists(tdsh_folder() + "杀坏的0.txt"));
}

TEST_F(scheme_files_test, restored_choices_outside_their_ranges_are_refused) {
    // The first number is limited by the tab, 80 for this one, and may not be 0 as the fqtd case
    // shows. The second has to lie within 0 to 9.
    EXPECT_NO_THROW(check_tab_choice(tdsh_tab::hmsh, 80, 9));
    EXPECT_THROW(check_tab_choice(tdsh_tab::hmsh, 81, 0), range_error);
    EXPECT_THROW(check_tab_choice(tdsh_tab::fqtd, 0, 0), range_error);
    EXPECT_THROW(check_tab_choice(tdsh_tab::lmsh, 5, 10), range_error);
    EXPECT_THROW(check_tab_choice(tdsh_tab::lmsh, 5, -1), range_error);
}

TEST_F(scheme_files_test, start_periods_default_to_the_last_fifty) {
    // The start is the number of draws less 50, but not below 0, so a table of 12 draws is used
    // whole.
    EXPECT_EQ(default_start_index(200), 150);
    EXPECT_EQ(default_start_index(50), 0);
    EXPECT_EQ(default_start_index(12), 0);
    EXPECT_EQ(backtest_periods(200, 150), 50);
    EXPECT_EQ(backtest_periods(12, 0), 12);
    const std::vector<std::string> items = start_period_items(*work_dm);
    ASSERT_EQ(items.size(), 200u);
    // The list counts from 0 and the records from 1: start index 150 means record 151, which
    // leaves records 151 to 200, the fifty periods expected above.
    EXPECT_EQ(items[0], std::to_string(work_dm->record(1).fields[0]));
}

TEST_F(scheme_files_test, a_folder_that_cannot_be_made_is_reported_and_the_table_stays) {
    // A plain file in the place of the folder makes creating the folder fail.
    write_file_atomic(app_dir + "save/tdsh", "not a folder");
    hmsh_fa_texts.slot(0, 0) = "mine";
    EXPECT_FALSE(load_number_tab_file(tdsh_tab::hmsh, 0));
    EXPECT_EQ(hmsh_fa_texts.slot(0, 0), "mine");
    EXPECT_EQ(messages.texts.size(), 1u);
}
