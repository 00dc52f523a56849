/*
 * Checks the omission table that fill_yltb builds over a window of draws: a cell shows the value
 * when it was drawn, otherwise the number of rows since it last came, and each column carries
 * statistics. The fixture loads ten small draws into the global work_dm so that results can be
 * counted by hand, and a later test repeats the count in plain loops over a long history. The
 * remaining tests turn picked numbers into a prediction row at the end of the same work_dm. Layout
 * and draws are shared state, so a test that loads draws sets the layout first.
 */
#include <algorithm>
#include <gtest/gtest.h>
#include <numeric>

#include "core/draw/draw_table.h"
#include "core/globals.h"
#include "history_fixture.h"
#include "test_env.h"
#include "trend/omission_tables.h"
#include "viewer/period_window.h"

namespace {

// Ten keno draws of 41..60, with 05 in rows 1, 5, 6 and 10 (replacing 60), 02 only in row 1
// (replacing 59), 03 only in row 4 and 04 in rows 2 and 3 (replacing 58). 01 is never drawn.
std::vector<std::vector<int>> ten_draws() {
    std::vector<std::vector<int>> draws(10);
    for (int r = 0; r < 10; ++r) {
        for (int n = 41; n <= 60; ++n)
            draws[size_t(r)].push_back(n);
        auto& d = draws[size_t(r)];
        // The loop put 60 at index 19, 59 at 18 and 58 at 17. Overwriting in place keeps twenty
        // numbers per draw and leaves the small ones at the end, out of ascending order, which
        // shows later that the row text follows field order.
        if (r == 0 || r == 4 || r == 5 || r == 9)
            d[19] = 5;
        if (r == 0)
            d[18] = 2;
        if (r == 3)
            d[17] = 3;
        if (r == 1 || r == 2)
            d[17] = 4;
    }
    return draws;
}

// The zone count stays text, as in the settings, so a test can also pass something that is not a
// number.
yltb_settings numbers_over(const std::string& from, const std::string& to, int32_t sort = 0,
                           const std::string& zones = "3") {
    return {yltb_kind::numbers, 0, sort, zones, from, to};
}

// The value must be in the table: for a missing one this returns the column count, which is one
// past the last valid index.
int column_of(const yltb_table& t, int32_t v) {
    return int(std::find(t.values.begin(), t.values.end(), v) - t.values.begin());
}

std::vector<std::string> column_texts(const yltb_table& t, int32_t v) {
    std::vector<std::string> texts;
    for (int r = 0; r < t.rows(); ++r)
        texts.push_back(t.cell_text(r, column_of(t, v)));
    return texts;
}

class omission_tables : public ::testing::Test {
protected:
    void SetUp() override {
        use_layout(keno_layout);
        fill_work_dm(ten_draws());
    }
    // Both checks are EXPECTs, so a failed fill is reported and the table is still returned to the
    // caller.
    yltb_table fill(const yltb_settings& s) {
        yltb_table t;
        const cursor_state before = cursor_now();
        EXPECT_EQ(fill_yltb(*work_dm, s, t), "");
        EXPECT_EQ(cursor_now(), before);
        return t;
    }
};

TEST_F(omission_tables, cells_and_statistics_of_the_window) {
    const yltb_table t = fill(numbers_over("2020001", "2020010"));
    ASSERT_EQ(t.rows(), 10);
    ASSERT_EQ(t.columns(), 80);
    EXPECT_EQ(column_texts(t, 5),
              (std::vector<std::string>{"05", "1", "2", "3", "05", "05", "1", "2", "3", "05"}));
    EXPECT_EQ(column_texts(t, 1),
              (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    // The figures are, in order, rows with a hit, longest omission, mean omission, last finished
    // omission and the omission still running at the window's end. For 5, drawn in rows 1, 5, 6
    // and 10, the omissions are 3, 0 and 3; their sum 6 is divided by the 4 hits, not by the 3
    // gaps.
    const struct {
        int32_t number;
        yltb_stats stats;
    } cases[] = {
        {5, {4, 3, 1, 3, 0}}, // 最大 3, trunc(6 / 4) = 1
        {1, {0, 10, 0, 0, 10}},
        {2, {1, 10, 0, 0, 9}}, // only the first row: the window's length counts as the longest
        {3, {1, 3, 3, 3, 6}},
        {4, {2, 1, 0, 0, 7}}, // consecutive draws end an omission of 0
        {41, {10, 0, 0, 0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(t.stats[size_t(column_of(t, c.number))], c.stats) << c.number;
    EXPECT_EQ(t.periods.front(), 2020001);
    EXPECT_EQ(t.row_texts[0].substr(0, 6), "41 42 ");
    EXPECT_EQ(t.row_texts[0].substr(t.row_texts[0].size() - 6), "02 05 ");
    EXPECT_EQ(t.header_text(0), "01");
}

TEST_F(omission_tables, prediction_row_counts_like_a_draw) {
    std::vector<int32_t> numbers(20);
    std::iota(numbers.begin(), numbers.end(), 1); // 01..20
    ASSERT_EQ(picks_to_prediction_row(*work_dm, numbers, 20, 0, "主号"), "");
    // The window holds rows 8, 9 and 10 plus the prediction row. Counting starts at the window, so
    // 1 reads 1, 2, 3 before its hit although it was missing from the seven earlier draws too.
    const yltb_table t = fill(numbers_over("2020008", std::to_string(PREDICT_QH)));
    ASSERT_EQ(t.rows(), 4);
    EXPECT_EQ(t.periods.back(), PREDICT_QH);
    EXPECT_EQ(column_texts(t, 1), (std::vector<std::string>{"1", "2", "3", "01"}));
    // 5 comes in row 10 and in the prediction row: omissions 2 and 0, mean 2 / 2 = 1, last 0, and
    // nothing running.
    EXPECT_EQ(t.stats[size_t(column_of(t, 5))], (yltb_stats{2, 2, 1, 0, 0}));
}

TEST_F(omission_tables, orders_and_bands) {
    // Each pair is a first value and a step, run up to 80; {2, 2}, {1, 2} gives 2, 4 .. 80 and
    // then 1, 3 .. 79.
    auto values_of = [](std::initializer_list<std::pair<int, int>> runs) {
        std::vector<int32_t> v;
        for (auto [first, step] : runs)
            for (int n = first; n <= 80; n += step)
                v.push_back(n);
        return v;
    };
    const yltb_table odd_even = fill(numbers_over("2020001", "2020010", 2));
    EXPECT_EQ(odd_even.values, values_of({{2, 2}, {1, 2}}));
    EXPECT_EQ(std::count(odd_even.bands.begin(), odd_even.bands.begin() + 40, 0), 40);
    EXPECT_EQ(std::count(odd_even.bands.begin() + 40, odd_even.bands.end(), 1), 40);
    const yltb_table by3 = fill(numbers_over("2020001", "2020010", 3));
    EXPECT_EQ(by3.values, values_of({{3, 3}, {1, 3}, {2, 3}}));
    // There are 26 multiples of 3 up to 80 and 27 numbers for each other remainder, so the first
    // band ends at index 25 and the second starts at 26.
    EXPECT_EQ(by3.bands[25], 0);
    EXPECT_EQ(by3.bands[26], 1);
    EXPECT_EQ(by3.bands[79], 2);
    // Statistics travel with their number whatever the order.
    EXPECT_EQ(by3.stats[size_t(column_of(by3, 5))], (yltb_stats{4, 3, 1, 3, 0}));
    EXPECT_EQ(column_texts(by3, 5)[4], "05");

    // 常规顺序 with three zones: 1..26, 27..53, 54..80.
    const yltb_table zones = fill(numbers_over("2020001", "2020010"));
    // number - 1 is the column here because this order is plain ascending. The zone edges agree
    // with trunc(80 / 3) = 26 and trunc(160 / 3) = 53, which leaves the first zone one number
    // shorter.
    for (auto [number, band] : {std::pair{1, 0}, {26, 0}, {27, 1}, {53, 1}, {54, 2}, {80, 2}})
        EXPECT_EQ(zones.bands[size_t(number - 1)], band) << number;
    EXPECT_EQ(zones.zones, 3);

    // 按质合: 1 counts as prime.
    const yltb_table primes = fill(numbers_over("2020001", "2020010", 1));
    EXPECT_EQ(std::vector<int32_t>(primes.values.begin(), primes.values.begin() + 4),
              (std::vector<int32_t>{1, 2, 3, 5}));
}

TEST_F(omission_tables, tail_table_counts_and_zones) {
    // This replaces the fixture's layout, so the draws have to be loaded again to match its six
    // numbers.
    use_layout({6, 0, 1, 33, 0, 0});
    // Tail 1 three times, 2 twice, 3 once; then a draw without them.
    fill_work_dm({{1, 11, 21, 2, 12, 3}, {4, 5, 6, 7, 8, 9}});
    const yltb_table t = fill({yltb_kind::tails, 0, 0, "3", "2020001", "2020002"});
    ASSERT_EQ(t.columns(), 10);
    EXPECT_EQ(t.row_texts[0], "1 1 1 2 2 3 ");
    // hit counts how many numbers of the row end in the tail, so 1, 11 and 21 give 3.
    EXPECT_EQ(t.hit(0, 1), 3);
    EXPECT_EQ(t.hit(0, 2), 2);
    EXPECT_EQ(t.hit(0, 3), 1);
    EXPECT_EQ(t.hit(0, 0), 0);
    // The same text can mean two things: here it is the drawn tail 1, while for tail 0 two lines
    // below it is an omission of one row. hit tells them apart.
    EXPECT_EQ(t.cell_text(0, 1), "1");
    EXPECT_EQ(t.cell_text(1, 1), "1"); // not drawn in row 2: omission 1
    EXPECT_EQ(t.cell_text(0, 0), "1");
    EXPECT_EQ(t.cell_text(1, 0), "2");
    // A tail drawn by three numbers counts once a row.
    EXPECT_EQ(t.stats[1].appear_count, 1);
    // Ten tails do not divide by three: the zones take 3, 3 and 4 columns, the extra one going to
    // the last.
    EXPECT_EQ(t.bands, (std::vector<int32_t>{0, 0, 0, 1, 1, 1, 2, 2, 2, 2}));
    const yltb_table two = fill({yltb_kind::tails, 0, 0, "2", "2020001", "2020002"});
    EXPECT_EQ(two.bands, (std::vector<int32_t>{0, 0, 0, 0, 0, 1, 1, 1, 1, 1}));
}

TEST_F(omission_tables, type_filters_treat_one_as_prime) {
    // Filters 1 to 4 are odd, even, prime and composite, with 0 among the composites; 5 to 7 are
    // the remainders 0, 1 and 2 modulo 3.
    const struct {
        int32_t filter;
        std::vector<int32_t> shown;
    } cases[] = {
        {0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {1, {1, 3, 5, 7, 9}},
        {2, {0, 2, 4, 6, 8}},
        {3, {1, 2, 3, 5, 7}},
        {4, {0, 4, 6, 8, 9}},
        {5, {0, 3, 6, 9}},
        {6, {1, 4, 7}},
        {7, {2, 5, 8}},
    };
    for (const auto& c : cases) {
        const yltb_table t = fill({yltb_kind::tails, c.filter, 0, "2", "2020001", "2020010"});
        std::vector<int32_t> shown;
        // A filter does not remove columns: the table is walked in full and shows tells which
        // columns remain visible.
        for (int k = 0; k < t.columns(); ++k)
            if (t.shows(k))
                shown.push_back(t.values[size_t(k)]);
        EXPECT_EQ(shown, c.shown) << c.filter;
    }
}

TEST_F(omission_tables, unusable_settings_leave_the_table) {
    const yltb_table good = fill(numbers_over("2020001", "2020010"));
    const struct {
        yltb_settings settings;
        std::string message;
    } cases[] = {
        {numbers_over("2020001", "2020010", 0, "0"), YLTB_ZONES_MESSAGE},
        {numbers_over("2020001", "2020010", 0, "1"), YLTB_ZONES_MESSAGE},
        {numbers_over("2020001", "2020010", 0, "16"), YLTB_ZONES_MESSAGE},
        {numbers_over("2020001", "2020010", 0, "三"), YLTB_ZONES_MESSAGE},
        {numbers_over("2019001", "2020010"), PERIOD_NOT_FOUND_MESSAGE},
        {numbers_over("2020001", "2020011"), PERIOD_NOT_FOUND_MESSAGE},
        {numbers_over("", "2020010"), NOT_A_NUMBER_MESSAGE},
    };
    for (const auto& c : cases) {
        // Starting from a filled copy makes a partial write visible: a refused fill must leave the
        // cells, the zone count of 3 and the cursor as they were.
        yltb_table t = good;
        const cursor_state before = cursor_now();
        EXPECT_EQ(fill_yltb(*work_dm, c.settings, t), c.message);
        EXPECT_EQ(t.cells, good.cells);
        EXPECT_EQ(t.zones, 3);
        EXPECT_EQ(cursor_now(), before);
    }
}

TEST_F(omission_tables, start_after_end_gives_no_rows_and_zero_statistics) {
    const yltb_table t = fill(numbers_over("2020006", "2020003"));
    EXPECT_EQ(t.rows(), 0);
    // A reversed window is no error. The 80 columns still get their statistics, and the longest
    // omission is 0, which equals the window's length.
    ASSERT_EQ(t.stats.size(), 80u);
    for (const yltb_stats& s : t.stats)
        EXPECT_EQ(s, yltb_stats{});
}

// On the real keno history every cell and statistic equals a count in plain loops.
TEST(omission_tables_keno, equal_a_brute_force_count) {
    use_layout(keno_layout);
    const int records = fill_work_dm_from_csv("kl8/kuaile8.csv");
    ASSERT_GT(records, 1000);
    // One window covers the whole history, the other its last 100 records, so counting is also
    // checked from a start in the middle.
    for (const yltb_kind kind : {yltb_kind::numbers, yltb_kind::tails})
        for (const int first : {1, records - 99}) {
            yltb_table t;
            const yltb_settings s{kind,
                                  0,
                                  4,
                                  "5",
                                  std::to_string(work_dm->record(first).fields[0]),
                                  std::to_string(work_dm->record(records).fields[0])};
            ASSERT_EQ(fill_yltb(*work_dm, s, t), "");
            const int rows = records - first + 1;
            ASSERT_EQ(t.rows(), rows);
            for (int c = 0; c < t.columns(); ++c) {
                const int32_t v = t.values[size_t(c)];
                // Counts the fields of one row that match the column, by the number itself or by
                // its last digit. In the tail table this can exceed 1.
                auto drawn = [&](int r) {
                    int times = 0;
                    for (int i = 1; i <= 20; ++i) {
                        const int32_t n = work_dm->record(first + r).fields[i];
                        times += (kind == yltb_kind::numbers ? n : n % 10) == v;
                    }
                    return times;
                };
                // longest = -1 means that no omission has ended yet, which differs from one of
                // length 0. previous = -1 stands for the row before the window, so a miss in row 0
                // gives 0 - (-1) = 1.
                int appear = 0, longest = -1, sum = 0, last = 0, previous = -1;
                for (int r = 0; r < rows; ++r) {
                    const int times = drawn(r);
                    ASSERT_EQ(t.hit(r, c), times) << v << " row " << r;
                    if (times > 0) {
                        ASSERT_EQ(t.cell(r, c), v);
                        ++appear;
                        // A hit in the first row ends no omission. A number drawn there and not
                        // again therefore keeps longest at -1 and is expected to report the
                        // window's length.
                        if (r > 0) {
                            const int o = r - previous - 1;
                            sum += o;
                            longest = std::max(longest, o);
                            last = o;
                        }
                        previous = r;
                    } else {
                        ASSERT_EQ(t.cell(r, c), r - previous) << v << " row " << r;
                    }
                }
                // The appear > 0 test guards the division for a number that was not drawn. The
                // running omission is rows - 1 - previous, which gives rows for such a number.
                const yltb_stats want{appear, longest < 0 ? rows : longest,
                                      appear > 0 && longest >= 0 ? sum / appear : 0, longest < 0 ? 0 : last,
                                      rows - 1 - previous};
                ASSERT_EQ(t.stats[size_t(c)], want) << v;
            }
        }
}

TEST(omission_picks, numbers_become_the_prediction_row) {
    use_layout(keno_layout);
    fill_work_dm(ten_draws());
    const int records = work_dm->record_count();
    number_picks picks;
    picks.cover(1, 80);
    // Picked in descending order.
    for (int n = 80; n > 61; --n)
        picks.toggle(n);
    for (const int extra : {0, 1}) {
        if (extra) { // nineteen, then twenty-one
            picks.toggle(2);
            picks.toggle(1);
        }
        EXPECT_EQ(picks_to_prediction_row(*work_dm, picks.collect(20), 20, 0, "主号"),
                  "选号区主号个数应为20个");
        EXPECT_EQ(work_dm->record_count(), records);
    }
    // The argument of collect is no upper limit: asked with 20 it still returns all 21 picks, and
    // the length check is left to picks_to_prediction_row.
    EXPECT_EQ(picks.collect(20).size(), 21u);
    // A second toggle takes the 2 out again, which leaves 1 and 62..80.
    picks.toggle(2);
    ASSERT_EQ(picks.collect(20).size(), 20u);
    std::vector<std::string> items(size_t(records), "x");
    // The second round must reuse the row and the list item of the first, so the counts below grow
    // by one and not by two. The record number has to survive the append too.
    for (int round = 0; round < 2; ++round) {
        const cursor_state before = cursor_now();
        EXPECT_EQ(picks_to_prediction_row(*work_dm, picks.collect(20), 20, 0, "主号"), "");
        EXPECT_EQ(cursor_now().rec, before.rec);
        // The result is the 0-based index of the item, here the old item count.
        EXPECT_EQ(add_prediction_item(items), records);
    }
    EXPECT_EQ(work_dm->record_count(), records + 1);
    EXPECT_EQ(std::count(items.begin(), items.end(), "2111111111"), 1);
    const tdm_rec& row = work_dm->record(records + 1);
    EXPECT_EQ(row.fields[0], PREDICT_QH);
    EXPECT_EQ(row.fields[1], 1);
    for (int i = 2; i <= 20; ++i)
        EXPECT_EQ(row.fields[i], 60 + i) << i;
    // Nothing written past the layout: field 22 belongs to the docked viewer.
    EXPECT_EQ(row.fields[21], 0);
    EXPECT_EQ(row.fields[22], 0);

    EXPECT_TRUE(clear_prediction_row(*work_dm));
    EXPECT_EQ(work_dm->record_count(), records);
    EXPECT_FALSE(clear_prediction_row(*work_dm));
    // Removal returns the index of the last item left.
    EXPECT_EQ(remove_prediction_item(items), records - 1);
    EXPECT_EQ(items.size(), size_t(records));
    // A list filled before the prediction row existed keeps its latest period.
    std::vector<std::string> real{"2020009", "2020010"};
    EXPECT_EQ(remove_prediction_item(real), 1);
    EXPECT_EQ(real.back(), "2020010");

    picks.clear();
    EXPECT_TRUE(picks.collect(20).empty());
}

TEST(omission_picks, kinds_with_digits_and_a_second_area) {
    use_layout(shipped_kind_layout(3, 0));
    fill_work_dm({{0, 5, 9}, {1, 2, 3}});
    number_picks picks;
    picks.cover(main_min, main_max);
    // 0 is a real number in this layout and must not be taken for an empty pick. The picks come
    // back ascending whatever the order of the toggles.
    for (const int n : {9, 0, 5})
        picks.toggle(n);
    EXPECT_TRUE(picks.picked(0));
    EXPECT_EQ(picks.collect(3), (std::vector<int32_t>{0, 5, 9}));
    EXPECT_EQ(picks_to_prediction_row(*work_dm, picks.collect(3), 3, 0, "主号"), "");
    EXPECT_EQ(work_dm->record(3).fields[1], 0);
    // Another range empties the picks.
    picks.cover(1, 80);
    EXPECT_TRUE(picks.collect(20).empty());
    picks.toggle(81); // outside: nothing
    EXPECT_FALSE(picks.picked(81));

    use_layout(dlt_layout);
    fill_work_dm({{1, 2, 3, 4, 5, 6, 7}});
    EXPECT_EQ(picks_to_prediction_row(*work_dm, {5, 4, 3, 2, 1}, 5, 2, "主号"), "");
    EXPECT_EQ(work_dm->record(2).fields[6], 1); // a new row gets 1, 2 in the second area
    EXPECT_EQ(work_dm->record(2).fields[7], 2);
    // edit and set_field take no record number, so the prediction row is made current first.
    work_dm->set_rec_no(2);
    work_dm->edit();
    work_dm->set_field(6, 7);
    work_dm->set_field(7, 9);
    work_dm->set_field(8, 123);
    // Rewriting an existing row touches the five main fields and keeps the second area and the
    // field after it. The numbers go in descending and field 1 receives the 6, so the function
    // sorts them itself.
    EXPECT_EQ(picks_to_prediction_row(*work_dm, {10, 9, 8, 7, 6}, 5, 2, "主号"), "");
    const tdm_rec& row = work_dm->record(2);
    EXPECT_EQ(row.fields[1], 6);
    EXPECT_EQ(row.fields[6], 7);
    EXPECT_EQ(row.fields[7], 9);
    EXPECT_EQ(row.fields[8], 123);
}

TEST(omission_picks, tail_marks_cycle) {
    tail_marks marks{};
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        cycle_tail_mark(marks, 7);
        seen.push_back(marks[7]);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 0}));
    // Tails run from 0 to 9, so 10 must change nothing. Mark 7 is back at 0 after four steps,
    // which lets the whole array be compared with an empty one.
    cycle_tail_mark(marks, 10);
    EXPECT_EQ(marks, tail_marks{});
}

} // namespace
