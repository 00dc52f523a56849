#include <gtest/gtest.h>

#include "core/atomic_file.h"
#include "core/gbk.h"
#include "core/globals.h"
#include "formula/indicators/system_zb_sets.h"
#include "formula_support.h"
#include "history_fixture.h"
#include "test_env.h"

namespace {

// A small history of each shipped layout, every number in its range.
kind_layout layout_of(const system_zb_layout& l) {
    if (l.main_count == 3)
        return {3, 0, 0, 9, 0, 0};
    if (l.main_count == 20)
        return keno_layout;
    return l.main_count == 6 ? ssq_layout : dlt_layout;
}

std::vector<std::vector<int>> draws_of(const kind_layout& k) {
    std::vector<std::vector<int>> draws;
    for (int d = 0; d < 12; ++d) {
        std::vector<int> row;
        for (int i = 0; i < k.main_count; ++i)
            row.push_back(k.main_min == 0 ? (d * 3 + i * 7) % 10 : k.main_min + (d * 5 + i * 4) % k.main_max);
        for (int i = 0; i < k.sub_count; ++i)
            row.push_back(k.sub_min + (d + i * 5) % k.sub_max);
        draws.push_back(row);
    }
    return draws;
}

} // namespace

// The shipped files are generated from the table: build/tools/write_system_zb_sets data/database
TEST(system_zb_sets, shipped_files_equal_the_table) {
    for (const system_zb_layout& l : shipped_zb_layouts()) {
        const std::string name = system_zb_file_name(l.main_count, l.sub_count);
        SCOPED_TRACE(name);
        const std::vector<tzbcollect_node> groups = system_zb_groups(l.main_count, l.sub_count);
        EXPECT_EQ(gbk_to_utf8(read_file_bytes(source_data_path("database/" + name))),
                  format_zb_collect(groups));
        // Names hold no blank, so a file line gives name and code back.
        EXPECT_EQ(parse_zb_collect(format_zb_collect(groups)), groups);
    }
}

TEST(system_zb_sets, every_code_compiles_on_a_working_table_of_its_layout) {
    for (const system_zb_layout& l : shipped_zb_layouts()) {
        SCOPED_TRACE(system_zb_file_name(l.main_count, l.sub_count));
        const kind_layout k = layout_of(l);
        use_layout(k);
        fill_work_dm(draws_of(k));
        size_t count = 0;
        for (const tzbcollect_node& group : system_zb_groups(l.main_count, l.sub_count))
            for (const tzbcollect_node_data_type& item : group.items) {
                EXPECT_TRUE(compile_formula(item.code)) << item.code;
                ++count;
            }
        EXPECT_GT(count, 60u);
    }
    use_layout(keno_layout);
}

TEST(system_zb_sets, a_layout_offers_only_its_own_positions_and_second_area) {
    auto codes = [](int m, int s) {
        std::vector<std::string> out;
        for (const tzbcollect_node& g : system_zb_groups(m, s))
            for (const tzbcollect_node_data_type& item : g.items)
                out.push_back(item.code);
        return out;
    };
    auto has = [](const std::vector<std::string>& v, const char* c) {
        return std::find(v.begin(), v.end(), c) != v.end();
    };
    const std::vector<std::string> p30 = codes(3, 0), p61 = codes(6, 1), p200 = codes(20, 0);
    EXPECT_TRUE(has(p30, "z_num3"));
    EXPECT_FALSE(has(p30, "z_num4"));
    EXPECT_FALSE(has(p30, "f_num1"));
    EXPECT_TRUE(has(p61, "f_num1"));
    EXPECT_FALSE(has(p61, "f_num2"));
    EXPECT_TRUE(has(p200, "z_num20"));
}
