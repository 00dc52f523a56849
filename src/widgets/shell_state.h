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

// Which omission grid last filled the shared grid colours: 1 the viewer's, 0 a trend module's.
// The viewer's grid paints its own cells only while it is 1.
extern uint8_t ylgrid_colors_ready;
