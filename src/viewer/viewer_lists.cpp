/*
 * Small stateless helpers that copy a table column, pick a default range start and build display
 * texts.
 */
#include "viewer/viewer_lists.h"

#include "core/draw/draw_table.h"

std::vector<int32_t> column_values(const t_s_dm& dm, int column) {
    std::vector<int32_t> out(dm.record_count());
    // Records are numbered from 1, the vector from 0.
    for (int32_t r = 1; r <= dm.record_count(); ++r)
        out[r - 1] = dm.record(r).fields[column];
    return out;
}

int last_100_from_index(int count) {
    // 250 items give 150, leaving items 150..249 selected.
    return count - 100 < 0 ? 0 : count - 100;
}

std::string loaded_status_text(const std::string& caption) {
    return caption + "的信号图";
}

std::string tab_status_text(const std::string& zb_name, const std::string& tab_caption) {
    return zb_name + "的" + tab_caption;
}

std::vector<std::string> value_texts(int32_t value_min, int32_t value_max) {
    std::vector<std::string> out;
    // The 64-bit counter can pass INT32_MAX, so the loop ends even there.
    for (int64_t v = value_min; v <= value_max; ++v)
        out.push_back(std::to_string(v));
    return out;
}
