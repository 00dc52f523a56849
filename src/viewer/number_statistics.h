// The statistics area's figures: how often each first-area number was drawn over a window of
// periods and how long it has been missing at the window's end, in number order and in two stable
// orders, with the texts of the bar chart.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "viewer/period_window.h"

struct tjq_number_stat {
    int32_t number = 0;
    int32_t count = 0;    // draws of the window holding the number
    int32_t omission = 0; // records back from the end record to its last draw (0 = drawn there)
    bool operator==(const tjq_number_stat&) const = default;
};

// One entry per number main_min..main_max in each table.
struct tjq_tables {
    std::vector<tjq_number_stat> by_number;
    std::vector<tjq_number_stat> by_count;    // ascending count, equal counts in number order
    std::vector<tjq_number_stat> by_omission; // ascending omission, the same way
};

// Counts the first-area numbers (fields 1..main_count) of the window's records of work_dm; a field
// outside main_min..main_max counts nowhere. Omissions look back from the end record over the whole
// table. The cursor is back on its record afterwards.
tjq_tables count_tjq(const draw_window& w);

// The bar label of a number: two digits for a lotto-type kind, plain otherwise.
std::string tjq_bar_label(int32_t number, bool lotto_type);
// A bar mark: the value, or with percent its share of the series total as "12.5 %" (at most two
// decimals, none when whole).
std::string bar_mark_text(int64_t value, int64_t total, bool percent);
