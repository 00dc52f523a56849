// Pixel points and rectangles of the owner-drawn views (grid, trend charts), free of any toolkit.
#pragma once

#include <cstdint>

struct pixel_point {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const pixel_point&) const = default;
};

// Left and top inclusive, right and bottom exclusive.
struct pixel_rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    int32_t width() const { return right - left; }
    int32_t height() const { return bottom - top; }
    bool operator==(const pixel_rect&) const = default;
};
