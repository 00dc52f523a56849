// Random formula texts never crash, hang or leave the cursor elsewhere: every text compiles to a
// tree or to none, and every evaluation gives a value or one of the engine's typed errors.
#include <gtest/gtest.h>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/globals.h"
#include "formula/compile/compiler.h"
#include "formula/compile/float_engine.h"
#include "formula/functions/functions.h"
#include "formula/globals.h"
#include "formula/interpreter/interpreter.h"
#include "formula_support.h"
#include "history_fixture.h"

namespace {

// An expression built from the grammar (atoms, operators, calls with a few arguments, groups),
// now and then spoilt by one stray character.
std::string random_expression(std::mt19937& rng, int depth) {
    static const std::vector<std::string> atoms = {
        "z_hz", "z_num1", "z_num2", "z_num20", "zqs", "jgf", "z_ylhz", "z_kd", "z_ac",       "f_num1", "test",
        "0",    "1",      "2",      "3",       "7",   "10",  "-3",     "80",   "2147483647", "1.5",    "'a'"};
    static const std::string operators = "+-*/%&^#><=!";
    std::uniform_int_distribution<int> pick(0, 99);
    // Below depth 4 r is forced to 0, which always picks an atom, so the recursion ends however
    // the dice fall. Otherwise about 35% are atoms, 20% binary operations, 10% groups and 35%
    // calls.
    const int r = depth > 4 ? 0 : pick(rng);
    if (r < 35)
        return atoms[pick(rng) % atoms.size()];
    if (r < 55)
        return random_expression(rng, depth + 1) + operators[pick(rng) % operators.size()] +
               random_expression(rng, depth + 1);
    if (r < 65)
        return "(" + random_expression(rng, depth + 1) + ")";
    std::string call = function_keywords[pick(rng) % FUNCTION_KEYWORD_COUNT];
    call += '(';
    // Between 1 and 9 arguments whatever the function takes, so wrong argument counts are tried as
    // well.
    const int args = 1 + pick(rng) % 9;
    for (int i = 0; i < args; ++i) {
        if (i > 0)
            call += ',';
        call += random_expression(rng, depth + 1);
    }
    return call + ")";
}

std::string random_formula(std::mt19937& rng) {
    std::string text = random_expression(rng, 0);
    std::uniform_int_distribution<int> pick(0, 99);
    if (pick(rng) < 10) {
        static const std::string stray = "(),+-{}[]' x";
        // The + 1 lets the stray character land after the last one too, and keeps the modulus
        // above zero.
        const size_t at = static_cast<size_t>(pick(rng)) % (text.size() + 1);
        text.insert(at, 1, stray[pick(rng) % stray.size()]);
    }
    if (pick(rng) < 5)
        text = "'a'{" + random_expression(rng, 3) + "}+" + text;
    // The shapes that once made the compilers hang: macro definitions nested in each other, and
    // calls nested deeply around a stray character.
    if (pick(rng) < 4) {
        static const std::string pieces[] = {"'a'{", "'b'{", "'A", "'b", "}", "{", "'", "z_num1", "+", "1"};
        std::string macros;
        for (int i = 2 + pick(rng) % 12; i > 0; --i)
            macros += pieces[pick(rng) % std::size(pieces)];
        text = macros + text;
    }
    if (pick(rng) < 4) {
        static const std::string openers[] = {"abs(1+", "max(z_hz,", "if(z_num1,", "sum(", "ylz("};
        static const std::string stray = "#+,()x'";
        // Between 10 and 39 calls, far deeper than random_expression nests by itself. Each opener
        // leaves one bracket open, and the closing run is either complete or one short.
        const int levels = 10 + pick(rng) % 30;
        std::string deep;
        for (int i = 0; i < levels; ++i)
            deep += openers[pick(rng) % std::size(openers)];
        deep += stray[pick(rng) % stray.size()];
        text = deep + text + std::string(levels - pick(rng) % 2, ')');
    }
    return text;
}

} // namespace

class robustness_test : public ::testing::Test {
protected:
    void SetUp() override {
        use_layout(keno_layout);
        fill_work_dm_from_csv("kl8/kuaile8.csv", 40);
        create_formula_engine();
    }
};

TEST_F(robustness_test, random_texts_give_a_value_or_a_typed_error) {
    // The fixed seed makes a failure repeatable with the same toolchain. Across standard libraries
    // the texts can differ, because the distribution's algorithm and the evaluation order of the
    // operands joined by + are not fixed by the language.
    std::mt19937 rng(20261217);
    const int records[] = {1, 2, 20, 40};
    int compiled = 0;
    for (int i = 0; i < 5000; ++i) {
        const std::string text = random_formula(rng);
        SCOPED_TRACE(text);
        work_dm->set_rec_no(40);
        tbtree_handle tree;
        tbfloat_handle float_tree;
        // Only engine_error is caught, so any other exception fails the test. A text that raises
        // leaves its handle empty, and the evaluations below skip it.
        try {
            tree = gs_compiler->parse(text);
        } catch (const engine_error&) {
        }
        try {
            float_tree = parse_float_formula(text);
        } catch (const engine_error&) {
        }
        // Only trees of the integer compiler are counted; the final check uses this to prove that
        // the generator does not produce mostly rejected texts.
        compiled += tree ? 1 : 0;
        for (int rec : records) {
            work_dm->set_rec_no(rec);
            if (tree) {
                try {
                    tree->evaluate();
                } catch (const engine_error&) {
                }
                // Checked after an error as well as after a value: a walk that throws must still
                // put the cursor back. The assertion ends the test at once, because the
                // evaluations that follow rely on this record.
                ASSERT_EQ(work_dm->rec_no(), rec);
            }
            if (float_tree) {
                try {
                    float_tree->evaluate();
                } catch (const engine_error&) {
                }
                ASSERT_EQ(work_dm->rec_no(), rec);
            }
            // The interpreter gets every text, including those neither compiler accepted. Its
            // value is ignored, as only termination, the error type and the cursor matter here.
            try {
                int32_t value = 0;
                gs_interp->evaluate(text, value);
            } catch (const engine_error&) {
            }
            ASSERT_EQ(work_dm->rec_no(), rec);
        }
    }
    // The texts reach evaluation often enough to mean something.
    EXPECT_GT(compiled, 500) << compiled;
}
