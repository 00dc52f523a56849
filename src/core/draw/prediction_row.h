// The prediction row: an ordinary draw record with period PREDICT_QH that views draw as the row
// of the coming period.
#pragma once

#include <cstdint>
#include <vector>

#include "core/draw/draw_table.h"

// Removes the prediction row from table, in memory only (the file is not written). Finds it by
// key search on the period, so table must be in period order. True when a row was removed.
bool remove_prediction_row(t_s_dm& table);

// Appends a prediction row with the numbers 1 .. number_count in fields 1 .. number_count, every
// other field 0 and no text. Written into an empty history so its file is never saved empty.
void append_placeholder_row(t_s_dm& table, int32_t number_count);

// The one writer of the prediction row: numbers go into fields 1..k. The row is edited in place
// when the table has one; otherwise appended with every other field 0 and no text. Fields
// k+1 .. k+sub_count hold the second area: an existing row keeps its numbers there, a new row gets
// the placeholders 1, 2, ... Nothing past k + sub_count is written (later fields belong to other
// views). The file is not written.
void put_prediction_row(t_s_dm& table, const std::vector<int32_t>& numbers, int32_t sub_count);

// The second area alone: fields first_count+1 .. first_count+k := second. An existing row keeps
// its first area; a new row gets the placeholders 1..first_count there, every other field 0.
void put_prediction_second_area(t_s_dm& table, int32_t first_count, const std::vector<int32_t>& second);
