/*
 * Compares filter runs on several worker counts with a run at threads = 0, which serves as the
 * reference. Rows, their order, the cap and the error text must be the same, so that the thread
 * count changes nothing the user sees. Conditions come from seeds or are chosen to hit one hard
 * case: an error, a full table, a cancelled walk or an empty history. Results and conditions live
 * in globals, so each run has to start from a known state, and rows are copied out before the next
 * run overwrites them.
 */
#include <filesystem>
#include <random>
#include <thread>

#include "combination/custom_conditions.h"
#include "combination/filter_run.h"
#include "combination/globals.h"
#include "core/globals.h"
#include "core/text/atomic_file.h"
#include "workbench_fixture.h"

namespace {

class parallel_test : public workbench_test {
public:
    // Random pool, fixed numbers, groups and formula conditions from a seed.
    void random_conditions(std::mt19937& rng, bool raising) {
        // Both ends are included. All choices come from the one generator passed in, so a seed
        // that fails can be repeated.
        auto roll = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
        std::vector<int> pool;
        // Each number is kept in three cases out of four.
        for (int n = 1; n <= main_max; ++n)
            if (roll(0, 3) > 0)
                pool.push_back(n);
        set_zq_marks(zh_zq.zq_selectable, pool, -1);
        // In about one run out of three a number is fixed. It is drawn from the pool, since it is
        // used as an index into the marks and should also be playable.
        if (roll(0, 2) == 0)
            zh_zq.zq_fixed[static_cast<size_t>(
                pool[static_cast<size_t>(roll(0, static_cast<int>(pool.size()) - 1))])] = 1;
        for (int g = roll(0, 2); g > 0; --g)
            add_number_group({roll(1, main_max), roll(1, main_max), roll(1, main_max)}, {0, 1}, roll(0, 1));
        if (roll(0, 1))
            add_tail_group({roll(0, 9), roll(0, 9)}, {0, 1, 2}, static_cast<uint8_t>(roll(0, 1)), roll(0, 1));
        add_custom("(z_num1+z_num2)%" + std::to_string(roll(2, 5)), {0, 1}, roll(0, 1));
        if (roll(0, 1))
            add_advanced("z_num2-z_num1-" + std::to_string(roll(1, 4)), roll(0, 1));
        // The comma joins both calls under the one if. As two statements, the second would
        // overwrite the accepted values of the last condition in runs without the raising formula
        // too.
        if (raising)
            add_custom("1000/(z_num3-" + std::to_string(roll(10, 30)) + ")", {}, false),
                zh_selfzb.node(zh_selfzb.count).values = {-1000, 1000, 0, 1, -1, 2, -2};
        zh_zq.cb_nothistory = roll(0, 1);
        zh_zq.cb_notequaldist = roll(0, 1);
        zh_zq.cb_rcnumlimit = roll(0, 1);
        // The lower end is 0 or 1 and the upper 1 to 3, so the range is never reversed.
        zh_zq.combo_rcnum_from = std::to_string(roll(0, 1));
        zh_zq.combo_rcnum_to = std::to_string(roll(1, 3));
    }

    struct outcome {
        std::vector<std::string> rows;
        bool capped = false;
        std::string error;
    };
    outcome run(int threads) {
        // A run that fails at its first candidate leaves the earlier results in place. Without
        // this reset they would be taken for rows of the failed run.
        zh_result_count = 0;
        outcome o;
        zq_run_config config;
        config.threads = threads;
        try {
            o.capped = run_zq_filter(zh_zq, false, {}, config).walk.capped;
        } catch (const engine_error& e) {
            o.error = e.what();
        }
        // Also read after an error, so the rows stored before the raise are compared as well.
        o.rows = result_rows(main_count);
        return o;
    }
};

TEST_F(parallel_test, many_threads_give_the_rows_of_one) {
    int errors = 0;
    for (unsigned seed = 1; seed <= 24; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        use_kind({5, 0, 1, 30, 0, 0});
        fill_seeded_history(60, 5, 30, seed);
        zh_zq.cb_glqh = std::to_string(2020001 + 40 + static_cast<int>(seed));
        zh_funcparts.clear();
        random_conditions(rng, seed % 3 == 0);
        const outcome one = run(0);
        // The count follows the seed from 1 to 8: seed 7 uses 8 threads and seed 8 uses 1. Every
        // third seed adds the raising formula.
        const outcome many = run(1 + static_cast<int>(seed % 8));
        errors += !one.error.empty();
        EXPECT_EQ(one.error, many.error);
        EXPECT_EQ(one.rows.size(), many.rows.size());
        EXPECT_TRUE(one.rows == many.rows);
        EXPECT_EQ(work_dm->record_count(), 60);
    }
    EXPECT_GT(errors, 0); // the raising formula was met at least once
}

TEST_F(parallel_test, the_cap_falls_on_the_same_row) {
    use_kind({7, 0, 1, 40, 0, 0});
    fill_seeded_history(30, 7, 40, 9);
    // The sets starting with 01 pass, as 1%3 = 1, and there are C(39,6) = 3,262,623 of them. The
    // table is therefore full before the walk reaches 02.
    add_custom("z_num1%3", {0, 1}); // C(40,7) = 18.6 million; about two thirds pass
    const outcome one = run(0);
    const outcome many = run(8);
    EXPECT_TRUE(one.capped);
    EXPECT_TRUE(many.capped);
    EXPECT_TRUE(one.rows == many.rows);
}

TEST_F(parallel_test, a_cancelled_walk_keeps_a_prefix_of_the_rows) {
    use_kind({5, 0, 1, 40, 0, 0});
    fill_seeded_history(30, 5, 40, 4);
    add_custom("z_num1%2", {1});
    const outcome full = run(0);
    zq_run_hooks hooks;
    hooks.wait_for_workers = [](zq_walk_control& control) {
        // Waiting for 50,000 of the C(40,5) = 658,008 candidates makes sure there is something to
        // keep and something left to cut. Testing finished as well prevents an endless wait if the
        // walk ends sooner.
        while (!control.finished && control.walked.load() < 50000)
            std::this_thread::yield();
        control.cancel = true;
    };
    zq_run_config config;
    config.threads = 4;
    // The full run left its rows in the table. They are cleared so the prefix below can only come
    // from the cancelled run.
    zh_result_count = 0;
    const zq_run_report report = run_zq_filter(zh_zq, false, hooks, config);
    EXPECT_TRUE(report.walk.cancelled);
    const std::vector<std::string> rows = result_rows(5);
    ASSERT_LT(rows.size(), full.rows.size());
    EXPECT_TRUE(std::equal(rows.begin(), rows.end(), full.rows.begin()));
    EXPECT_EQ(log.texts.size(), 1u);
    EXPECT_EQ(work_dm->record_count(), 30);
}

TEST_F(parallel_test, the_earliest_period_gives_the_rows_of_one_thread_on_every_thread_count) {
    // Cut back to the first stored period, the history is empty: the compiler still needs a record
    // to read a name's value at, on the workers as on the window thread.
    struct step_outcome {
        std::vector<std::string> rows, continued;
        std::string report, error;
    };
    auto run_all = [this](int threads) {
        use_kind({4, 0, 1, 14, 0, 0});
        fill_seeded_history(12, 4, 14, 7);
        zh_zq.cb_glqh = "2020001";
        add_custom("z_hz%3", {0, 1});
        add_advanced("z_num2-z_num1-1");
        add_catalogue_entry("首号", "z_num1", {1, 2, 3, 4}, true);
        std::filesystem::create_directories(app_dir + "database");
        step_outcome o;
        zq_run_config config;
        config.threads = threads;
        try {
            EXPECT_TRUE(run_zq_filter(zh_zq, false, {}, config).ran);
            o.rows = result_rows(4);
            // Exactly one of 1, 2 and 3 must be in a set. This has to remove some rows, or the
            // continue filter would be compared on unchanged data; the assertion on the sizes
            // below checks that.
            add_number_group({1, 2, 3}, {1});
            EXPECT_TRUE(run_zq_contfilter(zh_zq, {}, config).ran);
            o.continued = result_rows(4);
            o.report = read_file_bytes(run_removal_report(zh_zq, {}, config));
        } catch (const engine_error& e) {
            o.error = e.what();
        }
        EXPECT_EQ(work_dm->record_count(), 12);
        return o;
    };
    const step_outcome one = run_all(0);
    EXPECT_EQ(one.error, "");
    ASSERT_FALSE(one.rows.empty());
    ASSERT_LT(one.continued.size(), one.rows.size());
    ASSERT_FALSE(one.report.empty());
    for (int threads : {1, 2, 8}) {
        SCOPED_TRACE("threads " + std::to_string(threads));
        // Starts each thread count from a fresh fixture, since run_all adds its conditions again
        // and they would pile up. The pair stays balanced with the SetUp and TearDown that the
        // framework calls itself.
        TearDown();
        SetUp();
        const step_outcome many = run_all(threads);
        EXPECT_EQ(many.error, "");
        EXPECT_TRUE(many.rows == one.rows);
        EXPECT_TRUE(many.continued == one.continued);
        EXPECT_EQ(many.report, one.report);
    }
}

TEST_F(parallel_test, a_run_that_fails_at_its_first_candidate_keeps_the_earlier_results) {
    for (int threads : {0, 1, 2, 8}) {
        SCOPED_TRACE("threads " + std::to_string(threads));
        use_kind({3, 0, 1, 9, 0, 0});
        fill_seeded_history(10, 3, 9, 5);
        set_result_rows({{4, 5, 6}, {7, 8, 9}});
        // Each pass adds the condition again, so the one from the pass before is dropped.
        zh_selfzb.count = 0;
        add_custom("100/(z_num1-1)", {1}); // the first candidate 01 02 03 divides by zero
        zq_run_config config;
        config.threads = threads;
        EXPECT_THROW(run_zq_filter(zh_zq, false, {}, config), zero_divide_error);
        // Nothing had passed when the error came, so the old rows and their width stay. A run that
        // raises after some sets have passed leaves those sets in the table instead.
        EXPECT_EQ(result_rows(3), (std::vector<std::string>{"04 05 06", "07 08 09"}));
        EXPECT_EQ(zh_result_numbers, 3);
        EXPECT_EQ(work_dm->record_count(), 10);
    }
}

} // namespace
