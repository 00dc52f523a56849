/*
 * Runs two kill searches over small seeded histories and checks the text lines they return. A
 * search test builds a history, sets the settings, cuts the working span with search_span and
 * span_table, then hands the span and the record count to the report call. Six lines come back per
 * searched index, followed by the closing lines, so the checks address a line as block * 6 +
 * offset. The formula engine has to be created before a dan search, since its table holds formula
 * texts.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/random_source.h"
#include "formula/globals.h"
#include "predict/transform_kill.h"

namespace {

const transform_shape five_of_35{5, 1, 35};

// The seed is set again on each call, so the same number of draws gives the same table. Numbers
// stay in the order drawn, unsorted, and record r carries the period 2024000 + r.
t_s_dm random_history(int32_t draws) {
    seed_random_source(35);
    t_s_dm t;
    for (int32_t r = 1; r <= draws; ++r) {
        std::vector<int32_t> all;
        for (int32_t v = 1; v <= 35; ++v)
            all.push_back(v);
        tdm_rec rec{};
        rec.fields[0] = 2024000 + r;
        for (int i = 1; i <= 5; ++i) {
            // The drawn value leaves the pool, so a draw holds no number twice. The upper bound
            // shrinks with the pool, from 34 on the first pick to 30 on the fifth.
            const int32_t j = random_between(0, static_cast<int32_t>(all.size()) - 1);
            rec.fields[i] = all[j];
            all.erase(all.begin() + j);
        }
        t.insert_record(t.record_count() + 1, rec);
    }
    return t;
}

std::optional<parameter_value> constant_source(int32_t p, const t_s_dm&) {
    return constant_parameter(p);
}

// Counts occurrences that do not overlap by resuming behind the last hit. The part must not be
// empty, as the search would then never advance.
int count_of(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

} // namespace

TEST(transform_kill, default_settings_give_six_blocks) {
    const t_s_dm work = random_history(30);
    transform_search_settings s;
    s.first_index = 25;
    s.last_index = 30; // "未开奖期"
    const t_s_dm span = span_table(work, search_span(30, s.first_index), 7);
    const auto lines = transform_kill_report(span, 30, five_of_35, s, constant_source);
    ASSERT_TRUE(lines);
    // Indexes 25 to 30 give six blocks of six lines and four closing lines, 40 in all. The block
    // of index 25 is headed by the draw after it, record 26; the last block starts at 5 * 6 = 30
    // and has no record 31 to be judged against.
    ASSERT_EQ(lines->size(), 6u * 6 + 4);
    EXPECT_EQ((*lines)[0].rfind("2024026期  开奖号：", 0), 0u);
    EXPECT_EQ((*lines)[30], "未开奖期");
    EXPECT_EQ((*lines)[31].find("(杀错"), std::string::npos);
    EXPECT_EQ((*lines)[36], "以上结果源于对以下特性的分析：重复特性，");
    EXPECT_EQ((*lines)[37], "杀号标准：次数>=5");
    EXPECT_EQ((*lines)[38], "绝杀标准：次数>=6");
    EXPECT_EQ((*lines)[39], "1<=使用参数范围<=20");
    // The heading shows the draw as drawn, whatever the transform.
    std::string drawn;
    for (int i = 1; i <= 5; ++i)
        drawn += std::to_string(work.record(26).fields[i]);
    std::string heading;
    // Zeros go on both sides because the heading may pad a number: 05 and 10 leave 5 and 1, just
    // as 5 and 10 do. Sorting afterwards takes the order of the digits out of the comparison.
    for (char ch : (*lines)[0].substr(std::string("2024026期  开奖号：").size()))
        if (ch != ',' && ch != '0')
            heading += ch;
    std::string sorted_drawn;
    for (char ch : drawn)
        if (ch != '0')
            sorted_drawn += ch;
    std::sort(heading.begin(), heading.end());
    std::sort(sorted_drawn.begin(), sorted_drawn.end());
    EXPECT_EQ(heading, sorted_drawn);
}

TEST(transform_kill, pattern_runs) {
    t_s_dm t;
    // The walk starts at row 4 and goes back. For v 4 and step -1 it looks for 3 in row 4, 2 in
    // row 3 and 1 in row 2, a run of 3 that row 1 ends.
    const std::vector<std::vector<int32_t>> draws = {{9, 10, 11}, {1, 5, 8}, {2, 5, 7}, {3, 5, 6}};
    for (const auto& d : draws) {
        tdm_rec rec{};
        for (int i = 0; i < 3; ++i)
            rec.fields[i + 1] = d[i];
        t.insert_record(t.record_count() + 1, rec);
    }
    struct test_case {
        int32_t v, step, limit, run;
    };
    const std::vector<test_case> cases = {
        {5, 0, 3, 3},  // exactly T: a kill only
        {5, 0, 2, 3},  // T + 1: a kill and an absolute kill, and the walk ends there
        {5, 0, 1, 2},  // stops at T + 1
        {4, -1, 5, 3}, // 3, 2, 1 going back
        {1, -1, 5, 0}, // left of the range's first number
        {11, 1, 5, 0}, // right of the range's last number
    };
    for (const auto& c : cases)
        EXPECT_EQ(pattern_run(t, 4, c.v, c.step, 3, c.limit), c.run) << c.v << " " << c.step;
}

TEST(transform_kill, log_stops_at_1000_while_flags_grow) {
    const t_s_dm work = random_history(20);
    transform_search_settings s;
    s.limit = 1; // every value of the draw before is a kill: 20 parameters x 35 transforms x 5
    s.first_index = 20;
    s.last_index = 20;
    const t_s_dm span = span_table(work, search_span(20, 20), 7);
    const auto lines = transform_kill_report(span, 20, five_of_35, s, constant_source);
    ASSERT_TRUE(lines);
    EXPECT_EQ(count_of((*lines)[3], "(变换"), KILL_LOG_CAPACITY);
    EXPECT_GT(count_of((*lines)[1], "  "), 5);
}

TEST(transform_kill, one_and_eight_threads_give_the_same_report) {
    const t_s_dm work = random_history(40);
    transform_search_settings s;
    s.left = s.right = true;
    s.limit = 2;
    s.first_index = 35;
    s.last_index = 40;
    const t_s_dm span = span_table(work, search_span(40, 35), 7);
    // The last argument is the number of threads. Whole reports are compared, so the order in
    // which workers finish must not reach the text.
    const auto one = transform_kill_report(span, 40, five_of_35, s, constant_source, {}, 1);
    const auto eight = transform_kill_report(span, 40, five_of_35, s, constant_source, {}, 8);
    ASSERT_TRUE(one);
    ASSERT_TRUE(eight);
    EXPECT_EQ(*one, *eight);
}

TEST(transform_kill, a_stop_gives_no_report) {
    const t_s_dm work = random_history(10);
    transform_search_settings s;
    s.first_index = 9;
    s.last_index = 10;
    const t_s_dm span = span_table(work, search_span(10, 9), 7);
    int calls = 0;
    // True lets the search go on: the first call gives 1 < 2, the second 2 < 2, which stops it.
    // The blocks already done are not returned.
    auto stop_second = [&](int32_t, int32_t, int32_t, int32_t) { return ++calls < 2; };
    EXPECT_FALSE(transform_kill_report(span, 10, five_of_35, s, constant_source, stop_second));
}

TEST(transform_kill, parameter_formulas_and_ranges) {
    tzbcollect collect;
    collect.sys_groups = {{{{"a1", "A"}, {"a2", "B"}}, "g1"}, {{{"b1", "C"}}, "g2"}};
    collect.self_groups = {{{{"own", "D"}}, "mine"}};
    // Parameters up to 5 are plain numbers; higher ones count through the system groups, so 6 is
    // a1, 7 is a2 and 8 is b1. 9 is past them and gives 1, not the formula of the self group.
    EXPECT_EQ(parameter_formula_text(3, 5, collect), "3");
    EXPECT_EQ(parameter_formula_text(6, 5, collect), "a1");
    EXPECT_EQ(parameter_formula_text(8, 5, collect), "b1");
    EXPECT_EQ(parameter_formula_text(9, 5, collect), "1");

    // 105 is the 5 draws from 295 to 300 plus 100 before them. With 50 records the same sum
    // exceeds the table, so the span is the whole table.
    EXPECT_EQ(search_span(300, 295), 105);
    EXPECT_EQ(search_span(50, 45), 50);
    EXPECT_EQ(search_range_error(5, 4), "终止期数不能小于起始期数，请重新设置。");
    EXPECT_NE(search_range_error(0, 4), "");
    EXPECT_EQ(search_range_error(1, 1), "");
    EXPECT_EQ(elapsed_line(3723), "共耗时：1时2分3秒");
}

namespace {

// One flat table of ten schemes, one after another, with unfilled places left empty. The given
// texts must fit, since the copy does not check the size.
std::vector<std::string> dan_table(const std::vector<std::string>& first) {
    std::vector<std::string> texts(10 * DAN_FORMULAS_PER_SCHEME);
    std::copy(first.begin(), first.end(), texts.begin());
    return texts;
}

} // namespace

TEST(dan_kill, repeat_off_gives_empty_lists_and_threads_agree) {
    create_formula_engine();
    const t_s_dm work = random_history(30);
    transform_search_settings s;
    s.p_from = 1;
    s.p_to = 3;
    s.limit = 1;
    s.first_index = 27;
    s.last_index = 30;
    const t_s_dm span = span_table(work, search_span(30, 27), 7);
    const std::vector<std::string> texts = dan_table({"1", "[q]2", "", "3", "4"});
    const dan_kill_result one = dan_kill_report(span, 30, five_of_35, s, constant_source, texts, {}, 1);
    const dan_kill_result eight = dan_kill_report(span, 30, five_of_35, s, constant_source, texts, {}, 8);
    ASSERT_TRUE(one.lines);
    ASSERT_TRUE(eight.lines);
    EXPECT_EQ(*one.lines, *eight.lines);
    EXPECT_NE((*one.lines)[3].find(",方案1,公式"), std::string::npos);
    EXPECT_EQ((*one.lines)[24], "以上结果源于对以下特性的分析：重复特性，");

    s.repeat = false;
    const dan_kill_result off = dan_kill_report(span, 30, five_of_35, s, constant_source, texts);
    ASSERT_TRUE(off.lines);
    for (int t = 0; t < 4; ++t) {
        EXPECT_EQ((*off.lines)[t * 6 + 1], "所杀号码：");
        EXPECT_EQ((*off.lines)[t * 6 + 3], "杀号所用变换：");
    }
    EXPECT_EQ((*off.lines)[24], "以上结果源于对以下特性的分析：");
}

TEST(dan_kill, a_failing_formula_ends_the_run_with_its_place) {
    create_formula_engine();
    const t_s_dm work = random_history(10);
    transform_search_settings s;
    s.first_index = 9;
    s.last_index = 10;
    std::vector<std::string> texts = dan_table({});
    // Scheme 1 and formula 4 counted from zero, which the message counts from one as scheme 2,
    // formula 5.
    texts[DAN_FORMULAS_PER_SCHEME + 4] = "(((";
    const dan_kill_result r =
        dan_kill_report(span_table(work, 10, 7), 10, five_of_35, s, constant_source, texts);
    EXPECT_FALSE(r.lines);
    EXPECT_EQ(r.error, "第2方案第5个公式有误或无权使用该公式!");
}

// A dan value no number stands for (0, past the range, past the 80 flags) is never flagged.
TEST(dan_kill, values_outside_the_range_are_skipped) {
    create_formula_engine();
    const t_s_dm work = random_history(30);
    transform_search_settings s;
    s.p_from = 1;
    s.p_to = 2;
    // A limit of 1 makes one hit enough for a kill, so an empty list shows that the values were
    // skipped and not merely too rare.
    s.limit = 1;
    s.first_index = 27;
    s.last_index = 30;
    const t_s_dm span = span_table(work, search_span(30, 27), 7);
    const dan_kill_result r =
        dan_kill_report(span, 30, five_of_35, s, constant_source, dan_table({"0", "36", "81", "500", "-3"}));
    ASSERT_TRUE(r.lines);
    for (int t = 0; t < 4; ++t) {
        EXPECT_EQ((*r.lines)[t * 6 + 1], "所杀号码：");
        EXPECT_EQ((*r.lines)[t * 6 + 2], "绝杀号码：");
    }
}
