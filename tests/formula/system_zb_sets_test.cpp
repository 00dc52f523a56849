/*
 * Checks the built-in indicator groups of the shipped layouts from three sides: their text must
 * equal the shipped GBK file once that is converted to UTF-8, each code must compile, and the
 * codes must fit the layout's main and second-area counts. The groups are built afresh from the
 * two counts in each test. The compile test also changes the global layout and working table, so
 * it sets keno_layout again at its end.
 */
#include <gtest/gtest.h>

#include "core/globals.h"
#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "formula/indicators/system_zb_sets.h"
#include "formula_support.h"
#include "history_fixture.h"
#include "test_env.h"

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
        const kind_layout k = shipped_kind_layout(l.main_count, l.sub_count);
        use_layout(k);
        fill_work_dm(spread_draws(k));
        // Counts the codes tried, because groups that came back empty would skip the inner loop
        // and let the test pass without compiling anything.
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
    // Three main numbers end at z_num3 and have no f_ code; one second-area number adds f_num1 but
    // not f_num2.
    const std::vector<std::string> p30 = codes(3, 0), p61 = codes(6, 1), p200 = codes(20, 0);
    EXPECT_TRUE(has(p30, "z_num3"));
    EXPECT_FALSE(has(p30, "z_num4"));
    EXPECT_FALSE(has(p30, "f_num1"));
    EXPECT_TRUE(has(p61, "f_num1"));
    EXPECT_FALSE(has(p61, "f_num2"));
    EXPECT_TRUE(has(p200, "z_num20"));
}
