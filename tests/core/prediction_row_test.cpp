/*
 * Checks the functions that append, rewrite and remove the row whose period is PREDICT_QH in a
 * draw table. The tests build a t_s_dm in memory, call the function under test and read the fields
 * back. Field 0 carries the period and the numbers start at field 1. Ordinary rows are filled with
 * 7, so a kept value, a cleared value and a written value can be told apart afterwards.
 */
#include <gtest/gtest.h>

#include "core/draw/draw_table.h"
#include "core/draw/prediction_row.h"

namespace {
// The loop also writes field 0, so the period has to be set after it; the other way round, the
// period would end up as 7.
void append_period(t_s_dm& table, int32_t period) {
    table.append();
    for (int i = 0; i < DM_FIELD_COUNT; ++i)
        table.set_field(i, 7);
    table.set_field(0, period);
}
} // namespace

TEST(prediction_row, removed_only_when_present) {
    struct case_t {
        std::vector<int32_t> periods;
        bool removed;
        int32_t count_after;
    };
    const case_t cases[] = {
        {{2024001, 2024002, PREDICT_QH}, true, 2},
        {{2024001, 2024002}, false, 2},
        {{PREDICT_QH}, true, 0},
        {{}, false, 0},
    };
    for (const case_t& c : cases) {
        t_s_dm table;
        for (int32_t p : c.periods)
            append_period(table, p);
        EXPECT_EQ(remove_prediction_row(table), c.removed);
        EXPECT_EQ(table.record_count(), c.count_after);
        // An emptied table has no last row to read. For {2024001, 2024002, PREDICT_QH} the count
        // is 2, so periods[1], 2024002, must now be last.
        if (c.count_after > 0) {
            table.last();
            EXPECT_EQ(table.field(0), c.periods[c.count_after - 1]);
        }
        // The table can be written again right away.
        EXPECT_EQ(table.get_state(), t_s_dm::st_edit);
    }
}

TEST(prediction_row, placeholder_holds_the_numbers_and_nothing_else) {
    t_s_dm table;
    append_period(table, 2024001);
    table.delete_record(false); // leaves stale bytes in the slot the placeholder reuses
    append_placeholder_row(table, 20);
    ASSERT_EQ(table.record_count(), 1);
    EXPECT_EQ(table.field(0), PREDICT_QH);
    for (int i = 1; i <= 20; ++i)
        EXPECT_EQ(table.field(i), i);
    // A 7 here would be left over from the deleted row, so the append has to clear the fields past
    // the twenty numbers as well.
    for (int i = 21; i < DM_FIELD_COUNT; ++i)
        EXPECT_EQ(table.field(i), 0);
    EXPECT_EQ(table.get_text(), "");
}

TEST(prediction_row, upsert_writes_the_numbers_and_only_the_second_area_after_them) {
    struct case_t {
        bool existing;
        int32_t sub_count;
        std::vector<int32_t> after; // fields 6..8 after writing five numbers
    };
    const case_t cases[] = {
        {false, 0, {0, 0, 0}}, // no second area: fields past the numbers stay untouched
        {false, 2, {1, 2, 0}}, // a new row gets the placeholders
        {true, 2, {7, 7, 7}},  // an existing row keeps its second area
        {true, 0, {7, 7, 7}},
    };
    for (const case_t& c : cases) {
        t_s_dm table;
        append_period(table, 2024001);
        if (c.existing)
            append_period(table, PREDICT_QH);
        // Five numbers fill fields 1 to 5, so a second area of two starts at field 6. A new row
        // gets 1 and 2 there, while an existing row still shows the 7s of append_period.
        put_prediction_row(table, {3, 8, 12, 20, 33}, c.sub_count);
        // The last number changes from 33 to 35, so field 5 also proves that the second call
        // overwrote the row.
        put_prediction_row(table, {3, 8, 12, 20, 35}, c.sub_count); // twice: still one row
        ASSERT_EQ(table.record_count(), 2);
        table.last();
        EXPECT_EQ(table.field(0), PREDICT_QH);
        EXPECT_EQ(table.field(5), 35);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(table.field(6 + i), c.after[static_cast<size_t>(i)]) << c.existing << c.sub_count;
    }
}
