// Analysing an indicator for the standalone viewer: the formula chosen, the value column filled and
// the range laid out.
#include <gtest/gtest.h>

#include "core/errors.h"
#include "core/globals.h"
#include "formula/globals.h"
#include "formula/interpreter/indicator_analysis.h"
#include "history_fixture.h"
#include "test_env.h"

namespace {
struct indicator_analysis_test : ::testing::Test {
    // Collects the messages the analysis shows, so that a test can compare their texts and order.
    message_log shown;
    void SetUp() override {
        use_layout(dlt_layout);
        fill_work_dm({{1, 2, 3, 4, 5, 1, 2}, {3, 4, 5, 6, 7, 2, 3}, {2, 4, 6, 8, 10, 1, 12}});
        // cur_zb_gs is global and keeps the last formula analysed; the refusal test needs it empty
        // at the start.
        cur_zb_gs.clear();
    }
};
} // namespace

TEST_F(indicator_analysis_test, the_formula_chosen) {
    EXPECT_EQ(analysis_formula(true, "  Z_HZ ", "x"), "z_hz");
    EXPECT_EQ(analysis_formula(false, "z_hz", " Z_NUM1 + 1 "), "z_num1+1");
}

TEST_F(indicator_analysis_test, ranges) {
    struct row {
        const char *formula, *from, *to;
        int32_t min, max;
    };
    // z_num1 reads 1, 3, 2 on the three records, hence 1..3. The constant 7 has no spread, so its
    // range is 7 to 7 + 5 - 1 = 11.
    const row rows[] = {
        {"z_num1", "", "", 1, 3},
        {"z_num1", " 0 ", "99", 0, 99}, // both range edits win
        {"z_num1", "0", " ", 1, 3},     // one alone: the computed range
        {"7", "", "", 7, 11},           // constant: main_count values from it
    };
    for (const row& r : rows) {
        std::optional<value_range> range = analyse_indicator(r.formula, r.from, r.to, 23);
        ASSERT_TRUE(range) << r.formula;
        EXPECT_EQ(range->min, r.min) << r.formula << " " << r.from << ".." << r.to;
        EXPECT_EQ(range->max, r.max) << r.formula << " " << r.from << ".." << r.to;
        EXPECT_EQ(cur_zb_gs, r.formula);
    }
    // The loop ended with the constant, so z_num1 is analysed again to fill column 23 with its
    // values.
    analyse_indicator("z_num1", "", "", 23);
    EXPECT_EQ(work_dm->record(2).fields[23], 3);
    EXPECT_TRUE(shown.texts.empty());
}

TEST_F(indicator_analysis_test, refusals_write_nothing) {
    EXPECT_FALSE(analyse_indicator("no_such_zb", "", "", 23));
    // "1 2" is no number; the conversion fails before column 23 or cur_zb_gs is written.
    EXPECT_THROW(analyse_indicator("z_num1", "1 2", "9", 23), convert_error);
    EXPECT_EQ(work_dm->record(1).fields[23], 0);
    EXPECT_TRUE(cur_zb_gs.empty());

    // 20 + 3 numbers reach column 23.
    use_layout({20, 3, 1, 80, 1, 10});
    EXPECT_FALSE(analyse_indicator("z_num1", "", "", 23));
    // The texts are compared as a whole: the conversion error in between added none.
    EXPECT_EQ(shown.texts, (std::vector<std::string>{"无权限使用该指标，或指标有误",
                                                     "当前玩法的开奖号码占用了第23列，无法剖析指标。"}));
}
