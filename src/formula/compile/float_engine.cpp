#include "formula/compile/float_engine.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <utility>

#include "core/convert.h"
#include "core/errors.h"
#include "formula/compile/compile_steps.h"
#include "formula/indicators/indicators.h"
#include "formula/tree/cursor.h"

namespace {

// A value truncated toward zero that must fit Int; anything else (also NaN) is a range error.
template <class Int> Int truncated(double v) {
    const double t = std::trunc(v);
    // Both bounds are powers of two, so they are exact doubles.
    constexpr double hi = 2.0 * double(Int(1) << (std::numeric_limits<Int>::digits - 1));
    constexpr double lo = -hi;
    if (!(t >= lo && t < hi)) [[unlikely]]
        throw range_error();
    return static_cast<Int>(t);
}

// 10^0 .. 10^37; exact up to 10^22.
constexpr double powers_of_ten[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,
                                    1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19,
                                    1e20, 1e21, 1e22, 1e23, 1e24, 1e25, 1e26, 1e27, 1e28, 1e29,
                                    1e30, 1e31, 1e32, 1e33, 1e34, 1e35, 1e36, 1e37};
constexpr int MAX_ROUND_DIGIT = 37;

// x rounded to the nearest multiple of 10^d, halves to the even multiple. The scaled value is
// computed once; when rounding made it look like an exact half, the exact product (or quotient)
// decides, so 2.675 (stored just below 2.675) goes to 2.67 and 0.125 to 0.12.
double round_to_power_of_ten(double x, int d) {
    const double m = powers_of_ten[std::abs(d)];
    const double scaled = d < 0 ? x * m : x / m;
    const double a = std::fabs(scaled);
    // From 2^52 on a double has no fraction: x is as close to a multiple as doubles get.
    if (!(a < 0x1p52))
        return x;
    double n = std::floor(a);
    const double fraction = a - n;
    bool up = fraction > 0.5;
    if (fraction == 0.5) {
        // The exact value minus scaled, turned into a change of magnitude.
        double excess = d < 0 ? std::fma(x, m, -scaled) : std::fma(-scaled, m, x);
        if (scaled < 0)
            excess = -excess;
        up = excess > 0 || (excess == 0 && std::fmod(n, 2.0) != 0);
    }
    if (up)
        n += 1;
    if (n == 0)
        return 0.0;
    n = std::copysign(n, scaled);
    // Dividing by the exact power gives the double nearest the decimal result (10.57, not
    // 10.570000000000002).
    return d < 0 ? n / m : n * m;
}

// The names of the integer formulas that the float formulas do not know.
bool is_integer_only_name(std::string_view name) {
    static constexpr std::string_view names[] = {"z_num8",  "z_num9",  "z_num10", "z_num11", "z_num12",
                                                 "z_num13", "z_num14", "z_num15", "z_num16", "z_num17",
                                                 "z_num18", "z_num19", "z_num20"};
    for (std::string_view n : names)
        if (n == name)
            return true;
    return false;
}

tbfloat_handle make_float_operator(char op, tbfloat_handle l, tbfloat_handle r) {
    switch (op) {
    case '+':
        return std::make_unique<tbtreenode_float_add>(std::move(l), std::move(r));
    case '-':
        return std::make_unique<tbtreenode_float_sub>(std::move(l), std::move(r));
    case '*':
        return std::make_unique<tbtreenode_float_mul>(std::move(l), std::move(r));
    case '/':
        return std::make_unique<tbtreenode_float_div>(std::move(l), std::move(r));
    case '%':
        return std::make_unique<tbtreenode_float_mod>(std::move(l), std::move(r));
    case '&':
        return std::make_unique<tbtreenode_float_and>(std::move(l), std::move(r));
    case '^':
        return std::make_unique<tbtreenode_float_xor>(std::move(l), std::move(r));
    case '#':
        return std::make_unique<tbtreenode_float_or>(std::move(l), std::move(r));
    case '>':
        return std::make_unique<tbtreenode_float_bigger>(std::move(l), std::move(r));
    case '<':
        return std::make_unique<tbtreenode_float_smaller>(std::move(l), std::move(r));
    case '=':
        return std::make_unique<tbtreenode_float_equal>(std::move(l), std::move(r));
    default:
        // "!" has no float node: the text gives no tree.
        return {};
    }
}

// The float nodes for the shared compile steps.
struct float_family {
    using handle = tbfloat_handle;

    static handle literal(std::string_view text) {
        return std::make_unique<tbtreenode_float_constant>(str_to_float(text));
    }

    static handle call(std::string_view name, std::vector<handle>&& args) {
        struct function {
            std::string_view keyword;
            // Fewest arguments the function reads: a call with fewer gives no tree, so a missing
            // argument is never read.
            size_t min_args;
            handle (*make)();
        };
        static constexpr function functions[] = {
            {"abs", 1, []() -> handle { return std::make_unique<tbtreenode_float_abs>(); }},
            {"ref", 2, []() -> handle { return std::make_unique<tbtreenode_float_ref>(); }},
            {"roundto", 2, []() -> handle { return std::make_unique<tbtreenode_float_roundto>(); }},
        };
        for (const function& f : functions) {
            if (f.keyword != name)
                continue;
            if (args.size() < f.min_args)
                return {};
            handle node = f.make();
            node->args = std::move(args);
            return node;
        }
        return {};
    }

    // ref is the one float function that reads other records.
    static bool looks_back(std::string_view name) { return name == "ref"; }

    static handle indicator(std::string_view name) {
        const zb_getter getter = find_float_zb_getter(name);
        if (getter(0) == ZB_UNKNOWN_VALUE)
            return {};
        return std::make_unique<tbtreenode_float_zb>(getter);
    }

    static handle op(char c, handle l, handle r) {
        return make_float_operator(c, std::move(l), std::move(r));
    }
};

using float_compile = compile_driver<float_family>;

} // namespace

tbfloat_handle parse_float_formula(std::string_view text) {
    return float_compile::parse(text);
}

tbfloat_handle parse_float_function_call(std::string_view text) {
    return float_compile::function_call(text);
}

tbfloat_handle parse_float_indicator_name(std::string_view text) {
    return float_compile::indicator_name(text);
}

zb_getter find_float_zb_getter(std::string_view name) {
    return is_integer_only_name(name) ? zb_unknown : find_zb_getter(name);
}

// Operators evaluate the left operand first, then the right one; "%" the other way round.

double tbtreenode_float_add::evaluate() {
    const double l = left->evaluate();
    return l + right->evaluate();
}

double tbtreenode_float_sub::evaluate() {
    const double l = left->evaluate();
    return l - right->evaluate();
}

double tbtreenode_float_mul::evaluate() {
    const double l = left->evaluate();
    return l * right->evaluate();
}

double tbtreenode_float_div::evaluate() {
    const double l = left->evaluate();
    const double r = right->evaluate();
    if (r == 0) [[unlikely]]
        throw float_divide_error();
    return l / r;
}

double tbtreenode_float_mod::evaluate() {
    const double r = right->evaluate();
    const double l = left->evaluate();
    const int64_t a = truncated<int64_t>(l);
    const int64_t b = truncated<int64_t>(r);
    if (b == 0) [[unlikely]]
        throw zero_divide_error();
    // The one overflowing case, INT64_MIN % -1, is 0.
    return b == -1 ? 0.0 : double(a % b);
}

double tbtreenode_float_and::evaluate() {
    const double l = left->evaluate();
    const double r = right->evaluate();
    return double(truncated<int64_t>(l) & truncated<int64_t>(r));
}

double tbtreenode_float_xor::evaluate() {
    const double l = left->evaluate();
    const double r = right->evaluate();
    return double(truncated<int64_t>(l) ^ truncated<int64_t>(r));
}

double tbtreenode_float_or::evaluate() {
    const double l = left->evaluate();
    const double r = right->evaluate();
    return double(truncated<int64_t>(l) | truncated<int64_t>(r));
}

double tbtreenode_float_bigger::evaluate() {
    const double l = left->evaluate();
    return l > right->evaluate() ? 1.0 : 0.0;
}

double tbtreenode_float_smaller::evaluate() {
    const double l = left->evaluate();
    return l < right->evaluate() ? 1.0 : 0.0;
}

double tbtreenode_float_equal::evaluate() {
    const double l = left->evaluate();
    return l == right->evaluate() ? 1.0 : 0.0;
}

double tbtreenode_float_abs::evaluate() {
    return std::fabs(args[0]->evaluate());
}

double tbtreenode_float_ref::evaluate() {
    cursor_guard g;
    const int32_t n = truncated<int32_t>(args[1]->evaluate());
    // Placed afresh on the target record, so a begin or end flag left by an enclosing move never
    // changes the value.
    g.table().set_rec_no(rec_moved_by(g.table(), g.rec(), -int64_t(n)));
    return args[0]->evaluate();
}

double tbtreenode_float_roundto::evaluate() {
    const double x = args[0]->evaluate();
    const double d = args[1]->evaluate();
    const double digit = std::trunc(d);
    if (!(digit >= -MAX_ROUND_DIGIT && digit <= MAX_ROUND_DIGIT))
        throw range_error();
    return round_to_power_of_ten(x, static_cast<int>(digit));
}
