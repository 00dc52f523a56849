// The core's share of program start, step by step in the order the main window runs it.
#include <gtest/gtest.h>

#include "core/atomic_file.h"
#include "core/data_folder.h"
#include "core/property_files.h"
#include "kind_state.h"
#include "test_env.h"

namespace {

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
    EXPECT_TRUE(file_exists(data.file("database/basedata0.rec")));
    // An empty history: the placeholder record of the keno layout.
    ASSERT_EQ(work_dm->record_count(), 1);
    EXPECT_EQ(main_count, 20);
    EXPECT_EQ(work_column(20), (std::vector<int>{20}));
}

TEST_F(startup_test, stored_draws_and_settings_become_the_working_table) {
    temp_data_folder data;
    prepare_data_folder(data.path(), source_data_path(""));
    write_draw_file_from_csv(test_data_path("kl8/kuaile8.csv"), data.file("database/basedata0.rec"));
    start_core();
    ASSERT_EQ(work_dm->record_count(), 1705);
    EXPECT_EQ(raw_dm->rec_no(), 1705);
    EXPECT_EQ(work_dm->rec_no(), 1705);

    // Settings written at exit decide the next start: the lotto kind 2 with its own history.
    cur_cp_index = 2;
    cp_datainfo.cp[2].b_jgcl_style = 2;
    cp_datainfo.cp[2].b_jgcl_qwh = 7;
    save_datainfo();
    write_draw_file_from_csv(test_data_path("dlt/daletou.csv"), data.file("database/basedata2.rec"));
    reset_kind_state();
    start_core();
    EXPECT_EQ(cur_cp_index, 2);
    EXPECT_EQ(cp_styles[2].main_caption, "主号");
    EXPECT_EQ(main_count, 5);
    EXPECT_EQ(sub_count, 2);
    ASSERT_GT(work_dm->record_count(), 0);
    for (int period : work_column(0))
        ASSERT_EQ(period % 10, 7);
}

TEST_F(startup_test, folder_without_shipped_files_gets_the_default_kinds) {
    temp_data_folder data;
    start_core();
    EXPECT_TRUE(file_exists(data.file("database/cps.typ")));
    EXPECT_TRUE(file_exists(data.file("database/procinfo.ini")));
    EXPECT_EQ(cp_styles[0].name, "自定义彩种0");
    EXPECT_EQ(cp_main_count, 6);
    ASSERT_EQ(work_dm->record_count(), 1);
    EXPECT_EQ(work_column(6), (std::vector<int>{6}));
    EXPECT_TRUE(property_wh.empty());
}
