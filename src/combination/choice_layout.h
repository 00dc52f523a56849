// Where the value-selection dialog puts its tiles and its two group boxes for a range of values:
// twenty 25-pixel tiles to a row, 30 pixels apart, the rules 40 pixels below the top of the last
// tile and the buttons 10 pixels below the rules.
#pragma once

#include <cstdint>
#include <vector>

// The dialog has tiles for the values 0..99 only.
constexpr int32_t CHOICE_TILE_COUNT = 100;

struct choice_tile_place {
    int32_t value;
    int32_t left;
    int32_t top;
};

struct choice_layout {
    std::vector<choice_tile_place> tiles; // the tiles shown, first..last
    int32_t group_top;                    // GroupBox1
    int32_t oper_top;                     // gb_oper
    int32_t client_height;
};

// The layout for the values first..last given the heights of the two group boxes; range_error
// when first or last lies outside 0..99.
choice_layout choice_labels_layout(int32_t first, int32_t last, int32_t group_height, int32_t oper_height);
