// The system indicator sets the program ships (database/syszbcollect_p<main><sub>.zbc): built
// from one table of groups over the indicator names, with the catalogue's captions as names, so
// the shipped files never name an indicator the formula language does not know.
#pragma once

#include <string>
#include <vector>

#include "core/zb_collect.h"

struct system_zb_layout {
    int main_count;
    int sub_count;
};

// The layouts of the shipped kinds: 20+0, 6+1, 5+2 and 3+0.
const std::vector<system_zb_layout>& shipped_zb_layouts();
// The groups of the system set of a layout: every indicator of the table that the layout has.
std::vector<tzbcollect_node> system_zb_groups(int main_count, int sub_count);
// "syszbcollect_p" + main + sub + ".zbc"
std::string system_zb_file_name(int main_count, int sub_count);
