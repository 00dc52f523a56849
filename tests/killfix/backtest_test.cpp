/*
 * Checks analyse_tab, which runs a tab's formulas over past draws and returns a text grid with the
 * judgement of their values. The fixture's run helper writes formula texts into the tab's table,
 * fills a tdsh_run and returns the grid, which the tests compare cell by cell with values worked
 * out from the small history or a keno file. Other tests call analyse_tab directly to cover larger
 * runs, cancelling and refused choices. Formula tables and the working table are shared state, so
 * several tests also compare the cursor and record count before and after a run.
 */
#include <string>
#include <vector>

#include "core/errors.h"
#include "formula/interpreter/interpreter.h"
#include "killfix/backtest.h"
#include "killfix_support.h"

namespace {

using row = std::vector<std::string>;

// Fixture for the tests below; its helpers start a run, copy out a grid row and fetch the
// interpreter's own message.
class backtest_test : public killfix_test {
protected:
    // Scheme 2 of the tab's table holds the texts; the run starts at the fourth of the six draws
    // of the small history (R = 3).
    tdsh_grid run(tdsh_tab tab, const std::vector<std::string>& texts, int32_t list_mode = 0,
                  const std::string& indicator = "", int threads = 1) {
        // This is the tab's shared table, not a copy. Texts of an earlier, longer run stay in the
        // later slots, but formula_count below keeps them out of this run.
        ttdsh_fa_table& t = *tab_info(tab).table;
        for (size_t i = 0; i < texts.size(); ++i)
            t.slot(2, static_cast<int32_t>(i)) = texts[i];
        tdsh_run r;
        r.scheme = 2;
        r.start_period = 2020004;
        r.formula_count = static_cast<int32_t>(texts.size());
        r.list_mode = list_mode;
        r.indicator = indicator;
        r.threads = threads;
        return analyse_tab(tab, r);
    }
    // Copies a row into a vector so that a mismatch prints the whole row instead of one cell.
    static row grid_row(const tdsh_grid& g, int32_t r) {
        row out;
        for (int32_t c = 0; c < g.cols; ++c)
            out.push_back(g.at(r, c));
        return out;
    }
    // Expected failures are built from the message the interpreter really gives, so a change of
    // its wording does not break these tests. The text is passed without the \"[q]\" prefix that
    // sends a formula to the interpreter.
    static std::string interpreter_message(const std::string& text) {
        tgs t;
        int32_t v = 0;
        t.evaluate(text, v);
        return t.message;
    }
};

// Marks a formula that was right, which depends on the tab. A kill is right when its value is not
// drawn, a dan when it is: against 05 08 11 16 29 the value 8 stands unmarked in hmsh and marked
// in hmtd.
const std::string R = RIGHT_MARK;

// One tab's input and its full expected result. With three periods there are seven rows: header,
// three periods, prediction, header again, accuracy.
struct golden_case {
    tdsh_tab tab;
    std::vector<std::string> texts;
    int32_t list_mode;
    std::string indicator;
    std::vector<row> rows; // rows 0 .. R + 3
    std::string failure;
};

} // namespace

// The small history's last three draws: 05 08 11 16 29 | 03 03, 01 08 13 21 30 | 06 07 and
// 03 10 11 25 34 | 02 09, the draw before them 02 09 14 22 35 | 01 12. "[q](" fails on every row.
TEST_F(backtest_test, each_variant_gives_its_golden_grid) {
    // The third formula is \"[q](\" in all six cases, so they share this message.
    const std::string q_message = interpreter_message("(");
    const row hmsh_head = {"序号",           "期号",           "开奖号",    "公式1",
                           "公式2",          "公式3",          "杀号列表",  "杀错的公式个数",
                           "杀错的公式序号", "杀错的号码个数", "杀错的号码"};
    const row hmtd_head = {"序号",           "期号",           "开奖号",    "公式1",
                           "公式2",          "公式3",          "定胆列表",  "胆对的公式个数",
                           "胆对的公式序号", "胆对的号码个数", "胆对的号码"};
    row fqtd_head = {"序号",     "期号",           "副区号码",       "公式1",          "公式2",     "公式3",
                     "定胆列表", "胆对的公式个数", "胆对的公式序号", "胆对的号码个数", "胆对的号码"};
    // The fqtd grid words its list column differently in the repeated header, so row 5 needs a
    // head of its own; the other tabs repeat row 0 exactly.
    row fqtd_head2 = fqtd_head;
    fqtd_head2[6] = "提胆列表";
    const row lmsh_head = {"序号",  "期号",     "副区号码",       "公式1",         "公式2",
                           "公式3", "杀号列表", "杀错的公式个数", "杀错的公式序号"};
    const row hmsw_head = {"序号",           "期号",           "主区尾号",  "公式1",
                           "公式2",          "公式3",          "杀号列表",  "杀错的公式个数",
                           "杀错的公式序号", "杀错的尾号个数", "杀错的尾号"};
    // selfsh has one column more than the others before the formulas, holding the indicator's
    // value, so its formulas start at column 4 instead of 3.
    const row selfsh_head = {"序号",  "期号",  "开奖号",       "指标z_num1",     "公式1",
                             "公式2", "公式3", "杀z_num1列表", "杀错的公式个数", "杀错的公式序号"};
    // In hmsh, 8 is drawn in the first two periods and missing from the third, so one kill of
    // three is right: 33.3. ref(z_num1,1) takes the previous draw's first number, 2, 5 and 1, none
    // of them drawn: 100. The failing formula counts as 1, drawn only in the second period: 66.7.
    // The failure text ends in a full-width colon for the kill tabs and an ASCII one for hmtd and
    // fqtd, and the fqtd accuracy label has no \"(%)\"; these differences are part of the expected
    // output.
    const std::vector<golden_case> cases = {
        {tdsh_tab::hmsh,
         {"8", "ref(z_num1,1)", "[q]("},
         0,
         "",
         {hmsh_head,
          {"1", "2020004", "05 08 11 16 29 ", "08", "02" + R, "01" + R, " 01 02 08", "1", "1,", "1", "08,"},
          {"2", "2020005", "01 08 13 21 30 ", "08", "05" + R, "01", " 01 05 08", "2", "1,3,", "2", "01,08,"},
          {"3", "2020006", "03 10 11 25 34 ", "08" + R, "01" + R, "01" + R, " 01 08", "0", "", "0", ""},
          {"", "预测期", "", "08", "03", "01", " 01 03 08", "", "", "", ""},
          hmsh_head,
          {"", "正确率(%)", "", "33.3", "100", "66.7", "", "", "", "", ""}},
         "第3条公式有误：" + q_message},
        {tdsh_tab::lmsh,
         {"3", "ref(z_num1,1)", "[q]("},
         2,
         "",
         {lmsh_head,
          {"1", "2020004", "03 03 ", "03", "02" + R, "01" + R, "01 02 03 ", "1", "1 "},
          {"2", "2020005", "06 07 ", "03" + R, "05" + R, "01" + R, "01 03 05 ", "0", ""},
          {"3", "2020006", "02 09 ", "03" + R, "01" + R, "01" + R, "01 03 ", "0", ""},
          {"", "预测期", "", "03", "03", "01", "03 01 ", "", ""},
          lmsh_head,
          {"", "正确率(%)", "", "66.7", "100", "100", "", "", ""}},
         "第3条公式有误：" + q_message},
        {tdsh_tab::hmtd,
         {"8", "ref(z_num1,1)", "[q]("},
         0,
         "",
         {hmtd_head,
          {"1", "2020004", "05 08 11 16 29 ", "08" + R, "02", "01", " 01 02 08", "1", "1,", "1", "08,"},
          {"2", "2020005", "01 08 13 21 30 ", "08" + R, "05", "01" + R, " 01 05 08", "2", "1,3,", "2",
           "01,08,"},
          {"3", "2020006", "03 10 11 25 34 ", "08", "01", "01", " 01 08", "0", "", "0", ""},
          {"", "预测期", "", "08", "03", "01", " 01 03 08", "", "", "", ""},
          hmtd_head,
          {"", "正确率(%)", "", "66.7", "0", "33.3", "", "", "", "", ""}},
         "第3条公式有误:" + q_message},
        {tdsh_tab::fqtd,
         {"3", "ref(z_num1,1)+1", "[q]("},
         0,
         "",
         {fqtd_head,
          {"1", "2020004", "03 03 ", "03" + R, "03" + R, "01", " 01 03", "2", "01 02 ", "1", "03 "},
          {"2", "2020005", "06 07 ", "03", "06" + R, "01", " 01 03 06", "1", "02 ", "1", "06 "},
          {"3", "2020006", "02 09 ", "03", "02" + R, "01", " 01 02 03", "1", "02 ", "1", "02 "},
          {"", "预测期", "", "03", "04", "01", " 01 03 04", "", "", "", ""},
          fqtd_head2,
          {"", "正确率", "", "33.3", "100", "0", "", "", "", "", ""}},
         "第3条公式有误:" + q_message},
        {tdsh_tab::hmsw,
         {"5", "ref(z_num1,1)", "[q]("},
         0,
         "",
         {hmsw_head,
          {"1", "2020004", "5 8 1 6 9 ", "5", "2" + R, "1", " 1 2 5", "2", "1 3 ", "2", "1 5 "},
          {"2", "2020005", "1 8 3 1 0 ", "5" + R, "5" + R, "1", " 1 5", "1", "3 ", "1", "1 "},
          {"3", "2020006", "3 0 1 5 4 ", "5", "1", "1", " 1 5", "3", "1 2 3 ", "2", "1 5 "},
          {"", "预测期", "", "5", "3", "1", " 1 3 5", "", "", "", ""},
          hmsw_head,
          {"", "正确率(%)", "", "33.3", "66.7", "0", "", "", "", "", ""}},
         "第3条公式有误：" + q_message},
        {tdsh_tab::selfsh,
         {"5", "ref(z_num1,1)", "[q]("},
         0,
         "z_num1",
         {selfsh_head,
          {"1", "2020004", "05 08 11 16 29 03 ...", "5", "5", "2" + R, "1" + R, "  1   2   5 ", "1", "1 "},
          {"2", "2020005", "01 08 13 21 30 06 ...", "1", "5" + R, "5" + R, "1", "  1   5 ", "1", "3 "},
          {"3", "2020006", "03 10 11 25 34 02 ...", "3", "5" + R, "1" + R, "1" + R, "  1   5 ", "0", ""},
          {"", "预测期", "", "", "5", "3", "1", "  1   3   5 ", "", ""},
          selfsh_head,
          {"", "正确率(%)", "", "", "66.7", "100", "66.7", "", "", ""}},
         "第3条公式有误：" + q_message},
    };
    // Wrong formulas and wrong numbers are counted apart: in the third hmsw period the values 5, 1
    // and 1 are all drawn tails, giving three formulas but two distinct tails.
    for (const golden_case& c : cases) {
        const tdsh_grid g = run(c.tab, c.texts, c.list_mode, c.indicator);
        SCOPED_TRACE(tab_info(c.tab).code);
        // Must be an ASSERT, since the loop below indexes c.rows by the grid's own row count.
        ASSERT_EQ(g.rows, static_cast<int32_t>(c.rows.size()));
        EXPECT_EQ(g.periods, 3);
        for (int32_t r = 0; r < g.rows; ++r)
            EXPECT_EQ(grid_row(g, r), c.rows[static_cast<size_t>(r)]) << "row " << r;
        EXPECT_EQ(g.failure, c.failure);
        EXPECT_EQ(g.failed_formula, 3);
        // The same run on three threads must give the same cells and the same reported failure, so
        // the result may not depend on which thread finishes first.
        const tdsh_grid parallel = run(c.tab, c.texts, c.list_mode, c.indicator, 3);
        EXPECT_EQ(parallel.cells, g.cells);
        EXPECT_EQ(parallel.failure, g.failure);
        EXPECT_EQ(g.row_kinds, (std::vector<tdsh_row_kind>{tdsh_row_kind::header, tdsh_row_kind::period,
                                                           tdsh_row_kind::period, tdsh_row_kind::period,
                                                           tdsh_row_kind::prediction, tdsh_row_kind::header,
                                                           tdsh_row_kind::accuracy}));
    }
}

// With two formulas the hmsh grid has 3 leading columns, 2 for formulas and 5 after them, 10 in
// all. Column 5 is then the list, whose sample repeats once per formula. With one selfsh formula,
// column 3 is the indicator, 4 the formula and 5 the list.
TEST_F(backtest_test, column_widths_follow_the_variant) {
    tdsh_grid g = run(tdsh_tab::hmsh, {"1", "2"});
    ASSERT_EQ(g.widths.size(), 10u);
    EXPECT_EQ(g.widths[3].sample, "0000正确");
    EXPECT_EQ(g.widths[3].extra, 20);
    EXPECT_EQ(g.widths[2].sample, "01 02 03 04 05 06");
    EXPECT_EQ(g.widths[5].sample, "000");
    EXPECT_EQ(g.widths[5].repeat, 2);
    EXPECT_EQ(g.widths[6].sample, "杀错的公式个数");
    EXPECT_EQ(g.widths[6].extra, 0);
    EXPECT_EQ(g.widths[7].extra, 20);
    EXPECT_EQ(g.widths[0].repeat, 0);
    g = run(tdsh_tab::selfsh, {"1"}, 0, "z_hz");
    EXPECT_EQ(g.widths[3].sample, "z_hz");
    EXPECT_EQ(g.widths[3].extra, 30);
    EXPECT_EQ(g.widths[4].sample, "00000000正确");
    EXPECT_EQ(g.widths[5].sample, "0000");
}

TEST_F(backtest_test, edge_cases) {
    struct edge_case {
        const char* what;
        tdsh_tab tab;
        std::vector<std::string> texts;
        int32_t list_mode;
        int32_t row; // grid row checked
        // Depends on the number of texts: formulas start at column 3 and the list follows them, so
        // four hmsh texts put it at column 7. In selfsh both lie one column further right.
        int32_t col;
        std::string cell;
        std::string failure;
    };
    const std::string q_message = interpreter_message("((");
    // Most cases look at row 1, the draw 05 08 11 16 29, where a fallback value of 1 is not drawn
    // and so is marked right. The second case looks at row 2, whose draw holds 01, so the same
    // fallback has no mark. In the frequency cases 5 comes up twice and 7 and 9 once: mode 2 puts
    // 05 first and mode 1 puts it last, with 07 before 09 in both.
    const std::vector<edge_case> cases = {
        {"an empty formula gives 1 and is reported without a message",
         tdsh_tab::hmsh,
         {"8", ""},
         0,
         1,
         4,
         "01" + R,
         "第2条公式有误："},
        {"an interpreter failure gives 1 and the interpreter's message",
         tdsh_tab::hmsh,
         {"[q]((", "8"},
         0,
         2,
         3,
         "01",
         "第1条公式有误：" + q_message},
        {"the report names the last failure in row order",
         tdsh_tab::hmsh,
         {"", "[q]((", "8"},
         0,
         1,
         3,
         "01" + R,
         "第2条公式有误：" + q_message},
        {"a division by zero on some rows gives 1 there",
         tdsh_tab::hmsh,
         {"12/(z_num1-5)"},
         0,
         1,
         3,
         "01" + R,
         "第1条公式有误："},
        {"most frequent first, ties by value",
         tdsh_tab::hmsh,
         {"5", "7", "5", "9"},
         2,
         1,
         7,
         "05 07 09 ",
         ""},
        {"least frequent first", tdsh_tab::hmsh, {"5", "7", "5", "9"}, 1, 1, 7, "07 09 05 ", ""},
        {"a value past 80 is judged but not listed", tdsh_tab::hmsh, {"200", "-4", "3"}, 0, 1, 6, " 03", ""},
        {"a value past 80 is listed by frequency",
         tdsh_tab::hmsh,
         {"200", "-4", "3000", "3"},
         2,
         1,
         7,
         "03 200 ",
         ""},
        {"a value outside the table is right when it is not drawn",
         tdsh_tab::hmsh,
         {"200"},
         0,
         1,
         3,
         "200" + R,
         ""},
        {"a kill value past 999 is judged and not listed",
         tdsh_tab::selfsh,
         {"1234", "5"},
         0,
         1,
         6,
         "  5 ",
         ""},
    };
    for (const edge_case& c : cases) {
        const tdsh_grid g = run(c.tab, c.texts, c.list_mode, "z_num1");
        EXPECT_EQ(g.at(c.row, c.col), c.cell) << c.what;
        EXPECT_EQ(g.failure, c.failure) << c.what;
    }
}

// Five copies of one formula must agree in their cells, right counts and accuracy, and add a
// single number to the list.
TEST_F(backtest_test, fifty_periods_of_one_formula_five_times) {
    use_layout(keno_layout);
    fill_work_dm_from_csv("kl8/kuaile8.csv", 120);
    // The texts go into scheme 0, and r.scheme is left at its default.
    for (int i = 0; i < 5; ++i)
        hmsh_fa_texts.slot(0, i) = "ref(z_hw,1)";
    tdsh_run r;
    // The period list holds text, while the run takes the period as a number; the default start
    // for 120 draws leaves 50 periods.
    r.start_period = std::stoi(start_period_items(*work_dm)[static_cast<size_t>(default_start_index(120))]);
    r.formula_count = 5;
    const tdsh_grid g = analyse_tab(tdsh_tab::hmsh, r);
    ASSERT_EQ(g.periods, 50);
    // Rows 1 to 50 are the periods and row 51 is the prediction.
    for (int32_t q = 1; q <= 51; ++q) {
        for (int32_t i = 4; i <= 7; ++i)
            EXPECT_EQ(g.at(q, i), g.at(q, 3));
        // One number listed; a tail of 0 lies below the first number and is not.
        const std::string value = g.at(q, 3).substr(0, 2);
        // Column 8 is the list, after the five formulas in columns 3 to 7. The value was cut to
        // two characters above because the right mark may follow it.
        EXPECT_EQ(g.at(q, 8), value == "00" ? "" : " " + value);
    }
    for (int32_t i = 1; i < 5; ++i)
        EXPECT_EQ(g.right_count[static_cast<size_t>(i)], g.right_count[0]);
    // Row 53 is the accuracy row: 50 periods, then the prediction, the repeated header and this
    // one.
    for (int32_t i = 4; i <= 7; ++i)
        EXPECT_EQ(g.at(53, i), g.at(53, 3));
    EXPECT_EQ(g.failure, "");
}

TEST_F(backtest_test, eighty_dans_are_all_evaluated) {
    use_layout(keno_layout);
    fill_work_dm_from_csv("kl8/kuaile8.csv", 60);
    for (int i = 0; i < 80; ++i)
        hmtd_fa_texts.slot(0, i) = std::to_string(i + 1);
    tdsh_run r;
    // Records count from 1, so this is the eleventh of 60 draws and leaves 50 to judge.
    r.start_period = work_dm->record(11).fields[0];
    r.formula_count = 80;
    r.threads = 4;
    const tdsh_grid g = analyse_tab(tdsh_tab::hmtd, r);
    // 3 leading columns, 80 formulas and 5 closing ones. The list is column 83 and the count of
    // right formulas column 84.
    EXPECT_EQ(g.cols, 88);
    // Every number 1..80 is one dan: each row has exactly its 20 drawn numbers right.
    for (int32_t q = 1; q <= g.periods; ++q)
        EXPECT_EQ(g.at(q, 84), "20");
    // Column 82 is the last formula, 3 + 79. The prediction row has no draw to judge against, so
    // the value carries no mark.
    EXPECT_EQ(g.at(g.periods + 1, 82), "80");
}

TEST_F(backtest_test, a_run_leaves_the_working_table_as_found) {
    work_dm->set_rec_no(1);
    work_dm->prior(); // the beginning flag set
    work_dm->set_key();
    const cursor_state before = cursor_now();
    const int32_t count = work_dm->record_count();
    for (tdsh_tab tab :
         {tdsh_tab::hmsh, tdsh_tab::lmsh, tdsh_tab::hmtd, tdsh_tab::fqtd, tdsh_tab::hmsw, tdsh_tab::selfsh}) {
        // Mixes a compiled formula, one for the interpreter and a division by zero, so the table
        // must also be restored after formulas that fail.
        run(tab, {"ref(z_hw,1)", "[q]z_hw", "1/0"}, 1, "z_hz");
        EXPECT_EQ(cursor_now(), before);
        EXPECT_EQ(work_dm->record_count(), count);
    }
    // A cancelled run gives no grid and restores the table too.
    walk_control control;
    // Set before the run starts, so the run meets the request at its first look at the control.
    control.cancel = true;
    tdsh_run r;
    r.start_period = 2020002;
    r.control = &control;
    EXPECT_TRUE(analyse_tab(tdsh_tab::hmsh, r).cancelled);
    EXPECT_EQ(cursor_now(), before);
    EXPECT_EQ(work_dm->record_count(), count);
}

// Each entry breaks one choice and keeps the others valid. The engine's error must come with the
// record count and cursor still as they were, which is checked after every entry.
TEST_F(backtest_test, choices_are_checked_before_the_table_changes) {
    const cursor_state before = cursor_now();
    const int32_t count = work_dm->record_count();
    struct bad_run {
        const char* what;
        tdsh_tab tab;
        int32_t scheme, start, n, list_mode;
        std::string indicator;
        std::string error;
    };
    // Naming the type on the first element lets the list's type be deduced, so the others can be
    // plain braces. 2020009 lies past the history's last period, 2020006.
    for (const bad_run& b :
         {bad_run{"no such period", tdsh_tab::hmsh, 0, 2020009, 1, 0, "", "数值超出范围"},
          {"the prediction period", tdsh_tab::hmsh, 0, PREDICT_QH, 1, 0, "", "数值超出范围"},
          {"N past the capacity", tdsh_tab::fqtd, 0, 2020002, 11, 0, "", "数值超出范围"},
          {"N of 0", tdsh_tab::lmsh, 0, 2020002, 0, 0, "", "数值超出范围"},
          {"scheme 10", tdsh_tab::hmsw, 10, 2020002, 1, 0, "", "数值超出范围"},
          {"list mode 3", tdsh_tab::hmsh, 0, 2020002, 1, 3, "", "数值超出范围"},
          {"a custom indicator that does not compile", tdsh_tab::selfsh, 0, 2020002, 1, 0, "no_such_zb+",
           "自定义指标有误"}}) {
        tdsh_run r;
        r.scheme = b.scheme;
        r.start_period = b.start;
        r.formula_count = b.n;
        r.list_mode = b.list_mode;
        r.indicator = b.indicator;
        try {
            analyse_tab(b.tab, r);
            // Reached only when analyse_tab accepts the bad choice; without it a missing error
            // would pass unnoticed.
            ADD_FAILURE() << b.what;
        } catch (const engine_error& e) {
            EXPECT_EQ(std::string(e.what()), b.error) << b.what;
        }
        EXPECT_EQ(work_dm->record_count(), count) << b.what;
        EXPECT_EQ(cursor_now(), before) << b.what;
    }
}

// The added row is the seventh record and has 44 as its first number. Were it treated as a draw,
// there would be four periods and the prediction's ref(z_num1,1) could give 44; the expected 03
// comes from the last real draw, 2020006. Afterwards the row must be back with its 44 and the
// cursor where it was.
TEST_F(backtest_test, a_prediction_row_in_the_table_is_taken_out_for_the_run_and_put_back) {
    work_dm->append();
    work_dm->set_field(0, PREDICT_QH);
    work_dm->set_field(1, 44);
    work_dm->last();
    const cursor_state before = cursor_now();
    const tdsh_grid g = run(tdsh_tab::hmsh, {"ref(z_num1,1)"});
    EXPECT_EQ(g.periods, 3);
    EXPECT_EQ(g.at(4, 3), "03");
    EXPECT_EQ(work_dm->record_count(), 7);
    EXPECT_EQ(work_dm->record(7).fields[1], 44);
    EXPECT_EQ(cursor_now(), before);
}

// Columns here are 3 for the indicator, 4 and 5 for the formulas, 6 for the list, 7 for the count
// of wrong formulas and 8 for their numbers. In the first period there is no value to hit, so the
// kill of 1 is right and the count is 0. In the second z_num1 is 1 and 100/(1-5) gives -25, which
// the second formula hits: count 1, number 2. The indicator's own failure is not reported as a
// formula failure.
TEST_F(backtest_test, a_period_the_custom_indicator_cannot_value_shows_an_empty_cell_and_no_wrong_kill) {
    // 100/(z_num1-5) divides by zero on the first period row (z_num1 5) only.
    const tdsh_grid g = run(tdsh_tab::selfsh, {"1", "-25"}, 0, "100/(z_num1-5)");
    EXPECT_EQ(g.at(1, 3), "");
    EXPECT_EQ(g.at(1, 4), "1" + R);
    EXPECT_EQ(g.at(1, 7), "0");
    EXPECT_EQ(g.at(2, 3), "-25");
    EXPECT_EQ(g.at(2, 5), "-25");
    EXPECT_EQ(g.at(2, 7), "1");
    EXPECT_EQ(g.at(2, 8), "2 ");
    EXPECT_EQ(g.failure, "");
}
