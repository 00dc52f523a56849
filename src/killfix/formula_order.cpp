/*
 * Computes a new order for the first formulas of a scheme and applies it to the scheme table. Both
 * order functions read cells of a back-test grid, make one float key per formula and leave the
 * sorting to order_by_keys; reorder_scheme then moves the texts by the returned ids. The grid is
 * not changed, so its columns go on describing the order from before the move.
 */
#include "killfix/formula_order.h"

#include "core/convert.h"
#include "core/errors.h"
#include "core/text/text_list.h"
#include "formula/support/containers.h"

namespace {

void check_count(tdsh_tab tab, const tdsh_grid& g, int32_t count) {
    // The last formula column must lie inside the grid: with offset 2 and 10 formulas g.cols must
    // be at least 13.
    if (count < 0 || count > tab_info(tab).capacity || formula_column_offset(tab) + count >= g.cols)
        throw range_error();
}

// A formula's cell without its right mark and the blanks around.
std::string cell_value(const std::string& cell) {
    const size_t mark = cell.find("正确");
    return std::string(trim_text(mark == std::string::npos ? cell : cell.substr(0, mark)));
}

} // namespace

int32_t formula_column_offset(tdsh_tab tab) {
    return tab == tdsh_tab::selfsh || tab == tdsh_tab::ddtj || tab == tdsh_tab::xtjs ? 3 : 2;
}

int32_t frequency_table_top(tdsh_tab tab) {
    switch (tab) {
    case tdsh_tab::ddtj:
        return 999;
    case tdsh_tab::selfsh:
    case tdsh_tab::xtjs:
        return 2000;
    default:
        return 80;
    }
}

std::vector<int32_t> order_by_keys(const std::vector<float>& keys, bool descending) {
    tsortseqlist list;
    for (float key : keys)
        list.add_key(key);
    list.sort(descending);
    std::vector<int32_t> order;
    for (int32_t k = 1; k <= list.count(); ++k)
        order.push_back(list.get(k).id);
    return order;
}

std::vector<int32_t> accuracy_order(tdsh_tab tab, const tdsh_grid& g, int32_t count, bool descending) {
    check_count(tab, g, count);
    const int32_t offset = formula_column_offset(tab);
    std::vector<float> keys;
    for (int32_t i = 1; i <= count; ++i)
        keys.push_back(static_cast<float>(str_to_float(g.at(g.rows - 1, offset + i))));
    return order_by_keys(keys, descending);
}

std::vector<int32_t> frequency_order(tdsh_tab tab, const tdsh_grid& g, int32_t row, int32_t count,
                                     bool descending, const std::vector<std::string>& names) {
    check_count(tab, g, count);
    if (row < 1 || row > g.periods + 1)
        throw range_error();
    const int32_t offset = formula_column_offset(tab);
    const int32_t top = frequency_table_top(tab);
    std::vector<int32_t> values;
    for (int32_t i = 1; i <= count; ++i) {
        const std::string text = cell_value(g.at(row, offset + i));
        int32_t v = -1;
        if (!names.empty()) {
            for (size_t k = 0; k < names.size() && v < 0; ++k)
                if (names[k] == text)
                    v = static_cast<int32_t>(k);
            // A text that matches no name is read as a number, since a value without a name is
            // shown in decimal.
            if (v < 0)
                v = str_to_int(text);
        } else {
            v = str_to_int(text);
        }
        // This bound must hold before the value is used as an index into counts.
        if (v < 0 || v > top)
            throw range_error();
        values.push_back(v);
    }
    std::vector<int32_t> counts(static_cast<size_t>(top) + 1);
    for (int32_t v : values)
        ++counts[static_cast<size_t>(v)];
    // Values 5, 7, 5 get the keys 2, 1, 2; sorted descending they give the order 1, 3, 2.
    std::vector<float> keys;
    for (int32_t v : values)
        keys.push_back(static_cast<float>(counts[static_cast<size_t>(v)]));
    return order_by_keys(keys, descending);
}

void reorder_scheme(ttdsh_fa_table& table, int32_t scheme, const std::vector<int32_t>& order) {
    // The texts are copied first because the slots are overwritten in turn: without the copy,
    // order {2, 1} would leave the text of slot 2 in both slots.
    std::vector<std::string> copy;
    for (size_t k = 0; k < order.size(); ++k)
        copy.push_back(table.slot(scheme, static_cast<int32_t>(k)));
    for (size_t k = 0; k < order.size(); ++k) {
        const int32_t from = order[k];
        if (from < 1 || from > static_cast<int32_t>(copy.size()))
            throw range_error();
        table.slot(scheme, static_cast<int32_t>(k)) = copy[static_cast<size_t>(from - 1)];
    }
}
