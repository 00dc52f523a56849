/*
 * Checks where an indicator condition is sent and how the condition tables refuse further entries.
 * The area follows from the formula and the current kind, and the append functions write to the
 * global tables. Refusals are observed through the fixture's log as well as the return value.
 */
#include "combination/condition_imports.h"
#include "core/draw/cp_styles.h"
#include "core/globals.h"
#include "workbench_fixture.h"

namespace {

class condition_imports_test : public workbench_test {
protected:
    // The tests set the counts of global tables directly, so they are put back to 0 here; a table
    // left marked as full would affect later tests.
    void TearDown() override {
        for (tselfzb* t : {&zh_selfzb, &zh_blue_selfzb, &zh_fq_selfzb})
            t->count = 0;
        zh_hmset.count = zh_wsset.count = 0;
        workbench_test::TearDown();
    }
};

TEST_F(condition_imports_test, an_indicator_condition_goes_to_the_table_of_its_area) {
    struct row {
        kind_layout layout;
        const char* formula;
        selfzb_target target;
        bool told; // "本彩种没有副区"
    };
    const row rows[] = {
        {keno_layout, "z_hz", selfzb_target::main, false},
        {keno_layout, "f_num1", selfzb_target::none, true},
        {ssq_layout, "f_num1", selfzb_target::blue, false},
        {dlt_layout, "f_num1+f_num2", selfzb_target::fq, false},
        {dlt_layout, "z_num1", selfzb_target::main, false},
    };
    for (const row& r : rows) {
        use_kind(r.layout);
        // Each row expects only its own message, so those of the previous row are dropped.
        log.texts.clear();
        EXPECT_EQ(selfzb_target_of(r.formula), r.target) << r.formula << " " << r.layout.sub_count;
        EXPECT_EQ(log.texts,
                  r.told ? std::vector<std::string>{"本彩种没有副区"} : std::vector<std::string>{});
    }
}

TEST_F(condition_imports_test, appends_fill_the_next_entry_and_a_full_table_refuses) {
    use_kind(dlt_layout);
    tselfzbnode node;
    node.name = "后区和值";
    node.formula = "f_num1+f_num2";
    node.values = {3, 4};
    ASSERT_TRUE(append_selfzb(selfzb_target::fq, std::move(node)));
    EXPECT_EQ(zh_fq_selfzb.count, 1);
    EXPECT_EQ(zh_fq_selfzb.node(1).values, (std::vector<int32_t>{3, 4}));

    // Setting the count alone makes the table full; no entries need to be built.
    zh_selfzb.count = tselfzb::capacity;
    EXPECT_FALSE(append_selfzb(selfzb_target::main, tselfzbnode{}));
    EXPECT_EQ(zh_selfzb.count, tselfzb::capacity);
    zh_hmset.count = zh_hmset.capacity;
    EXPECT_FALSE(append_hmset({}));
    // One slot is left: the first append takes it and brings the count to 500, the second is
    // refused.
    zh_wsset.count = zh_wsset.capacity - 1;
    EXPECT_TRUE(append_wsset({}));
    EXPECT_FALSE(append_wsset({}));
    EXPECT_EQ(zh_wsset.count, 500);
    EXPECT_EQ(log.texts, (std::vector<std::string>{"超强组号的自定义指标条件已达2000条，不能再添加。",
                                                   "超强组号的出号设置已达1000条，不能再添加。",
                                                   "超强组号的尾号设置已达500条，不能再添加。"}));
}

} // namespace
