// The walk of a back-test over periods: a record for the coming draw is appended to the working
// table for the length of the run, and the rows from a start period to that record are visited
// in order. The table is left exactly as found on every way out: the same records (a prediction
// row it held is taken out for the run and put back), the cursor, its flags and its state.
#pragma once

#include <cstdint>
#include <optional>

#include "core/draw/draw_table.h"

class period_walk {
public:
    // Appends a record with period appended_period (PREDICT_QH for the fix/kill and prediction
    // back-tests) after removing a record that already has it. The appended record keeps what
    // t_s_dm::append leaves in its slot. start_period must be a period of the table other than
    // the appended one: otherwise range_error, before the table changes.
    period_walk(t_s_dm& dm, int32_t start_period, int32_t appended_period = PREDICT_QH);
    ~period_walk();
    period_walk(const period_walk&) = delete;
    period_walk& operator=(const period_walk&) = delete;

    // The record of the start period, and the appended record (the last one).
    int32_t first_rec() const { return first; }
    int32_t appended_rec() const { return dm.record_count(); }
    // Rows walked: the period rows from the start period to the latest one, and the appended one.
    int32_t rows() const { return appended_rec() - first + 1; }
    // Period rows alone (R).
    int32_t period_rows() const { return rows() - 1; }

private:
    t_s_dm& dm;
    t_s_dm::cursor_mark found;
    std::optional<tdm_rec> removed; // the row that had the appended period, and where it stood
    int32_t removed_at = 0;
    int32_t first = 0;
};
