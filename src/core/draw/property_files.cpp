/*
 * Reads groups of numbers per year from INI files into two global tables, and lets the same files
 * be edited as plain lines. The loader completes a year before adding it to the table, and a thin
 * wrapper turns its errors into messages for the two standard files. The line functions do not
 * touch the tables, so edited text reaches them only through another load.
 */
#include "core/draw/property_files.h"

#include "core/convert.h"
#include "core/errors.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "core/text/ini_file.h"
#include "core/text/text_list.h"
#include "core/text/unreadable_file.h"

property_table property_wh;
property_table property_sx;

namespace {

// The first n characters of a UTF-8 text.
std::string first_chars(const std::string& s, size_t n) {
    size_t i = 0;
    while (i < s.size() && n > 0) {
        ++i;
        // Bytes of the form 10xxxxxx continue the character just begun, so the cut does not fall
        // inside one.
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80)
            ++i;
        --n;
    }
    return s.substr(0, i);
}

} // namespace

void load_property_file(const std::string& path, property_table& table) {
    ini_file ini(path);
    std::vector<std::string> names = ini.sections();
    // The table is cleared after the file has been opened and its sections listed, so an exception
    // up to that point leaves the old content in place.
    table.clear();
    table.reserve(names.size());
    for (const std::string& name : names) {
        property_year y;
        y.year = str_to_int(first_chars(name, 4));
        std::string joined;
        // Values are joined with backslashes and split again below, so a value that itself holds a
        // backslash becomes two groups: 01,02\03 gives 01,02 and 03.
        for (const auto& kv : ini.section_values(name))
            joined += kv.second + "\\";
        if (!joined.empty())
            joined.pop_back();
        std::vector<std::string> groups = split_delimited(joined, '\\');
        for (size_t j = 0; j < groups.size() && j < PROPERTY_MAX_GROUPS; ++j) {
            property_group& g = y.groups[j];
            for (const std::string& item : split_delimited(groups[j], ',')) {
                // Converted before the limit is checked, so a bad item past the hundredth still
                // raises.
                int32_t v = str_to_int(item);
                if (g.count < PROPERTY_MAX_NUMBERS)
                    g.numbers[g.count++] = v;
            }
            ++y.group_count;
        }
        // Reached once the year's numbers are converted, so a half-read year never enters the
        // table.
        table.push_back(y);
    }
}

namespace {

// Start-up and the property editors go on after a bad file: the user is told, the years read
// before stay.
void load_reported(const char* relative, property_table& table) {
    try {
        load_property_file(data_path(relative), table);
    } catch (const engine_error& e) {
        show_message(std::string("读取文件 ") + relative + " 时出错：" + e.what());
    }
}

} // namespace

void load_property_wh() {
    load_reported(PROPERTY_WH_FILE, property_wh);
}

void load_property_sx() {
    load_reported(PROPERTY_SX_FILE, property_sx);
}

std::vector<std::string> read_property_lines(const std::string& relative) {
    const std::string path = data_path(relative);
    std::vector<std::string> lines;
    // A missing file returns here, before load_guarded, and is not reported.
    if (!file_exists(path))
        return lines;
    load_guarded(path, [&] {
        std::string text = gbk_to_utf8(read_file_bytes(path));
        for (std::string_view line : text_lines(text))
            lines.emplace_back(line);
    });
    return lines;
}

void write_property_lines(const std::string& relative, const std::vector<std::string>& lines) {
    const std::string path = data_path(relative);
    std::string text;
    for (const std::string& line : lines)
        text += single_line(line) + "\r\n";
    // Has to run before the write replaces the old bytes.
    keep_unreadable(path);
    write_file_atomic(path, utf8_to_gbk(text));
}
