// Adding one draw to a stored history: the history stays sorted by period and holds each period
// once, whoever adds the draw (the draw-history editor or the new-draw watcher).
#pragma once

#include "core/draw/draw_table.h"

// What the user is told when the period of a draw to add is already stored.
inline constexpr const char* duplicate_period_message = "数据库中已经存在此期的记录";

// Inserts rec into dm at the place its period (field 0) belongs, assuming dm is sorted by
// period, and leaves the cursor on it. False, with dm unchanged, when the period is already
// stored. The file is not written.
bool insert_draw_sorted(t_s_dm& dm, const tdm_rec& rec);
