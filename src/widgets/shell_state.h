// State of the shell that several forms read.
#pragma once

#include <cstdint>

// Screen size in pixels, read when the main window is created.
extern int32_t screen_width;
extern int32_t screen_height;
