/*
 * Turns component names into classes and lays indicator values out as a grid with one column per
 * class. info_of decodes a name into a kind and a class count, and the labels, counts and classes
 * all derive from it, which keeps them in step. rebuild_zj1_list assigns each component its first
 * column in the shared zj1_list; build_txd_grid reads that list, so it must be filled beforehand,
 * or the grid has no class columns.
 */
#include "viewer/components.h"

#include "core/text/number_text.h"
#include "formula/support/number_class.h"
#include "viewer/value_statistics.h"

tzbpxz_zj1 zj1_list;

namespace {

enum class comp_kind { tail, odd_even, prime, small_big, zones, remainder, none };

struct comp_info {
    comp_kind kind = comp_kind::none;
    int32_t k = 0; // zones or divisor
};

std::string numeral(int32_t n) {
    std::string s;
    chinese_numeral(n, s);
    return s;
}

comp_info info_of(const std::string& name) {
    if (name == "尾号")
        return {comp_kind::tail, 10};
    if (name == "奇偶")
        return {comp_kind::odd_even, 2};
    if (name == "质合")
        return {comp_kind::prime, 2};
    if (name == "小大")
        return {comp_kind::small_big, 2};
    // Names are built with the same numeral function as component_names, so the spellings agree.
    // Counts outside 3..15 match nothing and end as an unknown name with k = 0.
    for (int32_t k = 3; k <= 15; ++k) {
        if (name == numeral(k) + "区")
            return {comp_kind::zones, k};
        if (name == "除" + numeral(k) + "余数")
            return {comp_kind::remainder, k};
    }
    return {};
}

} // namespace

const std::vector<std::string>& component_names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n = {"尾号", "奇偶", "质合", "小大", "三区", "四区", "除三余数", "除四余数"};
        for (int32_t k = 5; k <= 15; ++k)
            n.push_back(numeral(k) + "区");
        for (int32_t k = 5; k <= 15; ++k)
            n.push_back("除" + numeral(k) + "余数");
        return n;
    }();
    return names;
}

std::vector<std::string> default_component_names() {
    return {component_names().begin(), component_names().begin() + 8};
}

void rebuild_zj1_list(const std::vector<std::string>& names) {
    zj1_list = tzbpxz_zj1{};
    int32_t first = 1;
    for (const std::string& name : names) {
        const int32_t k = component_class_count(name);
        // Skipped names take no columns, so the accepted components stay contiguous.
        if (k == 0 || zj1_list.count >= 50)
            continue;
        tzj_list_items& item = zj1_list.items[size_t(++zj1_list.count)];
        // first_column is 1-based: the default list gives 1, 11, 13, 15, 17, 20, 24 and 27, 30
        // columns in all. Every offered name taken once comes to 250 columns, which still fits the
        // byte.
        item = {name, uint8_t(k), uint8_t(first)};
        first += k;
    }
}

void fill_default_zj1_list() {
    rebuild_zj1_list(default_component_names());
}

int32_t component_class_count(const std::string& name) {
    return info_of(name).k;
}

std::vector<std::string> component_labels(const std::string& name) {
    const comp_info c = info_of(name);
    switch (c.kind) {
    case comp_kind::odd_even:
        return {"奇", "偶"};
    case comp_kind::prime:
        return {"质", "合"};
    case comp_kind::small_big:
        return {"小", "大"};
    case comp_kind::zones: {
        std::vector<std::string> out;
        // Zone labels count from 1 in Chinese numerals, while tail and remainder labels are the
        // digits from 0, equal to the class itself.
        for (int32_t i = 1; i <= c.k; ++i)
            out.push_back(numeral(i));
        return out;
    }
    case comp_kind::tail:
    case comp_kind::remainder: {
        std::vector<std::string> out;
        for (int32_t i = 0; i < c.k; ++i)
            out.push_back(std::to_string(i));
        return out;
    }
    case comp_kind::none:
        break;
    }
    return {};
}

int32_t component_class_of(const std::string& name, int32_t v, int32_t value_min, int32_t value_max) {
    const comp_info c = info_of(name);
    switch (c.kind) {
    case comp_kind::tail:
        return tail_digit(v);
    case comp_kind::odd_even:
        return is_odd_value(v) ? 0 : 1;
    case comp_kind::prime:
        return is_prime(v) ? 0 : 1;
    case comp_kind::small_big:
        // Element 1 of the bounds is the top of the lower half; everything above it counts as big,
        // also a value beyond value_max.
        return v <= zone_bounds(value_min, value_max, 2)[1] ? 0 : 1;
    case comp_kind::zones:
        // zone_of counts zones from 1; its 0 for no zone becomes -1 here.
        return zone_of(zone_bounds(value_min, value_max, c.k), v) - 1;
    case comp_kind::remainder:
        return nonneg_mod(v, c.k);
    case comp_kind::none:
        break;
    }
    return -1;
}

txd_grid build_txd_grid(const std::vector<int32_t>& periods, const std::vector<int32_t>& values, size_t first,
                        size_t last, int32_t value_min, int32_t value_max) {
    txd_grid g;
    for (int32_t c = 1; c <= zj1_list.count; ++c)
        for (const std::string& label : component_labels(zj1_list.items[size_t(c)].name)) {
            g.labels.push_back(label);
            g.column_component.push_back(c - 1);
        }
    // An empty or out-of-range span still returns the column labels, only without rows. Just
    // values is checked, so periods must be at least as long.
    if (first > last || last >= values.size())
        return g;
    for (size_t r = first; r <= last; ++r) {
        txd_row row{periods[r], values[r], std::vector<std::string>(g.labels.size())};
        for (int32_t c = 1; c <= zj1_list.count; ++c) {
            const tzj_list_items& item = zj1_list.items[size_t(c)];
            const int32_t cls = component_class_of(item.name, row.value, value_min, value_max);
            if (cls >= 0) {
                // Turns the 1-based first column and 0-based class into an index into labels. In
                // the default list the value 8 under "奇偶" has class 1, giving 11 - 1 + 1 = 11, the
                // label "偶". Class -1 leaves the component's cells empty.
                const size_t col = size_t(item.first_column - 1 + cls);
                row.cells[col] = g.labels[col];
            }
        }
        g.rows.push_back(std::move(row));
    }
    return g;
}
