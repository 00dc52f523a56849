// The formula compiler: turns formula text into an expression tree once, so the caller can
// evaluate it at any record of work_dm.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "formula/tree/tree.h"

class tmycompiler {
public:
    // The root of the tree, or an empty handle when the text is not a formula. Raises
    // convert_error for a number-like text that is not a 32-bit integer and range_error for a
    // call with more than 2005 arguments. Indicator names are checked by calling their getter at
    // the current record of work_dm, so the working table must exist (and a getter that raises
    // raises here).
    tbtree_handle parse(std::string_view text);

    // The steps of parse, in the order it runs them (shared with the float compiler, see
    // compile_steps.h).

    // Replaces every 'name'{body} definition and every 'name' reference (letter case ignored) by
    // (body). Empty when the macro text is malformed, a body refers to its own macro, or the text
    // grows beyond 64 K characters.
    static std::optional<std::string> expand_macros(std::string_view text);
    // Removes parentheses that enclose the whole text, as often as they do.
    static std::string_view strip_outer_parens(std::string_view text);
    // Digits, "." and "-" only: the text is meant as a number literal.
    static bool is_number_text(std::string_view text);
    // A letter, then letters, digits or "_".
    static bool is_identifier(std::string_view text);
    // keyword(arg,...), one node of the keyword's class; empty when the text is no such call.
    tbtree_handle parse_function_call(std::string_view text);
    // An indicator leaf; empty when the text is no name or its getter answers -999999999 now.
    tbtree_handle parse_indicator_name(std::string_view text);
    // Splits at the operator that binds last; empty when there is none or a side fails.
    tbtree_handle split_at_operator(std::string_view text);
};

// The tree of text compiled by gs_compiler, or an empty handle when the text does not compile
// (also when the compiler raises for a number-like text or too many arguments).
tbtree_handle compile_or_empty(std::string_view text);
