// The back-tests of the 大底推荐 and 常用指标荐杀 tabs, whose formulas predict no drawn number: on
// 大底推荐 each formula's value becomes a three-digit code of the 大底类型 that the next draw may
// match, on 常用指标荐杀 each formula names a value of an indicator (or pattern) to kill. Both
// walk the periods as the other tabs do (backtest.h): choices checked first, every text evaluated
// once per row over the worker runner, the working table left as found, the last failing formula
// in row-major order reported.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "killfix/backtest.h"
#include "killfix/xtjs_target.h"

// A formula value of 大底推荐 as a code of the 大底类型 (0 单选: the value itself; 1 组六, 2 组三,
// 3 组选: the value-th code of its table, 1 the first). Nothing for an index outside the table.
std::optional<int32_t> ddtj_code(int32_t style, int32_t value);

// 大底推荐 with the style's codes; range_error for N outside 1..1000, a scheme outside 0..9, a
// style outside 0..3 or a start period that is no period. A code is right when it equals the draw
// (单选) or the draw's digits sorted ascending (the group styles); an index outside its table
// shows the bare value and is never right. A failure is "第n条公式有误!".
tdsh_grid analyse_ddtj(const tdsh_run& run, int32_t style);

// The text T(v) of a value of the 常用指标荐杀 target: decimal for an indicator, two digits for a
// two-digit value, the value's name for a pattern (decimal when the value has no name).
std::string xtjs_value_text(xtjs_mode mode, const std::vector<std::string>& names, int32_t v);

// 常用指标荐杀 of the choice for the current kind; range_error for N outside 1..100 and the
// other checks of analyse_tab. A formula is right when its value differs from the target's at the
// period (组选二码: when the period's three-digit number does not hold both digits of the value).
// No target (the indicator does not compile; its message has been shown) gives the headers alone
// and no failure; a target expression that does not compile gives the headers and "形态指标有误!".
tdsh_grid analyse_xtjs(const tdsh_run& run, const xtjs_choice& choice);
