/*
 * Finds, writes and removes the table row that carries the period PREDICT_QH. The writers work on
 * the table's current record: the search makes an existing row current and an append does the same
 * for a new one, so the field writes that follow either step land in that row.
 */
#include "core/draw/prediction_row.h"

namespace {
// Makes the prediction row current when the table has one.
bool find_prediction_row(t_s_dm& table) {
    table.set_key();
    table.set_field(0, PREDICT_QH);
    const bool found = table.goto_key();
    // Runs after a failed search too; callers that go on to write must append a row first in that
    // case.
    table.edit();
    return found;
}

// A freshly appended slot may still hold an earlier record's values.
void clear_current_record(t_s_dm& table) {
    for (int i = 0; i < DM_FIELD_COUNT; ++i)
        table.set_field(i, 0);
    table.set_text("");
}
} // namespace

bool remove_prediction_row(t_s_dm& table) {
    const bool found = find_prediction_row(table);
    if (found)
        table.delete_record(false);
    return found;
}

void append_placeholder_row(t_s_dm& table, int32_t number_count) {
    table.append();
    clear_current_record(table);
    table.set_field(0, PREDICT_QH);
    for (int32_t i = 1; i <= number_count && i < DM_FIELD_COUNT; ++i)
        table.set_field(i, i);
}

void put_prediction_row(t_s_dm& table, const std::vector<int32_t>& numbers, int32_t sub_count) {
    const bool existing = find_prediction_row(table);
    if (!existing) {
        table.append();
        clear_current_record(table);
    }
    const int32_t k = static_cast<int32_t>(numbers.size());
    for (int32_t i = 1; i <= k && i < DM_FIELD_COUNT; ++i)
        table.set_field(i, numbers[static_cast<size_t>(i) - 1]);
    // The second area starts right after the numbers given: with numbers {4, 9} and sub_count 1, a
    // new row gets 1 in field 3.
    if (!existing)
        for (int32_t j = 1; j <= sub_count && k + j < DM_FIELD_COUNT; ++j)
            table.set_field(k + j, j);
    // clear_current_record left period 0 in a new row, so without this line no later search would
    // find it.
    table.set_field(0, PREDICT_QH);
}

void put_prediction_second_area(t_s_dm& table, int32_t first_count, const std::vector<int32_t>& second) {
    // Either way the prediction row is current afterwards, as the writes below need.
    if (!find_prediction_row(table))
        append_placeholder_row(table, first_count);
    const int32_t k = static_cast<int32_t>(second.size());
    for (int32_t j = 1; j <= k && first_count + j < DM_FIELD_COUNT; ++j)
        table.set_field(first_count + j, second[static_cast<size_t>(j) - 1]);
}
