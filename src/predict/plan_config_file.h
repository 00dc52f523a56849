// The plan configuration file (计划配置文件, .ini): the listed plan items of one play, to move
// them between kinds and machines.
//
// File form (INI, GBK): [regular] i_items_count; then one section "items" + N per item N =
// 0..count-1 with str_ssjh_mm, str_ssjh_item_type, b_ssjh_style, b_ssjh_fa, b_ssjh_fix_qsq,
// i_ssjh_qs, i_ssjh_hmgs, i_ssjh_zq and a_str_ssjh_gs (the twenty formulas joined by "\", each
// quoted when it would not come back whole, so plain formulas keep the old form). The fixed start
// period and the display flags are not kept. Missing keys read 0, except i_ssjh_qs 50,
// i_ssjh_hmgs 3 and i_ssjh_zq 3 (other defaults than the plan file's).
#pragma once

#include <string>

#include "predict/plans.h"

// The name a save goes to: ".ini" appended unless the name holds it in any letter case.
std::string plan_config_save_name(const std::string& chosen);

// Writes the listed items of plans into a new file at path.
void save_plan_config(const std::string& path, const tzhgl_ssjh_item& plans);

// Reads the file over plans: item N takes the file's section N (a formula part k replaces formula
// k, formulas past the parts keep their texts), items past the file's count stay as they were.
// A file of more than ZHGL_ITEM_CAPACITY items, of an item with more than ZHGL_FORMULA_COUNT
// formula parts or of a byte field outside 0..255 is refused with a message naming it and changes
// nothing; the result is then false.
bool load_plan_config(const std::string& path, tzhgl_ssjh_item& plans);
