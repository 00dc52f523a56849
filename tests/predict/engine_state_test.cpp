/*
 * Checks that one call of reset_engine_state returns globals of several subsystems to their
 * starting values.
 */
#include <gtest/gtest.h>

#include "core/globals.h"
#include "engine_state.h"
#include "killfix/globals.h"
#include "predict/plans.h"
#include "predict/predict_schemes.h"
#include "trend/chart_model.h"
#include "trend/chart_system.h"
#include "viewer/components.h"

// The reset every test starts with reaches each subsystem's state, the modules above the core
// included.
TEST(engine_state, reset_reaches_every_subsystem) {
    // Each value set here differs from the one expected after the reset, so a global that was
    // passed over fails on its own line. For cur_chart_index the starting value is -1, which is
    // why 0 serves as a changed one.
    cur_cp_index = 3;
    zj1_list.count = 4;
    grid_admin.class_names = {"a"};
    cur_chart_index = 0;
    hmsh_fa_texts.slot(2, 5) = "z_hz";
    zhgl_ssjh.items.resize(2);
    zhgl_xml_path = "/somewhere/zhgl_xml_file.xml";
    mlszh_fa_list.resize(1);

    reset_engine_state();

    EXPECT_EQ(cur_cp_index, 0);
    EXPECT_EQ(zj1_list.count, 0);
    EXPECT_TRUE(grid_admin.class_names.empty());
    EXPECT_EQ(cur_chart_index, -1);
    EXPECT_TRUE(hmsh_fa_texts.slot(2, 5).empty());
    EXPECT_TRUE(zhgl_ssjh.items.empty());
    EXPECT_TRUE(zhgl_xml_path.empty());
    EXPECT_TRUE(mlszh_fa_list.empty());
}
