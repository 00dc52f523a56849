/*
 * Sends conditions to the workbench tables and appends them there. The formula selects a target,
 * the target selects one of the global tables, and an append checks for room before it writes.
 * Rows count from 1 and count is the index of the last one, so a new row goes to count + 1.
 */
#include "combination/condition_imports.h"

#include "core/draw/cp_styles.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/zb_collect.h"

namespace {
bool has_room(int32_t count, int32_t capacity, const std::string& table_name) {
    if (count < capacity)
        return true;
    show_message("超强组号的" + table_name + "已达" + std::to_string(capacity) + "条，不能再添加。");
    return false;
}

std::string selfzb_table_name(selfzb_target target) {
    if (target == selfzb_target::main)
        return "自定义指标条件";
    return cp_styles[cur_cp_index].sub_caption + "自定义指标条件";
}
} // namespace

selfzb_target second_area_target() {
    if (sub_count == 0) {
        show_message("本彩种没有副区");
        return selfzb_target::none;
    }
    return sub_count == 1 ? selfzb_target::blue : selfzb_target::fq;
}

selfzb_target selfzb_target_of(const std::string& formula) {
    return is_main_area_zb(formula) ? selfzb_target::main : second_area_target();
}

// Raises range_error for none, so a caller must test the target before it asks for room or
// appends.
tselfzb& selfzb_table(selfzb_target target) {
    switch (target) {
    case selfzb_target::blue:
        return zh_blue_selfzb;
    case selfzb_target::fq:
        return zh_fq_selfzb;
    case selfzb_target::main:
        return zh_selfzb;
    case selfzb_target::none:
        break;
    }
    throw range_error();
}

bool selfzb_has_room(selfzb_target target) {
    return has_room(selfzb_table(target).count, tselfzb::capacity, selfzb_table_name(target));
}

bool hmset_has_room() {
    return has_room(zh_hmset.count, zh_hmset.capacity, "出号设置");
}

bool wsset_has_room() {
    return has_room(zh_wsset.count, zh_wsset.capacity, "尾号设置");
}

bool append_selfzb(selfzb_target target, tselfzbnode node) {
    if (!selfzb_has_room(target))
        return false;
    tselfzb& table = selfzb_table(target);
    // The row is filled before count is raised, so count does not cover an unwritten row.
    table.node(table.count + 1) = std::move(node);
    ++table.count;
    return true;
}

namespace {
// room is evaluated by the caller's has_room check, which has already shown the message when it is
// false.
template <class Table> bool append_row(Table& table, bool room, tzh_group_cond row) {
    if (!room)
        return false;
    table.row(table.count + 1) = std::move(row);
    ++table.count;
    return true;
}
} // namespace

bool append_hmset(tzh_group_cond row) {
    return append_row(zh_hmset, hmset_has_room(), std::move(row));
}

bool append_wsset(tzh_group_cond row) {
    return append_row(zh_wsset, wsset_has_room(), std::move(row));
}
