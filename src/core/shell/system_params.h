// Rules of the system parameters dialog: the new-draw check interval and the list of chat-window
// titles kept in str_deliver_qqlist.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Range of the new-draw check interval in seconds; the interval is stored × 1000 in milliseconds.
constexpr int32_t DIRUP_INTERVAL_MIN = 10;
constexpr int32_t DIRUP_INTERVAL_MAX = 10000;

// Why an interval of that many seconds is refused, with the value the field is set back to; none
// for an interval inside DIRUP_INTERVAL_MIN .. DIRUP_INTERVAL_MAX.
struct interval_refusal {
    std::string message;
    int32_t corrected;
};
std::optional<interval_refusal> check_dirup_interval(int32_t seconds);

// The titles of a list where each title is followed by "\": only parts a "\" ends count, so
// "a\b\c" gives a and b, and "\" gives one empty title.
std::vector<std::string> deliver_titles(std::string_view list);
// The list text of titles: each followed by "\".
std::string deliver_list_text(const std::vector<std::string>& titles);
