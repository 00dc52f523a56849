// Helpers for formula tests: compile with the engine's compiler and evaluate at a record.
#pragma once

#include <cstdint>
#include <string>

#include "formula/tree/tree.h"

// Makes sure gs_priority and gs_compiler exist, then compiles text (empty handle: no tree).
tbtree_handle compile_formula(const std::string& text);

// Compiles text and evaluates it at record rec of work_dm. Fails the current test when there is
// no tree or when the evaluation did not leave the cursor on rec.
int32_t eval_formula_at(const std::string& text, int rec);
