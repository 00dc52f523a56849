// Condition groups: several indicator conditions packed into one custom entry that passes when the
// number of failing members lies in a range (保留) or outside it (滤除). One grammar writes the
// packed entry and reads it back; members come from custom conditions, number groups and tail
// groups; the group charts' formulas and captions; the ".fz" group files.
//
// The packed entry:
//   formula  combine_cond(in(F1,v,v),in(F2,v),from,to)
//   values   1 for 保留, 0 for 滤除
//   name     E|from-to,K-caption{[name1],[name2]} (D- for 滤除), then ",容错" when tolerant
// An entry is read back as a group only when its formula and name are exactly what packing
// writes, so that storing it again gives the same formula.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "combination/globals.h"
#include "combination/group_conditions.h"

// A group holds at most this many members (combine_cond takes their terms and the range).
constexpr int32_t cond_group_capacity = 2000;

// Everything of a group besides its members.
struct cond_group_settings {
    std::string caption;   // the group's own name, without "{"
    bool tolerant = false; // counts one fault against the total fault range when it fails
    bool retain = true;    // 保留; false: 滤除
    int32_t from = 0;      // the range of failing members
    int32_t to = 0;
};

// A member: a custom condition without its fault flag, which plays no part in a group.
struct cond_group_member {
    std::string name;
    std::string formula;
    std::vector<int32_t> values;
};
cond_group_member member_of(const tselfzbnode& node);

struct cond_group {
    cond_group_settings settings;
    std::vector<cond_group_member> members;
};

// The member's line in the group list: name, " 取值: ", each value followed by a blank.
std::string cond_group_member_line(const std::string& name, const std::vector<int32_t>& values);
// The member as one term: "in(" formula ",v"... ")".
std::string cond_group_in_term(const cond_group_member& member);

// combine_cond over the members' terms and the range: the packed formula and the chart of the
// group's result over the history.
std::string cond_group_formula(const std::vector<cond_group_member>& members, int32_t from, int32_t to);
std::string cond_group_entry_name(const std::vector<cond_group_member>& members,
                                  const cond_group_settings& s);
// The packed entry of a group.
tselfzbnode pack_cond_group(const cond_group& group);
// The group of a packed entry, or nothing when the entry is not exactly what packing writes (a
// formula the user typed, a name whose mark or range does not match). Member names come from the
// bracketed names; when they do not pair one to one with the members each member is named by its
// formula.
std::optional<cond_group> unpack_cond_group(const tselfzbnode& entry);

// The refusal at "确定" of a group name that would end the name's head early.
std::string cond_group_caption_message(const std::string& caption);

// Members made from number groups and tail groups: they hold exactly when the group's own
// condition holds. A count-once tail group writes each of its digits once.
cond_group_member number_group_member(const tzh_group_cond& g, bool two_digits);
cond_group_member tail_group_member(const tzh_group_cond& g);
// Rows without allowed hit counts never hold in the kernel, while a member without values always
// does: such rows are left out of a pack. The message naming them (rows numbered from 1); empty
// when there are none.
std::string unpackable_group_rows_message(const std::vector<int32_t>& rows, group_kind kind);

// Which rows (numbered from 1) a pack of number or tail groups takes: every row of rows (all of
// them when all is set) that has allowed hit counts; the others chosen are skipped and stay.
struct group_pack_split {
    std::vector<int32_t> taken;
    std::vector<int32_t> skipped;
};
template <int32_t Capacity>
group_pack_split split_groups_for_pack(const tzh_group_table<Capacity>& table, const std::set<int32_t>& rows,
                                       bool all) {
    group_pack_split split;
    for (int32_t i = 1; i <= table.count; ++i)
        if (all || rows.count(i))
            (table.rows[static_cast<size_t>(i)].values.empty() ? split.skipped : split.taken).push_back(i);
    return split;
}
// Removes the taken rows, the others keep their order.
template <int32_t Capacity>
void remove_group_rows(tzh_group_table<Capacity>& table, const std::vector<int32_t>& taken, group_kind kind) {
    const std::set<int32_t> gone(taken.begin(), taken.end());
    std::vector<tzh_group_cond> kept;
    for (int32_t i = 1; i <= table.count; ++i)
        if (!gone.count(i))
            kept.push_back(table.rows[static_cast<size_t>(i)]);
    store_group_rows(table, kept, false, kind);
}

// Custom entries are never packed when they are groups themselves.
bool is_packed_group_entry(const tselfzbnode& node);
// Which entries (numbered from 1) a pack of custom conditions takes and which stay in the table:
// every entry of rows (all of them when all is set) except the groups is taken; groups and the
// entries not chosen stay, in order.
struct selfzb_pack_split {
    std::vector<int32_t> taken;
    std::vector<int32_t> kept;
};
selfzb_pack_split split_selfzb_for_pack(const tselfzb& table, const std::set<int32_t>& rows, bool all);
// Rebuilds the table from the kept entries and appends the packed group; nothing changes and
// false when the group does not fit.
bool store_selfzb_pack(tselfzb& table, const std::vector<int32_t>& kept, tselfzbnode group);

// The charts of the group dialog: the formula and the caption of each.
struct cond_group_chart {
    std::string formula;
    std::string caption;
};
// "过滤助手" on one member: its own formula.
cond_group_chart member_assistant_chart(const cond_group_member& member);
// "所选条件容错助手" / "全部条件容错助手": how many of the members fail on each draw.
cond_group_chart fault_count_chart(const std::vector<cond_group_member>& members);
// "历史对错": the group's result (1 kept, 0 not) on each draw.
cond_group_chart group_history_chart(const std::vector<cond_group_member>& members, int32_t from, int32_t to);

// ".fz" files: GBK, CRLF. Lines 1..5 the caption, the tolerant flag, 保留 ("1") or 滤除, from
// and to; then two lines per member, its list line as shown and name\formula\values. The list
// lines are kept as shown because modify renames the line but not the member.
struct cond_group_file {
    cond_group group;
    std::vector<std::string> lines; // one per member
};
std::vector<std::string> cond_group_file_lines(const cond_group_file& f);
void write_cond_group_file(const std::string& path, const cond_group_file& f);
// The whole file is read before anything is taken; a malformed file raises file_error with the
// message naming its line.
cond_group_file read_cond_group_file(const std::string& path);
cond_group_file parse_cond_group_lines(const std::vector<std::string>& lines);
