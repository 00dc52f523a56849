// What the views and commands read from a chart system's stored numbers and texts. Class and
// system files come from other users, so every stored value is answered for: an unknown kind
// reads as an empty column, an unknown feature type as none, a reversed range as empty.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "trend/chart_system.h"

// Column kinds (gridtype).
constexpr int GRID_KIND_DATA = 0;         // 数据单列
constexpr int GRID_KIND_TREND = 1;        // 走势图
constexpr int GRID_KIND_DISTRIBUTION = 2; // 分布图
constexpr int GRID_KIND_LIST = 3;         // 列表
constexpr int GRID_KIND_GROUP = 4;        // 分组图
constexpr int GRID_KIND_EMPTY = 5;        // 空列

// Feature types (tzstyle).
constexpr int FEATURE_NONE = 0;
constexpr int FEATURE_ODD_EVEN = 1;   // 奇偶
constexpr int FEATURE_PRIME = 2;      // 质合
constexpr int FEATURE_TAIL_SIZE = 3;  // 尾的大小
constexpr int FEATURE_TAIL_YIN = 4;   // 尾的阴阳
constexpr int FEATURE_RISE = 5;       // 升降
constexpr int FEATURE_ROAD = 6;       // 012路
constexpr int FEATURE_TAIL_BMS = 7;   // 尾的大中小
constexpr int FEATURE_NEIGHBOUR = 8;  // 邻孤传
constexpr int FEATURE_REPEAT = 9;     // 复隔中
constexpr int FEATURE_RISE_FLAT = 10; // 升平降
constexpr int FEATURE_TAIL_HEAT = 11; // 尾的冷温热
constexpr int FEATURE_TYPE_COUNT = 12;

// The labels of one feature type: its name, its label texts and the highest value index.
struct feature_labels {
    std::string name;
    std::vector<std::string> labels;
    int top = -1;
};

// The labels of a feature type; an empty entry (top -1) for none and for unknown types.
const feature_labels& feature_label_info(int tzstyle);

// The column's kind; a stored kind above 5 reads as an empty column.
int column_kind(const titem_data_info& c);
// The column's feature type; a stored type above 11 reads as none.
int column_feature(const titem_data_info& c);
// Grid sub-columns the column occupies; a reversed range gives none.
int64_t sub_column_count(const titem_data_info& c);

// 分布图: every "\" item but the last is a value formula, the last picks the ball colour.
struct distribution_command {
    std::vector<std::string> value_formulas;
    std::string colour_formula;
};
distribution_command read_distribution_command(const std::string& str_b);

// 分组图: the "\" items but the last are group formulas (range 1..count), the last holds the
// sub-column names joined by "$".
struct group_command {
    std::vector<std::string> formulas;
    std::vector<std::string> names;
};
group_command read_group_command(const std::string& str_b);

// 列表: "js", "zs" or "ds"; any other text gives an empty text.
std::string read_list_command(const std::string& str_b);

// The chart the vertical trend tab shows, or -1 for none.
extern int cur_chart_index;
// cur_chart_index when it names a chart of admin, else -1.
int valid_chart_index(const tgrid_admin& admin, int index);
