/*
 * Defines the tables, counters and options that the workbench's parts share, and the two ways of
 * emptying them. The clear functions for the group tables drop only the counts and leave the old
 * rows in memory, while the full reset puts every slot and field back to its initial value,
 * including the engine state that other headers declare.
 */
#include "combination/globals.h"

#include "combination/common_indicators.h"
#include "combination/cond_file.h"
#include "combination/second_area_state.h"
#include "combination/two_zone.h"
#include "combination/zh_tables.h"

void tselfzbnode::clear() {
    name.clear();
    formula.clear();
    compiled.reset();
    fault_tolerant = 0;
    values.clear();
}

tselfzb zh_selfzb;
tselfzb zh_common_zb;
tselfzb zh_cond_group;
tselfzb zh_blue_selfzb;
tselfzb zh_fq_selfzb;
tzh_group_table<1000> zh_hmset;
tzh_group_table<500> zh_wsset;

// Zeroes the sizes only: numbers, values and both flags of the old rows stay behind, so whoever
// reuses a row has to replace it whole, as store_group_rows does.
void clear_zh_hmset() {
    for (tzh_group_cond& g : zh_hmset.rows)
        g.n = 0;
    zh_hmset.count = 0;
}

void clear_zh_wsset() {
    for (tzh_group_cond& g : zh_wsset.rows)
        g.n = 0;
    zh_wsset.count = 0;
}

std::vector<tfuncpart> zh_funcparts;
std::vector<int32_t> zh_funcpart_run;

std::vector<tzh_result_rec, zeroed_allocator<tzh_result_rec>> zh_result(ZH_RESULT_CAPACITY + 1);
int32_t zh_result_count = 0;
int32_t zh_result_numbers = 0;
zh_result_view_state zh_view;

std::array<std::array<uint8_t, 2>, ZH_FQ_RESULT_CAPACITY + 1> zh_fq_result{};
int32_t zh_fq_result_count = 0;

std::array<uint8_t, 21> zh_enum_stack{};
tseqlist zh_pool_list;
tseqlist zh_fq_pool_list;

zq_state zh_zq;

namespace {
// Goes through every slot, not just 1..count, so compiled trees and value lists beyond the count
// are released too.
void clear_selfzb(tselfzb& t) {
    for (tselfzbnode& n : t.nodes)
        n.clear();
    t.count = 0;
}

// Unlike clear_zh_hmset and clear_zh_wsset, this overwrites each row with a fresh one, which also
// drops its allowed values and flags.
template <int32_t Capacity> void clear_group_table(tzh_group_table<Capacity>& t) {
    for (tzh_group_cond& g : t.rows)
        g = tzh_group_cond{};
    t.count = 0;
}
} // namespace

void reset_combination_state() {
    for (tselfzb* t : {&zh_selfzb, &zh_common_zb, &zh_cond_group, &zh_blue_selfzb, &zh_fq_selfzb})
        clear_selfzb(*t);
    clear_group_table(zh_hmset);
    clear_group_table(zh_wsset);
    zh_funcparts.clear();
    zh_funcpart_run.clear();
    // A new table from the system is zero without touching its pages; clearing the old one would.
    decltype(zh_result)(ZH_RESULT_CAPACITY + 1).swap(zh_result);
    zh_result_count = 0;
    zh_result_numbers = 0;
    zh_view = zh_result_view_state{};
    zh_fq_result = {};
    zh_fq_result_count = 0;
    zh_enum_stack = {};
    zh_pool_list = tseqlist{};
    zh_fq_pool_list = tseqlist{};
    zh_zq = zq_state{};

    zh_loadzbinfo = tloadzbinfo{};
    zh_loadallinfo = tloadallinfo{};
    zh_cond_ring = tjlq{};
    zh_fq = fq_conds{};
    zh_blue = blue_conds{};
    zh_fq_cond_values = zh_area_lists{};
    zh_blue_cond_values = zh_area_lists{};
    std::vector<tzh_sq_rec>(SQ_CAPACITY + 1).swap(sq_rows);
    sq_count = 0;
    sq_numbers = sq_layout{};
    sq_show_prize = false;
    sub_combs = {};
    sub_comb_count = 0;
}
