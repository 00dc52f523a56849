// Shared state of the combination workbench: the condition tables, the result table, the
// enumeration stack and pools, and the workbench's options that a run reads. All tables live for
// the whole process and are indexed from 1. The rest of the workbench's state lives beside the code
// that owns it:
//   combination/common_indicators.h       zh_loadzbinfo, zh_loadallinfo
//   combination/cond_file.h               zh_cond_ring: the ring of saved condition sets
//   combination/second_area_state.h       zh_fq, zh_blue, zh_fq_cond_values, zh_blue_cond_values
//   combination/two_zone.h                sq_rows, sq_count, sq_numbers, sq_show_prize
//   combination/zh_tables.h               sub_combs, sub_comb_count
//   combination/ui/combination_form.h     f_zh
//   combination/ui/chset_editor.h         f_chset_jsb
//   combination/ui/cond_group_dialog.h    f_tjfz
//   combination/ui/condition_dialogs.h    f_condchoice, f_qh, f_groupfilter
//   combination/ui/digit_builders.h       f_adv_2mgl, f_adv_zypp, f_adv_dwpp, f_adv_datastyle
//   combination/ui/group_dialogs.h        f_wsset, f_selfcond
//   combination/ui/quick_values_dialogs.h f_xtqz, f_quickqz
//   combination/ui/result_dialogs.h       f_jqys, f_checkreward, f_zq_lczh
//   combination/ui/value_picker_dialog.h  f_getchoiceextend_plus
//   combination/ui/value_selection_dialog.h f_getchoiceextend
#pragma once

#include <array>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "formula/support/containers.h"
#include "formula/tree/tree.h"

// Most allowed values of one condition.
constexpr int32_t ZH_VALUE_CAPACITY = 2001;

// One indicator condition: a formula and the values it may take. No values: never tested.
struct tselfzbnode {
    std::string name;
    std::string formula;
    tbtree_handle compiled; // set by a run's compile step, freed by its free step
    uint8_t fault_tolerant = 0;
    std::vector<int32_t> values; // the allowed values; their count is the condition's count

    int32_t count() const { return static_cast<int32_t>(values.size()); }
    void clear();
};

// A packed table of indicator conditions, nodes 1..count.
struct tselfzb {
    static constexpr int32_t capacity = 2000;

    std::array<tselfzbnode, capacity + 1> nodes; // slot 0 unused
    int32_t count = 0;

    tselfzbnode& node(int32_t i) { return nodes.at(checked(i)); }
    const tselfzbnode& node(int32_t i) const { return nodes.at(checked(i)); }

private:
    static size_t checked(int32_t i) {
        if (i < 1 || i > capacity) [[unlikely]]
            throw range_error();
        return static_cast<size_t>(i);
    }
};

// One number group (numbers) or tail group (tail digits 0..9) with its allowed hit counts. Unlike
// an indicator condition, a group without allowed counts never matches.
struct tzh_group_cond {
    std::array<uint8_t, 81> numbers{}; // positions 1..n
    uint8_t n = 0;
    uint8_t fault_tolerant = 0;
    uint8_t option = 0; // tail groups: 1 counts each matched tail once
    std::vector<int32_t> values;

    int32_t count() const { return static_cast<int32_t>(values.size()); }
};

template <int32_t Capacity> struct tzh_group_table {
    static constexpr int32_t capacity = Capacity;

    std::array<tzh_group_cond, Capacity + 1> rows; // slot 0 unused
    int32_t count = 0;

    tzh_group_cond& row(int32_t i) {
        if (i < 1 || i > Capacity) [[unlikely]]
            throw range_error();
        return rows[static_cast<size_t>(i)];
    }
};

extern tselfzb zh_selfzb;              // custom-indicator conditions
extern tselfzb zh_common_zb;           // common-indicator conditions, rebuilt from the grid per run
extern tselfzb zh_cond_group;          // the condition group being assembled
extern tselfzb zh_blue_selfzb;         // custom conditions of the single-second-number filter
extern tselfzb zh_fq_selfzb;           // custom conditions of the second-zone filter
extern tzh_group_table<1000> zh_hmset; // number groups
extern tzh_group_table<500> zh_wsset;  // tail groups

// Empty the number-group and tail-group tables.
void clear_zh_hmset();
void clear_zh_wsset();

// One advanced condition of the panel: a formula whose value 0 is a miss. The row's builder sets
// the text shown and the formula; checked and fault_tolerant are the row's two boxes.
struct tfuncpart {
    std::string name;
    std::string cond_text;
    std::string formula;
    uint8_t checked = 0;
    uint8_t fault_tolerant = 0;
    tbtree_handle compiled;
};
// The panel's rows, and the run list: the numbers (1-based) of the rows checked for a run.
extern std::vector<tfuncpart> zh_funcparts;
extern std::vector<int32_t> zh_funcpart_run;

// One result row: bytes 1..main_count the numbers, the byte after them the hit count of the last
// prize check (or 199 on a row about to be removed).
struct tzh_result_rec {
    std::array<uint8_t, 22> b{}; // b[1..21]
};
static_assert(std::is_trivially_copyable_v<tzh_result_rec>);

// Memory handed out already zeroed by the system: a table of rows that are all zero bytes is
// ready without writing it, and a page costs nothing until a row on it is written.
template <class T> struct zeroed_allocator {
    using value_type = T;
    zeroed_allocator() = default;
    template <class U> zeroed_allocator(const zeroed_allocator<U>&) noexcept {}
    T* allocate(size_t n) {
        if (void* p = std::calloc(n, sizeof(T)))
            return static_cast<T*>(p);
        throw std::bad_alloc();
    }
    void deallocate(T* p, size_t) noexcept { std::free(p); }
    // A value-initialised row is all zero bytes, which the memory holds already.
    template <class U> void construct(U*) noexcept {}
    template <class U, class... Args> void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
    friend bool operator==(const zeroed_allocator&, const zeroed_allocator&) { return true; }
};

constexpr int32_t ZH_RESULT_CAPACITY = 1000000;
// Rows 1..zh_result_count are in use; zh_result[0] is never a row. Made once at program start.
extern std::vector<tzh_result_rec, zeroed_allocator<tzh_result_rec>> zh_result;
extern int32_t zh_result_count;
// How many numbers each row holds: main_count for the rows of a run, the count of a loaded file's
// last line for a loaded list. The grid shows this many number columns and the operations on the
// table read it, so a loaded list of another length keeps its own columns.
extern int32_t zh_result_numbers;

// The page state of the result grid, beside the table so that every operation that replaces the
// table resets it in one place.
struct zh_result_view_state {
    int32_t result_page = 1;    // the page shown, 1-based
    int32_t result_pages = 0;   // the page count of the last page built
    uint8_t show_prize = 0;     // 1: the grid shows the column "中奖情况"
    uint8_t result_present = 0; // 1: another module handed a result over
    uint8_t restored = 0;       // 1: the rows were mapped back to the real numbers already
};
extern zh_result_view_state zh_view;

// Second-zone results (pairs).
constexpr int32_t ZH_FQ_RESULT_CAPACITY = 100;
extern std::array<std::array<uint8_t, 2>, ZH_FQ_RESULT_CAPACITY + 1> zh_fq_result;
extern int32_t zh_fq_result_count;

// Position 0 how many numbers are chosen, positions 1..20 the chosen numbers in push order.
extern std::array<uint8_t, 21> zh_enum_stack;
// The selectable first-area (second-area) numbers, ascending.
extern tseqlist zh_pool_list;
extern tseqlist zh_fq_pool_list;

// The filter period entry that means the whole working table.
inline const std::string ZH_NO_PERIOD = "未开奖期";

// The workbench's own state a run reads: pool and fixed marks, the options of its controls and
// the figures of the last run. The form writes its controls into it.
struct zq_state {
    std::array<int32_t, 81> zq_selectable{}; // -1 in the pool, 0 excluded
    std::array<int32_t, 81> zq_fixed{};      // non-zero: forced into every candidate
    std::array<int32_t, 81> fq_selectable{}; // second area: -1 in the pool, 0 excluded
    std::array<int32_t, 81> fq_fixed{};      // second area: non-zero goes into every pair
    std::string cb_glqh = ZH_NO_PERIOD;      // filter period
    bool rb_jxzh = false;                    // random picks instead of the full walk
    std::string me_jxzh;                     // number of picks; empty means 10
    bool cb_nothistory = false;
    bool cb_notequaldist = false;
    bool cb_specnext = false;
    bool cb_rcnumlimit = false;
    std::string combo_rcnum_from = "0";
    std::string combo_rcnum_to = "3";
    int32_t rx_bet_size = 5; // checked one of rb_rx1..rb_rx8; 0 when none is
    int32_t rc_from = 0;
    int32_t rc_to = 3;
    uint32_t run_start = 0;
    uint32_t run_elapsed = 0;
    bool b_contfilter_enabled = false;
};
extern zq_state zh_zq;

// Puts the tables and options above and the engine state of the headers named at the top back to
// what a new process holds (tests).
void reset_combination_state();
