/*
 * Compiles formula text into a tree of owned nodes by recursive descent over string views. parse
 * expands macros, strips enclosing parentheses, then tries a number, a function call, an indicator
 * name and last a split at an operator; calls and splits hand their sub-texts back to parse. An
 * empty handle travels upward as "no tree", while unreadable numbers and overlong calls leave as
 * exceptions. Nesting depth, give-up flag and priority table are per-thread state that the
 * outermost parse sets up; create_formula_engine must run first, because the table is filled from
 * gs_priority.
 */
#include "formula/compiler.h"

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "core/convert.h"
#include "core/errors.h"
#include "formula/containers.h"
#include "formula/functions.h"
#include "formula/globals.h"
#include "formula/indicators.h"
#include "formula/tree_nodes.h"

// Both globals only point at objects owned by the statics in create_formula_engine, and are null
// until it has run.
tdictionary *gs_priority = nullptr;
tmycompiler *gs_compiler = nullptr;

// A repeated call finds both objects present and changes nothing, so pointers taken earlier keep
// their target.
void create_formula_engine() {
    static std::unique_ptr<tdictionary> priority;
    static std::unique_ptr<tmycompiler> compiler;
    if (!priority) {
        priority = std::make_unique<tdictionary>();
        // There is no priority 2.
        static constexpr std::pair<const char *, int32_t> pairs[] = {{"&", 0}, {"#", 0}, {"^", 0}, {">", 1},
                                                                     {"<", 1}, {"=", 1}, {"+", 3}, {"-", 3},
                                                                     {"*", 4}, {"/", 4}, {"%", 4}, {"!", 4}};
        // A lower number binds more loosely: 1+2*3 is split at "+" (3) before "*" (4).
        for (auto [key, value] : pairs)
            priority->add(key, value);
        gs_priority = priority.get();
    }
    if (!compiler) {
        compiler = std::make_unique<tmycompiler>();
        gs_compiler = compiler.get();
    }
}

namespace {

// A formula deeper than this gives no tree rather than exhausting the stack while it is compiled
// or evaluated.
constexpr int MAX_NESTING = 2000;
// Macro references may multiply the text; one that grows beyond this gives no tree.
constexpr size_t MAX_EXPANDED_SIZE = size_t(1) << 20;

// Number of parse calls now active on this thread; 1 inside parse means the outermost one.
thread_local int parse_depth = 0;
// Set when a compile went too deep: every step then gives up at once.
thread_local bool too_deep = false;

// Operator priorities by character (-1: no operator), taken from gs_priority at the start of each
// compile so that the scans of the sub-texts do not search the dictionary for every character.
thread_local std::array<int8_t, 256> operator_priority;

// Dereferences gs_priority unchecked, so the dictionary must exist. Only one-character keys are
// looked up, so a longer operator would never be found.
void load_operator_priorities() {
    const tdictionary &priority = *gs_priority;
    for (int c = 0; c < 256; ++c) {
        const char ch = static_cast<char>(c);
        const std::string_view key(&ch, 1);
        operator_priority[c] = static_cast<int8_t>(priority.contains(key) ? priority.value_of(key) : -1);
    }
}

// Counts down in the destructor so that an exception from a nested parse also restores the depth;
// otherwise the next compile would not see depth 1 and would keep the old table and too_deep flag.
struct depth_guard {
    depth_guard() { ++parse_depth; }
    ~depth_guard() { --parse_depth; }
};

char ascii_lower(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

bool equal_ignore_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (ascii_lower(a[i]) != ascii_lower(b[i]))
            return false;
    return true;
}

// An empty search text is reported as not found; replace_all_ignore_case would otherwise never
// advance past it.
size_t find_ignore_case(std::string_view text, std::string_view what, size_t from = 0) {
    if (what.empty() || text.size() < what.size())
        return std::string_view::npos;
    for (size_t i = from; i + what.size() <= text.size(); ++i)
        if (equal_ignore_case(text.substr(i, what.size()), what))
            return i;
    return std::string_view::npos;
}

// Every non-overlapping occurrence, left to right.
std::string replace_all_ignore_case(std::string_view text, std::string_view what, std::string_view by) {
    std::string out;
    size_t from = 0;
    for (size_t at; (at = find_ignore_case(text, what, from)) != std::string_view::npos;
         from = at + what.size()) {
        out.append(text.substr(from, at - from));
        out.append(by);
    }
    out.append(text.substr(from));
    return out;
}

// How often the parenthesis depth comes back to 0 after a ")".
int top_level_groups(std::string_view text) {
    int depth = 0;
    int groups = 0;
    for (char c : text) {
        if (c == '(') {
            ++depth;
        } else if (c == ')') {
            if (--depth == 0)
                ++groups;
        }
    }
    return groups;
}

std::string_view trim_blanks(std::string_view t) {
    // The cast keeps bytes above 127 from counting as blanks where char is signed.
    while (!t.empty() && static_cast<unsigned char>(t.front()) <= ' ')
        t.remove_prefix(1);
    while (!t.empty() && static_cast<unsigned char>(t.back()) <= ' ')
        t.remove_suffix(1);
    return t;
}

bool is_letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Needs a case for every operator in the priority table: one with a priority but no case is split
// on and then gives no tree.
tbtree_handle make_operator(char op, tbtree_handle l, tbtree_handle r) {
    switch (op) {
    case '+':
        return std::make_unique<tbtreenode_add>(std::move(l), std::move(r));
    case '-':
        return std::make_unique<tbtreenode_sub>(std::move(l), std::move(r));
    case '*':
        return std::make_unique<tbtreenode_mul>(std::move(l), std::move(r));
    case '/':
        return std::make_unique<tbtreenode_div>(std::move(l), std::move(r));
    case '%':
        return std::make_unique<tbtreenode_mod>(std::move(l), std::move(r));
    case '&':
        return std::make_unique<tbtreenode_and>(std::move(l), std::move(r));
    case '^':
        return std::make_unique<tbtreenode_xor>(std::move(l), std::move(r));
    case '#':
        return std::make_unique<tbtreenode_or>(std::move(l), std::move(r));
    case '>':
        return std::make_unique<tbtreenode_bigger>(std::move(l), std::move(r));
    case '<':
        return std::make_unique<tbtreenode_smaller>(std::move(l), std::move(r));
    case '=':
        return std::make_unique<tbtreenode_equal>(std::move(l), std::move(r));
    case '!':
        return std::make_unique<tbtreenode_jq>(std::move(l), std::move(r));
    default:
        return {};
    }
}

} // namespace

// The order of the steps matters. The number test comes before the operator split, so "-5" becomes
// a constant instead of a "-" with an empty left side.
tbtree_handle tmycompiler::parse(std::string_view text) {
    depth_guard depth;
    if (parse_depth == 1) {
        load_operator_priorities();
        too_deep = false;
    } else if (too_deep || parse_depth > MAX_NESTING) {
        // Stays set until the next outermost parse, so the callers up the chain stop instead of
        // trying further readings of their text.
        too_deep = true;
        return {};
    }
    // Owns the expanded text; text and every sub-view cut from it point into this string, so it
    // must live until parse returns.
    std::string expanded;
    if (text.find('{') != std::string_view::npos) {
        auto e = expand_macros(text);
        if (!e)
            return {};
        expanded = std::move(*e);
        text = expanded;
    }
    text = strip_outer_parens(text);
    // The only place blanks are trimmed: a blank anywhere else makes the text fail.
    if (trim_blanks(text).empty())
        return {};
    if (is_number_text(text))
        return std::make_unique<tbtreenode_constant>(str_to_int(text));
    if (auto call = parse_function_call(text))
        return call;
    // A call abandoned for depth also comes back empty; without this test each level above would
    // go on to split the same text.
    if (too_deep)
        return {};
    if (auto leaf = parse_indicator_name(text))
        return leaf;
    return split_at_operator(text);
}

// Handles one definition per pass, taking the first "{" and the first "}". For 'a'{1+2}*'A' the
// definition is 'a'{1+2}, the reference 'a' and the value (1+2), which gives (1+2)*(1+2).
std::optional<std::string> tmycompiler::expand_macros(std::string_view in) {
    std::string text(in);
    for (;;) {
        const size_t p = text.find('{');
        if (p == std::string::npos)
            return text;
        const size_t q = text.find('}');
        if (q == std::string::npos || q < p || p < 2)
            return std::nullopt;
        // The opening quote of the name: at least one character before the closing quote that
        // stands right before "{".
        size_t s = p - 2;
        while (text[s] != '\'' && s > 0)
            --s;
        if (text[s] != '\'')
            return std::nullopt;
        const std::string definition = text.substr(s, q - s + 1);
        const std::string reference = text.substr(s, p - s);
        // The added parentheses keep the body one operand: 'a'{1+2}*3 becomes (1+2)*3, not 1+2*3.
        const std::string value = "(" + text.substr(p + 1, q - p - 1) + ")";
        const size_t at = find_ignore_case(text, definition);
        // The definition goes first; replacing references before it would rewrite its name and
        // leave the braces behind.
        text.replace(at, definition.size(), value);
        text = replace_all_ignore_case(text, reference, value);
        if (text.size() > MAX_EXPANDED_SIZE)
            return std::nullopt;
    }
}

std::string_view tmycompiler::strip_outer_parens(std::string_view text) {
    // "((a+b))" loses both pairs, while "(a)+(b)" has two groups and stays whole.
    while (!text.empty() && text.front() == '(' && text.back() == ')' && top_level_groups(text) == 1)
        text = text.substr(1, text.size() - 2);
    return text;
}

bool tmycompiler::is_number_text(std::string_view text) {
    if (text.empty())
        return false;
    for (char c : text)
        if (!is_digit(c) && c != '.' && c != '-')
            return false;
    return true;
}

bool tmycompiler::is_identifier(std::string_view text) {
    if (text.empty() || !is_letter(text.front()))
        return false;
    for (char c : text.substr(1))
        if (!is_letter(c) && !is_digit(c) && c != '_')
            return false;
    return true;
}

tbtree_handle tmycompiler::parse_function_call(std::string_view text) {
    // "abs(1)+abs(2)" also ends in ")" but has two groups, so it is left to the operator split.
    // One group also guarantees that the find below meets a "(".
    if (text.empty() || text.back() != ')' || top_level_groups(text) != 1)
        return {};
    const size_t open = text.find('(');
    if (!is_identifier(text.substr(0, open)))
        return {};
    const std::string_view name = text.substr(0, open);
    const std::string_view arg_text = text.substr(open + 1, text.size() - open - 2);

    std::vector<std::string_view> pieces;
    int depth = 0;
    size_t start = 0;
    // Runs one step past the end, where an imagined comma closes the last piece. Commas inside
    // nested calls are skipped: "a,g(b,c)" gives "a" and "g(b,c)". Empty argument text gives one
    // empty piece, which parse rejects, so name() is no call.
    for (size_t i = 0; i <= arg_text.size(); ++i) {
        const char c = i < arg_text.size() ? arg_text[i] : ',';
        if (c == '(') {
            ++depth;
        } else if (c == ')') {
            --depth;
        } else if (c == ',' && (depth == 0 || i == arg_text.size())) {
            // Checked before any argument is compiled or the keyword looked up, so an overlong
            // call raises even for an unknown keyword.
            if (pieces.size() == MAX_FUNC_ARGS)
                throw range_error();
            pieces.push_back(arg_text.substr(start, i - start));
            start = i + 1;
        }
    }

    std::vector<tbtree_handle> args;
    args.reserve(pieces.size());
    bool all_compiled = true;
    // Goes on after a failed argument, so a malformed number in a later one still raises.
    for (std::string_view piece : pieces) {
        args.push_back(parse(piece));
        all_compiled = all_compiled && args.back();
    }
    if (!all_compiled)
        return {};

    // Keywords whose function is not available, and calls with fewer arguments than the
    // function reads, give no tree: a missing argument is never read.
    const function_def *def = find_function(name);
    if (!def || static_cast<int>(args.size()) < def->min_args)
        return {};
    tbtree_handle node = def->make();
    node->args = std::move(args);
    return node;
}

tbtree_handle tmycompiler::parse_indicator_name(std::string_view text) {
    if (!is_identifier(text))
        return {};
    const zb_getter getter = find_zb_getter(text);
    // A name whose getter answers this value now is treated as unknown; the operator split then
    // finds nothing in it, and the text gives no tree.
    if (getter(0) == ZB_UNKNOWN_VALUE)
        return {};
    return std::make_unique<tbtreenode_zb>(getter);
}

tbtree_handle tmycompiler::split_at_operator(std::string_view text) {
    // Reached only when called from outside parse, which has otherwise loaded the table already.
    if (parse_depth == 0)
        load_operator_priorities();
    size_t chosen = std::string_view::npos;
    int chosen_depth = 0;
    int chosen_priority = 0;
    int depth = 0;
    // In 1+2*3-4 the "+" is taken first, "*" binds tighter and is passed over, and "-" replaces
    // "+" as its equal, so the sides are 1+2*3 and 4. In (1+2)*3 the "*" wins because it stands at
    // a lower depth.
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '(') {
            ++depth;
            continue;
        }
        if (c == ')') {
            --depth;
            continue;
        }
        const int p = operator_priority[static_cast<unsigned char>(c)];
        if (p < 0)
            continue;
        // The lowest depth, then the lowest priority, then the last one: equal priorities
        // group from the left.
        if (chosen == std::string_view::npos || depth < chosen_depth ||
            (depth == chosen_depth && p <= chosen_priority)) {
            chosen = i;
            chosen_depth = depth;
            chosen_priority = p;
        }
    }
    if (chosen == std::string_view::npos)
        return {};
    tbtree_handle l = parse(text.substr(0, chosen));
    // The right side is compiled even when the left one failed, unless the nesting limit was hit.
    tbtree_handle r = too_deep ? nullptr : parse(text.substr(chosen + 1));
    if (!l || !r)
        return {};
    return make_operator(text[chosen], std::move(l), std::move(r));
}
