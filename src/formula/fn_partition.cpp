/*
 * Returns an empty span, leaving this group without any definitions.
 */
#include "formula/functions.h"

std::span<const function_def> partition_functions() { return {}; }
