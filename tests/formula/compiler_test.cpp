#include <gtest/gtest.h>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/errors.h"
#include "core/globals.h"
#include "formula/compile/compiler.h"
#include "formula/functions/fn_scalar.h"
#include "formula/tree/tree_nodes.h"
#include "formula_support.h"
#include "history_fixture.h"

namespace {

class compiler_test : public ::testing::Test {
protected:
    void SetUp() override { use_small_dlt_history(); }
};

std::string call_with_args(const char* keyword, int n) {
    std::string s = std::string(keyword) + "(1";
    for (int i = 1; i < n; ++i)
        s += ",1";
    return s + ")";
}

} // namespace

TEST_F(compiler_test, literals_names_and_operators) {
    using enum fault;
    expect_formula_cases({
        {"z_hz%10", 2, 4},
        {"zqs", 2, 2},
        {"jgf", 2, 2000000000},
        {"-3", 2, -3},
        {"007", 2, 7},
        {"1.5", 2, convert, step::compile},
        {"5-3", 2, convert, step::compile},
        {"2147483648", 2, convert, step::compile},
        {"-", 2, convert, step::compile},
        // The whole text looks like a number, so no operator split is tried.
        {"10-4-3", 2, convert, step::compile},
        {"1-2+3", 2, convert, step::compile},
        {"z_hz-4-3", 2, 67},
        {"z_hz-z_num2-z_num1", 2, 63},
        {"z_hz/z_num1/2", 2, 12},
        {"2+3*4", 2, 14},
        {"2*3+4", 2, 10},
        {"3=3>0", 2, 1}, // (3=3)>0, not 3=(3>0)
        {"12&10", 2, 8},
        {"12#10", 2, 14},
        {"12^10", 2, 6},
        {"1+2&3", 2, 3},
        {"z_num1<z_num2", 2, 1},
        {"z_num1>z_num2", 2, 0},
        {"z_num1=3", 2, 1},
        // No unary minus outside a literal, no two-character operators.
        {"5*-3", 2, no_tree},
        {"5*(-3)", 2, -15},
        {"-z_hz", 2, no_tree},
        {"2>=1", 2, no_tree},
        // Truncation toward zero, remainder with the sign of the dividend. "-7/2" itself splits
        // at the leading "-" and has no left side.
        {"7/2", 2, 3},
        {"(-7)/2", 2, -3},
        {"(-7)%2", 2, -1},
        {"7%(-2)", 2, 1},
        {"-7/2", 2, no_tree},
        {"z_hz/0", 2, zero_divide},
        {"z_hz%0", 2, zero_divide},
        {"2147483647+z_num1", 2, overflow},
        {"(-2147483647)-z_num1", 2, overflow},
        {"65536*65536", 2, overflow},
        {"(-2147483648)/(-1)", 2, overflow},
        // l!r maps l into 1..r; 0 gives r; l up to r stays; r <= 0 leaves l unchanged.
        {"12!5", 2, 2},
        {"10!5", 2, 5},
        {"0!5", 2, 5},
        {"3!5", 2, 3},
        {"(-3)!5", 2, -3},
        {"2147483647!1", 2, 1},
        {"7!0", 2, 7},
        {"7!(-2)", 2, 7},
        {"0!0", 2, 0},
        {"z_hz!10", 2, 4},
    });
}

TEST_F(compiler_test, parentheses_blanks_and_case) {
    using enum fault;
    expect_formula_cases({
        {"((z_hz))", 2, 74},       {"(z_hz)+(z_num1)", 2, 77}, {"((1+2)*(3+4))", 2, 21},
        {"(z_hz", 2, no_tree},     {"z_hz)", 2, no_tree},      {"max(1,2", 2, no_tree},
        {"()", 2, no_tree},        {"", 2, no_tree},           {"   ", 2, no_tree},
        {" z_hz", 2, no_tree},     {"z_hz ", 2, no_tree},      {"z_hz + 1", 2, no_tree},
        {"max(1, 2)", 2, no_tree}, {"Z_HZ", 2, no_tree},       {"MAX(1,2)", 2, no_tree},
        {"Max(1,2)", 2, no_tree},  {"z_hz2", 2, no_tree},      {"foo", 2, no_tree},
        {"foo(1)", 2, no_tree},    {"maxx(1)", 2, no_tree},    {"1abc", 2, no_tree},
    });
}

TEST_F(compiler_test, function_calls_and_arguments) {
    using enum fault;
    expect_formula_cases({
        {"max(z_num1,z_num2,7)", 2, 8},
        {"max(1,(2),((3)))", 2, 3},
        {"if(z_num1>z_num2,1,0)", 2, 0},
        {"max(min(z_num1,z_num2),max(1,2))+1", 2, 4},
        {"max()", 2, no_tree},
        {"max(z_hz,)", 2, no_tree},
        {"max(,1)", 2, no_tree},
        {"max(z_hz,foo)", 2, no_tree},
        {"max(1,1.5)", 2, convert, step::compile},
        // Fewer arguments than the function reads: no tree, never a made-up value.
        {"if(1,2)", 2, no_tree},
        {"ref(z_hz)", 2, no_tree},
        {"sum(z_hz)", 2, no_tree},
        {"range(1,2)", 2, no_tree},
        {"round(7)", 2, no_tree},
    });
    EXPECT_EQ(eval_formula_at(call_with_args("max", 2005), 2), 1);
    EXPECT_THROW(compile_formula(call_with_args("max", 2006)), range_error);
    // The argument count is checked before any argument is compiled.
    EXPECT_THROW(compile_formula("foo(" + std::string(2005, ',') + ")"), range_error);
}

TEST_F(compiler_test, macros) {
    using enum fault;
    expect_formula_cases({
        {"'a'{z_num1+z_num2}+'a'*2", 2, 33},
        {"'a'{z_num1+z_num2}+'A'*2", 2, 33},
        {"'A'{z_num1+z_num2}+'a'*2", 2, 33},
        {"'x'{3}+'x'+'X'", 2, 9},
        {"'x'+'x'{3}", 2, 6},
        {"'a'{1}+'b'{2}*'a'+'b'", 2, 5},
        {"'long_name'{zqs*10}-'LONG_NAME'", 2, 0},
        {"max('a'{z_num1},'a')", 2, 3},
        // Malformed macro text ends with no tree.
        {"'a'{z_hz", 2, no_tree},
        {"}'a'{1}", 2, no_tree},
        {"a{1}", 2, no_tree},
        {"{1}", 2, no_tree},
        {"'{1}", 2, no_tree},
        {"'a'{1{2}}", 2, no_tree},
        {"'a'{}", 2, no_tree},
    });
}

// A chain of macros each referring twice to the one before: the text doubles with every level.
std::string doubling_macros(int levels) {
    std::string text = "'m0'{z_num1}";
    for (int i = 1; i <= levels; ++i)
        text += "+'m" + std::to_string(i) + "'{'m" + std::to_string(i - 1) + "'+'m" + std::to_string(i - 1) +
                "'}";
    return text;
}

TEST_F(compiler_test, macros_that_refer_to_themselves_or_grow_too_far_give_no_tree) {
    using enum fault;
    expect_formula_cases({
        {"'a'{'a'+1}", 2, no_tree},
        {"'a'{'A'}+1", 2, no_tree},
        {"'a'{'b'+1}+'b'{'a'}", 2, no_tree},
        {"'a'{'b'}+'b'{'c'}+'c'{'a'}", 2, no_tree},
        // The body holds a definition of its own name.
        {"'b{'b{'B'}}}}}", 2, no_tree},
        // A name defined after its first use in another body is no self-reference.
        {"'b'{'a'+1}+'a'{2}", 2, 5},
    });
    // z_num1 is 3 on record 2; with the definitions standing as values, level k adds 3 * 2^k.
    EXPECT_EQ(eval_formula_at(doubling_macros(8), 2), 3 * ((1 << 9) - 1));
    // Twelve levels expand far beyond 64 K characters.
    EXPECT_FALSE(compile_formula(doubling_macros(12)));
    EXPECT_FALSE(tmycompiler::expand_macros(doubling_macros(12)));
}

TEST_F(compiler_test, a_part_that_fails_still_lets_the_other_part_raise) {
    using enum fault;
    // Pieces of a text that fail are not compiled again, but each is still compiled once, so a
    // number-like part raises as before, also after its neighbour failed.
    expect_formula_cases({
        {"x$+(10-4-3)", 2, convert, step::compile},
        {"abs(1+abs(1+#))+(1.5)", 2, convert, step::compile},
        {"abs(1+abs(1+abs(1+#)))", 2, no_tree},
        {"max(abs(1+(2)),abs(3))*2", 2, 6},
    });
}

TEST(compiler_steps, expand_macros_replaces_definition_and_references) {
    EXPECT_EQ(tmycompiler::expand_macros("'a'{z_num1+z_num2}+'a'*2").value(),
              "(z_num1+z_num2)+(z_num1+z_num2)*2");
    EXPECT_EQ(tmycompiler::expand_macros("'b'+'a'{1}+'B'{2}").value(), "(2)+(1)+(2)");
    EXPECT_EQ(tmycompiler::expand_macros("z_hz").value(), "z_hz");
    EXPECT_FALSE(tmycompiler::expand_macros("'a'{1"));
    // A reference that keeps multiplying the text stops with no tree instead of running away.
    std::string text = "'a'{1+1}";
    for (char c = 'b'; c <= 'z'; ++c)
        text += std::string("'") + c + "'{'" + char(c - 1) + "'+'" + char(c - 1) + "'}";
    EXPECT_FALSE(tmycompiler::expand_macros(text));
}

TEST(compiler_steps, outer_parentheses_and_classifiers) {
    EXPECT_EQ(tmycompiler::strip_outer_parens("((a))"), "a");
    EXPECT_EQ(tmycompiler::strip_outer_parens("(a)+(b)"), "(a)+(b)");
    EXPECT_EQ(tmycompiler::strip_outer_parens("(()"), "(()");
    EXPECT_EQ(tmycompiler::strip_outer_parens("()"), "");
    EXPECT_TRUE(tmycompiler::is_number_text("-1.5-"));
    EXPECT_FALSE(tmycompiler::is_number_text("1e5"));
    EXPECT_FALSE(tmycompiler::is_number_text(""));
    EXPECT_TRUE(tmycompiler::is_identifier("z_num1"));
    EXPECT_TRUE(tmycompiler::is_identifier("A"));
    EXPECT_FALSE(tmycompiler::is_identifier("_a"));
    EXPECT_FALSE(tmycompiler::is_identifier("1a"));
    EXPECT_FALSE(tmycompiler::is_identifier("a-b"));
}

TEST_F(compiler_test, tree_shapes) {
    auto is = [](const tbtree_handle& n, const std::type_info& t) { return n && typeid(*n) == t; };

    tbtree_handle t = compile_formula("z_hz%10");
    ASSERT_TRUE(is(t, typeid(tbtreenode_mod)));
    EXPECT_TRUE(is(t->left, typeid(tbtreenode_zb)));
    ASSERT_TRUE(is(t->right, typeid(tbtreenode_constant)));
    EXPECT_EQ(t->right->constant, 10);

    t = compile_formula("z_num1+z_num2*zqs");
    ASSERT_TRUE(is(t, typeid(tbtreenode_add)));
    EXPECT_TRUE(is(t->right, typeid(tbtreenode_mul)));

    t = compile_formula("z_num1*z_num2+zqs");
    ASSERT_TRUE(is(t, typeid(tbtreenode_add)));
    EXPECT_TRUE(is(t->left, typeid(tbtreenode_mul)));

    t = compile_formula("z_num1=z_num2>zqs");
    ASSERT_TRUE(is(t, typeid(tbtreenode_bigger)));
    EXPECT_TRUE(is(t->left, typeid(tbtreenode_equal)));

    t = compile_formula("z_hz-4-3");
    ASSERT_TRUE(is(t, typeid(tbtreenode_sub)));
    EXPECT_TRUE(is(t->left, typeid(tbtreenode_sub)));
    EXPECT_TRUE(is(t->right, typeid(tbtreenode_constant)));

    EXPECT_TRUE(is(compile_formula("((z_hz))"), typeid(tbtreenode_zb)));
    EXPECT_TRUE(is(compile_formula("(z_hz)+(z_hw)"), typeid(tbtreenode_add)));

    t = compile_formula("max(z_num1,2,zqs)");
    ASSERT_TRUE(is(t, typeid(tbtreenode_max)));
    ASSERT_EQ(t->arg_count(), 3);
    EXPECT_TRUE(is(t->args[1], typeid(tbtreenode_constant)));

    const char* ops = "+-*/%&^#><=!";
    const std::vector<const std::type_info*> classes = {
        &typeid(tbtreenode_add),     &typeid(tbtreenode_sub),   &typeid(tbtreenode_mul),
        &typeid(tbtreenode_div),     &typeid(tbtreenode_mod),   &typeid(tbtreenode_and),
        &typeid(tbtreenode_xor),     &typeid(tbtreenode_or),    &typeid(tbtreenode_bigger),
        &typeid(tbtreenode_smaller), &typeid(tbtreenode_equal), &typeid(tbtreenode_jq)};
    for (size_t i = 0; i < classes.size(); ++i) {
        SCOPED_TRACE(ops[i]);
        EXPECT_TRUE(is(compile_formula(std::string("z_hz") + ops[i] + "3"), *classes[i]));
    }
}

TEST_F(compiler_test, getters_run_once_at_compile_time) {
    // A name is checked by its getter at the current record: with no record it raises.
    work_dm->reset();
    EXPECT_THROW(compile_formula("z_num1+1"), range_error);
    EXPECT_EQ(compile_formula("1+2")->evaluate(), 3);
}

TEST_F(compiler_test, deep_nesting) {
    std::string deep;
    for (int i = 0; i < 1000; ++i)
        deep += "abs(";
    deep += "(-5)" + std::string(1000, ')');
    EXPECT_EQ(eval_formula_at(deep, 2), 5);

    std::string chain = "1";
    for (int i = 0; i < 1500; ++i)
        chain += "+1";
    EXPECT_EQ(eval_formula_at(chain, 2), 1501);

    // Too deep to compile safely: no tree rather than a crash.
    std::string too_deep;
    for (int i = 0; i < 2500; ++i)
        too_deep += "abs(";
    too_deep += "1" + std::string(2500, ')');
    EXPECT_FALSE(compile_formula(too_deep));

    // A text that fails at the limit fails as well when it is met again at a shallower level.
    std::string failing;
    for (int i = 0; i < 1990; ++i)
        failing += "abs(1+";
    failing += "#" + std::string(1990, ')');
    EXPECT_FALSE(compile_formula(failing));
    EXPECT_FALSE(compile_formula(failing + "+1"));
}
