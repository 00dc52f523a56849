// The one reader and writer of Windows INI files. Every INI file of the program goes through it.
//
// File form: GBK bytes, CRLF lines (LF alone is accepted when reading). Inside, all text is UTF-8.
// Sections, keys, comments and blank lines are kept in file order, so a load and a save of an
// untouched file give the same lines back.
//
// Reading follows the Windows profile functions:
// - section and key names are compared ignoring ASCII letter case and surrounding blanks;
// - a line "[name]" starts a section; "key=value" splits at the first "="; key and value are
//   trimmed of blanks; a value enclosed in a matching pair of double or single quotes is read
//   without them (the file keeps them);
// - lines starting with ";" are comments; lines without "=" are kept but hold no key;
// - when a section or a key occurs twice, the first one is found.
// Typed reads, as Windows INI readers give them:
// - read_string: the value, or the default when the key is missing;
// - read_integer: decimal, or hexadecimal after "$" or "0x"; the default when the key is missing
//   or the value is not a whole 32-bit number;
// - read_bool: read_integer with 0 or 1 as default; 0 is false, every other integer true;
// - read_float: a real in the "C" locale, the default when missing or not a number;
// - colours are Windows RGB values (red in the low byte) stored as integers: read_integer.
// Writes replace the line of an existing key in place, append a new key at the end of its
// section and a new section at the end of the file; every other line stays as it was. A line
// break inside a written value becomes a blank, so a value never spills into the next line; a value
// enclosed in a pair of quotes is written inside one more pair of double quotes, so it reads back
// with its own. Nothing reaches the disk before save(), which writes through the
// atomic writer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class ini_file {
public:
    ini_file() = default;
    // Loads path; a missing file is an empty INI. Bad GBK bytes raise file_error.
    explicit ini_file(const std::string& path);

    const std::string& file_name() const { return path; }
    void set_file_name(const std::string& name) { path = name; }
    // Replaces the contents with the file (empty when it does not exist).
    void load();
    // Writes the contents to file_name(), atomically.
    void save() const;

    // The contents from and to file bytes (GBK, CRLF).
    void parse_bytes(std::string_view gbk);
    std::string to_bytes() const;
    // The contents as UTF-8 text with CRLF lines.
    std::string to_text() const;
    void parse_text(std::string_view utf8);

    void clear();
    bool section_exists(std::string_view section) const;
    bool value_exists(std::string_view section, std::string_view key) const;
    // Section names in file order, each name once.
    std::vector<std::string> sections() const;
    // Key names of a section in file order.
    std::vector<std::string> keys(std::string_view section) const;
    // Key and value pairs of a section in file order.
    std::vector<std::pair<std::string, std::string>> section_values(std::string_view section) const;

    std::string read_string(std::string_view section, std::string_view key, std::string_view def) const;
    int32_t read_integer(std::string_view section, std::string_view key, int32_t def) const;
    bool read_bool(std::string_view section, std::string_view key, bool def) const;
    double read_float(std::string_view section, std::string_view key, double def) const;

    void write_string(std::string_view section, std::string_view key, std::string_view value);
    void write_integer(std::string_view section, std::string_view key, int64_t value);
    // Written as "1" or "0".
    void write_bool(std::string_view section, std::string_view key, bool value);
    // The general form of float_to_str ("1", "1.5", "0.00001", "1E-6").
    void write_float(std::string_view section, std::string_view key, double value);

    void erase_section(std::string_view section);
    void delete_key(std::string_view section, std::string_view key);

private:
    // One line of a section: a key and its value, or any other line kept as it stands.
    struct entry {
        bool is_pair = false;
        std::string key;
        std::string value; // trimmed, quotes kept
        std::string line;  // the line as it stands in the file
    };
    struct section_data {
        std::string name;
        std::vector<entry> lines;
    };

    // Adds a section at the end of the file and to the index.
    section_data& append_section(std::string_view name);
    void rebuild_index();
    const section_data* find_section(std::string_view name) const;
    section_data* find_section(std::string_view name);
    const entry* find_entry(std::string_view section, std::string_view key) const;

    std::string path;
    std::vector<std::string> preamble; // lines before the first section
    std::vector<section_data> secs;
    // The first section of each name as names are compared (trimmed, lower case), so a file of
    // many sections reads in time linear in its size.
    std::unordered_map<std::string, size_t> first_section;
};
