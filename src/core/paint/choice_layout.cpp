/*
 * Places number tiles on a grid and stacks two groups below, each position building on the one
 * above.
 */
#include "core/paint/choice_layout.h"

#include "core/errors.h"

choice_layout layout_choice_labels(int32_t first, int32_t last, int group_height, int oper_height) {
    if (first < 0 || first > 99 || last < 0 || last > 99 || last < first)
        throw range_error();
    choice_layout layout;
    // For 1..33, the value 33 has offset 32 and lands at left 365, top 35.
    for (int32_t v = first; v <= last; ++v)
        layout.tiles.push_back({v, (v - first) % 20 * 30 + 5, (v - first) / 20 * 30 + 5});
    layout.group_top = layout.tiles.back().top + 40;
    layout.oper_top = layout.group_top + group_height + 10;
    layout.client_height = layout.oper_top + oper_height + 10;
    return layout;
}
