// The start of the plan engine's tests: the shipped kinds with the 3-digit kind current over its
// first 30 draws, the formula engine made and the messages recorded.
#pragma once

#include <gtest/gtest.h>

#include "core/draw/cp_styles.h"
#include "core/globals.h"
#include "formula/globals.h"
#include "history_fixture.h"
#include "test_env.h"

class fc3d_plan_test : public ::testing::Test {
protected:
    void SetUp() override {
        shipped_cp_styles(cp_styles);
        cur_cp_index = 3;
        create_formula_engine();
        use_fc3d_history(30);
    }
    message_log messages;
};
