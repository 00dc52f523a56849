/*
 * Checks the text that a random deduction run writes, with the random source seeded so that runs
 * can be compared line by line. The tests build a request, run it and read lines at fixed
 * positions or below a heading. The stop test hands ready columns to dctj_text, which takes the
 * number of finished randomisations as an argument, so a stop can be placed exactly. The last test
 * covers settings that end in an exception and the formula table that a run must leave alone.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/random_source.h"
#include "core/text/number_text.h"
#include "killfix/random_deduction.h"
#include "killfix_support.h"

namespace {

class random_deduction_test : public killfix_lotto_test {
protected:
    static dctj_request request(int32_t a, int32_t b, int32_t n, int32_t t) {
        dctj_request q;
        q.scheme_from = a;
        q.scheme_to = b;
        q.randomisations = n;
        q.periods = t;
        q.tab_periods = 5;
        q.formula_count = 20;
        return q;
    }
    // Seeds before each run, so two calls with equal settings draw the same formulas; without it
    // the comparisons between runs would compare different draws.
    static std::vector<std::string> run(const dctj_request& q) {
        seed_random_source(7);
        return run_dctj(q).lines;
    }
    static std::vector<std::string> after(const std::vector<std::string>& lines, const std::string& head,
                                          size_t count) {
        const auto at = std::find(lines.begin(), lines.end(), head);
        EXPECT_NE(at, lines.end()) << head;
        // The count is capped at the lines left after the heading, so asking for more than there
        // are returns a shorter list.
        return {at + 1, at + 1 + std::min<ptrdiff_t>(count, lines.end() - at - 1)};
    }
};

} // namespace

TEST_F(random_deduction_test, the_header_and_first_round_blocks_follow_the_settings) {
    // Expected layout: three header lines, the scheme heading at 3, the block heading at 4, one
    // period line at 5, then the summary from 6.
    const std::vector<std::string> lines = run(request(2, 3, 2, 1));
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "参数信息：统计方案2至方案3，使用20个公式，将每个方案的公式随机产生2次，");
    EXPECT_EQ(lines[1], "随机公式中由指标：z_hw组成，统计最后1期（包括预测期）。");
    EXPECT_EQ(lines[2],
              "8<=第一轮统计提取号码要求次数<=100，1<=第二轮统计提取号码要求次数<=100，2<=综合统计（"
              "第三轮）提取号码要求次数<=100");
    EXPECT_EQ(lines[3], "方案2");
    EXPECT_EQ(lines[4], "--------方案2的第一轮第1次统计---------");
    // T = 1: one line of the coming draw, then the summary.
    EXPECT_EQ(lines[6], "针对方案2第1次结果的汇总");
    EXPECT_TRUE(lines[7].starts_with("====总共"));
}

TEST_F(random_deduction_test, one_randomisation_leaves_every_third_round_count_at_0) {
    const std::vector<std::string> lines = run(request(1, 2, 1, 3));
    std::string all;
    for (int v = 1; v <= 35; ++v)
        all += format_two_digits(v) + ",";
    // Up to three lines are asked for and two are expected, so this also proves that the text ends
    // after the group of count 0, which holds all 35 numbers.
    EXPECT_EQ(after(lines, "综合统计结果的汇总", 3),
              (std::vector<std::string>{"====总共0次，平均0次====", "共0次：" + all}));
}

TEST_F(random_deduction_test, a_greater_than_b_writes_the_header_and_an_empty_third_round) {
    // From 3 to 2 there is no scheme to go through, so the separator follows the three header
    // lines directly.
    const std::vector<std::string> lines = run(request(3, 2, 5, 2));
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[3], "============================================");
    EXPECT_EQ(lines[4], "方案3至方案2的综合统计（即第三轮统计）：（对第二轮汇总结果按要求提取）");
    EXPECT_EQ(lines[5], "");
    EXPECT_EQ(lines[6], "综合统计结果的汇总");
}

TEST_F(random_deduction_test, the_text_is_that_of_the_sequential_order_on_every_thread_count) {
    dctj_request q = request(1, 3, 3, 4);
    const std::vector<std::string> one = run(q);
    q.threads = 4;
    EXPECT_EQ(run(q), one);
    // The same seed gives the same formulas: the run is repeatable.
    q.threads = 1;
    EXPECT_EQ(run(q), one);
}

TEST_F(random_deduction_test, a_stop_in_the_second_scheme_ends_after_its_last_randomisation_done) {
    dctj_request q = request(1, 3, 3, 2);
    q.formula_count = 2;
    const std::vector<std::string> full = run(q);
    std::vector<formula_column> cols;
    // 3 schemes of 3 randomisations with 2 formulas each need 9 * 2 = 18 columns, and each column
    // holds one value for each of the 2 periods.
    for (int i = 0; i < 9 * 2; ++i)
        cols.push_back({{static_cast<int32_t>(i % 5 + 1), 3}, -1, -1, ""});
    const dctj_result stopped = dctj_text(q, cols, 4); // three of scheme 1, one of scheme 2
    EXPECT_TRUE(stopped.stopped);
    EXPECT_EQ(stopped.lines.back(), " ");
    EXPECT_EQ(std::count(stopped.lines.begin(), stopped.lines.end(), "方案2"), 1);
    EXPECT_EQ(
        std::count(stopped.lines.begin(), stopped.lines.end(), "--------方案2的第一轮第1次统计---------"), 1);
    EXPECT_EQ(
        std::count(stopped.lines.begin(), stopped.lines.end(), "--------方案2的第一轮第2次统计---------"), 0);
    const dctj_result whole = dctj_text(q, cols, 9);
    EXPECT_FALSE(whole.stopped);
    ASSERT_GT(whole.lines.size(), stopped.lines.size());
    // A stopped text has to be a prefix of the whole one: stopping may cut the text short but not
    // change a line already written.
    EXPECT_TRUE(std::equal(stopped.lines.begin(), stopped.lines.end(), whole.lines.begin()));
    // A stop between schemes keeps the finished scheme's second round.
    const dctj_result between = dctj_text(q, cols, 3);
    EXPECT_EQ(between.lines.back(), " ");
    EXPECT_EQ(std::count(between.lines.begin(), between.lines.end(), "方案2"), 0);
    EXPECT_EQ(std::count(between.lines.begin(), between.lines.end(), "针对方案1第二轮统计结果的汇总"), 1);
    // Ties the hand-made columns to a real run: with the same settings both give the same number
    // of lines.
    EXPECT_EQ(full.size(), whole.lines.size());
}

TEST_F(random_deduction_test, settings_out_of_range_are_refused_before_anything_is_drawn) {
    dctj_request q = request(1, 1, 1, 7); // R + 1 = 6 < 7
    try {
        run_dctj(q);
        ADD_FAILURE();
    } catch (const engine_error& e) {
        EXPECT_STREQ(e.what(), "统计期数不能大于定胆杀号中的显示期数!");
    }
    q = request(1, 1, 1, 2);
    // The bounds are texts that the run converts itself, so one that is no number surfaces as a
    // convert_error and not as the message above.
    q.bounds[2] = "x";
    EXPECT_THROW(run_dctj(q), convert_error);
    // Copies the 80 texts of the first scheme, because the run below succeeds and must still not
    // store its random formulas in the user's table.
    const std::vector<std::string> hmsh_before = [] {
        std::vector<std::string> t;
        for (int32_t i = 0; i < 80; ++i)
            t.push_back(hmsh_fa_texts.slot(0, i));
        return t;
    }();
    run_dctj(request(1, 1, 2, 2));
    for (int32_t i = 0; i < 80; ++i)
        EXPECT_EQ(hmsh_fa_texts.slot(0, i), hmsh_before[static_cast<size_t>(i)]);
}
