/*
 * Holds the shipped indicator files against the tables in the code and proves that their formulas
 * work. One test compares each file with the text formatted from its table; the other compiles and
 * evaluates each formula on draws of the matching layout. A change to a table therefore needs the
 * files generated anew.
 */
#include <gtest/gtest.h>
#include <set>

#include "combination/advanced_panel.h"
#include "combination/common_indicator_sets.h"
#include "combination/common_indicators.h"
#include "core/globals.h"
#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "formula/compile/compiler.h"
#include "formula/globals.h"
#include "formula/indicators/system_zb_sets.h"
#include "workbench_fixture.h"

namespace {

class common_indicator_sets_test : public workbench_test {
protected:
    // Twelve draws of the layout, every number in its range; then every catalogue formula
    // compiles and evaluates at the last one.
    void expect_all_evaluate(const kind_layout& k, const std::vector<tzbcollect_node>& groups) {
        // The kind comes first, then the draws made for it; the formulas are compiled and
        // evaluated against both.
        use_kind(k);
        fill_work_dm(spread_draws(k));
        for (const tzbcollect_node& g : groups)
            for (const tzbcollect_node_data_type& item : g.items) {
                tbtree_handle tree = gs_compiler->parse(item.code);
                // ASSERT leaves this helper at the first formula that does not compile, which
                // keeps the null tree from being evaluated.
                ASSERT_TRUE(tree) << item.code;
                EXPECT_NO_THROW(tree->evaluate()) << item.code;
            }
    }
};

// The shipped files are generated from the table: build/tools/write_common_zb_sets data/database
TEST_F(common_indicator_sets_test, shipped_files_equal_the_table) {
    // The files are stored in GBK and the tables hold UTF-8, so the text is converted before
    // comparing.
    auto shipped = [](const std::string& name) {
        return gbk_to_utf8(read_file_bytes(source_data_path("database/" + name)));
    };
    for (const system_zb_layout& l : shipped_zb_layouts()) {
        const std::vector<tzbcollect_node> groups = common_zb_groups(l.main_count, l.sub_count);
        EXPECT_EQ(shipped(common_zb_file_name(l.main_count, l.sub_count)), format_zb_collect(groups));
        // Each formula once, each name a single word the reader gives back whole.
        const loadzb_catalogue_text read = read_loadzb_catalogue(format_zb_collect(groups));
        std::set<std::string> formulas;
        for (const tloadzbinfo_data& e : read.entries.entries) {
            // insert() reports false for a formula already in the set, which reveals a duplicate.
            EXPECT_TRUE(formulas.insert(e.formula).second) << e.formula;
            EXPECT_FALSE(e.name.empty()) << e.formula;
        }
    }
    EXPECT_EQ(shipped(common_zb_file_name_rx()), format_zb_collect(common_zb_groups_rx()));
    EXPECT_EQ(shipped("funcpart.fp"), format_adv_row_names(shipped_adv_row_names()));
    EXPECT_EQ(read_adv_row_names(shipped("funcpart.fp")).names,
              (std::vector<std::string>{"数据类型", "定位匹配", "自由匹配", "二码过滤"}));
}

TEST_F(common_indicator_sets_test, every_entry_evaluates_on_a_table_of_its_layout) {
    for (const system_zb_layout& l : shipped_zb_layouts()) {
        SCOPED_TRACE(common_zb_file_name(l.main_count, l.sub_count));
        expect_all_evaluate(shipped_kind_layout(l.main_count, l.sub_count),
                            common_zb_groups(l.main_count, l.sub_count));
    }
    // The 任选 bets of 1 to 8 keno numbers.
    for (int bet = 1; bet <= 8; ++bet) {
        SCOPED_TRACE(bet);
        // The layout reads: bet numbers out of 1 to 80, with no second pool.
        expect_all_evaluate({bet, 0, 1, 80, 0, 0}, common_zb_groups_rx());
    }
}

} // namespace
