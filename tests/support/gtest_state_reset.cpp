// Linked into every gtest program: each test starts on a new process's engine state. Set-up a
// suite makes once (SetUpTestSuite) runs before this reset, so such a suite sets its state in
// SetUp.
#include <gtest/gtest.h>

#include "engine_state.h"

namespace {
class state_reset : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { reset_engine_state(); }
};

const bool installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new state_reset);
    return true;
}();
} // namespace
