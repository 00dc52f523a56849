// Colours as the settings and the owner-drawn views store them: 0x00BBGGRR, red in the low byte.
#pragma once

#include <cstdint>

using t_color = int32_t;

constexpr t_color rgb(int r, int g, int b) {
    return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16);
}
constexpr int color_red(t_color c) {
    return c & 0xFF;
}
constexpr int color_green(t_color c) {
    return (c >> 8) & 0xFF;
}
constexpr int color_blue(t_color c) {
    return (c >> 16) & 0xFF;
}

constexpr t_color color_black = rgb(0, 0, 0);
constexpr t_color color_white = rgb(255, 255, 255);
constexpr t_color color_red_pure = rgb(255, 0, 0);
