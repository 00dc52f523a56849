// Every engine subsystem's shared state back to what a new process holds, so no test sees what
// another left. The gtest programs run it before each test; app_session runs it when it is made.
#pragma once

void reset_engine_state();
