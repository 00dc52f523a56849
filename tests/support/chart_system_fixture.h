// A small chart system: three classes, two of them named alike ("A", "B", "A"), seven charts
// interleaved among them, one of them filed past the class count.
#pragma once

#include <utility>

#include "trend/chart_system.h"

inline tgrid_admin small_chart_system() {
    tgrid_admin a;
    a.class_names = {"A", "B", "A"};
    const std::pair<const char*, int> charts[] = {{"a1", 0},   {"b1", 1}, {"x1", 2}, {"a2", 0},
                                                  {"lost", 5}, {"x2", 2}, {"b2", 1}};
    for (const auto& [name, cls] : charts) {
        tgrid_item item;
        item.str_grid_mm = name;
        item.class_index = cls;
        a.charts.push_back(item);
    }
    return a;
}
