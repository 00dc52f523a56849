// The core's share of program start, step by step in the order the main window runs it.
#include <gtest/gtest.h>

#include "core/draw/property_files.h"
#include "core/shell/data_folder.h"
#include "core/text/atomic_file.h"
#include "kind_state.h"
#include "test_env.h"

namespace {

// The data folder has to be in place before this runs. A test may call it twice, with
// reset_kind_state() in between, to play an exit followed by a new start.
void start_core() {
    load_datainfo();
    load_procinfo();
    load_property_wh();
    load_property_sx();
    load_cp_styles();
    open_draw_tables();
    load_raw_history();
    prepare_working_data();
}

} // namespace

class startup_test : public kind_test {};

TEST_F(startup_test, fresh_data_folder_starts_on_the_keno_kind) {
    temp_data_folder data;
    prepare_data_folder(data.path(), source_data_path(""));
    // Created before start_core() so that messages raised during the start are caught; a fresh
    // folder must raise none.
    message_log log;
    start_core();
    EXPECT_TRUE(log.texts.empty());
    EXPECT_EQ(cur_cp_index, 0);
    EXPECT_EQ(cp_styles[0].name, "北京快乐8");
    EXPECT_EQ(cp_styles[0].main_caption, "奖号");
    EXPECT_EQ(cp_main_count, 20);
    EXPECT_EQ(main_min, 1);
    EXPECT_EQ(main_max, 80);
    EXPECT_FALSE(cp_has_sub);
    EXPECT_FALSE(property_wh.empty());
    EXPECT_FALSE(property_sx.empty());
    EXPECT_DOUBLE_EQ(proc_version, 1.0);
    // The shipped real keno history.
    ASSERT_EQ(work_dm->record_count(), 1705);
    EXPECT_EQ(main_count, 20);
    work_dm->first();
    EXPECT_EQ(work_dm->field(0), 2020001);
    EXPECT_EQ(work_dm->get_text(), "2020-10-28");
}

TEST_F(startup_test, a_data_folder_keeps_its_own_keno_history) {
    temp_data_folder data;
    // The empty history is there before the folder is prepared. If prepare_data_folder replaced
    // existing files, the count below would be 1705 instead of 1.
    write_file_atomic(data.file("database/basedata0.rec"), "");
    prepare_data_folder(data.path(), source_data_path(""));
    start_core();
    // An empty history: the placeholder record of the keno layout.
    ASSERT_EQ(work_dm->record_count(), 1);
    // The placeholder holds i in field i, so field 20 reads 20, which shows that it reaches the
    // last of the twenty keno numbers.
    EXPECT_EQ(work_column(20), (std::vector<int>{20}));
}

TEST_F(startup_test, stored_draws_and_settings_become_the_working_table) {
    temp_data_folder data;
    prepare_data_folder(data.path(), source_data_path(""));
    // Written after prepare_data_folder, so the history converted from the csv is the one that
    // start_core() reads.
    write_draw_file_from_csv(test_data_path("kl8/kuaile8.csv"), data.file("database/basedata0.rec"));
    start_core();
    ASSERT_EQ(work_dm->record_count(), 1705);
    // After a start both tables stand on their last record, not on the first.
    EXPECT_EQ(raw_dm->rec_no(), 1705);
    EXPECT_EQ(work_dm->rec_no(), 1705);

    // Settings written at exit decide the next start: the lotto kind 2 with its own history.
    cur_cp_index = 2;
    // Style 2 keeps the periods that end in the given digit, here 7, as the loop at the end of the
    // test checks.
    cp_datainfo.cp[2].b_jgcl_style = 2;
    cp_datainfo.cp[2].b_jgcl_qwh = 7;
    save_datainfo();
    write_draw_file_from_csv(test_data_path("dlt/daletou.csv"), data.file("database/basedata2.rec"));
    // Clears the kind state in memory, so the index 2 seen after the second start can only come
    // from the saved settings.
    reset_kind_state();
    start_core();
    EXPECT_EQ(cur_cp_index, 2);
    EXPECT_EQ(cp_styles[2].main_caption, "主号");
    EXPECT_EQ(main_count, 5);
    EXPECT_EQ(sub_count, 2);
    // The loop below would pass without checking anything on an empty table, so at least one draw
    // has to be left.
    ASSERT_GT(work_dm->record_count(), 0);
    for (int period : work_column(0))
        ASSERT_EQ(period % 10, 7);
}

// prepare_data_folder is left out here, so start_core() itself has to create the style and
// settings files.
TEST_F(startup_test, folder_without_shipped_files_gets_the_default_kinds) {
    temp_data_folder data;
    start_core();
    EXPECT_TRUE(file_exists(data.file("database/cps.typ")));
    EXPECT_TRUE(file_exists(data.file("database/procinfo.ini")));
    EXPECT_EQ(cp_styles[0].name, "自定义彩种0");
    EXPECT_EQ(cp_main_count, 6);
    ASSERT_EQ(work_dm->record_count(), 1);
    // The default kind has six main numbers, so the placeholder ends with 6 in field 6.
    EXPECT_EQ(work_column(6), (std::vector<int>{6}));
    EXPECT_TRUE(property_wh.empty());
}

TEST_F(startup_test, draws_out_of_the_kind_range_stay_in_the_file_but_not_in_the_working_table) {
    temp_data_folder data;
    prepare_data_folder(data.path(), source_data_path(""));
    const std::string bytes = read_file_bytes(test_data_path("broken_draw_number.rec"));
    write_file_atomic(data.file("database/basedata0.rec"), bytes);
    start_core();
    // The raw table keeps all three draws, while the working table leaves out 2020003, which is
    // reported by its period instead.
    EXPECT_EQ(raw_dm->record_count(), 3);
    EXPECT_EQ(work_column(0), (std::vector<int>{2020001, 2020002}));
    EXPECT_EQ(out_of_range_periods(), std::vector<int32_t>{2020003});
    EXPECT_NE(out_of_range_message("x/basedata0.rec", {2020003, 2020009})
                  .find("x/basedata0.rec 中第 2020003、2020009 期"),
              std::string::npos);
    raw_dm->save_to_file(); // nothing changed: the file is left as it was
    EXPECT_EQ(read_file_bytes(data.file("database/basedata0.rec")), bytes);
}
