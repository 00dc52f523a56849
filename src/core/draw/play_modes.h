// Play settings of the current kind: the ten play types, the gap processing, the play-mode list
// file save/cpplaywayset.cps and the kind line of the status bar.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/draw/datainfo.h"

constexpr int PLAY_TYPE_COUNT = 10;

// One play type as the play-type dialog offers it and as it is stored.
struct play_type_row {
    const char* button;  // the dialog's radio button
    const char* caption; // the button's caption
    const char* site;    // analysed positions
    const char* name;    // stored play name
    uint8_t permstyle;   // 1: numbers sorted ascending
};

// Rows 0..9, in the order of b_playsel.
const play_type_row& play_type(uint8_t playsel);

// Stores play type playsel (0..9) into play: b_playsel, b_permstyle, str_playway_site and
// str_playway_name.
void apply_play_type(tcpdatainfotype& play, uint8_t playsel);

// Gap processing of play: mode 0 none, 1 every period count with offset, 2 tail digit.
void store_gap_settings(tcpdatainfotype& play, int32_t mode, int32_t periods, int32_t offset, int32_t tail);

// The play-mode list file: one line per play mode, the name, six blanks and the positions.
std::string playway_list_path();
// The lines of the list file; a missing file is first created with "原始玩法      123456".
std::vector<std::string> load_playway_list();
void save_playway_list(const std::vector<std::string>& lines);
// A list line from a name and positions (both trimmed).
std::string playway_line(std::string_view name, std::string_view site);
// A list line split at its first blank: the trimmed name and the trimmed positions.
struct playway_parts {
    std::string name;
    std::string site;
};
playway_parts split_playway_line(std::string_view line);
// Index of the first line whose positions equal site, or -1.
int find_playway_site(const std::vector<std::string>& lines, std::string_view site);
