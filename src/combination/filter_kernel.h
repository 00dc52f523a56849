// The filter kernel: decides for one candidate bet whether it survives the workbench's
// conditions, and for one condition alone whether it keeps a bet. Cheap tests (groups, spacing,
// runs, past draws) come first; formulas are evaluated on a virtual row appended to work_dm for
// the call and always removed before it returns.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "combination/globals.h"
#include "combination/past_draws.h"
#include "core/draw/draw_table.h"

// The rules of the two options that need no formula, on c[1..n] (special runs: c[1..6]); true
// when the numbers are rejected.
bool equally_spaced(const uint8_t* c, int32_t n);
bool special_runs(const uint8_t* c);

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
    // clear_rest false: the caller knows the slot's other columns and text are still the zeros
    // its previous row left there, so only the numbers are written.
    virtual_row(const uint8_t* numbers, int32_t count, bool clear_rest = true);
    // A row of that period with every other column 0 and no text (the issue a plan runs into).
    explicit virtual_row(int32_t period);
    ~virtual_row();
    virtual_row(const virtual_row&) = delete;
    virtual_row& operator=(const virtual_row&) = delete;

private:
    virtual_row(const uint8_t* numbers, int32_t count, bool clear_rest, int32_t period);
    t_s_dm& dm;
};

// A condition's allowed values, looked up in constant time (a bitmap over their span) or, for a
// very wide span, by binary search.
class value_set {
public:
    value_set() = default;
    explicit value_set(const std::vector<int32_t>& values);
    // Copies point into their own bitmap.
    value_set(const value_set& o) : lo(o.lo), span(o.span), bits(o.bits), sorted(o.sorted) {
        words = bits.data();
    }
    value_set& operator=(const value_set& o) {
        lo = o.lo, span = o.span, bits = o.bits, sorted = o.sorted;
        words = bits.data();
        return *this;
    }
    bool contains(int32_t v) const {
        // One compare for a value inside the bitmap's span (span is 0 for the sorted list).
        const uint64_t i = static_cast<uint64_t>(static_cast<int64_t>(v) - lo);
        if (i < span)
            return (words[i >> 6] >> (i & 63) & 1) != 0;
        return !sorted.empty() && std::binary_search(sorted.begin(), sorted.end(), v);
    }

private:
    int64_t lo = 0;
    uint64_t span = 0;
    std::vector<uint64_t> bits;
    const uint64_t* words = nullptr;
    std::vector<int32_t> sorted;
};

// A number or tail group prepared for the kernel: how often each number (each tail) occurs in
// the group, so the hits of a bet are one look-up per number of the bet.
struct group_test {
    explicit group_test(const tzh_group_cond& g, bool tail);
    // Pairs (group entry, bet number) that are equal (tails: of equal tail); with option 1 the
    // distinct tails met. The bet is bet[1..n].
    int32_t hits(const uint8_t* bet, int32_t n) const;

    std::array<uint8_t, 256> mult{}; // numbers: per number; tails: per tail digit (0..9)
    bool tail = false;
    bool distinct = false; // tail groups with option 1
    uint8_t tolerant = 0;
    value_set allowed;
};

// The hits of every group of the kernel at once, for the kernel's per-candidate test: each number
// has a row of 16-bit lanes, one lane per group counting pairs (how often the number, or its tail,
// is listed), so one pass over the bet sums four groups; groups counting distinct tails take the
// tails the bet meets against the group's tails. Hits stay below 2^16 (at most 80 entries times
// 20 numbers).
class group_tally {
public:
    explicit group_tally(const std::vector<const group_test*>& groups);
    // The hits of group g for bet[1..n] into out[g]; out holds the groups rounded up to four.
    void count(const uint8_t* bet, int32_t n, int32_t* out) const;
    // The groups' verdicts in order for bet[1..n], four groups a pass: false at the first group
    // whose hits are not allowed and for which missed(tolerant) says the bet is rejected.
    template <class Missed> bool passes(const uint8_t* bet, int32_t n, const Missed& missed) const {
        unsigned met = 0;
        bool met_known = false;
        for (size_t w = 0; w < words; ++w) {
            uint64_t sum = 0;
            for (int32_t j = 1; j <= n; ++j)
                sum += lanes[bet[j] * words + w];
            const size_t end = std::min(tests.size(), w * 4 + 4);
            for (size_t g = w * 4; g < end; ++g) {
                int32_t h;
                if (tail_masks[g] == 0) {
                    h = static_cast<int32_t>(sum >> (16 * (g % 4)) & 0xFFFF);
                } else {
                    if (!met_known) {
                        met = tails_met(bet, n);
                        met_known = true;
                    }
                    h = bits_in_ten(met & tail_masks[g]);
                }
                if (!tests[g]->allowed.contains(h) && missed(tests[g]->tolerant))
                    return false;
            }
        }
        return true;
    }

    // The bits set in a set of tail digits, without a library call where the target has no
    // popcount instruction.
    static int32_t bits_in_ten(unsigned m) {
        m = m - ((m >> 1) & 0x155u);
        m = (m & 0x333u) + ((m >> 2) & 0x333u);
        return static_cast<int32_t>((m + (m >> 4) + (m >> 8)) & 0xFu);
    }

private:
    static unsigned tails_met(const uint8_t* bet, int32_t n);

    std::vector<const group_test*> tests;
    size_t words = 0;                 // 64-bit words per number, four lanes each
    std::vector<uint64_t> lanes;      // number x: lanes[x * words .. + words)
    std::vector<uint16_t> tail_masks; // per group: its tails when it counts distinct tails, else 0
    bool any_distinct = false;
};

class zq_kernel {
public:
    // history is the past-draw set (read only when the state asks for it).
    zq_kernel(const zq_state& state, const past_draw_set& history, const zq_cond_trees& trees);
    // The indicator tests point into the kernel's own value sets.
    zq_kernel(const zq_kernel&) = delete;
    zq_kernel& operator=(const zq_kernel&) = delete;

    // The candidate's numbers are cand[1..main_count].
    bool zq_passes(const uint8_t* cand) const;
    // One condition alone, numbered over all conditions: 1..C common, then custom, number groups,
    // tail groups and the advanced run list; beyond them every bet is kept. The bet is
    // bet[1..main_count].
    bool zq_passes_one_cond(int32_t index, const uint8_t* bet) const;
    // Adds 1 to rejected[i - 1] for every condition i = 1..rejected.size() of that numbering that
    // rejects the bet: the verdicts of zq_passes_one_cond, with one virtual row for all formulas.
    void count_rejections(const uint8_t* bet, std::span<int64_t> rejected) const;

private:
    const zq_state& st;
    const past_draw_set& history;
    const zq_cond_trees& trees;
    std::vector<group_test> number_groups, tail_groups;
    group_tally all_groups; // number groups, then tail groups
    mutable std::vector<int32_t> hits;
    std::vector<value_set> common_values, self_values;
    // The common and custom conditions that have values, in the kernel's order, an indicator
    // alone called through its getter (what its tree would call); position numbers the
    // condition among all common and custom ones.
    struct indicator_test {
        tbtreenode* tree;
        zb_getter getter;
        const value_set* allowed;
        uint8_t tolerant;
        uint32_t position;
        int32_t value() const { return getter ? getter(0) : tree->evaluate(); }
    };
    std::vector<indicator_test> indicators;
    // The slot of work_dm this kernel's last virtual row used: formulas only read the table, so
    // while the same table has the same record count the slot still holds that row's zeros.
    mutable const t_s_dm* row_table = nullptr;
    mutable int32_t row_slot = 0;
    bool slot_is_clean() const;
};
