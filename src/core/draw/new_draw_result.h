// What the new-draw plug-in reports: a text "period numbers" in a buffer of 255 bytes. The text
// comes from outside the program, so it is read only up to the first NUL inside the buffer and
// taken only when it has exactly the form of a draw of the current kind; anything else counts
// as no newer draw.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/draw/draw_table.h"

constexpr size_t NEW_DRAW_BUFFER_SIZE = 255;

// The areas of the kind a reported draw must fit.
struct draw_areas {
    int32_t main_count, main_min, main_max;
    int32_t sub_count, sub_min, sub_max;
};

struct reported_draw {
    int32_t period = 0;
    std::vector<int32_t> numbers; // first area, then second area
};

// The text of a result buffer: up to the first NUL, the last byte never read as text.
std::string new_draw_buffer_text(const char* buffer, size_t size);

// The draw in text: a period of digits, one blank, then exactly main_count + sub_count numbers
// separated by ",", "-" or blanks, each inside its area's range. Nothing for any other text.
std::optional<reported_draw> parse_new_draw(std::string_view text, const draw_areas& areas);

// The popup text of a result text s: "第【" period "】期 奖号【" the first 15 characters after the
// first blank "...】"; without a blank the period is empty and all of s follows.
std::string new_draw_popup_text(std::string_view s);

// The draw as a record: period in column 0, the numbers from column 1, no text.
tdm_rec reported_draw_record(const reported_draw& draw);
