// What the smart recommendation hands to the combination workbench when the user exports: the
// single bets as its result table, or the compound numbers as one number group.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "combination/globals.h"
#include "predict/recommend.h"

// zh_result rows 1..bets.size() := the bets' main numbers; zh_result_count := their count.
void put_bets_in_zh_result(const std::vector<recommend_bet>& bets);

// The number group of the compound numbers: every one of a bet's main_count numbers among them.
struct compound_group {
    tzh_group_cond row;
    std::string line; // "号码组: 1  5  12;出现个数: 5"
};
compound_group compound_number_group(const std::vector<int32_t>& numbers, int32_t main_count);

constexpr const char* ZNTJ_BETS_HANDED_OVER = "推荐结果已导出到超级组号的投注结果列表中。";
constexpr const char* ZNTJ_GROUP_HANDED_OVER = "预测期推荐复式已导出到超强组号的出号设置中";
