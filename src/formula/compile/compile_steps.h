// The compile steps of the formula language, shared by the integer and the float compiler: both
// read the same grammar and differ only in the nodes they build.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace compile_steps {

// A formula deeper than this gives no tree rather than exhausting the stack while it is compiled
// or evaluated.
constexpr int MAX_NESTING = 2000;
// Functions that evaluate an argument at other records (ylz, sum, ref, getylz, ...) are history
// functions. A history call inside another one's arguments is evaluated at up to every record of
// the history, so a text with more than this many of them (nested deep, or side by side inside one
// another) gives no tree: a text of a few kilobytes could otherwise keep one evaluation busy for a
// large part of a second. Formulas written by hand hold a handful.
constexpr int MAX_NESTED_HISTORY_CALLS = 100;
// Macro references may multiply the text, each pass many times over; a text that would grow
// beyond this (64 K characters, far above any formula written by hand) gives no tree.
constexpr size_t MAX_EXPANDED_SIZE = size_t(1) << 16;
// Characters the expansion passes may read in all, which bounds the number of passes.
constexpr size_t MAX_EXPANSION_WORK = 16 * MAX_EXPANDED_SIZE;

// Adds one to a thread's nesting counter while it lives (when it counts), however the scope ends.
class nesting_level {
public:
    explicit nesting_level(int& counter, bool counts = true) : counter(counter), step(counts ? 1 : 0) {
        counter += step;
    }
    ~nesting_level() { counter -= step; }
    nesting_level(const nesting_level&) = delete;
    nesting_level& operator=(const nesting_level&) = delete;

private:
    int& counter;
    const int step;
};

// Replaces every 'name'{body} definition and every 'name' reference (letter case ignored) by
// (body). Empty when the macro text is malformed, a body refers to its own macro, or the text
// grows too large.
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

// The sub-texts of one compile that gave no tree, by position and length in the compiled text,
// each with how many levels the compile went below it. A failed call or split leaves its parent
// to try other readings that parse the same sub-texts again, level after level; with this they
// fail at once, and the whole compile grows with a power of the length instead of exponentially.
// Only failures are kept: a sub-text that raised ended the compile, and one that gave a tree
// gives the same tree again.
class failed_texts {
public:
    // Forgets everything and takes the text whose sub-texts follow.
    void start(std::string_view whole);
    // The levels below a sub-text known to fail, -1 when it is not known to fail.
    int levels_below(std::string_view text) const;
    void remember(std::string_view text, int levels);

private:
    const char* base = nullptr;
    size_t size = 0;
    std::unordered_map<uint64_t, int> levels;
};

} // namespace compile_steps

// Runs the compile steps for one family of nodes. The family gives:
//   using handle = ...;                       an owning, testable node handle
//   handle literal(std::string_view text)     a number literal (may raise convert_error)
//   handle call(std::string_view name, std::vector<handle> &&args)
//                                             a function node, empty for an unknown keyword or
//                                             too few arguments
//   bool looks_back(std::string_view name)    the function evaluates arguments at other records
//   handle indicator(std::string_view name)   an indicator leaf, empty for an unknown name
//   handle op(char c, handle l, handle r)     an operator node, empty when c has none
template <class Family> class compile_driver {
public:
    using handle = typename Family::handle;

    static handle parse(std::string_view text) {
        compile_steps::nesting_level level(depth);
        if (depth == 1) {
            compile_steps::load_operator_priorities();
            too_deep = false;
            if (history_depth == 0)
                nested_history_calls = 0;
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
        if (depth == 1) {
            failed.start(text);
            deepest = 1;
        }
        deepest = std::max(deepest, depth);
        if (const int below = failed.levels_below(text); below >= 0) {
            // Read again, the text would go as deep as it went the first time.
            if (depth + below > compile_steps::MAX_NESTING)
                too_deep = true;
            deepest = std::max(deepest, depth + below);
            return {};
        }
        const int deepest_outside = deepest;
        deepest = depth;
        handle node = parse_steps(text);
        if (!node && !too_deep)
            failed.remember(text, deepest - depth);
        deepest = std::max(deepest, deepest_outside);
        return node;
    }

private:
    // The steps after macro expansion, in order.
    static handle parse_steps(std::string_view text) {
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

public:
    static handle function_call(std::string_view text) {
        std::string_view name;
        std::vector<std::string_view> pieces;
        if (!compile_steps::split_call(text, name, pieces))
            return {};
        const bool looks_back = Family::looks_back(name);
        if (looks_back && history_depth > 0 &&
            ++nested_history_calls > compile_steps::MAX_NESTED_HISTORY_CALLS) {
            // Like a text too deep for the stack, the whole compile gives no tree at once.
            too_deep = true;
            return {};
        }
        compile_steps::nesting_level history(history_depth, looks_back);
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
    static inline thread_local int depth = 0;
    // History calls enclosing the arguments being compiled, and those met inside others so far.
    static inline thread_local int history_depth = 0;
    static inline thread_local int nested_history_calls = 0;
    // Set when a compile went too deep: every step then gives up at once.
    static inline thread_local bool too_deep = false;
    // The deepest level reached since the current sub-text's compile began.
    static inline thread_local int deepest = 0;
    static inline thread_local compile_steps::failed_texts failed;
};
