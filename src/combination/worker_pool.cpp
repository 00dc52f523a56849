#include "combination/worker_pool.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "core/globals.h"
#include "formula/globals.h"

int zq_default_threads() {
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

void run_zq_workers(int threads, int32_t task_count, const zq_state& st, const past_draw_set& history,
                    zq_walk_control& control, std::atomic<int32_t>& stop_before,
                    const std::function<void(int32_t, const zq_kernel&)>& task, const zq_wait_hook& wait) {
    threads = std::max(1, std::min(threads, std::max(task_count, 1)));
    // The window thread's formula context, handed to every worker.
    const formula_thread_state context;
    // The copies are made here: copying moves the source's cursor, which no worker may race. Each
    // copy first holds the whole table, the records cut off into spare_dm included, because the
    // window thread compiled the formulas before the cut: the compiler reads a name's value at the
    // current record, which a table cut back to the earliest period does not have.
    const int32_t kept = work_dm->record_count();
    const int32_t compile_at = work_dm->rec_no();
    std::vector<std::unique_ptr<t_s_dm>> tables;
    for (int i = 0; i < threads; ++i) {
        tables.push_back(std::make_unique<t_s_dm>());
        t_s_dm& copy = *tables.back();
        work_dm->copy_to(copy);
        for (int32_t n = 1; n <= spare_dm->record_count(); ++n)
            copy.insert_record(copy.record_count() + 1, spare_dm->record(n));
        copy.set_rec_no(compile_at >= 1 && compile_at <= kept ? compile_at : copy.record_count());
    }
    // After compiling, a worker's table is cut back to exactly the rows the window thread kept.
    const auto cut_back = [kept](t_s_dm& table) {
        if (kept == 0) {
            table.reset();
            return;
        }
        table.set_record_count(kept);
        table.set_rec_no(kept);
    };
    std::atomic<int32_t> next{0};
    std::atomic<int> running{threads};
    std::mutex error_lock;
    std::exception_ptr setup_error;
    control.finished = false;

    auto worker = [&](t_s_dm* table) {
        work_dm = table;
        context.bind();
        try {
            const zq_owned_trees trees;
            cut_back(*table);
            const zq_kernel kernel(st, history, trees.trees());
            for (;;) {
                const int32_t i = next.fetch_add(1);
                if (i >= task_count || i >= stop_before.load() ||
                    control.cancel.load(std::memory_order_relaxed))
                    break;
                task(i, kernel);
            }
        } catch (...) {
            // The trees compiled on the window thread; a worker that cannot compile them fails
            // the whole run before any of its tasks.
            const std::lock_guard lock(error_lock);
            if (!setup_error)
                setup_error = std::current_exception();
            stop_before = 0;
        }
        if (running.fetch_sub(1) == 1)
            control.finished = true;
    };
    std::vector<std::jthread> pool;
    for (int i = 0; i < threads; ++i)
        pool.emplace_back(worker, tables[static_cast<size_t>(i)].get());
    if (wait)
        wait(control);
    for (std::jthread& t : pool)
        t.join();
    control.finished = true;
    if (setup_error)
        std::rethrow_exception(setup_error);
}
