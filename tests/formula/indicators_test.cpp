// Indicator getters on a two-area draw and on a 20-number keno draw, the worked examples of
// single rules, the error cases, and the promise every getter makes: the cursor, its flags and the
// table state are as found afterwards, whichever way the cursor came to its record.
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/errors.h"
#include "core/globals.h"
#include "formula/indicators/indicators.h"
#include "formula/indicators/zb_getters.h"
#include "formula/support/number_class.h"
#include "history_fixture.h"
#include "outcome.h"

namespace {

// A getter name and what calling it must give: a value, or a fault when the getter has to raise,
// as z_js does on the keno draw.
struct getter_case {
    const char* name;
    outcome<int32_t> expect;
};

// The getters only evaluation by code reaches, next to the 135 names of the formula language.
const zb_name_entry by_code_getters[] = {{"f_hz", f_hz},
                                         {"f_cz", f_cz},
                                         {"f_aver", f_aver},
                                         {"z_3fq_1qgs", z_3fq_1qgs},
                                         {"z_3fq_2qgs", z_3fq_2qgs},
                                         {"z_3fq_3qgs", z_3fq_3qgs},
                                         {"f_pd", f_pd}};

// Looks a name up among the by-code getters first, since find_zb_getter answers zb_unknown for
// those, and passes other names on to the name table.
zb_getter getter_named(std::string_view name) {
    for (const zb_name_entry& e : by_code_getters)
        if (name == e.name)
            return e.getter;
    return find_zb_getter(name);
}

// Runs the getter and checks its value or error, and that it left the cursor as found.
void expect_getter(const getter_case& c) {
    SCOPED_TRACE(c.name);
    zb_getter g = getter_named(c.name);
    // Without this a misspelt name would run zb_unknown and be compared as if it were a real
    // value. The ASSERT leaves this helper but not the caller's loop, so the remaining cases still
    // run.
    ASSERT_NE(g, zb_unknown);
    const cursor_state before = cursor_now();
    expect_outcome(c.expect, [&] { return g(0); });
    EXPECT_EQ(cursor_now(), before);
}

// Every name of the language and every by-code getter appears once in a table.
void expect_all_names(const std::vector<getter_case>& table) {
    // insert reports a duplicate through second. With no duplicates, all names of both sources
    // present and a total of 135 + 7 = 142, the table can hold no further name, so a getter added
    // to zb_names fails here until both tables list it.
    std::set<std::string> names;
    for (const getter_case& c : table)
        EXPECT_TRUE(names.insert(c.name).second) << c.name;
    for (const zb_name_entry& e : zb_names)
        EXPECT_EQ(names.count(e.name), 1u) << e.name;
    for (const zb_name_entry& e : by_code_getters)
        EXPECT_EQ(names.count(e.name), 1u) << e.name;
    EXPECT_EQ(names.size(), size_t(ZB_NAME_COUNT) + std::size(by_code_getters));
}

class indicators_test : public ::testing::Test {
protected:
    void SetUp() override {
        // The six settings are globals that outlive a test. Their order here has to match the
        // indexes used in TearDown, or a red value would come back as a ws one.
        const int32_t now[] = {lwr_red_qs, lwr_red_cold, lwr_red_hot, lwr_ws_qs, lwr_ws_cold, lwr_ws_hot};
        std::copy(std::begin(now), std::end(now), saved);
    }
    // GoogleTest runs TearDown after a fatal failure too, so changed settings do not reach the
    // next test.
    void TearDown() override {
        lwr_red_qs = saved[0], lwr_red_cold = saved[1], lwr_red_hot = saved[2];
        lwr_ws_qs = saved[3], lwr_ws_cold = saved[4], lwr_ws_hot = saved[5];
    }
    // The _qs values say how many earlier records are looked at; a count up to _cold is cold, one
    // from _hot on is hot, and what lies between is warm. The red values judge whole numbers, the
    // ws values their tails. With window 3, cold 1 and hot 3, three appearances are hot, two warm
    // and one cold.
    static void set_lwr(int red_qs, int red_cold, int red_hot, int ws_qs, int ws_cold, int ws_hot) {
        lwr_red_qs = red_qs, lwr_red_cold = red_cold, lwr_red_hot = red_hot;
        lwr_ws_qs = ws_qs, lwr_ws_cold = ws_cold, lwr_ws_hot = ws_hot;
    }

    // 5 of 1..35 plus 2 of 1..12; the getters are read on record 3. Halves end at 17, thirds at
    // 11 and 23. Windows of two periods with cold 0 and hot 2.
    void use_two_area_history() {
        use_layout(dlt_layout);
        // Record 4 comes after the one read and repeats 11 and the 3 of the second area, so it
        // offers wrong matches to a getter that looks forward instead of back.
        fill_work_dm({{3, 10, 22, 30, 35, 2, 7},
                      {4, 10, 21, 29, 33, 7, 11},
                      {5, 11, 12, 13, 31, 7, 3},
                      {2, 11, 19, 23, 34, 12, 3}});
        // None of 5 11 12 13 31 occurs in the main numbers of records 1 and 2, so all five are
        // cold. Tail 3 occurs in both and makes 13 hot, while tails 5, 1 and 2 occur once each and
        // make the other four numbers warm.
        set_lwr(2, 0, 2, 2, 0, 2);
    }

    // The first eight keno draws of the real history, read on record 8.
    void use_keno_history() {
        use_layout(keno_layout);
        // The loader returns the number of records read, so a missing or short data file is
        // reported here, ahead of the wrong values it causes.
        ASSERT_EQ(fill_work_dm_from_csv("kl8/kuaile8.csv", 8), 8);
        // Record 8 has seven earlier draws, fewer than the window of 30, so no number can reach
        // the hot limit of 8 and z_lwr_rmgs is 0. The tail window of 5 fits; there the tails of
        // all twenty numbers reach 3.
        set_lwr(30, 3, 8, 5, 1, 3);
    }

    int32_t saved[6]{};
};

// Record 3: 5 11 12 13 31 + 7 3, the draw before 4 10 21 29 33 + 7 11.
const std::vector<getter_case> two_area_cases = {
    {"zqs", 3},
    {"jgf", 2000000000},
    {"z_num1", 5},
    {"z_num2", 11},
    {"z_num3", 12},
    {"z_num4", 13},
    {"z_num5", 31},
    {"z_num6", 7},
    {"z_num7", 3},
    {"z_num8", 0},
    {"z_num9", 0},
    {"z_num10", 0},
    {"z_num11", 0},
    {"z_num12", 0},
    {"z_num13", 0},
    {"z_num14", 0},
    {"z_num15", 0},
    {"z_num16", 0},
    {"z_num17", 0},
    {"z_num18", 0},
    {"z_num19", 0},
    {"z_num20", 0},
    {"z_hz", 72},
    {"z_hw", 2},
    {"z_wh", 12},
    {"z_jshe", 60},
    {"z_oshe", 12},
    {"z_zshe", 60},
    {"z_hshe", 12},
    {"z_dxqdshe", 31},
    {"z_dxqxshe", 41},
    {"z_dzxqdshe", 31},
    {"z_dzxqzshe", 25},
    {"z_dzxqxshe", 16},
    {"z_c3yshe", 6},
    {"z_c4yshe", 8},
    {"z_c5yshe", 7},
    {"z_0lhe", 12},
    {"z_1lhe", 44},
    {"z_2lhe", 16},
    {"z_gwhe", 5},
    {"z_xjhe", 29},
    {"z_djhe", 31},
    {"z_xohe", 12},
    {"z_dohe", 0},
    {"z_xzhe", 29},
    {"z_dzhe", 31},
    {"z_xhhe", 12},
    {"z_dhhe", 0},
    {"test", 0},
    {"z_dxhm", 62361},
    {"z_zxhm", 81},
    {"z_pd", 3},
    {"z_sd", 18},
    {"z_kd", 26},
    {"z_c3ys", 0},
    {"z_c4ys", 3},
    {"z_c6ys", 3},
    {"z_c7ys", 5},
    {"z_c8ys", 7},
    {"z_c9ys", 3},
    {"z_zds", 31},
    {"z_zxs", 5},
    {"z_zjs", 13},
    {"z_ymgs", 4},
    {"z_twycgs", 0},
    {"z_szycgs", 3},
    {"z_dxmj", 18},
    {"z_zxmj", 18},
    {"z_dds", 4},
    {"z_xlgs", 5},
    {"z_zxlgs", 2},
    {"z_yxlgs", 3},
    {"z_js", 265980},
    {"z_wjh", 270},
    {"z_fwjh", 162},
    {"z_jwh", 32},
    {"z_aver", 14},
    {"z_dsgs", 1},
    {"z_jsgs", 4},
    {"z_zsgs", 4},
    {"z_cmgs", 0},
    {"z_lmzs", 2},
    {"z_nmzs", 2},
    {"z_wzgs", 4},
    {"z_ac", 5},
    {"z_zdjj", 18},
    {"z_zxjj", 1},
    {"z_jjgs", 3},
    {"z_gwgs", 1},
    {"z_jhlx", 2},
    {"z_ohlx", 0},
    {"z_zhlx", 2},
    {"z_hhlx", 0},
    {"z_maxlh", 3},
    {"z_c3y0", 1},
    {"z_c3y1", 2},
    {"z_c3y2", 2},
    {"z_c4y0", 1},
    {"z_c4y1", 2},
    {"z_c4y2", 0},
    {"z_c4y3", 2},
    {"z_c5y0", 1},
    {"z_c5y1", 2},
    {"z_c5y2", 1},
    {"z_c5y3", 1},
    {"z_c5y4", 0},
    {"z_lwr_lmgs", 5},
    {"z_lwr_wmgs", 0},
    {"z_lwr_rmgs", 0},
    {"z_whlwr_lmgs_0", 0},
    {"z_whlwr_wmgs_0", 4},
    {"z_whlwr_rmgs_0", 1},
    {"z_whlwr_lmgs_1", 0},
    {"z_whlwr_wmgs_1", 4},
    {"z_whlwr_rmgs_1", 1},
    {"z_ylhz", 10},
    {"f_num1yl_toall", 0},
    {"f_num2yl_toall", 2},
    {"z_num1yl_toall", 2},
    {"z_num2yl_toall", 2},
    {"z_num3yl_toall", 2},
    {"z_num4yl_toall", 2},
    {"z_num5yl_toall", 2},
    {"z_num6yl_toall", 2},
    {"z_num7yl_toall", 1},
    {"z_num1wsyl_toall", 1},
    {"z_num2wsyl_toall", 0},
    {"z_num3wsyl_toall", 1},
    {"z_num4wsyl_toall", 0},
    {"z_num5wsyl_toall", 0},
    {"z_num6wsyl_toall", 2},
    {"z_num7wsyl_toall", 0},
    {"f_num1", 7},
    {"f_num2", 3},
    {"f_hz", 10},
    {"f_cz", -4},
    {"f_aver", 5},
    {"z_3fq_1qgs", 2},
    {"z_3fq_2qgs", 2},
    {"z_3fq_3qgs", 1},
    {"f_pd", 4},
};

// Record 8: 2 5 9 11 13 19 28 29 30 33 34 41 48 53 58 59 72 75 78 80. Twenty distinct numbers
// overflow the product and cannot be read as one decimal number; the tail remainders exist.
const std::vector<getter_case> keno_cases = {
    {"zqs", 8},
    {"jgf", 2000000000},
    {"z_num1", 2},
    {"z_num2", 5},
    {"z_num3", 9},
    {"z_num4", 11},
    {"z_num5", 13},
    {"z_num6", 19},
    {"z_num7", 28},
    {"z_num8", 29},
    {"z_num9", 30},
    {"z_num10", 33},
    {"z_num11", 34},
    {"z_num12", 41},
    {"z_num13", 48},
    {"z_num14", 53},
    {"z_num15", 58},
    {"z_num16", 59},
    {"z_num17", 72},
    {"z_num18", 75},
    {"z_num19", 78},
    {"z_num20", 80},
    {"z_hz", 777},
    {"z_hw", 7},
    {"z_wh", 97},
    {"z_jshe", 347},
    {"z_oshe", 430},
    {"z_zshe", 232},
    {"z_hshe", 545},
    {"z_dxqdshe", 564},
    {"z_dxqxshe", 213},
    {"z_dzxqdshe", 422},
    {"z_dzxqzshe", 296},
    {"z_dzxqxshe", 59},
    {"z_c3yshe", 21},
    {"z_c4yshe", 29},
    {"z_c5yshe", 47},
    {"z_0lhe", 345},
    {"z_1lhe", 152},
    {"z_2lhe", 280},
    {"z_gwhe", 78},
    {"z_xjhe", 119},
    {"z_djhe", 228},
    {"z_xohe", 94},
    {"z_dohe", 336},
    {"z_xzhe", 79},
    {"z_dzhe", 153},
    {"z_xhhe", 134},
    {"z_dhhe", 411},
    {"test", 0},
    {"z_dxhm", fault::range},
    {"z_zxhm", 100},
    {"z_pd", 6},
    {"z_sd", 7},
    {"z_kd", 78},
    {"z_c3ys", 1},
    {"z_c4ys", 0},
    {"z_c6ys", 4},
    {"z_c7ys", 1},
    {"z_c8ys", 4},
    {"z_c9ys", 7},
    {"z_zds", 80},
    {"z_zxs", 2},
    {"z_zjs", 41},
    {"z_ymgs", 14},
    {"z_twycgs", 1},
    {"z_szycgs", 20},
    {"z_dxmj", 13},
    {"z_zxmj", 13},
    {"z_dds", 19},
    {"z_xlgs", 14},
    {"z_zxlgs", 7},
    {"z_yxlgs", 7},
    {"z_js", fault::overflow},
    {"z_wjh", 10992},
    {"z_fwjh", 5325},
    {"z_jwh", 693},
    {"z_aver", 39},
    {"z_dsgs", 9},
    {"z_jsgs", 11},
    {"z_zsgs", 9},
    {"z_cmgs", 7},
    {"z_lmzs", 4},
    {"z_nmzs", 7},
    {"z_wzgs", 8},
    {"z_ac", 51},
    {"z_zdjj", 13},
    {"z_zxjj", 1},
    {"z_jjgs", 9},
    {"z_gwgs", 10},
    {"z_jhlx", 4},
    {"z_ohlx", 1},
    {"z_zhlx", 3},
    {"z_hhlx", 5},
    {"z_maxlh", 3},
    {"z_c3y0", 7},
    {"z_c3y1", 5},
    {"z_c3y2", 8},
    {"z_c4y0", 4},
    {"z_c4y1", 7},
    {"z_c4y2", 5},
    {"z_c4y3", 4},
    {"z_c5y0", 4},
    {"z_c5y1", 2},
    {"z_c5y2", 2},
    {"z_c5y3", 7},
    {"z_c5y4", 5},
    {"z_lwr_lmgs", 17},
    {"z_lwr_wmgs", 3},
    {"z_lwr_rmgs", 0},
    {"z_whlwr_lmgs_0", 0},
    {"z_whlwr_wmgs_0", 0},
    {"z_whlwr_rmgs_0", 20},
    {"z_whlwr_lmgs_1", 0},
    {"z_whlwr_wmgs_1", 0},
    {"z_whlwr_rmgs_1", 20},
    {"z_ylhz", 44},
    {"f_num1yl_toall", 7},
    {"f_num2yl_toall", 7},
    {"z_num1yl_toall", 1},
    {"z_num2yl_toall", 5},
    {"z_num3yl_toall", 7},
    {"z_num4yl_toall", 2},
    {"z_num5yl_toall", 0},
    {"z_num6yl_toall", 3},
    {"z_num7yl_toall", 1},
    {"z_num1wsyl_toall", 0},
    {"z_num2wsyl_toall", 0},
    {"z_num3wsyl_toall", 0},
    {"z_num4wsyl_toall", 0},
    {"z_num5wsyl_toall", 0},
    {"z_num6wsyl_toall", 0},
    {"z_num7wsyl_toall", 0},
    {"f_num1", 0},
    {"f_num2", 0},
    {"f_hz", 0},
    {"f_cz", 0},
    {"f_aver", fault::float_divide},
    {"z_3fq_1qgs", 6},
    {"z_3fq_2qgs", 8},
    {"z_3fq_3qgs", 6},
    {"f_pd", 0},
};

TEST_F(indicators_test, every_getter_on_a_two_area_draw) {
    expect_all_names(two_area_cases);
    use_two_area_history();
    work_dm->set_rec_no(3);
    // Some values by hand for 5 11 12 13 31: z_hz is their sum 72, and z_aver is 72 / 5 = 14.4,
    // given as 14. z_dxhm adds the numbers at decimal places, 50000 + 11000 + 1200 + 130 + 31 =
    // 62361, so two-digit numbers carry over. z_zxhm joins smallest and largest the same way, 5 *
    // 10 + 31 = 81. z_num6 and z_num7 run on into the second area, and from z_num8 on there is
    // nothing to read, hence 0.
    for (const getter_case& c : two_area_cases)
        expect_getter(c);
}

TEST_F(indicators_test, every_getter_on_a_keno_draw) {
    expect_all_names(keno_cases);
    use_keno_history();
    work_dm->set_rec_no(8);
    // z_aver rounds to the nearest: 777 / 20 = 38.85 gives 39. This layout has no second area, so
    // f_num1 reads 0, which no earlier record holds, and its omission is the 7 records before;
    // f_aver would divide by a count of zero and raises.
    for (const getter_case& c : keno_cases)
        expect_getter(c);
}

// A worker thread that points work_dm at its own copy of the working table sees the same values.
TEST_F(indicators_test, a_thread_with_its_own_table_gets_the_same_values) {
    use_keno_history();
    t_s_dm copy;
    work_dm->copy_to(copy);
    work_dm->first(); // the shared table elsewhere: the worker must not read it
    int failures = 0;
    std::thread worker([&] {
        // Sets the pointer for this thread alone. The main thread's work_dm must go on naming the
        // shared table, which the last check confirms by finding it still on record 1.
        work_dm = &copy;
        copy.set_rec_no(8);
        for (const getter_case& c : keno_cases) {
            // Cases that raise are left out: an exception leaving a thread function ends the whole
            // program.
            if (c.expect.error != fault::none)
                continue;
            if (getter_named(c.name)(0) != c.expect.value)
                ++failures;
        }
    });
    worker.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(work_dm->rec_no(), 1);
}

// A small history under its own layout, the record to read, counted from 1 with the oldest draw
// first, and the getters to check there. The text in what labels a failure.
struct example {
    const char* what;
    kind_layout layout;
    std::vector<std::vector<int>> draws;
    int rec;
    std::vector<getter_case> cases;
};

// The fields are the count of main numbers, the count of second-area numbers, then lowest and
// highest of the main and of the second area. A layout without a second area has 0 in the second
// and the last two fields.
constexpr kind_layout one_of_80{1, 0, 1, 80, 0, 0};
constexpr kind_layout three_of_35{3, 0, 1, 35, 0, 0};
constexpr kind_layout four_of_35{4, 0, 1, 35, 0, 0};
constexpr kind_layout five_of_35{5, 0, 1, 35, 0, 0};
constexpr kind_layout three_of_0_9{3, 0, 0, 9, 0, 0};
constexpr kind_layout three_of_80{3, 0, 1, 80, 0, 0};
constexpr kind_layout ten_of_80{10, 0, 1, 80, 0, 0};
constexpr kind_layout eleven_of_80{11, 0, 1, 80, 0, 0};
constexpr kind_layout ssq_no_sub{6, 0, 1, 33, 0, 0};

// z_ac counts the different distances between any two numbers and takes off the number count less
// one: 1 2 4 8 has the distances 1 2 3 4 6 7, so 6 - 3 = 3. The remainders z_c3ys to z_c9ys read
// the tails as one decimal number: 11 22 33 gives 123, and 123 mod 7 = 4. Ten tails of 9 make
// 9999999999, which an int32_t cannot hold, yet the remainders must come out right.
const example examples[] = {
    {"one number",
     one_of_80,
     {{7}},
     1,
     {{"z_zdjj", 1},
      {"z_zxjj", 999},
      {"z_jjgs", 1},
      {"z_sd", 255},
      {"z_maxlh", 1},
      {"z_dxmj", 9},
      {"z_zxmj", 9},
      {"z_ac", 0},
      {"z_aver", 7},
      {"z_zjs", 7}}},
    {"ac of 1 2 3", three_of_35, {{1, 2, 3}}, 1, {{"z_ac", 0}, {"z_maxlh", 3}, {"z_lmzs", 2}}},
    {"ac of 1 2 4 8", four_of_35, {{1, 2, 4, 8}}, 1, {{"z_ac", 3}}},
    {"ac of 3 7 12 20 31", five_of_35, {{3, 7, 12, 20, 31}}, 1, {{"z_ac", 6}}},
    {"nearest the mean, earliest of a tie", four_of_35, {{2, 4, 6, 8}}, 1, {{"z_zjs", 4}, {"z_aver", 5}}},
    {"small, middle, large with three numbers",
     three_of_35,
     {{1, 9, 2}},
     1,
     {{"z_zxhm", 129}, {"z_dxhm", 192}, {"z_dds", 2}, {"z_dxmj", 8}, {"z_zxmj", 7}}},
    {"tails read as one number",
     three_of_35,
     {{11, 22, 33}},
     1,
     {{"z_c3ys", 0}, {"z_c4ys", 3}, {"z_c6ys", 3}, {"z_c7ys", 4}, {"z_c8ys", 3}, {"z_c9ys", 6}}},
    {"high tails are added, not the numbers",
     three_of_35,
     {{15, 27, 33}},
     1,
     {{"z_gwhe", 12}, {"z_gwgs", 2}, {"z_wh", 15}}},
    {"1 counts as prime, 0 does not",
     three_of_0_9,
     {{0, 1, 4}},
     1,
     {{"z_hshe", 4}, {"z_zshe", 1}, {"z_zsgs", 1}, {"z_zhlx", 0}, {"z_hhlx", 0}}},
    {"big numbers of 0..9 start at 6", three_of_0_9, {{5, 6, 9}}, 1, {{"z_dsgs", 2}}},
    {"big numbers of 1..80 start at 41",
     three_of_80,
     {{40, 41, 80}},
     1,
     {{"z_dsgs", 2}, {"z_dxqdshe", 121}, {"z_dxqxshe", 40}}},
    // is_yin_tail gives 1 for the tails 0 3 4 6 7; z_ymgs counts the others.
    {"numbers without a yin tail", three_of_35, {{1, 3, 10}}, 1, {{"z_ymgs", 1}}},
    // The tail remainders exist for any number count; the number itself does not.
    {"ten tails of 9 pass 32 bits",
     ten_of_80,
     {{9, 19, 29, 39, 49, 59, 69, 79, 9, 19}},
     1,
     {{"z_c3ys", 0},
      {"z_c4ys", 3},
      {"z_c6ys", 3},
      {"z_c7ys", 3},
      {"z_c8ys", 7},
      {"z_c9ys", 0},
      {"z_dxhm", fault::range}}},
    {"eleven numbers cannot be one decimal number",
     eleven_of_80,
     {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
     1,
     {{"z_dxhm", fault::range}, {"z_c9ys", 1}}},
    {"eleven tails with leading zeros",
     eleven_of_80,
     {{10, 20, 30, 40, 50, 60, 70, 80, 11, 12, 13}},
     1,
     {{"z_dxhm", fault::range}, {"z_c3ys", 0}, {"z_c4ys", 3}, {"z_c9ys", 6}}},
    {"a zero keeps the product in range",
     ten_of_80,
     {{0, 72, 73, 74, 75, 76, 77, 78, 79, 80}},
     1,
     {{"z_js", 0}}},
    {"against the previous draw",
     three_of_35,
     {{3, 10, 22}, {4, 10, 21}},
     2,
     {{"z_cmgs", 1},
      {"z_nmzs", 2},
      {"z_twycgs", 1},
      {"z_szycgs", 1},
      {"z_zxlgs", 1},
      {"z_yxlgs", 2},
      {"z_xlgs", 3},
      {"z_pd", 1}}},
    {"record 1 against itself",
     three_of_35,
     {{4, 5, 21}, {4, 10, 21}},
     1,
     {{"z_cmgs", 0},
      {"z_pd", 0},
      {"z_twycgs", 3},
      {"z_szycgs", 3},
      {"z_nmzs", 2},
      {"z_zxlgs", 1},
      {"z_yxlgs", 1},
      {"z_num1yl_toall", 0},
      {"z_num1wsyl_toall", 0},
      {"z_ylhz", 0},
      {"z_lwr_lmgs", 3},
      {"z_lwr_wmgs", 0},
      {"z_lwr_rmgs", 0},
      {"z_whlwr_lmgs_0", 3},
      {"z_whlwr_lmgs_1", 3}}},
    {"second-area spread",
     ssq_layout,
     {{1, 2, 3, 4, 5, 6, 5}, {1, 2, 3, 4, 5, 6, 9}},
     2,
     {{"f_pd", 4}, {"f_num1", 9}, {"z_num7", 9}, {"f_num1yl_toall", 1}, {"f_hz", 9}, {"f_aver", 9}}},
    {"no second area",
     ssq_no_sub,
     {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 7}},
     2,
     {{"f_pd", 0}, {"f_hz", 0}, {"f_num1yl_toall", 1}, {"f_aver", fault::float_divide}}},
    {"omission of new and repeated numbers",
     three_of_35,
     {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {1, 8, 20}},
     4,
     {{"z_num1yl_toall", 2},
      {"z_num2yl_toall", 0},
      {"z_num3yl_toall", 3},
      {"z_ylhz", 5},
      {"z_num1wsyl_toall", 2},
      {"z_num3wsyl_toall", 3},
      {"z_cmgs", 1}}},
    // Windows of 3 periods, cold up to 1, hot from 3.
    {"cold, warm and hot",
     three_of_35,
     {{1, 2, 11}, {1, 3, 12}, {1, 2, 13}, {1, 2, 5}, {1, 2, 3}},
     5,
     {{"z_lwr_lmgs", 1},
      {"z_lwr_wmgs", 1},
      {"z_lwr_rmgs", 1},
      {"z_whlwr_lmgs_0", 0},
      {"z_whlwr_wmgs_0", 1},
      {"z_whlwr_rmgs_0", 2},
      {"z_whlwr_lmgs_1", 0},
      {"z_whlwr_wmgs_1", 1},
      {"z_whlwr_rmgs_1", 2}}},
};

TEST_F(indicators_test, worked_examples) {
    // One setting serves all examples. On record 1 there is no earlier draw to count, so
    // z_lwr_lmgs calls all three numbers cold.
    set_lwr(3, 1, 3, 3, 1, 3);
    for (const example& e : examples) {
        SCOPED_TRACE(e.what);
        // Each example replaces layout and history of the one before; results depend on the
        // layout's limits, for instance where big numbers start.
        use_layout(e.layout);
        fill_work_dm(e.draws);
        work_dm->set_rec_no(e.rec);
        for (const getter_case& c : e.cases)
            expect_getter(c);
    }
}

TEST_F(indicators_test, names_outside_the_table_get_the_unknown_getter) {
    use_two_area_history();
    // The lookup is exact: other case, a trailing blank and an empty name miss, as does z_num21
    // after the last z_num20. f_hz, f_pd and z_3fq_1qgs exist as getters but are not names of the
    // formula language.
    for (const char* name : {"Z_HZ", "z_hz ", "", "z_num21", "f_hz", "f_pd", "z_3fq_1qgs", "zb_ylz"}) {
        EXPECT_EQ(find_zb_getter(name), zb_unknown) << name;
    }
    EXPECT_EQ(zb_unknown(0), ZB_UNKNOWN_VALUE);
    EXPECT_EQ(find_zb_getter("z_hz"), z_hz);
}

TEST_F(indicators_test, name_table_follows_the_compiler_order) {
    // These spot checks pin positions, so a name inserted in the middle shifts the later ones and
    // fails. Index 22 for z_hz leaves 2 to 21 for the twenty z_num names.
    EXPECT_STREQ(zb_names[0].name, "zqs");
    EXPECT_STREQ(zb_names[1].name, "jgf");
    EXPECT_STREQ(zb_names[22].name, "z_hz");
    EXPECT_STREQ(zb_names[49].name, "test");
    EXPECT_STREQ(zb_names[117].name, "f_num1yl_toall");
    EXPECT_STREQ(zb_names[133].name, "f_num1");
    EXPECT_STREQ(zb_names[134].name, "f_num2");
    std::set<zb_getter> getters;
    for (const zb_name_entry& e : zb_names) {
        EXPECT_EQ(find_zb_getter(e.name), e.getter) << e.name;
        getters.insert(e.getter);
    }
    // As many different getters as names means no two names share one, which a copied table row
    // would break.
    EXPECT_EQ(getters.size(), size_t(ZB_NAME_COUNT));
    EXPECT_EQ(jgf(0), JGF_VALUE);
}

TEST(number_class_test, primes_and_yin_tails) {
    // The composites here are 4, 9, 80, 255 = 3 * 5 * 17 and 65535 = 3 * 5 * 17 * 257; 0 and
    // negative numbers are not prime either, while 1 counts as prime.
    const std::pair<int32_t, int32_t> primes[] = {{-7, 0},  {0, 0},   {1, 1},     {2, 1},
                                                  {4, 0},   {9, 0},   {79, 1},    {80, 0},
                                                  {255, 0}, {257, 1}, {65535, 0}, {65537, 1}};
    for (auto [n, want] : primes)
        EXPECT_EQ(is_prime(n), want) << n;
    const int32_t yin[] = {1, 0, 0, 1, 1, 0, 1, 1, 0, 0};
    // Forty numbers run through each tail four times, so a tens digit that influenced the result
    // would show: 13 has to give the same as 3.
    for (int32_t n = 0; n < 40; ++n)
        EXPECT_EQ(is_yin_tail(n), yin[n % 10]) << n;
}

// Whichever way the cursor reached a record (fresh, or by a clamped move that raised a flag),
// every getter gives the fresh value and leaves cursor, flags and state as they were.
TEST_F(indicators_test, getters_leave_cursor_flags_and_state_as_found) {
    use_two_area_history();
    std::vector<getter_case> cases = two_area_cases;
    const std::function<void()> arrivals[] = {
        [] { work_dm->set_rec_no(1); },
        [] { work_dm->set_rec_no(2), work_dm->move_by(-5); }, // record 1, begin flag raised
        [] { work_dm->set_rec_no(1), work_dm->prior(); },     // record 1, begin flag raised
        [] { work_dm->set_rec_no(4); },
        [] { work_dm->set_rec_no(2), work_dm->move_by(9); }, // last record, end flag raised
        [] { work_dm->last(), work_dm->next(); },            // last record, end flag raised
        [] { work_dm->set_rec_no(3), work_dm->set_key(); },  // key-search state
    };
    for (int a = 0; a < int(std::size(arrivals)); ++a) {
        SCOPED_TRACE(a);
        for (const getter_case& c : two_area_cases) {
            zb_getter g = getter_named(c.name);
            arrivals[a]();
            const cursor_state before = cursor_now();
            const int32_t rec = before.rec;
            int32_t value = g(0);
            EXPECT_EQ(cursor_now(), before) << c.name;
            work_dm->set_rec_no(rec);
            EXPECT_EQ(g(0), value) << c.name;
            for (auto amplitude : {zb_ylz, zb_ylz_zf, zb_zf}) {
                // The positioning by set_rec_no above may have changed the flags or the state, so
                // the arrival is repeated for each wrapper to make before comparable. The wrapped
                // values are ignored here.
                arrivals[a]();
                amplitude(0, g);
                EXPECT_EQ(cursor_now(), before) << c.name;
            }
        }
    }
}

TEST_F(indicators_test, omission_and_amplitude_of_any_getter) {
    use_layout(three_of_35);
    // z_hz: 6, 15, 24, 15, 6, 30
    fill_work_dm({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {4, 5, 6}, {1, 2, 3}, {9, 10, 11}});
    struct row {
        int rec;
        int32_t ylz, ylz_zf, zf;
    };
    // zf is the distance between this record's value and the previous one, and ylz_zf the distance
    // between their omissions, both without sign: record 5 passes over 3 records and record 4 over
    // 1, so 3 - 1 = 2, while the drop from 2 to 1 on record 4 gives 1.
    const row rows[] = {
        {1, 0, 0, 6},  // nothing before: 0, amplitude against 0
        {2, 1, 1, 9},  // 15 never before: r - 1 = 1
        {3, 2, 1, 9},  // 24 never before
        {4, 1, 1, 9},  // 15 two records back: one passed over
        {5, 3, 2, 9},  // 6 on record 1
        {6, 5, 2, 24}, // 30 never before
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.rec);
        work_dm->set_rec_no(r.rec);
        EXPECT_EQ(zb_ylz(0, z_hz), r.ylz);
        EXPECT_EQ(zb_ylz_zf(0, z_hz), r.ylz_zf);
        EXPECT_EQ(zb_zf(0, z_hz), r.zf);
        EXPECT_EQ(call_zb_getter(z_hz, 0), z_hz(0));
    }
    // The previous record already holds the value: omission 0.
    fill_work_dm({{1, 2, 3}, {3, 2, 1}});
    // The two draws differ in order but both sum to 6; the getter's value is what is compared, not
    // the draw.
    work_dm->set_rec_no(2);
    EXPECT_EQ(zb_ylz(0, z_hz), 0);
    EXPECT_EQ(zb_ylz_zf(0, z_hz), 0);
}

// An error inside a nested getter still puts the cursor back.
TEST_F(indicators_test, cursor_is_restored_when_a_getter_raises) {
    use_layout(keno_layout);
    fill_work_dm_from_csv("kl8/kuaile8.csv", 5);
    work_dm->set_rec_no(4);
    const cursor_state before = cursor_now();
    // Twenty different numbers multiply to at least 20!, far beyond 32 bits, so z_js raises on
    // whichever record zb_ylz asks first. The error passes through zb_ylz, which must undo its own
    // moves on that way out too.
    EXPECT_THROW(zb_ylz(0, z_js), int_overflow_error);
    EXPECT_EQ(cursor_now(), before);
    EXPECT_THROW(zb_zf(0, z_dxhm), range_error);
    EXPECT_EQ(cursor_now(), before);
}

} // namespace
