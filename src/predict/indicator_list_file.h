// The list files of the condition search and the derived-indicator generator: indicator lines
// (or any lines the user keeps there) as plain text, GBK, one line per list line, CR LF. A file
// that cannot be read is reported and kept: the next save over it leaves the old bytes as
// <name>.bad first.
#pragma once

#include <optional>
#include <string>
#include <vector>

// Every line of the file; nothing when it could not be read (the user was told).
std::optional<std::vector<std::string>> read_indicator_list(const std::string& path);
// Writes the lines, whole or not at all.
void write_indicator_list(const std::string& path, const std::vector<std::string>& lines);
