// Custom-indicator conditions as the workbench shows them, and what each condition removes on its
// own: the lines of the custom lists, one walk that counts the removals of every condition at
// once, the removal report (database/condlcgs.txt) and the order of the sort by removal count.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "combination/filter_run.h"
#include "combination/globals.h"

// The line of an entry: the name (the formula when the name is empty), " 容错" when tolerant,
// then " 取值: " and every value followed by a blank. With packed_rule a name holding "E|" (a
// packed condition group) is the whole line; the second-area lists do not have that rule.
std::string selfzb_list_line(const tselfzbnode& node, bool packed_rule = true);
// The line modify writes in place, with two blanks before "容错".
std::string selfzb_modify_line(const tselfzbnode& node);
std::vector<std::string> selfzb_list_lines(const tselfzb& table, bool packed_rule = true);

// The refusal of an add or import into a full table.
std::string selfzb_table_full_message();

// The bets each removal count runs over in the current layout with bet numbers: the sets of bet
// numbers of main_min..main_max in lotto kinds, every tuple of bet digits (repeats included, 1 to
// 7 positions, else none) in digit kinds. Beyond the 32-bit range it gives INT32_MAX + 1.
int64_t removal_total(int32_t bet);
// The refusal of a total of 0 or above 2147483647 bets; empty when it can be counted.
std::string removal_total_message(int64_t total);

// The conditions of the removal numbering: checked common indicators, custom indicators, number
// groups, tail groups.
int32_t removal_condition_count();

// What each of the first `conditions` conditions of that numbering removes on its own, over every
// bet of removal_total(main_count), in one walk (on the calling thread when threads is 0). A
// formula error is raised after the workers have stopped.
struct zq_removal_counts {
    std::vector<int64_t> removed;
    bool cancelled = false;
};
zq_removal_counts count_all_removals(const zq_state& st, int32_t conditions, int threads,
                                     zq_walk_control& control, const zq_wait_hook& wait = {});

// removed * 100 / total rounded to two decimals, without trailing zeros ("37.5", "33.33", "100").
std::string removal_percent(int64_t removed, int64_t total);
// The lines of the report for the counts of every condition of the numbering.
std::vector<std::string> removal_report_lines(const std::vector<int64_t>& removed, int64_t total);
// Writes the lines to app_dir + "database/condlcgs.txt" (GBK, CRLF) and returns the path;
// file_error when it cannot.
std::string write_removal_report(const std::vector<std::string>& lines);

// The positions 0..n-1 of counts ordered by count, most first (descending) or fewest first; equal
// counts keep their order either way.
std::vector<int32_t> removal_order(const std::vector<int64_t>& counts, bool descending);

constexpr const char* ZH_REPORT_WAIT_TEXT = "正在计算中，请稍候...";
constexpr const char* ZH_SORT_WAIT_TEXT = "正在排序中，请稍候...";

// "滤除详单": compiles, clears the prediction row, cuts the history to the filter period, counts,
// writes the report and puts everything back. The report's path, or "" when it stopped (the reason
// was shown; a cancelled walk writes nothing).
std::string run_removal_report(zq_state& st, const zq_run_hooks& hooks = {},
                               const zq_run_config& config = {});
// "按滤除注数排序": the same preparation, then reorders zh_selfzb by each entry's removal count.
// True when the table was reordered.
bool run_removal_sort(zq_state& st, bool descending, const zq_run_hooks& hooks = {},
                      const zq_run_config& config = {});
