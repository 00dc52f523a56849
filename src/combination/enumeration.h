// Candidate enumeration: every bet of the current play that the pool and the fixed numbers allow,
// tested by the kernel and stored in zh_result in the order generated. Sorted plays are walked
// as combinations (fixed numbers from zh_enum_stack, the rest from zh_pool_list in
// include-first order); the other plays as nested loops over the digits, one per position.
// The walk runs on the calling thread or split into ordered tasks over worker threads; both give
// the same rows in the same order.
#pragma once

#include <cstdint>

#include "combination/filter_kernel.h"
#include "combination/worker_pool.h"

// How a walk ended.
struct zq_walk_result {
    bool capped = false;    // a passing candidate found zh_result full; the walk stopped there
    bool cancelled = false; // stopped on request
    int64_t walked = 0;     // candidates tested, in generation order, up to where the walk stopped
    int64_t passed = 0;     // passing candidates (in count-only walks, which store nothing)
};

struct zq_walk_options {
    bool sorted_play = true; // combination mode; else positional
    int threads = 0;         // 0: on the calling thread; else that many workers
    bool count_only = false; // count passing candidates instead of storing them
};

// The run's walk over the prepared zh_enum_stack (fixed numbers) and zh_pool_list, appending to
// zh_result after zh_result_count. A formula error is raised at its place in generation order,
// after the rows before it were stored.
zq_walk_result walk_zq_candidates(const zq_state& st, const past_draw_set& history,
                                  const zq_walk_options& opt, zq_walk_control& control,
                                  const zq_wait_hook& wait = {});

// The include-first walk exactly as the workbench steps it, on the calling thread: depth pool
// items decided, n items in zh_pool_list. Stores passing rows; stops at a full table.
class zq_serial_walk {
public:
    zq_serial_walk(const zq_state& st, const zq_kernel& kernel, zq_walk_control& control, bool count_only);
    void enum_zq_combos(int32_t depth, int32_t n);
    void enum_positional();
    zq_walk_result result;

private:
    void offer(const uint8_t* cand);
    bool stopped() const { return result.capped || result.cancelled; }

    const zq_state& st;
    const zq_kernel& kernel;
    zq_walk_control& control;
    bool count_only;
    uint8_t cand[22]{};
};

// Counts in counter the bets over main_min..main_max extending zh_enum_stack that condition
// index alone removes (combination mode for lotto kinds, else every tuple of up to seven
// positions, repeated digits included). depth starts at main_min - 1, top is main_max.
void count_cond_removals(const zq_kernel& kernel, int32_t depth, int32_t top, int32_t& counter,
                         int32_t index);
