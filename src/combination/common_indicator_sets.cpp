/*
 * Builds the contents and names of the shipped indicator catalogues and the text of the
 * advanced-row file. Both group functions pass the system set through once_each, which filters it
 * for the catalogue format.
 */
#include "combination/common_indicator_sets.h"

#include <algorithm>
#include <set>

#include "formula/indicators/system_zb_sets.h"

namespace {

std::vector<tzbcollect_node> once_each(std::vector<tzbcollect_node> groups) {
    // One set serves all groups, so a code found in two groups stays in the first only. A group
    // left with no items is dropped.
    std::set<std::string> seen;
    std::vector<tzbcollect_node> out;
    for (tzbcollect_node& g : groups) {
        tzbcollect_node kept{{}, g.caption};
        for (tzbcollect_node_data_type& item : g.items) {
            if (!seen.insert(item.code).second)
                continue;
            // The reader ends a name at its first blank.
            std::erase(item.name, ' ');
            kept.items.push_back(std::move(item));
        }
        if (!kept.items.empty())
            out.push_back(std::move(kept));
    }
    return out;
}

} // namespace

std::vector<tzbcollect_node> common_zb_groups(int main_count, int sub_count) {
    return once_each(system_zb_groups(main_count, sub_count));
}

std::vector<tzbcollect_node> common_zb_groups_rx() {
    // A layout of no positions keeps exactly the indicators that need none.
    return once_each(system_zb_groups(0, 0));
}

std::string common_zb_file_name(int main_count, int sub_count) {
    // The counts are joined without a separator: 6 and 1 give zhzbcollect_p61.zbc.
    // loadzb_catalogue_path spells out the same pattern itself, so the two must change together.
    return "zhzbcollect_p" + std::to_string(main_count) + std::to_string(sub_count) + ".zbc";
}

std::string common_zb_file_name_rx() {
    return "zhzbcollect_prx.zbc";
}

std::vector<std::string> shipped_adv_row_names() {
    // adv_row_has_builder compares a row's name with these texts exactly.
    return {"数据类型", "定位匹配", "自由匹配", "二码过滤"};
}

std::string format_adv_row_names(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& n : names)
        text += n + "\r\n";
    return text;
}
