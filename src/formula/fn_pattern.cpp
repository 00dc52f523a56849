/*
 * Yields an empty span; no keyword is defined by this group.
 */
#include "formula/functions.h"

std::span<const function_def> pattern_functions() { return {}; }
