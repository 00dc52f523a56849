/*
 * Runs the back-tests on a handful of known draws and compares single grid cells, orders, lists
 * and files with hand-worked results. The fixture loads five draws into the shared work_dm; its
 * helpers write formula texts into scheme 1 and call the analyser, which returns the grid the
 * tests read. Row 0 of such a grid holds headers, followed by one row per period, the prediction
 * row, a second header row and the accuracies. Scheme texts, work_dm and zh_result are globals, so
 * a test must fill what it needs before it calls the code that reads it.
 */
#include <string>
#include <vector>

#include "combination/globals.h"
#include "core/errors.h"
#include "killfix/code_backtests.h"
#include "killfix/ddtj_bets.h"
#include "killfix/formula_generators.h"
#include "killfix/formula_order.h"
#include "killfix/formula_sets.h"
#include "killfix/scheme_files.h"
#include "killfix/xtjs_zb_edit.h"
#include "killfix_support.h"

namespace {

const std::string R = RIGHT_MARK;

// Five three-digit draws from 2020001 on: 007, 312, 555, 552, 123 (period rows 1..5).
class code_backtests_test : public killfix_test {
protected:
    // The base set-up runs first so that the three-digit layout and the draws chosen here are the
    // ones in force when a test starts.
    void SetUp() override {
        killfix_test::SetUp();
        use_layout(shipped_kind_layout(3, 0));
        fill_work_dm({{0, 0, 7}, {3, 1, 2}, {5, 5, 5}, {5, 5, 2}, {1, 2, 3}});
    }
    // The run starts at the first draw, so all five become period rows. n must equal the number of
    // slots just written, because the count is what keeps texts of an earlier call in higher slots
    // out of the run.
    static tdsh_run run_of(size_t n, int threads = 1) {
        tdsh_run r;
        r.scheme = 1;
        r.start_period = 2020001;
        r.formula_count = static_cast<int32_t>(n);
        r.threads = threads;
        return r;
    }
    // Slots count from 0 while headers and failure messages count formulas from 1, so texts[1] is
    // reported as formula 2.
    static tdsh_grid ddtj(int32_t style, const std::vector<std::string>& texts, int threads = 1) {
        for (size_t i = 0; i < texts.size(); ++i)
            ddtj_fa_texts.slot(1, static_cast<int32_t>(i)) = texts[i];
        return analyse_ddtj(run_of(texts.size(), threads), style);
    }
    static tdsh_grid xtjs(const xtjs_choice& choice, const std::vector<std::string>& texts,
                          int32_t mode = 0) {
        for (size_t i = 0; i < texts.size(); ++i)
            xtjs_fa_texts.slot(1, static_cast<int32_t>(i)) = texts[i];
        tdsh_run r = run_of(texts.size());
        r.list_mode = mode;
        return analyse_xtjs(r, choice);
    }
    // An indicator line is a caption, blanks and a formula: with "百位    z_num1" the caption heads
    // column 3 and z_num1 gives the target of each period.
    static xtjs_choice indicator(const std::string& line) {
        xtjs_choice c;
        c.item = line;
        return c;
    }
};

} // namespace

TEST_F(code_backtests_test, base_list_cells_and_verdicts) {
    struct cell_case {
        const char* what;
        // Style 0 takes the formula's value as the code itself; 1, 2 and 3 take it as a position,
        // counted from 1, in the 组六, 组三 and 组选 code tables.
        int32_t style;
        std::string formula;
        int32_t row;
        std::string code;    // column 4
        // 否 means the draw is of the style's kind but has another code. A draw of another kind is
        // named instead: 555 under 组六 gives 豹子号除外, because no 组六 code could have matched it.
        std::string verdict; // column 3
    };
    // 组六 code 37 is 123 (36 codes start with 0); 组三 code 1 is 001.
    const cell_case cases[] = {
        {"单选 007: the number 7 is right", 0, "7", 1, "007" + R, "是"},
        {"单选 312 missed", 0, "7", 2, "007", "否"},
        {"组六 312 sorts to 123", 1, "37", 2, "123" + R, "是"},
        {"组六 555 missed", 1, "37", 3, "123", "豹子号除外"},
        {"组六 552 missed", 1, "37", 4, "123", "组三除外"},
        {"组三 123 missed", 2, "1", 5, "001", "组六除外"},
        {"组三 552 sorts to 255", 2, "1", 4, "001", "否"},
        {"组选 007: code 8 of the sorted codes is 007", 3, "8", 1, "007" + R, "是"},
        {"组六 index past its table shows the bare value, never right", 1, "121", 2, "121", "否"},
        {"组六 index 0 is outside the table; 007 has two tails", 1, "0", 1, "000", "组三除外"},
        {"prediction row has the code and no verdict", 1, "37", 6, "123", ""},
    };
    for (const cell_case& c : cases) {
        const tdsh_grid g = ddtj(c.style, {c.formula});
        EXPECT_EQ(g.at(c.row, 4), c.code) << c.what;
        EXPECT_EQ(g.at(c.row, 3), c.verdict) << c.what;
    }
}

TEST_F(code_backtests_test, base_list_grid_frame_accuracy_and_failure) {
    // The second formula is broken on purpose and sits between two good ones, so the run must go
    // on past it; three threads check that the failure is still reported by formula number.
    const tdsh_grid g = ddtj(1, {"37", "[q](", "z_num1"}, 3);
    // One header row, five periods, the prediction row, the second header row and the accuracy row
    // make 9; four fixed columns and three formulas make 7.
    ASSERT_EQ(g.rows, 9);
    ASSERT_EQ(g.cols, 7);
    EXPECT_EQ(g.at(0, 3), "是否中奖");
    EXPECT_EQ(g.at(0, 5), "公式2");
    EXPECT_EQ(g.at(7, 5), "组六公式2");
    EXPECT_EQ(g.at(1, 2), "007");
    EXPECT_EQ(g.at(6, 1), "预测期");
    EXPECT_EQ(g.at(8, 1), "正确率(%)");
    EXPECT_EQ(g.at(8, 4), "40"); // 312 and 123 of five
    EXPECT_EQ(g.failure, "第2条公式有误!");
    EXPECT_EQ(g.failed_formula, 2);
    EXPECT_EQ(g.widths[4].sample, "000" + R);
    EXPECT_EQ(ddtj(0, {"7"}, 1).failure, "");
    EXPECT_THROW(ddtj(4, {"7"}), range_error);
    // Still five: neither the runs with a prediction row nor the one that threw may leave a record
    // behind in the shared work_dm.
    EXPECT_EQ(work_dm->record_count(), 5);
}

TEST_F(code_backtests_test, indicator_kill_cells_lists_and_targets) {
    // z_num1 by period: 0 3 5 5 1, so the kill list shows 0..5 only.
    const tdsh_grid g = xtjs(indicator("百位    z_num1"), {"5", "9", "3"});
    // Three leading columns, the target, three formulas, the kill list, the count of wrong
    // formulas and their numbers make 10.
    ASSERT_EQ(g.cols, 10);
    EXPECT_EQ(g.at(0, 3), "百位");
    EXPECT_EQ(g.at(0, 2), "");
    EXPECT_EQ(g.at(7, 2), "开奖号");
    EXPECT_EQ(g.at(1, 3), "0");
    EXPECT_EQ(g.at(3, 3), "5");
    EXPECT_EQ(g.at(3, 4), "5");
    // A kill is right when it differs from the target: period 1 has target 0, so 5 gets the mark,
    // while in period 3 the target is 5 and the cell stays bare.
    EXPECT_EQ(g.at(1, 4), "5" + R);
    EXPECT_EQ(g.at(3, 5), "9" + R) << "a value outside min..max is counted";
    EXPECT_EQ(g.at(3, 7), " 3 5") << "but not listed";
    EXPECT_EQ(g.at(3, 8), "1");
    EXPECT_EQ(g.at(3, 9), "1,");
    EXPECT_EQ(g.at(1, 8), "0");
    EXPECT_EQ(g.at(1, 9), "");
    EXPECT_EQ(g.at(6, 1), "预测期");
    EXPECT_EQ(g.at(6, 3), "");
    // The prediction row has no target to judge by, yet its kill list is filled, since the list
    // needs only the formulas' values.
    EXPECT_EQ(g.at(6, 7), " 3 5");
    EXPECT_EQ(g.at(8, 5), "100");
    // Formula 1 always kills 5, which is the target in periods 3 and 4, so it is right in 3 of 5.
    EXPECT_EQ(g.at(8, 4), "60");
    EXPECT_EQ(g.widths[2].extra, 1);

    struct list_case {
        const char* what;
        xtjs_choice choice;
        std::vector<std::string> formulas;
        int32_t list_mode;
        int32_t row;
        // The list follows the last formula, so its column moves with their number: 6 for two
        // formulas, 7 for three. Column 4 is the first formula.
        int32_t col;
        std::string text;
    };
    xtjs_choice pair;
    pair.mode = xtjs_mode::two_digit;
    pair.two_digit = 0;
    // 007 is even, even, odd, so killing 奇奇奇 is right and the name gets the mark.
    xtjs_choice odd_even;
    odd_even.mode = xtjs_mode::pattern;
    odd_even.pattern = 0;
    const list_case cases[] = {
        {"values past 2000 are never listed",
         indicator("千    z_num1*1000"),
         {"1000", "2500"},
         0,
         1,
         6,
         " 1000"},
        {"the frequency list, most frequent first",
         indicator("百位    z_num1"),
         {"3", "5", "5"},
         2,
         1,
         7,
         "5 3 "},
        {"组选二码: 312 holds 1 and 2", pair, {"12"}, 0, 2, 4, "12"},
        {"组选二码: 007 does not", pair, {"12"}, 0, 1, 4, "12" + R},
        {"组选二码 shows no target", pair, {"12"}, 0, 1, 3, ""},
        {"a pattern value by its name", odd_even, {"0"}, 0, 1, 4, "奇奇奇" + R},
        {"a pattern value without a name in decimal", odd_even, {"30"}, 0, 1, 4, "30" + R},
    };
    for (const list_case& c : cases) {
        const tdsh_grid l = xtjs(c.choice, c.formulas, c.list_mode);
        EXPECT_EQ(l.at(c.row, c.col), c.text) << c.what;
    }
}

// A broken indicator leaves no target for any formula, so the frame is built, the cells stay empty
// and the user is told once. The failure text stays empty because it is meant for formulas, and
// these two are sound.
TEST_F(code_backtests_test, an_indicator_that_does_not_compile_gives_headers_and_one_message) {
    const tdsh_grid g = xtjs(indicator("坏    zzz("), {"1", "2"});
    EXPECT_EQ(g.rows, 9);
    EXPECT_EQ(g.at(0, 4), "公式1");
    EXPECT_EQ(g.at(1, 1), "");
    EXPECT_EQ(g.failure, "");
    EXPECT_EQ(messages.texts, std::vector<std::string>{"无权限使用该指标，或指标有误"});
    EXPECT_EQ(work_dm->record_count(), 5);
}

TEST_F(code_backtests_test, formula_orders) {
    // The result lists positions from 1, and equal keys keep their order in both directions:
    // descending, 90 is at 4, the two 70s at 2 and 5, the two 50s at 1 and 3.
    EXPECT_EQ(order_by_keys({50, 70, 50, 90, 70}, true), (std::vector<int32_t>{4, 2, 5, 1, 3}));
    EXPECT_EQ(order_by_keys({50, 70, 50, 90, 70}, false), (std::vector<int32_t>{1, 3, 2, 5, 4}));

    tdsh_grid g = make_tdsh_grid(2, 5 + 10);
    // 07 occurs three times, at 1, 3 and 5, and so comes first. The mark on 12 must be dropped
    // before the cell is read as a number.
    const std::vector<std::string> row = {"07", "12" + R, "07", "30", "07"};
    for (int32_t i = 1; i <= 5; ++i)
        g.at(1, 2 + i) = row[static_cast<size_t>(i - 1)];
    EXPECT_EQ(frequency_order(tdsh_tab::hmsh, g, 1, 5, true), (std::vector<int32_t>{1, 3, 5, 2, 4}));
    EXPECT_THROW(frequency_order(tdsh_tab::hmsh, g, 0, 5, true), range_error) << "a header row";
    EXPECT_THROW(frequency_order(tdsh_tab::hmsh, g, 2, 5, true), convert_error) << "empty cells";
    g.at(1, 3) = "81";
    EXPECT_THROW(frequency_order(tdsh_tab::hmsh, g, 1, 5, true), range_error);
    for (const auto& [i, text] :
         std::vector<std::pair<int32_t, std::string>>{{1, "50"}, {2, "66.7"}, {3, "66.7"}})
        g.at(g.rows - 1, 2 + i) = text;
    EXPECT_EQ(accuracy_order(tdsh_tab::hmsh, g, 3, true), (std::vector<int32_t>{2, 3, 1}))
        << "equal keys in order";
    // Only three accuracies were written, so the fourth cell is empty and cannot be read as a
    // number.
    EXPECT_THROW(accuracy_order(tdsh_tab::hmsh, g, 4, true), convert_error);

    // Pattern cells hold names, so the names must be passed in to count them. 奇奇偶 occurs at 1 and
    // 3, once with the mark and once without, and still counts as one value.
    const std::vector<std::string> names = {"奇奇奇", "奇奇偶"};
    tdsh_grid x = make_tdsh_grid(1, 3 + 7);
    x.at(1, 4) = "奇奇偶" + R;
    x.at(1, 5) = "奇奇奇";
    x.at(1, 6) = "奇奇偶";
    EXPECT_EQ(frequency_order(tdsh_tab::xtjs, x, 1, 3, true, names), (std::vector<int32_t>{1, 3, 2}));

    for (int32_t i = 0; i < 80; ++i)
        hmsh_fa_texts.slot(3, i) = "f" + std::to_string(i + 1);
    // Entry k of the order says which old formula moves to place k: place 1 gets f4 and place 5
    // gets f3.
    reorder_scheme(hmsh_fa_texts, 3, {4, 2, 5, 1, 3});
    EXPECT_EQ(hmsh_fa_texts.slot(3, 0), "f4");
    EXPECT_EQ(hmsh_fa_texts.slot(3, 4), "f3");
    EXPECT_EQ(hmsh_fa_texts.slot(3, 5), "f6") << "slots past the count stay";
    EXPECT_EQ(hmsh_fa_texts.slot(3, 79), "f80");
}

TEST_F(code_backtests_test, memo_codes_become_bets) {
    struct memo_case {
        const char* what;
        std::vector<std::string> lines;
        std::vector<int32_t> codes;
    };
    // Lines are joined with nothing between them, so "5,12" followed by "7" reads as 5 and 127,
    // not as 5, 12 and 7.
    const memo_case cases[] = {
        {"doubles once, ascending", {"005,012,005"}, {5, 12}},
        {"lines trimmed and joined", {" 5,12 ", "7"}, {5, 127}},
        {"blanks split too, outside 0..999 ignored", {"1000 3,-1"}, {3}},
        {"nothing", {""}, {}},
    };
    for (const memo_case& c : cases)
        EXPECT_EQ(ddtj_memo_codes(c.lines), c.codes) << c.what;
    // A gap between two commas raises, although a wholly empty memo is accepted and gives no
    // codes.
    EXPECT_THROW(ddtj_memo_codes({"5,,12"}), convert_error);
    EXPECT_TRUE(ddtj_memo_is_hint({"单击上面表格中的某一行", "x"}));
    EXPECT_FALSE(ddtj_memo_is_hint({"005"}));

    put_codes_in_zh_result({5, 12}, 3);
    EXPECT_EQ(zh_result_count, 2);
    // Bets and their digits both count from 1, and codes are filled with leading zeros: 12 becomes
    // 0, 1, 2.
    EXPECT_EQ(zh_result[1].b[3], 5);
    EXPECT_EQ(zh_result[2].b[1], 0);
    EXPECT_EQ(zh_result[2].b[2], 1);
    EXPECT_EQ(zh_result[2].b[3], 2);
}

TEST_F(code_backtests_test, the_indicator_list_deletes_only_files_of_its_folder) {
    const std::vector<std::string> lines = load_xtjs_zb_list();
    ASSERT_FALSE(lines.empty());
    // The path is built from the caption and the scheme number, so scheme 3 of the 百位 line gives
    // 杀百位3.txt.
    const std::string path = *xtjs_entry_scheme_path(lines[0], 3);
    EXPECT_EQ(path, tdsh_folder() + "杀百位3.txt");
    write_file_atomic(path, "x");
    const std::string outside = data.path() + "/save/x3.txt";
    write_file_atomic(outside, "keep");
    const std::optional<std::string> hostile = xtjs_entry_scheme_path("../x    z_num1", 3);
    ASSERT_TRUE(hostile);
    // rfind with position 0 is a prefix test: whatever the caption holds, the path must begin with
    // the folder.
    EXPECT_EQ(hostile->rfind(tdsh_folder(), 0), 0u);
    delete_entry_scheme_files({lines[0], "../x    z_num1"}, 3);
    EXPECT_FALSE(file_exists(path));
    EXPECT_TRUE(file_exists(outside));

    save_xtjs_zb_list({"十位    z_num2", "和值    z_hz"});
    EXPECT_EQ(load_xtjs_zb_list(), (std::vector<std::string>{"十位    z_num2", "和值    z_hz"}));
    // The chosen line is found again by its text. When it is gone the first line is chosen, and -1
    // stands for an empty list.
    EXPECT_EQ(choice_after_edit({"a", "b"}, "b"), 1);
    EXPECT_EQ(choice_after_edit({"a", "b"}, "c"), 0);
    EXPECT_EQ(choice_after_edit({}, "c"), -1);
}

TEST_F(code_backtests_test, formula_sets_read_at_most_the_capacity) {
    std::vector<std::string> texts;
    // The second line is left empty to show that it keeps its place; if it were skipped, the
    // formulas after it would all move up by one.
    for (int i = 1; i <= 150; ++i)
        texts.push_back(i == 2 ? "" : "z_num" + std::to_string(i));
    const std::string path = data.path() + "/set.txt";
    write_text_lines(path, texts);
    const std::vector<std::string> read = read_formula_set(path, 120);
    ASSERT_EQ(read.size(), 120u);
    EXPECT_EQ(read[1], "");
    EXPECT_EQ(read[119], "z_num120");
    EXPECT_EQ(read_formula_set(path, 1000).size(), 150u);
}

TEST_F(code_backtests_test, a_base_list_grid_is_the_same_on_one_thread_and_on_several) {
    use_fc3d_history(200);
    std::vector<std::string> texts;
    for (int i = 0; i < 40; ++i)
        texts.push_back((i % 3 ? "" : "[q]") + make_random_gs(0, 999));
    for (int32_t style : {0, 3}) {
        for (size_t i = 0; i < texts.size(); ++i)
            ddtj_fa_texts.slot(0, static_cast<int32_t>(i)) = texts[i];
        tdsh_run r;
        r.formula_count = 40;
        // Starting at the first record makes all 200 draws period rows. Only the thread count
        // changes between the two runs, so any difference in the cells comes from how the work is
        // split.
        r.start_period = work_dm->record(1).fields[0];
        r.threads = 1;
        const tdsh_grid one = analyse_ddtj(r, style);
        r.threads = 4;
        const tdsh_grid four = analyse_ddtj(r, style);
        EXPECT_EQ(one.cells, four.cells);
        EXPECT_EQ(one.right_count, four.right_count);
        EXPECT_EQ(one.periods, 200);
    }
}
