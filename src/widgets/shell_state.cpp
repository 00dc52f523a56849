#include "widgets/shell_state.h"

int32_t screen_width = 0;
uint8_t ylgrid_colors_ready = 0;
int32_t screen_height = 0;
std::function<void()> restart_new_draw_watch;
