#include "combination/globals.h"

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
