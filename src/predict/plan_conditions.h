// The running plan of a plan item turned into one condition of the combination workbench
// (预测转至过滤): a number group, a tail group or an indicator condition, with its list line and
// the message that says where to find it.
//
// The item type decides, first match: 不定位胆码/不定位杀码 (number group, hit counts 1..main_count
// or 0), 尾胆/杀尾 (tail group), 组选复式 or any type holding 任选 (number group of 出现个数),
// 直选复式, the three 位复式 and the three 两码 types (a formula allowing 1 for 定码, 0 for 杀码),
// 单选大底/组选大底 (z_dxhm/z_zxhm allowing the plan's codes, or for 杀码 the rest of the range),
// an indicator item (its code allowing the plan's values, or for 杀码 the rest of the code's range
// over the working table, ascending). V1..V3 are the first N entries of the three sections.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "combination/globals.h"
#include "predict/plan_backtest.h"

enum class plan_condition_kind { none, number_group, tail_group, indicator };

struct plan_condition {
    plan_condition_kind kind = plan_condition_kind::none;
    tzh_group_cond group;  // number and tail groups
    tselfzbnode node;      // indicator conditions; the formula decides the area
    std::string line_head; // the list line before the fault mark
    std::string fault_mark;
    std::string line_tail; // after it
    std::string message;
    std::string error; // set: shown instead, nothing to append

    // The list line with or without the fault mark; sets the fault flag of the record.
    std::string line(bool fault_tolerant) const {
        return line_head + (fault_tolerant ? fault_mark : std::string()) + line_tail;
    }
};

// Most numbers one group of the workbench holds.
constexpr int32_t GROUP_NUMBER_CAPACITY = 80;

// The condition of an item type, style (0 定码, else 杀码), N and the running plan. The indicator
// branch compiles the code and reads its range over records 1..record count of work_dm.
plan_condition build_plan_condition(std::string_view item_type, int32_t style, int32_t n,
                                    const ssjh_plan_values& values);
// Entries from..to of a present section (clamped to it); none of an absent one.
std::vector<int32_t> plan_section_entries(const std::vector<int32_t>& section, int64_t from, int64_t to);
// Sets the record's fault flag.
void set_plan_condition_fault(plan_condition& c, bool fault_tolerant);
