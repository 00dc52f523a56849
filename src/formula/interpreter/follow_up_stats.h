// What came after past draws that looked like a reference draw: numbers ranked by how often they
// followed matching draws, and the value of a formula picked from the values ranked by how often
// they followed matching values. Both walk back from a reference period and never look at or
// beyond the record where the caller stood; the cursor of work_dm is back there afterwards.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

// The four formulas of the magic fix/kill schemes (妙算, 巧算, 智算, 慧算), set by the prediction
// modules.
extern std::array<std::string, 4> magic_gs;

// Ranks the numbers main_min..main_max by how often they were drawn in the follow periods starting
// skip periods after each earlier draw that matches the reference draw (back records before the
// cursor) at the positions where mask has "1" (any_order: the numbers may stand anywhere). The
// scan covers the reference draw and max_scan draws before it (0: down to the first record).
// counts[main_min..main_max] receive the numbers, most frequent first, equal counts ascending;
// counts must be indexable by 0..main_max.
void follow_up_stats_positions(std::span<int32_t> counts, const std::string& mask, int32_t skip,
                               int32_t follow, int32_t back, int32_t max_scan, bool any_order);

// Ranks the values from..to (within 0..2000) of formula by how often they occurred in the index + 1
// periods after each earlier record whose value equalled the value two periods back, rarest first,
// and returns the ranked value at the place that magic formula index (0..3) gives one period back.
int32_t follow_up_stats_formula(const std::string& formula, int32_t from, int32_t to, int32_t index);
