/*
 * Builds the groups of indicators offered for a layout of main and second-area number counts.
 * group_table lists the groups with, for each code, the least number of main and second-area
 * numbers it requires; system_zb_groups filters that table and names each code through
 * display_name, which takes its captions from the catalogue. None of them reads the current kind,
 * so the result depends on the two counts alone.
 */
#include "formula/indicators/system_zb_sets.h"

#include "formula/indicators/indicator_catalogue.h"

namespace {

// Which layouts have an indicator: positions that exist, second-area numbers that exist.
struct need {
    // The zeros mean no requirement, so a code entered with {} belongs to every layout.
    int main_count = 0;
    int sub_count = 0;
};

struct group_row {
    const char* caption;
    std::vector<std::pair<std::string, need>> codes;
};

std::vector<group_row> group_table() {
    std::vector<group_row> table;
    group_row numbers{"开奖号码", {}};
    for (int k = 1; k <= 20; ++k)
        numbers.codes.push_back({"z_num" + std::to_string(k), {k, 0}});
    numbers.codes.push_back({"f_num1", {0, 1}});
    numbers.codes.push_back({"f_num2", {0, 2}});
    table.push_back(numbers);

    group_row sums{"和值", {}};
    for (const char* code :
         {"z_hz",      "z_hw",      "z_wh",       "z_jshe",     "z_oshe",     "z_zshe",   "z_hshe",
          "z_dxqdshe", "z_dxqxshe", "z_dzxqdshe", "z_dzxqzshe", "z_dzxqxshe", "z_c3yshe", "z_c4yshe",
          "z_c5yshe",  "z_0lhe",    "z_1lhe",     "z_2lhe",     "z_gwhe",     "z_xjhe",   "z_djhe",
          "z_xohe",    "z_dohe",    "z_xzhe",     "z_dzhe",     "z_xhhe",     "z_dhhe"})
        sums.codes.push_back({code, {}});
    table.push_back(sums);

    group_row shape{"形态", {}};
    for (const char* code : {"z_aver", "z_pd",   "z_sd",   "z_dsgs", "z_jsgs", "z_zsgs", "z_cmgs",
                             "z_wzgs", "z_lmzs", "z_nmzs", "z_ac",   "z_zdjj", "z_zxjj", "z_jjgs",
                             "z_gwgs", "z_jhlx", "z_ohlx", "z_zhlx", "z_hhlx", "z_maxlh"})
        shape.codes.push_back({code, {}});
    table.push_back(shape);

    group_row remainders{"除余个数", {}};
    for (int m = 3; m <= 5; ++m)
        for (int r = 0; r < m; ++r)
            remainders.codes.push_back({"z_c" + std::to_string(m) + "y" + std::to_string(r), {}});
    table.push_back(remainders);

    group_row heat{"冷温热", {}};
    for (const char* code : {"z_lwr_lmgs", "z_lwr_wmgs", "z_lwr_rmgs"})
        heat.codes.push_back({code, {}});
    table.push_back(heat);

    group_row gaps{"遗漏", {}};
    gaps.codes.push_back({"z_ylhz", {}});
    // Stops at 7, as the catalogue's rows for these codes do; a 20+0 layout gets the same seven.
    for (int k = 1; k <= 7; ++k)
        gaps.codes.push_back({"z_num" + std::to_string(k) + "yl_toall", {k, 0}});
    gaps.codes.push_back({"f_num1yl_toall", {0, 1}});
    gaps.codes.push_back({"f_num2yl_toall", {0, 2}});
    table.push_back(gaps);
    return table;
}

// The name of an indicator in the shipped files; the second area's first number is named the
// same for every kind.
std::string display_name(const std::string& code) {
    if (code == "f_num1")
        return "副号一";
    // A code without a catalogue caption is shown as itself: z_num8 has no row, so its name is
    // z_num8.
    const std::string caption = indicator_catalogue_caption(code);
    return caption.empty() ? code : caption;
}

} // namespace

const std::vector<system_zb_layout>& shipped_zb_layouts() {
    static const std::vector<system_zb_layout> layouts = {{20, 0}, {6, 1}, {5, 2}, {3, 0}};
    return layouts;
}

// For 6+1 the first group keeps z_num1 to z_num6 and f_num1; z_num7 needs seven main numbers and
// f_num2 two second-area numbers, so both drop out.
std::vector<tzbcollect_node> system_zb_groups(int main_count, int sub_count) {
    std::vector<tzbcollect_node> groups;
    for (const group_row& row : group_table()) {
        tzbcollect_node group;
        group.caption = row.caption;
        for (const auto& [code, needs] : row.codes)
            if (needs.main_count <= main_count && needs.sub_count <= sub_count)
                group.items.push_back({code, display_name(code)});
        // A group whose codes were all filtered out is left out rather than returned empty.
        if (!group.items.empty())
            groups.push_back(std::move(group));
    }
    return groups;
}

// The counts are joined without a separator: 6 and 1 give syszbcollect_p61.zbc, 20 and 0 give
// syszbcollect_p200.zbc.
std::string system_zb_file_name(int main_count, int sub_count) {
    return "syszbcollect_p" + std::to_string(main_count) + std::to_string(sub_count) + ".zbc";
}
