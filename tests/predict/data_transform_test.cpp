/*
 * Checks the transform that rewrites draws as positions in mapping rows, and the way back from
 * positions to numbers. build_change_table makes a row per record from the permuted earlier draws,
 * and apply_transform rewrites the draws in place through such rows and adds the prediction row.
 * Reading a prediction or selection back therefore needs the map of that same change. Small cases
 * use a 3-of-6 history worked out by hand, larger ones seeded random draws. The last test goes
 * through the workbench's global state and puts back the style and the largest number it changed.
 */
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "combination/globals.h"
#include "combination/result_ops.h"
#include "core/globals.h"
#include "core/random_source.h"
#include "formula/globals.h"
#include "predict/data_transform.h"
#include "test_env.h"

namespace {

// Three numbers drawn, the first number 1 and the last 6.
const transform_shape three_of_six{3, 1, 6};

// Records count from 1, so inserting at record_count() + 1 appends. Field 0 takes the period and
// the numbers start at field 1; fields beyond a short draw stay 0.
t_s_dm table_of(const std::vector<std::vector<int32_t>>& draws, int32_t first_period = 1) {
    t_s_dm t;
    int32_t period = first_period;
    for (const auto& d : draws) {
        tdm_rec rec{};
        rec.fields[0] = period++;
        for (size_t i = 0; i < d.size(); ++i)
            rec.fields[i + 1] = d[i];
        t.insert_record(t.record_count() + 1, rec);
    }
    return t;
}

// Both ends are included; from 0 also takes in the period.
std::vector<int32_t> fields(const t_s_dm& t, int32_t r, int32_t from, int32_t to) {
    std::vector<int32_t> out;
    for (int32_t i = from; i <= to; ++i)
        out.push_back(t.record(r).fields[i]);
    return out;
}

// Element 0 holds how many numbers follow, and numbers_of relies on it to know where the row ends.
change_row row_of(const std::vector<int32_t>& numbers) {
    change_row row{};
    row[0] = static_cast<int32_t>(numbers.size());
    std::copy(numbers.begin(), numbers.end(), row.begin() + 1);
    return row;
}

std::vector<int32_t> numbers_of(const change_row& row) {
    return {row.begin() + 1, row.begin() + 1 + row[0]};
}

// The three draws of a 3-of-6 kind whose transforms are worked out by hand below.
t_s_dm small_history() {
    return table_of({{1, 2, 3}, {4, 5, 6}, {1, 4, 6}});
}

// Starts from a new history on each call, because apply_transform changes the table it is given.
// The map is dropped, so only the rewritten draws can be checked.
t_s_dm transformed(int32_t style, int32_t p = 2) {
    t_s_dm work = small_history();
    t_s_dm map;
    apply_transform(work, map, three_of_six, style, constant_parameter(p), std::nullopt);
    return work;
}

// count draws of 5 different numbers out of 1..35 from the seeded random source.
std::vector<std::vector<int32_t>> random_draws(uint64_t seed, int count) {
    // The fixed seed repeats the same draws in each run.
    seed_random_source(seed);
    std::vector<std::vector<int32_t>> draws;
    for (int i = 0; i < count; ++i) {
        std::vector<int32_t> all;
        for (int32_t v = 1; v <= 35; ++v)
            all.push_back(v);
        std::vector<int32_t> d;
        for (int k = 0; k < 5; ++k) {
            // Picks an index among the numbers left and then erases that number, so a draw holds
            // no number twice. The upper bound is inclusive, hence the minus 1. The draw keeps the
            // order of picking.
            const int32_t j = random_between(0, static_cast<int32_t>(all.size()) - 1);
            d.push_back(all[j]);
            all.erase(all.begin() + j);
        }
        draws.push_back(d);
    }
    return draws;
}

} // namespace

TEST(data_transform, shuffle_change_row_table) {
    struct test_case {
        std::vector<int32_t> row;
        int32_t b;
        std::vector<int32_t> expected;
    };
    const std::vector<test_case> cases = {
        {{1, 2, 3, 4, 5}, 3, {3, 2, 5, 4, 1}},
        {{1, 2, 3, 4, 5, 6}, 1, {1, 2, 3, 4, 5, 6}},
        {{7, 9}, 2, {9, 7}},
        {{4}, 1, {4}},
        {{1, 2, 3}, 4, {1, 2, 3}}, // a swap outside the row changes nothing
    };
    for (const auto& c : cases) {
        change_row row = row_of(c.row);
        shuffle_change_row(row, c.b);
        EXPECT_EQ(numbers_of(row), c.expected) << "b " << c.b;
    }
}

TEST(data_transform, mapping_rows_follow_the_latest_permuted_draws) {
    t_s_dm work = small_history();
    t_s_dm map;
    build_change_table(work, three_of_six, constant_parameter(2), map);
    ASSERT_EQ(map.record_count(), 3);
    // Row 1 has no earlier draw and lists the numbers in ascending order.
    EXPECT_EQ(fields(map, 1, 1, 6), (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
    // Row r takes in the draws before r, not draw r itself: here 1 2 3 permuted to 2 3 1, then the
    // unseen 4 5 6.
    EXPECT_EQ(fields(map, 2, 1, 6), (std::vector<int32_t>{2, 3, 1, 4, 5, 6}));
    // The latest draw comes first: 4 5 6 permuted to 5 4 6, then 2 3 1 from the first draw. Both
    // were permuted with parameter 2, so the outcome depends on the numbers as well as on the
    // parameter.
    EXPECT_EQ(fields(map, 3, 1, 6), (std::vector<int32_t>{5, 4, 6, 2, 3, 1}));
}

TEST(data_transform, a_value_below_one_counts_as_main_count) {
    t_s_dm work = small_history();
    t_s_dm below, count;
    // With three numbers per draw a parameter of 0 is replaced by 3, so both tables must hold the
    // same rows.
    build_change_table(work, three_of_six, constant_parameter(0), below);
    build_change_table(work, three_of_six, constant_parameter(3), count);
    for (int32_t r = 1; r <= 3; ++r)
        EXPECT_EQ(fields(below, r, 1, 6), fields(count, r, 1, 6)) << r;
}

TEST(data_transform, indicator_parameters_compile_against_the_table) {
    create_formula_engine();
    tzbcollect collect;
    collect.sys_groups = {{{{"1+2", "three"}, {"(((", "broken"}}, "g"}};
    const parameter_source source = formula_parameter_source(collect, 3);
    const t_s_dm work = small_history();
    // Number 4 is the first indicator, whose text 1+2 gives 3 at each record; its rows must equal
    // those of the constant 3.
    const auto three = source(4, work);
    ASSERT_TRUE(three);
    t_s_dm by_formula, by_constant;
    build_change_table(work, three_of_six, *three, by_formula);
    build_change_table(work, three_of_six, constant_parameter(3), by_constant);
    for (int32_t r = 1; r <= 3; ++r)
        EXPECT_EQ(fields(by_formula, r, 1, 6), fields(by_constant, r, 1, 6)) << r;
    // The second indicator does not compile and yields no parameter, which the caller has to test
    // before use.
    EXPECT_FALSE(source(5, work));
    // A number up to the 3 given above needs no indicator: 2 stands for the constant 2.
    EXPECT_EQ((*source(2, work))(1), 2);
}

TEST(data_transform, transforms_one_two_and_three_differ_as_told) {
    const t_s_dm t1 = transformed(1), t2 = transformed(2), t3 = transformed(3);
    // Record 1 is never rewritten; record 2 goes through the identity row under transform 1.
    EXPECT_EQ(fields(t1, 1, 1, 3), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(fields(t1, 2, 1, 3), (std::vector<int32_t>{4, 5, 6}));
    // Record 3 goes through row 2, which is 2 3 1 4 5 6. Its numbers 1, 4 and 6 stand there at
    // positions 3, 4 and 6.
    EXPECT_EQ(fields(t1, 3, 1, 3), (std::vector<int32_t>{3, 4, 6}));
    // Transform 2 only scrambles, which leaves the identity row alone.
    EXPECT_EQ(fields(t2, 2, 1, 3), (std::vector<int32_t>{4, 5, 6}));
    EXPECT_EQ(fields(t2, 3, 1, 3), (std::vector<int32_t>{2, 3, 6}));
    // Transform 3 swaps position 2 to the front first.
    EXPECT_EQ(fields(t3, 2, 1, 3), (std::vector<int32_t>{3, 4, 5}));
    EXPECT_EQ(fields(t3, 1, 0, 0), (std::vector<int32_t>{1}));
    // "原始数据" keeps the draws.
    EXPECT_EQ(fields(transformed(0), 3, 1, 3), (std::vector<int32_t>{1, 4, 6}));
}

TEST(data_transform, same_table_gives_same_rows_and_matches_the_walk_back) {
    const transform_shape shape{5, 1, 35};
    const std::vector<std::vector<int32_t>> draws = random_draws(74, 60);
    const t_s_dm work = table_of(draws);
    // The first number less 7 runs from -6 to 28, so the parameter falls below 1 and above 5 as
    // well as in range.
    auto value = [&](int32_t r) { return work.record(r).fields[1] - 7; };
    t_s_dm a, b;
    build_change_table(work, shape, value, a);
    build_change_table(work, shape, value, b);
    // The permuted draws, walked back from each record as a plain reference.
    std::vector<std::vector<int32_t>> permuted;
    for (int32_t r = 1; r <= work.record_count(); ++r) {
        change_row row = row_of(fields(work, r, 1, 5));
        int32_t d = value(r);
        if (d < 1)
            d = 5;
        // Brings larger values back into 1 to 5: 13 gives 12 % 5 + 1 = 3. The test for values
        // below 1 has to come first, as the remainder of a negative number would not land in that
        // range.
        shuffle_change_row(row, (d - 1) % 5 + 1);
        permuted.push_back(numbers_of(row));
    }
    for (int32_t r = 1; r <= work.record_count(); ++r) {
        std::vector<int32_t> order;
        // Walks from the newest earlier draw to the oldest and keeps a number only where it is
        // first met. Numbers never met follow in ascending order, so the row holds each of 1 to 35
        // once.
        for (int32_t back = r - 1; back >= 1; --back)
            for (int32_t v : permuted[back - 1])
                if (std::find(order.begin(), order.end(), v) == order.end())
                    order.push_back(v);
        for (int32_t v = 1; v <= 35; ++v)
            if (std::find(order.begin(), order.end(), v) == order.end())
                order.push_back(v);
        EXPECT_EQ(fields(a, r, 1, 35), order) << r;
        // Compares the period and the fields behind the 35 numbers too, so a leftover value there
        // would show.
        EXPECT_EQ(fields(a, r, 0, 50), fields(b, r, 0, 50)) << r;
    }
}

TEST(data_transform, prediction_row_and_selection_survive_a_change) {
    t_s_dm work = small_history();
    t_s_dm map;
    const std::vector<int32_t> predicted{1, 2, 6};
    apply_transform(work, map, three_of_six, 3, constant_parameter(2), predicted);
    ASSERT_EQ(work.record(4).fields[0], PREDICT_QH);
    // The numbers 2 and 5 become flags on their transformed values under the last row, so the
    // flags can only be read with this map.
    const selection_flags flags = selection_from_numbers({2, 5}, map, 3);

    auto back = prediction_numbers(work, map, three_of_six, 3);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, predicted);
    std::vector<int32_t> chosen = selection_numbers(flags, map, 3);
    // Only the set of numbers matters here, not the order in which they come back.
    std::sort(chosen.begin(), chosen.end());
    EXPECT_EQ(chosen, (std::vector<int32_t>{2, 5}));

    // A change of transform starts from freshly loaded draws, since the old ones were rewritten in
    // place. The prediction was read back before this call because the call replaces the rows in
    // map.
    t_s_dm reloaded = small_history();
    apply_transform(reloaded, map, three_of_six, 1, constant_parameter(2), back);
    back = prediction_numbers(reloaded, map, three_of_six, 1);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, predicted);
    // A table without a prediction row gives no numbers, even with a valid map.
    EXPECT_FALSE(prediction_numbers(small_history(), map, three_of_six, 1));
}

TEST(data_transform, import_needs_exactly_main_count_numbers) {
    selection_flags flags{};
    // The flags are set out of order, yet the numbers come back ascending. Two flags are one short
    // of three, so the first call gives an error and no partial list.
    flags[5] = flags[2] = true;
    prediction_import r = selected_for_prediction(flags, 3);
    EXPECT_TRUE(r.values.empty());
    EXPECT_EQ(r.error, "选号区红号个数应为3个");
    flags[1] = true;
    r = selected_for_prediction(flags, 3);
    EXPECT_EQ(r.values, (std::vector<int32_t>{1, 2, 5}));
    EXPECT_TRUE(r.error.empty());
}

TEST(data_transform, zones_put_the_remainder_in_the_last_zones) {
    struct test_case {
        int32_t first, last, zones;
        std::vector<int32_t> last_of_zone;
    };
    // 1 to 35 in three zones is 11 each with 2 left over, so the sizes are 11, 12 and 12. 80
    // numbers in 15 zones give ten zones of 5 and then five of 6.
    const std::vector<test_case> cases = {
        {1, 33, 3, {11, 22, 33}},
        {1, 35, 3, {11, 23, 35}},
        {0, 9, 3, {2, 5, 9}}, // the interval view starts at the kind's first number
        {1, 80, 15, {5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 56, 62, 68, 74, 80}},
    };
    for (const test_case& c : cases) {
        int32_t first = c.first;
        // Checks the first and last number of a zone; the next zone starts right behind, so a
        // boundary off by one fails on either side.
        for (int32_t z = 1; z <= c.zones; ++z) {
            EXPECT_EQ(zone_of(first, c.first, c.last, c.zones), z) << c.last << " " << first;
            EXPECT_EQ(zone_of(c.last_of_zone[z - 1], c.first, c.last, c.zones), z) << c.last;
            first = c.last_of_zone[z - 1] + 1;
        }
    }
}

TEST(data_transform, kinds_served_and_transforms_offered) {
    EXPECT_FALSE(transform_serves({20, 1, 80}));
    EXPECT_FALSE(transform_serves({5, 0, 9}));
    EXPECT_TRUE(transform_serves({5, 1, 35}));
    // 33 numbers give one transform more than there are numbers, but 50 numbers give 50 and not
    // 51.
    EXPECT_EQ(transform_count({6, 1, 33}), 34);
    EXPECT_EQ(transform_count({5, 1, 50}), 50);
    // A kind the transform cannot serve gets no mapping rows and keeps its draws.
    t_s_dm work = table_of({{1, 2, 3}, {4, 5, 6}});
    t_s_dm map;
    apply_transform(work, map, {3, 0, 9}, 2, constant_parameter(1), std::nullopt);
    EXPECT_EQ(map.record_count(), 0);
    EXPECT_EQ(fields(work, 2, 1, 3), (std::vector<int32_t>{4, 5, 6}));
}

TEST(data_transform, correspondence_and_export_lines) {
    t_s_dm work = small_history();
    t_s_dm map;
    apply_transform(work, map, three_of_six, 1, constant_parameter(2), std::nullopt);
    // The upper line counts the transformed values and the lower one shows the number behind each:
    // under row 2 the value 1 stands for number 2.
    EXPECT_EQ(correspondence_lines(map, 2, 6),
              (std::vector<std::string>{"变值：01  02  03  04  05  06  ", "原值：02  03  01  04  05  06  "}));
    EXPECT_EQ(identity_correspondence_lines(3),
              (std::vector<std::string>{"变值：01  02  03  ", "原值：01  02  03  "}));
    EXPECT_FALSE(correspondence_row(map, 0, 4));
    EXPECT_EQ(correspondence_row(map, 2, 4), 2);
    EXPECT_EQ(correspondence_row(map, 3, 4), 3);

    t_s_dm draws = table_of({{3, 5, 12, 7}}, 2024001);
    // The flag decides whether the fourth number, from the second area, is written. The interval
    // form below leaves it out and joins the two-digit numbers without blanks.
    EXPECT_EQ(export_lines(draws, 3, 1, true), (std::vector<std::string>{"2024001 03 05 12 07 "}));
    EXPECT_EQ(export_lines(draws, 3, 1, false), (std::vector<std::string>{"2024001 03 05 12 "}));
    EXPECT_EQ(interval_export_lines(draws, 3), (std::vector<std::string>{"2024001 030512"}));
}

TEST(data_transform, a_failed_parameter_keeps_the_reloaded_draws_and_the_prediction_row) {
    t_s_dm work = small_history();
    t_s_dm map = small_history(); // rows of an earlier change
    const std::vector<int32_t> predicted{2, 3, 5};
    // An empty parameter means no transform can be worked out. Rows of an earlier change must go,
    // as they would translate the untouched draws wrongly, and the prediction is added
    // untransformed.
    apply_transform(work, map, three_of_six, 3, parameter_value{}, predicted);
    EXPECT_EQ(map.record_count(), 0);
    ASSERT_EQ(work.record_count(), 4);
    EXPECT_EQ(fields(work, 2, 1, 3), (std::vector<int32_t>{4, 5, 6}));
    EXPECT_EQ(fields(work, 4, 0, 3), (std::vector<int32_t>{PREDICT_QH, 2, 3, 5}));
}

TEST(data_transform, the_interval_view_selects_from_zero) {
    selection_flags flags{};
    flags[0] = flags[9] = flags[4] = true;
    EXPECT_EQ(selected_for_prediction(flags, 3, 0).values, (std::vector<int32_t>{0, 4, 9}));
    // Without the last argument counting starts at 1, so flag 0 is ignored and only 4 and 9
    // remain, one short of three.
    EXPECT_EQ(selected_for_prediction(flags, 3).error, "选号区红号个数应为3个");
}

TEST(data_transform, grid_rows_show_periods_values_and_the_prediction_row) {
    t_s_dm work = table_of({{7, 1, 12}, {3, 5, 9}}, 2024001);
    tdm_rec prediction{};
    prediction.fields[0] = PREDICT_QH;
    // Only the first number is set, so the other two show as 00 in the prediction row.
    prediction.fields[1] = 4;
    work.insert_record(3, prediction);
    const std::vector<number_grid_row> rows = number_grid_rows(work, 3);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].period, "2024001");
    EXPECT_EQ(rows[0].text, "07 01 12 ");
    EXPECT_TRUE(rows[0].drawn(12));
    EXPECT_FALSE(rows[0].drawn(2));
    EXPECT_EQ(rows[2].period, "预测区");
    EXPECT_EQ(rows[2].text, "04 00 00 ");
}

// The workbench takes bets of transformed values back to numbers through bh_map_dm.
TEST(data_transform, the_workbench_restores_bets_through_the_mapping_rows) {
    temp_data_folder folder;
    message_log log;
    const transform_shape five_of_35{5, 1, 35};
    const std::vector<std::vector<int32_t>> draws = random_draws(7, 40);
    t_s_dm work = table_of(draws);
    bh_map_dm->reset();
    apply_transform(work, *bh_map_dm, five_of_35, 3, constant_parameter(4), std::nullopt);
    const int32_t n = bh_map_dm->record_count();
    ASSERT_EQ(n, 40);
    const std::vector<int32_t> bet{3, 9, 17, 22, 35};
    // These globals are shared with other tests and no fixture resets them here, so their values
    // are kept for the end.
    const uint8_t before_style = bh_style;
    const int32_t before_main_max = main_max;
    bh_style = 3;
    main_max = 35;
    zh_result_numbers = 5;
    zh_result_count = 1;
    zh_result[1] = {};
    // Stores the bet as its positions in the last mapping row, the row that serves the draw still
    // to come. Results and their numbers both count from 1, hence i + 1.
    for (size_t i = 0; i < bet.size(); ++i)
        zh_result[1].b[i + 1] = static_cast<uint8_t>(position_in_row(*bh_map_dm, n, bet[i]));
    zh_view.restored = 0;
    const bool restored = zh_restore_original(zh_restore_record("未开奖期", 0));
    std::vector<int32_t> back;
    for (size_t i = 1; i <= bet.size(); ++i)
        back.push_back(zh_result[1].b[i]);
    // The globals are put back before ASSERT_TRUE, which leaves the test at once on failure and
    // would otherwise pass the changed style on.
    bh_style = before_style;
    main_max = before_main_max;
    zh_result_count = 0;
    bh_map_dm->reset();
    ASSERT_TRUE(restored) << (log.texts.empty() ? "" : log.texts.back());
    EXPECT_EQ(back, bet);
}
