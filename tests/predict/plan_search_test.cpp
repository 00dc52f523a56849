/*
 * Exercises the random search for plan formulas and the pieces around it: how formulas are built,
 * how a score is held against targets, how rows are shown, sorted, counted and turned into library
 * entries. Most searches go through the class's search(), which seeds the shared random source,
 * fills a request and checks that the working table comes back unchanged. Results hang on the
 * seed, so rows from two searches can be compared only when each was seeded alike just before it
 * ran. Expected figures come from hand-worked values or from running the found formula again
 * through run_ssjh.
 */
#include <gtest/gtest.h>
#include <limits>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "core/convert.h"
#include "core/draw/cp_styles.h"
#include "core/globals.h"
#include "core/random_source.h"
#include "core/text/text_list.h"
#include "formula/globals.h"
#include "history_fixture.h"
#include "plan_fixture.h"
#include "predict/plan_run.h"
#include "predict/plan_search.h"
#include "test_env.h"

namespace {

// Leaves the formula slot gs alone: a search supplies its own formulas, and a test that runs the
// item directly must fill gs[0] first.
tzhgl_ssjh_item_data plan_item(const std::string& type, int32_t n, int32_t cycle, int32_t window) {
    tzhgl_ssjh_item_data d;
    d.str_ssjh_mm = "计划";
    d.str_ssjh_item_type = type;
    d.i_ssjh_hmgs = n;
    d.i_ssjh_zq = cycle;
    d.i_ssjh_qs = window;
    d.b_ssjh_fix_qsq = 0;
    return d;
}

// Sets the two accuracy bounds, in percent, and leaves the other limits at their defaults. Both
// ends count as inside, so 100 passes a range of 90 to 100.
plan_search_targets accuracy(double from, double to) {
    plan_search_targets t;
    t.accuracy_from = from;
    t.accuracy_to = to;
    return t;
}

int64_t count_of(const std::string& text, char c) {
    return std::count(text.begin(), text.end(), c);
}

// Reduces a result to its displayed texts, so two searches can be compared with one ==. A score
// difference that cells() does not show would go unnoticed.
std::vector<std::vector<std::string>> cells_of(const plan_search_result& r) {
    std::vector<std::vector<std::string>> rows;
    for (const plan_search_row& row : r.rows)
        rows.push_back(row.cells());
    return rows;
}

class plan_search_test : public fc3d_plan_test {
protected:
    // Runs one search from a known random state. No control is passed, so nothing here can stop it
    // early; a test that needs a stop builds its own request.
    plan_search_result search(const tzhgl_ssjh_item_data& item, int wanted, int threads, uint64_t seed = 7,
                              plan_search_targets targets = accuracy(0, 100)) {
        // The random source moves on with each draw, so a second search without this call would go
        // on from where the first one left it and give other rows.
        seed_random_source(seed);
        plan_search_request q;
        q.item = item;
        q.wanted = wanted;
        q.targets = targets;
        q.threads = threads;
        // A copy by value, taken before the search starts; a reference would change along with the
        // table and the comparison below would prove nothing.
        const std::vector<tdm_rec> before = records_of(*work_dm);
        plan_search_result r = search_plan_formulas(q);
        EXPECT_TRUE(same_records(records_of(*work_dm), before));
        return r;
    }
};

} // namespace

// One term is made for each ten values begun: 10 gives 1, 11 gives 2 and 80 gives 8. No values
// give no terms.
TEST_F(plan_search_test, terms_per_section_follow_the_range) {
    struct row {
        int64_t values;
        int32_t terms;
    };
    for (const row& r : std::vector<row>{{80, 8}, {10, 1}, {11, 2}, {1, 1}, {0, 0}})
        EXPECT_EQ(plan_gs_terms(r.values), r.terms) << r.values;
    seed_random_source(1);
    const std::string keno = make_random_plan_gs(80, 1);
    // The terms of a section are joined by $, so 8 terms have 7 separators; a single section has
    // no ~.
    EXPECT_EQ(count_of(keno, '$'), 7);
    EXPECT_EQ(count_of(keno, '~'), 0);
    // Ten values give one term per section, hence no $, and the two ~ divide three sections.
    const std::string digits = make_random_plan_gs(10, plan_gs_sections("直选复式"));
    EXPECT_EQ(count_of(digits, '$'), 0);
    EXPECT_EQ(count_of(digits, '~'), 2);
    EXPECT_EQ(make_random_plan_gs(0, 1), "");
    EXPECT_EQ(plan_gs_sections("十个位复式"), 2);
    EXPECT_EQ(plan_gs_sections("不定位胆码"), 1);
    // Each term has the generator's shape, its reals written as plans write them.
    const std::regex term(R"(ref\(\(\(z_num[1-5]\)[*/][0-9.E-]+[+-]\(z_num[1-5]\)[*/][0-9.E-]+\)[*/])"
                          R"(\(\(z_num[1-5]\)[+-][0-9.E-]+\),1\))");
    for (const std::string& t : split_delimited(keno, '$'))
        EXPECT_TRUE(std::regex_match(t, term)) << t;
    // One source per search: formulas drawn one after another differ.
    EXPECT_NE(make_random_plan_gs(80, 1), make_random_plan_gs(80, 1));
}

// Accuracy is held in tenths of a percent and rounded half to even before it meets the targets, so
// the displayed figure and the tested one agree.
TEST_F(plan_search_test, accuracy_is_rounded_before_the_targets) {
    struct row {
        int32_t plans, errors;
        bool passes;
        const char* accuracy;
    };
    // With 10 plans and 1 error the score is 900 tenths, which just meets the lower bound of 90.
    // With 9 and 1 it is 8000 / 9, rounded to 889 and shown as 88.9.
    const std::vector<row> rows = {
        {10, 1, true, "90"}, {10, 2, false, "80"}, {9, 1, false, "88.9"},
        {0, 0, false, "0"},  {1, 0, true, "100"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.plans << "/" << r.errors);
        plan_score s;
        s.counters.plans = r.plans;
        s.counters.errors = r.errors;
        // Without plans there is nothing to divide by; the score is then 0 and fails a lower bound
        // of 90.
        s.accuracy_tenths =
            r.plans > 0 ? static_cast<int32_t>(div_round_half_even((r.plans - r.errors) * 1000, r.plans)) : 0;
        EXPECT_EQ(meets_targets(s, accuracy(90, 100)), r.passes);
        EXPECT_EQ((plan_search_row{"f", s}.cells()[1]), r.accuracy);
    }
    plan_score s;
    // The order is plans, errors, current right run, longest right run, current wrong run, longest
    // wrong run. The longest wrong run of 2 therefore fails a limit of 1 and passes a limit of 2.
    s.counters = {10, 0, 3, 5, 0, 2};
    s.accuracy_tenths = 1000;
    s.issues_left = 2;
    plan_search_targets t = accuracy(90, 100);
    t.max_wrong = 1;
    EXPECT_FALSE(meets_targets(s, t));
    t.max_wrong = 2;
    t.cur_right = plan_bounds{3, 4};
    t.left = plan_bounds{1, 2};
    EXPECT_TRUE(meets_targets(s, t));
    // The current wrong run is 0, outside 1 to 1, so this one bound rejects a score that met the
    // others.
    t.cur_wrong = plan_bounds{1, 1};
    EXPECT_FALSE(meets_targets(s, t));
}

// Rows must not depend on which worker finishes first, so runs on 1, 3 and 8 threads are compared
// cell by cell, order included.
TEST_F(plan_search_test, a_fixed_seed_gives_the_same_rows_on_any_thread_count) {
    const tzhgl_ssjh_item_data item = plan_item("不定位胆码", 3, 3, 20);
    const plan_search_result one = search(item, 40, 1);
    ASSERT_EQ(one.error, "");
    ASSERT_EQ(one.rows.size(), 40u);
    EXPECT_FALSE(one.stopped);
    EXPECT_EQ(cells_of(search(item, 40, 1)), cells_of(one));
    EXPECT_EQ(cells_of(search(item, 40, 8)), cells_of(one));
    EXPECT_EQ(cells_of(search(item, 40, 3)), cells_of(one));
    // The third argument is the thread count and the last the seed. Another seed must change the
    // rows, or the equalities above would hold for a search that ignores it.
    EXPECT_NE(cells_of(search(item, 40, 8, 8)), cells_of(one));
}

TEST_F(plan_search_test, a_row_shows_what_the_tab_shows_after_applying_it) {
    for (const char* type : {"不定位胆码", "直选复式", "组选大底"}) {
        SCOPED_TRACE(type);
        tzhgl_ssjh_item_data item = plan_item(type, 3, 4, 15);
        const plan_search_result r = search(item, 3, 2);
        ASSERT_EQ(r.rows.size(), 3u);
        for (const plan_search_row& row : r.rows) {
            // Each found formula replaces the one before it, so the item is run with one row's
            // formula at a time and its counters can be matched to that row.
            item.gs[0] = row.formula;
            const ssjh_run_result run = run_ssjh(item, {});
            EXPECT_EQ(run.counters, row.score.counters);
            EXPECT_EQ(run.issues_left, row.score.issues_left);
            const std::string accuracy = "正确率:" + row.cells()[1] + " %";
            // The accuracy stands in the fourth line from the end of the run's output; the
            // unsigned index needs at least four lines.
            EXPECT_NE(run.lines[run.lines.size() - 4].find(accuracy), std::string::npos)
                << run.lines[run.lines.size() - 4];
        }
    }
    // Three positions with three digits each give a text such as 1,2,3-4,5,6-7,8,9 in column 9.
    const plan_search_result direct = search(plan_item("直选复式", 3, 4, 15), 1, 1);
    EXPECT_TRUE(std::regex_match(direct.rows[0].cells()[9], std::regex(R"(\d,\d,\d-\d,\d,\d-\d,\d,\d)")))
        << direct.rows[0].cells()[9];
}

TEST_F(plan_search_test, a_stop_keeps_the_rows_found) {
    walk_control control;
    plan_search_live live;
    plan_search_request q;
    q.item = plan_item("不定位胆码", 3, 3, 20);
    // A count out of practical reach, so the search ends through the stop and not because it has
    // enough rows.
    q.wanted = std::numeric_limits<int32_t>::max();
    q.targets = accuracy(0, 100);
    q.threads = 2;
    q.control = &control;
    q.live = &live;
    // The stop comes once a row has been kept.
    q.wait = [&](walk_control& c) {
        // The loop goes on after asking for the cancel, until the search reports itself finished.
        // Waiting for a first row keeps the result from being empty.
        while (!c.finished) {
            if (live.found() > 0)
                c.cancel = true;
            std::this_thread::yield();
        }
    };
    seed_random_source(3);
    const plan_search_result r = search_plan_formulas(q);
    EXPECT_TRUE(r.stopped);
    ASSERT_GT(r.rows.size(), 0u);
    EXPECT_EQ(int32_t(r.rows.size()), live.found());
    // Nothing was taken from live during the run, so the first take_new() hands over the full set
    // of kept rows.
    EXPECT_EQ(r.rows.size(), live.take_new().size());
    // The rows kept are the first of the same search run to the end.
    const plan_search_result whole = search(q.item, int32_t(r.rows.size()), 1, 3);
    EXPECT_EQ(cells_of(whole), cells_of(r));
}

// The item type names no known code, so the search reports an error text and returns no rows.
TEST_F(plan_search_test, an_item_that_cannot_run_searches_nothing) {
    const plan_search_result r = search(plan_item("名称 zz_no_code", 3, 3, 20), 5, 2);
    EXPECT_EQ(r.error, "指标代码有误！");
    EXPECT_TRUE(r.rows.empty());
}

TEST_F(plan_search_test, header_clicks_sort_up_down_up) {
    std::vector<std::vector<std::string>> rows;
    for (const char* a : {"90", "100", "88.9", "95"}) {
        std::vector<std::string> r(PLAN_SEARCH_COLUMNS, "0");
        // Column 0 carries a tag made from the same figure, which later shows that whole rows
        // moved and not just the cells of the sorted column.
        r[0] = std::string("f") + a;
        r[1] = a;
        r[9] = std::string("0") + a;
        rows.push_back(r);
    }
    const auto column = [&](size_t c) {
        std::vector<std::string> v;
        for (const auto& r : rows)
            v.push_back(r[c]);
        return v;
    };
    int32_t sort_col = -1;
    // Numeric order: as texts, 100 would come before 88.9.
    const std::vector<std::string> up{"88.9", "90", "95", "100"};
    const std::vector<std::string> down{"100", "95", "90", "88.9"};
    for (const auto& expected : {up, down, up}) {
        // sort_col lives across the clicks and next_sort_descending updates it: from -1 the first
        // click sorts up, and each repeat on the same column turns the direction round.
        sort_grid_by_col(rows, 1, next_sort_descending(sort_col, 1));
        EXPECT_EQ(column(1), expected);
        EXPECT_EQ(rows[0][0], "f" + expected[0]);
    }
    // Column 9 compares texts.
    sort_grid_by_col(rows, 9, false);
    EXPECT_EQ(column(9), (std::vector<std::string>{"0100", "088.9", "090", "095"}));
}

// Texts are split at commas and leading zeros do not matter, so 3 is counted twice in the first
// text and once in the last. The parts 3-4, x and 2001 are not counted. The list runs from 0 to 3,
// and the texts follow unchanged.
TEST_F(plan_search_test, statistics_count_the_values_of_the_current_issue) {
    const std::vector<std::string> lines = plan_search_statistics({"01,03,03", "2,3-4,x", "2001,3"});
    EXPECT_EQ(lines, (std::vector<std::string>{"统计结果：", "数字 0 出现 0 次", "数字 1 出现 1 次",
                                               "数字 2 出现 1 次", "数字 3 出现 3 次", "", "输出公式结果：",
                                               "01,03,03", "2,3-4,x", "2001,3"}));
}

TEST_F(plan_search_test, a_library_entry_carries_the_row_figures) {
    plan_search_row row;
    row.formula = "ref(z_num1,1)";
    row.score.counters = {9, 1, 2, 5, 0, 1};
    row.score.accuracy_tenths = 889;
    row.score.issues_left = 3;
    tzhgl_ssjh_item_data item = plan_item("不定位胆码", 4, 5, 20);
    // The entry's plan_type is taken from this field and not from the item type, so the two are
    // given different texts.
    item.str_ssjh_mm = "胆码";
    // Records 11 to 30, both included, are the 20 issues of the item's window. The first issue is
    // passed in as text; the entry has to find the last one itself.
    const int64_t first = work_dm->record(11).fields[0];
    const int64_t last = work_dm->record(30).fields[0];
    const tzhgl_ssjh_gs_library e =
        plan_search_library_entry(row.cells(), item, "定码", std::to_string(first));
    EXPECT_EQ(e.formula, "ref(z_num1,1)");
    EXPECT_EQ(e.extra_value, 100);
    EXPECT_EQ(e.plan_type, "胆码");
    EXPECT_EQ(e.plan_style, "定码");
    EXPECT_EQ(e.cp_name, cp_styles[3].name);
    EXPECT_EQ(e.hm_count, 4);
    EXPECT_EQ(e.plan_cycle, 5);
    EXPECT_EQ(e.history_info,
              "从" + std::to_string(first) + "期到" + std::to_string(last) +
                  "期（共20期）的统计结果：当前共有9个计划，其中错误1个，正确率：88.9%，剩余期数3期，"
                  "最大连错1个,当前连错0个,最大连对5个，当前连对2个。");
}
