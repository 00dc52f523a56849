// The records a statistics view counts: the latest n records of a table, or the records from one
// period to another. A view walks back from the end record for at most `length` records and stops
// after record 1, so a window longer than the table counts the whole table.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/draw/draw_table.h"

struct draw_window {
    int32_t end_rec = 0; // 1-based record the walk starts from (0 for an empty table)
    int64_t length = 0;  // records asked for; 0 or less counts nothing
    bool operator==(const draw_window&) const = default;
};

// "近" n: the last n records (none for n <= 0).
draw_window latest_draws_window(const t_s_dm& dm, int64_t n);
// "所有": every record.
draw_window all_draws_window(const t_s_dm& dm);
// "自定义": ends at the record of to_period and holds record(to) - record(from) + 1 records (0 or
// less when from lies after to); nothing when either period is not in the table.
std::optional<draw_window> period_range_window(const t_s_dm& dm, int32_t from_period, int32_t to_period);

// "共" + n + "期", the range label of the views.
std::string range_length_text(int64_t n);

// The records of a window, newest first: end_rec, end_rec - 1, ... while inside it and the table.
template <class Visit> void for_each_window_record(const draw_window& w, Visit visit) {
    for (int64_t i = 0; i < w.length && w.end_rec - i >= 1; ++i)
        visit(static_cast<int32_t>(w.end_rec - i));
}

// Messages of the views when a typed period or count cannot be used.
extern const char* const NOT_A_NUMBER_MESSAGE;
extern const char* const PERIOD_NOT_FOUND_MESSAGE;
