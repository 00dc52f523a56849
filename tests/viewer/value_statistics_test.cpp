/*
 * Checks the statistics, grids and chart geometry behind the value viewers, with small histories
 * whose results can be traced by hand, and once with a plain count over real keno data. Histories
 * come either straight from history_of or from value column 23 of work_dm through
 * read_viewer_history. The omission statistics from calc_ylfbd_stats then feed build_ylfbd_grid.
 * The layout, work_dm and zj1_list are shared between tests, so a test that depends on one sets it
 * up first. Record indexes into a history start at 0, while table record numbers and the first
 * field of dgq_list start at 1.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/draw/draw_table.h"
#include "core/globals.h"
#include "formula/indicators/zb_getters.h"
#include "formula/tree/tree_routines.h"
#include "history_fixture.h"
#include "viewer/components.h"
#include "viewer/count_charts.h"
#include "viewer/dgq_chart.h"
#include "viewer/omission_grid.h"
#include "viewer/value_statistics.h"

namespace {

// Periods are numbered consecutively from first_period, so the value at index i belongs to period
// 2020001 + i by default. The expected periods in the tests below rely on this.
viewer_history history_of(const std::vector<int32_t>& values, int32_t first_period = 2020001) {
    viewer_history h;
    for (size_t i = 0; i < values.size(); ++i)
        h.periods.push_back(first_period + int32_t(i));
    h.values = values;
    return h;
}

} // namespace

TEST(value_statistics, history_read_from_the_working_table_leaves_the_cursor) {
    use_layout(keno_layout);
    fill_work_dm(std::vector<std::vector<int>>(4, std::vector<int>{1, 2, 3}));
    // Record numbers run from 1 to 4, so the column holds 9, 8, 7, 6. Distinct values make a wrong
    // reading order visible.
    fill_value_column(23, [] { return 10 - work_dm->rec_no(); });
    // Parks the cursor on a middle record, so a read that walked the table and stopped at either
    // end would differ from the saved state.
    work_dm->set_rec_no(2);
    const cursor_state before = cursor_now();
    const viewer_history h = read_viewer_history(*work_dm, 23);
    EXPECT_EQ(h.values, (std::vector<int32_t>{9, 8, 7, 6}));
    EXPECT_EQ(h.periods, (std::vector<int32_t>{2020001, 2020002, 2020003, 2020004}));
    EXPECT_EQ(cursor_now(), before);
}

TEST(value_statistics, occurrence_list) {
    const viewer_history h = history_of({5, 3, 5, 7, 5});
    // In the last record: no extra entry; at the first record: omission 0.
    dgq_list five = prepare_dgqzylzs(h, 5);
    EXPECT_EQ(five.points, (std::vector<dgq_entry>{{2020001, 0}, {2020003, 1}, {2020005, 1}}));
    EXPECT_EQ(five.max, 1);
    // One-based position of the first entry to show. With three entries the whole list fits, so it
    // stays at 1.
    EXPECT_EQ(five.first, 1);
    // Not in the last record: the last record with the records counted back to the value.
    dgq_list three = prepare_dgqzylzs(h, 3);
    // The closing entry counts the last record too: 3 was seen in record 2, and records 3, 4 and 5
    // follow it, giving 3.
    EXPECT_EQ(three.points, (std::vector<dgq_entry>{{2020002, 1}, {2020005, 3}}));
    EXPECT_EQ(three.max, 3);
    // Never seen: one entry with the record count.
    EXPECT_EQ(prepare_dgqzylzs(h, 9).points, (std::vector<dgq_entry>{{2020005, 5}}));
    // Every omission equals the walk back from its record.
    for (const dgq_entry& e : five.points) {
        const size_t rec = *h.record_of(e.period);
        EXPECT_EQ(value_omission_from(h.values, 0, rec, 5), e.omission);
    }

    // At most the last 36 entries are shown. With 37 entries the first one shown is 37 - 36 + 1 =
    // 2; with exactly 36 it is still 1.
    EXPECT_EQ(prepare_dgqzylzs(history_of(std::vector<int32_t>(37, 1)), 1).first, 2);
    EXPECT_EQ(prepare_dgqzylzs(history_of(std::vector<int32_t>(36, 1)), 1).first, 1);
}

TEST(value_statistics, omission_from_a_first_period) {
    const std::vector<int32_t> v = {4, 1, 4, 2, 2};
    // Counting starts at the record before the given one and goes back to the value or to the
    // first allowed record. From record 2 only record 1 lies before the earlier 4, hence 1.
    EXPECT_EQ(value_omission_from(v, 0, 2, 4), 1);
    EXPECT_EQ(value_omission_from(v, 1, 2, 4), 1); // not seen since record 1: records 1..1
    EXPECT_EQ(value_omission_from(v, 0, 4, 2), 0);
    // The start record equals the first allowed one, so nothing lies before it and the result is
    // 0, even though 9 occurs nowhere.
    EXPECT_EQ(value_omission_from(v, 2, 2, 9), 0);
}

TEST(value_statistics, range_statistics) {
    const viewer_history h = history_of({2, 1, 2, 2, 3, 9, -1});
    ylfbd_stats_table t = calc_ylfbd_stats(h, 0, 4, 1, 4);
    EXPECT_EQ(t.periods, 5);
    // In 2, 1, 2, 2, 3 the value 2 has gaps 0, 1 and 0. The mean is the integer quotient 1 / 3 =
    // 0, and the last gap is 0.
    EXPECT_EQ(t.at(2), (tylfbd_stat{3, 1, 0, 0, 0}));
    // Only gaps that end in an occurrence count. Three records follow the single 1, yet longest
    // stays at the 1 record before it.
    EXPECT_EQ(t.at(1), (tylfbd_stat{1, 1, 1, 1, 1}));
    EXPECT_EQ(t.at(3), (tylfbd_stat{1, 4, 4, 4, 4}));
    // Never seen: longest = shortest = periods in the range, mean 0, last 0.
    EXPECT_EQ(t.at(4), (tylfbd_stat{0, 5, 5, 0, 0}));

    // One period; values outside the range count nowhere; a negative range has its own entries.
    t = calc_ylfbd_stats(h, 5, 6, -1, 1);
    EXPECT_EQ(t.periods, 2);
    // The range holds 9 and -1. The 9 has no entry of its own but still counts as a period, so -1
    // comes after a gap of 1.
    EXPECT_EQ(t.at(-1), (tylfbd_stat{1, 1, 1, 1, 1}));
    EXPECT_EQ(t.at(0), (tylfbd_stat{0, 2, 2, 0, 0}));
    t = calc_ylfbd_stats(h, 3, 3, 1, 3);
    EXPECT_EQ(t.at(2), (tylfbd_stat{1, 0, 0, 0, 0}));
    EXPECT_EQ(t.at(1), (tylfbd_stat{0, 1, 1, 0, 0}));

    // A reversed range counts nothing.
    t = calc_ylfbd_stats(h, 4, 2, 1, 3);
    EXPECT_EQ(t.periods, 0);
    EXPECT_EQ(t.at(2), (tylfbd_stat{0, 0, 0, 0, 0}));
}

TEST(value_statistics, windows) {
    EXPECT_EQ(near_window(60, 100), (period_window{0, 60}));
    // A window is a start index and a length: the last 10 of 60 records start at index 50. A
    // request above the history size, or -1, gives the whole history.
    EXPECT_EQ(near_window(60, 10), (period_window{50, 10}));
    EXPECT_EQ(near_window(60, -1), (period_window{0, 60}));
    const viewer_history h = history_of({1, 2, 3, 4, 5});
    EXPECT_EQ(*custom_window(h, 2020002, 2020004), (period_window{1, 3}));
    EXPECT_EQ(*custom_window(h, 2020004, 2020002), (period_window{0, 0}));
    // The signed length is last index minus first index plus one, here 1 - 3 + 1 = -1. The window
    // for the same reversed periods is empty instead, while the text keeps the negative number.
    EXPECT_EQ(*custom_window_length(h, 2020004, 2020002), -1);
    EXPECT_EQ(range_length_text(-1), "共-1期");
    // The result is empty when a period is not in the history, so callers must test it before
    // dereferencing.
    EXPECT_FALSE(custom_window(h, 2020001, 2030001));
}

TEST(value_statistics, occurrence_counts_sorted_stably) {
    const viewer_history h = history_of({3, 1, 3, 2, 1, 5, 7});
    const period_window all = near_window(h.size(), -1);
    std::vector<tjt_entry> c = count_tjt(h, all, 1, 5, tjt_order::descending);
    EXPECT_EQ(c, (std::vector<tjt_entry>{{1, 2}, {3, 2}, {2, 1}, {5, 1}, {4, 0}}));
    c = count_tjt(h, all, 1, 5, tjt_order::ascending);
    // Ties keep ascending value order in both directions: 2 stays before 5 and 1 before 3. Simply
    // reversing the descending list would swap them.
    EXPECT_EQ(c, (std::vector<tjt_entry>{{4, 0}, {2, 1}, {5, 1}, {1, 2}, {3, 2}}));
    c = count_tjt(h, near_window(h.size(), 100), -1, 1, tjt_order::regular);
    EXPECT_EQ(c, (std::vector<tjt_entry>{{-1, 0}, {0, 0}, {1, 2}}));
    // An empty window still yields one entry per value of the range, each counted as zero, so
    // indexing by value minus minimum remains valid.
    EXPECT_TRUE(count_tjt(h, {0, 0}, 1, 5, tjt_order::regular)[0] == (tjt_entry{1, 0}));
}

TEST(value_statistics, classes_of_values) {
    // In C++ -3 % 2 is -1, so comparing the remainder with 1 would miss negative odd values.
    EXPECT_TRUE(is_odd_value(-3));
    EXPECT_FALSE(is_odd_value(-4));
    // The tail digit ignores the sign: -13 gives 3, whereas nonneg_mod(-13, 10) would give 7. The
    // two helpers are not interchangeable for negative values.
    EXPECT_EQ(tail_digit(-13), 3);
    EXPECT_EQ(nonneg_mod(-1, 3), 2);
    EXPECT_EQ(nonneg_mod(-3, 3), 0);

    const viewer_history h = history_of({1, 0, -3, 4, 17, 16, 20});
    const period_window all = near_window(h.size(), -1);
    class_counts c = draw_fxtj_classes(h, all, fxtj_kind::prime, 0, 0, 20);
    EXPECT_EQ(c.labels, (std::vector<std::string>{"质", "合"}));
    EXPECT_EQ(c.counts, (std::vector<int32_t>{2, 5})); // 1 and 17 prime, 0 and -3 not
    c = draw_fxtj_classes(h, all, fxtj_kind::odd_even, 0, 0, 20);
    // Odd are 1, -3 and 17; even are 0, 4, 16 and 20. The -3 is counted although the range passed
    // starts at 0.
    EXPECT_EQ(c.counts, (std::vector<int32_t>{3, 4}));
    c = draw_fxtj_classes(h, all, fxtj_kind::remainder, 5, 0, 20);
    EXPECT_EQ(c.labels, (std::vector<std::string>{"余0", "余1", "余2", "余3", "余4"}));
    EXPECT_EQ(c.counts, (std::vector<int32_t>{2, 2, 2, 0, 1})); // -3 counts as 2
    // Zones over 1..16: 1..5, 6..10, 11..16; below the range in zone 1, above it nowhere.
    c = draw_fxtj_classes(h, all, fxtj_kind::zones, 3, 1, 16);
    EXPECT_EQ(c.labels, (std::vector<std::string>{"1区", "2区", "3区"}));
    // Zone 1 takes 1, 0, -3 and 4, zone 3 takes 16, while 17 and 20 are dropped. The counts
    // therefore add up to 5, not to the 7 records.
    EXPECT_EQ(c.counts, (std::vector<int32_t>{4, 0, 1}));
}

TEST(value_statistics, zone_lines) {
    // Zone k runs from bounds[k - 1] + 1 to bounds[k], so the leading entry is one below the
    // minimum. Sixteen values split as 5, 5 and 6, the spare one going to the last zone.
    EXPECT_EQ(zone_bounds(1, 16, 3), (std::vector<int32_t>{0, 5, 10, 16}));
    const std::vector<std::string> three = fqfw_zone_lines(1, 16, 3, 3);
    ASSERT_EQ(three.size(), 3u);
    EXPECT_EQ(three[0], "(3分区的分区设定)");
    EXPECT_EQ(three[1], "第1分区<1..5>;  第2分区<6..10>;  第3分区<11..16>;  ");
    EXPECT_EQ(three[2], "");
    // 20 zones over 16 values: zones 1..4 empty, bounds 1..0.
    const std::string twenty = fqfw_zone_lines(1, 16, 20, 20)[1];
    EXPECT_EQ(twenty.rfind("第1分区<1..0>;  第2分区<1..0>;  ", 0), 0u);
    EXPECT_NE(twenty.find("第4分区<1..0>;  第5分区<1..1>;  "), std::string::npos);
    EXPECT_NE(twenty.find("第20分区<16..16>;  "), std::string::npos);
    // Each zone count takes three lines: title, zones and a blank one. Counts 2 to 15 are 14
    // blocks, so 42 lines.
    EXPECT_EQ(fqfw_zone_lines(1, 16, 2, 15).size(), 42u);

    EXPECT_EQ(parse_fqfw_bounds(" -5 ", "1200").to, 1200);
    EXPECT_EQ(parse_fqfw_bounds(" -5 ", "1200").from, -5);
    EXPECT_FALSE(parse_fqfw_bounds("9", "3").error.empty());
    EXPECT_FALSE(parse_fqfw_bounds("x", "3").error.empty());
    EXPECT_FALSE(parse_fqfw_bounds("-2000000000", "2000000000").error.empty()); // wider than 32 bits
}

TEST(components, classes_of_23_and_zones) {
    fill_default_zj1_list();
    ASSERT_EQ(zj1_list.count, 8);
    const char* expected[] = {"3", "奇", "质", "小", "一", "二", "2", "3"};
    // Items in zj1_list are numbered from 1, while the expected array starts at 0, hence the i - 1
    // below.
    for (int i = 1; i <= 8; ++i) {
        const std::string& name = zj1_list.items[size_t(i)].name;
        const int32_t cls = component_class_of(name, 23, 1, 80);
        ASSERT_GE(cls, 0) << name;
        EXPECT_EQ(component_labels(name)[size_t(cls)], expected[i - 1]) << name;
    }
    EXPECT_EQ(int(zj1_list.items[8].first_column) + zj1_list.items[8].class_count + 1, 32);
    // 三区 over 0..9: 0..2, 3..5, 6..9.
    EXPECT_EQ(component_class_of("三区", 2, 0, 9), 0);
    EXPECT_EQ(component_class_of("三区", 3, 0, 9), 1);
    EXPECT_EQ(component_class_of("三区", 6, 0, 9), 2);
    // Above value_max: no zone, the other components still mark it.
    EXPECT_EQ(component_class_of("四区", 81, 1, 80), -1);
    // Tail digit and remainder need no range, so they still classify a value outside it: 81 ends
    // in 1, and -1 has the non-negative remainder 2 modulo 3.
    EXPECT_EQ(component_class_of("尾号", 81, 1, 80), 1);
    EXPECT_EQ(component_class_of("除三余数", -1, 1, 80), 2);
    EXPECT_EQ(component_labels("十五区").back(), "十五");
    EXPECT_EQ(component_names().size(), 30u);
}

TEST(components, rebuilt_list_follows_the_names) {
    std::vector<std::string> names = default_component_names();
    names.pop_back();
    names.push_back("五区");
    rebuild_zj1_list(names);
    EXPECT_EQ(zj1_list.count, 8);
    // Columns follow on from each other: item 7 starts at 24 with three classes, so item 8 starts
    // at 27.
    EXPECT_EQ(zj1_list.items[7].first_column, 24);
    EXPECT_EQ(zj1_list.items[8].name, "五区");
    EXPECT_EQ(zj1_list.items[8].first_column, 27);
    EXPECT_EQ(zj1_list.items[8].class_count, 5);
    // zj1_list outlives the test; without this the replaced last component would stay in it for
    // whatever runs next.
    fill_default_zj1_list();
}

// Counts and omission statistics over the whole keno history equal a plain count.
TEST(value_statistics, keno_history_equals_brute_force) {
    use_layout(keno_layout);
    const int n = fill_work_dm_from_csv("kl8/kuaile8.csv");
    // Stops here when too few records were loaded, since comparing an empty history would prove
    // nothing.
    ASSERT_GT(n, 100);
    for (auto getter : {z_jsgs, z_num1}) {
        value_range r = fill_value_column(23, [getter] { return getter(0); });
        const viewer_history h = read_viewer_history(*work_dm, 23);
        const period_window all = near_window(h.size(), -1);
        const std::vector<tjt_entry> counts = count_tjt(h, all, r.min, r.max, tjt_order::regular);
        const ylfbd_stats_table t = calc_ylfbd_stats(h, 0, h.size() - 1, r.min, r.max);
        for (int32_t v = r.min; v <= r.max; ++v) {
            int32_t occ = 0, longest = -1, last = 0, gap = 0;
            int64_t sum = 0;
            for (size_t i = 0; i < h.size(); ++i) {
                if (h.values[i] == v) {
                    // A gap is recorded only when the value turns up. The records after its last
                    // occurrence stay in gap and enter no figure, as in calc_ylfbd_stats.
                    ++occ;
                    longest = std::max(longest, gap);
                    sum += gap;
                    last = gap;
                    gap = 0;
                } else {
                    ++gap;
                }
            }
            // Regular order lists the values ascending without holes, so v - r.min is the index of
            // v.
            EXPECT_EQ(counts[size_t(v - r.min)].count, occ) << v;
            EXPECT_EQ(t.at(v).occurrences, occ) << v;
            // A value that never occurs follows another rule, with longest equal to the number of
            // periods, so this loop's figures apply only to values seen. The test also keeps sum /
            // occ from dividing by zero.
            if (occ) {
                EXPECT_EQ(t.at(v).longest, longest) << v;
                EXPECT_EQ(t.at(v).mean, int32_t(sum / occ)) << v;
                EXPECT_EQ(t.at(v).last, last) << v;
            }
        }
    }
}

TEST(omission_grid, layout_and_fit) {
    EXPECT_TRUE(ylfbd_fits(1, 200));
    EXPECT_FALSE(ylfbd_fits(1, 201));
    ylfbd_columns c = ylfbd_column_layout(7, 2, 0, 13);
    // Order 7 groups the values by their remainder modulo 7, ascending inside each group: 0 and 7,
    // then 1 and 8. Bands follow the groups, so columns 0 and 1 share band 0 and column 2 opens
    // band 1.
    EXPECT_EQ(c.values, (std::vector<int32_t>{0, 7, 1, 8, 2, 9, 3, 10, 4, 11, 5, 12, 6, 13}));
    EXPECT_EQ(c.bands[1], 0);
    EXPECT_EQ(c.bands[2], 1);
    // 常规顺序 in 3 bands over 1..16: 1..5, 6..10, 11..16.
    c = ylfbd_column_layout(0, 3, 1, 16);
    EXPECT_EQ(c.bands[4], 0);
    EXPECT_EQ(c.bands[5], 1);
    EXPECT_EQ(c.bands[10], 2);
    // 按奇偶 puts even values first; negative values use the non-negative remainder.
    c = ylfbd_column_layout(2, 2, -3, 1);
    EXPECT_EQ(c.values, (std::vector<int32_t>{-2, 0, -3, -1, 1}));
    EXPECT_TRUE(ylfbd_shows_value(1, -3));
    EXPECT_TRUE(ylfbd_shows_value(7, -1));
    EXPECT_FALSE(ylfbd_shows_value(3, 0));
}

TEST(omission_grid, rows_and_footers) {
    const viewer_history h = history_of({2, 1, 2, 3, 1});
    ylfbd_stats_table s = calc_ylfbd_stats(h, 1, 4, 1, 4);
    ylfbd_grid g = build_ylfbd_grid(h, 1, 4, s, 0, 2);
    ASSERT_EQ(g.rows.size(), 4u);
    // The hit column shows the value itself, the others the records since their last hit, counted
    // from the start of the range. Value 3 thus has 1 here, although record 0 did not hold it
    // either.
    EXPECT_EQ(g.rows[0].cells, (std::vector<int32_t>{1, 1, 1, 1}));
    EXPECT_EQ(g.rows[1].cells, (std::vector<int32_t>{1, 2, 2, 2}));
    EXPECT_EQ(g.rows[2].cells, (std::vector<int32_t>{2, 1, 3, 3}));
    EXPECT_EQ(g.rows[3].cells, (std::vector<int32_t>{1, 2, 1, 4}));
    EXPECT_EQ(g.rows[3].hit_column, 0);
    EXPECT_EQ(g.footers[0], (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(g.footers[1], (std::vector<std::string>{"2", "1", "1", "0"}));
    EXPECT_EQ(g.footers[2][3], "4"); // never seen: the periods in the range
    EXPECT_EQ(g.footers[3][3], "0");
    // The current omission repeats the last row 1, 2, 1, 4, but with 0 in the hit column instead
    // of the value drawn.
    EXPECT_EQ(g.footers[5], (std::vector<std::string>{"0", "2", "1", "4"}));

    // One period: every other cell 1, 本次遗漏 1 except the hit column's 0.
    s = calc_ylfbd_stats(h, 2, 2, 1, 3);
    g = build_ylfbd_grid(h, 2, 2, s, 0, 2);
    ASSERT_EQ(g.rows.size(), 1u);
    EXPECT_EQ(g.rows[0].cells, (std::vector<int32_t>{1, 2, 1}));
    EXPECT_EQ(g.footers[5], (std::vector<std::string>{"1", "0", "1"}));

    // A reversed range: no rows, footers of an empty range.
    s = calc_ylfbd_stats(h, 3, 1, 1, 3);
    g = build_ylfbd_grid(h, 3, 1, s, 0, 2);
    EXPECT_TRUE(g.rows.empty());
    EXPECT_EQ(g.footers[1], (std::vector<std::string>{"0", "0", "0"}));
}

TEST(components, characteristic_grid) {
    fill_default_zj1_list();
    const viewer_history h = history_of({23, 81, 40});
    txd_grid g = build_txd_grid(h.periods, h.values, 0, 2, 1, 80);
    EXPECT_EQ(g.column_count(), 32);
    ASSERT_EQ(g.rows.size(), 3u);
    std::vector<std::string> marked;
    for (const std::string& cell : g.rows[0].cells)
        if (!cell.empty())
            marked.push_back(cell);
    EXPECT_EQ(marked, (std::vector<std::string>{"3", "奇", "质", "小", "一", "二", "2", "3"}));
    // Above value_max: the zone components stay empty.
    int marks = 0;
    for (size_t c = 0; c < g.labels.size(); ++c)
        if (!g.rows[1].cells[c].empty()) {
            ++marks;
            EXPECT_NE(g.column_component[c], 4);
            EXPECT_NE(g.column_component[c], 5);
        }
    // Eight components less the two zone ones leave six marks, one for each.
    EXPECT_EQ(marks, 6);
    EXPECT_EQ(g.rows[2].cells[14], "小"); // 40 is the last small value of 1..80
    EXPECT_TRUE(build_txd_grid(h.periods, h.values, 2, 0, 1, 80).rows.empty());
}

TEST(count_charts, points_marks_and_paging) {
    const std::vector<tjt_entry> sorted = {{7, 3}, {5, 1}, {6, 0}};
    // Bars are placed by their rank, starting at the range minimum 5, and the label carries the
    // real value. The most frequent value 7 therefore stands at x = 5.
    EXPECT_EQ(tjt_points(sorted, 5), (std::vector<count_point>{{5, 3, "7"}, {6, 1, "5"}, {7, 0, "6"}}));
    const class_counts zones{{"1区", "2区"}, {4, 2}};
    EXPECT_EQ(fxtj_points(zones, fxtj_kind::zones).front(), (count_point{1, 4, "1区"}));
    EXPECT_EQ(fxtj_points(zones, fxtj_kind::odd_even).front().x, 0);

    EXPECT_EQ(bar_mark_text(1, 3, false), "1");
    EXPECT_EQ(bar_mark_text(1, 3, true), "33.33%");
    EXPECT_EQ(bar_mark_text(1, 8, true), "12.5%");
    EXPECT_EQ(bar_mark_text(2, 2, true), "100%");
    // A zero total gives 0% rather than a division by zero.
    EXPECT_EQ(bar_mark_text(0, 0, true), "0%");
    EXPECT_EQ(pie_mark_text("奇", 1, 4, true), "奇 25%");

    // 20 points a page: a scroll range only when more points than a page.
    EXPECT_EQ(bar_scroll_range(0, 80, 20).maximum, 80);
    // Points 1 to 20 just fill a page, so the maximum collapses to the first point, 1. One more
    // point brings the full range back, and a page size of 0 also collapses it.
    EXPECT_EQ(bar_scroll_range(1, 20, 20).maximum, 1);
    EXPECT_EQ(bar_scroll_range(1, 21, 20).maximum, 21);
    EXPECT_EQ(bar_scroll_range(0, 80, 0).maximum, 0);
}

TEST(dgq_chart, frames_and_slots) {
    const tcoordinate top = dgq_chart_frame(660, 400, 23, false);
    EXPECT_EQ(top.origin_x, 30);
    EXPECT_EQ(top.origin_y, 165);
    EXPECT_EQ(top.plot_width, 600.0f);
    EXPECT_EQ(top.plot_height, 140.0f);
    // The axis has ten steps of a whole number. A step of 2 would reach only 20, below the maximum
    // of 23, so the step is 3 and the top 30.
    EXPECT_EQ(top.y_max, 30);
    EXPECT_EQ(top.y_labels[10], "30");
    EXPECT_EQ(dgq_chart_frame(660, 400, 23, true).origin_y, 365);
    // The step stays at least 1 for an all-zero list, so the axis keeps a height.
    EXPECT_EQ(dgq_y_step(0), 1);

    dgq_list l;
    for (int32_t i = 0; i < 40; ++i)
        l.points.push_back({2020001 + i, i % 3 == 0 ? 5 : 2});
    l.first = 5;
    const std::vector<dgq_slot> top_slots = dgq_chart_slots(l, false);
    ASSERT_EQ(top_slots.size(), 36u);
    // Entry 5 has index 4, and 4 % 3 is 1, so its value is 2. Slots are numbered from 1 again, and
    // period 2020005 splits into year and number.
    EXPECT_EQ(top_slots[0], (dgq_slot{1, 2, "2020", "005"}));
    // Amplitude against the entry before the first shown one; the first entry against 0.
    EXPECT_EQ(dgq_chart_slots(l, true)[0].value, 3);
    l.first = 1;
    EXPECT_EQ(dgq_chart_slots(l, true)[0].value, 5);
    l.first = 38;
    // Entries 38, 39 and 40 remain, so a late start gives fewer slots and no padding.
    EXPECT_EQ(dgq_chart_slots(l, false).size(), 3u);
}
