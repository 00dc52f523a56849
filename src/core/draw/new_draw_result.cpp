/*
 * Turns the text of a new-draw report into a checked draw and then into a table record. The buffer
 * is first cut to a bounded string, which the parser accepts as a whole or not at all while one
 * index moves from left to right. The popup text takes a separate path: it cuts the raw text at
 * its first blank and checks no numbers.
 */
#include "core/draw/new_draw_result.h"

#include <cstring>

std::string new_draw_buffer_text(const char* buffer, size_t size) {
    if (size == 0)
        return {};
    // Size 0 has returned above, so the subtraction cannot wrap. For 255 bytes the search covers
    // the first 254, and without a NUL among them those 254 become the text.
    size_t limit = size - 1;
    const void* nul = std::memchr(buffer, '\0', limit);
    return std::string(buffer, nul ? static_cast<const char*>(nul) - buffer : limit);
}

namespace {
bool is_digit(char c) {
    return c >= '0' && c <= '9';
}
bool is_separator(char c) {
    return c == ',' || c == '-' || c == ' ';
}

// Reads a run of at most max_digits digits at text[i]; false when there is none or it is longer.
bool read_number(std::string_view text, size_t& i, size_t max_digits, int64_t& value) {
    size_t start = i;
    value = 0;
    while (i < text.size() && is_digit(text[i])) {
        if (i - start == max_digits)
            return false;
        value = value * 10 + (text[i] - '0');
        ++i;
    }
    return i > start;
}
} // namespace

std::optional<reported_draw> parse_new_draw(std::string_view text, const draw_areas& areas) {
    reported_draw draw;
    size_t i = 0;
    int64_t value = 0;
    // At most nine digits keep the period within int32_t.
    if (!read_number(text, i, 9, value) || value <= 0 || i >= text.size() || text[i] != ' ')
        return std::nullopt;
    draw.period = static_cast<int32_t>(value);
    ++i;
    const int32_t total = areas.main_count + areas.sub_count;
    for (int32_t k = 0; k < total; ++k) {
        // At least one separator is needed, and a run such as a comma and a blank counts as one
        // gap. No run is skipped before the first number, so two blanks after the period are
        // refused.
        if (k > 0) {
            size_t start = i;
            while (i < text.size() && is_separator(text[i]))
                ++i;
            if (i == start)
                return std::nullopt;
        }
        if (!read_number(text, i, 3, value))
            return std::nullopt;
        bool main = k < areas.main_count;
        int32_t lo = main ? areas.main_min : areas.sub_min;
        int32_t hi = main ? areas.main_max : areas.sub_max;
        if (value < lo || value > hi)
            return std::nullopt;
        draw.numbers.push_back(static_cast<int32_t>(value));
    }
    // Leftover text refuses the draw, even a trailing blank. The total must stay below
    // DM_FIELD_COUNT because column 0 holds the period.
    if (i != text.size() || total <= 0 || total >= DM_FIELD_COUNT)
        return std::nullopt;
    return draw;
}

std::string new_draw_popup_text(std::string_view s) {
    size_t blank = s.find(' ');
    std::string_view period = blank == std::string_view::npos ? std::string_view() : s.substr(0, blank);
    std::string_view rest = blank == std::string_view::npos ? s : s.substr(blank + 1);
    // For "123 01,02,03,04,05,06" the part kept is "01,02,03,04,05,". The dots follow even when
    // nothing was cut off.
    return "第【" + std::string(period) + "】期" + " 奖号【" + std::string(rest.substr(0, 15)) + "..." + "】";
}

tdm_rec reported_draw_record(const reported_draw& draw) {
    tdm_rec rec{};
    rec.fields[0] = draw.period;
    for (size_t k = 0; k < draw.numbers.size() && k + 1 < DM_FIELD_COUNT; ++k)
        rec.fields[k + 1] = draw.numbers[k];
    return rec;
}
