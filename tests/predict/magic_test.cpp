/*
 * Checks the fast array-based predictions against the older way of walking the table cursor, then
 * the back-tests built on them. Rankings of following numbers feed magic_value, which picks one
 * value from a range, and the back-tests turn such rankings into number groups per period and
 * scheme. The draw table, its cursor and the magic_gs formulas are shared state: tests place the
 * cursor before a walked call, compare it before and after a run, and empty magic_gs when they
 * have set it. The last tests cover splitting schemes over workers and the formula file.
 */
#include <atomic>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <numeric>
#include <span>
#include <string>
#include <vector>

#include "core/convert.h"
#include "core/globals.h"
#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "formula/compile/compiler.h"
#include "formula/globals.h"
#include "formula/interpreter/follow_up_stats.h"
#include "history_fixture.h"
#include "predict/magic.h"

namespace {

// What the cursor-walking ranking leaves in counts[main_min..main_max].
std::vector<int32_t> walked_ranking(int32_t rec, int32_t skip, bool any_order) {
    // One slot per number up to main_max lets a number index its own count; the slots below
    // main_min are cut off on return, so element 0 belongs to main_min.
    std::vector<int32_t> counts(size_t(main_max) + 1);
    // The walk starts from the cursor, which is left at rec afterwards; callers that care must put
    // it back.
    work_dm->set_rec_no(rec);
    follow_up_stats_positions(counts, "100", skip, 1, 1, 0, any_order);
    return {counts.begin() + main_min, counts.end()};
}

void expect_rankings_equal_walked(bool any_order, std::initializer_list<int32_t> skips) {
    const draw_arrays arrays = read_draw_arrays(*work_dm);
    for (int32_t skip : skips) {
        // One ranker serves all records of a skip and is asked in ascending order, starting at
        // record 1 where there is no earlier draw to follow. A mismatch ends this helper, not the
        // calling test.
        follow_up_ranker ranker(arrays, skip, any_order);
        for (int32_t rec = 1; rec <= work_dm->record_count(); ++rec)
            ASSERT_EQ(ranker.rank_at(rec), walked_ranking(rec, skip, any_order)) << skip << " " << rec;
    }
}

// Returns the message of an engine_error. Any other exception type passes through and fails the
// test, and a call that throws nothing yields a text that matches no expected message.
std::string thrown_message(const std::function<void()>& f) {
    try {
        f();
    } catch (const engine_error& e) {
        return e.what();
    }
    return "(nothing thrown)";
}

} // namespace

TEST(magic_rankings, equal_the_walked_rankings_on_real_histories) {
    create_formula_engine();
    use_layout(keno_layout);
    fill_work_dm_from_csv("kl8/kuaile8.csv", 250);
    expect_rankings_equal_walked(true, {1, 4});
    use_fc3d_history(400);
    expect_rankings_equal_walked(false, {1, 2, 7});
    expect_rankings_equal_walked(true, {3});
}

TEST(magic_value, ties_ascending_and_a_multiple_of_the_range_picks_the_rarest) {
    create_formula_engine();
    use_layout(dlt_layout);
    // z_num1 by record: 1 2 1 3 1 2 1; one period on after a 1: 2, 3, 2 (and 1 itself never follows).
    fill_work_dm({{1, 20, 21, 22, 23, 1, 2},
                  {2, 20, 21, 22, 23, 1, 2},
                  {1, 20, 21, 22, 23, 1, 2},
                  {3, 20, 21, 22, 23, 1, 2},
                  {1, 20, 21, 22, 23, 1, 2},
                  {2, 20, 21, 22, 23, 1, 2},
                  {1, 20, 21, 22, 23, 1, 2},
                  {4, 20, 21, 22, 23, 1, 2}});
    const std::vector<int32_t> base = formula_values_per_record(*work_dm, "z_num1");
    // Record 8: two back is record 6 (value 2); after the 2 at record 2 came 1. Counts 1:1, others 0.
    struct pick_case {
        int32_t magic, from, to, value;
    } cases[] = {
        {0, 1, 4, 2}, // ranked 2 3 4 1: equal counts keep ascending order
        {4, 1, 4, 2}, // a multiple of the range: the rarest
        {3, 1, 4, 1}, // the most frequent last
        {8, 2, 3, 2},
    };
    // The magic value modulo the size of the range is the index into the ranking. For 1 to 4,
    // magic 3 gives index 3 and so value 1; for 2 to 3, magic 8 gives 8 % 2 = 0 and so value 2.
    for (const pick_case& c : cases) {
        const std::vector<int32_t> magic(base.size(), c.magic);
        EXPECT_EQ(magic_value(base, magic, 8, c.from, c.to, 0), c.value) << c.magic;
        // A constant as formula makes the walked calculation use the same magic number as the
        // array above, so both must pick the same value.
        magic_gs = {std::to_string(c.magic), "0", "0", "0"};
        work_dm->set_rec_no(8);
        EXPECT_EQ(follow_up_stats_formula("z_num1", c.from, c.to, 0), c.value);
    }
    // A negative magic value names its magic kind.
    const std::vector<int32_t> negative(base.size(), -1);
    // The kind is passed just to choose the wording, so the first and the last kind stand for the
    // set.
    for (int32_t kind : {0, 3})
        EXPECT_EQ(thrown_message([&] { magic_value(base, negative, 8, 1, 4, kind); }),
                  negative_magic_message(kind));
    EXPECT_EQ(negative_magic_message(3), "慧算的魔力公式取值为负，不能使用！");
    // magic_gs is global and would otherwise carry over into later tests.
    magic_gs = {};
}

TEST(magic_value, equals_the_walked_value_for_every_period_on_keno) {
    create_formula_engine();
    use_layout(keno_layout);
    fill_work_dm_from_csv("kl8/kuaile8.csv", 150);
    // Four different formulas, so taking the values of the wrong kind would show up as a different
    // pick.
    magic_gs = {"z_hz", "z_num1+z_num2", "z_num3*7", "zqs"};
    std::vector<std::vector<int32_t>> magic;
    for (const std::string& g : magic_gs)
        magic.push_back(formula_values_per_record(*work_dm, g));
    // The last range is narrower than the sums of 20 keno numbers, which can lie anywhere from 210
    // to 1410, so base values outside the range are exercised as well.
    struct item {
        std::string formula;
        int32_t from, to;
    } items[] = {{"z_hz%10", 0, 9}, {"(z_num1+z_num2)%10", 0, 9}, {"z_num1", 1, 60}, {"z_hz", 700, 900}};
    for (const item& it : items) {
        const std::vector<int32_t> base = formula_values_per_record(*work_dm, it.formula);
        for (int32_t kind = 0; kind < 4; ++kind)
            for (int32_t rec = 1; rec <= work_dm->record_count(); ++rec) {
                work_dm->set_rec_no(rec);
                // Neither calculation may move the cursor, although the walked one has to visit
                // earlier records to get its value.
                const cursor_state before = cursor_now();
                ASSERT_EQ(magic_value(base, magic[size_t(kind)], rec, it.from, it.to, kind),
                          follow_up_stats_formula(it.formula, it.from, it.to, kind))
                    << it.formula << " " << kind << " " << rec;
                ASSERT_EQ(cursor_now(), before);
            }
    }
    magic_gs = {};
}

TEST(magic_backtest, statistics_and_scheme_ranges) {
    // The longest right run is the three in the middle and both wrong ones stand alone, giving 5
    // right, 3 and 1.
    const scheme_stats s = stats_of({true, true, false, true, true, true, false});
    EXPECT_EQ(s.right, 5);
    EXPECT_EQ(s.longest_right, 3);
    EXPECT_EQ(s.longest_wrong, 1);
    // The number of right periods comes first, then the total: 6 / 7 = 85.71 %, shown with one
    // decimal.
    EXPECT_EQ(accuracy_text(6, 7), "85.7");
    // The bounds may come in either order; the schemes are listed ascending.
    EXPECT_EQ(scheme_range(5, 1), (std::vector<int32_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(scheme_range(3, 3), (std::vector<int32_t>{3}));
}

TEST(magic_backtest, texts_of_groups_and_conditions) {
    const std::array<std::string, 3> g{"027", "135", "4689"};
    // Digits are separated by commas and the word jgf marks where one group ends and the next
    // begins.
    EXPECT_EQ(break_formula(g), "fw_ljfs(0,2,7,jgf,1,3,5,jgf,4,6,8,9)");
    EXPECT_EQ(break_condition_name(g), "分位不定位垃圾复式(027,135,4689)");
    // Numbers are padded to two digits in text and formula alike, so 3 becomes 03.
    EXPECT_EQ(dan_group_text({3, 15, 27}), "03 15 27");
    EXPECT_EQ(dan_formula({3, 15, 27}), "e_hmzh(0,03,15,27)");
    EXPECT_EQ(dan_condition_name({3, 15, 27}, false), "3码胆组(03,15,27)");
    EXPECT_EQ(dan_condition_name({3, 15, 27}, true), "3码胆组(03,15,27)(重复号不累加)");
}

TEST(magic_backtest, dan_hits_count_repeated_numbers_unless_asked_not_to) {
    create_formula_engine();
    use_layout(shipped_kind_layout(3, 0));
    // After each 1 came 1 1 5, so the one dan number of scheme 1 is 1.
    fill_work_dm({{1, 0, 0}, {1, 1, 5}, {1, 1, 5}, {1, 1, 5}});
    const std::vector<tdm_rec> records = records_of(*work_dm);
    // The cursor stands on a record other than the one being tested, so a run that failed to
    // restore it would be noticed.
    work_dm->set_rec_no(2);
    const cursor_state before = cursor_now();
    for (bool only_once : {false, true}) {
        // Period 2020004 is the fourth and last record, so the run has one tested row followed by
        // the prediction row.
        const magic_run run = run_dan_groups(*work_dm, 2020004, 1, {1}, only_once);
        ASSERT_EQ(run.rows.size(), 2u);
        EXPECT_EQ(run.rows[0].groups[0], std::vector<int32_t>{1});
        // The draw 1 1 5 holds the number 1 twice: two hits normally, one when repeats are not
        // counted.
        EXPECT_EQ(run.rows[0].hits[0], only_once ? 1 : 2);
        EXPECT_TRUE(run.rows[0].right[0]);
        // The prediction row has its groups but no hits or statuses, since there is no draw to
        // compare with.
        const magic_row& prediction = run.rows[1];
        EXPECT_TRUE(prediction.is_prediction());
        EXPECT_EQ(prediction.period, PREDICT_QH);
        EXPECT_EQ(prediction.groups.size(), 1u);
        EXPECT_TRUE(prediction.hits.empty());
        EXPECT_TRUE(prediction.right.empty());
        EXPECT_EQ(cursor_now(), before);
        EXPECT_TRUE(same_records(records_of(*work_dm), records));
    }
}

TEST(magic_backtest, break_groups_without_an_earlier_match_and_a_repeated_digit) {
    create_formula_engine();
    use_layout(shipped_kind_layout(3, 0));
    fill_work_dm({{9, 0, 0}, {1, 1, 5}});
    // Two tested periods plus the prediction make three rows. The groups of the schemes lie one
    // after another in a row, three per scheme, so scheme 2 begins at index 3.
    const magic_run run = run_break_groups(*work_dm, 2020001, {1, 2});
    ASSERT_EQ(run.rows.size(), 3u);
    // Nothing precedes the first record, so the digits have equal counts and stay ascending, cut
    // into groups of three, three and four.
    EXPECT_EQ(run.rows[0].groups,
              (std::vector<std::vector<int32_t>>{
                  {0, 1, 2}, {3, 4, 5}, {6, 7, 8, 9}, {0, 1, 2}, {3, 4, 5}, {6, 7, 8, 9}}));
    // 1 1 5 against 123, 456, 0789: the first group takes one 1, the second cannot take the other;
    // against 123, 156, 0589 each group takes one.
    work_dm->set_rec_no(2);
    // The value is 1 when a digit of the draw is left without a group and 0 when each finds one.
    EXPECT_EQ(compile_or_empty(break_formula({"123", "456", "0789"}))->evaluate(), 1);
    EXPECT_EQ(compile_or_empty(break_formula({"123", "156", "0589"}))->evaluate(), 0);
    EXPECT_EQ(run.stats.size(), 2u);
}

TEST(magic_backtest, runs_over_the_digit_history_leave_the_table_as_found) {
    create_formula_engine();
    use_fc3d_history(300);
    work_dm->set_rec_no(120);
    const cursor_state before = cursor_now();
    const std::vector<tdm_rec> records = records_of(*work_dm);
    const int32_t start = work_dm->record(201).fields[0];
    const magic_run broken = run_break_groups(*work_dm, start, scheme_range(5, 1));
    // Records 201 to 300 are 100 periods, and the prediction adds one row. The reversed scheme
    // bounds 5 and 1 still give schemes 1 to 5.
    EXPECT_EQ(broken.rows.size(), 101u);
    EXPECT_EQ(broken.schemes, (std::vector<int32_t>{1, 2, 3, 4, 5}));
    const magic_run dan = run_dan_groups(*work_dm, start, 3, scheme_range(1, 10), false);
    EXPECT_EQ(dan.rows.back().groups.size(), 10u);
    for (const magic_row& r : dan.rows)
        for (const std::vector<int32_t>& g : r.groups)
            EXPECT_EQ(g.size(), 3u);
    EXPECT_EQ(cursor_now(), before);
    EXPECT_TRUE(same_records(records_of(*work_dm), records));
    // The period number that marks a prediction is no record of the table, so it cannot be a
    // start; the cursor must survive this failure too.
    EXPECT_THROW(run_break_groups(*work_dm, PREDICT_QH, {1}), range_error);
    EXPECT_EQ(cursor_now(), before);
}

TEST(magic_formulas, unusable_ones_are_named_by_their_kind_or_item) {
    create_formula_engine();
    use_layout(keno_layout);
    fill_work_dm_from_csv("kl8/kuaile8.csv", 30);
    const cursor_state before = cursor_now();
    // The position in the array decides which kind the message names, and a formula of blanks
    // counts as empty. Where a formula does not compile, the message differs from the one for an
    // empty formula.
    struct magic_case {
        std::array<std::string, 4> formulas;
        std::string message; // empty: usable
    } cases[] = {
        {{"z_hz", "z_num1", "z_num2", "z_hz%7"}, ""},
        {{"z_hz", "", "z_num2", "z_hz"}, "巧算的魔力公式为空，不能使用！"},
        {{"z_hz", "z_hz", "  ", "z_hz"}, "智算的魔力公式为空，不能使用！"},
        {{"z_hz", "z_hz", "z_hz", "z_hz+("}, "慧算的魔力公式有误或无权使用！"},
        {{"no_such_item", "z_hz", "z_hz", "z_hz"}, "妙算的魔力公式有误或无权使用！"},
    };
    for (const magic_case& c : cases) {
        if (c.message.empty()) {
            const auto values = magic_formula_values(*work_dm, c.formulas);
            EXPECT_EQ(values[3], formula_values_per_record(*work_dm, "z_hz%7"));
        } else {
            EXPECT_EQ(thrown_message([&] { magic_formula_values(*work_dm, c.formulas); }), c.message);
        }
    }
    // Base values have to lie within 0 to 2000 on the records of the table: tripled keno sums go
    // over it and z_num1-50 goes below zero. Unlike a magic formula, an empty base formula gets
    // the same message as one that does not compile.
    struct base_case {
        std::string formula, message;
    } bases[] = {
        {"z_hz%10", ""},
        {"z_hz", ""}, // keno sums stay within 0..2000
        {"z_hz*3", "杀和值的公式取值超出0至2000，不能使用！"},
        {"z_num1-50", "杀和值的公式取值超出0至2000，不能使用！"},
        {"z_hz+(", "杀和值的公式有误或无权使用！"},
        {"", "杀和值的公式有误或无权使用！"},
    };
    for (const base_case& c : bases) {
        if (c.message.empty())
            EXPECT_EQ(base_formula_values(*work_dm, c.formula, "杀和值"),
                      formula_values_per_record(*work_dm, c.formula));
        else
            EXPECT_EQ(thrown_message([&] { base_formula_values(*work_dm, c.formula, "杀和值"); }), c.message)
                << c.formula;
    }
    // Cases that threw along the way must have restored the cursor as well.
    EXPECT_EQ(cursor_now(), before);
}

TEST(magic_backtest, runs_split_over_workers_equal_one_run) {
    create_formula_engine();
    use_fc3d_history(300);
    work_dm->set_rec_no(77);
    const cursor_state before = cursor_now();
    const std::vector<tdm_rec> records = records_of(*work_dm);
    const int32_t start = work_dm->record(1).fields[0];
    const std::vector<int32_t> schemes = scheme_range(3, 9);
    // Binds everything but the schemes and the progress callback, so one loop can split both kinds
    // of back-test.
    struct split_case {
        const char* name;
        magic_scheme_run run;
    } cases[] = {
        {"dan", [&](const std::vector<int32_t>& s,
                    const magic_progress& p) { return run_dan_groups(*work_dm, start, 4, s, true, p); }},
        {"break", [&](const std::vector<int32_t>& s,
                      const magic_progress& p) { return run_break_groups(*work_dm, start, s, p); }},
    };
    for (const split_case& c : cases)
        for (int threads : {1, 3}) {
            // Seven schemes do not divide evenly over three workers, so the merged result shows
            // whether the parts are joined in scheme order.
            const magic_run whole = c.run(schemes, {});
            walk_control control;
            std::atomic<int32_t> rows_done{0};
            const magic_run split =
                run_schemes_on_workers(threads, schemes, c.run, control, nullptr, rows_done);
            EXPECT_FALSE(split.stopped) << c.name;
            // Progress counts a row once for each scheme, the prediction included: 301 rows times
            // 7 schemes is 2107.
            EXPECT_EQ(rows_done.load(), int32_t(whole.rows.size() * schemes.size())) << c.name;
            ASSERT_EQ(split.rows.size(), whole.rows.size()) << c.name;
            for (size_t i = 0; i < whole.rows.size(); ++i) {
                EXPECT_EQ(split.rows[i].period, whole.rows[i].period);
                EXPECT_EQ(split.rows[i].draw, whole.rows[i].draw);
                EXPECT_EQ(split.rows[i].groups, whole.rows[i].groups) << c.name << " " << i;
                EXPECT_EQ(split.rows[i].hits, whole.rows[i].hits);
                EXPECT_EQ(split.rows[i].right, whole.rows[i].right);
            }
            // Statistics follow the order of the scheme list, not the order in which workers
            // finish.
            for (size_t b = 0; b < schemes.size(); ++b) {
                EXPECT_EQ(split.stats[b].right, whole.stats[b].right);
                EXPECT_EQ(split.stats[b].longest_wrong, whole.stats[b].longest_wrong);
            }
            EXPECT_EQ(cursor_now(), before);
            EXPECT_TRUE(same_records(records_of(*work_dm), records));
        }

    // A stop after ten rows: the rows every scheme reached stay, without a prediction row.
    walk_control control;
    std::atomic<int32_t> rows_done{0};
    const magic_run stopped = run_schemes_on_workers(
        1, schemes,
        [&](const std::vector<int32_t>& s, const magic_progress& p) {
            // Wraps the progress callback handed in by the worker: cancelling takes effect through
            // its return value, and it also does the counting, so it must still be called and its
            // answer passed on.
            return run_dan_groups(*work_dm, start, 3, s, false, [&](int32_t done, int32_t total) {
                if (done == 10)
                    control.cancel = true;
                return p(done, total);
            });
        },
        control, nullptr, rows_done);
    EXPECT_TRUE(stopped.stopped);
    EXPECT_FALSE(stopped.has_prediction());
    // An upper bound, as the row on which the stop is noticed need not be kept.
    EXPECT_LE(stopped.rows.size(), 10u);
    EXPECT_EQ(stopped.period_rows(), int32_t(stopped.rows.size()));
    EXPECT_EQ(stopped.stats.size(), schemes.size());
    EXPECT_EQ(cursor_now(), before);
    EXPECT_TRUE(same_records(records_of(*work_dm), records));
}

TEST(magic_formulas_file, created_with_four_sums_and_a_missing_line_is_empty) {
    const std::string dir = testing::TempDir() + "magic_gs_file/";
    std::filesystem::create_directories(dir);
    const std::string path = dir + "usinggs.mug";
    // A file left by an earlier run would hide the creation of the default one.
    std::filesystem::remove(path);
    load_magic_gs(path);
    EXPECT_EQ(magic_gs, (std::array<std::string, 4>{"z_hz", "z_hz", "z_hz", "z_hz"}));
    EXPECT_EQ(read_file_bytes(path), "z_hz\r\nz_hz\r\nz_hz\r\nz_hz\r\n");
    // The file holds GBK text, so the name in Chinese checks the conversion back to UTF-8. Lines
    // three and four are absent and load as empty, not as the default formula.
    write_file_atomic(path, utf8_to_gbk("z_num1\r\n和值\r\n"));
    load_magic_gs(path);
    EXPECT_EQ(magic_gs, (std::array<std::string, 4>{"z_num1", "和值", "", ""}));
    save_magic_gs(path, {"a", "b", "c", "d"});
    EXPECT_EQ(read_file_bytes(path), "a\r\nb\r\nc\r\nd\r\n");
    magic_gs = {};
}
