/*
 * Checks the logic behind the plan page: normalising a shown item, start periods, editor lines,
 * the formula library, saved text, and turning predicted values into conditions. Predictions
 * travel as three value sections, an unused one holding just -1. build_plan_condition takes the
 * first N values of a section and returns a number group, an indicator formula with its allowed
 * values, or an error text. The layout and the record table are global, so a test that needs
 * another kind of draw changes both before it builds a condition.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "combination/condition_imports.h"
#include "core/draw/cp_styles.h"
#include "core/globals.h"
#include "core/plan_formula_library.h"
#include "core/text/gbk.h"
#include "formula/globals.h"
#include "history_fixture.h"
#include "plan_fixture.h"
#include "predict/plan_conditions.h"
#include "predict/plan_page.h"
#include "predict/plan_run.h"
#include "test_env.h"

namespace {

// The base fixture supplies the 30 loaded draws and the messages log that the tests below use
// without creating them.
class plan_page_test : public fc3d_plan_test {};

// Both ends are included, so 0 to 999 gives 1000 values; a start above the end gives none.
std::vector<int32_t> range_values(int32_t from, int32_t to) {
    std::vector<int32_t> v;
    for (int32_t i = from; i <= to; ++i)
        v.push_back(i);
    return v;
}

ssjh_plan_values one_section(std::vector<int32_t> v) {
    return {std::move(v), std::vector<int32_t>{-1}, std::vector<int32_t>{-1}};
}

} // namespace

TEST_F(plan_page_test, showing_an_item_normalises_and_keeps_its_values) {
    tzhgl_ssjh_item_data d;
    d.i_ssjh_zq = 0;
    d.i_ssjh_hmgs = 0;
    d.i_ssjh_qs = 1;
    // 0, 0 and 1 are too low for the page and become 3, 3 and 20. The second call checks that a
    // corrected value stays as it is.
    normalise_shown_item(d);
    EXPECT_EQ(d.i_ssjh_zq, 3);
    EXPECT_EQ(d.i_ssjh_hmgs, 3);
    EXPECT_EQ(d.i_ssjh_qs, 20);
    normalise_shown_item(d);
    EXPECT_EQ(d.i_ssjh_zq, 3);
    EXPECT_EQ(fixed_style_of("不定位杀码"), std::optional<uint8_t>(1));
    EXPECT_EQ(fixed_style_of("尾胆"), std::optional<uint8_t>(0));
    EXPECT_EQ(fixed_style_of("任选五"), std::nullopt);
}

TEST_F(plan_page_test, a_fixed_start_of_one_shows_the_window_start_and_the_run_stores_it) {
    // Parks the cursor on a record that is not the answer, so the rec_no check below shows that
    // the lookup leaves it in place.
    work_dm->set_rec_no(4);
    const std::optional<int64_t> start = window_start_period(20);
    ASSERT_TRUE(start);
    // Twenty draws ending at record 30 begin at 30 - 19 = 11. A window of 100 is longer than the
    // history and falls back to record 1.
    EXPECT_EQ(*start, work_dm->record(30 - 19).fields[0]);
    EXPECT_EQ(work_dm->rec_no(), 4);
    EXPECT_EQ(window_start_period(100), work_dm->record(1).fields[0]);
    // The run starts at the record of the period the tab shows.
    tzhgl_ssjh_item_data d;
    d.str_ssjh_mm = d.str_ssjh_item_type = "不定位胆码";
    d.b_ssjh_fix_qsq = 1;
    d.i_ssjh_fix_qsq = int32_t(*start);
    // Empties the table and loads the history again, so the run has to find the period by its own
    // lookup.
    fill_work_dm({}, 1);
    use_fc3d_history(30);
    EXPECT_EQ(ssjh_start_record(d, false), 11);
}

TEST_F(plan_page_test, recent_draws_are_two_lines_per_period) {
    const std::vector<recent_draw_row> rows = recent_draw_rows();
    ASSERT_EQ(rows.size(), 30u);
    const tdm_rec& r = work_dm->record(1);
    EXPECT_EQ(rows[0].period, std::to_string(r.fields[0]));
    // The first number stands alone on the upper line and the other two are joined below it: 4, 3,
    // 1 reads 4 over 31.
    EXPECT_EQ(rows[0].draw,
              std::to_string(r.fields[1]) + "\n" + std::to_string(r.fields[2]) + std::to_string(r.fields[3]));
}

TEST(plan_editor, lines_parse_compose_and_move) {
    // A line is name|type. Without a bar the whole line is the type and the name is empty. A blank
    // in the type part marks an indicator: the text before it is the caption, the run of blanks is
    // skipped, and the rest is the code, whose own blanks stay.
    const struct {
        const char* line;
        const char* name;
        bool indicator;
        const char* type;
        const char* caption;
        const char* code;
    } cases[] = {
        {"胆码|不定位胆码", "胆码", false, "不定位胆码", "", ""},
        {"不定位胆码", "", false, "不定位胆码", "", ""},
        {"和值|和值  z_hz + 1", "和值", true, "指标", "和值", "z_hz + 1"},
    };
    for (const auto& c : cases) {
        const editor_line_fields f = parse_editor_line(c.line);
        EXPECT_EQ(f.name, c.name) << c.line;
        EXPECT_EQ(f.indicator, c.indicator) << c.line;
        EXPECT_EQ(f.type, c.type) << c.line;
        EXPECT_EQ(f.caption, c.caption) << c.line;
        EXPECT_EQ(f.code, c.code) << c.line;
    }
    EXPECT_EQ(compose_editor_line("a", "和值 z_hz"), "a|和值 z_hz");
    std::vector<std::string> lines{"a|1", "b|2", "c|3"};
    // The result is the line's index after the move. At either end nothing moves and the old index
    // comes back.
    EXPECT_EQ(move_editor_line(lines, 0, -1), 0);
    EXPECT_EQ(move_editor_line(lines, 2, 1), 2);
    EXPECT_EQ(lines, (std::vector<std::string>{"a|1", "b|2", "c|3"}));
    EXPECT_EQ(move_editor_line(lines, 2, -1), 1);
    EXPECT_EQ(lines, (std::vector<std::string>{"a|1", "c|3", "b|2"}));
}

TEST(plan_editor, ok_renames_slots_keeps_formulas_and_frees_the_rest) {
    tzhgl_ssjh_item plans;
    plans.items.resize(3);
    plans.items[0].str_ssjh_mm = "old";
    plans.items[0].gs[0] = "z_num1";
    plans.items[0].i_ssjh_hmgs = 7;
    plans.items[1].i_ssjh_hmgs = 9; // free slot with leftovers
    plans.items[2].str_ssjh_mm = "gone";
    // Lines go to slots by position. Slot 0 had a name, so it is renamed and keeps its formula and
    // the 7. Slot 1 had none, so it starts from the defaults and the 9 is lost. Slot 2 has no line
    // and loses its name, which frees it.
    apply_editor_lines(plans, {"新|任选五", "二|杀尾"});
    EXPECT_EQ(plans.items[0].str_ssjh_mm, "新");
    EXPECT_EQ(plans.items[0].str_ssjh_item_type, "任选五");
    EXPECT_EQ(plans.items[0].gs[0], "z_num1");
    EXPECT_EQ(plans.items[0].i_ssjh_hmgs, 7);
    EXPECT_EQ(plans.items[1].str_ssjh_item_type, "杀尾");
    EXPECT_EQ(plans.items[1].i_ssjh_hmgs, tzhgl_ssjh_item_data{}.i_ssjh_hmgs);
    EXPECT_TRUE(plans.items[2].str_ssjh_mm.empty());
    std::vector<std::string> many(ZHGL_EDITOR_LINE_CAPACITY + 5, "x|尾胆");
    apply_editor_lines(plans, many);
    EXPECT_EQ(plans.items.size(), size_t(ZHGL_EDITOR_LINE_CAPACITY));
}

TEST(plan_library, filter_delete_and_round_trip) {
    temp_data_folder folder;
    std::vector<tzhgl_ssjh_gs_library> lib(3);
    lib[0].plan_type = "A";
    lib[0].formula = "f1";
    lib[1].plan_type = "B";
    lib[2].plan_type = "A";
    lib[2].formula = "f2";
    // The rows are indexes into the whole library, not positions among the A entries.
    EXPECT_EQ(library_rows_of(lib, "A"), (std::vector<size_t>{0, 2}));
    EXPECT_FALSE(delete_library_row(lib, "A", 3));
    EXPECT_TRUE(delete_library_row(lib, "A", 2));
    ASSERT_EQ(lib.size(), 2u);
    EXPECT_EQ(lib[0].formula, "f1");
    EXPECT_EQ(lib[1].plan_type, "B");
    clear_library_type(lib, "A");
    ASSERT_EQ(lib.size(), 1u);
    EXPECT_EQ(lib[0].plan_type, "B");

    lib[0].plan_type = "名\\称 带空格";
    lib[0].formula = "z_num1$z_num2";
    zhgl_gs_library = lib;
    save_ssjh_gs_library();
    // Cleared so that the comparison below can only succeed with what was read back from the file.
    zhgl_gs_library.clear();
    load_ssjh_gs_library();
    EXPECT_EQ(zhgl_gs_library, lib);
}

TEST(plan_text, save_name_and_bytes) {
    EXPECT_EQ(plan_text_save_name("abc"), "abc.txt");
    // The extension check is case-sensitive here, so .TXT gets a second extension, while
    // plan_config_save_name accepts .INI as it is.
    EXPECT_EQ(plan_text_save_name("abc.TXT"), "abc.TXT.txt");
    EXPECT_EQ(plan_text_save_name("abc.txt"), "abc.txt");
    // The text is saved as GBK, and an empty line still gets its \r\n.
    EXPECT_EQ(plan_text_bytes({"计划", ""}), utf8_to_gbk("计划") + "\r\n\r\n");
}

TEST_F(plan_page_test, plan_predictions_become_conditions) {
    use_layout(keno_layout);
    fill_work_dm(spread_draws(keno_layout));
    // 25 different numbers in predicted order, not sorted, so N = 5 must take 7, 3, 12, 40 and 55.
    const std::vector<int32_t> keno = {7,  3,  12, 40, 55, 61, 2,  9,  17, 80, 33, 21, 44,
                                       28, 19, 70, 5,  66, 11, 25, 30, 31, 32, 34, 35};
    struct row {
        const char* type;
        int style;
        int n;
        kind_layout layout;
        ssjh_plan_values values;
        plan_condition_kind kind;
        std::vector<int32_t> allowed; // hit counts or indicator values
        std::string line;
        std::string formula;
        // Compared for indicator rows only; an empty allowed or line above likewise skips its
        // comparison where the list would be too long to write out.
        size_t value_count;
    };
    const ssjh_plan_values digits = {std::vector<int32_t>{1, 2, 5, 0, 3, 4, 6, 7, 8, 9},
                                     std::vector<int32_t>{3, 0, 1, 2, 4, 5, 6, 7, 8, 9},
                                     std::vector<int32_t>{-1}};
    const kind_layout d3{3, 0, 0, 9, 0, 0};
    // How N becomes allowed values: killing 5 numbers allows 0 hits. 任选五 with 5 numbers must hit
    // 5, but with 25 numbers only 20, as many as a draw has. 百十位复式 takes 1,2 from the first
    // section and 3,0 from the second, and its formula must give 1. Killing 10 of 1000 codes
    // leaves 990; killing 5, 2 and 8 of ten digits leaves seven, sorted.
    const row rows[] = {
        {"不定位杀码",
         1,
         5,
         keno_layout,
         one_section(keno),
         plan_condition_kind::number_group,
         {0},
         "号码组: 07 03 12 40 55 ;命中个数:0 容错",
         "",
         1},
        {"任选五",
         0,
         5,
         keno_layout,
         one_section(keno),
         plan_condition_kind::number_group,
         {5},
         "号码组: 7 3 12 40 55 ;出现个数:5 容错",
         "",
         1},
        {"任选五", 0, 25, keno_layout, one_section(keno), plan_condition_kind::number_group, {20}, "", "", 1},
        {"百十位复式",
         0,
         2,
         d3,
         digits,
         plan_condition_kind::indicator,
         {1},
         "百十位复式12-30(1:定码;0:杀码) 容错 取值: 1 ",
         "(in(z_num1,1,2)=1)&(in(z_num2,3,0)=1)",
         1},
        {"单选大底",
         1,
         10,
         d3,
         one_section(range_values(0, 999)),
         plan_condition_kind::indicator,
         {},
         "",
         "z_dxhm",
         990},
        {"组选大底",
         0,
         2,
         {2, 0, 0, 9, 0, 0},
         one_section(range_values(0, 54)),
         plan_condition_kind::indicator,
         {0, 1},
         "组选大底 容错 取值: 00 01 ",
         "z_zxhm",
         2},
        {"组选大底",
         1,
         2,
         {2, 0, 0, 9, 0, 0},
         one_section(range_values(0, 54)),
         plan_condition_kind::indicator,
         {},
         "",
         "z_zxhm",
         53},
        {"和值 z_num1",
         1,
         3,
         d3,
         one_section({5, 2, 8, 0, 1, 3, 4, 6, 7, 9}),
         plan_condition_kind::indicator,
         {0, 1, 3, 4, 6, 7, 9},
         "和值 容错 取值: 0 1 3 4 6 7 9 ",
         "z_num1",
         7},
    };
    for (const row& r : rows) {
        use_layout(r.layout);
        fill_work_dm(spread_draws(r.layout));
        plan_condition c = build_plan_condition(r.type, r.style, r.n, r.values);
        SCOPED_TRACE(std::string(r.type) + " N=" + std::to_string(r.n));
        ASSERT_TRUE(c.error.empty()) << c.error;
        EXPECT_EQ(c.kind, r.kind);
        if (c.kind == plan_condition_kind::indicator) {
            EXPECT_EQ(c.node.formula, r.formula);
            EXPECT_EQ(c.node.values.size(), r.value_count);
            if (!r.allowed.empty()) {
                EXPECT_EQ(c.node.values, r.allowed);
            }
        } else {
            EXPECT_EQ(c.group.values, r.allowed);
            EXPECT_EQ(c.group.n, std::min<int>(r.n, int(keno.size())));
        }
        if (!r.line.empty()) {
            EXPECT_EQ(c.line(true), r.line);
        }
    }
    // Each 单选大底 kill value is written with main_count digits.
    use_layout(d3);
    const plan_condition big = build_plan_condition("单选大底", 1, 10, one_section(range_values(0, 999)));
    // The first ten values, 0 to 9, are killed, so the list begins at 10. line(false) leaves out
    // the 容错 mark that line(true) adds.
    EXPECT_EQ(big.line(false).substr(0, std::string("单选大底 取值: 010 011 ").size()),
              "单选大底 取值: 010 011 ");
}

TEST_F(plan_page_test, conditions_that_cannot_be_made_say_why) {
    std::vector<int32_t> many = range_values(1, 81);
    use_layout(keno_layout);
    // 81 is one more than the 80 numbers of this layout.
    EXPECT_FALSE(build_plan_condition("不定位胆码", 0, 81, one_section(many)).error.empty());
    // A full table refuses the group with a message.
    const plan_condition group = build_plan_condition("不定位胆码", 0, 5, one_section(many));
    // Only the counter is raised; no entries are filled in. It is set back to 0 below because the
    // table is global and later tests would find it full.
    zh_hmset.count = zh_hmset.capacity;
    EXPECT_FALSE(append_hmset(group.group));
    EXPECT_EQ(zh_hmset.count, zh_hmset.capacity);
    EXPECT_FALSE(messages.texts.empty());
    zh_hmset.count = 0;
    use_layout({3, 0, 0, 9, 0, 0});
    EXPECT_EQ(build_plan_condition("未知类型", 0, 3, one_section(range_values(0, 9))).error,
              "指标代码有误！");
    EXPECT_EQ(build_plan_condition("坏 no_such_code(", 0, 3, one_section(range_values(0, 9))).error,
              "指标代码有误！");
}

TEST_F(plan_page_test, a_run_that_stopped_on_an_error_says_so) {
    tzhgl_ssjh_item_data d;
    d.str_ssjh_mm = d.str_ssjh_item_type = "不定位胆码";
    d.b_ssjh_fix_qsq = 0;
    // The first term is valid and the second names nothing. The good formula afterwards shows that
    // the error does not carry over to the next run.
    d.gs[0] = "z_num1$no_such_name";
    EXPECT_EQ(run_ssjh(d, {}).error, "公式有误或无权使用该公式，请核对！");
    d.gs[0] = "z_num1";
    EXPECT_TRUE(run_ssjh(d, {}).error.empty());
}
