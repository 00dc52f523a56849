// The filter kernel: decides for one candidate bet whether it survives the workbench's
// conditions, and for one condition alone whether it keeps a bet. Cheap tests (groups, spacing,
// runs, past draws) come first; formulas are evaluated on a virtual row appended to work_dm for
// the call and always removed before it returns.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "combination/globals.h"
#include "combination/past_draws.h"
#include "core/draw_table.h"

// The compiled formulas one thread evaluates, in the kernel's order: one tree per node of
// zh_common_zb and zh_selfzb, then the advanced run list with each entry's fault flag.
struct zq_cond_trees {
    std::vector<tbtreenode*> common;
    std::vector<tbtreenode*> self;
    std::vector<std::pair<tbtreenode*, uint8_t>> advanced;
};

// The trees the compile step stored in the tables' nodes (the window thread's own).
zq_cond_trees table_trees();

// Trees compiled from the tables' texts for one worker thread; owns them.
class zq_owned_trees {
public:
    // Compiles every formula with gs_compiler against the thread's work_dm. A text that does not
    // compile here (it did on the window thread) raises range_error.
    zq_owned_trees();
    const zq_cond_trees& trees() const { return refs; }

private:
    std::vector<tbtree_handle> owned;
    zq_cond_trees refs;
};

// Appends the virtual row for a candidate to work_dm and removes it again when it goes out of
// scope, also when a formula raises. Every other column is 0 and the text empty, so no column
// of the row repeats a real draw.
class virtual_row {
public:
    virtual_row(const uint8_t* numbers, int32_t count);
    ~virtual_row();
    virtual_row(const virtual_row&) = delete;
    virtual_row& operator=(const virtual_row&) = delete;

private:
    t_s_dm& dm;
};

class zq_kernel {
public:
    // history is the past-draw set (read only when the state asks for it).
    zq_kernel(const zq_state& state, const past_draw_set& history, const zq_cond_trees& trees);

    // The candidate's numbers are cand[1..main_count].
    bool zq_passes(const uint8_t* cand) const;
    // One condition alone, numbered over all conditions: 1..C common, then custom, number groups,
    // tail groups and the advanced run list; beyond them every bet is kept. The bet is
    // bet[1..main_count].
    bool zq_passes_one_cond(int32_t index, const uint8_t* bet) const;

private:
    const zq_state& st;
    const past_draw_set& history;
    const zq_cond_trees& trees;
};

// Hits of a number group / tail group on a bet of n numbers (bet[1..n]).
int32_t number_group_hits(const tzh_group_cond& g, const uint8_t* bet, int32_t n);
int32_t tail_group_hits(const tzh_group_cond& g, const uint8_t* bet, int32_t n);
