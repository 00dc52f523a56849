#include <gtest/gtest.h>

#include "formula/globals.h"
#include "formula/indicators/indicator_catalogue.h"
#include "formula/interpreter/follow_up_stats.h"
#include "formula/support/containers.h"
#include "formula/support/value_groups.h"

// The indicator in view, the cold/hot lists, the distribution context and the lookups of one test
// are gone after the reset; the compiler made once stays.
TEST(formula_state, reset_gives_a_new_process_state) {
    create_formula_engine();
    tmycompiler* compiler = gs_compiler;
    cur_zb_gs = "z_hz";
    red_cold_list->add(7);
    fbd_cur_value = 12;
    fbd_active = 1;
    fbd_selected[40] = true;
    zb_info.min = 3;
    build_value_groups(2, 0, 9);
    magic_gs[1] = "z_num1";

    reset_formula_state();

    EXPECT_EQ(gs_compiler, compiler);
    EXPECT_TRUE(cur_zb_gs.empty());
    EXPECT_EQ(red_cold_list->count(), 0);
    EXPECT_EQ(fbd_cur_value, 0);
    EXPECT_EQ(fbd_active, 0);
    EXPECT_FALSE(fbd_selected[40]);
    EXPECT_EQ(zb_info.min, 0);
    EXPECT_EQ(value_groups.k, 0);
    EXPECT_TRUE(magic_gs[1].empty());
}
