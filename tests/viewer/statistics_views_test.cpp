// The statistics area, the frequency counter, the pattern grid and the pair counts over small
// histories.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/draw/draw_table.h"
#include "core/globals.h"
#include "history_fixture.h"
#include "viewer/frequency_counter.h"
#include "viewer/number_statistics.h"
#include "viewer/pair_counts.h"
#include "viewer/pattern_grid.h"
#include "viewer/period_window.h"

namespace {

// Drops counts and omissions and keeps the row order, so a test of a sorted table compares nothing
// but the sequence of the numbers.
std::vector<int32_t> numbers_of(const std::vector<tjq_number_stat>& t) {
    std::vector<int32_t> out;
    for (const tjq_number_stat& s : t)
        out.push_back(s.number);
    return out;
}

// Five 3-of-1..6 draws, periods 2020001..2020005.
void use_six_numbers() {
    // Three main numbers from 1..6 and no second zone. The small range lets the expected counts
    // and omissions below be worked out by hand.
    use_layout({3, 0, 1, 6, 0, 0});
    // Record i becomes period 2020000 + i. The fifth draw is unsorted on purpose of the data as
    // given, 3 5 1, so the counts must not depend on ascending numbers.
    fill_work_dm({{1, 2, 3}, {1, 4, 5}, {2, 4, 6}, {1, 2, 4}, {3, 5, 1}});
}

} // namespace

// Asks for a window longer than the table. It has to shrink to the 40 records present, which makes
// it count the same as the window over all draws.
TEST(statistics_area, latest_100_on_40_records_counts_them_all) {
    use_layout(keno_layout);
    std::vector<std::vector<int>> draws;
    for (int i = 0; i < 40; ++i) {
        std::vector<int> d;
        // k * 4 runs over 0..76, giving twenty different remainders by 80, so no draw holds a
        // number twice. Draw i = 1, for example, is 4, 8, .. 80. The total of 40 * 20 below rests
        // on this.
        for (int k = 0; k < 20; ++k)
            d.push_back((i * 3 + k * 4) % 80 + 1);
        draws.push_back(d);
    }
    fill_work_dm(draws);
    // The table's cursor is shared state. It is parked on record 7 so that the check after
    // counting can show that taking a window and counting it leave the cursor where it was.
    work_dm->set_rec_no(7);
    const tjq_tables t = count_tjq(latest_draws_window(*work_dm, 100));
    int64_t total = 0;
    for (const tjq_number_stat& s : t.by_number)
        total += s.count;
    EXPECT_EQ(total, 40 * 20);
    EXPECT_EQ(t.by_number.size(), 80u);
    EXPECT_EQ(work_dm->rec_no(), 7);
    EXPECT_EQ(count_tjq(all_draws_window(*work_dm)).by_number, t.by_number);
}

TEST(statistics_area, counts_omissions_and_stable_orders) {
    use_six_numbers();
    // Counts 1:4 2:3 3:2 4:3 5:2 6:1; omissions at the last draw 1:0 2:1 3:0 4:1 5:0 6:2.
    const tjq_tables t = count_tjq(all_draws_window(*work_dm));
    // Each entry is number, count, omission. Number 2 is in draws 1, 3 and 4: count 3, and one
    // draw has passed since the fourth. Number 6 is in draw 3 alone: count 1, omission 2.
    const std::vector<tjq_number_stat> expected{{1, 4, 0}, {2, 3, 1}, {3, 2, 0},
                                                {4, 3, 1}, {5, 2, 0}, {6, 1, 2}};
    EXPECT_EQ(t.by_number, expected);
    // Both orders ascend and ties keep the order of the numbers: 3 and 5 both count 2, 2 and 4
    // both count 3. A sort that is not stable could swap them.
    EXPECT_EQ(numbers_of(t.by_count), (std::vector<int32_t>{6, 3, 5, 2, 4, 1}));
    EXPECT_EQ(numbers_of(t.by_omission), (std::vector<int32_t>{1, 3, 5, 2, 4, 6}));

    // From period 2 to period 3: counts over those two draws, omissions at period 3 over the
    // table before it.
    const std::optional<draw_window> w = period_range_window(*work_dm, 2020002, 2020003);
    ASSERT_TRUE(w);
    // The window is held as its last record and its length: period 2020003 is record 3, and 3 - 2
    // + 1 = 2 draws.
    EXPECT_EQ(*w, (draw_window{3, 2}));
    const tjq_tables r = count_tjq(*w);
    EXPECT_EQ(r.by_number[0], (tjq_number_stat{1, 1, 1}));
    EXPECT_EQ(r.by_number[3], (tjq_number_stat{4, 2, 0}));
    // Number 3 was last drawn in record 1, before the window begins. Its count is 0, yet its
    // omission at record 3 is 2, so the search backwards must not stop at the window's start.
    EXPECT_EQ(r.by_number[2], (tjq_number_stat{3, 0, 2}));

    // From after to: nothing counted, omissions still taken at the "to" record.
    const std::optional<draw_window> back = period_range_window(*work_dm, 2020004, 2020002);
    ASSERT_TRUE(back);
    // Record 4 to record 2 gives 2 - 4 + 1 = -1. The negative length is kept and shown as it is,
    // not clamped to zero.
    EXPECT_EQ(back->length, -1);
    EXPECT_EQ(range_length_text(back->length), "共-1期");
    for (const tjq_number_stat& s : count_tjq(*back).by_number)
        EXPECT_EQ(s.count, 0);
    // Period 2020009 is not in the table, so there is no window at all, unlike the reversed range,
    // which has one.
    EXPECT_FALSE(period_range_window(*work_dm, 2020002, 2020009));
}

TEST(statistics_area, numbers_outside_the_range_count_nowhere) {
    use_layout({3, 0, 0, 9, 0, 0});
    // The range is 0..9, so 12 must be skipped without touching a counter, while both 9s count. As
    // the range starts at 0, the index into by_number equals the number itself.
    fill_work_dm({{0, 9, 5}, {12, 9, 3}});
    const tjq_tables t = count_tjq(latest_draws_window(*work_dm, 10));
    ASSERT_EQ(t.by_number.size(), 10u);
    EXPECT_EQ(t.by_number[0].count, 1);
    EXPECT_EQ(t.by_number[9].count, 2);
    EXPECT_EQ(tjq_bar_label(0, false), "0");
    EXPECT_EQ(tjq_bar_label(7, true), "07");
}

TEST(statistics_area, bar_marks) {
    // The arguments are count, total and whether to show a share. Shares have at most two decimals
    // and lose trailing zeros: 3 of 8 is 37.5, 1 of 3 is 33.33. A total of 0 gives 0 % instead of
    // a division by zero.
    EXPECT_EQ(bar_mark_text(3, 8, false), "3");
    EXPECT_EQ(bar_mark_text(3, 8, true), "37.5 %");
    EXPECT_EQ(bar_mark_text(1, 3, true), "33.33 %");
    EXPECT_EQ(bar_mark_text(2, 2, true), "100 %");
    EXPECT_EQ(bar_mark_text(0, 0, true), "0 %");
}

TEST(frequency_counter, result_lines) {
    // Commas and the wide space both separate numbers. The five numbers are 1, 2, 2, 5, 5; spread
    // over the six values 1..6 that is 0.83, shown as the whole number 0. The last argument pads
    // numbers to two digits.
    const hmtj_result r = count_hmtj({"01,02 02", "", "5　5"}, "1", "6", true);
    ASSERT_EQ(r.error, "");
    // The echoed input has its separators turned into single blanks, and the empty line stays, so
    // the lines still match what was typed.
    EXPECT_EQ(r.input_lines, (std::vector<std::string>{"01 02 02", "", "5 5"}));
    // 1001 counters: cmin 0 (0 and the numbers above 6), cmax 2; the average over 1..6 only.
    EXPECT_EQ(r.result_lines, (std::vector<std::string>{"======一共5次，平均0次=====", "共0次:03,04,06,",
                                                        "共1次:01,", "共2次:02,05,"}));
    const hmtj_result empty = count_hmtj({}, "0", "3", false);
    EXPECT_EQ(empty.result_lines,
              (std::vector<std::string>{"======一共0次，平均0次=====", "共0次:0,1,2,3,"}));
}

TEST(frequency_counter, refusals) {
    struct refusal {
        std::vector<std::string> lines;
        const char* lo;
        const char* hi;
    };
    // In order: a number above 1000, one too large for 32 bits, a negative lower bound, an upper
    // bound above 1000, a bound that is no number, and a lower bound above the upper one.
    const refusal cases[] = {
        {{"3 1001"}, "1", "80"}, {{"99999999999999"}, "1", "80"},
        {{"1"}, "-1", "80"},     {{"1"}, "1", "1001"},
        {{"1"}, "a", "80"},      {{"1"}, "5", "4"},
    };
    for (const refusal& c : cases) {
        const hmtj_result r = count_hmtj(c.lines, c.lo, c.hi, true);
        EXPECT_NE(r.error, "") << c.lo << ".." << c.hi;
        // A refusal must come without partial results, even where a valid number such as the 3 in
        // "3 1001" precedes the bad one.
        EXPECT_TRUE(r.result_lines.empty());
    }
    // 1000 is the largest number accepted, the last of the 1001 counters, and padding to two
    // digits leaves it unchanged.
    EXPECT_EQ(count_hmtj({"1000"}, "1000", "1000", true).result_lines.back(), "共1次:1000,");
}

TEST(pattern_grid, digits_of_numbers_and_tails) {
    use_layout(keno_layout); // halves 1..40 | 41..80; thirds 1..26 | 27..53 | 54..80
    struct digit_case {
        zhxt_pattern p;
        int32_t v;
        bool tail;
        int32_t expected;
    };
    // With tail set, the last digit is classified instead of the number: 44 has tail 4 and is
    // small, 15 has tail 5 and is big. For zh, 1 gives 0 while 0 and the tail of 10 give 1. The
    // divisor 10 passed below matters to cnys; c3ys still takes 17 % 3 = 2.
    const digit_case cases[] = {
        {zhxt_pattern::dx, 40, false, 0},   {zhxt_pattern::dx, 41, false, 1},
        {zhxt_pattern::dx, 44, true, 0},    {zhxt_pattern::dx, 15, true, 1},
        {zhxt_pattern::dzx, 26, false, 0},  {zhxt_pattern::dzx, 53, false, 1},
        {zhxt_pattern::dzx, 54, false, 2},  {zhxt_pattern::dzx, 72, true, 0},
        {zhxt_pattern::dzx, 35, true, 1},   {zhxt_pattern::jo, 7, false, 0},
        {zhxt_pattern::jo, 10, true, 1},    {zhxt_pattern::zh, 1, false, 0},
        {zhxt_pattern::zh, 0, false, 1},    {zhxt_pattern::zh, 10, true, 1},
        {zhxt_pattern::zh, 11, true, 0},    {zhxt_pattern::zh, 11, false, 0},
        {zhxt_pattern::c3ys, 17, false, 2}, {zhxt_pattern::c4ys, 17, true, 3},
        {zhxt_pattern::c5ys, 79, false, 4}, {zhxt_pattern::cnys, 79, true, 9},
    };
    for (const digit_case& c : cases)
        EXPECT_EQ(zhxt_value(c.p, c.v, c.tail, 10), c.expected) << int(c.p) << " " << c.v << " " << c.tail;
}

TEST(pattern_grid, headers_and_rows) {
    use_layout(dlt_layout);
    EXPECT_EQ(zhxt_headers(false, "红号", "蓝号"),
              (std::vector<std::string>{"期号", "开奖号码", "红号1", "红号2", "红号3", "红号4", "红号5"}));
    const std::vector<std::string> tails = zhxt_headers(true, "红号", "蓝号");
    // Two fixed columns, five main tails and two tails of the second zone make nine. Without tails
    // the second zone has no columns, hence the seven headers above.
    ASSERT_EQ(tails.size(), 9u);
    EXPECT_EQ(tails[6], "红号5尾");
    EXPECT_EQ(tails[7], "蓝号1尾");
    EXPECT_EQ(tails[8], "蓝号2尾");
    use_layout(ssq_layout);
    // With a single number in the second zone the header carries no ordinal.
    EXPECT_EQ(zhxt_headers(true, "红号", "蓝号").back(), "蓝号尾");

    use_layout(dlt_layout);
    tdm_rec r{};
    // The marker in field 0 makes the row print as 预测区 instead of a period.
    r.fields[0] = PREDICT_QH;
    for (int i = 1; i <= 7; ++i)
        r.fields[i] = i * 5;
    // The 6 limits the number text to six numbers followed by dots, but the digits still cover all
    // seven: tails 5, 0, 5, 0, 5, 0, 5 give 0 for odd and 1 for even.
    EXPECT_EQ(
        zhxt_row(r, zhxt_pattern::jo, true, 6),
        (std::vector<std::string>{"预测区", "05 10 15 20 25 30 ...", "0", "1", "0", "1", "0", "1", "0"}));
    EXPECT_EQ(tyzsd_style_lines().back(), "田野走势图10");
}

TEST(pair_counts, equal_a_brute_force_count) {
    use_layout(keno_layout);
    const int n = fill_work_dm_from_csv("kl8/kuaile8.csv", 120);
    work_dm->set_rec_no(50);
    const pair_table t = count_pairs(*work_dm, latest_draws_window(*work_dm, 100));
    EXPECT_EQ(work_dm->rec_no(), 50);
    // Steps of 7 and 3 sample the 80 x 80 table to keep the plain loops quick. Pairs with a == b,
    // such as 1 and 1, are among them; there the expected value is the number of draws holding
    // that number.
    for (int a = 1; a <= 80; a += 7)
        for (int b = 1; b <= 80; b += 3) {
            int expected = 0;
            // Records n - 99 .. n are the latest 100, the same draws the window covers.
            for (int rec = n - 99; rec <= n; ++rec) {
                bool has_a = false, has_b = false;
                for (int i = 1; i <= 20; ++i) {
                    has_a |= work_dm->record(rec).fields[i] == a;
                    has_b |= work_dm->record(rec).fields[i] == b;
                }
                expected += has_a && has_b;
            }
            ASSERT_EQ(t.at(a, b), expected) << a << " " << b;
        }
}

TEST(pair_counts, thresholds_lists_and_matrix) {
    use_layout({2, 0, 1, 4, 0, 0});
    // Pair 1:2 five times, 1:3 four times, 3:4 once, 2:4 and 1:4 never... 2:3 never.
    fill_work_dm({{1, 2}, {1, 2}, {1, 2}, {1, 2}, {2, 1}, {1, 3}, {3, 1}, {1, 3}, {1, 3}, {3, 4}});
    const pair_table t = count_pairs(*work_dm, latest_draws_window(*work_dm, 30));
    EXPECT_EQ(t.at(1, 2), 5);
    EXPECT_EQ(t.at(3, 1), 4);
    // The diagonal counts the draws that hold the number: 1 is in the five 1:2 draws and the four
    // 1:3 draws. Draws 2 1 and 3 1 count like 1 2 and 1 3, so order inside a draw is irrelevant.
    EXPECT_EQ(t.at(1, 1), 9);
    // Both thresholds are strict: 1:3 with 4 is not above 4 and 3:4 with 1 is not below 1, so
    // neither is listed. The second list runs by the larger number, then by the smaller.
    const pair_lists l = list_pairs(t, 4, 1);
    EXPECT_EQ(l.xs, (std::vector<std::string>{"1:2==>5次"}));
    EXPECT_EQ(l.xk, (std::vector<std::string>{"2:3==>0次", "1:4==>0次", "2:4==>0次"}));
    EXPECT_EQ(pair_cell_color(5, 4, 1), 0x0000FF);
    EXPECT_EQ(pair_cell_color(4, 4, 1), PAIR_PLAIN_COLOR);
    EXPECT_EQ(pair_cell_color(0, 4, 1), 0x008000);
    // Row 0 and column 0 hold the numbers as headings. The corner and the diagonal stay blank,
    // although the table itself has a count for a number with itself.
    EXPECT_EQ(pair_matrix_text(t, 0, 0), "");
    EXPECT_EQ(pair_matrix_text(t, 2, 0), "2");
    EXPECT_EQ(pair_matrix_text(t, 0, 4), "4");
    EXPECT_EQ(pair_matrix_text(t, 2, 1), "5");
    EXPECT_EQ(pair_matrix_text(t, 1, 2), "5");
    EXPECT_EQ(pair_matrix_text(t, 3, 3), "");

    // From after to: nothing counted; with Y = 1 every pair is 相克.
    const pair_table none = count_pairs(*work_dm, *period_range_window(*work_dm, 2020005, 2020002));
    // Four numbers form six pairs, and with no draw counted each has 0, which is below 1.
    EXPECT_EQ(list_pairs(none, 4, 1).xk.size(), 6u);
    EXPECT_TRUE(list_pairs(none, 4, 1).xs.empty());
}
