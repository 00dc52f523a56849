// State of the shell that several forms read.
#pragma once

#include <cstdint>
#include <functional>

// Screen size in pixels, read when the main window is created.
extern int32_t screen_width;
extern int32_t screen_height;

// Set by the main window: stops the new-draw check and starts it again with the stored interval
// when it is allowed (after the system parameters changed).
extern std::function<void()> restart_new_draw_watch;

// Mouse-wheel events counted together by the forms that step once per five of them.
extern int32_t wheel_count;
// Counts one wheel event (a negative count starts again from 0); true at every fifth, when the
// count goes back to 0.
bool count_wheel_notch();
