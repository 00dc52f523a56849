/*
 * Judges one candidate bet against the conditions held in the shared tables. The kernel's
 * constructor turns the tables into lookup structures (value sets, hit multiplicities, packed
 * group lanes) and pairs them with compiled formula trees, borrowed from the tables or parsed
 * anew. A full test runs group counts and plain rules first. Only then does it append a temporary
 * record to work_dm, because the formulas read the bet from there. Bets are 1-based byte arrays
 * whose length is main_count, so the tables and main_count must stay unchanged while a kernel is
 * in use.
 */
#include "combination/filter_kernel.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <span>

#include "core/globals.h"
#include "formula/compile/compiler.h"
#include "formula/globals.h"
#include "formula/tree/tree_nodes.h"

namespace {

// Spans up to this many values are kept as a bitmap (8 KiB).
constexpr int64_t bitmap_span = 65536;

} // namespace

// The rules of the three options that need no formula; true when the candidate is rejected.
bool equally_spaced(const uint8_t* c, int32_t n) {
    if (n < 3)
        return false;
    // The step keeps its sign, so 1 3 5 and 5 3 1 are both equally spaced, and so is 2 2 2 with
    // step 0.
    const int d = c[2] - c[1];
    for (int32_t i = 3; i <= n; ++i)
        if (c[i] - c[i - 1] != d)
            return false;
    return true;
}

bool special_runs(const uint8_t* c) {
    auto gap = [c](int a, int b) { return std::abs(c[a] - c[b]); };
    // In an ascending bet without repeats, a gap of 2 over three positions means three consecutive
    // numbers. The tests are thus two triples (1 2 3 7 8 9), three pairs (1 2 5 6 8 9), or four in
    // a row starting at position 1, 2 or 3.
    return (gap(3, 1) == 2 && gap(6, 4) == 2) || (gap(2, 1) == 1 && gap(4, 3) == 1 && gap(6, 5) == 1) ||
           gap(4, 1) == 3 || gap(5, 2) == 3 || gap(6, 3) == 3;
}

value_set::value_set(const std::vector<int32_t>& values) {
    if (values.empty())
        return;
    const auto [mn, mx] = std::minmax_element(values.begin(), values.end());
    // Widened to 64 bits because the distance between two int32 extremes can overflow 32 bits.
    const int64_t width = static_cast<int64_t>(*mx) - *mn + 1;
    if (width > bitmap_span) {
        sorted = values;
        std::sort(sorted.begin(), sorted.end());
        return;
    }
    lo = *mn;
    span = static_cast<uint64_t>(width);
    // One bit per value from lo upwards: for the values 3 and 70 the width is 68, which takes two
    // words, and 70 becomes offset 67, bit 3 of word 1.
    bits.assign(static_cast<size_t>((width + 63) / 64), 0);
    for (int32_t v : values) {
        const int64_t i = static_cast<int64_t>(v) - lo;
        bits[static_cast<size_t>(i >> 6)] |= uint64_t{1} << (i & 63);
    }
    // Points into the buffer of bits, which must not be resized from here on.
    words = bits.data();
}

// mult holds how often each number, or each last digit for a tail group, occurs in the group. The
// tail group 3, 13, 25 gives mult[3] = 2 and mult[5] = 1.
group_test::group_test(const tzh_group_cond& g, bool tail)
    : tail(tail), distinct(tail && g.option == 1), tolerant(g.fault_tolerant), allowed(g.values) {
    for (int i = 1; i <= g.n; ++i)
        ++mult[tail ? g.numbers[static_cast<size_t>(i)] % 10 : g.numbers[static_cast<size_t>(i)]];
}

// Sums the multiplicities of the bet's numbers, except that a distinct tail group counts each
// digit once. With tails 3, 13 and the bet 3, 33 the plain count is 2 + 2 = 4 and the distinct
// count is 1.
int32_t group_test::hits(const uint8_t* bet, int32_t n) const {
    int32_t h = 0;
    if (!tail) {
        for (int32_t j = 1; j <= n; ++j)
            h += mult[bet[j]];
    } else if (!distinct) {
        for (int32_t j = 1; j <= n; ++j)
            h += mult[bet[j] % 10];
    } else {
        unsigned seen = 0;
        for (int32_t j = 1; j <= n; ++j)
            if (mult[bet[j] % 10])
                seen |= 1u << (bet[j] % 10);
        h = group_tally::bits_in_ten(seen);
    }
    return h;
}

// Packs four groups into each 64-bit word, 16 bits apiece, so that one addition advances four
// counts. Group 5 (from 0) sits in word 1 at shift 16. Distinct groups can't be summed this way;
// their lanes stay zero and they get a digit mask instead.
group_tally::group_tally(const std::vector<const group_test*>& groups)
    : tests(groups), words((groups.size() + 3) / 4), lanes(256 * words, 0), tail_masks(groups.size(), 0) {
    for (size_t g = 0; g < groups.size(); ++g) {
        const group_test& t = *groups[g];
        if (t.distinct) {
            for (int d = 0; d < 10; ++d)
                if (t.mult[static_cast<size_t>(d)])
                    tail_masks[g] |= static_cast<uint16_t>(1u << d);
            any_distinct = true;
            continue;
        }
        for (size_t x = 0; x < 256; ++x) {
            const uint64_t m = t.mult[t.tail ? x % 10 : x];
            lanes[x * words + g / 4] |= m << (16 * (g % 4));
        }
    }
}

// Writes whole words, so out needs room for words * 4 counts even when fewer groups exist. A sum
// must stay below 65536, or it would carry into the neighbouring group's lane.
void group_tally::count(const uint8_t* bet, int32_t n, int32_t* out) const {
    for (size_t w = 0; w < words; ++w) {
        uint64_t sum = 0;
        for (int32_t j = 1; j <= n; ++j)
            sum += lanes[bet[j] * words + w];
        for (size_t l = 0; l < 4; ++l)
            out[w * 4 + l] = static_cast<int32_t>(sum >> (16 * l) & 0xFFFF);
    }
    if (!any_distinct)
        return;
    const unsigned met = tails_met(bet, n);
    // A zero mask marks a summed group or a distinct group without numbers; both already have
    // their right count from the lanes.
    for (size_t g = 0; g < tail_masks.size(); ++g)
        if (tail_masks[g])
            out[g] = bits_in_ten(met & tail_masks[g]);
}

unsigned group_tally::tails_met(const uint8_t* bet, int32_t n) {
    unsigned met = 0;
    for (int32_t j = 1; j <= n; ++j)
        met |= 1u << (bet[j] % 10);
    return met;
}

// The pointers are borrowed: they hold only as long as the tables keep these compiled trees.
zq_cond_trees table_trees() {
    zq_cond_trees t;
    for (int32_t i = 1; i <= zh_common_zb.count; ++i)
        t.common.push_back(zh_common_zb.node(i).compiled.get());
    for (int32_t i = 1; i <= zh_selfzb.count; ++i)
        t.self.push_back(zh_selfzb.node(i).compiled.get());
    // The run list holds 1-based row numbers, and its order becomes the order of the advanced
    // conditions.
    for (int32_t row : zh_funcpart_run) {
        const tfuncpart& p = zh_funcparts.at(static_cast<size_t>(row - 1));
        t.advanced.emplace_back(p.compiled.get(), p.fault_tolerant);
    }
    return t;
}

// Parses every formula anew in the same order as table_trees, giving a set independent of the
// tables' own trees. refs points into owned, so it must not outlive this object. A formula that
// doesn't parse ends the construction with range_error.
zq_owned_trees::zq_owned_trees() {
    auto compile = [this](const std::string& text) {
        tbtree_handle tree = gs_compiler->parse(text);
        if (!tree)
            throw range_error();
        owned.push_back(std::move(tree));
        return owned.back().get();
    };
    for (int32_t i = 1; i <= zh_common_zb.count; ++i)
        refs.common.push_back(compile(zh_common_zb.node(i).formula));
    for (int32_t i = 1; i <= zh_selfzb.count; ++i)
        refs.self.push_back(compile(zh_selfzb.node(i).formula));
    for (int32_t row : zh_funcpart_run) {
        const tfuncpart& p = zh_funcparts.at(static_cast<size_t>(row - 1));
        refs.advanced.emplace_back(compile(p.formula), p.fault_tolerant);
    }
}

virtual_row::virtual_row(const uint8_t* numbers, int32_t count, bool clear_rest)
    : virtual_row(numbers, count, clear_rest, VIRTUAL_QH) {}

// With a count of 0 the null numbers are never read, and every field after the period is zeroed.
virtual_row::virtual_row(int32_t period) : virtual_row(nullptr, 0, true, period) {}

virtual_row::virtual_row(const uint8_t* numbers, int32_t count, bool clear_rest, int32_t period)
    : dm(*work_dm) {
    static const std::string no_text;
    dm.append();
    // The appended record is the current one, in edit state: its fields are written in place.
    int32_t* fields = dm.current_fields();
    fields[0] = period;
    for (int32_t i = 1; i <= count; ++i)
        fields[i] = numbers[i];
    // Without clearing, the later fields and the text keep what the slot last held, which is right
    // only if an earlier row of the same length cleared them.
    if (!clear_rest)
        return;
    for (int32_t i = count + 1; i < DM_FIELD_COUNT; ++i)
        fields[i] = 0;
    dm.set_text_short(no_text);
}

// Drops the last record, also when a formula raises. Nothing else may therefore be left appended
// to this table while the row lives.
virtual_row::~virtual_row() {
    dm.set_record_count(dm.record_count() - 1);
}

namespace {

std::vector<group_test> groups_of(const auto& table, bool tail) {
    std::vector<group_test> groups;
    for (int32_t g = 1; g <= table.count; ++g)
        groups.emplace_back(table.rows[static_cast<size_t>(g)], tail);
    return groups;
}

// Collects pointers into both vectors, which must not reallocate afterwards. Number groups come
// before tail groups, the order in which count_rejections reads the hits.
std::vector<const group_test*> in_kernel_order(const std::vector<group_test>& numbers,
                                               const std::vector<group_test>& tails) {
    std::vector<const group_test*> all;
    for (const auto* groups : {&numbers, &tails})
        for (const group_test& g : *groups)
            all.push_back(&g);
    return all;
}

} // namespace

zq_kernel::zq_kernel(const zq_state& state, const past_draw_set& history, const zq_cond_trees& trees)
    : st(state), history(history), trees(trees), number_groups(groups_of(zh_hmset, false)),
      tail_groups(groups_of(zh_wsset, true)), all_groups(in_kernel_order(number_groups, tail_groups)),
      hits((number_groups.size() + tail_groups.size() + 3) / 4 * 4) {
    for (int32_t i = 1; i <= zh_common_zb.count; ++i)
        common_values.emplace_back(zh_common_zb.node(i).values);
    for (int32_t i = 1; i <= zh_selfzb.count; ++i)
        self_values.emplace_back(zh_selfzb.node(i).values);
    // Advances over conditions without values too, so a position stays the condition's place in
    // the two tables: if the first of two common conditions has no values, the second still gets
    // position 1.
    uint32_t position = 0;
    const auto add = [&](const tselfzb& table, const std::vector<tbtreenode*>& compiled,
                         const std::vector<value_set>& allowed) {
        for (int32_t i = 1; i <= table.count; ++i, ++position) {
            const tselfzbnode& node = table.nodes[static_cast<size_t>(i)];
            if (node.values.empty())
                continue;
            tbtreenode* tree = compiled[static_cast<size_t>(i - 1)];
            const auto* leaf = dynamic_cast<const tbtreenode_zb*>(tree);
            indicators.push_back({tree, leaf ? leaf->getter : nullptr, &allowed[static_cast<size_t>(i - 1)],
                                  node.fault_tolerant, position});
        }
    };
    add(zh_common_zb, trees.common, common_values);
    add(zh_selfzb, trees.self, self_values);
}

bool zq_kernel::zq_passes(const uint8_t* cand) const {
    const int32_t n = main_count;
    int32_t faults = 0;
    // A missed condition rejects at once unless it is fault tolerant; tolerant misses count
    // against the total fault range.
    auto missed = [&](uint8_t tolerant) {
        if (!tolerant)
            return true;
        // Tolerant misses only accumulate, so with rc_to = 2 the third one settles the rejection
        // without further tests.
        ++faults;
        return st.cb_rcnumlimit && faults > st.rc_to;
    };

    if (!hits.empty() && !all_groups.passes(cand, n, missed))
        return false;
    if (st.cb_notequaldist && equally_spaced(cand, n))
        return false;
    // The run rule looks at six positions; a shorter bet has no such runs to test.
    if (st.cb_specnext && n >= 6 && special_runs(cand))
        return false;
    if (st.cb_nothistory && history.contains(std::span<const uint8_t>(cand + 1, static_cast<size_t>(n))))
        return false;

    if (!trees.common.empty() || !trees.self.empty() || !trees.advanced.empty()) {
        // One record serves all formulas of the candidate. slot_is_clean runs before the append,
        // while the record count still tells which slot comes next.
        const virtual_row row(cand, n, !slot_is_clean());
        for (const indicator_test& t : indicators)
            if (!t.allowed->contains(t.value()) && missed(t.tolerant))
                return false;
        for (const auto& [tree, tolerant] : trees.advanced)
            if (tree->evaluate() == 0 && missed(tolerant))
                return false;
    }
    // The lower bound can be judged only after every condition has been tested: with rc_from = 1 a
    // candidate without any tolerant miss is rejected.
    return !(st.cb_rcnumlimit && faults < st.rc_from);
}

// True when the previous call saw the same table and the same next slot, so only the numbers need
// rewriting. It updates members although const, so threads must not share a kernel.
bool zq_kernel::slot_is_clean() const {
    const bool clean = row_table == work_dm && row_slot == work_dm->record_count() + 1;
    row_table = work_dm;
    row_slot = work_dm->record_count() + 1;
    return clean;
}

// Takes a 1-based index running through common, self, number group, tail group and advanced
// conditions: with two common and one self condition, index 4 is the first number group. Fault
// tolerance plays no part, and an index outside the range keeps the bet.
bool zq_kernel::zq_passes_one_cond(int32_t index, const uint8_t* bet) const {
    const int32_t n = main_count;
    auto indicator_keeps = [&](const tselfzbnode& node, tbtreenode* tree, const value_set& allowed) {
        int32_t v;
        {
            const virtual_row row(bet, n);
            // Evaluated even when the condition has no values, so a formula error still surfaces
            // here.
            v = tree->evaluate();
        }
        return node.values.empty() || allowed.contains(v);
    };
    const int32_t common = zh_common_zb.count, self = zh_selfzb.count;
    if (index >= 1 && index <= common)
        return indicator_keeps(zh_common_zb.node(index), trees.common[static_cast<size_t>(index - 1)],
                               common_values[static_cast<size_t>(index - 1)]);
    index -= common;
    if (index >= 1 && index <= self)
        return indicator_keeps(zh_selfzb.node(index), trees.self[static_cast<size_t>(index - 1)],
                               self_values[static_cast<size_t>(index - 1)]);
    index -= self;
    if (index >= 1 && index <= zh_hmset.count) {
        const group_test& g = number_groups[static_cast<size_t>(index - 1)];
        return g.allowed.contains(g.hits(bet, n));
    }
    index -= zh_hmset.count;
    if (index >= 1 && index <= zh_wsset.count) {
        const group_test& g = tail_groups[static_cast<size_t>(index - 1)];
        return g.allowed.contains(g.hits(bet, n));
    }
    index -= zh_wsset.count;
    if (index >= 1 && index <= static_cast<int32_t>(trees.advanced.size())) {
        int32_t v;
        {
            const virtual_row row(bet, n);
            v = trees.advanced[static_cast<size_t>(index - 1)].first->evaluate();
        }
        return v != 0;
    }
    return true;
}

// Adds one to the entry of each condition that alone removes the bet, ignoring tolerance; entries
// are never reset. The order is that of zq_passes_one_cond, from 0, and a shorter span limits the
// count to the first conditions.
void zq_kernel::count_rejections(const uint8_t* bet, std::span<int64_t> rejected) const {
    const int32_t n = main_count;
    const size_t want = rejected.size();
    // A condition without values keeps every bet; its formula is not evaluated.
    if (!indicators.empty() && indicators.front().position < want) {
        const virtual_row row(bet, n, !slot_is_clean());
        for (const indicator_test& t : indicators) {
            // Positions ascend, so no later indicator can fall inside the span either.
            if (t.position >= want)
                break;
            rejected[t.position] += !t.allowed->contains(t.value());
        }
    }
    // Taken from the table counts, since indicators leaves out conditions without values.
    size_t at = static_cast<size_t>(zh_common_zb.count + zh_selfzb.count);
    if (at < want && !hits.empty()) {
        all_groups.count(bet, n, hits.data());
        size_t h = 0;
        for (const auto* groups : {&number_groups, &tail_groups})
            for (const group_test& g : *groups) {
                if (at >= want)
                    return;
                rejected[at++] += !g.allowed.contains(hits[h++]);
            }
    }
    if (at < want && !trees.advanced.empty()) {
        const virtual_row row(bet, n, !slot_is_clean());
        for (size_t a = 0; a < trees.advanced.size() && at < want; ++a, ++at)
            rejected[at] += trees.advanced[a].first->evaluate() == 0;
    }
}
