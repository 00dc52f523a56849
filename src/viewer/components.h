// Components of the viewer's characteristic grid: each splits an indicator value into classes
// (tail digit, odd/even, prime/composite, small/big, zones, remainders), one grid column per class.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// One component of the characteristic grid.
struct tzj_list_items {
    std::string name;
    uint8_t class_count = 0;  // grid columns of the component
    uint8_t first_column = 0; // 1 + the class counts of the components before it
};

// The program-wide component list of the characteristic grid (entries 1..count used).
struct tzbpxz_zj1 {
    std::array<tzj_list_items, 51> items;
    int32_t count = 0;
};

extern tzbpxz_zj1 zj1_list;

// Every component name the component dialog offers, in its order: the eight defaults, then
// "五区" .. "十五区", then "除五余数" .. "除十五余数".
const std::vector<std::string>& component_names();
// The first eight of component_names().
std::vector<std::string> default_component_names();

// The eight components the list starts with.
void fill_default_zj1_list();
// Rebuilds zj1_list from names in order (unknown names are skipped; at most 50).
void rebuild_zj1_list(const std::vector<std::string>& names);

// Classes of a component by name; 0 for an unknown name.
int32_t component_class_count(const std::string& name);
// Labels of the component's classes in column order.
std::vector<std::string> component_labels(const std::string& name);
// 0-based class of v under the component over value_min..value_max, or -1 when v falls in none
// (a zone component for a value above value_max).
int32_t component_class_of(const std::string& name, int32_t v, int32_t value_min, int32_t value_max);

// Contents of the characteristic grid: grid columns 0 "期号", 1 "指标值", then the class columns
// of every component of zj1_list in order.
struct txd_row {
    int32_t period = 0;
    int32_t value = 0;
    std::vector<std::string> cells; // per class column: the class label, or empty
};
struct txd_grid {
    std::vector<std::string> labels;       // per class column
    std::vector<int32_t> column_component; // per class column: 0-based component in zj1_list
    std::vector<txd_row> rows;
    int32_t column_count() const { return 2 + int32_t(labels.size()); }
};
// Rows of records first..last (0-based; none when last < first).
txd_grid build_txd_grid(const std::vector<int32_t>& periods, const std::vector<int32_t>& values, size_t first,
                        size_t last, int32_t value_min, int32_t value_max);
