#include "combination/choice_layout.h"

#include "core/errors.h"

choice_layout choice_labels_layout(int32_t first, int32_t last, int32_t group_height, int32_t oper_height) {
    if (first < 0 || first >= CHOICE_TILE_COUNT || last < 0 || last >= CHOICE_TILE_COUNT)
        throw range_error();
    choice_layout out{};
    for (int32_t v = first; v <= last; ++v)
        out.tiles.push_back({v, (v - first) % 20 * 30 + 5, (v - first) / 20 * 30 + 5});
    // Truncating division keeps the rule for an empty range (last below first) as the rows read.
    int32_t last_top = (last - first) / 20 * 30 + 5;
    out.group_top = last_top + 40;
    out.oper_top = out.group_top + group_height + 10;
    out.client_height = out.oper_top + oper_height + 10;
    return out;
}
