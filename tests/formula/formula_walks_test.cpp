/*
 * Tests the walks that go back through work_dm asking a list of compiled formulas for a value, and
 * the min/max scan of a formula text over a record range. The fixture fills eight records, puts
 * the cursor on the last and compiles two formulas; after each walk the tests expect the cursor
 * back on record 8.
 */
#include <gtest/gtest.h>
#include <vector>

#include "core/globals.h"
#include "formula/walks/formula_walks.h"
#include "formula_support.h"
#include "history_fixture.h"

namespace {

class formula_walks : public ::testing::Test {
protected:
    void SetUp() override {
        use_layout(keno_layout);
        // z_num1 over records 1..8: 3 1 4 1 5 9 2 6; z_num2 always 21.
        std::vector<std::vector<int>> draws;
        for (int v : {3, 1, 4, 1, 5, 9, 2, 6}) {
            std::vector<int> d(20);
            for (int i = 0; i < 20; ++i)
                d[size_t(i)] = 20 + i;
            d[0] = v;
            draws.push_back(d);
        }
        fill_work_dm(draws);
        work_dm->set_rec_no(8);
        f1 = compile_formula("z_num1");
        f2 = compile_formula("z_num2");
    }
    tbtree_handle f1, f2;
};

} // namespace

TEST_F(formula_walks, a_record_hits_when_one_of_the_first_n_formulas_gives_the_value) {
    std::vector<tbtreenode*> set = {f1.get(), f2.get()};
    struct walk_case {
        int32_t value, n, stop;
        int32_t count, omission, run, longest, mean;
    } cases[] = {
        {1, 1, 0, 2, 4, 1, 4, 1},  // hits at 4 and 2: gaps 4 (current), 1, 1
        {1, 1, 5, 0, 4, 1, 4, 0},  // records 8..5 only
        {21, 1, 0, 0, 8, 1, 8, 0}, // the second formula is not asked
        {21, 2, 0, 8, 0, 8, 0, 0}, // every record hits
        {6, 1, 0, 1, 0, 1, 7, 7},  // the current record hits; 7 records after it without
    };
    for (const walk_case& c : cases) {
        EXPECT_EQ(count_formula_hits_back(c.value, set, c.n, c.stop), c.count) << c.value;
        EXPECT_EQ(formula_omission_back(c.value, set, c.n, c.stop), c.omission) << c.value;
        EXPECT_EQ(max_formula_hit_run_back(c.value, set, c.n, c.stop), c.run) << c.value;
        int32_t longest = 0, mean = 0;
        // The current gap counts for the longest but not for the mean: value 1 has gaps 4, 1, 1,
        // giving longest 4 and mean (1 + 1) / 2 = 1.
        formula_omission_stats_back(c.value, set, c.n, c.stop, longest, mean);
        EXPECT_EQ(longest, c.longest) << c.value;
        EXPECT_EQ(mean, c.mean) << c.value;
        EXPECT_EQ(work_dm->rec_no(), 8);
    }
    std::vector<int32_t> last(8, -5);
    formula_last_hit_recnos(last, 7, set, 1, 1, 6);
    // Values 1 to 6 are looked up from record 7 back. 6 stands on record 8, outside the walk, and
    // gets 1 like a value without a hit; slots 0 and 7 keep their -5.
    EXPECT_EQ(last, (std::vector<int32_t>{-5, 4, 7, 1, 3, 5, 1, -5}));
    EXPECT_EQ(work_dm->rec_no(), 8);
}

TEST_F(formula_walks, text_min_max_over_a_range_of_records) {
    struct range_case {
        std::string text;
        int32_t first, last, min, max;
    } cases[] = {
        {"z_num1", 1, 8, 1, 9},
        {"z_num1", 2, 4, 1, 4},
        {"z_num1", 7, 99, 2, 6},
        {"z_num1+", 1, 8, 999999999, -999999999},
        {"z_num1", 5, 4, 999999999, -999999999},
    };
    // A last record past the end is cut to the table (7..99 reads records 7 and 8), while a text
    // without a tree or an empty range gives the 999999999 pair.
    for (const range_case& c : cases) {
        int32_t lo = 0, hi = 0;
        formula_text_min_max(c.text, c.first, c.last, lo, hi);
        EXPECT_EQ(lo, c.min) << c.text << " " << c.first;
        EXPECT_EQ(hi, c.max) << c.text << " " << c.first;
        EXPECT_EQ(work_dm->rec_no(), 8);
    }
}
