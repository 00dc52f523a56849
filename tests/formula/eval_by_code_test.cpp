/*
 * Checks the evaluator that turns an indicator code, given as text, into a value for the current
 * record of work_dm. One test sweeps the exact codes over two real histories and compares each
 * result with the getter or transform that defines it. The other tests use four small draws whose
 * results can be worked out by hand, and cover unknown codes, codes with parameters, and
 * parameters that fail to convert or fit. Everything goes through the global work_dm and the
 * active layout, so each test sets the layout and fills the records before it evaluates anything.
 */
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/globals.h"
#include "formula/indicators/zb_getters.h"
#include "formula/interpreter/eval_by_code.h"
#include "formula_support.h"
#include "history_fixture.h"

namespace {

// Pairs a code with the function that must give the same value, so the evaluator is compared with
// the getter itself and not with stored numbers.
struct getter_code {
    std::string code;
    zb_getter getter;
};

// The exact codes that stand for a getter of the same name.
std::vector<getter_code> getter_codes() {
    // A getter listed under the wrong name would make the sweep compare two different indicators,
    // so both halves of a row have to be changed together.
    std::vector<getter_code> codes = {{"z_num1", z_num1},
                                      {"z_num2", z_num2},
                                      {"z_num3", z_num3},
                                      {"z_num4", z_num4},
                                      {"z_num5", z_num5},
                                      {"z_num6", z_num6},
                                      {"z_num7", z_num7},
                                      {"z_num8", z_num8},
                                      {"z_num9", z_num9},
                                      {"z_num10", z_num10},
                                      {"z_num11", z_num11},
                                      {"z_num12", z_num12},
                                      {"z_num13", z_num13},
                                      {"z_num14", z_num14},
                                      {"z_num15", z_num15},
                                      {"z_num16", z_num16},
                                      {"z_num17", z_num17},
                                      {"z_num18", z_num18},
                                      {"z_num19", z_num19},
                                      {"z_num20", z_num20},
                                      // sums
                                      {"z_hz", z_hz},
                                      {"z_hw", z_hw},
                                      {"z_wh", z_wh},
                                      {"z_jshe", z_jshe},
                                      {"z_oshe", z_oshe},
                                      {"z_zshe", z_zshe},
                                      {"z_hshe", z_hshe},
                                      {"z_dxqdshe", z_dxqdshe},
                                      {"z_dxqxshe", z_dxqxshe},
                                      {"z_dzxqdshe", z_dzxqdshe},
                                      {"z_dzxqzshe", z_dzxqzshe},
                                      {"z_dzxqxshe", z_dzxqxshe},
                                      {"z_c3yshe", z_c3yshe},
                                      {"z_c4yshe", z_c4yshe},
                                      {"z_c5yshe", z_c5yshe},
                                      {"z_0lhe", z_0lhe},
                                      {"z_1lhe", z_1lhe},
                                      {"z_2lhe", z_2lhe},
                                      {"z_gwhe", z_gwhe},
                                      {"z_xjhe", z_xjhe},
                                      {"z_djhe", z_djhe},
                                      {"z_xohe", z_xohe},
                                      {"z_dohe", z_dohe},
                                      {"z_xzhe", z_xzhe},
                                      {"z_dzhe", z_dzhe},
                                      {"z_xhhe", z_xhhe},
                                      {"z_dhhe", z_dhhe},
                                      // shape and counts
                                      {"z_pd", z_pd},
                                      {"z_sd", z_sd},
                                      {"z_aver", z_aver},
                                      {"z_dsgs", z_dsgs},
                                      {"z_jsgs", z_jsgs},
                                      {"z_zsgs", z_zsgs},
                                      {"z_cmgs", z_cmgs},
                                      {"z_lmzs", z_lmzs},
                                      {"z_nmzs", z_nmzs},
                                      {"z_wzgs", z_wzgs},
                                      {"z_ac", z_ac},
                                      {"z_zdjj", z_zdjj},
                                      {"z_zxjj", z_zxjj},
                                      {"z_jjgs", z_jjgs},
                                      {"z_gwgs", z_gwgs},
                                      {"z_jhlx", z_jhlx},
                                      {"z_ohlx", z_ohlx},
                                      {"z_zhlx", z_zhlx},
                                      {"z_hhlx", z_hhlx},
                                      {"z_maxlh", z_maxlh},
                                      {"z_c3y0", z_c3y0},
                                      {"z_c3y1", z_c3y1},
                                      {"z_c3y2", z_c3y2},
                                      {"z_c4y0", z_c4y0},
                                      {"z_c4y1", z_c4y1},
                                      {"z_c4y2", z_c4y2},
                                      {"z_c4y3", z_c4y3},
                                      {"z_c5y0", z_c5y0},
                                      {"z_c5y1", z_c5y1},
                                      {"z_c5y2", z_c5y2},
                                      {"z_c5y3", z_c5y3},
                                      {"z_c5y4", z_c5y4},
                                      {"z_lwr_lmgs", z_lwr_lmgs},
                                      {"z_lwr_wmgs", z_lwr_wmgs},
                                      {"z_lwr_rmgs", z_lwr_rmgs},
                                      {"z_whlwr_lmgs_0", z_whlwr_lmgs_0},
                                      {"z_whlwr_wmgs_0", z_whlwr_wmgs_0},
                                      {"z_whlwr_rmgs_0", z_whlwr_rmgs_0},
                                      {"z_whlwr_lmgs_1", z_whlwr_lmgs_1},
                                      {"z_whlwr_wmgs_1", z_whlwr_wmgs_1},
                                      {"z_whlwr_rmgs_1", z_whlwr_rmgs_1},
                                      {"z_3fq_1qgs", z_3fq_1qgs},
                                      {"z_3fq_2qgs", z_3fq_2qgs},
                                      {"z_3fq_3qgs", z_3fq_3qgs},
                                      // omission sum, whole-history omissions, second area
                                      {"z_ylhz", z_ylhz},
                                      {"z_num1yl_toall", z_num1yl_toall},
                                      {"z_num2yl_toall", z_num2yl_toall},
                                      {"z_num3yl_toall", z_num3yl_toall},
                                      {"z_num4yl_toall", z_num4yl_toall},
                                      {"z_num5yl_toall", z_num5yl_toall},
                                      {"z_num6yl_toall", z_num6yl_toall},
                                      {"z_num7yl_toall", z_num7yl_toall},
                                      {"f_num1", f_num1},
                                      {"f_num2", f_num2},
                                      {"f_aver", f_aver},
                                      {"f_pd", f_pd},
                                      {"f_hz", f_hz},
                                      {"f_cz", f_cz}};
    return codes;
}

// Codes built on a getter by a history transform.
struct transformed_code {
    // The expected value is a callable because it depends on the record that is current when it is
    // called; the sweep calls it again for each record and history.
    std::string code;
    std::function<int32_t()> expected;
};

std::vector<transformed_code> transformed_codes() {
    // Each stem yields three codes, with the suffixes yl, ylzf and zf, so these 15 stems give 45
    // codes. Adding a stem here raises the total that the sweep asserts by three.
    const std::pair<const char*, zb_getter> stems[] = {
        {"z_num1", z_num1}, {"z_num2", z_num2}, {"z_num3", z_num3}, {"z_num4", z_num4}, {"z_num5", z_num5},
        {"z_num6", z_num6}, {"z_num7", z_num7}, {"z_pd", z_pd},     {"z_sd", z_sd},     {"z_aver", z_aver},
        {"z_hz", z_hz},     {"z_wh", z_wh},     {"z_hw", z_hw},     {"f_num1", f_num1}, {"f_num2", f_num2}};
    std::vector<transformed_code> codes;
    for (const auto& [stem, g] : stems) {
        // The lambdas below hold their own copy of the getter, because the returned codes outlive
        // both the loop and the local stems array.
        zb_getter getter = g;
        codes.push_back({std::string(stem) + "yl", [getter] { return zb_ylz(0, getter); }});
        codes.push_back({std::string(stem) + "ylzf", [getter] { return zb_ylz_zf(0, getter); }});
        codes.push_back({std::string(stem) + "zf", [getter] { return zb_zf(0, getter); }});
    }
    // Only the zf form of z_ylhz is listed, so it stands outside the stem loop.
    codes.push_back({"z_ylhzzf", [] { return zb_zf(0, z_ylhz); }});
    // Reads the record that is current at call time. The lambda is copied into each code below, so
    // nothing refers to this local after the return.
    auto field = [](int i) { return work_dm->field(i); };
    // Field 23 is no drawn number: the sweep writes rec * 3 into it, while the hand-made draws
    // further down leave it unset and read 0.
    codes.push_back({"test", [=] { return field(23); }});
    // The first digit is always the larger one, which gives 21 pairs from 21 to 76. For "xc52" the
    // expected value is field 5 minus field 2, with its sign kept.
    for (int i = 2; i <= 7; ++i)
        for (int j = 1; j < i; ++j) {
            std::string pair = std::to_string(i) + std::to_string(j);
            codes.push_back({"xh" + pair, [=] { return field(i) + field(j); }});
            codes.push_back({"xc" + pair, [=] { return field(i) - field(j); }});
        }
    // The last digit of a field: 22 gives 2.
    for (int k = 1; k <= 7; ++k)
        codes.push_back({"z_num" + std::to_string(k) + "_w", [=] { return field(k) % 10; }});
    return codes;
}

// Compares results only with the definitions, so it shows that the evaluator agrees with the
// getters, not that the getters are right; the hand-worked cases below cover some of those.
TEST(eval_by_code, every_exact_code_on_keno_and_two_area_draws) {
    auto getters = getter_codes();
    auto transformed = transformed_codes();
    std::set<std::string> all;
    for (const auto& c : getters)
        all.insert(c.code);
    for (const auto& c : transformed)
        all.insert(c.code);
    // A set drops duplicates, so this total also proves that no code is listed twice: 105 getter
    // codes plus 96 transformed ones (45 + 1 + 1 + 42 + 7). It has to be updated whenever a list
    // changes.
    ASSERT_EQ(all.size(), 201u);

    struct history {
        kind_layout layout;
        const char* csv;
    };
    for (const history& h :
         {history{keno_layout, "kl8/kuaile8.csv"}, history{dlt_layout, "dlt/daletou.csv"}}) {
        // The layout goes in before the rows of its own history, and both are replaced for the
        // second pass, so no draw of the first history is judged under the second layout.
        use_layout(h.layout);
        fill_work_dm_from_csv(h.csv, 40);
        // A value column for "test".
        for (int rec = 1; rec <= 40; ++rec) {
            // set_field acts on the current record, so each record is selected and put into edit
            // mode before its value is written.
            work_dm->set_rec_no(rec);
            work_dm->edit();
            work_dm->set_field(23, rec * 3);
        }
        // The code gives what its definition gives, or raises where the definition raises (f_aver
        // without a second area).
        auto check = [&](const std::string& code, int rec, const std::function<int32_t()>& expected) {
            work_dm->set_rec_no(rec);
            int32_t want = 0;
            try {
                want = expected();
            } catch (const engine_error&) {
                // The failed definition may have left another record current, so the record is
                // selected again before the code is tried. The throw check accepts engine_error
                // and types derived from it, so the exact type is not compared.
                work_dm->set_rec_no(rec);
                EXPECT_THROW(eval_indicator_by_name(0, code), engine_error) << h.csv << " " << code;
                return;
            }
            EXPECT_EQ(code_at(code, rec), want) << h.csv << " " << code << " @" << rec;
        };
        // Record 1 has no earlier draw and record 40 is the last one, so the transforms that look
        // back are tried both with no history and with the longest one.
        for (int rec : {1, 2, 25, 40}) {
            for (const auto& c : getters)
                check(c.code, rec, [&] { return c.getter(0); });
            for (const auto& c : transformed)
                check(c.code, rec, c.expected);
        }
    }
}

// Each row holds five numbers of the first area followed by two of the second. Fields 1 to 7 run
// across both, so z_num6 reads the first number of the second area, while z_hz adds up only the
// first five. The expected values in the tests below are tied to these rows.
class eval_by_code_dlt : public ::testing::Test {
protected:
    void SetUp() override {
        use_layout(dlt_layout);
        // Draw order kept: the second number of record 2 is below the first.
        fill_work_dm({{3, 10, 22, 30, 35, 2, 7},
                      {14, 10, 21, 30, 33, 3, 7},
                      {1, 4, 22, 25, 35, 2, 11},
                      {5, 10, 22, 28, 34, 3, 12}});
    }
};

// Signs, missing history and repeated values are all covered by the same four rows, so a changed
// number in the fixture can shift several of these expectations at once.
TEST_F(eval_by_code_dlt, values_by_hand) {
    struct hand_case {
        const char* code;
        int rec;
        int32_t value;
    };
    // The sums z_hz of the four records are 100, 108, 87 and 99. At record 4 the sum 99 has not
    // occurred before, so z_hzyl counts all 3 earlier records, and z_hzzf is the distance from 87,
    // which is 12. Record 1 has no predecessor and gives its full 100. The count at record 3 was
    // 2, so z_hzylzf gives 3 - 2 = 1. For f_num1yl, the 3 of record 4 last came in record 2, with
    // one draw between. xc21 keeps its sign: 10 - 14 = -4 at record 2.
    const hand_case cases[] = {
        {"xh21", 4, 15},    {"xc21", 4, 5},      {"xc21", 2, -4},    {"xc71", 4, 7},     {"xh76", 4, 15},
        {"z_num3_w", 4, 2}, {"z_num7_w", 3, 1},  {"test", 4, 0},     {"z_hz", 4, 99},    {"z_hzyl", 4, 3},
        {"z_hzzf", 4, 12},  {"z_hzzf", 1, 100},  {"z_hzylzf", 4, 1}, {"f_num1yl", 4, 1}, {"z_num2yl", 4, 1},
        {"z_num3yl", 4, 0}, {"z_num1zf", 3, 13}, {"f_num2", 4, 12},  {"f_hz", 4, 15},    {"z_num6", 4, 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(code_at(c.code, c.rec), c.value) << c.code << " @" << c.rec;
}

// An unknown code is answered with a marker value and not an exception, so a caller has to compare
// with ZB_CODE_UNKNOWN to tell it from a result.
TEST_F(eval_by_code_dlt, codes_that_match_nothing_give_minus_999) {
    // The first row holds near misses: matching is exact in case and blanks, z_num stops at 20,
    // and the pair codes need fields up to 7 with the larger digit first, so "xh81" and "xc12"
    // match nothing.
    const char* codes[] = {"", "Z_HZ", " z_hz", "z_hz ", "z_num21", "xh81", "xc12",
                           // names of the formula parser that are no codes here
                           "zqs", "jgf", "z_dxhm", "z_zxhm", "z_kd", "z_c3ys", "z_c6ys", "z_zds", "z_zxs",
                           "z_zjs", "z_ymgs", "z_twycgs", "z_szycgs", "z_dxmj", "z_zxmj", "z_dds", "z_xlgs",
                           "z_zxlgs", "z_yxlgs", "z_js", "z_wjh", "z_fwjh", "z_jwh", "f_num1yl_toall",
                           "f_num2yl_toall", "z_num1wsyl_toall", "z_num7wsyl_toall",
                           // catalogue codes that are no codes here
                           "xh21zf", "z_jshezf", "z_aczf", "f_hzzf", "f_sd"};
    for (const char* code : codes)
        EXPECT_EQ(code_at(code, 4), ZB_CODE_UNKNOWN) << code;
}

// Unlike the exact codes, a parameterised name is found inside a longer text, so whatever stands
// before it does not matter.
TEST_F(eval_by_code_dlt, a_parameterised_name_anywhere_decides) {
    // Differences at record 4 (5 10 22 28 34): 5 17 23 29 12 18 24 6 12 6.
    EXPECT_EQ(code_at("c_cz_6", 4), 2);
    EXPECT_EQ(code_at("abc_cz_6", 4), 2);
    EXPECT_EQ(code_at("c_cz-6", 4), 2); // the character after the name is not looked at
    EXPECT_EQ(code_at("c_fq_0_3_2", 4), 1);
    EXPECT_EQ(code_at("c_2zbzh_z_num1|z_num2:0", 4), 2);
}

// Two failures are kept apart: text that is no number, or the wrong number of parts, gives a
// convert fault, while a number that is too large or too small gives a range fault.
TEST_F(eval_by_code_dlt, parameters_that_do_not_convert_or_fit_raise) {
    // One character after the name is skipped unread, so "c_cz7" loses its 7 and leaves an empty
    // parameter, just like "c_cz_". The c_ylz rows have one part too few, one too many and an
    // empty one in the middle. In the range rows 256 is the first value that does not fit a byte,
    // while 81 and 161 would fit and are refused by a tighter limit of the indicator.
    expect_codes_at(4, {
                           {"c_cz7", fault::convert},
                           {"c_cz_", fault::convert},
                           {"c_cz", fault::convert},
                           {"c_cz_x", fault::convert},
                           {"c_ylz_0_1", fault::convert},
                           {"c_ylz_0_1_2_3", fault::convert},
                           {"c_ylz_0__2", fault::convert},
                           {"c_ys_0_3", fault::convert},
                           {"c_2zbzh_z_num1|z_num2", fault::convert},   // no ":" leaves the type empty
                           {"c_2zbzh_c_cz_3|z_num1:0", fault::convert}, // read as c_cz with the text after it
                           {"c_zhfx_z_num1|z_num2:", fault::convert},
                           {"c_cz_300", fault::range},
                           {"c_cz_81", fault::range},
                           {"c_hz_161", fault::range},
                           {"c_xw_cz_81", fault::range},
                           {"c_ylz_256_0_1", fault::range},
                           {"c_gqch_256_0_1", fault::range},
                           {"c_same_0_3_256", fault::range},
                           {"c_same_300_3_1", fault::range}, // x is never read but must still fit a byte
                           {"c_2zbzh_z_num1|z_num2:256", fault::range},
                           {"c_cz_-1", fault::range},
                       });
}

// The counterpart of the range faults above: 1000 does not fit a byte either, yet in these
// positions it gives a result. Narrowing such a parameter to a byte would break these codes.
TEST_F(eval_by_code_dlt, parameters_beyond_a_byte_where_any_integer_is_allowed) {
    EXPECT_EQ(code_at("c_gqch_0_0_1000", 4), 2);
    EXPECT_EQ(code_at("c_twyc_0_0_1000", 4), code_at("c_twyc_0_0_2", 4)); // both compare with record 1
    EXPECT_EQ(code_at("c_lwr_1000_0_0", 4), 3);
    EXPECT_EQ(code_at("c_same_0_1000_1", 4), 3);
}

TEST_F(eval_by_code_dlt, formula_counts_of_c_zhfx) {
    // The text starts with one formula and the loop adds 19, which makes 20, the largest number
    // accepted; the case below adds one more and must raise.
    std::string twenty = "c_zhfx_z_num1";
    for (int i = 2; i <= 20; ++i)
        twenty += "|z_num1";
    EXPECT_EQ(code_at(twenty + ":27", 4), 100);
    // The evaluator is called directly here, so the record is set by hand. This also gives the
    // last check a known start: after the exception record 4 must still be the current one.
    work_dm->set_rec_no(4);
    EXPECT_THROW(eval_indicator_by_name(0, twenty + "|z_num1:27"), range_error);
    EXPECT_EQ(work_dm->rec_no(), 4);
}

} // namespace
