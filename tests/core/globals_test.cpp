#include <gtest/gtest.h>

#include "core/draw/cp_styles.h"
#include "core/draw/datainfo.h"
#include "core/draw/zone_tables.h"
#include "core/globals.h"
#include "core/text/unreadable_file.h"
#include "history_fixture.h"

// What one test leaves in the core's shared state, the reset takes back to a new process's values.
TEST(core_state, reset_gives_a_new_process_state) {
    t_s_dm other;
    app_dir = "/somewhere/";
    use_small_dlt_history();
    raw_dm = &other;
    work_dm->set_file_name("history.rec");
    cp_styles[2].main_count = 5;
    cp_datainfo.i_skin_index = 3;
    mark_unreadable("/somewhere/a.ini");

    reset_core_state();

    EXPECT_TRUE(app_dir.empty());
    EXPECT_EQ(work_dm, &main_work_dm());
    EXPECT_NE(raw_dm, &other);
    EXPECT_EQ(work_dm->record_count(), 0);
    EXPECT_EQ(work_dm->get_file_name(), "");
    EXPECT_EQ(cp_main_count, 20);
    EXPECT_EQ(main_count, 20);
    EXPECT_EQ(sub_count, 0);
    EXPECT_EQ(main_max, 80);
    EXPECT_FALSE(cp_has_sub);
    EXPECT_EQ(cp_styles[2].main_count, 0);
    EXPECT_EQ(cp_datainfo.i_skin_index, tcpdatainfo{}.i_skin_index);
    EXPECT_FALSE(is_unreadable("/somewhere/a.ini"));
    EXPECT_EQ(zone_bounds_of(5)[5], 0); // the dlt layout's zones are gone with it
}
