/*
 * Checks how the prediction row of a result grid becomes filter conditions for picking numbers.
 * prediction_values reads the row into a sorted set without duplicates; other functions turn such
 * a set into a number group, an indicator condition or the remaining numbers of the second area.
 * Besides the data, the tests compare the list lines and messages shown to the user character by
 * character, blanks included. Several expected values depend on the current layout, so a test that
 * needs another one switches to it before the call.
 */
#include <gtest/gtest.h>

#include "core/draw/cp_styles.h"
#include "core/errors.h"
#include "core/globals.h"
#include "killfix/prediction_conditions.h"
#include "killfix_support.h"

namespace {

// The numbers are stored from index 1, so the copy skips entry 0 and takes n entries.
std::vector<int32_t> group_numbers(const tzh_group_cond& row) {
    return {row.numbers.begin() + 1, row.numbers.begin() + 1 + row.n};
}

class prediction_conditions_test : public killfix_test {
protected:
    // The layout is chosen after the base set-up, which loads its own small history, so that the
    // keno one is in force when the test starts.
    void SetUp() override {
        killfix_test::SetUp();
        use_layout(keno_layout);
    }
};

TEST_F(prediction_conditions_test, a_number_tab_reads_its_prediction_row_as_a_set_over_its_range) {
    struct row {
        std::vector<std::string> cells;
        std::vector<int32_t> values;
    };
    const row cases[] = {
        {{"05", "05", "12", "90", "33"}, {5, 12, 33}}, // a duplicate once, 90 dropped
        {{"90", "0", "81"}, {}},                       // nothing inside the range
        {{" 7 ", "80", "1"}, {1, 7, 80}},              // blanks cut
    };
    for (const row& c : cases) {
        // The period row above the prediction row is filled with 1, so reading the wrong row would
        // give {1} instead of the expected set.
        const tdsh_grid g =
            hand_grid(tdsh_tab::hmsh,
                      {{"2020001", std::vector<std::string>(c.cells.size(), "1")}, {"预测期", c.cells}});
        EXPECT_EQ(prediction_values(tdsh_tab::hmsh, g, 1, static_cast<int32_t>(c.cells.size()), 1, 80),
                  c.values);
    }
    // Only formulas 1..n are read.
    const tdsh_grid g = hand_grid(tdsh_tab::hmsh, {{"预测期", {"3", "4", "5"}}});
    // There is no period row here, hence 0 periods. The third cell would be valid too, but lies
    // beyond the two formulas asked for.
    EXPECT_EQ(prediction_values(tdsh_tab::hmsh, g, 0, 2, 1, 80), (std::vector<int32_t>{3, 4}));
}

TEST_F(prediction_conditions_test, a_cell_that_is_no_integer_stops_the_reading) {
    const tdsh_grid g = hand_grid(tdsh_tab::hmsh, {{"预测期", {"3", "x"}}});
    // The valid 3 before it is not returned on its own: one unreadable cell fails the whole
    // reading, unlike a number out of range, which is dropped.
    EXPECT_THROW(prediction_values(tdsh_tab::hmsh, g, 0, 2, 1, 80), convert_error);
    // An empty grid (the tab was never analysed) has no prediction row.
    EXPECT_THROW(prediction_values(tdsh_tab::hmsh, tdsh_grid{}, 0, 1, 1, 80), convert_error);
}

TEST_F(prediction_conditions_test, kill_and_dan_groups_carry_their_hit_counts_and_lines) {
    struct row {
        bool dan;
        std::vector<int32_t> numbers;
        bool fault;
        std::vector<int32_t> hits;
        std::string line;
    };
    // Killed numbers must not appear, so their hit count is 0. Dan numbers must all appear, so the
    // count equals the size of the group: 3 for {5, 12, 33}. An empty kill group still gives a
    // complete line. The two kinds also differ in their blanks, one after a kill number and two
    // after a dan number.
    const row cases[] = {
        {false, {5, 12, 33}, false, {0}, "号码组: 5 12 33 ;出现个数:0 "},
        {false, {3, 15, 27}, true, {0}, "号码组: 3 15 27 ;出现个数:0 容错"},
        {false, {}, false, {0}, "号码组: ;出现个数:0 "},
        {true, {5, 12, 33}, false, {3}, "号码组: 5  12  33  ;出现个数: 3  "},
        {true, {8}, true, {1}, "号码组: 8  ;出现个数: 1  容错"},
    };
    for (const row& c : cases) {
        const number_group_condition g = c.dan ? dan_number_group(c.numbers, c.fault, "红码定胆")
                                               : kill_number_group(c.numbers, c.fault, "红码杀号");
        EXPECT_EQ(group_numbers(g.row), c.numbers);
        EXPECT_EQ(g.row.values, c.hits);
        EXPECT_EQ(g.row.fault_tolerant, c.fault ? 1 : 0);
        EXPECT_EQ(g.row.option, 0);
        EXPECT_EQ(g.line, c.line);
    }
    EXPECT_EQ(kill_number_group({1}, false, "红码杀号").message,
              "已将红码杀号的预测期杀号数据转换成过滤条件，可在超强组号中的出号设置列表中查看。");
    EXPECT_EQ(dan_number_group({1}, false, "红码定胆").message,
              "已将红码定胆的预测期定胆数据转换成过滤条件，可在超强组号中的出号设置列表中查看。");
}

TEST_F(prediction_conditions_test, an_indicator_kill_allows_the_rest_of_its_range) {
    const tdsh_grid g = hand_grid(tdsh_tab::selfsh, {{"预测期", {"3", "9", "40", "3"}}});
    // The wide range 0..999 lets 40 through the reading. It has no effect on the condition below,
    // whose own range ends at 27.
    const std::vector<int32_t> killed = prediction_values(tdsh_tab::selfsh, g, 0, 4, 0, 999);
    EXPECT_EQ(killed, (std::vector<int32_t>{3, 9, 40}));
    const selfzb_condition c = kill_value_condition(killed, 0, 27, "z_hz", "", false, SELFSH_MESSAGE_TAIL);
    std::vector<int32_t> allowed;
    for (int32_t v = 0; v <= 27; ++v)
        if (v != 3 && v != 9)
            allowed.push_back(v);
    // Of the 28 values 0..27 just 3 and 9 are gone, which leaves 26.
    EXPECT_EQ(c.node.values, allowed);
    EXPECT_EQ(c.node.name, "z_hz"); // no caption: the indicator
    EXPECT_EQ(c.node.formula, "z_hz");
    EXPECT_TRUE(c.line.starts_with("z_hz 取值: 0 1 2 4 5 6 7 8 10 "));
    EXPECT_TRUE(c.line.ends_with(" 26 27 "));
    EXPECT_EQ(c.message, "已将z_hz预测期的杀号数据转换成过滤条件，可在超强组号中的自定义指标列表中查看。");
    // With a caption, the line shows it in place of the indicator. Killing 1 in 0..2 leaves 0 and
    // 2.
    const selfzb_condition named = kill_value_condition({1}, 0, 2, "z_hz", "和值", true, SELFSH_MESSAGE_TAIL);
    EXPECT_EQ(named.line, "和值 容错 取值: 0 2 ");
    EXPECT_EQ(named.node.fault_tolerant, 1);
    // An indicator that refers to f_num1 counts as one of the second area.
    EXPECT_TRUE(selfsh_second_area("f_num1+1"));
    EXPECT_FALSE(selfsh_second_area("z_hz"));
}

TEST_F(prediction_conditions_test, a_pattern_cell_is_read_by_its_value_name) {
    const std::vector<std::string> names = {"奇奇奇", "奇奇偶", "奇偶奇"};
    const tdsh_grid g = hand_grid(tdsh_tab::xtjs, {{"预测期", {"奇偶奇", "奇奇奇", "偶偶偶"}}});
    // A cell's value is the position of its name in the list: 奇偶奇 is 2 and 奇奇奇 is 0. 偶偶偶 is not
    // listed and is dropped without an error.
    EXPECT_EQ(prediction_values(tdsh_tab::xtjs, g, 0, 3, 0, 2, names), (std::vector<int32_t>{0, 2}));
    EXPECT_EQ(xtjs_picker_items(0, 1, false, false, names),
              (std::vector<std::string>{"0=  奇奇奇", "1=  奇奇偶"}));
    EXPECT_EQ(xtjs_picker_items(8, 9, false, true, {}), (std::vector<std::string>{"08", "09"}));
    EXPECT_EQ(xtjs_picker_items(8, 9, true, false, {}), (std::vector<std::string>{"8", "9"}));
    // The picks are positions counted from the lower end of the range, here 5, so 0 and 2 become
    // the values 5 and 7.
    const selfzb_condition c = picked_value_condition({0, 2}, 5, "z_x", "新名", true, "跨度");
    EXPECT_EQ(c.node.values, (std::vector<int32_t>{5, 7}));
    EXPECT_EQ(c.line, "新名  容错  取值: 5  7  ");
    EXPECT_EQ(c.message, "跨度条件设置现已成功导出到超强组号的自定义指标列表中。");
}

TEST_F(prediction_conditions_test, the_base_list_memo_becomes_a_code_condition) {
    struct row {
        std::vector<std::string> lines;
        int outcome;
        std::vector<int32_t> marked;
    };
    // The hint text that stands in the memo before a row is chosen is told apart from an empty
    // memo and is not parsed as numbers. In the last case 007 occurs twice but is marked once.
    const row cases[] = {
        {{}, ddtj_memo_reading::nothing, {}},
        {{"单击上面表格中的某一行", "x"}, ddtj_memo_reading::hint, {}},
        {{"  ", ""}, ddtj_memo_reading::nothing, {}},
        // The memo wraps one text: "0" and "12" join into 012; 1000 lies outside 0..999.
        {{"007,123,0", "12,1000,007"}, ddtj_memo_reading::values, {7, 12, 123}},
    };
    for (const row& c : cases) {
        const ddtj_memo_reading r = read_ddtj_memo(c.lines);
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(r.marked, c.marked);
    }
    // Text that is neither the hint nor a number list is an error, not an empty result.
    EXPECT_THROW(read_ddtj_memo({"007,x"}), convert_error);
    const selfzb_condition single = ddtj_condition({7, 12}, 0, false);
    EXPECT_EQ(single.node.formula, "z_dxhm");
    EXPECT_EQ(single.line, "单选号码  取值: 7 12 ");
    // The second argument selects the indicator: 0 gave z_dxhm for ordered numbers, 2 gives z_zxhm
    // for unordered ones. The last one adds 容错 to the line.
    const selfzb_condition group = ddtj_condition({7}, 2, true);
    EXPECT_EQ(group.node.formula, "z_zxhm");
    EXPECT_EQ(group.line, "组选号码  容错  取值: 7 ");
}

TEST_F(prediction_conditions_test, second_area_kills_follow_the_kinds_second_numbers) {
    std::array<int32_t, 81> flags{};
    flags[20] = 7; // outside the range: untouched
    use_layout(keno_layout);
    EXPECT_EQ(lmsh_second_area({3}, flags).kind, second_area_kill::none);

    use_layout(ssq_layout); // one second number of 1..16
    cp_styles[cur_cp_index].sub_caption = "蓝码";
    const second_area_kill one = lmsh_second_area({2, 4, 40}, flags);
    EXPECT_EQ(one.kind, second_area_kill::result);
    // From 1..16 the kills 2 and 4 are removed and 40 has no effect, which leaves 14. The lines
    // have two digits, and 03 follows 01 because 02 is gone.
    EXPECT_EQ(one.remaining.size(), 14u);
    EXPECT_EQ(one.lines.front(), "01");
    EXPECT_EQ(one.lines[1], "03");
    EXPECT_EQ(one.message, "预测期蓝码杀号后剩余号码已成功导至超强组号中的蓝码过滤结果栏。");

    use_layout(dlt_layout); // two second numbers of 1..12
    // With two second numbers the result is a set of flags indexed by number: -1 for one that can
    // still be chosen, 0 for a killed one. The memo lists the same ten numbers without leading
    // zeros.
    const second_area_kill two = lmsh_second_area({1, 12}, flags);
    EXPECT_EQ(two.kind, second_area_kill::selectable);
    EXPECT_EQ(two.flags[1], 0);
    EXPECT_EQ(two.flags[2], -1);
    EXPECT_EQ(two.flags[12], 0);
    EXPECT_EQ(two.flags[20], 7);
    EXPECT_EQ(two.memo, "2  3  4  5  6  7  8  9  10  11  ");
    EXPECT_EQ(two.message, "预测期副区杀号后剩余号码已成功导至超强组号中的副区过滤可选号码列表。");
}

TEST_F(prediction_conditions_test, second_area_dans_flag_every_number_from_one) {
    use_layout(dlt_layout);
    // The minimum is raised above 1 and the flags below it are set beforehand. They must still be
    // cleared, since the flags are rewritten from 1 and not from sub_min.
    sub_min = 3;
    std::array<int32_t, 81> flags{};
    flags[1] = flags[2] = -1;
    const second_area_dan d = fqtd_second_area({4, 9}, flags);
    EXPECT_EQ(d.flags[1], 0);
    EXPECT_EQ(d.flags[2], 0);
    // Here the meaning is the reverse of a kill: the given numbers are the ones flagged -1, and
    // the others up to 12 become 0.
    EXPECT_EQ(d.flags[4], -1);
    EXPECT_EQ(d.flags[9], -1);
    EXPECT_EQ(d.flags[12], 0);
    EXPECT_EQ(d.memo, "4  9  ");
}

} // namespace
