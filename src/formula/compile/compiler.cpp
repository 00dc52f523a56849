/*
 * Turns formula text into a tree of integer nodes. compile_driver reads the grammar and calls back
 * into integer_family for each literal, function call, indicator and operator, while the
 * tmycompiler methods only forward to the shared steps or to that driver. create_formula_engine
 * has to run first, because the operator scan reads gs_priority and compile_or_empty goes through
 * gs_compiler.
 */
#include "formula/compile/compiler.h"

#include <memory>
#include <utility>
#include <vector>

#include "core/convert.h"
#include "formula/compile/compile_steps.h"
#include "formula/functions/functions.h"
#include "formula/globals.h"
#include "formula/indicators/indicators.h"
#include "formula/support/containers.h"
#include "formula/tree/tree_nodes.h"

void create_formula_engine() {
    static std::unique_ptr<tdictionary> priority;
    static std::unique_ptr<tmycompiler> compiler;
    if (!priority) {
        priority = std::make_unique<tdictionary>();
        // There is no priority 2.
        static constexpr std::pair<const char*, int32_t> pairs[] = {{"&", 0}, {"#", 0}, {"^", 0}, {">", 1},
                                                                    {"<", 1}, {"=", 1}, {"+", 3}, {"-", 3},
                                                                    {"*", 4}, {"/", 4}, {"%", 4}, {"!", 4}};
        // The split takes the lowest priority first, so that operator ends up at the top of the
        // tree: 1+2*3 splits at + (3 before 4), leaving 2*3 as its right operand.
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

// Each character in the priority table needs a case here, since the scan picks operators by that
// table and an empty result makes the split fail.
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

// The integer nodes for the shared compile steps.
struct integer_family {
    using handle = tbtree_handle;

    // A convert_error raised here ends the whole compile instead of letting the driver try another
    // reading.
    static handle literal(std::string_view text) {
        return std::make_unique<tbtreenode_constant>(str_to_int(text));
    }

    static handle call(std::string_view name, std::vector<handle>&& args) {
        // Keywords whose function is not available, and calls with fewer arguments than the
        // function reads, give no tree: a missing argument is never read.
        const function_def* def = find_function(name);
        // Only the lower bound is checked, so surplus arguments are stored in the node too.
        if (!def || static_cast<int>(args.size()) < def->min_args)
            return {};
        handle node = def->make();
        node->args = std::move(args);
        return node;
    }

    static bool looks_back(std::string_view name) {
        const function_def* def = find_function(name);
        return def && def->looks_back;
    }

    // The name is tested by running its getter once, so compiling already reads data at the
    // current record.
    static handle indicator(std::string_view name) {
        const zb_getter getter = find_zb_getter(name);
        if (getter(0) == ZB_UNKNOWN_VALUE)
            return {};
        return std::make_unique<tbtreenode_zb>(getter);
    }

    static handle op(char c, handle l, handle r) { return make_operator(c, std::move(l), std::move(r)); }
};

using integer_compile = compile_driver<integer_family>;

} // namespace

tbtree_handle tmycompiler::parse(std::string_view text) {
    return integer_compile::parse(text);
}

std::optional<std::string> tmycompiler::expand_macros(std::string_view text) {
    return compile_steps::expand_macros(text);
}

std::string_view tmycompiler::strip_outer_parens(std::string_view text) {
    return compile_steps::strip_outer_parens(text);
}

bool tmycompiler::is_number_text(std::string_view text) {
    return compile_steps::is_number_text(text);
}

bool tmycompiler::is_identifier(std::string_view text) {
    return compile_steps::is_identifier(text);
}

// Skips macro expansion and parenthesis stripping: (f(1)) gives no tree here, while parse would
// first reduce it to f(1).
tbtree_handle tmycompiler::parse_function_call(std::string_view text) {
    return integer_compile::function_call(text);
}

tbtree_handle tmycompiler::parse_indicator_name(std::string_view text) {
    return integer_compile::indicator_name(text);
}

// a-b-c splits at the last minus, giving (a-b)-c, because among equal priorities the scan keeps
// the later position.
tbtree_handle tmycompiler::split_at_operator(std::string_view text) {
    return integer_compile::split_at_operator(text);
}

// Maps the two error types to the same empty handle a malformed formula gives; other exceptions
// pass through. A caller that needs the reason calls parse itself, as evaluate_alarm_conditions
// does.
tbtree_handle compile_or_empty(std::string_view text) {
    try {
        return gs_compiler->parse(text);
    } catch (const convert_error&) {
        return {};
    } catch (const range_error&) {
        return {};
    }
}
