/*
 * Prepares the global tables that the workbench tests share, fills them with conditions, result
 * rows or random draws, and puts single bets to the filter kernel. The state lives in globals, so
 * SetUp and TearDown clear it around each test to keep one test from affecting the next. A test
 * picks its kind first, since that resets the main-zone conditions, then appends conditions, and
 * then calls passes, which compiles them, asks the kernel and frees them again.
 */
#include "workbench_fixture.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <random>

#include "combination/common_indicators.h"
#include "combination/cond_file.h"
#include "combination/filter_kernel.h"
#include "combination/globals.h"
#include "combination/second_area_state.h"
#include "core/globals.h"
#include "core/text/number_text.h"
#include "formula/globals.h"

void workbench_test::SetUp() {
    create_formula_engine();
    reset_kind_state(0);
    use_kind(keno_layout);
    zh_result_count = 0;
    zh_result_numbers = main_count;
    zh_view = zh_result_view_state{};
    zh_funcparts.clear();
    // Runs save their conditions into the ring files of the program folder.
    app_dir = folder.path() + "/";
    zh_cond_ring.create();
}

void workbench_test::TearDown() {
    // A fresh struct comes before the reset because reset_zq_conds keeps the spacing options,
    // which would otherwise carry over into the next test.
    zh_zq = zq_state{};
    reset_zq_conds(zh_zq);
    reset_fq_conds(zh_fq, zh_zq);
    reset_blue_conds(zh_blue);
    clear_fq_results();
    zh_funcparts.clear();
    zh_loadzbinfo = {};
    zh_loadallinfo = {};
    zh_result_count = 0;
    app_dir.clear();
}

void workbench_test::set_result_rows(const std::vector<std::vector<int>>& rows) {
    zh_result_count = 0;
    zh_result_numbers = rows.empty() ? main_count : static_cast<int32_t>(rows.back().size());
    for (const std::vector<int>& numbers : rows) {
        // Rows and numbers are both stored from index 1: the first row goes to zh_result[1] and
        // its first number to b[1].
        tzh_result_rec& rec = zh_result[static_cast<size_t>(++zh_result_count)];
        // Clears what an earlier, longer row may have left behind the new numbers.
        rec = {};
        for (size_t p = 0; p < numbers.size(); ++p)
            rec.b[p + 1] = static_cast<uint8_t>(numbers[p]);
    }
}

void workbench_test::use_kind(const kind_layout& layout, bool sorted, const std::string& play) {
    // The layout must be in force before the reset below, which fills the selectable pool from the
    // number range of the kind.
    use_layout(layout);
    cp_styles[cur_cp_index].lotto_type = sorted ? 1 : 0;
    cp_datainfo.cp[cur_cp_index].b_permstyle = sorted ? 1 : 0;
    cp_datainfo.cp[cur_cp_index].str_playway_name = play;
    zh_zq = zq_state{};
    reset_zq_conds(zh_zq);
}

void workbench_test::use_area_kind(const kind_layout& layout) {
    // Runs first because it renews zh_zq, which reset_fq_conds takes as an argument further down.
    use_kind(layout);
    zh_fq = fq_conds{};
    zh_blue = blue_conds{};
    clear_area_lists(zh_fq_cond_values);
    clear_area_lists(zh_blue_cond_values);
    reset_fq_conds(zh_fq, zh_zq);
    reset_blue_conds(zh_blue);
    clear_fq_results();
}

bool workbench_test::passes(const std::vector<int>& bet) {
    // The bet is stored from index 1 and slot 0 stays 0, so the buffer holds at most 21 numbers.
    uint8_t cand[22]{};
    for (size_t i = 0; i < bet.size(); ++i)
        cand[i + 1] = static_cast<uint8_t>(bet[i]);
    // The length of the bet replaces main_count before the conditions are compiled, and it stays
    // that way after the call: a bet of three numbers leaves main_count at 3.
    main_count = static_cast<int32_t>(bet.size());
    EXPECT_TRUE(compile_zq_conds());
    const zq_cond_trees trees = table_trees();
    const zq_kernel kernel(zh_zq, history, trees);
    const int32_t records = work_dm->record_count();
    bool kept = false;
    try {
        kept = kernel.zq_passes(cand);
    } catch (...) {
        // On a throw the row count is checked and the compiled conditions are freed before the
        // exception goes on, so a test that expects an error leaves nothing compiled behind.
        EXPECT_EQ(work_dm->record_count(), records);
        free_zq_conds();
        throw;
    }
    EXPECT_EQ(work_dm->record_count(), records);
    free_zq_conds();
    return kept;
}

namespace {
// Numbers are stored from index 1 with their count in n: {3, 8} gives n = 2, numbers[1] = 3 and
// numbers[2] = 8. The hit counts are taken over unchanged.
tzh_group_cond make_group(const std::vector<int>& numbers, const std::vector<int32_t>& hits, bool tolerant) {
    tzh_group_cond g;
    g.n = static_cast<uint8_t>(numbers.size());
    for (size_t i = 0; i < numbers.size(); ++i)
        g.numbers[i + 1] = static_cast<uint8_t>(numbers[i]);
    g.values = hits;
    g.fault_tolerant = tolerant;
    return g;
}
} // namespace

void workbench_test::add_number_group(const std::vector<int>& numbers, const std::vector<int32_t>& hits,
                                      bool tolerant) {
    // The count is raised before it is used as the index, so the first group lands in row 1; the
    // tail groups and the indicator entries are added in the same way.
    zh_hmset.row(++zh_hmset.count) = make_group(numbers, hits, tolerant);
}

void workbench_test::add_tail_group(const std::vector<int>& tails, const std::vector<int32_t>& hits,
                                    uint8_t option, bool tolerant) {
    tzh_group_cond& g = zh_wsset.row(++zh_wsset.count);
    g = make_group(tails, hits, tolerant);
    g.option = option;
}

void workbench_test::add_custom(const std::string& formula, const std::vector<int32_t>& values,
                                bool tolerant) {
    add_entry(zh_selfzb, formula, values, tolerant);
}

void workbench_test::add_entry(tselfzb& table, const std::string& formula, const std::vector<int32_t>& values,
                               bool tolerant, const char* name) {
    tselfzbnode& node = table.node(++table.count);
    node.name = name ? name : formula;
    node.formula = formula;
    node.values = values;
    node.fault_tolerant = tolerant;
}

void workbench_test::add_catalogue_entry(const std::string& name, const std::string& formula,
                                         const std::vector<int32_t>& values, bool checked) {
    // The line stores the zero-based index of its entry, so it has to be added before the entry
    // is: with two entries present it stores 2, which is where the next push puts the new one.
    zh_loadallinfo.lines.push_back({static_cast<int32_t>(zh_loadzbinfo.entries.size()), name});
    zh_loadzbinfo.entries.push_back({name, formula, checked, 0, values});
}

void workbench_test::add_advanced(const std::string& formula, bool tolerant) {
    tfuncpart row;
    row.name = formula;
    row.cond_text = formula;
    row.formula = formula;
    row.checked = 1;
    row.fault_tolerant = tolerant;
    zh_funcparts.push_back(std::move(row));
}

std::string workbench_test::row_text(const uint8_t* numbers, int32_t bet) {
    std::string text;
    // The blank goes before every number but the first, so 3 and 12 give "03 12" with none at the
    // end.
    for (int32_t p = 1; p <= bet; ++p)
        text += (p > 1 ? " " : "") + format_two_digits(numbers[p]);
    return text;
}

std::vector<std::string> workbench_test::result_rows(int32_t bet) {
    std::vector<std::string> rows;
    for (int32_t r = 1; r <= zh_result_count; ++r)
        rows.push_back(row_text(zh_result[static_cast<size_t>(r)].b.data(), bet));
    return rows;
}

std::string workbench_test::table_bytes() {
    std::string bytes;
    for (int32_t r = 1; r <= work_dm->record_count(); ++r) {
        const tdm_rec& rec = work_dm->record(r);
        bytes.append(reinterpret_cast<const char*>(rec.fields), sizeof rec.fields);
        // The length goes in front of the text, and only that many characters follow. Leftover
        // bytes behind a shorter text therefore cannot make two equal tables differ.
        bytes.push_back(static_cast<char>(rec.text_len));
        bytes.append(rec.text, rec.text_len);
    }
    return bytes;
}

// Each draw is the sorted front part of a shuffled 1..max, which makes its numbers distinct; bet
// must not exceed max. The list is not put back in order between draws, so a draw depends on those
// before it. A seed repeats its draws within one standard library, but the standard does not fix
// the order std::shuffle gives.
void fill_seeded_history(int count, int bet, int max, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<int> all(static_cast<size_t>(max));
    std::iota(all.begin(), all.end(), 1);
    std::vector<std::vector<int>> draws;
    for (int i = 0; i < count; ++i) {
        std::shuffle(all.begin(), all.end(), rng);
        std::vector<int> d(all.begin(), all.begin() + bet);
        std::sort(d.begin(), d.end());
        draws.push_back(d);
    }
    fill_work_dm(draws);
}
