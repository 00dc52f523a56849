/*
 * Holds the global conditions of both second-area filters and the operations that reset them and
 * edit their results. Rows count from 1 in the tables and in zh_fq_result, with slot 0 as filler.
 * Both filters share that one result table and zh_fq_result_count, a blue number being a row whose
 * second position is 0. The text functions build their output from rows 1..count at each call, so
 * views must be refreshed after a change.
 */
#include "combination/second_area_state.h"

#include "core/globals.h"
#include "core/messages.h"
#include "core/text/number_text.h"

zh_area_lists zh_fq_cond_values;
zh_area_lists zh_blue_cond_values;
fq_conds zh_fq;
blue_conds zh_blue;

// Indexed like fq_conds::checked, hence the empty row 0. For the pair 3 and 11 the sum row gives
// 14 and the difference row 8.
const std::array<fq_row_def, FQ_ROW_COUNT + 1> fq_rows{{
    {"", "", ""},
    {"副号一", "f_num1", "副号一"},
    {"副号二", "f_num2", "副号二"},
    {"副区平均值", "aver(f_num1,f_num2)", "副区平均值"},
    {"副区和值", "f_num1+f_num2", "副区和值"},
    {"副区差值", "abs(f_num2-f_num1)", "副区差值"},
}};

// The kind decides which of the other columns are filled: choices, formula with picker name, or
// periods. Row order must match BLUE_FIRST_LIST_ROW and BLUE_FIRST_MEAN_ROW.
const std::array<blue_row_def, BLUE_ROW_COUNT + 1> blue_rows{{
    {blue_row_kind::choice, "", {"", ""}, "", "", 0},
    {blue_row_kind::choice, "奇偶", {"奇数", "偶数"}, "", "", 0},
    {blue_row_kind::choice, "质数合数", {"质数", "合数"}, "", "", 0},
    {blue_row_kind::choice, "大小区", {"小数区", "大数区"}, "", "", 0},
    {blue_row_kind::list, "除三余数", {"", ""}, "f_num1%3", "蓝号除3余数", 0},
    {blue_row_kind::list, "除四余数", {"", ""}, "f_num1%4", "蓝号除4余数", 0},
    {blue_row_kind::list, "除五余数", {"", ""}, "f_num1%5", "蓝号除5余数", 0},
    {blue_row_kind::list, "绝对振幅", {"", ""}, "zf(f_num1)", "蓝号振幅", 0},
    {blue_row_kind::list, "遗漏值", {"", ""}, "ylz(f_num1)", "蓝号遗漏", 0},
    {blue_row_kind::mean, "二期均值", {"", ""}, "", "", 2},
    {blue_row_kind::mean, "三期均值", {"", ""}, "", "", 3},
    {blue_row_kind::mean, "四期均值", {"", ""}, "", "", 4},
    {blue_row_kind::mean, "五期均值", {"", ""}, "", "", 5},
    {blue_row_kind::mean, "十期均值", {"", ""}, "", "", 10},
}};

void clear_area_lists(zh_area_lists& lists) {
    for (std::vector<int32_t>& list : lists)
        list.clear();
}

namespace {
// The nodes are cleared first because count bounds the loop.
void clear_table(tselfzb& table) {
    for (int32_t i = 1; i <= table.count; ++i)
        table.node(i).clear();
    table.count = 0;
}
} // namespace

void reset_fq_conds(fq_conds& st, zq_state& marks) {
    for (int32_t n = 0; n <= 80; ++n) {
        // -1 marks a number as in the pool, 0 as out of it. With sub_max 12, slots 1..12 get -1
        // while 0 and 13..80 get 0.
        marks.fq_selectable[static_cast<size_t>(n)] = n >= 1 && n <= sub_max ? -1 : 0;
        marks.fq_fixed[static_cast<size_t>(n)] = 0;
    }
    clear_area_lists(zh_fq_cond_values);
    // The texts of the fault range stay as they are; just its switch goes off.
    st.checked.fill(false);
    st.cb_fqgl_rcnum = false;
    clear_table(zh_fq_selfzb);
}

void check_blue_row(blue_conds& st, int32_t row, bool on) {
    const size_t r = static_cast<size_t>(row);
    // at() throws on a row outside the array before anything is written, which also covers the
    // unchecked indexing below.
    st.checked.at(r) = on;
    const blue_row_kind kind = blue_rows.at(r).kind;
    // A list row keeps its fault mark when switched off, unlike the other two kinds.
    if (kind == blue_row_kind::list)
        return;
    if (!on)
        st.tolerant[r] = false;
    if (kind == blue_row_kind::mean) {
        // Typed limits are overwritten on every call, even when the row was already on. With
        // sub_max 16 a row switched on reads "1" to "16".
        st.mean_from[r] = on ? "1" : "";
        st.mean_to[r] = on ? std::to_string(sub_max) : "";
    }
}

void reset_blue_conds(blue_conds& st) {
    st.cb_bluercnum = false;
    // Going through check_blue_row applies the switch-off rules of each kind; the chosen item of a
    // choice row survives.
    for (int32_t row = 1; row <= BLUE_ROW_COUNT; ++row)
        check_blue_row(st, row, false);
    clear_table(zh_blue_selfzb);
}

bool add_fq_result(uint8_t first, uint8_t second) {
    if (zh_fq_result_count >= ZH_FQ_RESULT_CAPACITY) {
        show_message(fq_result_full_message());
        return false;
    }
    // The count is raised before it is used as index, so the first result lands in slot 1.
    zh_fq_result[static_cast<size_t>(++zh_fq_result_count)] = {first, second};
    return true;
}

void remove_fq_result(int32_t r) {
    if (r < 1 || r > zh_fq_result_count)
        return;
    // Removing row 1 of 3 copies row 2 to 1 and row 3 to 2; the stale slot 3 is then zeroed and
    // the count becomes 2. Order is kept.
    for (int32_t i = r; i < zh_fq_result_count; ++i)
        zh_fq_result[static_cast<size_t>(i)] = zh_fq_result[static_cast<size_t>(i) + 1];
    zh_fq_result[static_cast<size_t>(zh_fq_result_count)] = {};
    --zh_fq_result_count;
}

void clear_fq_results() {
    // Clearing up to the count is enough, since removal zeroes the slot it vacates.
    for (int32_t i = 1; i <= zh_fq_result_count; ++i)
        zh_fq_result[static_cast<size_t>(i)] = {};
    zh_fq_result_count = 0;
}

std::string fq_result_full_message() {
    return "结果列表最多只能有" + std::to_string(ZH_FQ_RESULT_CAPACITY) + "组号码，不能再添加";
}

std::string area_values_text(const std::vector<int32_t>& values) {
    std::string text;
    for (int32_t v : values)
        text += std::to_string(v) + " ";
    return text;
}

// The header row is always present, so an empty table still gives one row.
std::vector<std::vector<std::string>> fq_result_grid_rows() {
    std::vector<std::vector<std::string>> rows{{"序号", "副号一", "副号二"}};
    for (int32_t r = 1; r <= zh_fq_result_count; ++r) {
        const auto& row = zh_fq_result[static_cast<size_t>(r)];
        rows.push_back(
            {"第" + std::to_string(r) + "条", format_two_digits(row[0]), format_two_digits(row[1])});
    }
    return rows;
}

std::string fq_result_label() {
    return "投注结果：共" + std::to_string(zh_fq_result_count) + "注";
}

std::vector<std::string> blue_result_lines(bool two_digits) {
    std::vector<std::string> lines;
    for (int32_t r = 1; r <= zh_fq_result_count; ++r) {
        // Reads the first position alone; the number is widened to int32_t before it is formatted.
        const int32_t n = zh_fq_result[static_cast<size_t>(r)][0];
        lines.push_back(two_digits ? format_two_digits(n) : std::to_string(n));
    }
    return lines;
}
