// Every engine subsystem's shared state back to what a new process holds, so no test sees what
// another left. The gtest programs run it before each test, the window-test programs before each
// test object.
#pragma once

void reset_engine_state();
