// Per-year number properties: five elements (save/property_wh.ini) and zodiac
// (save/property_sx.ini). The formula functions wh and sx look numbers up in these tables.
//
// File form (both files): Windows INI in GBK; one section per year whose name begins with the
// year's four digits ([2009]); the keys of a section, in file order, are the groups of that year
// and their names do not matter; each value lists the group's numbers separated by ",".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int PROPERTY_MAX_GROUPS = 20;
constexpr int PROPERTY_MAX_NUMBERS = 100;

struct property_group {
    int32_t count = 0;
    int32_t numbers[PROPERTY_MAX_NUMBERS] = {};
};

// One year: groups[0] is the year's first key, groups[group_count - 1] its last read group.
struct property_year {
    int32_t year = 0;
    property_group groups[PROPERTY_MAX_GROUPS];
    int32_t group_count = 0;
};

// Year entries in section order.
using property_table = std::vector<property_year>;

extern property_table property_wh;
extern property_table property_sx;

// Reads one property file into table, replacing it. A missing file gives an empty table. A year
// or a number that is not an integer raises convert_error; the table then keeps the years read
// before. Groups beyond 20 of a year and numbers beyond 100 of a group are not kept.
void load_property_file(const std::string& path, property_table& table);

// The two files, relative to app_dir.
inline constexpr const char* PROPERTY_WH_FILE = "save/property_wh.ini";
inline constexpr const char* PROPERTY_SX_FILE = "save/property_sx.ini";

// The lines of a property file (relative to app_dir) for editing as text; a missing file gives
// none. A file that cannot be read is reported and remembered, so that writing over it keeps the
// old bytes aside.
std::vector<std::string> read_property_lines(const std::string& relative);
// Writes the lines as the whole property file (GBK, CRLF), atomically.
void write_property_lines(const std::string& relative, const std::vector<std::string>& lines);

// app_dir + "save/property_wh.ini" into property_wh, app_dir + "save/property_sx.ini" into
// property_sx. A file that cannot be read is reported as a message; the table keeps the years read
// before and the caller goes on.
void load_property_wh();
void load_property_sx();
