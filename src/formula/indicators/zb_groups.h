// Editing the custom indicator groups of zb_collect and reading their list texts. An indicator is
// listed as name + four blanks + code; reading a text back splits it at its first blank (so a name
// with a blank is cut there) and trims the code.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/zb_collect.h"

// name + "    " + code
std::string zb_list_text(const tzbcollect_node_data_type& zb);
// A list text (trimmed first) as name and code; a text without a blank is both.
tzbcollect_node_data_type split_zb_list_text(std::string_view text);
// A line of an imported file: as above, but a line without a blank has an empty name.
tzbcollect_node_data_type split_zb_import_line(std::string_view line);

// The list texts of a group, in slot order.
std::vector<std::string> zb_group_list_texts(const tzbcollect_node& group);

// True, after saying so, when the group already holds 200 indicators.
bool refuse_full_group(const tzbcollect_node& group);
// A new indicator at the end of the group; an empty name takes the code. A full group is refused
// (refuse_full_group) with false.
bool add_custom_zb(tzbcollect_node& group, const std::string& code, const std::string& name);
// Replaces slot index under the same rule.
void modify_custom_zb(tzbcollect_node& group, int index, const std::string& code, const std::string& name);
// Removes slot index; returns the slot to select afterwards (the one before, -1 for none).
int delete_custom_zb(tzbcollect_node& group, int index);

// The group's slots from edited lines: every non-empty trimmed line in order, split as a list
// text. At most 200 are kept; returns how many lines were left out (and says so).
int simple_edit_group(tzbcollect_node& group, const std::vector<std::string>& lines);

// Export: the chosen name used as it stands when it contains ".txt" anywhere, else + ".txt".
std::string zb_export_file_name(const std::string& chosen);
// Writes the group's list texts, one per line (GBK, CRLF), atomically.
void export_custom_group(const tzbcollect_node& group, const std::string& path);
// Replaces the group's slots with the file's lines (each trimmed, split as an import line, an
// empty line an empty slot). The file is read whole first: a file that cannot be read or decoded
// leaves the group as it was and is reported (false). At most 200 are kept; the rest are counted
// in the message.
bool import_custom_group(tzbcollect_node& group, const std::string& path);

// Renaming the custom groups from a list of captions. Each non-empty trimmed line names one group,
// in line order: a line equal to a caption keeps that group; every other line renames the next
// group that no line kept, in the old order, or adds an empty group when none is left. Groups no
// line reaches are dropped.
struct group_rename_plan {
    std::vector<tzbcollect_node> groups;  // the new custom groups
    std::vector<tzbcollect_node> dropped; // the groups the rename would drop
};
group_rename_plan plan_group_rename(const std::vector<tzbcollect_node>& groups,
                                    const std::vector<std::string>& lines);
// The question asked before dropping groups: each named with its indicator count.
std::string group_drop_question(const std::vector<tzbcollect_node>& dropped);

// The search result lines for a code (by_code) or a name: group caption, name and code, or
// "未检索到相关指标信息！".
std::vector<std::string> zb_search_lines(bool by_code, std::string_view text);

// The indicator groups a picker offers for a choose mode: 0 every system group, 1 all but the
// last system group, 2 only the last, any other none; then every custom group, always listed, with
// the indicators the mode lets through (1: codes without "f_", 2: codes with "f_", others: all).
std::vector<tzbcollect_node> zb_groups_for_choose_mode(int choose_mode);
