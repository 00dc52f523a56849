#include <atomic>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/globals.h"
#include "formula/globals.h"
#include "formula/walks/formula_columns.h"
#include "formula/walks/period_walk.h"
#include "formula/walks/worker_runner.h"
#include "history_fixture.h"

namespace {

class worker_runner_test : public ::testing::Test {
protected:
    void SetUp() override {
        create_formula_engine();
        use_layout(keno_layout);
        fill_work_dm_from_csv("kl8/kuaile8.csv", 300);
        work_dm->set_rec_no(120);
    }
};

// Texts of both languages, failing ones among them: a name that is no indicator, an interpreter
// syntax error, a division by zero on some rows.
const std::vector<std::string> texts = {
    "ref(z_hw,1)",       "[q]z_hw%7",   "z_num1*3+ref(z_num2,2)",
    "no_such_zb+1",      "[q]((",       "100/(z_num1%5)",
    "[q]100/(z_num1%5)", "ref(z_hw,1)", "(37*ref(z_hw,1)+11*ref(z_hw,2)+5)%80+1",
};

} // namespace

TEST_F(worker_runner_test, columns_on_every_core_equal_the_single_threaded_run) {
    const cursor_state before = cursor_now();
    const std::vector<formula_column> one = evaluate_formula_columns(texts, 50, 200, 1);
    EXPECT_EQ(cursor_now(), before);
    for (int threads : {2, 3, 8}) {
        walk_control control;
        const std::vector<formula_column> many = evaluate_formula_columns(texts, 50, 200, threads, &control);
        EXPECT_EQ(cursor_now(), before);
        ASSERT_EQ(many.size(), one.size());
        for (size_t i = 0; i < one.size(); ++i) {
            EXPECT_EQ(many[i].values, one[i].values) << texts[i];
            EXPECT_EQ(many[i].last_failed_row, one[i].last_failed_row) << texts[i];
            EXPECT_EQ(many[i].last_message, one[i].last_message) << texts[i];
        }
        EXPECT_TRUE(control.finished);
        // Progress counts the distinct texts: the two equal ones are evaluated once.
        EXPECT_EQ(control.done, static_cast<int64_t>(texts.size()) - 1);
    }
    EXPECT_EQ(one[3].last_failed_row, 199);
    EXPECT_EQ(one[3].values[0], 1);
    EXPECT_EQ(one[4].last_failed_row, 199);
    EXPECT_FALSE(one[4].last_message.empty());
    EXPECT_EQ(one[0].last_failed_row, -1);
}

TEST_F(worker_runner_test, the_first_error_in_task_order_is_raised_and_every_task_ran_in_its_slot) {
    for (const bool plain : {false, true})
        for (int threads : {1, 4}) {
            std::vector<int> done(100, 0);
            const auto task = [&](int32_t i, int) {
                done[static_cast<size_t>(i)] = 1;
                if (i == 37 || i == 60)
                    throw std::runtime_error("task " + std::to_string(i));
            };
            try {
                if (plain)
                    run_plain_tasks(threads, 100, task);
                else
                    run_ordered_tasks(threads, 100, task);
                ADD_FAILURE() << "no error raised";
            } catch (const std::runtime_error& e) {
                EXPECT_EQ(std::string(e.what()), "task 37");
            }
            for (int i = 0; i <= 37; ++i)
                EXPECT_EQ(done[static_cast<size_t>(i)], 1) << i;
        }
}

// The sum of column c of records 1..rows of the table the calling thread sees.
int64_t column_sum(int c, int32_t rows) {
    int64_t s = 0;
    for (int32_t r = 1; r <= rows; ++r)
        s += work_dm->record(r).fields[c];
    return s;
}

// The threads are kept between runs: runs after runs, a run started inside a task, and a run
// started while another one waits (as a window's event loop may) all give the single-threaded
// result, each worker reading a copy of the caller's table.
// Plain runs one after another, some far shorter than waking a thread: every task runs once, in
// its run, on one of that run's workers, and a thread that wakes late never runs a task of a run
// already over.
TEST_F(worker_runner_test, plain_runs_in_a_row_run_each_task_once_on_their_own_workers) {
    for (int run = 0; run < 300; ++run) {
        const int threads = 1 + run % 5;
        const int32_t count = run % 3 == 0 ? 1 + run % 7 : 200;
        std::vector<std::atomic<int>> times(static_cast<size_t>(count));
        std::atomic<bool> caller_took_part{false};
        std::atomic<bool> bad_worker{false};
        const std::thread::id caller = std::this_thread::get_id();
        run_plain_tasks(threads, count, [&](int32_t i, int worker) {
            times[static_cast<size_t>(i)].fetch_add(1);
            if (worker < 0 || worker >= threads)
                bad_worker = true;
            if (std::this_thread::get_id() == caller)
                caller_took_part = true;
        });
        for (int32_t i = 0; i < count; ++i)
            ASSERT_EQ(times[static_cast<size_t>(i)].load(), 1) << "run " << run << " task " << i;
        EXPECT_FALSE(bad_worker) << run;
        if (threads == 1)
            EXPECT_TRUE(caller_took_part) << run;
    }
}

TEST_F(worker_runner_test, kept_threads_give_the_single_threaded_result_in_every_way_a_run_starts) {
    const t_s_dm* const callers = work_dm;
    const int32_t rows = work_dm->record_count();
    std::vector<int64_t> expected(20);
    for (int c = 0; c < 20; ++c)
        expected[static_cast<size_t>(c)] = column_sum(c + 1, rows);
    const cursor_state before = cursor_now();

    for (int round = 0; round < 3; ++round) {
        std::vector<int64_t> sums(20, -1);
        std::vector<int64_t> inner(20, -1);
        std::vector<int> on_copy(20, 0);
        run_ordered_tasks(8, 20, [&](int32_t i, int) {
            on_copy[static_cast<size_t>(i)] = work_dm != callers && work_dm->record_count() == rows;
            sums[static_cast<size_t>(i)] = column_sum(i + 1, rows);
            std::vector<int64_t> parts(4, 0);
            run_ordered_tasks(4, 4, [&](int32_t k, int) {
                for (int32_t r = k + 1; r <= rows; r += 4)
                    parts[static_cast<size_t>(k)] += work_dm->record(r).fields[i + 1];
            });
            inner[static_cast<size_t>(i)] = parts[0] + parts[1] + parts[2] + parts[3];
        });
        EXPECT_EQ(sums, expected) << "round " << round;
        EXPECT_EQ(inner, expected) << "round " << round;
        EXPECT_EQ(on_copy, std::vector<int>(20, 1)) << "round " << round;
        EXPECT_EQ(cursor_now(), before);
    }

    std::vector<int64_t> outer(20, -1), nested(20, -1);
    walk_control control;
    run_ordered_tasks(
        4, 20, [&](int32_t i, int) { outer[static_cast<size_t>(i)] = column_sum(i + 1, rows); }, &control,
        [&](walk_control& c) {
            run_ordered_tasks(
                4, 20, [&](int32_t i, int) { nested[static_cast<size_t>(i)] = column_sum(i + 1, rows); });
            while (!c.finished)
                std::this_thread::yield();
        });
    EXPECT_EQ(outer, expected);
    EXPECT_EQ(nested, expected);
    EXPECT_TRUE(control.finished);
    EXPECT_EQ(work_dm, callers);
}

TEST_F(worker_runner_test, a_cancelled_run_reports_it) {
    walk_control control;
    control.cancel = true;
    EXPECT_FALSE(run_ordered_tasks(
        4, 10, [](int32_t, int) {}, &control));
    EXPECT_TRUE(evaluate_formula_columns(texts, 1, 10, 4, &control).empty());
}

TEST_F(worker_runner_test, a_period_walk_appends_the_prediction_record_and_leaves_the_table_as_found) {
    const cursor_state before = cursor_now();
    const int32_t count = work_dm->record_count();
    const int32_t start = work_dm->record(count - 9).fields[0];
    {
        const period_walk walk(*work_dm, start);
        EXPECT_EQ(walk.first_rec(), count - 9);
        EXPECT_EQ(walk.period_rows(), 10);
        EXPECT_EQ(walk.rows(), 11);
        EXPECT_EQ(work_dm->record(count + 1).fields[0], PREDICT_QH);
    }
    EXPECT_EQ(work_dm->record_count(), count);
    EXPECT_EQ(cursor_now(), before);
    // A period the table does not hold is refused before anything changes.
    EXPECT_THROW(period_walk(*work_dm, 1), range_error);
    EXPECT_THROW(period_walk(*work_dm, PREDICT_QH), range_error);
    EXPECT_EQ(work_dm->record_count(), count);
    EXPECT_EQ(cursor_now(), before);
}
