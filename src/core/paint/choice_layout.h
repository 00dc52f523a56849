// Where the value-selection dialog puts its number tiles and the two groups below them.
#pragma once

#include <cstdint>
#include <vector>

struct choice_tile_place {
    int32_t value;
    int left;
    int top;
};

struct choice_layout {
    std::vector<choice_tile_place> tiles; // the values first..last, twenty to a row
    int group_top = 0;                    // the rule group: 40 pixels below the last tile's top
    int oper_top = 0;                     // the button group: 10 pixels below the rule group
    int client_height = 0;                // 10 pixels below the button group
};

// The places of the tiles first..last (tile v at left ((v - first) mod 20) * 30 + 5, top
// ((v - first) div 20) * 30 + 5) and of the two groups of the given heights. Only the tiles
// 0..99 exist: first or last outside 0..99, or last below first, raises range_error.
choice_layout layout_choice_labels(int32_t first, int32_t last, int group_height, int oper_height);
