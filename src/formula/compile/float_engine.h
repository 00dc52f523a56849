// The float variant of the formula language: the same grammar and compile steps as the integer
// compiler, computing in double precision with a smaller vocabulary (no "!", the functions abs,
// ref and roundto, 122 indicator names) and literals that may have a decimal point. The
// number-chasing plans compile their formulas with it.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "formula/tree/tree.h"

class tbtreenode_float {
public:
    virtual ~tbtreenode_float() = default;
    virtual double evaluate() { return -1.0; }

    int32_t arg_count() const { return static_cast<int32_t>(args.size()); }

    std::unique_ptr<tbtreenode_float> left;              // operator nodes
    std::unique_ptr<tbtreenode_float> right;             // operator nodes
    std::vector<std::unique_ptr<tbtreenode_float>> args; // function nodes, in text order
    zb_getter getter = nullptr;                          // indicator leaves
    double constant = 0.0;                               // constant leaves
};

using tbfloat_handle = std::unique_ptr<tbtreenode_float>;

// The root of the float tree, or an empty handle when the text is not a formula. Needs
// gs_priority (create_formula_engine). Raises convert_error for a number-like text that is not a
// number and range_error for a call with more than 2005 arguments. Indicator names are checked by
// calling their getter at the current record of work_dm. Keeps no state between calls.
tbfloat_handle parse_float_formula(std::string_view text);

// The steps of parse_float_formula that differ from the integer compiler's; the others are the
// shared ones of compile_steps.h.
// abs(x), ref(x,n) or roundto(x,d); empty for any other keyword or too few arguments.
tbfloat_handle parse_float_function_call(std::string_view text);
// An indicator leaf for one of the 122 names; empty when the text is none of them or its getter
// answers -999999999 now.
tbfloat_handle parse_float_indicator_name(std::string_view text);

// The getter of one of the 122 names of the float formulas (the integer names without z_num8 to
// z_num20), zb_unknown for any other text.
zb_getter find_float_zb_getter(std::string_view name);

class tbtreenode_float_constant final : public tbtreenode_float {
public:
    explicit tbtreenode_float_constant(double value) { constant = value; }
    double evaluate() override { return constant; }
};

class tbtreenode_float_zb final : public tbtreenode_float {
public:
    explicit tbtreenode_float_zb(zb_getter g) { getter = g; }
    double evaluate() override { return getter(0); }
};

#define RUDE8ZOZU_FLOAT_OPERATOR_NODE(name)                                                                  \
    class name final : public tbtreenode_float {                                                             \
    public:                                                                                                  \
        name(tbfloat_handle l, tbfloat_handle r) {                                                           \
            left = std::move(l);                                                                             \
            right = std::move(r);                                                                            \
        }                                                                                                    \
        double evaluate() override;                                                                          \
    };

RUDE8ZOZU_FLOAT_OPERATOR_NODE(tbtreenode_float_add)
RUDE8ZOZU_FLOAT_OPERATOR_NODE(tbtreenode_float_sub)
RUDE8ZOZU_FLOAT_OPERATOR_NODE(tbtreenode_float_mul)
RUDE8ZOZU_FLOAT_OPERATOR_NODE(tbtreenode_float_div)
RUDE8ZOZU_FLOAT_OPERATOR_NODE(tbtreenode_float_mod)
RUDE8ZOZU_FLOAT_OPERATOR_NODE(tbtreenode_float_and)
RUDE8ZOZU_FLOAT_OPERATOR_NODE(tbtreenode_float_xor)
RUDE8ZOZU_FLOAT_OPERATOR_NODE(tbtreenode_float_or)
RUDE8ZOZU_FLOAT_OPERATOR_NODE(tbtreenode_float_bigger)
RUDE8ZOZU_FLOAT_OPERATOR_NODE(tbtreenode_float_smaller)
RUDE8ZOZU_FLOAT_OPERATOR_NODE(tbtreenode_float_equal)

#undef RUDE8ZOZU_FLOAT_OPERATOR_NODE

// abs(x)
class tbtreenode_float_abs final : public tbtreenode_float {
public:
    double evaluate() override;
};

// ref(x,n): x n periods back (clamped at the first and the last record).
class tbtreenode_float_ref final : public tbtreenode_float {
public:
    double evaluate() override;
};

// roundto(x,d): x rounded to a multiple of 10^d, halves to the even multiple.
class tbtreenode_float_roundto final : public tbtreenode_float {
public:
    double evaluate() override;
};
