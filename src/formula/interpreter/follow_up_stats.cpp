/*
 * Counts what followed earlier records that match a reference, and ranks the counted values. Both
 * routines move the cursor back to the reference, walk towards the first record, and at each match
 * make a short forward walk that stops before the caller's record. The counts, indexed by value,
 * are then sorted in a tsortseqlist, and the ranked values overwrite them in the same array.
 */
#include "formula/interpreter/follow_up_stats.h"

#include <optional>
#include <vector>

#include "core/errors.h"
#include "core/globals.h"
#include "formula/compile/compiler.h"
#include "formula/globals.h"
#include "formula/support/containers.h"
#include "formula/tree/cursor.h"

std::array<std::string, 4> magic_gs;

namespace {

// Pattern index and field number agree, with index 0 unused. An entry without a value sets no
// condition, so a pattern of such entries matches any record.
bool matches(const t_s_dm& dm, const std::vector<std::optional<int32_t>>& pattern, bool any_order) {
    const tdm_rec& rec = dm.record(dm.rec_no());
    if (!any_order) {
        for (size_t i = 1; i < pattern.size(); ++i)
            if (pattern[i] && rec.fields[i] != *pattern[i])
                return false;
        return true;
    }
    // A field can satisfy one entry only: a pattern with two 5s fails on a record that has a
    // single 5.
    std::vector<bool> used(pattern.size(), false);
    for (size_t i = 1; i < pattern.size(); ++i) {
        if (!pattern[i])
            continue;
        size_t c = 1;
        while (c < pattern.size() && (used[c] || rec.fields[c] != *pattern[i]))
            ++c;
        if (c == pattern.size())
            return false;
        used[c] = true;
    }
    return true;
}

tbtree_handle compile_or_raise(const std::string& text) {
    tbtree_handle root = gs_compiler->parse(text);
    if (!root)
        throw engine_error("公式有误：" + text);
    return root;
}

} // namespace

void follow_up_stats_positions(std::span<int32_t> counts, const std::string& mask, int32_t skip,
                               int32_t follow, int32_t back, int32_t max_scan, bool any_order) {
    if (main_max < 0 || counts.size() <= static_cast<size_t>(main_max) || main_min < 0 || main_count < 0 ||
        main_count > DM_FIELD_COUNT - 1)
        throw range_error();
    cursor_guard g;
    t_s_dm& dm = g.table();
    const int32_t r0 = g.rec();
    dm.move_by(-back);
    for (int32_t n = 0; n <= main_max; ++n)
        counts[size_t(n)] = 0;
    if (dm.is_empty())
        return;

    // Mask characters count from 0 and fields from 1: "101" fixes fields 1 and 3. Field 2 and
    // positions beyond the mask stay free.
    std::vector<std::optional<int32_t>> pattern(size_t(main_count) + 1);
    for (int32_t i = 1; i <= main_count; ++i)
        if (size_t(i) <= mask.size() && mask[size_t(i - 1)] == '1')
            pattern[size_t(i)] = dm.field(i);

    // The reference is i = 0, so a max_scan of 10 examines at most 11 records.
    for (int32_t i = 0; !dm.bof() && !(max_scan > 0 && i > max_scan); ++i) {
        if (matches(dm, pattern, any_order)) {
            const int32_t m = dm.rec_no();
            dm.move_by(skip);
            for (int32_t k = 0; k < follow && !dm.eof() && dm.rec_no() < r0; ++k) {
                for (int32_t c = 1; c <= main_count; ++c) {
                    int32_t n = dm.field(c);
                    if (n < 0 || n > main_max)
                        throw range_error();
                    ++counts[size_t(n)];
                }
                dm.next();
            }
            // The forward walk moved the cursor, so the scan must resume from the match.
            dm.set_rec_no(m);
        }
        dm.prior();
    }

    // Counts of 4, 7 and 4 for the numbers 1, 2 and 3 become the ranking 2, 1, 3.
    tsortseqlist list;
    for (int32_t n = main_min; n <= main_max; ++n)
        list.add(static_cast<float>(counts[size_t(n)]), n);
    list.sort(true);
    for (int32_t k = 1; k <= list.count(); ++k)
        counts[size_t(main_min + k - 1)] = list.get(k).value;
}

int32_t follow_up_stats_formula(const std::string& formula, int32_t from, int32_t to, int32_t index) {
    if (from < 0 || to > 2000 || from > to || index < 0 || index > 3)
        throw range_error();
    cursor_guard g;
    t_s_dm& dm = g.table();
    const int32_t r0 = g.rec();
    std::array<int32_t, 2001> counters{};
    // A formula value outside 0..2000 raises range_error; one inside it but outside from..to is
    // counted and then left out of the ranking.
    auto counter = [&](int32_t v) -> int32_t& {
        if (v < 0 || v > 2000)
            throw range_error();
        return counters[size_t(v)];
    };

    dm.move_by(-2);
    {
        tbtree_handle f = compile_or_raise(formula);
        const int32_t b = f->evaluate();
        while (!dm.bof()) {
            if (f->evaluate() == b) {
                const int32_t m = dm.rec_no();
                dm.move_by(1);
                for (int32_t k = 0; k <= index && !dm.eof() && dm.rec_no() < r0; ++k) {
                    ++counter(f->evaluate());
                    dm.next();
                }
                dm.set_rec_no(m);
            }
            dm.prior();
        }
    }
    tsortseqlist list;
    for (int32_t v = from; v <= to; ++v)
        list.add(static_cast<float>(counters[size_t(v)]), v);
    list.sort(false);
    for (int32_t k = 1; k <= list.count(); ++k)
        counters[size_t(from + k - 1)] = list.get(k).value;

    dm.set_rec_no(r0);
    dm.move_by(-1);
    int32_t j = compile_or_raise(magic_gs[size_t(index)])->evaluate();
    dm.set_rec_no(r0);
    // With from 10, to 19 and j = 23 the remainder is 3, so counters[13], the fourth rarest value,
    // is returned.
    int32_t at = checked_mod(j, to - from + 1);
    if (at < 0)
        throw range_error();
    return counters[size_t(from + at)];
}
