/*
 * Checks the plan list and its INI form: which items count as listed, the values each type may
 * take, the wording of labels, and how a file is merged into a list already in memory. The load
 * tests start from five_items(), whose formulas and start periods all differ, so a value that was
 * kept, replaced or moved is recognisable. Value ranges depend on the global layout and, for
 * indicators, on the loaded draws, so the range test sets these before it asks.
 */
#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/draw/cp_styles.h"
#include "core/globals.h"
#include "core/text/ini_file.h"
#include "formula/globals.h"
#include "history_fixture.h"
#include "predict/plan_config_file.h"
#include "predict/plan_items.h"
#include "test_env.h"

namespace {

tzhgl_ssjh_item_data item(const std::string& name, const std::string& type = "不定位胆码") {
    tzhgl_ssjh_item_data d;
    d.str_ssjh_mm = name;
    d.str_ssjh_item_type = type;
    return d;
}

// Five items "old0".."old4", each with formulas "f<item>_<k>".
tzhgl_ssjh_item five_items() {
    tzhgl_ssjh_item p;
    for (int i = 0; i < 5; ++i) {
        tzhgl_ssjh_item_data d = item("old" + std::to_string(i));
        d.i_ssjh_fix_qsq = 2011100 + i;
        for (int k = 0; k < ZHGL_FORMULA_COUNT; ++k)
            d.gs[static_cast<size_t>(k)] = "f" + std::to_string(i) + "_" + std::to_string(k);
        p.items.push_back(d);
    }
    return p;
}

void write_text(const std::string& path, const std::string& text) {
    // Binary mode keeps the \r\n of the test text as written. The stream is a temporary, so it is
    // flushed and closed when this statement ends, before the caller loads the file.
    std::ofstream(path, std::ios::binary) << text;
}

std::pair<int64_t, int64_t> range_of(const char* type) {
    const std::optional<plan_value_range> r = get_item_value_range(type);
    EXPECT_TRUE(r.has_value()) << type;
    // {0, -1} is an empty range, so a type without a range also fails the caller's comparison
    // instead of reading an empty optional.
    return r ? std::pair{r->from, r->to} : std::pair<int64_t, int64_t>{0, -1};
}

} // namespace

TEST(plan_items, listed_up_to_the_first_empty_name) {
    tzhgl_ssjh_item p = five_items();
    EXPECT_EQ(listed_item_count(p), 5);
    // Items 3 and 4 keep their names, yet the gap at index 2 ends the list: the count is 2, not 4.
    p.items[2].str_ssjh_mm.clear();
    EXPECT_EQ(listed_item_count(p), 2);
    p.items.assign(ZHGL_ITEM_CAPACITY + 5, item("x"));
    EXPECT_EQ(listed_item_count(p), ZHGL_ITEM_CAPACITY);
    EXPECT_EQ(listed_item_count(tzhgl_ssjh_item{}), 0);
}

TEST(plan_items, value_ranges_by_type) {
    use_fc3d_history(30);
    create_formula_engine();
    EXPECT_EQ(range_of("不定位胆码"), (std::pair<int64_t, int64_t>{0, 9}));
    EXPECT_EQ(range_of("尾胆"), (std::pair<int64_t, int64_t>{0, 9}));
    // Three numbers of 0..9 give 10^3 = 1000 ordered codes, numbered from 0. Unordered codes with
    // repeats number C(12,3) = 220 and are numbered from 1.
    EXPECT_EQ(range_of("单选大底"), (std::pair<int64_t, int64_t>{0, 999}));
    EXPECT_EQ(range_of("组选大底"), (std::pair<int64_t, int64_t>{1, 220}));
    // z_hz over every record.
    int32_t lo = 99, hi = -1;
    // Records are numbered from 1, hence <=. Both start values lie outside 0..27, the sums three
    // digits can give, so the first record replaces them.
    for (int32_t r = 1; r <= work_dm->record_count(); ++r) {
        const int32_t* f = work_dm->record(r).fields;
        lo = std::min(lo, f[1] + f[2] + f[3]);
        hi = std::max(hi, f[1] + f[2] + f[3]);
    }
    EXPECT_EQ(range_of("C z_hz"), (std::pair<int64_t, int64_t>{lo, hi}));
    EXPECT_EQ(range_of("和值   z_hz  "), (std::pair<int64_t, int64_t>{lo, hi}));
    EXPECT_FALSE(get_item_value_range("坏指标 no_such_code").has_value());

    use_layout(keno_layout);
    EXPECT_EQ(range_of("任选"), (std::pair<int64_t, int64_t>{1, 80}));
    EXPECT_EQ(range_of("杀尾"), (std::pair<int64_t, int64_t>{0, 9}));
    // Ten to the twentieth does not fit 64 bits: held at the limit.
    EXPECT_EQ(range_of("单选大底").second, INT64_MAX);
    struct group_row {
        int main;
        int64_t codes;
    };
    // The counts are pinned per draw size, not computed here: 2 gives C(11,2) = 55 and 5 gives
    // C(14,5) = 2002, but 4 and 6 give 220 like 3, and 10 gives 0, which makes the range 1..0 and
    // so empty.
    for (const group_row& g : {group_row{1, 10}, {2, 55}, {3, 220}, {4, 220}, {5, 2002}, {6, 220}, {10, 0}}) {
        use_layout({g.main, 0, 0, 9, 0, 0});
        EXPECT_EQ(range_of("组选大底"), (std::pair<int64_t, int64_t>{1, g.codes})) << g.main;
    }
    use_layout({4, 0, 0, 9, 0, 0});
    EXPECT_EQ(range_of("单选大底"), (std::pair<int64_t, int64_t>{0, 9999}));
}

TEST(plan_items, unit_word_label_header_and_short_period) {
    shipped_cp_styles(cp_styles);
    cur_cp_index = 3;
    tzhgl_ssjh_item_data d = item("不定位胆码");
    d.i_ssjh_hmgs = 3;
    d.i_ssjh_zq = 5;
    EXPECT_EQ(plan_label(d), "<不定位胆码> 定3码");
    EXPECT_EQ(plan_header(d), "【福彩3D】预测 <不定位胆码> 定3码 5期计划");
    // A new item, so the 3 in the label is the default i_ssjh_hmgs, not the one set above. Style 1
    // turns 定 into 杀.
    d = item("合差", "不定位两码合差");
    d.b_ssjh_style = 1;
    EXPECT_EQ(plan_label(d), "<合差> 杀3个值");
    EXPECT_EQ(plan_unit_word("和值 z_hz"), "个值");
    EXPECT_EQ(plan_unit_word("不定位两码差值"), "个值");
    EXPECT_EQ(plan_unit_word("单选大底"), "码");
    // The first two characters are dropped; a period too short for that gives an empty text.
    EXPECT_EQ(short_period_text(2016001), "16001");
    EXPECT_EQ(short_period_text(7), "");
}

TEST(plan_config_file, save_name_gets_the_extension_once) {
    EXPECT_EQ(plan_config_save_name("/tmp/plans"), "/tmp/plans.ini");
    EXPECT_EQ(plan_config_save_name("/tmp/plans.INI"), "/tmp/plans.INI");
    EXPECT_EQ(plan_config_save_name("/tmp/a.ini.bak"), "/tmp/a.ini.bak");
}

TEST(plan_config_file, a_count_of_zero_changes_no_item) {
    temp_folder dir;
    const std::string path = dir.file("zero.ini");
    // The count decides what is read: items0 has a name here, but a count of 0 skips it and the
    // load still succeeds.
    write_text(path, "[regular]\r\ni_items_count=0\r\n[items0]\r\nstr_ssjh_mm=new\r\n");
    tzhgl_ssjh_item p = five_items();
    EXPECT_TRUE(load_plan_config(path, p));
    EXPECT_EQ(p, five_items());
}

TEST(plan_config_file, two_items_over_five_with_the_reader_defaults) {
    temp_folder dir;
    const std::string path = dir.file("two.ini");
    ini_file ini;
    ini.set_file_name(path);
    ini.write_integer("regular", "i_items_count", 2);
    ini.write_string("items0", "str_ssjh_mm", "胆码计划");
    ini.write_string("items0", "str_ssjh_item_type", "不定位胆码");
    ini.write_integer("items0", "b_ssjh_style", 1);
    ini.write_integer("items0", "i_ssjh_qs", 80);
    ini.write_string("items1", "str_ssjh_mm", "第二");
    // The file holds two backslashes in a row. One separates formulas, so the pair encloses an
    // empty formula 1.
    ini.write_string("items1", "a_str_ssjh_gs", "F1\\\\F2");
    ini.save();
    tzhgl_ssjh_item p = five_items();
    ASSERT_TRUE(load_plan_config(path, p));
    ASSERT_EQ(p.items.size(), 5u);
    EXPECT_EQ(p.items[0].str_ssjh_mm, "胆码计划");
    EXPECT_EQ(p.items[0].str_ssjh_item_type, "不定位胆码");
    EXPECT_EQ(p.items[0].b_ssjh_style, 1);
    EXPECT_EQ(p.items[0].i_ssjh_qs, 80);
    // Missing keys: the file's own defaults; the fixed start period is not in the file.
    EXPECT_EQ(p.items[1].str_ssjh_item_type, "");
    EXPECT_EQ(p.items[1].b_ssjh_fix_qsq, 0);
    EXPECT_EQ(p.items[1].i_ssjh_qs, 50);
    EXPECT_EQ(p.items[1].i_ssjh_hmgs, 3);
    EXPECT_EQ(p.items[1].i_ssjh_zq, 3);
    EXPECT_EQ(p.items[1].i_ssjh_fix_qsq, 2011101);
    // "F1\\F2": formulas 0 and 2, formula 1 emptied, 3..19 kept.
    EXPECT_EQ(p.items[1].gs[0], "F1");
    EXPECT_EQ(p.items[1].gs[1], "");
    EXPECT_EQ(p.items[1].gs[2], "F2");
    EXPECT_EQ(p.items[1].gs[3], "f1_3");
    EXPECT_EQ(p.items[1].gs[19], "f1_19");
    // No formula key: every formula kept.
    EXPECT_EQ(p.items[0].gs, five_items().items[0].gs);
    for (int i = 2; i < 5; ++i)
        EXPECT_EQ(p.items[static_cast<size_t>(i)], five_items().items[static_cast<size_t>(i)]);
}

TEST(plan_config_file, a_round_trip_keeps_formulas_with_blanks_and_quotes) {
    temp_folder dir;
    const std::string path = dir.file("trip.ini");
    tzhgl_ssjh_item saved = five_items();
    saved.items[0].gs[0] = "\"quoted\" z_num1 + 1";
    saved.items[0].gs[5] = "";
    saved.items[0].gs[18] = "'m'{z_num2}'m'";
    saved.items[0].gs[19] = "x y"; // quoted at both ends of the value
    saved.items[1].gs[0] = "z_num1*1.5$ref(z_num2,1)~z_num3";
    saved.items[1].str_ssjh_mm = "计划 二";
    saved.items[2].str_ssjh_mm.clear(); // the list ends here
    save_plan_config(path, saved);
    const ini_file ini(path);
    // A default of -1 tells a missing key from a written 2. Items 3 and 4 still have names but
    // follow the gap, so they are not saved.
    EXPECT_EQ(ini.read_integer("regular", "i_items_count", -1), 2);
    EXPECT_EQ(ini.read_string("items1", "a_str_ssjh_gs", "").substr(0, 33),
              "z_num1*1.5$ref(z_num2,1)~z_num3\\f");
    EXPECT_FALSE(ini.section_exists("items2"));
    // Starts empty, so nothing that compares equal below can be left over from memory, as it could
    // be in the merge test.
    tzhgl_ssjh_item loaded;
    ASSERT_TRUE(load_plan_config(path, loaded));
    ASSERT_EQ(loaded.items.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(loaded.items[i].gs, saved.items[i].gs);
        EXPECT_EQ(loaded.items[i].str_ssjh_mm, saved.items[i].str_ssjh_mm);
    }
}

TEST(plan_config_file, files_past_the_tables_are_refused_whole) {
    temp_folder dir;
    const std::string items = dir.file("items151.ini");
    std::string text = "[regular]\r\ni_items_count=151\r\n";
    for (int i = 0; i < 151; ++i)
        text += "[items" + std::to_string(i) + "]\r\nstr_ssjh_mm=n" + std::to_string(i) + "\r\n";
    write_text(items, text);
    const std::string parts = dir.file("parts21.ini");
    std::string gs = "a";
    // One part plus ZHGL_FORMULA_COUNT more makes 21 parts for 20 formulas.
    for (int k = 1; k <= ZHGL_FORMULA_COUNT; ++k)
        gs += "\\a";
    // The oversized key sits in the second item, so a loader that stored item 0 before finding it
    // would leave p changed.
    write_text(parts,
               "[regular]\r\ni_items_count=2\r\n[items0]\r\nstr_ssjh_mm=x\r\n[items1]\r\nstr_ssjh_mm=y\r\n"
               "a_str_ssjh_gs=" +
                   gs + "\r\n");
    const std::string bytes = dir.file("byte.ini");
    // 256 is one more than a byte holds; cut to eight bits it would pass as 0.
    write_text(bytes, "[regular]\r\ni_items_count=1\r\n[items0]\r\nstr_ssjh_mm=x\r\nb_ssjh_fa=256\r\n");
    for (const std::string& path : {items, parts, bytes}) {
        SCOPED_TRACE(path);
        // A new log for each file, so the single message expected below must come from this load.
        message_log log;
        tzhgl_ssjh_item p = five_items();
        EXPECT_FALSE(load_plan_config(path, p));
        EXPECT_EQ(p, five_items());
        ASSERT_EQ(log.texts.size(), 1u);
        EXPECT_NE(log.texts[0].find(path), std::string::npos);
    }
}
