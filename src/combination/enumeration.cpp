#include "combination/enumeration.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <mutex>
#include <vector>

#include "core/draw/cp_styles.h"
#include "core/globals.h"

namespace {

// Candidates counted into the shared progress figure in batches, so workers rarely touch it.
constexpr int64_t progress_batch = 4096;

bool table_full_for_one_more() {
    return zh_result_count >= ZH_RESULT_CAPACITY;
}

// Appends a row from n bytes.
void store_bytes(const uint8_t* numbers, int32_t n) {
    ++zh_result_count;
    tzh_result_rec& row = zh_result[static_cast<size_t>(zh_result_count)];
    row = {}; // no byte of an earlier table stays behind the numbers
    std::memcpy(&row.b[1], numbers, static_cast<size_t>(n));
}

// Writes the digits main_min..main_max into positions pos..bet of cand, position 1 outermost, and
// visits every tuple, repeated digits included (a draw of a digit game may repeat a digit);
// stop() ends the walk.
template <class Visit, class Stop>
void walk_positions(uint8_t* cand, int32_t pos, int32_t bet, const Visit& visit, const Stop& stop) {
    if (pos > bet) {
        visit(cand);
        return;
    }
    for (int32_t d = main_min; d <= main_max && !stop(); ++d) {
        cand[pos] = static_cast<uint8_t>(d);
        walk_positions(cand, pos + 1, bet, visit, stop);
    }
}

} // namespace

// ---- the walk on the calling thread ------------------------------------------------------------

zq_serial_walk::zq_serial_walk(const zq_state& st, const zq_kernel& kernel, zq_walk_control& control,
                               bool count_only)
    : st(st), kernel(kernel), control(control), count_only(count_only) {}

void zq_serial_walk::offer(const uint8_t* c) {
    if (control.cancel.load(std::memory_order_relaxed)) {
        result.cancelled = true;
        return;
    }
    ++result.walked;
    if (result.walked % progress_batch == 0)
        control.walked.fetch_add(progress_batch, std::memory_order_relaxed);
    if (!kernel.zq_passes(c))
        return;
    ++result.passed;
    if (count_only)
        return;
    if (table_full_for_one_more()) {
        result.capped = true;
        return;
    }
    store_bytes(c + 1, main_count);
}

void zq_serial_walk::enum_zq_combos(int32_t depth, int32_t n) {
    if (stopped())
        return;
    const int32_t k = zh_enum_stack[0];
    if (k > main_count || (n - depth) + k < main_count)
        return;
    if (k == main_count) {
        std::memcpy(cand, zh_enum_stack.data(), static_cast<size_t>(k) + 1);
        // Bubble sort with early stop: the bet is stored ascending.
        for (int32_t i = 1; i < main_count; ++i) {
            bool swapped = false;
            for (int32_t j = main_count - 1; j >= i; --j)
                if (cand[j] > cand[j + 1]) {
                    std::swap(cand[j], cand[j + 1]);
                    swapped = true;
                }
            if (!swapped)
                break;
        }
        offer(cand);
        return;
    }
    if (depth == n)
        return;
    const int32_t x = zh_pool_list.get(depth + 1);
    if (x >= 1 && x <= 80 && st.zq_selectable[static_cast<size_t>(x)] != 0 &&
        st.zq_fixed[static_cast<size_t>(x)] == 0) {
        zh_enum_stack[0] = static_cast<uint8_t>(k + 1);
        zh_enum_stack[static_cast<size_t>(k) + 1] = static_cast<uint8_t>(x);
        enum_zq_combos(depth + 1, n);
        zh_enum_stack[0] = static_cast<uint8_t>(k);
    }
    enum_zq_combos(depth + 1, n);
}

void zq_serial_walk::enum_positional() {
    if (main_count < 1 || main_count > 5)
        return;
    walk_positions(
        cand, 1, main_count, [this](const uint8_t* c) { offer(c); }, [this] { return stopped(); });
}

// ---- ordered tasks over worker threads ---------------------------------------------------------

namespace {

// The walk split by prefix: in combination mode a task fixes the first one or two chosen pool
// items, in positional mode the first one or two digits. Tasks in index order generate the
// candidates in exactly the order of the walk on one thread.
struct walk_plan {
    bool sorted_play = true;
    int32_t bet = 0;                              // main_count
    std::vector<uint8_t> fixed;                   // ascending
    std::vector<uint8_t> items;                   // combination mode: pool numbers that may be chosen
    int32_t choose = 0;                           // how many of items each candidate takes
    std::vector<std::array<int32_t, 2>> prefixes; // per task: item indexes or digits
    int32_t prefix_len = 0;

    void plan_combinations(const zq_state& st) {
        const int32_t k = zh_enum_stack[0];
        if (k > bet)
            return;
        fixed.assign(zh_enum_stack.begin() + 1, zh_enum_stack.begin() + 1 + k);
        std::sort(fixed.begin(), fixed.end());
        for (int32_t i = 1; i <= zh_pool_list.count(); ++i) {
            const int32_t x = zh_pool_list.get(i);
            if (x >= 1 && x <= 80 && st.zq_selectable[static_cast<size_t>(x)] != 0 &&
                st.zq_fixed[static_cast<size_t>(x)] == 0)
                items.push_back(static_cast<uint8_t>(x));
        }
        choose = bet - k;
        const int32_t m = static_cast<int32_t>(items.size());
        if (choose > m)
            return;
        prefix_len = std::min(choose, 2);
        if (prefix_len == 0)
            prefixes.push_back({0, 0});
        for (int32_t i = 0; prefix_len >= 1 && i <= m - choose; ++i) {
            if (prefix_len == 1)
                prefixes.push_back({i, 0});
            else
                for (int32_t j = i + 1; j <= m - (choose - 1); ++j)
                    prefixes.push_back({i, j});
        }
    }

    void plan_positions() {
        if (bet < 1 || bet > 5)
            return;
        prefix_len = std::min(bet, 2);
        for (int32_t a = main_min; a <= main_max; ++a) {
            if (prefix_len == 1)
                prefixes.push_back({a, 0});
            else
                for (int32_t b = main_min; b <= main_max; ++b)
                    prefixes.push_back({a, b});
        }
    }
};

// The output of one task until it is merged.
struct task_out {
    std::vector<uint8_t> rows; // bet bytes per passing candidate
    int64_t passed = 0;
    int64_t tested = 0;
    std::exception_ptr error;
    bool done = false;    // the task ran to its end (or to an error)
    bool partial = false; // the task was stopped before its end
};

// Runs one task, offering every candidate to the kernel; stop says when to give up.
class task_runner {
public:
    task_runner(const walk_plan& plan, const zq_kernel& kernel, task_out& out, zq_walk_control& control,
                const std::atomic<int32_t>& stop_before, int32_t index, bool count_only)
        : plan(plan), kernel(kernel), out(out), control(control), stop_before(stop_before), index(index),
          count_only(count_only) {}

    // Counts and rows are kept here and handed over at the end (also when a formula raises):
    // task outputs lie side by side and are written by different threads.
    void run() {
        struct hand_over {
            task_runner& r;
            ~hand_over() {
                r.out.tested = r.tested;
                r.out.passed = r.passed;
                r.out.rows = std::move(r.rows);
            }
        } at_end{*this};
        const auto& pre = plan.prefixes[static_cast<size_t>(index)];
        if (plan.sorted_play)
            run_combinations(pre);
        else
            run_positions(pre);
    }
    bool stopped = false;

private:
    bool should_stop() {
        if ((tested & 255) == 0 && (control.cancel.load(std::memory_order_relaxed) ||
                                    stop_before.load(std::memory_order_relaxed) <= index))
            stopped = true;
        return stopped;
    }

    void offer(const uint8_t* c) {
        if (should_stop())
            return;
        ++tested;
        if (tested % progress_batch == 0)
            control.walked.fetch_add(progress_batch, std::memory_order_relaxed);
        if (!kernel.zq_passes(c))
            return;
        ++passed;
        if (count_only)
            return;
        rows.insert(rows.end(), c + 1, c + 1 + plan.bet);
        // One row past the table's capacity is enough to know the table overflows here.
        if (passed > ZH_RESULT_CAPACITY)
            stopped = true;
    }

    void run_combinations(const std::array<int32_t, 2>& pre) {
        const int32_t m = static_cast<int32_t>(plan.items.size());
        const int32_t r = plan.choose;
        std::vector<int32_t> idx(static_cast<size_t>(r));
        for (int32_t i = 0; i < plan.prefix_len; ++i)
            idx[static_cast<size_t>(i)] = pre[static_cast<size_t>(i)];
        for (int32_t i = plan.prefix_len; i < r; ++i)
            idx[static_cast<size_t>(i)] = idx[static_cast<size_t>(i) - 1] + 1;
        uint8_t cand[22]{};
        for (;;) {
            // Merge the fixed numbers (ascending) with the chosen ones (ascending).
            size_t f = 0, c = 0;
            for (int32_t p = 1; p <= plan.bet; ++p) {
                if (c < static_cast<size_t>(r) &&
                    (f >= plan.fixed.size() || plan.items[static_cast<size_t>(idx[c])] < plan.fixed[f]))
                    cand[p] = plan.items[static_cast<size_t>(idx[c++])];
                else
                    cand[p] = plan.fixed[f++];
            }
            offer(cand);
            if (stopped)
                return;
            // Next combination of the positions after the prefix, in lexicographic order.
            int32_t i = r - 1;
            while (i >= plan.prefix_len && idx[static_cast<size_t>(i)] == m - r + i)
                --i;
            if (i < plan.prefix_len)
                return;
            ++idx[static_cast<size_t>(i)];
            for (int32_t j = i + 1; j < r; ++j)
                idx[static_cast<size_t>(j)] = idx[static_cast<size_t>(j) - 1] + 1;
        }
    }

    void run_positions(const std::array<int32_t, 2>& pre) {
        uint8_t cand[22]{};
        for (int32_t i = 0; i < plan.prefix_len; ++i)
            cand[i + 1] = static_cast<uint8_t>(pre[static_cast<size_t>(i)]);
        walk_positions(
            cand, plan.prefix_len + 1, plan.bet, [this](const uint8_t* c) { offer(c); },
            [this] { return stopped; });
    }

    const walk_plan& plan;
    const zq_kernel& kernel;
    task_out& out;
    zq_walk_control& control;
    const std::atomic<int32_t>& stop_before;
    int32_t index;
    bool count_only;
    int64_t tested = 0;
    int64_t passed = 0;
    std::vector<uint8_t> rows;
};

// Appends finished tasks to zh_result in task order; the first cap, error or stopped task ends it.
class ordered_merge {
public:
    ordered_merge(std::deque<task_out>& outs, std::atomic<int32_t>& stop_before, bool count_only,
                  zq_walk_result& result)
        : outs(outs), stop_before(stop_before), count_only(count_only), result(result) {}

    // Task i has ended (done: ran to its end or to an error; else stopped early); merges what can be.
    void finish(int32_t i, bool done, int32_t bet) {
        const std::lock_guard lock(mutex);
        task_out& t = outs[static_cast<size_t>(i)];
        t.done = done;
        t.partial = !done;
        advance_locked(false, bet);
    }
    // After every worker has returned: merges the rest, a stopped task included.
    void finish_all(int32_t bet) {
        const std::lock_guard lock(mutex);
        advance_locked(true, bet);
    }

private:
    void advance_locked(bool final, int32_t bet) {
        while (!ended && front < static_cast<int32_t>(outs.size())) {
            task_out& t = outs[static_cast<size_t>(front)];
            if (!t.done && !(final && t.partial))
                return;
            result.walked += t.tested;
            result.passed += t.passed;
            if (!count_only) {
                const int64_t rows = static_cast<int64_t>(t.rows.size()) / std::max(bet, 1);
                const int64_t room = ZH_RESULT_CAPACITY - zh_result_count;
                const int64_t take = std::min(rows, room);
                for (int64_t i = 0; i < take; ++i)
                    store_bytes(t.rows.data() + i * bet, bet);
                if (rows > room) {
                    result.capped = true;
                    end_at(front);
                    return;
                }
            }
            if (t.error) {
                error = t.error;
                end_at(front);
                return;
            }
            if (!t.done) {
                result.cancelled = true;
                end_at(front);
                return;
            }
            std::vector<uint8_t>().swap(t.rows);
            ++front;
        }
    }

public:
    // Every task was merged: the walk went to its end.
    bool complete() const { return front == static_cast<int32_t>(outs.size()); }
    std::exception_ptr error;

private:
    void end_at(int32_t i) {
        ended = true;
        stop_before = std::min(stop_before.load(), i + 1);
    }

    std::deque<task_out>& outs;
    std::atomic<int32_t>& stop_before;
    bool count_only;
    zq_walk_result& result;
    std::mutex mutex;
    int32_t front = 0;
    bool ended = false;
};

} // namespace

zq_walk_result walk_zq_candidates(const zq_state& st, const past_draw_set& history,
                                  const zq_walk_options& opt, zq_walk_control& control,
                                  const zq_wait_hook& wait) {
    if (opt.threads <= 0) {
        const zq_cond_trees trees = table_trees();
        const zq_kernel kernel(st, history, trees);
        zq_serial_walk walk(st, kernel, control, opt.count_only);
        if (opt.sorted_play)
            walk.enum_zq_combos(0, zh_pool_list.count());
        else
            walk.enum_positional();
        control.walked.store(walk.result.walked);
        return walk.result;
    }

    walk_plan plan;
    plan.sorted_play = opt.sorted_play;
    plan.bet = main_count;
    if (opt.sorted_play)
        plan.plan_combinations(st);
    else
        plan.plan_positions();
    const int32_t task_count = static_cast<int32_t>(plan.prefixes.size());
    std::deque<task_out> outs(static_cast<size_t>(task_count));
    std::atomic<int32_t> stop_before{task_count};
    zq_walk_result result;
    ordered_merge merge(outs, stop_before, opt.count_only, result);

    auto task = [&](int32_t i, const zq_kernel& kernel) {
        task_out& out = outs[static_cast<size_t>(i)];
        task_runner runner(plan, kernel, out, control, stop_before, i, opt.count_only);
        try {
            runner.run();
        } catch (...) {
            out.error = std::current_exception();
        }
        merge.finish(i, !(runner.stopped && !out.error && out.passed <= ZH_RESULT_CAPACITY), plan.bet);
    };
    run_zq_workers(opt.threads, task_count, st, history, control, stop_before, task, wait);
    merge.finish_all(plan.bet);
    if (!result.capped && !merge.error && !merge.complete())
        result.cancelled = true;
    if (merge.error)
        std::rethrow_exception(merge.error);
    return result;
}

// ---- the counting walk -------------------------------------------------------------------------

namespace {

void count_positional(const zq_kernel& kernel, int32_t pos, int32_t& counter, int32_t index) {
    if (pos > main_count) {
        if (!kernel.zq_passes_one_cond(index, zh_enum_stack.data()))
            ++counter;
        return;
    }
    for (int32_t d = main_min; d <= main_max; ++d) {
        zh_enum_stack[static_cast<size_t>(pos)] = static_cast<uint8_t>(d);
        count_positional(kernel, pos + 1, counter, index);
    }
}

} // namespace

void count_cond_removals(const zq_kernel& kernel, int32_t depth, int32_t top, int32_t& counter,
                         int32_t index) {
    if (cp_styles[cur_cp_index].lotto_type != 1) {
        if (main_count >= 1 && main_count <= 7)
            count_positional(kernel, 1, counter, index);
        return;
    }
    const int32_t k = zh_enum_stack[0];
    if ((top - depth) + k < main_count)
        return;
    if (k == main_count) {
        if (!kernel.zq_passes_one_cond(index, zh_enum_stack.data()))
            ++counter;
        return;
    }
    if (depth == top)
        return;
    zh_enum_stack[0] = static_cast<uint8_t>(k + 1);
    zh_enum_stack[static_cast<size_t>(k) + 1] = static_cast<uint8_t>(depth + 1);
    count_cond_removals(kernel, depth + 1, top, counter, index);
    zh_enum_stack[0] = static_cast<uint8_t>(k);
    count_cond_removals(kernel, depth + 1, top, counter, index);
}
