/*
 * Clamps a column's stored numbers and splits its command texts. Unknown kinds and feature types
 * are replaced before sub_column_count uses them, so a kind above 5 counts as one sub-column and
 * an unknown feature type falls back to the column's range. Both command readers split on the
 * backslash and give the last item a role of its own.
 */
#include "trend/chart_model.h"

#include "core/text/text_list.h"

int cur_chart_index = -1;

namespace {

// Indexed by tzstyle, so the rows must stay in the order of the FEATURE_ constants.
const feature_labels feature_table[FEATURE_TYPE_COUNT] = {
    {"", {}, -1},
    {"奇偶", {"奇", "偶"}, 1},
    {"质合", {"质", "合"}, 1},
    {"尾的大小", {"大", "小"}, 1},
    {"尾的阴阳", {"阴", "阳"}, 1},
    {"升降", {"升", "降"}, 1},
    {"012路", {"0", "1", "2"}, 2},
    {"尾的大中小", {"大", "中", "小"}, 2},
    {"邻孤传", {"邻", "孤", "传"}, 2},
    {"复隔中", {"复", "隔", "中"}, 2},
    {"升平降", {"升", "平", "降"}, 2},
    {"尾的冷温热", {"冷", "温", "热"}, 2},
};

int64_t range_width(const titem_data_info& c) {
    // Widened before subtracting, since extreme int32 bounds would overflow. A range 3..7 gives 5;
    // 7..3 gives -3 and so 0.
    const int64_t width = int64_t{c.i_qz_to} - int64_t{c.i_qz_from} + 1;
    return width > 0 ? width : 0;
}

} // namespace

const feature_labels& feature_label_info(int tzstyle) {
    if (tzstyle < 0 || tzstyle >= FEATURE_TYPE_COUNT)
        return feature_table[FEATURE_NONE];
    return feature_table[tzstyle];
}

int column_kind(const titem_data_info& c) {
    return c.gridtype > GRID_KIND_EMPTY ? GRID_KIND_EMPTY : c.gridtype;
}

int column_feature(const titem_data_info& c) {
    return c.tzstyle >= FEATURE_TYPE_COUNT ? FEATURE_NONE : c.tzstyle;
}

int64_t sub_column_count(const titem_data_info& c) {
    switch (column_kind(c)) {
    case GRID_KIND_TREND:
        // The stored range is ignored here: top 1 gives 3 sub-columns, top 2 gives 5.
        if (column_feature(c) != FEATURE_NONE)
            return 2 * int64_t{feature_label_info(column_feature(c)).top} + 1;
        return range_width(c);
    case GRID_KIND_DISTRIBUTION:
    case GRID_KIND_GROUP:
        return range_width(c);
    default:
        return 1;
    }
}

distribution_command read_distribution_command(const std::string& str_b) {
    distribution_command cmd;
    cmd.value_formulas = split_delimited(str_b, '\\');
    if (!cmd.value_formulas.empty()) {
        // A text of one item becomes the colour formula and leaves no value formulas.
        cmd.colour_formula = cmd.value_formulas.back();
        cmd.value_formulas.pop_back();
    }
    return cmd;
}

group_command read_group_command(const std::string& str_b) {
    group_command cmd;
    cmd.formulas = split_delimited(str_b, '\\');
    if (!cmd.formulas.empty()) {
        cmd.names = split_delimited(cmd.formulas.back(), '$');
        cmd.formulas.pop_back();
    }
    return cmd;
}

std::string read_list_command(const std::string& str_b) {
    const std::string kind(trim_text(str_b));
    return kind == "js" || kind == "zs" || kind == "ds" ? kind : std::string();
}

int valid_chart_index(const tgrid_admin& admin, int index) {
    return index >= 0 && static_cast<size_t>(index) < admin.charts.size() ? index : -1;
}
