// The two text lists of second-area results: the second-zone result list (the rows of
// zh_fq_result, positions 1..sub_count) and the two-zone row list (first-area numbers, then
// second-area numbers, one bet a line). GBK, CRLF lines; every number in decimal with a leading
// "0" below 10 and followed by one blank, so a line ends with a blank ("03 11 ").
//
// Reading: each line that is not blank is one row; its first numbers (blank-separated) fill the
// row area by area, the rest of the line is skipped. A line with too few numbers, a token that is
// not a number among them, a number outside its area or more rows than the target holds refuses
// the whole file with a message naming the line; the target is then left as it was.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// One line of a list: "03 11 " for (3, 11).
std::string area_list_line(std::span<const int32_t> numbers);
// Writes the rows, one a line, atomically; file_error when it cannot. A file that could not be
// read before is kept as <name>.bad first.
void write_area_list(const std::string& path, const std::vector<std::vector<int32_t>>& rows);

// The numbers one row takes from an area, and the area's range.
struct area_list_part {
    int32_t count = 0;
    int32_t min = 0;
    int32_t max = 0;
};
// The rows of a list text (file bytes); raises file_error with the reason naming the line.
std::vector<std::vector<int32_t>> parse_area_list(std::string_view text,
                                                  std::span<const area_list_part> parts, int32_t max_rows);

// The second-zone result list of the current kind: sub_count numbers of sub_min..sub_max a row.
void save_fq_result_list(const std::string& path);
// Replaces zh_fq_result with the file; a refused or unreadable file shows one message naming it,
// changes nothing and returns false.
bool load_fq_result_list(const std::string& path);

// The two-zone row list of the current kind: main_count numbers of main_min..main_max, then
// sub_count numbers of sub_min..sub_max a row. The reader returns the rows (at most max_rows);
// a refused or unreadable file shows one message naming it and gives nothing.
void save_sq_row_list(const std::string& path, const std::vector<std::vector<int32_t>>& rows);
bool load_sq_row_list(const std::string& path, int32_t max_rows, std::vector<std::vector<int32_t>>& rows);
