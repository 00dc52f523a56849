// Edits of the 常用指标荐杀 indicator list (save/tdsh/xtjs_zb.txt): an entry's scheme file, the
// deletion of the files of removed entries, the list's rewrite and the choice that follows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The scheme file of an entry of the list for kind, named by xtjs_file_stem from its caption;
// nothing when that path would not lie inside save/tdsh.
std::optional<std::string> xtjs_entry_scheme_path(const std::string& line, int32_t kind);

// Deletes the scheme file of each entry that has one; file_error when one cannot be deleted.
void delete_entry_scheme_files(const std::vector<std::string>& lines, int32_t kind);

// Rewrites the list file with lines, one entry per line.
void save_xtjs_zb_list(const std::vector<std::string>& lines);

// The entry chosen after the list was replaced: the former choice when still listed, else the
// first entry; -1 for an empty list.
int32_t choice_after_edit(const std::vector<std::string>& lines, const std::string& chosen);
