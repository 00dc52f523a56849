// Helpers for formula tests: compile with the engine's compiler and evaluate at a record.
#pragma once

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/globals.h"
#include "formula/tree/tree.h"
#include "outcome.h"

// Makes sure gs_priority and gs_compiler exist, then compiles text (empty handle: no tree).
tbtree_handle compile_formula(const std::string& text);

// Compiles text and evaluates it at record rec of work_dm. Fails the current test when there is
// no tree or when the evaluation did not leave the cursor on rec.
int32_t eval_formula_at(const std::string& text, int rec);

// Where a formula's outcome comes from: compiling the text (no tree, or an error the compiler
// raises) or evaluating the tree at a record.
enum class step { compile, evaluate };

// A formula text, the record it is evaluated at and what it gives there.
template <class T = int32_t> struct formula_case {
    const char* text;
    int rec;
    outcome<T> expect;
    step at = step::evaluate;
};

// Compiles each case with compile (the integer or the float compiler) and checks its outcome;
// after an evaluation, also one that raised, the cursor must be back on the case's record.
template <class T, class Compile>
void expect_formula_cases(const std::vector<formula_case<T>>& cases, Compile compile) {
    for (const formula_case<T>& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " on record " + std::to_string(c.rec));
        if (c.expect.error == fault::no_tree) {
            EXPECT_FALSE(compile(c.text));
            continue;
        }
        if (c.at == step::compile) {
            expect_outcome(outcome<bool>(c.expect.error), [&] { return bool(compile(c.text)); });
            continue;
        }
        auto tree = compile(c.text);
        if (!tree) {
            ADD_FAILURE() << "no tree";
            continue;
        }
        work_dm->set_rec_no(c.rec);
        ASSERT_EQ(work_dm->rec_no(), c.rec) << "record " << c.rec << " does not exist";
        expect_outcome(c.expect, [&] { return tree->evaluate(); });
        EXPECT_EQ(work_dm->rec_no(), c.rec) << "the cursor moved";
    }
}

// Evaluates an indicator code at record rec of work_dm; fails the current test when the evaluation
// did not leave the cursor on rec.
int32_t code_at(const std::string& code, int rec);

// An indicator code and what evaluating it gives.
struct code_case {
    const char* code;
    outcome<int32_t> expect;
};

// Evaluates each code at record rec and checks its value or error, and that the cursor is back on
// rec afterwards.
void expect_codes_at(int rec, const std::vector<code_case>& cases);

// The cases through the integer compiler.
inline void expect_formula_cases(const std::vector<formula_case<>>& cases) {
    expect_formula_cases(cases, compile_formula);
}
