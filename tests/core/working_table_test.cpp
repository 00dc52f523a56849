/*
 * Checks how prepare_working_data derives the working table work_dm from the raw history raw_dm.
 * The tests choose a kind, fill or load the raw history, set the processing options in cp_datainfo
 * and then rebuild the table. The rebuild drops a prediction row at the end, keeps a subset of the
 * periods or sorts the first area as the options ask. Apart from losing that last row, the raw
 * history must come through unchanged, so that a rebuild with other options starts from the drawn
 * numbers.
 */
#include <gtest/gtest.h>

#include "core/draw/working_table.h"
#include "history_fixture.h"
#include "kind_state.h"
#include "test_env.h"

namespace {

// Periods 1..n, each with the numbers period, period + 1, ... (main_count of them).
std::vector<std::pair<int, std::vector<int>>> periods(int n, int numbers) {
    std::vector<std::pair<int, std::vector<int>>> rows;
    for (int p = 1; p <= n; ++p) {
        std::vector<int> draw;
        for (int k = 0; k < numbers; ++k)
            draw.push_back(p + k);
        rows.emplace_back(p, draw);
    }
    return rows;
}

// Loads a shared csv history as the raw history of the current kind in the data folder.
int load_csv_as_raw(const std::string& csv) {
    // The csv is written to the raw history path of the current kind, so cur_cp_index must be set
    // before this call. The count returned is the number of rows written, which callers compare
    // with the table.
    int n = write_draw_file_from_csv(test_data_path(csv), raw_history_path(cur_cp_index));
    load_raw_history();
    return n;
}

} // namespace

class working_table_test : public kind_test {};

TEST_F(working_table_test, empty_history_gives_one_placeholder_record) {
    cur_cp_index = 1; // 6 of 1..33 plus 1 of 1..16
    apply_cur_cp();
    // Both counts are set wrong on purpose, to show which of them the rebuild corrects when there
    // is no history.
    main_count = 3;
    sub_count = 9;
    prepare_working_data();
    ASSERT_EQ(work_dm->record_count(), 1);
    EXPECT_EQ(work_dm->field(0), 1);
    EXPECT_EQ(main_count, 6);
    EXPECT_EQ(sub_count, 9); // not touched when the history is empty
    for (int c = 1; c <= 6; ++c)
        EXPECT_EQ(work_dm->field(c), c);
}

TEST_F(working_table_test, prediction_row_is_dropped_only_at_the_end) {
    cur_cp_index = 1;
    apply_cur_cp();
    // One prediction row stands in the middle and one at the end. Only the last is removed, and it
    // goes from the raw history too, so 4 records become 3.
    fill_raw_dm({{2020001, {1, 2, 3, 4, 5, 6, 7}},
                 {PREDICT_QH, {9, 9, 9, 9, 9, 9, 9}},
                 {2020002, {2, 3, 4, 5, 6, 7, 8}},
                 {PREDICT_QH, {1, 1, 1, 1, 1, 1, 1}}});
    prepare_working_data();
    EXPECT_EQ(work_column(0), (std::vector<int>{2020001, PREDICT_QH, 2020002}));
    EXPECT_EQ(raw_dm->record_count(), 3);
    EXPECT_EQ(work_column(7), (std::vector<int>{7, 9, 8})); // the second area is copied
    // The rebuild leaves the cursor on the last record.
    EXPECT_EQ(work_dm->rec_no(), 3);

    fill_raw_dm({{PREDICT_QH, {1, 1, 1, 1, 1, 1, 1}}});
    prepare_working_data(); // only the prediction row: the history counts as empty
    EXPECT_EQ(work_column(0), (std::vector<int>{1}));
}

TEST_F(working_table_test, gap_processing_over_ten_periods) {
    // Style 1 keeps every (qs + 1)th period, counted back from the draw after the last one. With
    // 10 periods and qs 2 the step is 3 and the next draw would be 11, so 8, 5 and 2 stay. The
    // offset moves the start: 2 + 1 gives 3, 6, 9, while 2 + 9 = 11 lies past the end and falls
    // back to record 1. Style 2 keeps the periods ending in the digit qwh, and styles 0 and 3 keep
    // everything.
    struct row {
        int style, qs, offset, qwh;
        std::vector<int> kept;
    };
    const row rows[] = {
        {1, 2, 0, 1, {2, 5, 8}},                       // step 3
        {1, 2, 1, 1, {3, 6, 9}},                       // step 3, offset 1
        {1, 2, 2, 1, {4, 7, 10}},                      // the last kept period may be the last one
        {1, 2, 9, 1, {1, 4, 7, 10}},                   // start beyond the last record begins at record 1
        {1, 0, 0, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}, // no periods skipped
        {1, 9, 0, 1, {1}},
        {1, 20, 0, 1, {1}},
        {1, 1, -5, 1, {1, 3, 5, 7, 9}}, // a start before the first record begins at record 1
        {2, 0, 0, 7, {7}},
        {2, 0, 0, 0, {10}},
        {2, 5, 3, 11, {}}, // no period ends in the digit
        {0, 2, 0, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {3, 2, 0, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message()
                     << "mode " << r.style << " qs " << r.qs << " offset " << r.offset << " tail " << r.qwh);
        // A reference into the shared settings, because prepare_working_data reads its options
        // from there and not from arguments.
        tcpdatainfotype& play = cp_datainfo.cp[cur_cp_index];
        play.b_jgcl_style = r.style;
        play.i_jgcl_qs = r.qs;
        play.i_jgcl_offset = r.offset;
        play.b_jgcl_qwh = r.qwh;
        // Twenty numbers per period, the draw size of the keno kind, so field 20 of period p holds
        // p + 19.
        fill_raw_dm(periods(10, 20));
        prepare_working_data();
        EXPECT_EQ(work_column(0), r.kept);
        if (!r.kept.empty()) {
            work_dm->last();
            EXPECT_EQ(work_dm->field(20), work_dm->field(0) + 19);
            // The text of a record has to move along with its numbers when the periods between are
            // dropped.
            EXPECT_EQ(work_dm->get_text(), "t" + std::to_string(work_dm->field(0)));
        }
        EXPECT_EQ(raw_dm->record_count(), 10); // the history keeps every period
    }
}

TEST_F(working_table_test, sorted_arrangement_sorts_the_first_area_only) {
    cur_cp_index = 2; // 5 of 1..35 plus 2 of 1..12
    apply_cur_cp();
    fill_raw_dm({{2020001, {17, 3, 25, 8, 1, 12, 2}}, {2020002, {5, 4, 3, 2, 1, 9, 3}}});
    // Style 1 sorts fields 1 to 5 only. The second area 12, 2 would become 2, 12 if the sort ran
    // over all seven fields.
    cp_datainfo.cp[2].b_permstyle = 1;
    prepare_working_data();
    EXPECT_TRUE(work_dm->eof()); // the sort ran to the end
    EXPECT_EQ(work_dm->rec_no(), 2);
    work_dm->first();
    std::vector<int> first;
    for (int c = 1; c <= 7; ++c)
        first.push_back(work_dm->field(c));
    EXPECT_EQ(first, (std::vector<int>{1, 3, 8, 17, 25, 12, 2}));
    EXPECT_EQ(work_column(5), (std::vector<int>{25, 5}));
    // Sorting has to work on the copy. If it changed the raw record, the switch back to style 0
    // below could no longer bring 17 to the front.
    EXPECT_EQ(raw_dm->record(1).fields[1], 17); // the history keeps the draw order

    cp_datainfo.cp[2].b_permstyle = 0; // rebuilt from the history: nothing accumulates
    prepare_working_data();
    EXPECT_EQ(work_column(1), (std::vector<int>{17, 5}));
}

TEST_F(working_table_test, keno_history_becomes_the_working_table) {
    // Declared before the load, so that the history file is written while the temporary data
    // folder exists.
    temp_data_folder data;
    ASSERT_EQ(load_csv_as_raw("kl8/kuaile8.csv"), 1705);
    // Both arrangements are built from the one loaded history, so the second pass also shows that
    // the first left it intact.
    for (int perm : {0, 1}) {
        SCOPED_TRACE(perm);
        cp_datainfo.cp[0].b_permstyle = static_cast<uint8_t>(perm);
        prepare_working_data();
        ASSERT_EQ(work_dm->record_count(), 1705);
        EXPECT_EQ(main_count, 20);
        EXPECT_EQ(sub_count, 0);
        for (int32_t r = 1; r <= 1705; ++r) {
            const tdm_rec& rec = work_dm->record(r);
            const tdm_rec& raw = raw_dm->record(r);
            ASSERT_EQ(rec.fields[0], raw.fields[0]);
            std::vector<int> numbers(rec.fields + 1, rec.fields + 21);
            std::vector<int> drawn(raw.fields + 1, raw.fields + 21);
            for (int n : numbers)
                ASSERT_TRUE(n >= 1 && n <= 80) << rec.fields[0];
            std::vector<int> sorted_drawn = drawn;
            std::sort(sorted_drawn.begin(), sorted_drawn.end());
            ASSERT_EQ(numbers, perm ? sorted_drawn : drawn) << rec.fields[0];
            // The field after the twentieth number stays 0, so nothing is written past the draw.
            ASSERT_EQ(rec.fields[21], 0);
        }
    }

    cp_datainfo.cp[0].b_permstyle = 0;
    cp_datainfo.cp[0].b_jgcl_style = 1;
    cp_datainfo.cp[0].i_jgcl_qs = 2;
    prepare_working_data();
    // 1705 mod 3 = 1: records 2, 5, .., 1703, so the next draw falls in step
    ASSERT_EQ(work_dm->record_count(), 568);
    EXPECT_EQ(work_dm->record(1).fields[0], raw_dm->record(2).fields[0]);
    EXPECT_EQ(work_dm->record(568).fields[0], raw_dm->record(1703).fields[0]);
    // Kept record 2 is raw record 5 (2 + 3). Comparing a number as well as the period shows that
    // whole records are moved.
    EXPECT_EQ(work_dm->record(2).fields[5], raw_dm->record(5).fields[5]);
}

TEST_F(working_table_test, two_area_history_keeps_both_areas) {
    temp_data_folder data;
    cur_cp_index = 2;
    apply_cur_cp();
    int n = load_csv_as_raw("dlt/daletou.csv");
    ASSERT_GT(n, 0);
    cp_datainfo.cp[2].b_permstyle = 1;
    prepare_working_data();
    ASSERT_EQ(work_dm->record_count(), n);
    EXPECT_EQ(main_count, 5);
    EXPECT_EQ(sub_count, 2);
    EXPECT_EQ(main_max, 35);
    EXPECT_EQ(sub_max, 12);
    for (int32_t r = 1; r <= n; ++r) {
        const tdm_rec& rec = work_dm->record(r);
        const tdm_rec& raw = raw_dm->record(r);
        // The range ends before field 6, because the second area keeps its draw order and need not
        // be ascending.
        ASSERT_TRUE(std::is_sorted(rec.fields + 1, rec.fields + 6)) << rec.fields[0];
        for (int c = 1; c <= 5; ++c)
            ASSERT_TRUE(rec.fields[c] >= 1 && rec.fields[c] <= 35) << rec.fields[0];
        for (int c = 6; c <= 7; ++c) {
            ASSERT_EQ(rec.fields[c], raw.fields[c]) << rec.fields[0];
            ASSERT_TRUE(rec.fields[c] >= 1 && rec.fields[c] <= 12) << rec.fields[0];
        }
        ASSERT_EQ(rec.fields[8], 0);
    }
}
