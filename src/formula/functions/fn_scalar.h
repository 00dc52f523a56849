// Scalar and time functions of the formula language: choices among arguments, shape classes of
// one value, per-year groups, and functions that look at the same formula in earlier periods.
#pragma once

#include <cstdint>

#include "core/draw/property_files.h"
#include "formula/tree/tree.h"

#define RUDE8ZOZU_FUNCTION_NODE(keyword)                                                                     \
    class tbtreenode_##keyword final : public tbtreenode {                                                   \
    public:                                                                                                  \
        int32_t evaluate() override;                                                                         \
    };

// Choices among the arguments.
RUDE8ZOZU_FUNCTION_NODE(max)
RUDE8ZOZU_FUNCTION_NODE(min)
RUDE8ZOZU_FUNCTION_NODE(mid)
RUDE8ZOZU_FUNCTION_NODE(aver)
RUDE8ZOZU_FUNCTION_NODE(if)
RUDE8ZOZU_FUNCTION_NODE(in)
RUDE8ZOZU_FUNCTION_NODE(index)
RUDE8ZOZU_FUNCTION_NODE(range)
RUDE8ZOZU_FUNCTION_NODE(round)
RUDE8ZOZU_FUNCTION_NODE(abs)
RUDE8ZOZU_FUNCTION_NODE(rc)
// Shape classes of one value.
RUDE8ZOZU_FUNCTION_NODE(jo)
RUDE8ZOZU_FUNCTION_NODE(zh)
RUDE8ZOZU_FUNCTION_NODE(dx)
RUDE8ZOZU_FUNCTION_NODE(dzx)
RUDE8ZOZU_FUNCTION_NODE(yy)
// Per-year groups and the group test over the current draw.
RUDE8ZOZU_FUNCTION_NODE(wh)
RUDE8ZOZU_FUNCTION_NODE(sx)
RUDE8ZOZU_FUNCTION_NODE(fw_ljfs)
// Time functions.
RUDE8ZOZU_FUNCTION_NODE(ref)
RUDE8ZOZU_FUNCTION_NODE(sum)
RUDE8ZOZU_FUNCTION_NODE(count)
RUDE8ZOZU_FUNCTION_NODE(ma)
RUDE8ZOZU_FUNCTION_NODE(ylz)
RUDE8ZOZU_FUNCTION_NODE(ylz_limit)
RUDE8ZOZU_FUNCTION_NODE(zf)
RUDE8ZOZU_FUNCTION_NODE(sj)
RUDE8ZOZU_FUNCTION_NODE(spj)
RUDE8ZOZU_FUNCTION_NODE(lgc)
RUDE8ZOZU_FUNCTION_NODE(fgz)
RUDE8ZOZU_FUNCTION_NODE(lwr)

#undef RUDE8ZOZU_FUNCTION_NODE

// a / b + 0.5 truncated toward zero, the rounding of aver, ma and round (-1.5 gives -1). b = 0
// raises zero_divide_error, a result outside 32 bits range_error.
int32_t rounded_quotient(int64_t a, int64_t b);

// 1-based group of number x in the year of the current draw of work_dm (from its period number),
// 0 when no group holds it, the table is empty or anything fails on the way.
int32_t group_of_number(const property_table& table, int32_t x);
int32_t wh_group_of_number(int32_t x);
int32_t sx_group_of_number(int32_t x);
