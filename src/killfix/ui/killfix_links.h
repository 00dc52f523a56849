// Every road from the fix/kill workbench to other modules' forms, in one place.
#pragma once

#include <QString>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "combination/globals.h"
#include "formula/ui/indicator_dialogs.h"

// 辅助输入: the formula input dialog, emptied first; its text when the user confirmed.
std::optional<QString> ask_formula_input();
// The indicator picker "指标选择" over every group, emptied first.
std::optional<chosen_indicator> ask_indicator();

// Conditions for the combination workbench. Each appends to its table (a full table is refused
// with the table's message), adds the list line, brings the list's page to the front and shows
// the message (none when empty). False when nothing was appended.
// A number group: zh_hmset, lb_selfcond on 出号设置 of 投注过滤.
bool hand_number_group(tzh_group_cond row, const std::string& line, const std::string& message);
// A main-area indicator condition: zh_selfzb, lb_selfzb; show_page brings 自定义指标 to the front.
bool hand_selfzb(tselfzbnode node, const std::string& line, const std::string& message, bool show_page);
// The second area's selectable numbers (zh_zq.fq_selectable and m_fqkxhm) on 副区过滤.
void hand_fq_selectable(const std::array<int32_t, 81>& flags, const std::string& memo,
                        const std::string& message);
// The second area's result list rebuilt from numbers (zh_fq_result and lb_bluefilter) on 蓝号过滤.
void hand_fq_result(const std::vector<int32_t>& numbers, const std::string& message);
// The second area's dan numbers (zh_zq.fq_fixed and m_fqdm) on 副区过滤, without a message.
void hand_fq_dan(const std::array<int32_t, 81>& flags, const std::string& memo);

// The value picker "取值" with items, the formula and the name; the ticked items (0-based, in
// list order), the edited name and the 容错 mark when the user confirmed.
struct picked_values {
    std::vector<int32_t> ticked;
    std::string name;
    bool fault = false;
};
std::optional<picked_values> pick_values(const std::vector<std::string>& items, const std::string& formula,
                                         const std::string& name);
// Closes the standalone indicator viewer when it shows.
void close_indicator_viewer();
