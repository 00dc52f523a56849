// The steps of adding and modifying one custom-indicator condition: the indicator chooser, then
// the value picker over the formula's range on the working table. The workbench's custom list and
// the condition-group dialog both go through them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "combination/globals.h"

class Tf_getchoiceextend_plus;

Tf_getchoiceextend_plus& value_picker();

// The picker given the formula and name; the formula's range over the working table, or nothing
// after telling the user it does not compile.
std::optional<std::pair<int32_t, int32_t>> prepare_value_picker(const std::string& formula,
                                                                const std::string& name);
// Every stored value stays choosable: a range that does not hold them all widens to 0..2000 and,
// where a stored value lies beyond that, to the value itself.
std::pair<int32_t, int32_t> widened_range(std::pair<int32_t, int32_t> range,
                                          const std::vector<int32_t>& values);

// A new entry from the picker over the formula's range, with the working table on its last record
// meanwhile; nothing after a compile failure or a cancel. Without fault_box the picker's
// "是否容错" is hidden and the entry is not tolerant.
std::optional<tselfzbnode> pick_new_condition(const std::string& formula, const std::string& name,
                                              bool fault_box = true);

// The chooser, then the picker: the new entry (named by the picker's name box) and the name the
// chooser gave (the formula when it gave none). Nothing on a cancel or a compile failure.
struct chosen_condition {
    tselfzbnode node;
    std::string chosen_name;
};
std::optional<chosen_condition> choose_custom_condition(bool fault_box);

// The picker on an existing entry, its values checked and every stored value choosable. On OK the
// values (and with fault_box the fault flag) are replaced and the picker's name box text is
// returned; nothing after a compile failure or a cancel.
std::optional<std::string> modify_custom_condition(tselfzbnode& node, bool fault_box);
