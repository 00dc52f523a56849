#include "formula/walks/worker_runner.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "core/globals.h"
#include "formula/globals.h"

int default_worker_threads() {
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

bool run_ordered_tasks(int threads, int32_t count, const std::function<void(int32_t, int)>& task,
                       walk_control* control, const walk_wait_hook& wait) {
    walk_control own;
    walk_control& ctl = control ? *control : own;
    ctl.finished = false;
    threads = std::max(1, std::min(threads, std::max(count, 1)));

    std::atomic<int32_t> next{0};
    std::atomic<int32_t> stop_before{count}; // lowered to the first failing task
    std::mutex error_lock;
    int32_t error_task = count;
    std::exception_ptr error;

    auto run_tasks = [&](int worker) {
        for (;;) {
            if (ctl.cancel.load(std::memory_order_relaxed))
                break;
            const int32_t i = next.fetch_add(1);
            if (i >= stop_before.load())
                break;
            try {
                task(i, worker);
            } catch (...) {
                const std::lock_guard lock(error_lock);
                if (i < error_task) {
                    error_task = i;
                    error = std::current_exception();
                    stop_before = i;
                }
            }
            ctl.done.fetch_add(1, std::memory_order_relaxed);
        }
    };

    if (threads == 1) {
        run_tasks(0);
        ctl.finished = true;
    } else {
        const formula_thread_state state;
        // The copies are made here: copying moves the source's cursor, which no worker may race;
        // the cursor's flags are put back as they were.
        const t_s_dm::cursor_mark mark = work_dm->mark_cursor();
        std::vector<std::unique_ptr<t_s_dm>> tables;
        for (int i = 0; i < threads; ++i) {
            tables.push_back(std::make_unique<t_s_dm>());
            work_dm->copy_to(*tables.back());
        }
        work_dm->restore_cursor(mark);
        std::atomic<int> running{threads};
        std::vector<std::jthread> pool;
        for (int w = 0; w < threads; ++w)
            pool.emplace_back([&, w] {
                work_dm = tables[static_cast<size_t>(w)].get();
                state.bind();
                run_tasks(w);
                if (running.fetch_sub(1) == 1)
                    ctl.finished = true;
            });
        if (wait)
            wait(ctl);
        for (std::jthread& t : pool)
            t.join();
        ctl.finished = true;
    }
    if (error)
        std::rethrow_exception(error);
    return !ctl.cancel.load() || next.load() >= count;
}
