// One runner for the work of back-tests and searches that splits over threads. Tasks are numbered
// 0..count-1 and handed out in that order; each worker binds a private copy of the working table
// through work_dm and takes over the starting thread's formula state (formula_thread_state), so a
// task computes exactly what it would on the window thread. A task writes its result into its own
// slot, so results read in index order are those of the single-threaded run. The threads are the
// program's one pool, kept between runs; a run started inside a task runs on that task's thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

// Shared between the starting thread and the workers of one run.
struct walk_control {
    std::atomic<bool> cancel{false};   // set by the caller: no further task starts
    std::atomic<int64_t> done{0};      // tasks finished so far
    std::atomic<bool> finished{false}; // every worker has returned
};

// Waits on the starting thread until control.finished; an interface keeps painting meanwhile and
// may set control.cancel. Without one the caller blocks.
using walk_wait_hook = std::function<void(walk_control&)>;

// task(i, worker) for i = 0..count-1, worker the index 0..threads-1 of the thread that runs it
// (for per-worker caches). threads <= 1 runs every task on the calling thread over work_dm
// itself. A task that raises stops the tasks after it from starting; once every started task is
// done, the error of the lowest-numbered failing task is raised here. Returns false when the run
// was cancelled (some tasks then never ran).
bool run_ordered_tasks(int threads, int32_t count, const std::function<void(int32_t task, int worker)>& task,
                       walk_control* control = nullptr, const walk_wait_hook& wait = nullptr);

// The same for tasks that read neither the working table nor the formula engine's state: no
// table copies, and the calling thread takes tasks too (worker threads - 1). The first error in
// task order is raised here.
void run_plain_tasks(int threads, int32_t count, const std::function<void(int32_t task, int worker)>& task);

// Threads a run uses by default: every core.
int default_worker_threads();
