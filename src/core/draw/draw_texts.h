// Texts that describe the current draw of work_dm for the data tables of the analysis views, a
// substring counter, and the names of the shape components a formula can be wrapped in.
#pragma once

#include <cstdint>
#include <string>

// Runs of consecutive main numbers, "01,02 | 05,06,07"; numbers without a neighbour in the
// draw are left out.
void consecutive_runs_text(std::string& out);
// Every main number next to (differing by 1 from) a number of the previous draw, ascending, each
// followed by ",". On record 1 the draw is compared with itself.
void neighbour_numbers_text(std::string& out);
// Groups of main numbers with the same tail, "01,11,21 | 05,15".
void same_tail_groups_text(std::string& out);
// Non-overlapping occurrences of needle in haystack; 0 for an empty needle.
int32_t count_substr(const std::string& needle, const std::string& haystack);

// Component types 0..11: none, 奇偶, 质合, 尾的大小, 尾的阴阳, 升降, 012路, 尾的大中小, 邻孤传, 复隔中,
// 升平降, 冷温热. Another type leaves out as it was.
void wrap_component_formula(const std::string& formula, int32_t type, std::string& out);
void component_caption(int32_t type, std::string& out);
