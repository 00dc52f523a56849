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

// Wheel notches counted by the comprehensive-analysis and more-charts forms together.
extern int32_t wheel_count;
// Counts the whole notches of one wheel event in wheel_count (angle_delta in eighths of a degree,
// 120 a notch; the small deltas of a touchpad add up until they make one) and restarts the count
// at the fifth; returns the steps due, one per fifth notch, signed like angle_delta.
int wheel_notch_steps(int angle_delta);

// Which omission grid last filled the shared grid colours: 1 the viewer's, 0 a trend module's.
// The viewer's grid paints its own cells only while it is 1.
extern uint8_t ylgrid_colors_ready;
