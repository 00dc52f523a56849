// The update list of the notice feed and the checks every update file passes before it is
// written. Entries are separated by "|", fields by "," (both split like every delimited list):
// file name, target path relative to the data folder, version (a decimal number; one that does
// not parse counts as 0) and run flag ("r": the user is to open the file after installing).
//
// Nothing downloaded is ever run. A file name is plain ([A-Za-z0-9._-]+, not "." or "..") and
// lands only in the folder "updt" of the data folder; a target is relative, with "/" or "\"
// between folders, without ".." or a drive, and must stay inside the data folder once links
// are resolved.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// At most this many files are taken from one list; later newer entries wait for the next start.
constexpr int UPDATE_FILES_MAX = 101;
// No update file may be larger.
constexpr size_t UPDATE_FILE_SIZE_MAX = size_t{64} << 20;

struct update_entry {
    std::string file_name;
    std::string target;
    double version = 0;
    bool run = false;
    int field_count = 0;
};

std::vector<update_entry> parse_update_manifest(std::string_view manifest);
// A version field as a number; 0 when it is not a plain finite decimal number.
double parse_update_version(std::string_view text);
// True when the largest version of the list is above installed.
bool update_has_newer(std::string_view manifest, double installed);

struct update_selection {
    std::vector<update_entry> files;  // newer entries in list order, at most UPDATE_FILES_MAX
    std::vector<std::string> refused; // newer entries that cannot be taken, named for the user
};
// The entries above installed whose name and target pass the checks.
update_selection select_update_files(std::string_view manifest, double installed);

bool valid_update_name(std::string_view name);
// The target's own form: relative, no "..", ".", drive or control characters, not a folder.
bool valid_update_target(std::string_view target);
// data_folder + target when target passes the checks and, after resolving links, stays inside
// data_folder; empty otherwise.
std::string update_target_path(const std::string& data_folder, std::string_view target);

// The message shown before the program ends after an install: the install notice, then the copies
// that failed and the entries refused, then the files the user is to open (nothing is run).
std::string update_install_message(const std::vector<std::string>& failed,
                                   const std::vector<std::string>& refused,
                                   const std::vector<std::string>& to_open);
// The largest version of the files.
double largest_update_version(const std::vector<update_entry>& files);
