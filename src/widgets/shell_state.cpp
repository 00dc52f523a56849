/*
 * Holds the shell's shared variables and turns wheel movement into steps, one for every fifth
 * notch.
 */
#include "widgets/shell_state.h"

int32_t screen_width = 0;
uint8_t ylgrid_colors_ready = 0;
int32_t screen_height = 0;
std::function<void()> restart_new_draw_watch;
std::function<void(int timeout_ms)> fetch_online_notice_now;
int32_t wheel_count = 0;

namespace {
// What a touchpad has turned towards the next notch, signed.
int partial_wheel_delta = 0;
} // namespace

int wheel_notch_steps(int angle_delta) {
    // Turning back discards the unfinished notch of the other direction.
    if ((partial_wheel_delta > 0 && angle_delta < 0) || (partial_wheel_delta < 0 && angle_delta > 0))
        partial_wheel_delta = 0;
    partial_wheel_delta += angle_delta;
    int steps = 0;
    while (partial_wheel_delta >= 120 || partial_wheel_delta <= -120) {
        const int sign = partial_wheel_delta > 0 ? 1 : -1;
        partial_wheel_delta -= sign * 120;
        if (wheel_count < 0)
            wheel_count = 0;
        // Notches of both directions raise the same count, and the fifth gives the sign. With
        // wheel_count at 4, a delta of 240 returns 1 and leaves the count at 1.
        if (++wheel_count >= 5) {
            wheel_count = 0;
            steps += sign;
        }
    }
    return steps;
}
