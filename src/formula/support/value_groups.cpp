/*
 * Orders values by frequency, and splits a value range into groups that are read back by position.
 * The grouping lives in the shared value_groups: build_value_groups replaces it whole and
 * value_group_item_at only reads it, so a new build changes what every later read returns. The
 * frequency sort is independent of that state.
 */
#include "formula/support/value_groups.h"

#include "core/errors.h"
#include "formula/support/containers.h"
#include "formula/support/number_class.h"

tvalue_groups value_groups;

void sort_by_frequency(std::span<int32_t> values, int32_t& count, int32_t order) {
    // Element 0 is unused, so count must stay below the span's size.
    if (count < 0 || static_cast<size_t>(count) >= values.size())
        throw range_error();
    std::array<int32_t, 1000> seen{};
    for (int32_t i = 1; i <= count; ++i) {
        int32_t v = values[size_t(i)];
        if (v < 0 || v > 999)
            throw range_error();
        ++seen[size_t(v)];
    }
    // Values enter in ascending order with their count as sort key: 5, 3, 5, 9 becomes 3, 9, 5 for
    // order 1 and 5, 3, 9 for order 2.
    tsortseqlist list;
    for (int32_t v = 0; v <= 999; ++v)
        if (seen[size_t(v)] > 0)
            list.add(static_cast<float>(seen[size_t(v)]), v);
    list.sort(order == 2);
    count = list.count();
    for (int32_t i = 1; i <= count; ++i)
        values[size_t(i)] = list.get(i).value;
}

void build_value_groups(int32_t mode, int32_t from, int32_t to) {
    value_groups = tvalue_groups{};
    auto add = [](int32_t group, int32_t v) {
        tvalue_group& g = value_groups.groups[size_t(group)];
        if (g.count >= 2000)
            throw range_error();
        g.values[size_t(++g.count)] = v;
    };
    if (mode == 0) {
        value_groups.k = 1;
        for (int32_t v = from; v <= to; ++v)
            add(1, v);
    } else if (mode == 1) {
        value_groups.k = 2;
        for (int32_t v = from; v <= to; ++v)
            add(is_prime(v) ? 1 : 2, v);
    } else if (mode >= 2 && mode <= 20) {
        value_groups.k = static_cast<uint8_t>(mode);
        for (int32_t v = from; v <= to; ++v) {
            // A negative v would give a group below 1: -1 % 3 + 1 = 0.
            if (v < 0)
                throw range_error();
            add(v % mode + 1, v);
        }
    }
    for (int32_t i = 1; i <= value_groups.k; ++i)
        value_groups.totals[size_t(i)] =
            value_groups.totals[size_t(i - 1)] + value_groups.groups[size_t(i)].count;
}

int32_t value_group_item_at(int32_t pos) {
    if (value_groups.k == 0)
        return 1;
    // Running totals locate the group: 0..7 by mode 3 has totals 3, 6, 8, so position 5 is place 2
    // of group 2, the value 4.
    for (int32_t g = 1; g <= value_groups.k; ++g)
        if (value_groups.totals[size_t(g)] >= pos) {
            int32_t place = pos - value_groups.totals[size_t(g - 1)];
            // A position below 1 stops at group 1 and is caught here; one past the last total
            // falls through to the final throw.
            if (place < 1)
                throw range_error();
            return value_groups.groups[size_t(g)].values[size_t(place)];
        }
    throw range_error();
}
