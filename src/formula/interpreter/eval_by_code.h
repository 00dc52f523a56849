// Evaluation of an indicator by its code text: the exact codes (current-draw, history,
// omission and amplitude codes, line sums and differences) and the parameterised codes
// ("c_cz_3", "c_2zbzh_X|Y:0", ...). The character-level interpreter resolves every identifier
// through it.
#pragma once

#include <cstdint>
#include <string_view>

// What a code that matches nothing yields; stored formulas and callers test for it.
constexpr int32_t ZB_CODE_UNKNOWN = -999;

// The value of code at the current record of work_dm, ZB_CODE_UNKNOWN when the code matches
// nothing. Exact codes are matched whole and case-sensitively; otherwise the first
// parameterised name found anywhere in the text decides. A parameter that is not an integer
// raises convert_error, one outside its limit range_error. The cursor is put back.
int32_t eval_indicator_by_name(uint8_t source, std::string_view code);
