// The compile steps of the formula language, shared by the integer and the float compiler: both
// read the same grammar and differ only in the nodes they build.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace compile_steps {

// A formula deeper than this gives no tree rather than exhausting the stack while it is compiled
// or evaluated.
constexpr int MAX_NESTING = 2000;
// Macro references may multiply the text; one that grows beyond this gives no tree.
constexpr size_t MAX_EXPANDED_SIZE = size_t(1) << 20;

// Replaces every 'name'{body} definition and every 'name' reference (letter case ignored) by
// (body). Empty when the macro text is malformed or grows too large.
std::optional<std::string> expand_macros(std::string_view text);
// Removes parentheses that enclose the whole text, as often as they do.
std::string_view strip_outer_parens(std::string_view text);
// Nothing but blanks (or nothing at all).
bool is_blank(std::string_view text);
// Digits, "." and "-" only: the text is meant as a number literal.
bool is_number_text(std::string_view text);
// A letter, then letters, digits or "_".
bool is_identifier(std::string_view text);

// Splits name(arg,...) into the name and the argument texts (split at commas outside
// parentheses; an empty argument text is one empty argument). False when the text is no call of
// an identifier. Raises range_error at the 2006th argument, before any argument is compiled.
bool split_call(std::string_view text, std::string_view& name, std::vector<std::string_view>& args);

// Takes the operator priorities from gs_priority into a per-thread table for the scans below.
void load_operator_priorities();
// Position of the operator that binds last (lowest depth, then lowest priority, then the last
// one, so equal priorities group from the left); npos when there is none.
size_t find_split_operator(std::string_view text);

} // namespace compile_steps

// Runs the compile steps for one family of nodes. The family gives:
//   using handle = ...;                       an owning, testable node handle
//   handle literal(std::string_view text)     a number literal (may raise convert_error)
//   handle call(std::string_view name, std::vector<handle> &&args)
//                                             a function node, empty for an unknown keyword or
//                                             too few arguments
//   handle indicator(std::string_view name)   an indicator leaf, empty for an unknown name
//   handle op(char c, handle l, handle r)     an operator node, empty when c has none
template <class Family> class compile_driver {
public:
    using handle = typename Family::handle;

    static handle parse(std::string_view text) {
        depth_guard guard;
        if (depth == 1) {
            compile_steps::load_operator_priorities();
            too_deep = false;
        } else if (too_deep || depth > compile_steps::MAX_NESTING) {
            too_deep = true;
            return {};
        }
        std::string expanded;
        if (text.find('{') != std::string_view::npos) {
            auto e = compile_steps::expand_macros(text);
            if (!e)
                return {};
            expanded = std::move(*e);
            text = expanded;
        }
        text = compile_steps::strip_outer_parens(text);
        // The only place blanks are trimmed: a blank anywhere else makes the text fail.
        if (compile_steps::is_blank(text))
            return {};
        if (compile_steps::is_number_text(text))
            return Family::literal(text);
        if (auto node = function_call(text))
            return node;
        if (too_deep)
            return {};
        if (auto node = indicator_name(text))
            return node;
        return split_at_operator(text);
    }

    static handle function_call(std::string_view text) {
        std::string_view name;
        std::vector<std::string_view> pieces;
        if (!compile_steps::split_call(text, name, pieces))
            return {};
        std::vector<handle> args;
        args.reserve(pieces.size());
        bool all_compiled = true;
        for (std::string_view piece : pieces) {
            args.push_back(parse(piece));
            all_compiled = all_compiled && args.back();
        }
        if (!all_compiled)
            return {};
        return Family::call(name, std::move(args));
    }

    static handle indicator_name(std::string_view text) {
        if (!compile_steps::is_identifier(text))
            return {};
        return Family::indicator(text);
    }

    static handle split_at_operator(std::string_view text) {
        if (depth == 0)
            compile_steps::load_operator_priorities();
        const size_t at = compile_steps::find_split_operator(text);
        if (at == std::string_view::npos)
            return {};
        handle l = parse(text.substr(0, at));
        handle r = too_deep ? handle() : parse(text.substr(at + 1));
        if (!l || !r)
            return {};
        return Family::op(text[at], std::move(l), std::move(r));
    }

private:
    struct depth_guard {
        depth_guard() { ++depth; }
        ~depth_guard() { --depth; }
    };

    static inline thread_local int depth = 0;
    // Set when a compile went too deep: every step then gives up at once.
    static inline thread_local bool too_deep = false;
};
