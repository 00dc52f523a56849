// The common-indicator catalogues the program ships (database/zhzbcollect_p<main><sub>.zbc and
// zhzbcollect_prx.zbc): the system set's walk over the indicator table, each code once, names
// without blanks. The 任选 file holds only indicators over all of the bet's numbers, which stay
// valid whatever the bet's size.
#pragma once

#include <string>
#include <vector>

#include "core/zb_collect.h"

std::vector<tzbcollect_node> common_zb_groups(int main_count, int sub_count);
std::vector<tzbcollect_node> common_zb_groups_rx();
// "zhzbcollect_p" + main + sub + ".zbc"; "zhzbcollect_prx.zbc"
std::string common_zb_file_name(int main_count, int sub_count);
std::string common_zb_file_name_rx();

// The advanced rows the program ships in database/funcpart.fp, in order: the builders' names.
std::vector<std::string> shipped_adv_row_names();
// The file text (UTF-8, CRLF) of row names.
std::string format_adv_row_names(const std::vector<std::string>& names);
