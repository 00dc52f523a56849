// Layout of the two charts of 单个取值遗漏走势: the omission of each occurrence of one value and
// the amplitude from one occurrence to the next, 36 occurrences at a time.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/paint/chart_frame.h"
#include "viewer/value_statistics.h"

constexpr int32_t DGQ_SLOTS = 36;

// A chart of `slots` slots (slot 1 on the y axis, a tick at every slot) from x = 30, its y axis
// running to 10 steps of max_value / 10 + 1.
tcoordinate slot_chart_frame(int32_t axis_y, int32_t plot_width, int32_t plot_height, int32_t slots,
                             int32_t max_value);
// Frame of the upper (lower = false) or lower chart in an image of width x height pixels; the
// y axis runs to 10 steps of max_omission / 10 + 1.
tcoordinate dgq_chart_frame(int32_t width, int32_t height, int32_t max_omission, bool lower);
// The y step both charts use.
int32_t dgq_y_step(int32_t max_omission);

struct dgq_slot {
    int32_t slot = 0;        // 1..36
    int32_t value = 0;       // omission, or amplitude in the lower chart
    std::string period_head; // characters 1-4 of the period
    std::string period_tail; // characters 5 on
    bool operator==(const dgq_slot&) const = default;
};
// The used slots from entry `first` (1-based) on; the amplitude of entry k is
// |omission(k) - omission(k - 1)| with omission(0) = 0.
std::vector<dgq_slot> dgq_chart_slots(const std::vector<dgq_entry>& entries, int32_t first, bool amplitude);
std::vector<dgq_slot> dgq_chart_slots(const dgq_list& list, bool amplitude);

// The two lines of an entry's period under the x axis: its first four characters and the rest;
// the prediction row is "预测区" on the first line.
std::pair<std::string, std::string> dgq_period_lines(int32_t period);
