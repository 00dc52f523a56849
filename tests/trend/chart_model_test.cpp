/*
 * Checks how a stored column and its command text are read: how many sub-columns a kind takes,
 * which labels a feature has, and how group, distribution and list commands split into parts. The
 * tests need no history or files. Unknown kinds, features and list commands fall back to a neutral
 * reading instead of failing.
 */
#include <gtest/gtest.h>

#include "trend/chart_model.h"

namespace {

titem_data_info column(int kind, int feature, int from, int to) {
    titem_data_info c;
    // The cast to a byte still lets undefined values such as kind 9 or feature 200 through, which
    // the fallback cases need.
    c.gridtype = static_cast<uint8_t>(kind);
    c.tzstyle = static_cast<uint8_t>(feature);
    c.i_qz_from = from;
    c.i_qz_to = to;
    return c;
}

} // namespace

TEST(chart_model, sub_columns_per_kind) {
    struct row {
        titem_data_info c;
        int64_t expected;
    };
    // Without a feature a trend column spans to - from + 1, so 1 to 80 gives 80, but a feature
    // replaces the range by its own count. The full int32 range gives 2^32, which is why the count
    // is 64 bits wide.
    const row rows[] = {
        {column(GRID_KIND_DATA, 0, 1, 80), 1},
        {column(GRID_KIND_TREND, 0, 1, 80), 80},
        {column(GRID_KIND_TREND, FEATURE_ODD_EVEN, 1, 80), 3},
        {column(GRID_KIND_TREND, FEATURE_ROAD, 1, 80), 5},
        {column(GRID_KIND_TREND, 200, 1, 80), 80}, // unknown feature type reads as none
        {column(GRID_KIND_DISTRIBUTION, 0, 0, 9), 10},
        {column(GRID_KIND_LIST, 0, 1, 80), 1},
        {column(GRID_KIND_GROUP, 0, 1, 2), 2},
        {column(GRID_KIND_EMPTY, 0, 0, 40), 1},
        {column(9, 0, 1, 80), 1},               // unknown kind reads as an empty column
        {column(GRID_KIND_TREND, 0, 10, 3), 0}, // reversed range
        {column(GRID_KIND_GROUP, 0, INT32_MIN, INT32_MAX), int64_t{1} << 32},
    };
    // The casts make the byte fields print as numbers, not as characters.
    for (const row& r : rows)
        EXPECT_EQ(sub_column_count(r.c), r.expected) << int(r.c.gridtype) << "/" << int(r.c.tzstyle);
    EXPECT_EQ(column_kind(column(9, 0, 0, 0)), GRID_KIND_EMPTY);
    EXPECT_EQ(column_feature(column(1, 12, 0, 0)), FEATURE_NONE);
}

TEST(chart_model, feature_labels) {
    EXPECT_EQ(feature_label_info(FEATURE_TAIL_HEAT).name, "尾的冷温热");
    EXPECT_EQ(feature_label_info(FEATURE_TAIL_HEAT).labels, (std::vector<std::string>{"冷", "温", "热"}));
    // top is the last label index: 1 stands for two labels and -1 for none.
    EXPECT_EQ(feature_label_info(FEATURE_PRIME).top, 1);
    EXPECT_EQ(feature_label_info(FEATURE_NONE).top, -1);
    EXPECT_EQ(feature_label_info(-3).top, -1);
    EXPECT_EQ(feature_label_info(99).top, -1);
}

TEST(chart_model, group_command) {
    // The last item holds the names, split at "$"; the items before it are formulas.
    const group_command g = read_group_command("f1\\f2\\a$b");
    EXPECT_EQ(g.formulas, (std::vector<std::string>{"f1", "f2"}));
    EXPECT_EQ(g.names, (std::vector<std::string>{"a", "b"}));
    // a quoted item keeps its separator and blanks; a trailing "\" adds an empty last item
    const group_command q = read_group_command("\"hm(1) \\ 2\"\\x\\");
    EXPECT_EQ(q.formulas, (std::vector<std::string>{"hm(1) \\ 2", "x"}));
    EXPECT_TRUE(q.names.empty());
    EXPECT_TRUE(read_group_command("").formulas.empty());
}

TEST(chart_model, distribution_and_list_commands) {
    // Here too the last item is special: it is the colour formula, and the ones before it give
    // values.
    const distribution_command d = read_distribution_command("hm(1)\\hm(2)\\colour");
    EXPECT_EQ(d.value_formulas, (std::vector<std::string>{"hm(1)", "hm(2)"}));
    EXPECT_EQ(d.colour_formula, "colour");
    EXPECT_TRUE(read_distribution_command("").value_formulas.empty());
    EXPECT_EQ(read_list_command("zs"), "zs");
    EXPECT_EQ(read_list_command("xx"), "");
}
