/*
 * Applies play settings to a tcpdatainfotype and keeps the list of play modes on disk. A play type
 * is a row of a fixed table, picked by its index and copied into the settings. The list is held as
 * UTF-8 lines in memory and as GBK in the file; playway_line builds a line from a name and
 * positions, and split_playway_line takes it apart again.
 */
#include "core/draw/play_modes.h"

#include "core/errors.h"
#include "core/globals.h"
#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "core/text/text_list.h"

namespace {
// The index is the value kept in b_playsel, so reordering rows would change what a stored value
// means. The last field does not simply follow the index: rows 0 to 7 alternate 0 and 1, but row 8
// has 1 and row 9 has 0.
constexpr play_type_row play_types[PLAY_TYPE_COUNT] = {
    {"rb_2_z", "选前二直选", "12", "选前二直选", 0},   {"rb_2_x", "选前二组选", "12", "选前二组选", 1},
    {"rb_3_z", "选前三直选", "123", "选前三直选", 0},  {"rb_3_x", "选前三组选", "123", "选前三组选", 1},
    {"rb_4_z", "选前四直选", "1234", "选前四直选", 0}, {"rb_4_x", "选前四组选", "1234", "选前四组选", 1},
    {"rb_5_z", "选五直选", "12345", "选五直选", 0},    {"rb_5_x", "选五组选（任选五）", "12345", "任选五", 1},
    {"rb_rx", "任选", "12345", "任选玩法", 1},         {"rb_rx1", "任选一", "1", "任选一玩法", 0},
};
constexpr const char* playway_default_line = "原始玩法      123456";
} // namespace

const play_type_row& play_type(uint8_t playsel) {
    if (playsel >= PLAY_TYPE_COUNT)
        throw range_error();
    return play_types[playsel];
}

void apply_play_type(tcpdatainfotype& play, uint8_t playsel) {
    // The lookup throws range_error for playsel 10 and above before anything is written, so play
    // then keeps its old values.
    const play_type_row& row = play_type(playsel);
    play.b_playsel = playsel;
    play.b_permstyle = row.permstyle;
    play.str_playway_site = row.site;
    play.str_playway_name = row.name;
}

void store_gap_settings(tcpdatainfotype& play, int32_t mode, int32_t periods, int32_t offset, int32_t tail) {
    play.b_jgcl_style = mode;
    play.i_jgcl_qs = periods;
    play.i_jgcl_offset = offset;
    play.b_jgcl_qwh = tail;
}

std::string playway_list_path() {
    return data_path("save/cpplaywayset.cps");
}

std::vector<std::string> load_playway_list() {
    const std::string path = playway_list_path();
    // The new file is read back below, so the first call returns the default line by the same path
    // as later calls.
    if (!file_exists(path))
        save_playway_list({playway_default_line});
    const std::string text = gbk_to_utf8(read_file_bytes(path));
    std::vector<std::string> lines;
    for (std::string_view line : text_lines(text))
        lines.emplace_back(line);
    return lines;
}

// Replaces the whole list. An empty list still writes the file, so the next load finds it and does
// not put the default line back.
void save_playway_list(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += single_line(line) + "\r\n";
    write_file_atomic(playway_list_path(), utf8_to_gbk(text));
}

std::string playway_line(std::string_view name, std::string_view site) {
    return std::string(trim_text(name)) + "      " + std::string(trim_text(site));
}

playway_parts split_playway_line(std::string_view line) {
    size_t blank = line.find(' ');
    if (blank == std::string_view::npos)
        return {std::string(trim_text(line)), std::string()};
    // The second part begins at the blank itself and trimming removes the padding: "A      123"
    // gives "A" and "123".
    return {std::string(trim_text(line.substr(0, blank))), std::string(trim_text(line.substr(blank)))};
}

int find_playway_site(const std::vector<std::string>& lines, std::string_view site) {
    // The comparison is with trimmed positions, so site must carry no outer blanks. An empty site
    // matches a line that has no positions.
    for (size_t i = 0; i < lines.size(); ++i)
        if (split_playway_line(lines[i]).site == site)
            return static_cast<int>(i);
    return -1;
}
