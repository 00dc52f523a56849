// Texts of the settings page: the zone bounds of the current kind, the names of the shape values
// that combinations of two or three indicators take, and the cold/warm/hot descriptions.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// For k = 2 .. 10 a header line "(k区的分区设定)", one line of the zones of zone_bounds_of(k) and
// an empty line between the blocks. The first zone always starts at 0.
std::vector<std::string> zone_text_lines();

// The eleven class sets of the shape values, in the order the settings page lists them: "奇偶",
// "质合", "大小", "大中小", "012路", "复隔中", "邻孤传", "阴阳", "升降", "升平降", "冷温热".
const std::vector<std::string>& shape_class_sets();
// The names of the values of one class set for two or three indicators, in code order: single
// selection (code c1·m + c2 or c1·m² + c2·m + c3 named by its class letters) or group selection
// (unordered class combinations in lexicographic order, named with their counts). An unknown set
// or another indicator count gives no names.
std::vector<std::string> shape_value_names(std::string_view set, int indicators, bool group);
// Four blocks (two indicators single and group, three indicators single and group), each a header
// line and one line per class set ("      0=  奇奇      1=  奇偶..."), with an empty line between.
std::vector<std::string> shape_value_lines();

// "统计期数:" + periods + "期;    冷号定义:出现次数<=" + cold + ...: one cold/warm/hot triple.
std::string lwr_description(int32_t periods, int32_t cold, int32_t hot);
