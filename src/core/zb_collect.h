// Indicator sets: the named groups of indicators every picker offers. The system set of the
// analysed layout is shipped (database/syszbcollect_p<main><sub>.zbc, read only); the user's
// custom set is save/selfzbcollect.zbc.
//
// File form (GBK, CRLF), one set per file; every line is trimmed and empty lines are skipped:
// - a line containing "<<<" starts a group, its caption the text after the first "<<<";
// - any other line is an indicator of the latest group: the name is the text before the first
//   blank and the code the rest (trimmed); a line without a blank is both name and code;
// - the writer emits "<<<" + caption, then per indicator its name, four blanks and its code.
// A group holds at most 200 indicators. A file whose first line is no group line, or with a
// larger group, is refused as a whole.
#pragma once

#include <string>
#include <vector>

constexpr int ZB_GROUP_CAPACITY = 200;

struct tzbcollect_node_data_type {
    std::string code;
    std::string name;
    bool operator==(const tzbcollect_node_data_type&) const = default;
};

struct tzbcollect_node {
    std::vector<tzbcollect_node_data_type> items;
    std::string caption;
    bool operator==(const tzbcollect_node&) const = default;
};

struct tzbcollect {
    std::vector<tzbcollect_node> sys_groups;
    std::vector<tzbcollect_node> self_groups;
};

extern tzbcollect zb_collect;

std::string sys_zb_collect_path(); // of the current layout (main_count, sub_count)
std::string self_zb_collect_path();

// The groups of a set file's text (UTF-8); raises range_error for a file that breaks the rules
// above, naming the line.
std::vector<tzbcollect_node> parse_zb_collect(std::string_view text);
// The file text (UTF-8, CRLF) of groups.
std::string format_zb_collect(const std::vector<tzbcollect_node>& groups);

// Replace the system or custom groups with the file's. A missing file empties the set and shows
// "缺少系统指标集的相关文件。" or "缺少自定义指标集的相关文件。" with the file's path on the next
// line; a file that cannot be read keeps the set as it was and is reported.
void load_sys_zb_collect();
void load_self_zb_collect();
// Rewrites the custom set file from the custom groups.
void save_self_zb_collect();
// Empties both sets.
void release_zb_collect();

// The first indicator with that code (exact), system groups first, whose name is not empty:
// its name and its group's caption. False with both outputs empty when there is none.
bool find_zb_by_code(const std::string& code, std::string& name, std::string& caption);
// The same, by name, giving the code.
bool find_zb_by_name(const std::string& name, std::string& code, std::string& caption);
// Whether a name can stand in a set file: the file splits its line at the first blank, so a name
// with a blank (or a tab) inside would come back cut. Blanks at either end are trimmed anyway.
bool zb_name_fits_file(const std::string& name);
// True unless the code belongs to the second area (contains "f_num").
bool is_main_area_zb(const std::string& code);
