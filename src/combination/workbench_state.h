// The workbench state outside a run: the main-zone reset, the texts of the pool and fixed-number
// memos, the filter-period list and which second-zone tabs a kind shows.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "combination/globals.h"

// Every number 1..main_max in the pool and none fixed, the fault range and past-draw options off,
// and the common, custom, advanced, number-group and tail-group conditions emptied. The
// equal-spacing and special-run options keep their state.
void reset_zq_conds(zq_state& st);

// The marked numbers (non-zero marks) ascending, each as two digits followed by one blank.
std::string zq_numbers_text(const std::array<int32_t, 81>& marks);
// Sets marks from the numbers listed in items ("01", "7", ...): value for the listed ones, 0 else.
void set_zq_marks(std::array<int32_t, 81>& marks, const std::vector<int32_t>& numbers, int32_t value);

// Why numbers typed as one bet or one number group cannot be played, naming the number: one
// outside main_min..main_max, or in a number game one given twice ("号码03重复"). Empty when none.
std::string numbers_fault(const std::vector<int32_t>& numbers);

// The marks of from..to after a number picker's OK: -1 for the chosen numbers, 0 for the others.
// With a limit above 0 and more numbers chosen than it allows, every mark of from..to is cleared
// instead and the message to show is returned; otherwise the result is empty.
std::string set_picked_marks(std::array<int32_t, 81>& marks, int32_t from, int32_t to,
                             const std::vector<int32_t>& chosen, int32_t limit,
                             const std::string& area_caption);

// The items of cb_glqh: every period of work_dm below the virtual row's, in table order, then
// "未开奖期". The cursor of work_dm is left where it was.
std::vector<std::string> zq_period_items();

struct zq_second_zone_tabs {
    bool lhgl = false; // one second number
    bool fqgl = false; // two or more
    bool sqzh = false; // two-zone matching; never for a second area named "特别号"
};
zq_second_zone_tabs second_zone_tabs(int32_t sub_count, const std::string& sub_caption);
