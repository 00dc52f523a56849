/*
 * Checks the series of omissions of one number, meaning the draws missed before each hit, and what
 * a viewer receives from it. Most tests fill the global work_dm, build the series with
 * prepare_dgqzylzs and compare its entries, maximum and first visible entry. The last test passes
 * the series on as records of a temporary working table. Around those calls the tests compare
 * cursors or whole table images, because the real table has to come back unchanged.
 */
#include <cstring>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/draw/draw_table.h"
#include "core/draw/prediction_row.h"
#include "core/globals.h"
#include "history_fixture.h"
#include "trend/number_omission.h"
#include "viewer/association.h"

namespace {

// The two draws differ only in their first number, so a history for number 7 can be written as a
// sequence of hits and misses.
const std::vector<int> hit{7, 2, 3, 4, 5};
const std::vector<int> miss{1, 2, 3, 4, 5};

std::vector<std::pair<int32_t, int32_t>> entries_of(const dgq_series& s) {
    std::vector<std::pair<int32_t, int32_t>> out;
    for (const dgq_entry& e : s.entries)
        out.emplace_back(e.period, e.omission);
    return out;
}

// Every record of a table with the cursor, compared byte for byte.
struct table_image {
    // These are copies, so later changes to the table do not reach the image.
    std::vector<tdm_rec> records;
    int32_t rec = 0;
    bool operator==(const table_image& o) const {
        if (rec != o.rec || records.size() != o.records.size())
            return false;
        for (size_t i = 0; i < records.size(); ++i)
            if (std::memcmp(&records[i], &o.records[i], sizeof(tdm_rec)) != 0)
                return false;
        return true;
    }
};
table_image image_of(const t_s_dm& dm) {
    table_image im{{}, dm.rec_no()};
    for (int32_t r = 1; r <= dm.record_count(); ++r)
        im.records.push_back(dm.record(r));
    return im;
}

} // namespace

TEST(number_omission, series_of_hits_and_the_open_omission) {
    use_layout(dlt_layout);
    struct row {
        std::vector<std::vector<int>> draws;
        std::vector<std::pair<int32_t, int32_t>> entries;
        int32_t max_omission;
    };
    // In the first case record 1 hits at once (0), record 3 follows one miss (1) and record 4
    // follows none (0). Records 5 and 6 miss, so an open entry of 2 is filed under the last
    // period.
    const std::vector<row> cases{
        // A hit in the first draw and consecutive hits give 0; the open omission ends the series.
        {{hit, miss, hit, hit, miss, miss}, {{2020001, 0}, {2020003, 1}, {2020004, 0}, {2020006, 2}}, 2},
        // A hit in the last draw: no open entry.
        {{miss, miss, miss, hit}, {{2020004, 3}}, 3},
        // Never drawn: one entry, the record count.
        {{miss, miss, miss}, {{2020003, 3}}, 3},
    };
    for (const row& c : cases) {
        fill_work_dm(c.draws);
        // Record 2 is neither first nor last in these histories, so a scan that left the cursor at
        // either end would be noticed.
        work_dm->set_rec_no(2);
        const cursor_state before = cursor_now();
        const dgq_series s = prepare_dgqzylzs(*work_dm, 7, main_count);
        EXPECT_EQ(entries_of(s), c.entries);
        EXPECT_EQ(s.max_omission, c.max_omission);
        EXPECT_EQ(s.first, 1);
        EXPECT_EQ(cursor_now(), before);
    }
    // Only the first area counts: a 7 among the second-area numbers is no hit.
    fill_work_dm({{1, 2, 3, 4, 5, 7, 8}});
    EXPECT_EQ(entries_of(prepare_dgqzylzs(*work_dm, 7, main_count)),
              (std::vector<std::pair<int32_t, int32_t>>{{2020001, 1}}));
}

TEST(number_omission, an_empty_table_gives_no_entries) {
    t_s_dm empty;
    const dgq_series s = prepare_dgqzylzs(empty, 7, 5);
    EXPECT_EQ(s.count(), 0);
    EXPECT_EQ(s.max_omission, 0);
    EXPECT_EQ(s.first, 1);
    // Even an empty series gives the viewer one record, with zero in its first field.
    EXPECT_EQ(dgq_viewer_records(s).size(), 1u);
    EXPECT_EQ(dgq_viewer_records(s)[0].fields[0], 0);
}

TEST(number_omission, first_page_and_long_histories) {
    use_layout(dlt_layout);
    // The view starts so that the last 36 entries are visible, but never before entry 1: 50 - 35 =
    // 15, and 36 entries fit exactly.
    for (const auto& [n, first] : std::vector<std::pair<int, int32_t>>{{50, 15}, {36, 1}, {37, 2}}) {
        fill_work_dm(std::vector<std::vector<int>>(size_t(n), hit));
        const dgq_series s = prepare_dgqzylzs(*work_dm, 7, main_count);
        EXPECT_EQ(s.count(), n);
        EXPECT_EQ(s.first, first) << n;
    }
    // Every entry the table gives is kept.
    std::vector<std::vector<int>> draws(12000, miss);
    // Hits fall on records 1, 3 up to 11999, which gives 6000 entries. Record 12000 misses and
    // adds the open one.
    for (size_t i = 0; i < draws.size(); i += 2)
        draws[i] = hit;
    fill_work_dm(draws, 1);
    const dgq_series s = prepare_dgqzylzs(*work_dm, 7, main_count);
    ASSERT_EQ(s.count(), 6001);
    EXPECT_EQ(s.entries.back().period, 12000);
    EXPECT_EQ(s.entries.back().omission, 1);
    EXPECT_EQ(s.first, 6001 - 35);
}

TEST(number_omission, value_axis_amplitudes_and_period_lines) {
    // The results fit value / 10 + 1 in whole numbers: 23 gives 3, and 10 gives 2. The axis of ten
    // steps thus ends above the largest value.
    EXPECT_EQ(dgq_value_step(23), 3); // axis 0..30, dashed line at 15
    EXPECT_EQ(10 * dgq_value_step(23), 30);
    EXPECT_EQ(dgq_value_step(0), 1);
    EXPECT_EQ(dgq_value_step(10), 2);

    dgq_series s;
    s.entries = {{1, 9}, {2, 4}, {3, 4}, {4, 12}};
    // Positions count from 1. Later amplitudes are absolute differences from the entry before: 9
    // to 4 gives 5, and 4 to 12 gives 8.
    EXPECT_EQ(dgq_amplitude(s, 1), 9); // the first amplitude is its omission
    EXPECT_EQ(dgq_amplitude(s, 2), 5);
    EXPECT_EQ(dgq_amplitude(s, 3), 0);
    EXPECT_EQ(dgq_amplitude(s, 4), 8);

    EXPECT_EQ(dgq_period_lines(2006001), (std::pair<std::string, std::string>{"2006", "001"}));
    EXPECT_EQ(dgq_period_lines(PREDICT_QH), (std::pair<std::string, std::string>{"预测区", ""}));
    EXPECT_EQ(dgq_viewer_name("01"), "数字01的遗漏");
}

TEST(number_omission, the_viewer_gets_a_stand_in_and_the_working_table_stays) {
    use_layout(keno_layout);
    fill_work_dm({{9, 8, 7}}, 1990001);
    t_s_dm& real = main_work_dm();
    // The pointer comparisons below mean something only if work_dm starts out as the main table.
    ASSERT_EQ(work_dm, &real);
    // spare_dm holds whatever another view cut into it.
    real.copy_to(*spare_dm);
    spare_dm->first();
    fill_work_dm_from_csv("kl8/kuaile8.csv");
    append_placeholder_row(*work_dm, 20);
    // A cursor in the middle makes an unwanted move to either end visible in the image.
    work_dm->set_rec_no(work_dm->record_count() / 2);
    const table_image before = image_of(real);
    const table_image spare_before = image_of(*spare_dm);

    const dgq_series s = prepare_dgqzylzs(real, 1, main_count);
    ASSERT_GT(s.count(), 0);
    EXPECT_EQ(s.entries.back().period, PREDICT_QH); // 01 is in the placeholder row
    // Stays -1 if the callback never runs, which the later comparison with the entry count would
    // show.
    int32_t seen = -1;
    with_working_table_replaced(dgq_viewer_records(s), [&] {
        EXPECT_NE(work_dm, &real);
        seen = work_dm->record_count();
        work_dm->last();
        work_dm->move_by(-36);
        EXPECT_EQ(work_dm->record(1).fields[23], s.entries[0].omission);
        EXPECT_TRUE(image_of(real) == before);
    });
    EXPECT_EQ(seen, s.count());
    EXPECT_EQ(work_dm, &real);
    EXPECT_TRUE(image_of(real) == before);
    EXPECT_TRUE(image_of(*spare_dm) == spare_before);

    // An exception from the viewer must reach the caller, and work_dm must still point to the real
    // table afterwards.
    EXPECT_THROW(
        with_working_table_replaced(dgq_viewer_records(s), [] { throw std::runtime_error("viewer failed"); }),
        std::runtime_error);
    EXPECT_EQ(work_dm, &real);
    EXPECT_TRUE(image_of(real) == before);
    EXPECT_TRUE(image_of(*spare_dm) == spare_before);
}
