/*
 * Compiles formula texts with the shared engine compiler and evaluates trees or indicator codes at
 * a chosen record of work_dm. Each evaluating helper places the cursor first and afterwards checks
 * that it still stands on that record, so a getter that wanders off fails the test calling it.
 */
#include "formula_support.h"

#include <gtest/gtest.h>

#include "core/globals.h"
#include "formula/compile/compiler.h"
#include "formula/globals.h"
#include "formula/interpreter/eval_by_code.h"

tbtree_handle compile_formula(const std::string& text) {
    create_formula_engine();
    return gs_compiler->parse(text);
}

int32_t eval_formula_at(const std::string& text, int rec) {
    tbtree_handle tree = compile_formula(text);
    EXPECT_TRUE(tree) << "no tree for " << text;
    // EXPECT_TRUE does not stop the function, so a missing tree must leave here before it is
    // dereferenced; the test has failed by then.
    if (!tree)
        return -1;
    work_dm->set_rec_no(rec);
    EXPECT_EQ(work_dm->rec_no(), rec) << "record " << rec << " does not exist";
    const int32_t value = tree->evaluate();
    EXPECT_EQ(work_dm->rec_no(), rec) << "the cursor moved while evaluating " << text;
    return value;
}

int32_t code_at(const std::string& code, int rec) {
    work_dm->set_rec_no(rec);
    const int32_t v = eval_indicator_by_name(0, code);
    EXPECT_EQ(work_dm->rec_no(), rec) << "cursor moved by " << code;
    return v;
}

void expect_codes_at(int rec, const std::vector<code_case>& cases) {
    for (const code_case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " @" + std::to_string(rec));
        work_dm->set_rec_no(rec);
        expect_outcome(c.expect, [&] { return eval_indicator_by_name(0, c.code); });
        EXPECT_EQ(work_dm->rec_no(), rec) << "the cursor moved";
    }
}
