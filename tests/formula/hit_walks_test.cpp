/*
 * Tests the walks that search one column of work_dm backwards from the cursor for a value, after
 * limiting each field to low..high. One history of twelve records serves the counting, omission,
 * run and mean walks and the table of last hits, and each walk must leave the cursor on record 12.
 */
#include <gtest/gtest.h>

#include "core/errors.h"
#include "formula/walks/hit_walks.h"
#include "history_fixture.h"
#include "kind_state.h"

TEST_F(kind_test, field_walks_back_from_the_current_record) {
    use_layout(dlt_layout);
    // Column 1 of records 1..12; 7 hits at records 5 and 10.
    const int col[] = {3, 1, 9, 0, 7, 1, 1, 2, 5, 7, 8, 2};
    std::vector<std::vector<int>> draws;
    for (int v : col)
        draws.push_back({v, 0, 0, 0, 0, 0, 0});
    fill_work_dm(draws);
    work_dm->set_rec_no(12);

    struct walk_case {
        int value, stop, low, high;
        int count, omission, run, longest, mean;
    } cases[] = {
        {7, 0, 0, 99, 2, 2, 1, 4, 4},  // gaps 2 (current), 4 and 4
        {7, 13, 0, 99, 2, 2, 1, 4, 4}, // a stop after the current record walks to record 1
        {2, 0, 2, 7, 6, 0, 3, 3, 1},   // below 2 counts as 2: hits 12, 8, 7, 6, 4, 2
        {7, 0, 2, 7, 4, 1, 2, 4, 1},   // above 7 counts as 7: hits 11, 10, 5, 3
        {7, 9, 2, 7, 2, 1, 2, 1, 0},   // records 12..9 only
        {4, 0, 0, 99, 0, 12, 1, 12, 0},
    };
    for (const walk_case& c : cases) {
        EXPECT_EQ(count_field_hits_back(c.value, 1, c.stop, c.low, c.high), c.count)
            << c.value << " " << c.low;
        EXPECT_EQ(field_omission_back(c.value, 1, c.stop, c.low, c.high), c.omission)
            << c.value << " " << c.low;
        EXPECT_EQ(max_field_hit_run_back(c.value, 1, c.stop, c.low, c.high), c.run)
            << c.value << " " << c.low;
        int32_t longest = 0, mean = 0;
        // The mean is the total of the gaps behind the first hit found, divided by the hits and
        // rounded down: stop 9 leaves hits 11 and 10 and one miss at record 9, so 1 / 2 = 0.
        field_omission_stats_back(c.value, 1, c.stop, c.low, c.high, longest, mean);
        EXPECT_EQ(longest, c.longest) << c.value << " " << c.low;
        EXPECT_EQ(mean, c.mean) << c.value << " " << c.low;
        EXPECT_EQ(work_dm->rec_no(), 12);
    }

    std::vector<int32_t> last(10, -5);
    field_last_hit_recnos(last, 12, 1, 2, 7);
    // 3 hits on record 1, while 4 and 6 have no hit and also read 1; the 8 on record 11 counts as
    // 7.
    EXPECT_EQ(last, (std::vector<int32_t>{-5, -5, 12, 1, 1, 9, 1, 11, -5, -5}));
    EXPECT_EQ(work_dm->rec_no(), 12);
    // Seven slots end at index 6, one short of high 7.
    std::vector<int32_t> small(7);
    EXPECT_THROW(field_last_hit_recnos(small, 12, 1, 2, 7), range_error);
}
