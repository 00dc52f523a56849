// The filter's workers on the program's worker runner (formula/walks/worker_runner.h): each worker
// thread compiles its own trees as the window thread did (on the whole table, before the history
// was cut back to the filter period: spare_dm holds the records cut off), then cuts its copy of
// the table to work_dm's records and runs tasks by index, in any order, over its own kernel;
// callers merge the tasks' results in index order. A run on one thread keeps to the calling thread
// and the trees the window thread compiled.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

#include "combination/filter_kernel.h"
#include "formula/walks/worker_runner.h"

// Shared between the window thread and the workers of one run: the runner's cancel and finished,
// and the candidates tested so far over all workers.
struct zq_walk_control : walk_control {
    std::atomic<int64_t> walked{0};
};

// Waits on the window thread until control.finished; the interface keeps its window painting
// and may set control.cancel. Without one the caller blocks.
using zq_wait_hook = std::function<void(zq_walk_control&)>;

// Runs task(i, kernel) for i = 0..task_count-1 on threads workers and returns when all are done.
// Tasks at or after stop_before (which tasks may lower) are not started. An error of a worker's
// set-up is raised here; errors inside a task are the task's to keep.
void run_zq_workers(int threads, int32_t task_count, const zq_state& st, const past_draw_set& history,
                    zq_walk_control& control, std::atomic<int32_t>& stop_before,
                    const std::function<void(int32_t, const zq_kernel&)>& task, const zq_wait_hook& wait);

// Threads a run uses by default: every core.
int zq_default_threads();
