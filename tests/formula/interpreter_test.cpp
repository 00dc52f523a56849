/*
 * Checks the formula text interpreter end to end: arithmetic, function calls, period offsets,
 * failures and raised errors, then the omission routines that take a formula as text and two
 * helpers for custom formula text. Most cases are tables of text and expected result, run through
 * read_at, which places the shared work_dm cursor on a record, evaluates, and expects the cursor
 * back there. Expected numbers therefore depend on the history loaded beforehand and on the record
 * chosen. The tests keep two kinds of failure apart: evaluate returning false with a message, and
 * an exception reaching the caller.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/globals.h"
#include "formula/globals.h"
#include "formula/indicators/zb_getters.h"
#include "formula/interpreter/interpreter.h"
#include "history_fixture.h"
#include "test_env.h"

namespace {

// Outcome of one evaluation. The message means something only when ok is false, because a reused
// interpreter keeps the text of an earlier failure.
struct reading {
    bool ok;
    int32_t value;
    std::string message;
};

// Reads text with a fresh interpreter at record rec and checks that the cursor is back there.
reading read_at(const std::string& text, int rec, tgs& interp) {
    work_dm->set_rec_no(rec);
    // An unlikely start value, so a text that leaves the output unwritten shows up as a wrong
    // value rather than a plausible 0.
    int32_t v = -12345;
    bool ok = interp.evaluate(text, v);
    // EXPECT rather than ASSERT: this function returns a value, and gtest's fatal assertions only
    // compile in functions returning void.
    EXPECT_EQ(work_dm->rec_no(), rec) << "cursor moved by " << text;
    return {ok, v, interp.message};
}

// A new interpreter per call keeps the message of one table row from leaking into the next.
reading read_at(const std::string& text, int rec) {
    tgs interp;
    return read_at(text, rec, interp);
}

// Reloads the same four draws before each test. On them z_hz is 100, 98, 87 and 99 at records 1 to
// 4, which is where most expected values below come from.
class interpreter : public ::testing::Test {
protected:
    void SetUp() override { use_four_dlt_draws(); }
};

struct value_case {
    const char* text;
    int32_t value;
};

// Operators apply in reading order: 1+2*3 is (1+2)*3 = 9, and 0-7/2 is -7/2 = -3, truncated toward
// zero. The ! operator takes the right side off repeatedly while the value exceeds it, so 7!3 goes
// 7, 4, 1 but 6!3 stops at 3, not 0. Reading ends without failure at a space (12 34 gives 12), and
// groups still open at the end are accepted. Names are case sensitive: Z_HZ succeeds with -999.
TEST_F(interpreter, reads_left_to_right_without_precedence) {
    const value_case cases[] = {
        {"1+2*3", 9},        {"1+(2*3)", 7},  {"2*(1+2)", 6},
        {"10-4-3", 3},       {"7/2", 3},      {"0-7/2", -3},
        {"0-7%2", -1},       {"7!3", 1},      {"6!3", 3},
        {"0!3", 0},          {"12!5", 2},     {"3&0", 0},
        {"3&2", 1},          {"3#0", 1},      {"0#0", 0},
        {"5>3", 1},          {"3>5", 0},      {"3<5", 1},
        {"4=4", 1},          {"4=5", 0},      {"12 34", 12},
        {"(1+2)*(3+4)", 21}, {"((2))", 2},    {"(1+2", 3},
        {"(1+2)3", 3},       {"(1+(2", 2},    {"abs(0-5)", 5},
        {"abs(5)+1", 6},     {"abs(1) x", 1}, {"z_hz", 99},
        {"z_hz+1", 100},     {"(z_hz)", 99},  {"f_num1+f_num2", 15},
        {"Z_HZ", -999},      {"z_hz 5", 99},
    };
    for (const auto& c : cases) {
        reading r = read_at(c.text, 4);
        EXPECT_TRUE(r.ok) << c.text << ": " << r.message;
        EXPECT_EQ(r.value, c.value) << c.text;
    }
}

// Subtracting zero or a negative number would never bring the value down, so these inputs must
// return the left side instead of looping. A left side already below the right one, such as -5!3,
// also stays as it is.
TEST_F(interpreter, reduction_by_zero_or_less_ends_and_keeps_the_value) {
    const value_case cases[] = {{"5!0", 5}, {"0!0", 0}, {"5!(0-2)", 5}, {"(0-5)!3", -5}};
    for (const auto& c : cases) {
        reading r = read_at(c.text, 4);
        EXPECT_TRUE(r.ok) << c.text;
        EXPECT_EQ(r.value, c.value) << c.text;
    }
}

// With an even count mid takes the lower of the two middle values, so mid(1,9) is 1. ref counts
// records back and stops at the first one: ref(z_hz,9) from record 4 gives record 1's 100. Nested
// refs add up, 1+1 reaching record 2 and its 98.
TEST_F(interpreter, functions) {
    const value_case cases[] = {
        {"max(1,2)", 2},
        {"max(0-5,0-7)", -5},
        {"min(1000000,2000000)", 1000000},
        {"min(3)", 3},
        {"max(max(5,1),2)", 5},
        {"min(7,max(1,2),9)", 2},
        {"mid(1,2,9)", 2},
        {"mid(1,9)", 1},
        {"mid(4)", 4},
        {"if(0,5,7)", 7},
        {"if(1,5,7)", 5},
        {"if(z_hz>90,1,2)", 1},
        {"if(1,abs(0-3),7)+1", 4},
        {"ref(z_hz,1)", 87},
        {"ref(z_hz,2)", 98},
        {"ref(z_hz,9)", 100},
        {"ref(z_hz,0)", 99},
        {"ref(ref(z_hz,1),1)", 98},
        {"getzb(z_hz)", 99},
        {"getzb(z_num1)*2", 10},
        {"getzf(z_hz)", 12},
        {"getylz(z_hz)", 3},
        {"getylzzf(z_hz)", 1},
        {"max(1,2)+max(3,4)", 6},
    };
    for (const auto& c : cases) {
        reading r = read_at(c.text, 4);
        EXPECT_TRUE(r.ok) << c.text << ": " << r.message;
        EXPECT_EQ(r.value, c.value) << c.text;
    }
}

// An offset covers only the operand right after it: [-1]z_hz+z_hz is 87+99 = 186. Before a
// function call it covers the whole call, arguments included. Going back past the first record
// stops there, so [-9] reads the same 100 as [-3].
TEST_F(interpreter, period_offsets_read_other_records_and_come_back) {
    const value_case cases[] = {
        {"[-1]z_hz", 87},       {"[-3]z_hz", 100},     {"[-9]z_hz", 100},  {"[0]z_hz", 99},
        {"[-1]z_hz+z_hz", 186}, {"z_hz-[-1]z_hz", 12}, {"[-1]f_num2", 11}, {"[-2]max(z_hz,1)", 98},
    };
    for (const auto& c : cases) {
        reading r = read_at(c.text, 4);
        EXPECT_TRUE(r.ok) << c.text << ": " << r.message;
        EXPECT_EQ(r.value, c.value) << c.text;
    }
    // Positive offsets look forward, with or without the plus sign: from record 2 they reach
    // record 3 and its 87.
    EXPECT_EQ(read_at("[1]z_hz", 2).value, 87);
    EXPECT_EQ(read_at("[+1]z_hz", 2).value, 87);
}

struct failure_case {
    const char* text;
    const char* message;
};

TEST_F(interpreter, failures_carry_their_reason) {
    // Messages are compared whole, so punctuation counts: the unmatched [ message uses full-width
    // quotation marks while the others use ASCII ones. For an unknown function the name from the
    // text is put in front.
    const failure_case cases[] = {
        {"1.5", "数值型数据不能是字符，或者指标名开头不能是数字"},
        {"1a", "数值型数据不能是字符，或者指标名开头不能是数字"},
        {"1+", "运算符号后只能接指标或数据或括号"},
        {"1+)", "运算符号后只能接指标或数据或括号"},
        {"1+-2", "运算符号后只能接指标或数据或括号"},
        {"(", "\"(\"后应接数据或指标"},
        {"()", "\"(\"后应接数据或指标"},
        {"1)", "括号不匹配或位置不当"},
        {"(1))", "括号不匹配或位置不当"},
        {"[-1", "＂[＂没有＂]＂匹配"},
        {"[-1x]z_hz", "＂[＂没有＂]＂匹配"},
        {"foo(1)", "foo函数不存在"},
        {"MAX(1,2)", "MAX函数不存在"},
        {"max(1,2", "函数体不正确,括号不匹配"},
        {"abs(1)x", "函数体后只能接运算符或括号"},
        {"abs(1)(2)", "函数体后只能接运算符或括号"},
        // failures after a period offset still leave the cursor on its record (read_at checks)
        {"[-1]max(1,2", "函数体不正确,括号不匹配"},
        {"[-2]foo(1)", "foo函数不存在"},
    };
    for (const auto& c : cases) {
        reading r = read_at(c.text, 4);
        EXPECT_FALSE(r.ok) << c.text;
        EXPECT_EQ(r.message, c.message) << c.text;
    }
}

// The output holds what was computed before the fault: 3+4+ has already reached 7 when the missing
// operand is found. Callers must look at the returned bool, since the value alone looks valid.
TEST_F(interpreter, failure_gives_the_partial_value) {
    EXPECT_EQ(read_at("3+4+", 4).value, 7);
    EXPECT_EQ(read_at("1)", 4).value, 1);
}

TEST_F(interpreter, empty_text_leaves_the_value_untouched) {
    tgs interp;
    int32_t v = 42;
    EXPECT_FALSE(interp.evaluate("", v));
    EXPECT_EQ(v, 42);
    EXPECT_EQ(interp.message, "你还未输入公式");
}

TEST_F(interpreter, a_bad_first_character_fails_without_a_new_message) {
    tgs interp;
    // Plants a known message, so the checks below can tell an untouched message from a newly
    // written one.
    read_at("foo(1)", 4, interp);
    for (const char* text : {"+1", " 1", "-1", ")"}) {
        reading r = read_at(text, 4, interp);
        EXPECT_FALSE(r.ok) << text;
        EXPECT_EQ(r.message, "foo函数不存在") << text;
    }
    // A later success does not clear the message either.
    reading r = read_at("1", 4, interp);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.message, "foo函数不存在");
}

TEST_F(interpreter, raised_errors_reach_the_caller_with_the_cursor_back) {
    // The expected argument is used only for its type, which decltype hands to EXPECT_THROW. The
    // cursor check after the throw matters most for texts that move it, such as [-1]z_hz/0 and
    // ref(z_hz/0,1).
    auto raises = [](const std::string& text, auto expected) {
        work_dm->set_rec_no(4);
        tgs interp;
        int32_t v = 0;
        EXPECT_THROW(interp.evaluate(text, v), decltype(expected)) << text;
        EXPECT_EQ(work_dm->rec_no(), 4) << text;
    };
    raises("1/0", zero_divide_error());
    raises("5%0", zero_divide_error());
    // The sum is one above the largest int32_t and the product is 2^32, so both must raise instead
    // of wrapping. The literal 99999999999 fails earlier, during conversion, hence the different
    // error type.
    raises("2147483647+1", int_overflow_error());
    raises("65536*65536", int_overflow_error());
    raises("99999999999", convert_error(""));
    raises("[]z_hz", convert_error(""));
    raises("[-1]z_hz/0", zero_divide_error());
    raises("ref(z_hz/0,1)", zero_divide_error());
    // Each open group takes two of the eleven stack slots: five fit, a sixth does not.
    raises("((((((1))))))", range_error());
    // A call takes at most 30 arguments: 31 raise, while the 30 values 1 to 30 below still give
    // their lower middle, 15.
    std::string thirty_one = "mid(1";
    for (int i = 2; i <= 31; ++i)
        thirty_one += "," + std::to_string(i);
    raises(thirty_one + ")", range_error());
    EXPECT_EQ(read_at("(((((1)))))", 4).value, 1);
    std::string thirty = "mid(1";
    for (int i = 2; i <= 30; ++i)
        thirty += "," + std::to_string(i);
    EXPECT_EQ(read_at(thirty + ")", 4).value, 15);
}

TEST_F(interpreter, an_instance_is_reusable) {
    tgs interp;
    EXPECT_FALSE(read_at("1)", 4, interp).ok);
    reading r = read_at("(1+2)*2", 4, interp);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.value, 6);
    // ASSERT because the next line dereferences the shared instance, and a null pointer must end
    // the test here.
    ASSERT_NE(gs_interp, nullptr);
    EXPECT_EQ(read_at("z_num1", 3, *gs_interp).value, 1);
}

// Excessive nesting has to come back as a plain false, neither an exception nor a crash. A depth
// of 1000 must still work, 18000 must not, and inside getylz, 3000 already fails.
TEST_F(interpreter, calls_nested_deeper_than_the_compilers_go_fail_as_an_unreadable_text) {
    auto nested = [](int depth, const std::string& inner) {
        std::string text;
        for (int i = 0; i < depth; ++i)
            text += "abs(";
        return text + inner + std::string(depth, ')');
    };
    tgs interp;
    EXPECT_EQ(read_at(nested(1000, "0-5"), 2, interp).value, 5);
    EXPECT_TRUE(read_at(nested(1000, "0-5"), 2, interp).ok);
    EXPECT_FALSE(read_at(nested(18000, "1"), 2, interp).ok);
    EXPECT_FALSE(read_at("getylz(" + nested(3000, "z_hz") + ")", 2, interp).ok);
    // The same instance reads the next text as usual.
    const reading after = read_at("max(z_num1,abs(0-9))", 2, interp);
    EXPECT_TRUE(after.ok);
    EXPECT_EQ(after.value, 9);
}

TEST(interpreter_keno, twenty_numbers_and_parameterised_codes) {
    use_layout(keno_layout);
    fill_work_dm({{1, 2, 3, 4, 5, 20, 21, 26, 27, 40, 41, 53, 54, 60, 61, 62, 70, 78, 79, 80},
                  {2, 6, 9, 13, 17, 22, 23, 29, 31, 36, 44, 47, 50, 58, 63, 66, 69, 72, 75, 77}});
    // Counted by hand from the first draw: six numbers lie in 1..20 and six in 61..80, so
    // c_fq_0_4_1 is 6 and c_fq_0_4_4+1 is 7. Eleven are even, so the comparison with 11 yields 1.
    const value_case at_first[] = {
        {"z_num20-z_num1", 79},   {"mid(z_num1,z_num2,z_num3)", 2},
        {"getzb(c_fq_0_4_1)", 6}, {"c_fq_0_4_4+1", 7},
        {"c_ys_0_2_0=11", 1},
    };
    for (const auto& c : at_first) {
        reading r = read_at(c.text, 1);
        EXPECT_TRUE(r.ok) << c.text << ": " << r.message;
        EXPECT_EQ(r.value, c.value) << c.text;
    }
    const value_case at_second[] = {
        {"[-1]z_num20", 80},
        {"ref(z_num1,1)+z_num1", 3},
        {"getzb(c_gqch_0_0_0)", 1}, // 2 was drawn in the first record too
        {"c_xw_cz_0", 1},
    };
    for (const auto& c : at_second) {
        reading r = read_at(c.text, 2);
        EXPECT_TRUE(r.ok) << c.text << ": " << r.message;
        EXPECT_EQ(r.value, c.value) << c.text;
    }
}

// The omission routines of formula texts agree with those of the getters on real draws.
TEST(interpreter_history, text_omissions_match_getter_omissions_on_keno_draws) {
    use_layout(keno_layout);
    int n = fill_work_dm_from_csv("kl8/kuaile8.csv", 60);
    // Stops here on a short load, because the loop below goes up to record 60.
    ASSERT_EQ(n, 60);
    // Includes both ends: record 1, which has no earlier draw, and the last one loaded.
    for (int rec : {1, 2, 17, 45, 60}) {
        work_dm->set_rec_no(rec);
        EXPECT_EQ(gs_text_ylz(0, "z_hz"), zb_ylz(0, z_hz)) << rec;
        EXPECT_EQ(gs_text_ylz(0, "z_jsgs"), zb_ylz(0, z_jsgs)) << rec;
        EXPECT_EQ(gs_text_zf(0, "z_hz"), zb_zf(0, z_hz)) << rec;
        EXPECT_EQ(gs_text_ylz_zf(0, "z_jsgs"), zb_ylz_zf(0, z_jsgs)) << rec;
        EXPECT_EQ(work_dm->rec_no(), rec);
    }
}

// ylz counts the records directly before that hold a different value, zf is the absolute change
// from the previous record, and ylz_zf is the absolute change of ylz. For z_hz at record 4, 99 is
// missing from all three earlier records, so ylz is 3; zf is |99-87| = 12; ylz at record 3 was 2,
// so ylz_zf is 1.
TEST_F(interpreter, text_omissions_by_hand) {
    struct omission_case {
        int rec;
        const char* text;
        int32_t ylz, zf, ylz_zf;
    };
    const omission_case cases[] = {
        // first record: nothing earlier, the previous value taken as 0
        {1, "z_hz", 0, 100, 0}, {4, "z_hz", 3, 12, 1}, {4, "f_num1", 1, 1, 0}, // 3 last seen at record 2
        {3, "f_num1", 1, 1, 0},                                                // 2 last seen at record 1
        {4, "z_num3", 0, 0, 1},                                                // 22 also at record 3
        {2, "7", 0, 0, 0}, // a constant repeats every period
    };
    for (const auto& c : cases) {
        work_dm->set_rec_no(c.rec);
        EXPECT_EQ(gs_text_ylz(0, c.text), c.ylz) << c.text << " @" << c.rec;
        EXPECT_EQ(gs_text_zf(0, c.text), c.zf) << c.text << " @" << c.rec;
        EXPECT_EQ(gs_text_ylz_zf(0, c.text), c.ylz_zf) << c.text << " @" << c.rec;
        EXPECT_EQ(work_dm->rec_no(), c.rec);
    }
    // Amplitudes 100, 2, 11, 12: the one of record 4 never occurred before.
    work_dm->set_rec_no(4);
    EXPECT_EQ(gs_text_zf_ylz(0, "z_hz"), 3);
    // The same figure through the interpreter's function, tying the formula name to the routine
    // above.
    EXPECT_EQ(read_at("getzfylz(z_hz)", 4).value, 3);
}

TEST(custom_formula_check, only_the_last_finding_is_shown) {
    message_log log;
    struct check_case {
        const char* text;
        const char* message; // nullptr: accepted
    };
    // Several rows break more than one rule to fix the order of the checks: spaces, then round
    // brackets, then square ones. ([-1 z_hz breaks all three, and only the square bracket message
    // may appear.
    const check_case cases[] = {
        {"", "自定义公式不能为空"},
        {"z_hz +1", "不能有空格"},
        {"(z_hz", "\"(\"与\")\"不匹配"},
        {"z_hz) ((", "\"(\"与\")\"不匹配"},
        {"[-1 z_hz", "\"[\"与\"]\"不匹配"},
        {"([-1 z_hz", "\"[\"与\"]\"不匹配"},
        {"z_hz+1", nullptr},
        {")z_hz(", nullptr}, // only the counts are compared
        {"][", nullptr},
    };
    for (const auto& c : cases) {
        // The log is shared by all rows, so it is emptied first; otherwise the count of exactly
        // one message would fail from the second rejected row on.
        log.texts.clear();
        EXPECT_EQ(check_custom_formula_text(c.text), c.message == nullptr) << c.text;
        if (c.message) {
            ASSERT_EQ(log.texts.size(), 1u) << c.text;
            EXPECT_EQ(log.texts[0], c.message);
        } else {
            EXPECT_TRUE(log.texts.empty()) << c.text;
        }
    }
}

// Tabs stay in the text, so a caller cannot rely on this to remove other whitespace.
TEST(strip_spaces, removes_only_the_space_character) {
    EXPECT_EQ(strip_spaces(" z_hz + 1 "), "z_hz+1");
    EXPECT_EQ(strip_spaces("a\tb"), "a\tb");
    EXPECT_EQ(strip_spaces(""), "");
    EXPECT_EQ(strip_spaces("   "), "");
}

} // namespace
