// Analysing one indicator or formula over the whole history for the standalone indicator viewer:
// the formula's value of every record goes into the viewer's value column.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "formula/tree/tree_routines.h"

// The formula analysed: the picked indicator's code trimmed, or the typed formula without blanks;
// in lower case either way.
std::string analysis_formula(bool picked, std::string_view picked_code, std::string_view typed);

// Compiles formula, stores it in cur_zb_gs and writes its value of every record of work_dm into
// column; returns the range the viewer lays out: from .. to when both texts hold a number after
// trimming, else the range written. Nothing is written, and a message says why, when column holds
// draw numbers in the current layout or the formula does not compile. A range text that is no
// integer raises convert_error before anything is written.
std::optional<value_range> analyse_indicator(const std::string& formula, std::string_view from_text,
                                             std::string_view to_text, int column);
