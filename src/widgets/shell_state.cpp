#include "widgets/shell_state.h"

int32_t screen_width = 0;
int32_t screen_height = 0;
std::function<void()> restart_new_draw_watch;
std::function<void(int timeout_ms)> fetch_online_notice_now;
