/*
 * Supplies an empty span, so no function definitions come from here.
 */
#include "formula/functions.h"

std::span<const function_def> combine_functions() { return {}; }
