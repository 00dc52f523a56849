#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/draw/lwr_settings.h"
#include "core/globals.h"
#include "core/text/atomic_file.h"
#include "test_env.h"

namespace {

std::vector<int32_t> lwr_values() {
    return {lwr_red_qs, lwr_red_cold, lwr_red_hot, lwr_blue_qs, lwr_blue_cold, lwr_blue_hot,
            lwr_ws_qs,  lwr_ws_cold,  lwr_ws_hot,  lwr_zb_qs,   lwr_zb_cold,   lwr_zb_hot};
}

const std::vector<int32_t> lwr_defaults = {30, 3, 8, 16, 0, 2, 5, 1, 3, 8, 0, 2};

struct lwr_fixture : ::testing::Test {
    temp_data_folder folder;
    message_log log;
    void TearDown() override {
        // Later tests expect the defaults in the globals.
        write_file_atomic(lwrset_path(), "");
        load_lwrset();
    }
};

} // namespace

TEST_F(lwr_fixture, missing_file_is_written_with_the_defaults) {
    lwr_red_qs = 99;
    load_lwrset();
    EXPECT_EQ(read_file_bytes(app_dir + "save/lwrset.lwr"),
              "30\r\n3\r\n8\r\n16\r\n0\r\n2\r\n5\r\n1\r\n3\r\n8\r\n0\r\n2\r\n");
    EXPECT_EQ(lwr_values(), lwr_defaults);
    EXPECT_TRUE(log.texts.empty());
}

TEST_F(lwr_fixture, save_and_load_round_trip) {
    load_lwrset();
    lwr_red_qs = 100;
    lwr_blue_hot = 0;
    lwr_zb_hot = 7;
    save_lwrset();
    EXPECT_EQ(read_file_bytes(lwrset_path()),
              "100\r\n3\r\n8\r\n16\r\n0\r\n0\r\n5\r\n1\r\n3\r\n8\r\n0\r\n7\r\n");
    lwr_red_qs = lwr_blue_hot = lwr_zb_hot = 0;
    load_lwrset();
    EXPECT_EQ(lwr_values(), (std::vector<int32_t>{100, 3, 8, 16, 0, 0, 5, 1, 3, 8, 0, 7}));
    EXPECT_TRUE(log.texts.empty());
}

TEST_F(lwr_fixture, a_bad_line_keeps_defaults_from_there_on) {
    struct bad_case {
        std::string file;
        std::vector<int32_t> values;
        size_t messages;
    };
    const std::vector<bad_case> cases = {
        // Line 3 is not a number: its whole triple keeps the defaults.
        {"40\r\n5\r\nhot\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n", lwr_defaults, 1},
        // A hot count below the cold one, or a negative cold count, is refused as the dialog refuses it.
        {"40\r\n5\r\n9\r\n10\r\n3\r\n2\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n",
         {40, 5, 9, 16, 0, 2, 5, 1, 3, 8, 0, 2},
         1},
        {"40\r\n-1\r\n9\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n", lwr_defaults, 1},
        // A window of periods above 255: that line and the rest keep their defaults.
        {"40\r\n5\r\n9\r\n300\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n",
         {40, 5, 9, 16, 0, 2, 5, 1, 3, 8, 0, 2},
         1},
        // A short file: the missing lines keep their defaults.
        {"41\r\n6\r\n", lwr_defaults, 1},
        {"", lwr_defaults, 1},
        // LF-only lines and trailing blanks are read as well.
        {"1\n2\n3 \n4\n5\n6\n7\n8\n9\n10\n11\n12", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 0},
    };
    for (const auto& c : cases) {
        log.texts.clear();
        write_file_atomic(lwrset_path(), c.file);
        load_lwrset();
        EXPECT_EQ(lwr_values(), c.values) << c.file;
        EXPECT_EQ(log.texts.size(), c.messages);
        // The file is left for the user to see.
        EXPECT_EQ(read_file_bytes(lwrset_path()), c.file);
    }
}

TEST_F(lwr_fixture, the_save_after_a_refused_file_keeps_it_as_bad) {
    write_file_atomic(lwrset_path(), "40\r\n5\r\n4\r\n");
    load_lwrset();
    ASSERT_EQ(log.texts.size(), 1u);
    EXPECT_NE(log.texts[0].find("第 3 行：热号的出现次数不能小于冷号的出现次数"), std::string::npos)
        << log.texts[0];
    save_lwrset();
    EXPECT_EQ(read_file_bytes(lwrset_path() + ".bad"), "40\r\n5\r\n4\r\n");
    EXPECT_EQ(read_file_bytes(lwrset_path()),
              "30\r\n3\r\n8\r\n16\r\n0\r\n2\r\n5\r\n1\r\n3\r\n8\r\n0\r\n2\r\n");
    // Saved once, the file is the program's own again.
    save_lwrset();
    EXPECT_FALSE(file_exists(lwrset_path() + ".bad1"));
}

TEST(lwr_triples, the_dialog_and_the_loader_refuse_alike) {
    struct row {
        int32_t periods, cold, hot;
        std::string fault;
    };
    for (const row& r :
         {row{30, 3, 8, ""}, row{0, 0, 0, ""}, row{255, 5, 5, ""},
          row{256, 0, 1, "统计期数必须在 0 到 255 之间"}, row{-1, 0, 1, "统计期数必须在 0 到 255 之间"},
          row{30, -1, 3, "冷号的出现次数不能小于 0"}, row{30, 4, 3, "热号的出现次数不能小于冷号的出现次数"}})
        EXPECT_EQ(lwr_triple_fault(r.periods, r.cold, r.hot), r.fault)
            << r.periods << " " << r.cold << " " << r.hot;
}
