/*
 * Loads and saves the cold/warm/hot counts as plain text whose meaning lies in the line order
 * alone. One table ties a line position to its global and its default, and both reading and
 * writing walk that table. Loading fills in the defaults first, then takes over three values at a
 * time once they pass the triple check. A refused file is marked while loading, and the next save
 * deals with that mark before it writes.
 */
#include "core/draw/lwr_settings.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/convert.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/text/atomic_file.h"
#include "core/text/unreadable_file.h"

namespace {

struct lwr_line {
    int32_t* global;
    int32_t default_value;
};

// The order here is the file format, so moving an entry would give existing files another meaning.
// Entries come in threes (periods, cold, hot), which load_lwrset relies on when it stores by
// triple.
const std::array<lwr_line, 12>& lwr_lines() {
    static const std::array<lwr_line, 12> lines = {{
        {&lwr_red_qs, 30},
        {&lwr_red_cold, 3},
        {&lwr_red_hot, 8},
        {&lwr_blue_qs, 16},
        {&lwr_blue_cold, 0},
        {&lwr_blue_hot, 2},
        {&lwr_ws_qs, 5},
        {&lwr_ws_cold, 1},
        {&lwr_ws_hot, 3},
        {&lwr_zb_qs, 8},
        {&lwr_zb_cold, 0},
        {&lwr_zb_hot, 2},
    }};
    return lines;
}

bool parse_int(std::string_view text, int32_t& out) {
    const std::optional<int32_t> parsed = try_str_to_int(text);
    if (parsed)
        out = *parsed;
    return parsed.has_value();
}

void write_lwrset(bool defaults) {
    std::string text;
    for (const lwr_line& line : lwr_lines())
        text += int_to_str(defaults ? line.default_value : *line.global) + "\r\n";
    write_file_atomic(lwrset_path(), text);
}

} // namespace

std::string lwrset_path() {
    return data_path("save/lwrset.lwr");
}

// Defaults go in first, so an early return leaves the globals not yet reached with usable values.
// A missing file is written from the table and then read back like any other.
void load_lwrset() {
    for (const lwr_line& line : lwr_lines())
        *line.global = line.default_value;
    const std::string path = lwrset_path();
    if (!file_exists(path))
        write_lwrset(true);
    const std::string bytes = read_file_bytes(path);
    std::string_view rest = bytes;
    std::array<int32_t, 3> triple{};
    int line_no = 0;
    auto refuse = [&](const std::string& why) {
        show_message("冷温热设置文件 " + path + " 的第 " + std::to_string(line_no) + " 行" + why +
                     "，该行及以后的设置使用默认值。");
        mark_unreadable(path, " 中有无法使用的设置");
    };
    for ([[maybe_unused]] const lwr_line& line : lwr_lines()) {
        ++line_no;
        std::string_view text;
        const bool present = !rest.empty();
        if (present) {
            // A last line without a line feed is still read: find gives npos, substr takes all
            // that is left and rest becomes empty.
            const size_t end = rest.find('\n');
            text = rest.substr(0, end);
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
            while (!text.empty() && (text.back() == '\r' || text.back() == ' ' || text.back() == '\t'))
                text.remove_suffix(1);
        }
        int32_t value = 0;
        if (!present || !parse_int(text, value))
            return refuse("不是有效的整数");
        const int place = (line_no - 1) % 3;
        triple[place] = value;
        // The first line of each triple is a window of periods, counted in bytes.
        if (place == 0 && (value < 0 || value > lwr_periods_max))
            return refuse("的值 " + std::to_string(value) + " 超出 0 到 " + std::to_string(lwr_periods_max) +
                          " 的范围");
        if (place == 2) {
            if (std::string fault = lwr_triple_fault(triple[0], triple[1], triple[2]); !fault.empty())
                return refuse("：" + fault);
            for (int i = 0; i < 3; ++i)
                *lwr_lines()[line_no - 3 + i].global = triple[i];
        }
    }
}

void save_lwrset() {
    // Must come before the write, which replaces the file's contents.
    keep_unreadable(lwrset_path());
    write_lwrset(false);
}

std::string lwr_triple_fault(int32_t periods, int32_t cold, int32_t hot) {
    if (periods < 0 || periods > lwr_periods_max)
        return "统计期数必须在 0 到 " + std::to_string(lwr_periods_max) + " 之间";
    if (cold < 0)
        return "冷号的出现次数不能小于 0";
    // Equal counts pass. With cold known to be at least 0 here, this also keeps hot from being
    // negative.
    if (hot < cold)
        return "热号的出现次数不能小于冷号的出现次数";
    return {};
}
