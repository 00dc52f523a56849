#include "core/draw_table.h"
#include "core/atomic_file.h"
#include "core/globals.h"

#include "test_env.h"

#include <gtest/gtest.h>

TEST(draw_table, keno_history_round_trips_byte_for_byte) {
    temp_folder dir;
    std::string rec = dir.file("basedata0.rec");
    ASSERT_EQ(write_draw_file_from_csv(shared_data_path("kl8/kuaile8.csv"), rec), 1705);
    std::string before = read_file_bytes(rec);
    ASSERT_EQ(before.size(), 1705u * 248u);

    t_s_dm dm;
    dm.set_file_name(rec);
    ASSERT_TRUE(dm.load_from_file());
    EXPECT_EQ(dm.record_count(), 1705);
    EXPECT_EQ(dm.rec_no(), 1705);

    dm.set_key();
    dm.set_field(0, 2021100);
    ASSERT_TRUE(dm.goto_key());
    EXPECT_EQ(dm.field(0), 2021100);
    dm.set_field(0, 1999001);
    EXPECT_FALSE(dm.goto_key());

    dm.save_to_file();
    EXPECT_EQ(read_file_bytes(rec), before);
}
