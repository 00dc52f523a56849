// Conditions that other modules hand to the workbench: which table an indicator condition goes
// to, and the appends, which refuse (with a message) a table that is full.
#pragma once

#include <string>

#include "combination/globals.h"

// The indicator-condition table of a formula: zh_selfzb for a main-area formula; for a
// second-area one (its text holds "f_num") zh_blue_selfzb when the kind has one second number,
// zh_fq_selfzb when it has more, and none, with "本彩种没有副区" shown, when it has none.
enum class selfzb_target { none, main, blue, fq };
selfzb_target selfzb_target_of(const std::string& formula);
// The second-area target of the current kind, as above.
selfzb_target second_area_target();
tselfzb& selfzb_table(selfzb_target target);

// True when the table can take one more entry; else the message names the full table.
bool selfzb_has_room(selfzb_target target);
bool hmset_has_room();
bool wsset_has_room();

// Append as the last entry; false, with the message, when the table is full.
bool append_selfzb(selfzb_target target, tselfzbnode node);
bool append_hmset(tzh_group_cond row);
bool append_wsset(tzh_group_cond row);
