/*
 * Checks evaluate_alarm_conditions and the ring of past alarm records. Conditions are evaluated on
 * the last record of the working table, and those that give exactly 1 are returned as fired. A
 * condition that fails is skipped without stopping the others, and it is reported as new only
 * once, so the failures are remembered between calls. The ring tests cover the ten slots, the
 * replacement of the oldest record and the steps between slots.
 */
#include <gtest/gtest.h>

#include "core/draw/draw_table.h"
#include "formula/alarms/alarms.h"
#include "formula/globals.h"
#include "formula_support.h"
#include "history_fixture.h"

namespace {

talarminfodata cond(const std::string& caption, const std::string& zb) {
    return {caption, zb, "", false};
}

std::vector<std::string> captions(const std::vector<talarminfodata>& list) {
    std::vector<std::string> out;
    for (const talarminfodata& c : list)
        out.push_back(c.str_caption);
    return out;
}

class alarms_test : public ::testing::Test {
protected:
    void SetUp() override {
        create_formula_engine();
        use_layout(keno_layout);
        fill_work_dm_from_csv("kl8/kuaile8.csv", 30);
        // The memory of failures outlives a test, so it is cleared here. Otherwise a failure
        // already reported would be missing from new_failures.
        forget_alarm_failures();
    }
};

} // namespace

TEST_F(alarms_test, only_exactly_one_fires) {
    // Starts on the wrong record on purpose; the evaluation itself has to move the cursor to the
    // last one.
    work_dm->first();
    // A result of 2 or -1 is not treated as true. The formula of "also" gives 1 without any
    // comparison and does fire.
    const alarm_evaluation e =
        evaluate_alarm_conditions({cond("two", "2"), cond("one", "1=1"), cond("minus", "z_hz-z_hz-1"),
                                   cond("zero", "1=2"), cond("also", "z_hz-z_hz+1")});
    EXPECT_EQ(captions(e.fired), (std::vector<std::string>{"one", "also"}));
    EXPECT_TRUE(e.new_failures.empty());
    EXPECT_EQ(work_dm->rec_no(), work_dm->record_count());
}

TEST_F(alarms_test, a_failing_condition_is_skipped_and_reported_once) {
    // z_js raises on a keno draw; "z_hz+" does not compile.
    const std::vector<talarminfodata> list = {cond("first", "1"), cond("raises", "z_js=1"),
                                              cond("broken", "z_hz+"), cond("last", "1")};
    alarm_evaluation e = evaluate_alarm_conditions(list);
    EXPECT_EQ(captions(e.fired), (std::vector<std::string>{"first", "last"}));
    ASSERT_EQ(e.new_failures.size(), 2u);
    EXPECT_NE(e.new_failures[0].find("raises"), std::string::npos);
    EXPECT_NE(e.new_failures[1].find("broken"), std::string::npos);
    EXPECT_EQ(work_dm->rec_no(), work_dm->record_count());

    e = evaluate_alarm_conditions(list);
    EXPECT_EQ(e.fired.size(), 2u);
    // The same two conditions fail again but are already known, while the fired ones are returned
    // on each call.
    EXPECT_TRUE(e.new_failures.empty());
    EXPECT_EQ(work_dm->rec_no(), work_dm->record_count());
}

TEST(alarm_ring, the_eleventh_record_replaces_the_first_and_labels_name_the_period) {
    talarm_calc ring;
    for (int i = 1; i <= 11; ++i)
        push_alarm_record(ring, {cond("c" + std::to_string(i), "1")}, 2020000 + i);
    // The first record goes to slot 1, the tenth wraps round to slot 0 and the eleventh lands on
    // slot 1 again, over c1. The oldest left is c2, in the slot after the current one.
    EXPECT_EQ(ring.b_cur, 1);
    EXPECT_EQ(ring.history[1][0].str_caption, "c11");
    EXPECT_EQ(ring.str_qs[1], "2020011期");
    EXPECT_EQ(ring.history[alarm_oldest_slot(ring)][0].str_caption, "c2");
    EXPECT_EQ(push_alarm_record(ring, {cond("p", "1")}, PREDICT_QH), "预测期");
    EXPECT_EQ(alarm_window_title("预测期"), "警报信息（截至预测期）");
}

TEST(alarm_ring, navigation_cycles_back_and_stops_at_the_newest_going_forward) {
    talarm_calc ring;
    ring.b_cur = 4;
    uint8_t slot = 4;
    std::vector<int> seen;
    for (int i = 0; i < 10; ++i)
        seen.push_back(slot = alarm_prior_slot(slot));
    // Ten steps back lead through all the slots to the start, with 0 followed by 9.
    EXPECT_EQ(seen, (std::vector<int>{3, 2, 1, 0, 9, 8, 7, 6, 5, 4}));
    EXPECT_EQ(alarm_next_slot(ring, 4), 4);
    EXPECT_EQ(alarm_next_slot(ring, 9), 0);
    EXPECT_EQ(alarm_oldest_slot(ring), 5);
}
