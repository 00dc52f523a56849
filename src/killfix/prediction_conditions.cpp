/*
 * Turns the prediction row of a back-test grid, or numbers chosen from lists, into filter
 * conditions and second-area pools. prediction_values reads the row through tdsh_formula_cell, and
 * its numbers suit the builders, which pack the condition together with its list line and message.
 * The functions return their results and change no shared state. The two second-area functions
 * also read the current kind's sub_ globals, so their results hold for the kind selected at the
 * time of the call.
 */
#include "killfix/prediction_conditions.h"

#include <set>

#include "core/convert.h"
#include "core/draw/cp_styles.h"
#include "core/errors.h"
#include "core/globals.h"
#include "core/text/number_text.h"
#include "core/text/text_list.h"

namespace {

tzh_group_cond group_of(const std::vector<int32_t>& numbers) {
    tzh_group_cond row;
    for (int32_t v : numbers) {
        // The group takes at most 80 numbers; later ones are dropped without an error.
        if (row.n >= 80)
            break;
        // n is raised before the store, so the numbers occupy entries 1..n: 5, 9, 12 go to entries
        // 1, 2 and 3.
        row.numbers[++row.n] = static_cast<uint8_t>(v);
    }
    return row;
}

// The separator follows the last value too: 3 and 7 with a blank give "3 7 ".
std::string values_text(const std::vector<int32_t>& values, const char* after) {
    std::string text;
    for (int32_t v : values)
        text += std::to_string(v) + after;
    return text;
}

selfzb_condition indicator_condition(std::vector<int32_t> values, const std::string& formula,
                                     const std::string& name, bool fault) {
    selfzb_condition c;
    c.node.name = name;
    c.node.formula = formula;
    c.node.fault_tolerant = fault ? 1 : 0;
    c.node.values = std::move(values);
    return c;
}

} // namespace

int32_t tdsh_formula_column(tdsh_tab tab, int32_t i) {
    const bool indicator_first = tab == tdsh_tab::selfsh || tab == tdsh_tab::ddtj || tab == tdsh_tab::xtjs;
    return i + (indicator_first ? 3 : 2);
}

// A cell "07 正确" gives "07": the cut leaves the blank before the mark, and the trim removes it. A
// cell without the mark is only trimmed.
std::string tdsh_cell_value(const std::string& cell) {
    const size_t mark = cell.find("正确");
    return std::string(trim_text(mark == std::string::npos ? cell : cell.substr(0, mark)));
}

std::string tdsh_formula_cell(tdsh_tab tab, const tdsh_grid& g, int32_t r, int32_t i) {
    const int32_t c = tdsh_formula_column(tab, i);
    // Callers may ask for a row or formula the grid doesn't have; they get an empty text instead
    // of an access outside it.
    if (r < 0 || r >= g.rows || c < 0 || c >= g.cols)
        return {};
    return g.at(r, c);
}

std::vector<int32_t> prediction_values(tdsh_tab tab, const tdsh_grid& g, int32_t periods, int32_t n,
                                       int32_t from, int32_t to, const std::vector<std::string>& names) {
    // Every cell is read before anything is kept, so a bad cell leaves nothing half-collected.
    std::set<int32_t> values;
    for (int32_t i = 1; i <= n; ++i) {
        const std::string text(trim_text(tdsh_formula_cell(tab, g, periods + 1, i)));
        if (names.empty()) {
            // A missing or empty cell is no integer either, so without names it ends the whole
            // reading with convert_error.
            const int32_t v = str_to_int(text);
            if (v >= from && v <= to)
                values.insert(v);
            continue;
        }
        // The lowest matching index wins when two names are equal. The size test lets from..to
        // reach beyond the names without reading past them.
        for (int32_t v = from; v <= to; ++v)
            if (v >= 0 && static_cast<size_t>(v) < names.size() && names[static_cast<size_t>(v)] == text) {
                values.insert(v);
                break;
            }
    }
    return {values.begin(), values.end()};
}

number_group_condition kill_number_group(const std::vector<int32_t>& numbers, bool fault,
                                         const std::string& sheet) {
    number_group_condition c;
    c.row = group_of(numbers);
    c.row.fault_tolerant = fault ? 1 : 0;
    // The single allowed count is 0: a combination passes when none of the group's numbers is in
    // it.
    c.row.values = {0};
    c.line = "号码组: " + values_text(numbers, " ") + ";出现个数:0 " + (fault ? "容错" : "");
    c.message = "已将" + sheet + "的预测期杀号数据转换成过滤条件，可在超强组号中的出号设置列表中查看。";
    return c;
}

number_group_condition dan_number_group(const std::vector<int32_t>& numbers, bool fault,
                                        const std::string& sheet) {
    number_group_condition c;
    c.row = group_of(numbers);
    c.row.fault_tolerant = fault ? 1 : 0;
    // The required count is row.n rather than numbers.size(), so it still matches the stored group
    // when group_of cut the list at 80.
    c.row.values = {c.row.n};
    c.line = "号码组: " + values_text(numbers, "  ") + ";出现个数: " + std::to_string(c.row.n) + "  " +
             (fault ? "容错" : "");
    c.message = "已将" + sheet + "的预测期定胆数据转换成过滤条件，可在超强组号中的出号设置列表中查看。";
    return c;
}

bool selfsh_second_area(const std::string& indicator) {
    // The text "f_" counts wherever it stands in the indicator, not just at its start.
    return indicator.find("f_") != std::string::npos;
}

selfzb_condition kill_value_condition(const std::vector<int32_t>& killed, int32_t from, int32_t to,
                                      const std::string& formula, const std::string& name, bool fault,
                                      const std::string& message_tail) {
    // With from 0, to 9 and 2 and 5 killed, the condition allows 0 1 3 4 6 7 8 9. Killed values
    // outside from..to have no effect.
    const std::set<int32_t> out(killed.begin(), killed.end());
    std::vector<int32_t> allowed;
    for (int32_t v = from; v <= to; ++v)
        if (!out.contains(v))
            allowed.push_back(v);
    const std::string shown = name.empty() ? formula : name;
    selfzb_condition c = indicator_condition(std::move(allowed), formula, shown, fault);
    // The values are read back from the node because allowed was moved into it above.
    c.line = shown + (fault ? " 容错" : "") + " 取值: " + values_text(c.node.values, " ");
    c.message = "已将" + shown + message_tail;
    return c;
}

ddtj_memo_reading read_ddtj_memo(const std::vector<std::string>& lines) {
    ddtj_memo_reading r;
    if (lines.empty())
        return r;
    // The first line is enough to recognise the hint text, which must be caught before the parsing
    // below, where it would raise convert_error.
    if (lines.front().find("单击") != std::string::npos) {
        r.outcome = ddtj_memo_reading::hint;
        return r;
    }
    // The memo wraps one long text over its lines.
    std::string text;
    // Lines are joined without a separator, so a number broken across two lines is whole again:
    // "12,3" and "45,6" read as 12, 345 and 6.
    for (const std::string& line : lines)
        text += trim_text(line);
    if (text.empty())
        return r;
    std::set<int32_t> marked;
    size_t at = 0;
    while (true) {
        const size_t comma = text.find(',', at);
        // Text after the last comma is a piece as well, so "1,2," ends in an empty piece and
        // raises convert_error.
        const int32_t v =
            str_to_int(text.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
        // An integer outside 0..999 is dropped silently, unlike a piece that is no integer. The
        // set removes duplicates and sorts.
        if (v >= 0 && v <= 999)
            marked.insert(v);
        if (comma == std::string::npos)
            break;
        at = comma + 1;
    }
    r.outcome = ddtj_memo_reading::values;
    r.marked.assign(marked.begin(), marked.end());
    return r;
}

selfzb_condition ddtj_condition(const std::vector<int32_t>& marked, int32_t style, bool fault) {
    const bool single = style == 0;
    selfzb_condition c =
        indicator_condition(marked, single ? "z_dxhm" : "z_zxhm", single ? "单选号码" : "组选号码", fault);
    c.line = c.node.name + (fault ? "  容错" : "") + "  取值: " + values_text(marked, " ");
    c.message =
        "已将上面结果栏中号码形成过滤条件，保存在超强组号的自定义指标条件列表中，可和其他过滤条件一样编辑、"
        "一起容错和过滤。";
    return c;
}

std::vector<std::string> xtjs_picker_items(int32_t from, int32_t to, bool indicator, bool pair,
                                           const std::vector<std::string>& names) {
    std::vector<std::string> items;
    for (int32_t v = from; v <= to; ++v) {
        // indicator is tested before pair, so it decides when both are set. In the named form a
        // value without a name shows nothing after the "=".
        if (indicator)
            items.push_back(std::to_string(v));
        else if (pair)
            items.push_back(format_two_digits(v));
        else
            items.push_back(std::to_string(v) + "=  " +
                            (v >= 0 && static_cast<size_t>(v) < names.size() ? names[static_cast<size_t>(v)]
                                                                             : std::string()));
    }
    return items;
}

selfzb_condition picked_value_condition(const std::vector<int32_t>& ticked, int32_t from,
                                        const std::string& formula, const std::string& name, bool fault,
                                        const std::string& caption) {
    std::vector<int32_t> values;
    // ticked holds list positions, so from must be the one the picker items were built with: from
    // 10 and position 2 mean value 12.
    for (int32_t k : ticked)
        values.push_back(from + k);
    selfzb_condition c = indicator_condition(std::move(values), formula, name, fault);
    c.line = name + (fault ? "  容错" : "") + "  取值: " + values_text(c.node.values, "  ");
    c.message = caption + "条件设置现已成功导出到超强组号的自定义指标列表中。";
    return c;
}

second_area_kill lmsh_second_area(const std::vector<int32_t>& killed, const std::array<int32_t, 81>& flags) {
    second_area_kill k;
    k.flags = flags;
    // Without a second area the flags go back as they came, and kind stays none.
    if (sub_count == 0)
        return k;
    const std::set<int32_t> out(killed.begin(), killed.end());
    for (int32_t v = sub_min; v <= sub_max; ++v)
        if (!out.contains(v))
            k.remaining.push_back(v);
    const std::string& caption = cp_styles[cur_cp_index].sub_caption;
    if (sub_count > 1) {
        k.kind = second_area_kill::selectable;
        // flags has entries 0..80, so the range is clamped to them. With sub_min 1, sub_max 16 and
        // 3 killed, entry 3 becomes 0, the rest of 1..16 become -1, and 17..80 keep the caller's
        // values.
        for (int32_t v = std::max(sub_min, 0); v <= sub_max && v <= 80; ++v)
            k.flags[static_cast<size_t>(v)] = out.contains(v) ? 0 : -1;
        k.memo = values_text(k.remaining, "  ");
        k.message = "预测期副区杀号后剩余号码已成功导至超强组号中的副区过滤可选号码列表。";
        return k;
    }
    k.kind = second_area_kill::result;
    for (int32_t v : k.remaining)
        k.lines.push_back(format_two_digits(v));
    k.message = "预测期" + caption + "杀号后剩余号码已成功导至超强组号中的" + caption + "过滤结果栏。";
    return k;
}

second_area_dan fqtd_second_area(const std::vector<int32_t>& dans, const std::array<int32_t, 81>& flags) {
    second_area_dan d;
    d.flags = flags;
    const std::set<int32_t> in(dans.begin(), dans.end());
    // Every entry of the range is written, so a -1 left from an earlier choice is cleared when its
    // number is not among dans. Entries above sub_max keep the caller's values.
    for (int32_t v = 1; v <= sub_max && v <= 80; ++v)
        d.flags[static_cast<size_t>(v)] = in.contains(v) ? -1 : 0;
    d.memo = values_text(dans, "  ");
    return d;
}
