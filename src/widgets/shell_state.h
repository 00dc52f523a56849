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

// Set by the main window: fetches the online notice, waiting at most timeout_ms for the answer.
extern std::function<void(int timeout_ms)> fetch_online_notice_now;
