// Texts and list choices of the indicator viewer that do not belong to one view.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class t_s_dm;

// Field column of every record of dm in table order (column 0: the periods, the prediction row
// included); the cursor does not move.
std::vector<int32_t> column_values(const t_s_dm& dm, int column);

// Index the "from" combo of a period range selects among count items: 100 before the end, or the
// first item when there are fewer, so the default range is the last 100 periods.
int last_100_from_index(int count);

// Status text after a caller loaded an indicator: caption + "的信号图".
std::string loaded_status_text(const std::string& caption);
// Status text after a tab change: name + "的" + the tab's caption.
std::string tab_status_text(const std::string& zb_name, const std::string& tab_caption);

// Every whole number value_min .. value_max, ascending, as text.
std::vector<std::string> value_texts(int32_t value_min, int32_t value_max);
