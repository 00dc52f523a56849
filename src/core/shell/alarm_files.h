// Formula alarms: the conditions of the current play layout and the history ring of the
// conditions that fired, with their two files.
//
// Alarm set file save/alarm_set_p<main><sub>.ini (INI): section "basic", key "i_count"; then one
// section "data" + index per condition with "str_caption", "str_zb", "str_param" and
// "bln_addition" (1 or 0). Sections left from a longer list stay in the file; readers never look
// past i_count.
//
// History file save/alarm_calc.xml: root alarm_calc with b_cur (the newest record, 0..9) and
// exactly ten children "history0".."history9", each with str_qs and one "data" element per fired
// condition; the k-th condition element of a record is written with xmlns="k". Readers take the
// elements by position and ignore their names and namespaces.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct talarminfodata {
    std::string str_caption;
    std::string str_zb;
    std::string str_param;
    bool bln_addition = false;
    bool operator==(const talarminfodata&) const = default;
};

constexpr int ALARM_HISTORY_SIZE = 10;
// The conditions an alarm set file may claim: far more than any list built by hand (every one is
// compiled at each data change), and a count from a file received cannot exhaust memory.
constexpr int32_t ALARM_SET_CAPACITY = 10000;

struct talarm_calc {
    std::array<std::vector<talarminfodata>, ALARM_HISTORY_SIZE> history;
    std::array<std::string, ALARM_HISTORY_SIZE> str_qs;
    uint8_t b_cur = 0;
    bool operator==(const talarm_calc&) const = default;
};

extern std::vector<talarminfodata> alarm_infos;
extern talarm_calc alarm_calc;

std::string default_alarm_set_path(); // of the current layout
std::string alarm_calc_xml_path();

// Empty path: the layout's default file. Replaces alarm_infos with the file's conditions (a
// missing file gives none); a file that cannot be read leaves them as they were and is reported.
void load_alarm_set(const std::string& path);
// Writes alarm_infos into the file.
void save_alarm_set(const std::string& path);

// The history file: its skeleton, its load into alarm_calc (a root without children changes
// nothing; a file that cannot be read or breaks its shape changes nothing and is reported) and
// its save from alarm_calc.
void create_alarm_calc_xml();
void load_alarm_calc_xml();
void save_alarm_calc_xml();
