/*
 * Hands out an empty span, so this group adds no functions.
 */
#include "formula/functions.h"

std::span<const function_def> scalar_functions() { return {}; }
