// Number groups and tail groups as text: the list lines of the two workbench tabs, the written
// form of the condition files and the text editor, the grammar that reads such a line back, the
// editor's whole-text rewrites, table loads and the hits of a group over drawn numbers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "combination/globals.h"

enum class group_kind { number, tail };

// Largest table sizes, as the workbench hints them.
constexpr int32_t number_group_capacity = 1000;
constexpr int32_t tail_group_capacity = 500;
constexpr int32_t group_numbers_capacity = 80;

// One line read by the grammar: blank (skipped), a row, or an error whose reason is error (the
// message without its line number; see group_line_message).
struct group_line_read {
    enum class status { blank, row, error } state = status::blank;
    tzh_group_cond row;
    std::string error;
};

// Reads one condition line: "容" anywhere makes it fault-tolerant (the rest of the line from it is
// cut off); in tail lines "不" sets the count-once flag the same way; the first ":" (else the
// first "=") separates the numbers from the allowed hit counts, both read as number lists.
group_line_read read_group_line(std::string_view line, group_kind kind);
// The message for a line that could not be read, numbered from 1.
std::string group_line_message(int32_t line_number, const std::string& reason);
// The message for a line without separator.
std::string group_separator_message(int32_t line_number);

// The written form: "05 12 33=0 1 容错"; tails "0 5=1 2 不计相同 容错".
std::string written_group_line(const tzh_group_cond& g, group_kind kind);

// The lines of the tabs' lists: "号码组: 05 12 ;命中个数: 0 1 容错" and
// "尾号组: 0 5 ;命中个数: 1 容错(重复号码不累加)".
std::string number_group_list_line(const tzh_group_cond& g);
std::string tail_group_list_line(const tzh_group_cond& g);
// The tail list as rebuilt after a load: its head and count-once mark follow the kind.
std::string tail_group_refill_line(const tzh_group_cond& g, bool lotto);

// The lines the import operations add: "号码组: 05  12  ;命中个数: 0  1  容错" and
// "尾号组: 0 5 ;命中个数: 1 容错(相同尾数仅计算一次)".
std::string number_group_import_line(const tzh_group_cond& g);
std::string tail_group_import_line(const tzh_group_cond& g);

// Hits of a group over drawn numbers numbers[1..n], counted as the filter kernel counts them.
int32_t group_hits(const tzh_group_cond& g, group_kind kind, const uint8_t* numbers, int32_t n);

// The editor's rewrites. Each works on lines without blank ones (drop_blank_lines first).
std::vector<std::string> drop_blank_lines(const std::vector<std::string>& lines);
// Swaps the two sides of every line around its separator. On a line without one it stops and
// returns that line's number (the lines before it stay rewritten); 0 when every line was swapped.
int32_t swap_group_sides(std::vector<std::string>& lines);
// Gives every line the hit-count text counts; a line keeps its fault mark.
void unify_hit_counts(std::vector<std::string>& lines, std::string_view counts);
void mark_all_tolerant(std::vector<std::string>& lines);
void unmark_all_tolerant(std::vector<std::string>& lines);

// Reads every line into rows; on the first bad line nothing is produced and error holds the
// numbered message. Blank lines are skipped but still counted for the line number.
struct group_lines_read {
    std::vector<tzh_group_cond> rows;
    std::string error;
};
group_lines_read read_group_lines(const std::vector<std::string>& lines, group_kind kind);

// The editor's write-back: the first number group (rows in line order, no blank lines between)
// with a number that no bet can hold, named with its line; empty when every group can be played.
std::string unplayable_group_message(const std::vector<tzh_group_cond>& rows);

// The message shown when a table would pass its size.
std::string group_table_full_message(group_kind kind);

// Puts rows into the table, replacing its rows or after them. When they do not fit nothing
// changes and the full message is returned; empty on success.
template <int32_t Capacity>
std::string store_group_rows(tzh_group_table<Capacity>& table, const std::vector<tzh_group_cond>& rows,
                             bool append, group_kind kind) {
    const int64_t start = append ? table.count : 0;
    if (start + static_cast<int64_t>(rows.size()) > Capacity)
        return group_table_full_message(kind);
    int32_t at = static_cast<int32_t>(start);
    for (const tzh_group_cond& r : rows)
        table.rows[static_cast<size_t>(++at)] = r;
    for (int32_t i = at + 1; i <= table.count; ++i)
        table.rows[static_cast<size_t>(i)] = tzh_group_cond{};
    table.count = at;
    return {};
}

// The written form of every row of a table, one per line.
template <int32_t Capacity>
std::vector<std::string> written_group_lines(const tzh_group_table<Capacity>& table, group_kind kind) {
    std::vector<std::string> out;
    for (int32_t i = 1; i <= table.count; ++i)
        out.push_back(written_group_line(table.rows[static_cast<size_t>(i)], kind));
    return out;
}

// Condition files: GBK lines with CRLF ends. Reading raises file_error when the file cannot be
// read; writing goes through a temporary file.
std::vector<std::string> read_group_file(const std::string& path);
void write_group_file(const std::string& path, const std::vector<std::string>& lines);
