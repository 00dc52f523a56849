// The built-in functions of the formula language, one node class per keyword, gathered from
// the files of their families.
#pragma once

#include <span>
#include <string_view>

#include "formula/tree/tree.h"

struct function_def {
    const char* keyword;
    // Fewest arguments the function reads; the compiler refuses a call with fewer, so a missing
    // argument is never read.
    int min_args;
    tbtree_handle (*make)();
    // Evaluates an argument at other records (ylz, sum, ref, ...): such calls nested in each other
    // walk the history once per level, so the compiler caps their nesting.
    bool looks_back = false;
};

template <class Node> tbtree_handle make_node() {
    return std::make_unique<Node>();
}

// Families, each defined in its own file.
std::span<const function_def> scalar_functions();          // fn_scalar.cpp: scalar and time functions
std::span<const function_def> partition_functions();       // fn_partition.cpp: partition, sum, omission
std::span<const function_def> matrix_functions();          // fn_matrix.cpp: number matrix
std::span<const function_def> combine_functions();         // fn_combine.cpp: combination functions
std::span<const function_def> combine_history_functions(); // fn_combine_history.cpp: over earlier periods
std::span<const function_def> pattern_functions();         // fn_pattern.cpp: pattern functions

// The 103 keywords of the function families.
constexpr int FUNCTION_KEYWORD_COUNT = 103;
extern const char* const function_keywords[FUNCTION_KEYWORD_COUNT];

// The definition of a keyword (exact, case-sensitive), or nullptr when the text is no keyword
// or its function is not available.
const function_def* find_function(std::string_view keyword);
