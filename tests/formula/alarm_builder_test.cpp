/*
 * Feeds alarm_builder_choices through build_alarm_conditions and checks the formula, the caption
 * and the parameter text that come out. The parameter is an @-separated record of the choices
 * which refill_alarm_choices reads back, so the worked cases build, refill a second builder and
 * build again, expecting an equal condition. Bad input ends in one of two ways: a message in error
 * with no conditions, or a convert_error for text that is no number. Layout and working table are
 * shared state and are set before a formula is compiled or evaluated.
 */
#include <functional>
#include <gtest/gtest.h>

#include "core/errors.h"
#include "formula/alarms/alarm_builder.h"
#include "formula_support.h"
#include "history_fixture.h"

namespace {

// The list ends in a comma, so that a case can append the number and the closing arguments
// directly.
std::string keno_positions() {
    std::string s;
    for (int p = 1; p <= 20; ++p)
        s += "z_num" + std::to_string(p) + ",";
    return s;
}

// A case starts from default choices, and set changes only what differs from them. The three
// strings are the expected formula, caption and parameter.
struct builder_case {
    const char* name;
    std::function<void(alarm_builder_choices&)> set;
    std::string zb, caption, param;
};

// Captions say "at least n" where formulas use >, so 5期以上 becomes >4, 6 becomes >5 and an
// inheritance of 3 becomes >2. The omission of a group is written as a count: none of its numbers
// in each of 5 periods, hence =5. For occurrences a period counts only when the whole group is
// drawn, so the inner comparison uses the group's size, 2 for 07,08 and 3 for the tails 012.
// Parameters begin with the alarm kind. xt_w counts from 0, so 2 means z_num3.
const std::vector<builder_case>& keno_cases() {
    static const std::vector<builder_case> cases = {
        {"single number 05 遗漏", [](alarm_builder_choices& c) { c.dm_index = 5; },
         "combine_num_ylz(" + keno_positions() + "05)>4", "单码报警：05遗漏5期以上", "0@5@0@5@>@3@0"},
        {"single number 出现次数 only once",
         [](alarm_builder_choices& c) {
             c.dm_index = 12;
             c.dm.style = 1;
             c.dm.qs = " 10 ";
             c.dm.compare = "<";
             c.dm.cs = "2";
             c.dm_onlyone = true;
         },
         "combine_num_cs(" + keno_positions() + "12,10,1)<2", "单码报警：12在近10期内出现次数<2(重复不累加)",
         "0@12@1@10@<@2@1"},
        {"number group 遗漏",
         [](alarm_builder_choices& c) {
             c.kind = ALARM_FS;
             c.fs_hm = "01,02,03";
         },
         "count(e_hmzh(0,01,02,03)=0,5)=5", "号码组报警：号码组：01,02,03遗漏5期以上", "1@01,02,03@0@5@>@3"},
        {"number group 出现次数 targets the group's size",
         [](alarm_builder_choices& c) {
             c.kind = ALARM_FS;
             c.fs_hm = "07,08";
             c.fs.style = 1;
             c.fs.compare = "=";
             c.fs.cs = "0";
         },
         "count(e_hmzh(0,07,08)=2,5)=0", "号码组报警：号码组：07,08在近5期内出现次数=0", "1@07,08@1@5@=@0"},
        {"tails 012 出现次数",
         [](alarm_builder_choices& c) {
             c.kind = ALARM_WHZ;
             c.whz_hm = "0 12";
             c.whz.style = 1;
         },
         "count(e_whzh(0,1,0,1,2)=3,5)>3", "尾号组报警：尾号组：012在近5期内出现次数>3", "2@012@1@5@>@3"},
        {"tail shape 尾3 质",
         [](alarm_builder_choices& c) {
             c.kind = ALARM_XT;
             c.xt_w = 2;
             c.xt_xt = 4;
         },
         "combine_num_ylz(zh(z_num3%10),0)>5", "尾形态报警：尾3的形态（质）遗漏6期以上", "3@2@4@6"},
        {"indicator value omission",
         [](alarm_builder_choices& c) {
             c.kind = ALARM_ZB;
             c.zb_sel = " 和值 z_hz ";
         },
         "count(in(z_hz,1,2),5)=0", "指标值遗漏报警：和值的值（1,2）遗漏5期以上", "4@和值@z_hz@0@1,2@5"},
        {"indicator text without a blank",
         [](alarm_builder_choices& c) {
             c.kind = ALARM_ZB;
             c.zb_sel = "z_hz";
             c.zb_sub = 1;
             c.zb_yc_qs = "3";
         },
         "combine_ycz(z_hz,z_hz)>2", "指标遗传警报：z_hz的当前遗传>=3期", "4@z_hz@z_hz@1@3"},
        {"indicator value count, blanks taken out of the values",
         [](alarm_builder_choices& c) {
             c.kind = ALARM_ZB;
             c.zb_sel = "跨度 z_kd";
             c.zb_sub = 2;
             c.zb_cs_z = "70, 71";
             c.zb_cs_compare = "=";
             c.zb_cs_cs = "0";
         },
         "count(in(z_kd,70,71),5)=0", "指标值出现次数报警：跨度的值（70,71）在近5期内出现次数=0",
         "4@跨度@z_kd@2@70,71@5@=@0"},
    };
    return cases;
}

void expect_round_trip(const builder_case& c, int positions, int low, int high) {
    // set works on a fresh object, since cases state only their differences and rely on defaults
    // for the rest, such as the 5 periods.
    alarm_builder_choices choices;
    c.set(choices);
    alarm_build_result built = build_alarm_conditions(choices, positions, low, high);
    ASSERT_TRUE(built.error.empty()) << built.error;
    ASSERT_EQ(built.conditions.size(), 1u);
    const talarminfodata& got = built.conditions[0];
    EXPECT_EQ(got.str_zb, c.zb);
    EXPECT_EQ(got.str_caption, c.caption);
    EXPECT_EQ(got.str_param, c.param);
    EXPECT_FALSE(got.bln_addition);

    // The modify path: a builder in another state refilled from the parameter and confirmed.
    alarm_builder_choices other;
    // These values differ from the ones the cases use. If the refill skipped a field that the
    // parameter holds, the second build would show 9 periods or another position and the
    // comparison would fail.
    other.dm.qs = other.fs.qs = other.whz.qs = "9";
    other.xt_w = 5;
    ASSERT_TRUE(refill_alarm_choices(other, got.str_param));
    alarm_build_result again = build_alarm_conditions(other, positions, low, high);
    ASSERT_EQ(again.conditions.size(), 1u);
    EXPECT_EQ(again.conditions[0], got);

    // Equal texts alone would not show that the formula is valid for the current kind, so it is
    // compiled as well.
    EXPECT_TRUE(compile_formula(got.str_zb)) << got.str_zb;
}

} // namespace

TEST(alarm_builder, keno_conditions_give_their_texts_refill_and_compile) {
    use_layout(keno_layout);
    fill_work_dm_from_csv("kl8/kuaile8.csv", 60);
    for (const builder_case& c : keno_cases()) {
        SCOPED_TRACE(c.name);
        expect_round_trip(c, 20, 1, 80);
    }
}

TEST(alarm_builder, big_base_on_three_digits) {
    // The kind has three positions with numbers 0 to 9. z_dxhm is compared with whole three-digit
    // numbers here, which is why the tokens must have three digits.
    use_layout({3, 0, 0, 9, 0, 0});
    fill_work_dm({{1, 2, 3}, {0, 4, 5}, {9, 9, 1}, {0, 4, 5}});
    const builder_case c{"big base",
                         [](alarm_builder_choices& ch) {
                             ch.kind = ALARM_DD;
                             // The lines are joined without a separator: 12 and "3 45" read as
                             // "123 45", giving 123 and 45, and 45 is padded to 045.
                             ch.dd_lines = {"12", "3 45"};
                         },
                         "count(in(z_dxhm,123,045),5)=0", "大底警报：5期内出现次数=0（单选号码：123,045）",
                         "5@0@123,045@5@=@0"};
    expect_round_trip(c, 3, 0, 9);
    EXPECT_EQ(big_base_tokens({"123 45"}, 3), (std::vector<std::string>{"123", "045"}));
    // A token longer than the number of positions is kept uncut, and a letter separates tokens as
    // a blank does, so x5 gives 5 and then 005.
    EXPECT_EQ(big_base_tokens({"1234", "x5"}, 3), (std::vector<std::string>{"1234", "005"}));
}

TEST(alarm_builder, any_number_gives_one_condition_per_number_of_the_kind) {
    struct row {
        int low, high;
        size_t count;
        std::string first_number, last_number;
        std::string last_param;
    };
    // The index in the parameter counts from 1 at the lowest number and is not the number itself.
    // For 0 to 9 there are ten conditions, and the last, number 09, has index 10.
    for (const row& r :
         {row{1, 80, 80, "01", "80", "0@80@0@5@>@3@0"}, row{1, 33, 33, "01", "33", "0@33@0@5@>@3@0"},
          row{0, 9, 10, "00", "09", "0@10@0@5@>@3@0"}}) {
        alarm_builder_choices choices; // 任意码 is chosen at first
        alarm_build_result built = build_alarm_conditions(choices, 6, r.low, r.high);
        ASSERT_EQ(built.conditions.size(), r.count);
        EXPECT_EQ(built.conditions.front().str_caption, "单码" + r.first_number + "遗漏5期以上");
        EXPECT_EQ(built.conditions.back().str_caption, "单码" + r.last_number + "遗漏5期以上");
        EXPECT_EQ(built.conditions.back().str_param, r.last_param);
        // Building all the numbers must leave the caller's choice at 0, or the dialog would end up
        // on a single number.
        EXPECT_EQ(choices.dm_index, 0);
        // The three lists survive the join and the split the alarm tab does.
        EXPECT_EQ(split_alarm_results(join_alarm_results(built.conditions), false), built.conditions);
    }
}

TEST(alarm_builder, validation_messages_keep_the_dialog_open) {
    struct row {
        std::function<void(alarm_builder_choices&)> set;
        std::string message;
    };
    const std::vector<row> rows = {
        {[](alarm_builder_choices& c) { c.kind = ALARM_FS, c.fs_hm = "  "; }, "号码组不能为空！"},
        {[](alarm_builder_choices& c) { c.kind = ALARM_WHZ, c.whz_hm = ""; }, "尾号组不能为空！"},
        {[](alarm_builder_choices& c) { c.kind = ALARM_ZB, c.zb_sel = " "; }, "请先选择指标。"},
        {[](alarm_builder_choices& c) { c.kind = ALARM_ZB, c.zb_sel = "z_hz", c.zb_yl_z = ""; },
         "未选择指标值。"},
        {[](alarm_builder_choices& c) { c.kind = ALARM_DD, c.dd_lines = {"abc"}; },
         "大底中没有包含一注号码，请重新输入。"},
    };
    for (const row& r : rows) {
        alarm_builder_choices choices;
        r.set(choices);
        alarm_build_result built = build_alarm_conditions(choices, 20, 1, 80);
        // A refusal is reported through error, and the list of conditions stays empty, so a caller
        // can test either of them.
        EXPECT_EQ(built.error, r.message);
        EXPECT_TRUE(built.conditions.empty());
    }
    alarm_builder_choices bad;
    bad.dm_index = 3;
    bad.dm.qs = "五";
    // Text that is no number raises instead of filling error, so a caller has to handle both ways.
    EXPECT_THROW(build_alarm_conditions(bad, 20, 1, 80), convert_error);
    // Group and tail alarms refuse a periods or count text that is no number the same way.
    for (int kind : {ALARM_FS, ALARM_WHZ}) {
        // The periods text is read for omission (style 0) and for occurrences (style 1). The count
        // text is tried below with style 1, where it enters the formula.
        for (int style : {0, 1}) {
            alarm_builder_choices group;
            group.kind = kind;
            (kind == ALARM_FS ? group.fs : group.whz).style = style;
            (kind == ALARM_FS ? group.fs : group.whz).qs = "五";
            EXPECT_THROW(build_alarm_conditions(group, 20, 1, 80), convert_error) << kind << style;
        }
        alarm_builder_choices count;
        count.kind = kind;
        (kind == ALARM_FS ? count.fs : count.whz).style = 1;
        (kind == ALARM_FS ? count.fs : count.whz).cs = "x";
        EXPECT_THROW(build_alarm_conditions(count, 20, 1, 80), convert_error) << kind;
    }
}

TEST(alarm_builder, a_short_parameter_refills_only_what_it_holds) {
    alarm_builder_choices choices;
    // The parameter below ends after the values, so this 8 must survive the refill.
    choices.zb_cs_qs = "8";
    EXPECT_TRUE(refill_alarm_choices(choices, "4@和值@z_hz@2@3,4"));
    EXPECT_EQ(choices.kind, ALARM_ZB);
    EXPECT_EQ(choices.zb_sub, 2);
    EXPECT_EQ(choices.zb_sel, "和值 z_hz");
    EXPECT_EQ(choices.zb_cs_z, "3,4");
    EXPECT_EQ(choices.zb_cs_qs, "8");
    // The number field x cannot be read and leaves index 0, yet the style after it is still taken
    // over.
    EXPECT_TRUE(refill_alarm_choices(choices, "0@x@1"));
    EXPECT_EQ(choices.kind, ALARM_DM);
    EXPECT_EQ(choices.dm_index, 0);
    EXPECT_EQ(choices.dm.style, 1);
    // An unknown kind and an empty parameter are refused by the return value, without an
    // exception.
    EXPECT_FALSE(refill_alarm_choices(choices, "9@1"));
    EXPECT_FALSE(refill_alarm_choices(choices, ""));
}

TEST(alarm_builder, conditions_fire_when_they_should) {
    use_layout(keno_layout);
    // Number 05 in the first two draws only; the tails 0,1,2 all drawn in every draw.
    std::vector<std::vector<int>> draws;
    // Each draw gets the nineteen numbers 10 to 28, with 5 or 6 put in front, which makes twenty
    // in ascending order.
    for (int d = 0; d < 6; ++d) {
        std::vector<int> draw;
        for (int n = 10; draw.size() < 19; ++n)
            draw.push_back(n);
        draw.insert(draw.begin(), d < 2 ? 5 : 6);
        draws.push_back(draw);
    }
    fill_work_dm(draws);
    struct row {
        std::function<void(alarm_builder_choices&)> set;
        int32_t value;
    };
    // Number 05 was last drawn in record 2, so its omission at record 6 is 4. That is >3 and fires
    // for 4 periods, but it is not >4 and stays quiet for 5. Number 06 is in records 3 to 6, 4
    // times in 4 periods, which is >3. The tails are complete in all of the last 5 periods.
    const std::vector<row> rows = {
        {[](alarm_builder_choices& c) { c.dm_index = 5, c.dm.qs = "4"; }, 1},
        {[](alarm_builder_choices& c) { c.dm_index = 5, c.dm.qs = "5"; }, 0},
        {[](alarm_builder_choices& c) { c.dm_index = 6, c.dm.style = 1, c.dm.qs = "4", c.dm.cs = "3"; }, 1},
        {[](alarm_builder_choices& c) {
             c.kind = ALARM_WHZ, c.whz.style = 1, c.whz.compare = "=", c.whz.cs = "5";
         },
         1},
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        alarm_builder_choices choices;
        rows[i].set(choices);
        alarm_build_result built = build_alarm_conditions(choices, 20, 1, 80);
        ASSERT_EQ(built.conditions.size(), 1u);
        // Evaluated at the last record, because an alarm speaks about the newest period.
        EXPECT_EQ(eval_formula_at(built.conditions[0].str_zb, work_dm->record_count()), rows[i].value)
            << built.conditions[0].str_zb;
    }
}
