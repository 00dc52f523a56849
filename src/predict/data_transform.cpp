/*
 * Renumbers draws by how recently each number appeared, and translates between new and original
 * numbers. A parameter source gives a value per record; build_change_table uses it to permute each
 * draw and writes an ordering of the numbers into map, one row per record. scramble_change_table
 * may shuffle those rows, and rewrite_draws replaces each drawn number by its position in the
 * preceding row. apply_transform runs these steps in that order, and the remaining functions
 * convert selections and predictions through map or format rows as text. Style 0 means original
 * numbers, 1 the plain ordering and higher styles a shuffled one.
 */
#include "predict/data_transform.h"

#include <algorithm>
#include <memory>

#include "core/globals.h"
#include "core/text/number_text.h"
#include "formula/compile/compiler.h"

// The later loops index rows and vectors by number and divide by main_count, so they rely on these
// bounds instead of checking again.
bool transform_serves(const transform_shape& shape) {
    return shape.main_min >= 1 && shape.main_max >= 1 && shape.main_max <= CHANGE_ROW_MAX &&
           shape.main_count >= 1 && shape.main_count <= shape.main_max;
}

transform_shape current_transform_shape() {
    return {main_count, main_min, main_max};
}

int32_t transform_count(const transform_shape& shape) {
    return std::min(CHANGE_ROW_MAX, shape.main_max + 1);
}

// Permutes row[1..n] in place, with n in row[0]; b picks the element moved to the front. With 5 8
// 2 and b = 2, the first swap gives 8 5 2, then k = 7 % 2 + 2 = 3 gives 8 2 5. An invalid n or b
// leaves the row unchanged.
void shuffle_change_row(change_row& row, int32_t b) {
    const int32_t n = row[0];
    if (n < 1 || n > CHANGE_ROW_MAX || b < 1 || b > n)
        return;
    std::swap(row[b], row[1]);
    // For n of 1 or 2 the loop does not run, so the modulus is never taken by 0. k stays within
    // 2..n, which keeps the first element in place.
    for (int32_t i = 2; i <= n - 1; ++i) {
        // Numbers are at least 1 here (the transform serves kinds from 1 only).
        const int32_t k = (row[i - 1] - 1) % (n - 1) + 2;
        std::swap(row[i], row[k]);
    }
}

parameter_value constant_parameter(int32_t p) {
    return [p](int32_t) { return p; };
}

std::string parameter_formula_text(int32_t p, int32_t main_count, const tzbcollect& collect) {
    if (p <= main_count)
        return std::to_string(p);
    // Walks the groups as one continuous list. With main_count 6 and groups of 3 and 4 items, p =
    // 11 leaves 5, then 2 after the first group: the second item of the second group. A p past the
    // last item falls through to the formula "1".
    int32_t left = p - main_count;
    for (const tzbcollect_node& group : collect.sys_groups) {
        if (left <= static_cast<int32_t>(group.items.size()))
            return group.items[left - 1].code;
        left -= static_cast<int32_t>(group.items.size());
    }
    return "1";
}

// Redirects the global work_dm for the lifetime of the object. The destructor puts the former
// table back even when a formula throws, and nested uses unwind in reverse order.
point_work_dm::point_work_dm(t_s_dm* table) : before(work_dm) {
    work_dm = table;
}
point_work_dm::~point_work_dm() {
    work_dm = before;
}

parameter_source formula_parameter_source(const tzbcollect& collect, int32_t main_count) {
    // collect is captured by reference, so it must outlive the returned source; the table is
    // copied and need not.
    return [&collect, main_count](int32_t p, const t_s_dm& table) -> std::optional<parameter_value> {
        if (p <= main_count)
            return constant_parameter(p);
        // Formulas read work_dm at its cursor; they are given a copy of the table to walk.
        auto own = std::make_shared<t_s_dm>(table);
        if (own->is_empty())
            return constant_parameter(1);
        std::shared_ptr<tbtreenode> tree;
        {
            point_work_dm here(own.get());
            own->last();
            tree = compile_or_empty(parameter_formula_text(p, main_count, collect));
        }
        if (!tree)
            return std::nullopt;
        // The closure shares ownership of the copy and the tree, so both live as long as the value
        // function does. Each call moves the cursor of the copy, never that of the caller's table.
        return [own, tree](int32_t record) {
            point_work_dm here(own.get());
            own->set_rec_no(record);
            return walk_value(*tree);
        };
    };
}

namespace {

// Appends a record with every field 0 and makes it current.
int32_t* append_zeroed(t_s_dm& table) {
    table.insert_record(table.record_count() + 1, tdm_rec{});
    return table.current_fields();
}

// Moves the table's cursor; a caller that must preserve it has to mark and restore it.
int32_t* row_fields(t_s_dm& table, int32_t r) {
    table.set_rec_no(r);
    return table.current_fields();
}

} // namespace

// Works in two passes over map. The first stores each permuted draw in fields 1..main_count; the
// second reads it back and overwrites the row with the ordering valid before that record.
void build_change_table(const t_s_dm& work, const transform_shape& shape, const parameter_value& value,
                        t_s_dm& map) {
    map.reset();
    if (!transform_serves(shape))
        return;
    const int32_t n = work.record_count();
    // Forward pass: the permuted draw of every record.
    for (int32_t r = 1; r <= n; ++r) {
        change_row row{};
        row[0] = shape.main_count;
        const tdm_rec& rec = work.record(r);
        for (int32_t i = 1; i <= shape.main_count; ++i)
            row[i] = rec.fields[i];
        int32_t d = value(r);
        // A value below 1 counts as main_count, and larger ones wrap: with main_count 6, 0 gives 6
        // and 8 gives 2.
        if (d < 1)
            d = shape.main_count;
        shuffle_change_row(row, (d - 1) % shape.main_count + 1);
        int32_t* f = append_zeroed(map);
        for (int32_t i = 1; i <= shape.main_count; ++i)
            f[i] = row[i];
    }
    // The ordering before record r lists the numbers by their latest permuted draw before r. Kept
    // as a move-to-front list, it is the same walk back over the earlier draws in O(numbers) per
    // record; each row is written once the draw it replaces has been read.
    std::vector<int32_t> order;
    // Before the first draw the numbers are simply ascending, so row 1 of map is main_min,
    // main_min + 1 and so on.
    for (int32_t v = shape.main_min; v <= shape.main_max; ++v)
        order.push_back(v);
    std::vector<int32_t> next;
    std::vector<char> listed(static_cast<size_t>(shape.main_max) + 1);
    for (int32_t r = 1; r <= n; ++r) {
        int32_t* f = row_fields(map, r);
        next.clear();
        std::fill(listed.begin(), listed.end(), 0);
        // Drawn numbers go to the front in permuted order; listed drops repeats and values outside
        // the range, so order remains a permutation.
        for (int32_t i = 1; i <= shape.main_count; ++i) {
            const int32_t v = f[i];
            if (v >= shape.main_min && v <= shape.main_max && !listed[v]) {
                listed[v] = 1;
                next.push_back(v);
            }
        }
        // Writes the order before the current draw is merged into it. For numbers 1..5 and a first
        // permuted draw 4 2, row 1 is 1 2 3 4 5 and row 2 is 4 2 1 3 5.
        for (int32_t i = 1; i <= shape.main_max && i <= static_cast<int32_t>(order.size()); ++i)
            f[i] = order[i - 1];
        for (int32_t v : order)
            if (!listed[v])
                next.push_back(v);
        order.swap(next);
    }
}

void scramble_change_table(t_s_dm& map, const transform_shape& shape, int32_t style) {
    if (style < 2 || !transform_serves(shape))
        return;
    for (int32_t r = 1; r <= map.record_count(); ++r) {
        int32_t* f = row_fields(map, r);
        change_row row{};
        row[0] = shape.main_max;
        std::copy(f + 1, f + 1 + shape.main_max, row.begin() + 1);
        // Style 2 shuffles with b = 1, style 3 with b = 2. Once b exceeds main_max the shuffle
        // returns at once and the row stays plain.
        shuffle_change_row(row, style - 1);
        std::copy(row.begin() + 1, row.begin() + 1 + shape.main_max, f + 1);
    }
}

// Record r is renumbered by map row r - 1, so record 1 keeps its numbers. If that row is 4 2 1 3
// 5, the draw 3 4 becomes positions 4 and 1, stored as 1 4. map must already be complete, since it
// was built from the numbers overwritten here.
void rewrite_draws(t_s_dm& work, const t_s_dm& map, const transform_shape& shape) {
    const int32_t n = work.record_count();
    if (n < 2 || map.record_count() != n || !transform_serves(shape))
        return;
    const t_s_dm::cursor_mark mark = work.mark_cursor();
    std::vector<int32_t> position(static_cast<size_t>(shape.main_max) + 1);
    std::vector<int32_t> values(static_cast<size_t>(shape.main_count));
    for (int32_t r = 2; r <= n; ++r) {
        const tdm_rec& m = map.record(r - 1);
        std::fill(position.begin(), position.end(), 0);
        for (int32_t l = shape.main_max; l >= 1; --l)
            if (m.fields[l] >= 1 && m.fields[l] <= shape.main_max)
                position[m.fields[l]] = l; // smallest position wins
        int32_t* f = row_fields(work, r);
        for (int32_t i = 1; i <= shape.main_count; ++i) {
            const int32_t v = f[i];
            // A number missing from the row becomes 0 and sorts to the front of the draw.
            values[i - 1] = v >= 1 && v <= shape.main_max ? position[v] : 0;
        }
        std::sort(values.begin(), values.end());
        std::copy(values.begin(), values.end(), f + 1);
    }
    work.restore_cursor(mark);
}

// The reverse of number_at for styles other than 0; returns 0 when the row or the number is not
// there.
int32_t position_in_row(const t_s_dm& map, int32_t r, int32_t u) {
    if (r < 1 || r > map.record_count())
        return 0;
    const tdm_rec& m = map.record(r);
    for (int32_t l = 1; l <= CHANGE_ROW_MAX; ++l)
        if (m.fields[l] == u)
            return l;
    return 0;
}

int32_t number_at(const t_s_dm& map, int32_t r, int32_t v, int32_t style) {
    if (style == 0)
        return v;
    if (r < 1 || r > map.record_count() || v < 1 || v > CHANGE_ROW_MAX)
        return 0;
    return map.record(r).fields[v];
}

std::optional<std::vector<int32_t>> prediction_numbers(const t_s_dm& work, const t_s_dm& map,
                                                       const transform_shape& shape, int32_t style) {
    const int32_t n = work.record_count();
    if (n < 1 || work.record(n).fields[0] != PREDICT_QH)
        return std::nullopt;
    std::vector<int32_t> numbers;
    // Uses the last but one map row, the same one rewrite_draws used for the last record, so the
    // renumbering is undone. Positions 1 4 over 4 2 1 3 5 give 4 3, returned as 3 4.
    for (int32_t i = 1; i <= shape.main_count; ++i)
        numbers.push_back(number_at(map, map.record_count() - 1, work.record(n).fields[i], style));
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

void apply_transform(t_s_dm& work, t_s_dm& map, const transform_shape& shape, int32_t style,
                     const parameter_value& value, const std::optional<std::vector<int32_t>>& prediction) {
    const t_s_dm::cursor_mark mark = work.mark_cursor();
    // Appended before map is built, so the prediction gets a map row of its own and is renumbered
    // with the draws.
    if (prediction) {
        int32_t* f = append_zeroed(work);
        f[0] = PREDICT_QH;
        for (size_t i = 0; i < prediction->size() && i + 1 < DM_FIELD_COUNT; ++i)
            f[i + 1] = (*prediction)[i];
    }
    // An empty function means no transform: map is emptied, while a prediction appended above
    // stays in work with its original numbers.
    if (!value) {
        map.reset();
        work.restore_cursor(mark);
        return;
    }
    build_change_table(work, shape, value, map);
    scramble_change_table(map, shape, style);
    // Comes last because build_change_table needs the original draws. Style 0 still leaves a
    // filled map behind.
    if (style != 0)
        rewrite_draws(work, map, shape);
    work.restore_cursor(mark);
}

std::vector<int32_t> selection_numbers(const selection_flags& flags, const t_s_dm& map, int32_t style) {
    std::vector<int32_t> numbers;
    for (int32_t v = 1; v < static_cast<int32_t>(flags.size()); ++v)
        if (flags[v])
            numbers.push_back(number_at(map, map.record_count(), v, style));
    return numbers;
}

selection_flags selection_from_numbers(const std::vector<int32_t>& numbers, const t_s_dm& map,
                                       int32_t style) {
    selection_flags flags{};
    for (int32_t u : numbers) {
        const int32_t l = style == 0 ? u : position_in_row(map, map.record_count(), u);
        // Position 0, meaning not found, and positions beyond the flags are dropped silently.
        if (l >= 1 && l < static_cast<int32_t>(flags.size()))
            flags[l] = true;
    }
    return flags;
}

prediction_import selected_for_prediction(const selection_flags& flags, int32_t main_count, int32_t first) {
    prediction_import result;
    for (int32_t v = std::max(first, 0); v < static_cast<int32_t>(flags.size()); ++v)
        if (flags[v])
            result.values.push_back(v);
    // The count must match exactly; otherwise the values are cleared, so a caller gets either a
    // full set or an error text.
    if (static_cast<int32_t>(result.values.size()) != main_count) {
        result.values.clear();
        result.error = "选号区红号个数应为" + std::to_string(main_count) + "个";
    }
    return result;
}

bool number_grid_row::drawn(int32_t v) const {
    return std::find(values.begin(), values.end(), v) != values.end();
}

std::vector<number_grid_row> number_grid_rows(const t_s_dm& work, int32_t main_count) {
    std::vector<number_grid_row> rows;
    rows.reserve(static_cast<size_t>(work.record_count()));
    for (int32_t r = 1; r <= work.record_count(); ++r) {
        const tdm_rec& rec = work.record(r);
        number_grid_row row;
        row.period = rec.fields[0] == PREDICT_QH ? std::string("预测区") : std::to_string(rec.fields[0]);
        for (int32_t i = 1; i <= main_count && i < DM_FIELD_COUNT; ++i) {
            row.values.push_back(rec.fields[i]);
            row.text += format_two_digits(rec.fields[i]) + " ";
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// Splits first..last into zones of nearly equal size, the larger ones at the end. For 1..33 in 4
// zones, size is 8 and extra 1: 1..8, 9..16, 17..24 and 25..33. A v below first falls in zone 1,
// one above last in the last zone.
int32_t zone_of(int32_t v, int32_t first, int32_t last, int32_t zones) {
    const int32_t total = last - first + 1;
    if (zones < 1 || total < 1)
        return 1;
    const int32_t size = total / zones;
    const int32_t extra = total % zones;
    // The first zones - extra zones hold size numbers, the last extra zones size + 1.
    int32_t end = first - 1;
    for (int32_t z = 1; z <= zones; ++z) {
        end += size + (z > zones - extra ? 1 : 0);
        if (v <= end)
            return z;
    }
    return zones;
}

namespace {

std::vector<std::string> two_lines(const std::vector<int32_t>& originals) {
    std::string changed = "变值：";
    std::string original = "原值：";
    for (size_t i = 0; i < originals.size(); ++i) {
        changed += format_two_digits(static_cast<int32_t>(i) + 1) + "  ";
        original += format_two_digits(originals[i]) + "  ";
    }
    return {changed, original};
}

} // namespace

std::vector<std::string> correspondence_lines(const t_s_dm& map, int32_t r, int32_t main_max) {
    std::vector<int32_t> originals;
    // Style 1 is passed just to make number_at read the map; the row may already be shuffled. A
    // row outside map yields zeros.
    for (int32_t v = 1; v <= main_max; ++v)
        originals.push_back(number_at(map, r, v, 1));
    return two_lines(originals);
}

std::optional<int32_t> correspondence_row(const t_s_dm& map, int32_t entry, int32_t entry_count) {
    // The last list entry stands for the newest map row and is tested first, so in a one-entry
    // list entry 0 gives that row, not nothing. Entries between give the row of the same number.
    if (entry == entry_count - 1)
        return map.record_count();
    if (entry == 0)
        return std::nullopt;
    return entry;
}

std::vector<std::string> identity_correspondence_lines(int32_t main_max) {
    std::vector<int32_t> originals;
    for (int32_t v = 1; v <= main_max; ++v)
        originals.push_back(v);
    return two_lines(originals);
}

std::vector<std::string> export_lines(const t_s_dm& work, int32_t main_count, int32_t sub_count,
                                      bool with_second) {
    // The second group's numbers lie directly after the main ones, so widening the last index is
    // enough; field 0, the period, leads the line.
    const int32_t last = main_count + (with_second ? sub_count : 0);
    std::vector<std::string> lines;
    for (int32_t r = 1; r <= work.record_count(); ++r) {
        const tdm_rec& rec = work.record(r);
        std::string line;
        for (int32_t i = 0; i <= last && i < DM_FIELD_COUNT; ++i) {
            line += format_two_digits(rec.fields[i]) + " ";
        }
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> interval_export_lines(const t_s_dm& work, int32_t main_count) {
    std::vector<std::string> lines;
    for (int32_t r = 1; r <= work.record_count(); ++r) {
        const tdm_rec& rec = work.record(r);
        std::string line = std::to_string(rec.fields[0]) + " ";
        for (int32_t i = 1; i <= main_count && i < DM_FIELD_COUNT; ++i)
            line += format_two_digits(rec.fields[i]);
        lines.push_back(line);
    }
    return lines;
}
