// The operator, constant and indicator nodes of the expression tree.
#pragma once

#include <cstdint>

#include "core/errors.h"
#include "formula/tree/tree.h"

class tbtreenode_constant final : public tbtreenode {
public:
    explicit tbtreenode_constant(int32_t value) { constant = value; }
    int32_t evaluate() override { return constant; }
};

class tbtreenode_zb final : public tbtreenode {
public:
    explicit tbtreenode_zb(zb_getter g) { getter = g; }
    int32_t evaluate() override { return getter(0); }
};

// l!r maps l >= 1 into 1..r as repeated subtraction of r would (12!5 = 2, 10!5 = 5); 0 gives r and
// values up to r stay. With r <= 0 the subtraction would never end (r = 0) or run into an
// overflow (r < 0); l is returned unchanged there, as it is for every l <= r.
inline int32_t wrap_into_range(int32_t l, int32_t r) {
    if (r > 0) {
        if (l > r)
            return (l - 1) % r + 1;
        return l == 0 ? r : l;
    }
    return l;
}

// Operators evaluate the left operand first, then the right one.
#define RUDE8ZOZU_OPERATOR_NODE(name, expr)                                                                  \
    class name final : public tbtreenode {                                                                   \
    public:                                                                                                  \
        name(tbtree_handle l, tbtree_handle r) {                                                             \
            left = std::move(l);                                                                             \
            right = std::move(r);                                                                            \
        }                                                                                                    \
        int32_t evaluate() override {                                                                        \
            const int32_t a = left->evaluate();                                                              \
            const int32_t b = right->evaluate();                                                             \
            return expr;                                                                                     \
        }                                                                                                    \
    };

RUDE8ZOZU_OPERATOR_NODE(tbtreenode_add, checked_add(a, b))
RUDE8ZOZU_OPERATOR_NODE(tbtreenode_sub, checked_sub(a, b))
RUDE8ZOZU_OPERATOR_NODE(tbtreenode_mul, checked_mul(a, b))
RUDE8ZOZU_OPERATOR_NODE(tbtreenode_div, checked_div(a, b))
RUDE8ZOZU_OPERATOR_NODE(tbtreenode_mod, checked_mod(a, b))
RUDE8ZOZU_OPERATOR_NODE(tbtreenode_and, (a & b))
RUDE8ZOZU_OPERATOR_NODE(tbtreenode_xor, (a ^ b))
RUDE8ZOZU_OPERATOR_NODE(tbtreenode_or, (a | b))
RUDE8ZOZU_OPERATOR_NODE(tbtreenode_bigger, int32_t(a > b))
RUDE8ZOZU_OPERATOR_NODE(tbtreenode_smaller, int32_t(a < b))
RUDE8ZOZU_OPERATOR_NODE(tbtreenode_equal, int32_t(a == b))
RUDE8ZOZU_OPERATOR_NODE(tbtreenode_jq, wrap_into_range(a, b))

#undef RUDE8ZOZU_OPERATOR_NODE
