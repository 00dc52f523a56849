// The running plan as combinations (预测形成组号): the condition a plan item's prediction makes, every
// combination of the current kind that meets it, and the pane that lists them with its
// conversions (直转组, 组转直, 滤除).
//
// A lotto-type kind writes a combination as two-digit numbers joined by blanks ("03 11 25"), one a
// pane line. A digit-type kind writes its digits together ("305"), several combinations a line
// joined by blanks; this holds for both generation modes and every conversion, so that the one
// reader below gives back what the pane shows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "predict/plan_backtest.h"

// Whether the combination pane applies to the kind: a lotto-type kind with 显示组号结果 on, at most
// five numbers of at most 15 and a sorted play or at most three numbers; a digit-type kind of at
// most three digits. The kind-change handler shows the pane by the same rule.
bool plan_pane_applies(bool lotto, int32_t count, int32_t max, bool sorted_play, bool getzh);

// The condition of a plan: a formula and the values it may take (none: every candidate passes).
struct plan_zh_condition {
    std::string formula;
    std::vector<int32_t> allowed;
    std::string error; // set: shown instead, nothing to list
};

// The condition of an item type, style (0 定码, else 杀码), N and the running plan. 单选大底,
// 组选大底 and indicator items allow section 1's first N entries, or for 杀码 the entries from N to
// the end of the range (an indicator's range is its largest minus its smallest value over work_dm).
// An indicator type without a blank or whose code does not compile gives "指标代码有误！".
plan_zh_condition build_zh_condition(std::string_view item_type, int32_t style, int32_t n,
                                     const ssjh_plan_values& values);

// Every combination of main_min..main_max that meets the condition, each tested on a virtual row
// of work_dm: sorted play lists the ascending sets in lexicographic order, otherwise the ordered
// tuples of different numbers (for one to five numbers; none for more). A formula that does not
// compile gives "指标代码有误！" in error and no list.
struct plan_zh_list {
    std::vector<std::string> combinations;
    std::string error;
};
plan_zh_list gen_prediction_zh(const plan_zh_condition& condition, bool sorted_play, bool lotto);

// A combination's text from its numbers.
std::string zh_text(const std::vector<int32_t>& numbers, bool lotto);
// The numbers of a combination text (two-digit blank-joined for lotto-type kinds, digits for
// digit-type kinds).
std::vector<int32_t> zh_numbers(std::string_view text, bool lotto);

// The pane's lines for a list: a lotto-type kind one non-empty combination a line, a digit-type
// kind per_row combinations a line joined by blanks (per_row below 1 counts as 1).
struct plan_pane_text {
    std::vector<std::string> lines;
    int32_t count = 0; // combinations listed
};
plan_pane_text show_zh_list(const std::vector<std::string>& combinations, bool lotto, int32_t per_row);
// "计划组号：" + count + "注".
std::string zh_count_caption(int32_t count);

// The pane's lines read back as combinations. A lotto-type line is one combination: its digits
// cut into main_count numbers of two characters ("1,2;3" reads "12 3"). A digit-type line holds
// combinations separated by blanks: other characters are dropped and each piece gives
// combinations of main_count digits (a shorter rest is dropped).
std::vector<std::string> parse_zh_list(const std::vector<std::string>& lines, bool lotto);

// 直转组: each combination's numbers ascending, later copies removed.
std::vector<std::string> zh_direct_to_group(const std::vector<std::string>& combinations, bool lotto);
// 组转直: every ordering of each combination, in the order list_permutations gives them.
std::vector<std::string> zh_group_to_direct(const std::vector<std::string>& combinations, bool lotto);
// 滤除组号: the combinations equal to none of the removed ones, in their order.
std::vector<std::string> zh_remove(const std::vector<std::string>& combinations,
                                   const std::vector<std::string>& removed);
