// The formula compiler: turns formula text into an expression tree once, so the caller can
// evaluate it at any record of work_dm.
#pragma once

#include <string_view>

#include "formula/tree.h"

class tmycompiler {
public:
    // The root of the tree, or an empty handle when the text is not a formula. Raises
    // convert_error for a number-like text that is not a 32-bit integer and range_error for a
    // call with more than 2005 arguments.
    tbtree_handle parse(std::string_view text);
};
