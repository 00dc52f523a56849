#include "formula/walks/worker_runner.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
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

namespace {

// Set on the threads of the pool, so a run started from inside a task stays on its thread.
thread_local bool on_pool_thread = false;

// The program's worker threads, started on the first run that needs them and kept until exit: a
// search that runs thousands of short batches pays for waking its threads, not for starting them.
// Each thread keeps its own table for the copies of the working table. One run at a time uses the
// pool; a run that finds it busy starts threads of its own for that run.
class worker_pool {
public:
    static worker_pool& instance() {
        static worker_pool pool;
        return pool;
    }

    ~worker_pool() {
        {
            const std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        for (std::thread& t : threads)
            t.join();
    }

    // Taken by the run that uses the pool; false when another run holds it (also one started on
    // the same thread while it waits, from a window's event loop).
    bool try_claim() { return !claimed.exchange(true); }
    void release() { claimed = false; }

    // Runs body(w, table) for w = 0..width-1 on the pool's threads, table that thread's own, and
    // returns when every call has returned. while_running runs on the calling thread meanwhile.
    // With sharing, a thread that wakes only after while_running has returned skips its call:
    // for bodies that take their work from a common store that while_running empties too, so a
    // busy machine's late threads do not hold the run up.
    template <class WhileRunning>
    void run(int width, const std::function<void(int, t_s_dm&)>& body, const WhileRunning& while_running,
             bool sharing = false) {
        {
            const std::lock_guard lock(mutex);
            while (static_cast<int>(threads.size()) < width) {
                tables.push_back(std::make_unique<t_s_dm>());
                threads.emplace_back(&worker_pool::serve, this, static_cast<int>(threads.size()));
            }
            job = &body;
            job_width = width;
            running = sharing ? 0 : width;
            job_sharing = sharing;
            job_closed = false;
            ++generation;
        }
        wake.notify_all();
        // The calls use the caller's frame: they must have returned before anything leaves it.
        const auto join = [this] {
            std::unique_lock lock(mutex);
            job_closed = true;
            idle.wait(lock, [this] { return running == 0; });
            job = nullptr;
        };
        try {
            while_running();
        } catch (...) {
            join();
            throw;
        }
        join();
    }

private:
    worker_pool() = default;

    void serve(int index) {
        on_pool_thread = true;
        uint64_t seen = 0;
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [&] { return stopping || generation != seen; });
            if (stopping)
                return;
            seen = generation;
            if (index >= job_width || job_closed)
                continue;
            if (job_sharing)
                ++running;
            const std::function<void(int, t_s_dm&)>& body = *job;
            t_s_dm& table = *tables[static_cast<size_t>(index)];
            lock.unlock();
            body(index, table);
            lock.lock();
            if (--running == 0)
                idle.notify_all();
        }
    }

    std::atomic<bool> claimed{false};
    std::mutex mutex;
    std::condition_variable wake, idle;
    std::vector<std::thread> threads;
    std::vector<std::unique_ptr<t_s_dm>> tables;
    const std::function<void(int, t_s_dm&)>* job = nullptr;
    int job_width = 0;
    bool job_sharing = false;
    bool job_closed = false; // the caller no longer waits for calls not yet begun
    int running = 0;
    uint64_t generation = 0;
    bool stopping = false;
};

// body(w, table) on width threads started for this run only, each with a table of its own.
template <class WhileRunning>
void run_on_own_threads(int width, const std::function<void(int, t_s_dm&)>& body,
                        const WhileRunning& while_running) {
    std::vector<std::unique_ptr<t_s_dm>> tables;
    std::vector<std::jthread> pool;
    for (int w = 0; w < width; ++w) {
        tables.push_back(std::make_unique<t_s_dm>());
        pool.emplace_back([&body, w, &table = *tables.back()] {
            on_pool_thread = true;
            body(w, table);
        });
    }
    while_running();
    for (std::jthread& t : pool)
        t.join();
}

// body on width threads of the pool, or on threads of its own when another run holds the pool.
template <class WhileRunning>
void run_on_threads(int width, const std::function<void(int, t_s_dm&)>& body,
                    const WhileRunning& while_running, bool sharing) {
    worker_pool& pool = worker_pool::instance();
    if (!pool.try_claim()) {
        run_on_own_threads(width, body, while_running);
        return;
    }
    struct release_at_end {
        worker_pool& pool;
        ~release_at_end() { pool.release(); }
    } release{pool};
    pool.run(width, body, while_running, sharing);
}

} // namespace

namespace {

// The runner; with_tables false leaves out the table copies and the formula state, and the
// calling thread takes tasks too.
bool run_tasks_on_pool(int threads, int32_t count, const std::function<void(int32_t, int)>& task,
                       walk_control* control, const walk_wait_hook& wait, bool with_tables) {
    walk_control own;
    walk_control& ctl = control ? *control : own;
    ctl.finished = false;
    threads = std::max(1, std::min(threads, std::max(count, 1)));
    // A task that starts a run of its own already holds a thread: that run stays on it.
    if (on_pool_thread)
        threads = 1;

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
    } else if (!with_tables) {
        // The calling thread takes tasks too, as the last worker.
        const std::function<void(int, t_s_dm&)> body = [&](int w, t_s_dm&) { run_tasks(w); };
        const auto own_share = [&] { run_tasks(threads - 1); };
        run_on_threads(threads - 1, body, own_share, true);
        ctl.finished = true;
    } else {
        const formula_thread_state state;
        const t_s_dm& source = *work_dm;
        // Every worker copies the table before the caller's wait hook runs: the hook keeps a
        // window alive, and nothing may change the table while it is being read.
        std::atomic<int> copying{threads};
        std::atomic<int> running{threads};
        const std::function<void(int, t_s_dm&)> body = [&](int w, t_s_dm& table) {
            t_s_dm* const before = work_dm;
            source.copy_records_to(table);
            if (copying.fetch_sub(1) == 1)
                copying.notify_one();
            work_dm = &table;
            state.bind();
            run_tasks(w);
            work_dm = before;
            if (running.fetch_sub(1) == 1)
                ctl.finished = true;
        };
        const auto while_running = [&] {
            for (int left = copying.load(); left != 0; left = copying.load())
                copying.wait(left);
            if (wait)
                wait(ctl);
        };
        run_on_threads(threads, body, while_running, false);
        ctl.finished = true;
    }
    if (error)
        std::rethrow_exception(error);
    return !ctl.cancel.load() || next.load() >= count;
}

} // namespace

bool run_ordered_tasks(int threads, int32_t count, const std::function<void(int32_t, int)>& task,
                       walk_control* control, const walk_wait_hook& wait) {
    return run_tasks_on_pool(threads, count, task, control, wait, true);
}

void run_plain_tasks(int threads, int32_t count, const std::function<void(int32_t, int)>& task) {
    run_tasks_on_pool(threads, count, task, nullptr, nullptr, false);
}
