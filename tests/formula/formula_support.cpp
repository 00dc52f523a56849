#include "formula_support.h"

#include <gtest/gtest.h>

#include "core/globals.h"
#include "formula/compile/compiler.h"
#include "formula/globals.h"

tbtree_handle compile_formula(const std::string& text) {
    create_formula_engine();
    return gs_compiler->parse(text);
}

int32_t eval_formula_at(const std::string& text, int rec) {
    tbtree_handle tree = compile_formula(text);
    EXPECT_TRUE(tree) << "no tree for " << text;
    if (!tree)
        return -1;
    work_dm->set_rec_no(rec);
    EXPECT_EQ(work_dm->rec_no(), rec) << "record " << rec << " does not exist";
    const int32_t value = tree->evaluate();
    EXPECT_EQ(work_dm->rec_no(), rec) << "the cursor moved while evaluating " << text;
    return value;
}
