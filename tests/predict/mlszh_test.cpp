/*
 * Covers schemes of prediction items from their texts and editing through back-testing and random
 * search to the filter conditions made from a predicted value. An item either rules a value out or
 * fixes it, for a drawn number or for an indicator, and gets that value from a magic ranking or
 * from its own formula. run_mlszh replays a scheme period by period and serves as the reference
 * for run_mlszh_search, whose accepted formulas are tested again with it. Worker runs must equal
 * single-threaded ones and leave the shared table and cursor as found. Searches draw from the
 * global random source, so it is seeded again before results are compared.
 */
#include <atomic>
#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <vector>

#include "core/globals.h"
#include "core/random_source.h"
#include "formula/compile/compiler.h"
#include "formula/globals.h"
#include "formula/interpreter/follow_up_stats.h"
#include "history_fixture.h"
#include "predict/magic.h"
#include "predict/mlszh.h"
#include "predict/mlszh_search.h"
#include "workbench_fixture.h"

namespace {

// Builds a checked item that uses the magic ranking. Categories 0 and 1 rule a value out and 2 and
// 3 fix it; 0 and 2 concern a drawn number, 1 and 3 the indicator formula in zb.
tmlszh_fa_data magic_item(uint8_t category, int32_t from, int32_t to, int32_t kind = 0,
                          const std::string& zb = "", const std::string& caption = "全码") {
    tmlszh_fa_data d;
    d.b_category = category;
    d.b_method = 0;
    d.i_from = from;
    d.i_to = to;
    d.i_ms_index = kind;
    d.str_zb = zb;
    d.str_caption = caption;
    d.bln_checked = true;
    return d;
}

// The same item with its value taken from the formula gs instead; the magic kind is left at 0.
tmlszh_fa_data formula_item(uint8_t category, const std::string& gs, int32_t from, int32_t to,
                            const std::string& zb = "", const std::string& caption = "全码") {
    tmlszh_fa_data d = magic_item(category, from, to, 0, zb, caption);
    d.b_method = 1;
    d.str_gs = gs;
    return d;
}

// Handed to run_mlszh as an argument, so the runs do not depend on the global magic_gs.
const std::array<std::string, 4> sum_formulas{"z_hz", "z_hz", "z_hz", "z_hz"};

} // namespace

TEST(mlszh_texts, check_list_header_and_description) {
    tmlszh_fa_data kill = magic_item(0, 0, 9);
    // The list text names the magic kind, while the header leaves it out.
    EXPECT_EQ(mlszh_item_text(1, kill), "1：妙算杀全码");
    EXPECT_EQ(mlszh_item_header(1, kill), "1：杀全码");
    struct text_case {
        tmlszh_fa_data item;
        std::string text;
    } cases[] = {
        {kill, "类别：杀全码 方式：魔力算法（妙算） 值范围：0-9，状态：可用"},
        {magic_item(1, 0, 9, 3, "z_hz%10", "和尾"),
         "类别：指标杀值 指标名：和尾（指标代码：z_hz%10）  方式：魔力算法（慧算） 值范围：0-9，状态：可用"},
        {formula_item(2, "[q]z_num1", 0, 9),
         "类别：定全码 方式：公式算法（，公式代码：[q]z_num1） 值范围：0-9，状态：可用"},
        {formula_item(3, "z_kd", 0, 9, "z_hz%10", "和尾"),
         "类别：指标定值 指标名：和尾（指标代码：z_hz%10）  方式：公式算法（，公式代码：z_kd） "
         "值范围：0-9，状态：可用"},
    };
    for (const text_case& c : cases)
        EXPECT_EQ(describe_item(c.item), c.text);
    kill.bln_checked = false;
    kill.bln_show_ws = true;
    // A width of 2 pads 5 to 05 but cuts nothing off, so 123 stays whole.
    kill.b_ws = 2;
    EXPECT_EQ(describe_item(kill), "类别：杀全码 方式：魔力算法（妙算） 值范围：0-9，状态：禁用 显示2位");
    EXPECT_EQ(mlszh_value_text(kill, 5), "05");
    EXPECT_EQ(mlszh_value_text(kill, 123), "123");
    const tmlszh_fa_data zb = magic_item(1, 0, 9, 0, "z_hz%10", "和尾");
    // The last flag asks for the actual value. An indicator item shows it behind the status; the
    // item on a drawn number shows its status alone.
    EXPECT_EQ(mlszh_status_text(zb, true, 3, true), "正确 <值: 3>");
    EXPECT_EQ(mlszh_status_text(zb, true, 3, false), "正确");
    EXPECT_EQ(mlszh_status_text(kill, false, 3, true), "错误");
}

TEST(mlszh_editor, items_and_schemes) {
    tmlszh_fa fa;
    for (int i = 0; i < MLSZH_ITEM_CAPACITY; ++i)
        ASSERT_TRUE(add_item(fa, magic_item(0, i, i + 1)));
    EXPECT_FALSE(add_item(fa, magic_item(0, 0, 9))); // the 101st
    EXPECT_FALSE(copy_item(fa, 0));
    // The indices refer to the list before deletion and may be unsorted or repeated: 5, 1 and 98
    // go, leaving 97. The rest closes up as 0 2 3 4 6, so index 1 holds 2 and index 4 holds 6.
    delete_items(fa, {5, 1, 5, 98});
    ASSERT_EQ(fa.items.size(), 97u);
    EXPECT_EQ(fa.items[1].i_from, 2);
    EXPECT_EQ(fa.items[4].i_from, 6);
    EXPECT_TRUE(copy_item(fa, 0));
    EXPECT_EQ(fa.items.back(), fa.items[0]);
    // Moves return the new index of the item, which is the old one at the edge of the list, so the
    // selection can follow it.
    EXPECT_EQ(move_item(fa, 0, -1), 0); // 上移 at the top
    EXPECT_EQ(move_item(fa, 0, 1), 1);
    EXPECT_EQ(fa.items[1].i_from, 0);

    std::vector<tmlszh_fa> list(3);
    for (size_t i = 0; i < 3; ++i)
        list[i].str_fa_name = "方案" + std::to_string(i);
    EXPECT_EQ(move_scheme(list, 0, -1), 0);
    EXPECT_EQ(move_scheme(list, 2, 1), 2);
    EXPECT_EQ(move_scheme(list, 2, -1), 1);
    EXPECT_EQ(list[1].str_fa_name, "方案2");
    // The copy goes to the end, whichever scheme was cloned.
    EXPECT_EQ(clone_scheme(list, 0), 3);
    EXPECT_EQ(list[3], list[0]);
    EXPECT_EQ(delete_scheme(list, 3), 2); // the last one: the one before becomes current
    list.resize(1);
    // Deleting the last remaining scheme leaves nothing to select, reported as -1.
    EXPECT_EQ(delete_scheme(list, 0), -1);
    EXPECT_TRUE(list.empty());
}

TEST(mlszh_editor, generated_item_formulas) {
    create_formula_engine();
    use_fc3d_history(60);
    seed_random_source(7);
    // For the range 2 to 7 the formula takes a weighted sum modulo 7 - 2 + 1 = 6 and adds 2, so a
    // remainder of 0 to 5 lands exactly on 2 to 7.
    const std::string gs = make_item_gs(true, 2, 7);
    EXPECT_TRUE(std::regex_match(
        gs, std::regex(R"(\[q\]\((\(\d+\*ref\(z_hw,[1-6]\)\)\+){5}\(\d+\*ref\(z_hw,6\)\)\)%6\+2)")))
        << gs;
    // The range comes back empty if the formula does not compile, which the last check relies on.
    const std::optional<formula_range> r = mlszh_formula_range(gs);
    ASSERT_TRUE(r);
    EXPECT_GE(r->min, 2);
    EXPECT_LE(r->max, 7);
    const std::string full = make_random_gs(false);
    // A first term and two to seven further ones are accepted, all inside a single ref that looks
    // one period back.
    EXPECT_TRUE(std::regex_match(full, std::regex(R"(ref\(\d+\*\(.+\)(\+\d+\*\(.+\)){2,7},1\))"))) << full;
    EXPECT_FALSE(mlszh_formula_range("z_nosuch("));
}

TEST(mlszh_generator, the_pool_is_kept_as_written) {
    const std::vector<std::string>& pool = random_gs_pool();
    ASSERT_EQ(pool.size(), 478u);
    EXPECT_EQ(pool.front(), "z_num1");
    EXPECT_EQ(pool.back(), "e_zbfq_custom(z_hz,5,10,15,20)");
    // Two entries stand in the pool twice and both copies count towards the 478, so the pool must
    // not be stripped of duplicates.
    EXPECT_EQ(std::count(pool.begin(), pool.end(), "e_twyc(0,4,2)"), 2);
    EXPECT_EQ(std::count(pool.begin(), pool.end(), "e_twyc(1,4,2)"), 2);
}

// Loads a digit history and sets start to the first of its last 30 periods: with 80 rows that is
// record 51, and a run from there has 30 tested rows plus the prediction.
class mlszh_backtest : public ::testing::Test {
protected:
    void SetUp() override {
        create_formula_engine();
        rows = use_fc3d_history(80);
        start = work_dm->record(rows - 29).fields[0];
    }
    int rows = 0;
    int32_t start = 0;
};

TEST_F(mlszh_backtest, values_statuses_and_statistics) {
    tmlszh_fa fa;
    fa.items = {magic_item(0, 0, 9, 1), formula_item(2, "[q]z_num1", 0, 9),
                magic_item(1, 0, 9, 2, "z_hz%10", "和尾"), formula_item(3, "z_kd", 0, 9, "z_hz%10", "和尾")};
    // With the second item switched off, columns and item numbers no longer coincide: column 1 of
    // a row belongs to item 2 of the scheme.
    fa.items[1].bln_checked = false;
    const cursor_state cursor = cursor_now();
    const std::vector<tdm_rec> records = records_of(*work_dm);
    const mlszh_run run = run_mlszh(*work_dm, start, fa, sum_formulas, 3);
    EXPECT_EQ(cursor_now(), cursor);
    EXPECT_TRUE(same_records(records_of(*work_dm), records));
    // Holds the zero-based places in the scheme; the caption further down shows the same items
    // counted from one.
    EXPECT_EQ(run.items, (std::vector<int32_t>{0, 2, 3}));
    ASSERT_EQ(run.period_rows(), 30);
    EXPECT_EQ(run.rows_done, 31);
    EXPECT_TRUE(run.rows.back().is_prediction());
    EXPECT_TRUE(run.error.empty());
    // Needed by the walked calculation, which reads the global formulas; the run above got them as
    // an argument.
    magic_gs = sum_formulas;
    for (int32_t r = 0; r < 30; ++r) {
        const int32_t rec = rows - 29 + r;
        const mlszh_row& row = run.rows[size_t(r)];
        // The walked value depends on the cursor, so it is set again before each comparison.
        work_dm->set_rec_no(rec);
        EXPECT_EQ(row.values[0], follow_up_stats_formula(MLSZH_WHOLE_NUMBER_BASE, 0, 9, 1)) << r;
        work_dm->set_rec_no(rec);
        EXPECT_EQ(row.values[1], follow_up_stats_formula("z_hz%10", 0, 9, 2)) << r;
        const tdm_rec& d = work_dm->record(rec);
        const int32_t hz = (d.fields[1] + d.fields[2] + d.fields[3]) % 10;
        EXPECT_EQ(row.actual[1], hz);
        // Ruling out a number is right when none of the three digits equals it. Ruling out an
        // indicator value is right when the indicator differs, and fixing one is right when it
        // matches.
        EXPECT_EQ(row.right[0], row.values[0] != d.fields[1] && row.values[0] != d.fields[2] &&
                                    row.values[0] != d.fields[3]);
        EXPECT_EQ(row.right[1], row.values[1] != hz);
        EXPECT_EQ(row.right[2], row.values[2] == hz);
    }
    magic_gs = {};
    ASSERT_EQ(run.stats.size(), 3u);
    std::vector<bool> right;
    // The prediction row is left out because it has no status and does not enter the statistics.
    for (int32_t r = 0; r < 30; ++r)
        right.push_back(run.rows[size_t(r)].right[1]);
    EXPECT_EQ(run.stats[1].right, stats_of(right).right);
    EXPECT_EQ(mlszh_history_caption(run), "魔力杀组合（方案：1,3,4）历史容错情况（即错误个数）");
    EXPECT_EQ(mlszh_wrong_per_row(run).size(), 30u);

    for (tmlszh_fa_data& d : fa.items)
        d.bln_checked = false;
    // A scheme without checked items still goes through its 31 rows; they just have no columns.
    const mlszh_run none = run_mlszh(*work_dm, start, fa, sum_formulas);
    EXPECT_TRUE(none.items.empty());
    EXPECT_TRUE(none.stats.empty());
    EXPECT_EQ(none.rows_done, 31);
}

TEST_F(mlszh_backtest, a_failing_formula_stops_at_its_row) {
    // z_num1 - d is zero first on the row of the failing period.
    int32_t fail_row = -1;
    int32_t digit = 0;
    // Looks for a digit whose first appearance as first number is on row 3 or later, so that good
    // rows come before the failure. A digit that does not appear leaves fail_row at -1 and the
    // search goes on.
    for (digit = 0; digit <= 9 && fail_row < 3; ++digit) {
        fail_row = -1;
        for (int32_t r = 0; r < 30 && fail_row < 0; ++r)
            if (work_dm->record(rows - 29 + r).fields[1] == digit)
                fail_row = r;
    }
    // The loop has already stepped past the digit it settled on: if 4 qualified, digit is 5 here
    // and goes back to 4.
    --digit;
    ASSERT_GE(fail_row, 3);
    tmlszh_fa fa;
    fa.items = {magic_item(0, 0, 9), formula_item(0, "[q]10/(z_num1-" + std::to_string(digit) + ")", 0, 9)};
    const cursor_state cursor = cursor_now();
    const mlszh_run run = run_mlszh(*work_dm, start, fa, sum_formulas);
    // The message counts items from one and has its own wording for a formula that starts with
    // [q]. The failing row itself is not counted as done, even though the first item could fill
    // it.
    EXPECT_EQ(run.error, "第2个简易公式有误！");
    EXPECT_EQ(run.rows_done, fail_row);
    EXPECT_EQ(cursor_now(), cursor);
    EXPECT_EQ(work_dm->record_count(), rows);
    // Without the [q] mark a formula that does not compile gets the other wording.
    fa.items[1].str_gs = "z_nosuch(";
    EXPECT_EQ(run_mlszh(*work_dm, start, fa, sum_formulas).error, "第2个公式有误！");
}

// What a run shows: its rows with their values, indicator values and statuses, its statistics and
// its message.
void expect_same_run(const mlszh_run& a, const mlszh_run& b) {
    // The sizes must agree before the loops index both runs. On failure this helper returns but
    // the calling test continues.
    ASSERT_EQ(a.rows.size(), b.rows.size());
    EXPECT_EQ(a.rows_done, b.rows_done);
    EXPECT_EQ(a.error, b.error);
    EXPECT_EQ(a.stopped, b.stopped);
    EXPECT_EQ(a.items, b.items);
    for (size_t r = 0; r < a.rows.size(); ++r) {
        EXPECT_EQ(a.rows[r].period, b.rows[r].period) << r;
        EXPECT_EQ(a.rows[r].values, b.rows[r].values) << r;
        EXPECT_EQ(a.rows[r].actual, b.rows[r].actual) << r;
        EXPECT_EQ(a.rows[r].right, b.rows[r].right) << r;
    }
    ASSERT_EQ(a.stats.size(), b.stats.size());
    for (size_t i = 0; i < a.stats.size(); ++i) {
        EXPECT_EQ(a.stats[i].right, b.stats[i].right) << i;
        EXPECT_EQ(a.stats[i].longest_right, b.stats[i].longest_right) << i;
        EXPECT_EQ(a.stats[i].longest_wrong, b.stats[i].longest_wrong) << i;
    }
}

TEST_F(mlszh_backtest, items_on_workers_give_what_one_thread_gives_and_leave_the_table_alone) {
    // z_num1 - d is zero on row 19 at the latest: the interpreted item fails there.
    const int32_t digit = work_dm->record(rows - 10).fields[1];
    const std::vector<tmlszh_fa_data> items{
        magic_item(0, 0, 9, 1),
        magic_item(1, 0, 9, 2, "z_hz%10", "和尾"),
        formula_item(3, "z_kd", 0, 9, "z_hz%10", "和尾"),
        formula_item(2, "[q]z_num1", 0, 9),
        magic_item(2, 0, 9, 3),
        formula_item(0, "[q]10/(z_num1-" + std::to_string(digit) + ")", 0, 9),
    };
    const cursor_state cursor = cursor_now();
    const std::vector<tdm_rec> records = records_of(*work_dm);
    // The failing item is the last in the list, so the first pass runs without it and has to
    // complete, while the second has to stop at its row.
    for (size_t n : {items.size() - 1, items.size()}) {
        tmlszh_fa fa;
        fa.items.assign(items.begin(), items.begin() + std::ptrdiff_t(n));
        const mlszh_run one = run_mlszh(*work_dm, start, fa, sum_formulas, 1);
        walk_control control;
        std::atomic<int32_t> done{0};
        bool table_alone = true;
        const mlszh_run four = run_mlszh(
            *work_dm, start, fa, sum_formulas, 4, &control,
            [&](walk_control& c) {
                // Keeps looking at the table until the run reports that it is finished, so a
                // worker that added a prediction record to the shared table could be caught in the
                // act.
                while (!c.finished.load())
                    table_alone = table_alone && work_dm->record_count() == rows;
            },
            &done);
        expect_same_run(four, one);
        EXPECT_TRUE(table_alone);
        EXPECT_FALSE(four.stopped);
        EXPECT_EQ(cursor_now(), cursor);
        EXPECT_TRUE(same_records(records_of(*work_dm), records));
        if (n == items.size()) {
            EXPECT_EQ(four.error, "第6个简易公式有误！");
            // The failure comes no later than row 19, well before the 30 tested rows are through.
            EXPECT_LT(four.rows_done, 30);
            // Every item counts its rows up to where it ended.
            EXPECT_GE(done.load(), four.rows_done * int32_t(n));
        } else {
            EXPECT_TRUE(four.error.empty());
            EXPECT_EQ(four.rows_done, 31);
            // Progress counts one step per item and row, the prediction included: 31 rows for 5
            // items is 155.
            EXPECT_EQ(done.load(), 31 * int32_t(n));
        }
    }
}

TEST_F(mlszh_backtest, a_stopped_run_keeps_the_rows_every_item_reached) {
    tmlszh_fa fa;
    // Gives each category and each magic kind once; the odd ones are the indicator categories and
    // so need an indicator formula.
    for (int32_t k = 0; k < 4; ++k)
        fa.items.push_back(magic_item(uint8_t(k % 4), 0, 9, k, k % 2 ? "z_hz%10" : "", "和尾"));
    // Starting at the first record makes the run longer, which gives the cancellation below time
    // to take effect.
    const int32_t first = work_dm->record(1).fields[0];
    const mlszh_run whole = run_mlszh(*work_dm, first, fa, sum_formulas, 1);
    for (bool before : {true, false}) {
        walk_control control;
        control.cancel = before; // stopped before any item began
        std::atomic<int32_t> done{0};
        const mlszh_run run = run_mlszh(
            *work_dm, first, fa, sum_formulas, 2, &control,
            [&](walk_control& c) {
                while (!c.finished.load())
                    if (done.load() >= 10)
                        c.cancel = true;
            },
            &done);
        EXPECT_TRUE(run.error.empty());
        if (before) {
            EXPECT_EQ(run.rows_done, 0);
        }
        // The run may finish before the request to cancel is seen, so it counts as stopped exactly
        // when rows are missing.
        EXPECT_EQ(run.stopped, run.rows_done < int32_t(whole.rows.size()));
        // Each item has its statistics even if it never began.
        ASSERT_EQ(run.stats.size(), 4u);
        for (int32_t r = 0; r < int32_t(run.rows.size()); ++r) {
            if (r < run.rows_done) {
                EXPECT_EQ(run.rows[size_t(r)].values, whole.rows[size_t(r)].values) << r;
                EXPECT_EQ(run.rows[size_t(r)].right, whole.rows[size_t(r)].right) << r;
            } else {
                // Rows past the last complete one may still be in the list, but values that some
                // items had already found for them are removed.
                EXPECT_TRUE(run.rows[size_t(r)].values.empty()) << r;
            }
        }
        std::vector<bool> right;
        // Stays below the last row of the full run, which is the prediction and has no status to
        // count.
        for (int32_t r = 0; r < run.rows_done && r < int32_t(whole.rows.size()) - 1; ++r)
            right.push_back(run.rows[size_t(r)].right[1]);
        EXPECT_EQ(run.stats[1].right, stats_of(right).right);
    }
}

TEST(mlszh_conditions, values_formulas_and_lines) {
    use_fc3d_history(20);
    const tmlszh_fa_data zb = magic_item(1, 0, 9, 0, "z_hz%10", "和尾");
    tselfzbnode node = mlszh_single_condition(zb, 4);
    // Ruling out 4 in the range 0 to 9 leaves the other nine values as allowed; fixing 4 allows
    // just that one.
    EXPECT_EQ(node.values, (std::vector<int32_t>{0, 1, 2, 3, 5, 6, 7, 8, 9}));
    EXPECT_EQ(node.formula, "z_hz%10");
    EXPECT_EQ(node.name, "和尾");
    node.fault_tolerant = 1;
    // Setting the tolerance adds a word to the line, and each value is followed by a space, the
    // last one too.
    EXPECT_EQ(mlszh_single_condition_line(node), "和尾 容错 取值: 0 1 2 3 5 6 7 8 9 ");
    EXPECT_EQ(mlszh_single_condition(magic_item(3, 0, 9, 0, "z_hz%10", "和尾"), 4).values,
              (std::vector<int32_t>{4}));
    const tselfzbnode kill = mlszh_single_condition(magic_item(0, 0, 9), 7);
    // For a drawn number the condition counts how often it occurs. Ruling it out allows the count
    // 0; fixing it allows 1 to 3, since a three-digit draw can repeat the number in every place.
    EXPECT_EQ(kill.formula, "e_hmzh(0,7)");
    EXPECT_EQ(kill.name, "号码<7>是否滤除(结果:0代表滤除,1代表保留)");
    EXPECT_EQ(kill.values, (std::vector<int32_t>{0}));
    EXPECT_EQ(mlszh_single_condition(magic_item(2, 0, 9), 7).values, (std::vector<int32_t>{1, 2, 3}));
    // A group member carries the same formula and values as the single condition.
    const cond_group_member m = mlszh_group_member(magic_item(2, 0, 9), 4);
    EXPECT_EQ(m.formula, "e_hmzh(0,4)");
    EXPECT_EQ(m.values, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(mlszh_condition_message("1：杀全码"),
              "已将“1：杀全码”预测期的推荐数据转换成过滤条件，可在超强组号中的自定义指标列表中查看。");
}

namespace {
class mlszh_kernel_test : public workbench_test {
protected:
    bool passes_with(const tselfzbnode& node, const std::vector<int>& bet) {
        // Clears the conditions of the previous call, so the bet is judged by this node alone.
        zh_selfzb.count = 0;
        add_custom(node.formula, node.values);
        return passes(bet);
    }
};
} // namespace

TEST_F(mlszh_kernel_test, whole_number_kill_and_fix_filter_as_predicted) {
    // Each kind gives bets with and without the number v. The digit kind includes bets that repeat
    // v, and the sorted kind has near misses such as 22, 13 and 33, which must not be taken for
    // 23.
    struct kind_case {
        kind_layout layout;
        bool sorted;
        int32_t v;
        std::vector<std::vector<int>> with, without;
    } kinds[] = {
        {{5, 0, 1, 35, 0, 0}, true, 23, {{3, 9, 23, 30, 35}}, {{3, 9, 22, 30, 35}, {1, 2, 13, 33, 34}}},
        {{3, 0, 0, 9, 0, 0}, false, 1, {{1, 1, 5}, {0, 1, 9}, {1, 1, 1}}, {{0, 2, 5}, {9, 8, 7}}},
    };
    for (const kind_case& k : kinds) {
        use_kind(k.layout, k.sorted);
        fill_seeded_history(20, k.layout.main_count, k.layout.main_max, 3);
        // The two conditions are built from the same number and must judge each bet in opposite
        // ways.
        const tselfzbnode kill =
            mlszh_single_condition(magic_item(0, k.layout.main_min, k.layout.main_max), k.v);
        const tselfzbnode fix =
            mlszh_single_condition(magic_item(2, k.layout.main_min, k.layout.main_max), k.v);
        for (const auto& bet : k.with) {
            EXPECT_FALSE(passes_with(kill, bet)) << k.v;
            EXPECT_TRUE(passes_with(fix, bet)) << k.v;
        }
        for (const auto& bet : k.without) {
            EXPECT_TRUE(passes_with(kill, bet)) << k.v;
            EXPECT_FALSE(passes_with(fix, bet)) << k.v;
        }
    }
}

// Adds searches over the last periods of the history, and a check of what they found that does not
// rely on the search's own bookkeeping.
class mlszh_search_test : public mlszh_backtest {
protected:
    mlszh_search magic_search(std::vector<tmlszh_fa_data> items, int32_t periods) {
        mlszh_search s;
        s.mode = 0;
        s.items = std::move(items);
        // The last periods records form the window: with 80 rows and 12 periods it starts at
        // record 69.
        s.first_rec = rows - periods + 1;
        s.periods = periods;
        return s;
    }
    // The accuracy and wrong flags of items with the given formulas, by the back-test.
    std::vector<std::vector<bool>> rights_by_backtest(const mlszh_search& s,
                                                      const std::array<std::string, 4>& gs,
                                                      const std::vector<tmlszh_fa_data>& items) {
        tmlszh_fa fa;
        fa.items = items;
        const mlszh_run run = run_mlszh(*work_dm, work_dm->record(s.first_rec).fields[0], fa, gs);
        // Turns the rows of the run into one list per item. The items must all be checked, because
        // a column is used directly as the item's index. The prediction row lies beyond s.periods
        // and is not read.
        std::vector<std::vector<bool>> right(items.size());
        for (int32_t p = 0; p < s.periods; ++p)
            for (size_t i = 0; i < items.size(); ++i)
                right[i].push_back(run.rows[size_t(p)].right[i]);
        return right;
    }
};

TEST_F(mlszh_search_test, magic_attempts_meet_the_limits_alike_on_any_thread_count) {
    magic_gs = {"z_hz", "z_kd", "z_hz", "z_kd"};
    // The search tries out many formula sets, yet must leave the global ones alone.
    const auto kept_gs = magic_gs;
    mlszh_search s = magic_search({magic_item(0, 0, 9, 0), magic_item(1, 0, 9, 1, "z_hz%10", "和尾")}, 12);
    s.limits.accuracy_from = 75;
    s.limits.item_run_on = true;
    // Allows no two wrong periods in a row for an item.
    s.limits.item_run = 1;
    s.limits.last_wrong_on = false;
    seed_random_source(11);
    const mlszh_search_result one = run_mlszh_search(s, 1);
    // The same seed again, so both searches draw the same candidates. Attempt counts must agree
    // too, so eight threads have to settle on the first passing attempt in drawing order, not on
    // the one found soonest.
    seed_random_source(11);
    const mlszh_search_result eight = run_mlszh_search(s, 8);
    EXPECT_FALSE(one.stopped);
    EXPECT_EQ(one.gs, eight.gs);
    EXPECT_EQ(one.attempts, eight.attempts);
    EXPECT_EQ(magic_gs, kept_gs);
    for (const std::vector<bool>& right : rights_by_backtest(s, one.gs, s.items)) {
        // 75 percent of 12 periods means at least 9 right ones; multiplying out avoids rounding.
        EXPECT_GE(stats_of(right).right * 100, 75 * 12);
        EXPECT_LE(stats_of(right).longest_wrong, 1);
    }
    magic_gs = {};
}

TEST_F(mlszh_search_test, full_accuracy_and_the_last_wrong_run) {
    mlszh_search s = magic_search({magic_item(0, 0, 9, 0)}, 3);
    s.limits.accuracy_from = 100;
    s.limits.accuracy_to = 100;
    seed_random_source(5);
    const mlszh_search_result all_right = run_mlszh_search(s, 3);
    const std::vector<std::vector<bool>> right = rights_by_backtest(s, all_right.gs, s.items);
    EXPECT_EQ(right[0], std::vector<bool>(3, true));
    s.limits.accuracy_from = 0;
    s.limits.last_wrong_on = true;
    // Asks for items that were wrong in just the latest period, so the last status must be false
    // whatever the overall accuracy.
    s.limits.last_wrong = 1;
    const mlszh_search_result last_wrong = run_mlszh_search(s, 3);
    EXPECT_FALSE(rights_by_backtest(s, last_wrong.gs, s.items)[0].back());
}

TEST_F(mlszh_search_test, random_and_empty_searches_take_the_first_attempt) {
    mlszh_search s = magic_search({magic_item(0, 0, 9, 0)}, 20);
    s.limits.accuracy_from = 101; // unreachable: only an untested attempt can pass
    // In this mode the candidate is taken without being tested against the limits.
    s.random_only = true;
    EXPECT_EQ(run_mlszh_search(s, 2).attempts, 1);
    s.random_only = false;
    // Without items there is nothing that could miss a limit, so the first attempt passes at once.
    s.items.clear();
    const mlszh_search_result r = run_mlszh_search(s, 2);
    EXPECT_EQ(r.attempts, 1);
    EXPECT_FALSE(r.stopped);
}

TEST_F(mlszh_search_test, formula_items_one_after_another_alike_on_any_thread_count) {
    mlszh_search s =
        magic_search({formula_item(0, "", 0, 9), formula_item(1, "", 0, 9, "z_hz%10", "和尾")}, 10);
    s.mode = 1;
    s.limits.accuracy_from = 80;
    s.limits.per_period_on = true;
    // At most one of the items may be wrong in any single period, so a candidate for the second
    // item depends on the formula accepted for the first.
    s.limits.per_period = 1;
    seed_random_source(21);
    const mlszh_search_result one = run_mlszh_search(s, 1);
    ASSERT_TRUE(one.error.empty());
    // Thread counts that divide the attempts unevenly, and more threads than cores, so the
    // threads drawing ahead interleave differently.
    const int thread_counts[] = {2, 3, 8, 16};
    for (int threads : thread_counts) {
        seed_random_source(21);
        EXPECT_EQ(one.items, run_mlszh_search(s, threads).items) << threads;
    }
    // The next item's draws start right after the accepted one, also when the threads drew ahead:
    // several searches, on more items, alike.
    mlszh_search more = s;
    more.items.push_back(formula_item(2, "", 0, 9));
    more.items.push_back(formula_item(3, "", 0, 9, "z_hz%10", "和尾"));
    // Looser limits keep the many searches short while the number of items, and so of handovers
    // between them, goes up.
    more.limits.accuracy_from = 50;
    more.limits.per_period_on = false;
    for (uint32_t seed = 1; seed <= 10; ++seed) {
        seed_random_source(seed);
        const mlszh_search_result a = run_mlszh_search(more, 1);
        for (int threads : thread_counts) {
            // Restarts the random source before each search; otherwise the second one would
            // continue where the first stopped and draw other formulas.
            seed_random_source(seed);
            const mlszh_search_result b = run_mlszh_search(more, threads);
            EXPECT_EQ(a.items, b.items) << seed << " " << threads;
            EXPECT_EQ(a.attempts, b.attempts) << seed << " " << threads;
        }
    }
    for (const tmlszh_fa_data& d : one.items)
        EXPECT_TRUE(d.str_gs.starts_with("[q](")) << d.str_gs;
    // The found formulas are tested again by the back-test; the magic formulas are passed because
    // it requires them, while these items use their own.
    const auto right = rights_by_backtest(s, sum_formulas, one.items);
    // Adds up the wrong items of each period, to be compared with the limit of one.
    for (int32_t p = 0; p < 10; ++p)
        EXPECT_LE(int(!right[0][size_t(p)]) + int(!right[1][size_t(p)]), 1);
    for (const auto& r : right)
        EXPECT_GE(stats_of(r).right, 8);
}

TEST_F(mlszh_search_test, a_cancelled_search_stops) {
    mlszh_search s = magic_search({magic_item(0, 0, 9, 0)}, 20);
    // No accuracy exceeds 100 percent, so nothing but the cancellation can end this search.
    s.limits.accuracy_from = 101;
    for (int threads : {1, 4}) {
        walk_control control;
        int64_t seen = 0;
        const mlszh_search_result r = run_mlszh_search(
            s, threads, &control,
            [&](walk_control& inner) {
                // Progress is read from the control the search hands in, but the cancellation is
                // set on the caller's own control, so the search has to pass it on to its threads.
                while (!inner.finished.load())
                    if (inner.done.load() >= 20)
                        control.cancel = true;
            },
            [&](int64_t attempts) {
                // A second way to cancel, through the report of attempts. Whether it is called
                // before the other one takes effect is checked for a single thread alone.
                seen = attempts;
                control.cancel = true;
            });
        EXPECT_TRUE(r.stopped) << threads;
        EXPECT_GT(r.attempts, 0) << threads;
        // A stopped search still returns formulas, although none of them met the limits.
        EXPECT_FALSE(r.gs[0].empty()) << threads;
        if (threads == 1) {
            EXPECT_GT(seen, 0);
        }
    }
}
