// 转至投注 of the 大底推荐 tab: the codes of the memo become bets of the combination workbench's
// result table, one per distinct code in ascending order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The memo still shows its help text: its first line holds "单击".
bool ddtj_memo_is_hint(const std::vector<std::string>& lines);

// The codes of the memo's lines: each line trimmed, all joined without separator, split at commas
// and blanks, each item read as an integer (convert_error otherwise, before anything changes);
// those in 0..999 once each, ascending.
std::vector<int32_t> ddtj_memo_codes(const std::vector<std::string>& lines);

// zh_result rows 1..: code k padded with "0" to digits places, digit i as number i; zh_result_count
// becomes the number of codes. range_error when digits is outside 1..20.
void put_codes_in_zh_result(const std::vector<int32_t>& codes, int32_t digits);
