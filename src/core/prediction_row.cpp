/*
 * Removes or appends the table row whose field 0 is PREDICT_QH; an appended row holds 1 to
 * number_count in the fields after it and 0 in the rest.
 */
#include "core/prediction_row.h"

bool remove_prediction_row(t_s_dm& table) {
    table.set_key();
    table.set_field(0, PREDICT_QH);
    bool found = table.goto_key();
    table.edit();
    if (found)
        table.delete_record(false);
    return found;
}

void append_placeholder_row(t_s_dm& table, int32_t number_count) {
    table.append();
    for (int i = 0; i < DM_FIELD_COUNT; ++i)
        table.set_field(i, 0);
    table.set_text("");
    table.set_field(0, PREDICT_QH);
    for (int32_t i = 1; i <= number_count && i < DM_FIELD_COUNT; ++i)
        table.set_field(i, i);
}
