/*
 * Answers with an empty span: this group defines no functions.
 */
#include "formula/functions.h"

std::span<const function_def> matrix_functions() { return {}; }
