#include <gtest/gtest.h>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/errors.h"
#include "core/globals.h"
#include "formula/compile/float_engine.h"
#include "formula/globals.h"
#include "formula/indicators/indicators.h"
#include "formula_support.h"
#include "history_fixture.h"

namespace {

tbfloat_handle compile_float(const std::string& text) {
    create_formula_engine();
    return parse_float_formula(text);
}

// Compiles each case with the float compiler and checks its outcome at its record.
void check_cases(const std::vector<formula_case<double>>& cases) {
    expect_formula_cases(cases, compile_float);
}

std::string call_with_args(const char* keyword, int n) {
    std::string s = std::string(keyword) + "(1";
    for (int i = 1; i < n; ++i)
        s += ",1";
    return s + ")";
}

class float_engine_test : public ::testing::Test {
protected:
    void SetUp() override { use_small_dlt_history(); }
};

} // namespace

TEST_F(float_engine_test, literals_and_operators) {
    using enum fault;
    check_cases({
        {"1.5", 2, 1.5},
        {"-3", 2, -3},
        {"007", 2, 7},
        {".5", 2, 0.5},
        {"-", 2, convert, step::compile},
        {".", 2, convert, step::compile},
        {"5-3", 2, convert, step::compile},
        {"1.2.3", 2, convert, step::compile},
        {"10-4-3", 2, convert, step::compile},
        {"z_hz/3", 2, 74.0 / 3.0},
        {"z_hz%3", 2, 2},
        {"z_hz-4-3", 2, 67},
        {"2+3*4", 2, 14},
        {"3=3>0", 2, 1},
        {"5*(-3)", 2, -15},
        {"5*-3", 2, no_tree},
        {"-z_hz", 2, no_tree},
        // No 32-bit limit on float results.
        {"2147483647+z_num1", 2, 2147483650.0},
        // Exact comparison.
        {"0.1+0.2=0.3", 2, 0},
        {"z_hz/2=37", 2, 1},
        {"z_num1<z_num2", 2, 1},
        {"z_num1>z_num2", 2, 0},
        // "%" and the bit operators work on the truncated 64-bit values.
        {"7.9%2", 2, 1},
        {"(-7.9)%2", 2, -1},
        // A leading minus before an operator splits there and leaves an empty left side.
        {"-7.9%2", 2, no_tree},
        {"7%(-2)", 2, 1},
        {"4611686018427387904%10", 2, 4},
        {"9223372036854775808%10", 2, range},
        {"2.5&3", 2, 2},
        {"(-1)&255", 2, 255},
        {"4294967296#1.9", 2, 4294967297.0},
        {"6^3.7", 2, 5},
        {"z_hz/0", 2, float_divide},
        {"0/0", 2, float_divide},
        {"z_hz/(0*(-1))", 2, float_divide},
        {"z_hz%0", 2, zero_divide},
        {"z_hz%0.9", 2, zero_divide},
        // "%" evaluates its right operand first.
        {"(1/0)%(1%0)", 2, zero_divide},
        // "!" has no float node.
        {"z_hz!3", 2, no_tree},
        {"12!5", 2, no_tree},
    });
}

TEST_F(float_engine_test, functions) {
    using enum fault;
    check_cases({
        {"abs(z_num1-z_num2)", 2, 5},
        {"abs(-2.5)", 2, 2.5},
        {"abs((-2.5))*2", 2, 5},
        {"roundto(z_hz/7,-2)", 2, 10.57},
        {"roundto(z_hz,1)", 2, 70},
        {"roundto(z_hz,-1)", 2, 74},
        // Halves go to the even multiple; 2.675 and 1.005 lie just below their halves as doubles.
        {"roundto(75,1)", 2, 80},
        {"roundto(65,1)", 2, 60},
        {"roundto((-25),1)", 2, -20},
        {"roundto(2.5,0)", 2, 2},
        {"roundto(3.5,0)", 2, 4},
        {"roundto(0.125,-2)", 2, 0.12},
        {"roundto(0.375,-2)", 2, 0.38},
        {"roundto(2.675,-2)", 2, 2.67},
        {"roundto(1.005,-2)", 2, 1.0},
        {"roundto(z_hz,37.9)", 2, 0},
        {"roundto(1.5,-37)", 2, 1.5},
        {"roundto(z_hz,38)", 2, range},
        {"roundto(z_hz,-38)", 2, range},
        {"roundto(z_hz,1/0)", 2, float_divide},
        {"ref(z_hz,1)", 2, 15},
        {"ref(z_hz,1.9)", 2, 15},
        {"ref(z_hz,0)", 2, 74},
        {"ref(z_hz,-1)", 2, 82},
        {"ref(zqs,0)+ref(zqs,1)*10", 2, 12},
        // The move is clamped at the first and the last record.
        {"ref(z_hz,1)", 1, 15},
        {"ref(z_hz,100)", 2, 15},
        {"ref(z_hz,-100)", 2, 83},
        {"ref(z_hz,2147483647)", 2, 15},
        {"ref(z_hz,-2147483648)", 2, 83},
        {"ref(z_hz,2147483648)", 2, range},
        {"ref(z_hz,-2147483649)", 2, range},
        // A nested ref starts from the record the outer one reached, whatever the clamp left.
        {"ref(ref(zqs,-1),10)", 2, 2},
        {"ref(ref(zqs,1),-10)", 2, 5},
        {"ref(ref(zqs,1),1)", 1, 1},
        // ref evaluates its distance first; the cursor is back after an error inside the move.
        {"ref(z_hz%0,2147483648)", 2, range},
        {"ref(z_hz%0,1)", 2, zero_divide},
        {"ref(roundto(z_hz,38),1)", 2, range},
        // Missing arguments are never read: too few give no tree. Extra ones are not read either.
        {"abs()", 2, no_tree},
        {"ref(z_hz)", 2, no_tree},
        {"roundto(z_hz)", 2, no_tree},
        {"ref(z_hz,)", 2, no_tree},
        {"abs(z_num1,1/0)", 2, 3},
        // Only abs, ref and roundto.
        {"max(z_hz,1)", 2, no_tree},
        {"round(z_hz)", 2, no_tree},
        {"ABS(1)", 2, no_tree},
        {"Ref(z_hz,1)", 2, no_tree},
        {"roundto(1,1.5.5)", 2, convert, step::compile},
    });
    EXPECT_EQ(compile_float(call_with_args("abs", 2005))->evaluate(), 1);
    EXPECT_THROW(compile_float(call_with_args("abs", 2006)), range_error);
    // Nothing is left behind by a compile that raised.
    EXPECT_EQ(compile_float("1+2")->evaluate(), 3);
}

TEST_F(float_engine_test, parentheses_blanks_macros_and_names) {
    using enum fault;
    check_cases({
        {"((z_hz))", 2, 74},
        {"(z_hz)+(z_num1)", 2, 77},
        {"(z_hz", 2, no_tree},
        {"z_hz)", 2, no_tree},
        {"", 2, no_tree},
        {"   ", 2, no_tree},
        {"z_hz ", 2, no_tree},
        {"z_hz + 1", 2, no_tree},
        {"Z_HZ", 2, no_tree},
        {"foo", 2, no_tree},
        {"jgf", 2, 2000000000},
        {"'a'{z_num1+z_num2}+'A'*2", 2, 33},
        {"'x'+'x'{1.5}", 2, 3},
        {"'a'{z_hz", 2, no_tree},
        {"}'a'{1}", 2, no_tree},
        {"{1}", 2, no_tree},
    });

    std::string too_deep;
    for (int i = 0; i < 2500; ++i)
        too_deep += "abs(";
    too_deep += "1" + std::string(2500, ')');
    EXPECT_FALSE(compile_float(too_deep));
    std::string deep;
    for (int i = 0; i < 1000; ++i)
        deep += "abs(";
    deep += "(-5.5)" + std::string(1000, ')');
    ASSERT_TRUE(compile_float(deep));
    EXPECT_EQ(compile_float(deep)->evaluate(), 5.5);
}

TEST_F(float_engine_test, tree_shapes) {
    auto is = [](const tbfloat_handle& n, const std::type_info& t) { return n && typeid(*n) == t; };

    tbfloat_handle t = compile_float("z_hz%10");
    ASSERT_TRUE(is(t, typeid(tbtreenode_float_mod)));
    EXPECT_TRUE(is(t->left, typeid(tbtreenode_float_zb)));
    ASSERT_TRUE(is(t->right, typeid(tbtreenode_float_constant)));
    EXPECT_EQ(t->right->constant, 10.0);

    t = compile_float("z_num1*z_num2+zqs");
    ASSERT_TRUE(is(t, typeid(tbtreenode_float_add)));
    EXPECT_TRUE(is(t->left, typeid(tbtreenode_float_mul)));

    t = compile_float("roundto(ref(z_hz,1),abs(-1))");
    ASSERT_TRUE(is(t, typeid(tbtreenode_float_roundto)));
    ASSERT_EQ(t->arg_count(), 2);
    EXPECT_TRUE(is(t->args[0], typeid(tbtreenode_float_ref)));
    EXPECT_TRUE(is(t->args[1], typeid(tbtreenode_float_abs)));

    const char* ops = "+-*/%&^#><=";
    const std::vector<const std::type_info*> classes = {
        &typeid(tbtreenode_float_add),     &typeid(tbtreenode_float_sub),  &typeid(tbtreenode_float_mul),
        &typeid(tbtreenode_float_div),     &typeid(tbtreenode_float_mod),  &typeid(tbtreenode_float_and),
        &typeid(tbtreenode_float_xor),     &typeid(tbtreenode_float_or),   &typeid(tbtreenode_float_bigger),
        &typeid(tbtreenode_float_smaller), &typeid(tbtreenode_float_equal)};
    for (size_t i = 0; i < classes.size(); ++i) {
        SCOPED_TRACE(ops[i]);
        EXPECT_TRUE(is(compile_float(std::string("z_hz") + ops[i] + "3"), *classes[i]));
    }
}

// On a 20-number draw every name the integer formulas know gives the same value in the float
// formulas, except z_num8 to z_num20, which the float formulas do not know.
TEST(float_engine_names, same_getters_as_the_integer_formulas_less_thirteen) {
    use_layout(keno_layout);
    ASSERT_GT(fill_work_dm_from_csv("kl8/kuaile8.csv", 40), 30);
    int known = 0;
    for (const zb_name_entry& e : zb_names) {
        SCOPED_TRACE(e.name);
        const std::string name = e.name;
        bool integer_only = false;
        for (int k = 8; k <= 20; ++k)
            integer_only = integer_only || name == "z_num" + std::to_string(k);
        known += find_float_zb_getter(name) != zb_unknown;
        EXPECT_EQ(find_float_zb_getter(name) == zb_unknown, integer_only);
        work_dm->set_rec_no(30);
        // What a compile and evaluation at record 30 gives: the value, "no tree", or the error.
        auto outcome_of = [](auto compile, const std::string& text) -> std::string {
            try {
                auto tree = compile(text);
                return tree ? std::to_string(double(tree->evaluate())) : "no tree";
            } catch (const engine_error& e) {
                return e.what();
            }
        };
        const std::string integer_result = outcome_of(compile_formula, name);
        const std::string float_result = outcome_of(compile_float, name);
        if (integer_only) {
            EXPECT_NE(integer_result, "no tree");
            EXPECT_EQ(float_result, "no tree");
        } else {
            EXPECT_EQ(float_result, integer_result);
        }
        EXPECT_EQ(work_dm->rec_no(), 30);
    }
    EXPECT_EQ(known, 122);
    EXPECT_FALSE(parse_float_indicator_name("z_num8"));
    EXPECT_TRUE(parse_float_indicator_name("z_num7"));
    EXPECT_FALSE(parse_float_indicator_name("z_num21"));
}

// The float results of integer-valued formulas agree with the integer engine over the history.
TEST(float_engine_names, integer_formulas_agree_over_a_keno_history) {
    use_layout(keno_layout);
    const int n = fill_work_dm_from_csv("kl8/kuaile8.csv", 200);
    const char* texts[] = {"z_hz%10",
                           "abs(z_num3-z_num4)+z_hw",
                           "ref(z_hz,3)-z_hz",
                           "z_num1*z_num2-z_num7",
                           "ref(ref(z_hz,5),-7)",
                           "z_num1>z_num2#z_num3=z_num4"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        tbtree_handle integer_tree = compile_formula(text);
        tbfloat_handle float_tree = compile_float(text);
        ASSERT_TRUE(integer_tree && float_tree);
        for (int rec = 1; rec <= n; ++rec) {
            work_dm->set_rec_no(rec);
            const int32_t expected = integer_tree->evaluate();
            ASSERT_EQ(float_tree->evaluate(), expected) << "record " << rec;
            ASSERT_EQ(work_dm->rec_no(), rec);
        }
    }
}
