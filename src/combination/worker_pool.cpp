#include "combination/worker_pool.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "core/globals.h"

int zq_default_threads() {
    return default_worker_threads();
}

namespace {

// What one worker evaluates with: its trees and the kernel over them.
struct zq_worker {
    std::optional<zq_owned_trees> own;
    zq_cond_trees table;
    std::optional<zq_kernel> kernel;
};

} // namespace

void run_zq_workers(int threads, int32_t task_count, const zq_state& st, const past_draw_set& history,
                    zq_walk_control& control, std::atomic<int32_t>& stop_before,
                    const std::function<void(int32_t, const zq_kernel&)>& task, const zq_wait_hook& wait) {
    threads = std::max(1, std::min(threads, std::max(task_count, 1)));
    const std::thread::id window_thread = std::this_thread::get_id();
    // The runner's copy holds the records kept; a worker adds the records cut off and places the
    // cursor where the window thread compiled: the compiler reads a name's value at the current
    // record, which a table cut back to the earliest period does not have.
    const int32_t kept = work_dm->record_count();
    const int32_t compile_at = work_dm->rec_no();
    std::vector<std::unique_ptr<zq_worker>> workers(static_cast<size_t>(threads));

    const auto prepare = [&](zq_worker& w) {
        if (std::this_thread::get_id() == window_thread) {
            w.table = table_trees();
            w.kernel.emplace(st, history, w.table);
            return;
        }
        t_s_dm& copy = *work_dm;
        for (int32_t n = 1; n <= spare_dm->record_count(); ++n)
            copy.insert_record(copy.record_count() + 1, spare_dm->record(n));
        copy.set_rec_no(compile_at >= 1 && compile_at <= kept ? compile_at : copy.record_count());
        w.own.emplace();
        // After compiling, the copy is cut back to exactly the rows the window thread kept.
        if (kept == 0) {
            copy.reset();
        } else {
            copy.set_record_count(kept);
            copy.set_rec_no(kept);
        }
        w.kernel.emplace(st, history, w.own->trees());
    };

    run_ordered_tasks(
        threads, task_count,
        [&](int32_t i, int worker) {
            if (i >= stop_before.load())
                return;
            std::unique_ptr<zq_worker>& w = workers[static_cast<size_t>(worker)];
            if (!w) {
                try {
                    w = std::make_unique<zq_worker>();
                    prepare(*w);
                } catch (...) {
                    // The trees compiled on the window thread; a worker that cannot compile them
                    // fails the whole run before any of its tasks.
                    stop_before = 0;
                    w.reset();
                    throw;
                }
            }
            task(i, *w->kernel);
        },
        &control, wait ? walk_wait_hook([&](walk_control&) { wait(control); }) : walk_wait_hook());
}
