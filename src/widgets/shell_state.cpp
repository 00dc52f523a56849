#include "widgets/shell_state.h"

int32_t screen_width = 0;
int32_t screen_height = 0;
std::function<void()> restart_new_draw_watch;
int32_t wheel_count = 0;

bool count_wheel_notch() {
    if (wheel_count < 0)
        wheel_count = 0;
    if (++wheel_count < 5)
        return false;
    wheel_count = 0;
    return true;
}
