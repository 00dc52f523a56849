// Operations that change the result table in place: typed rows added or edited, a row deleted,
// direct bets turned into group bets and back, bets made on transformed numbers mapped back to
// the real ones, the prize check against a draw and the removal of listed bets.
//
// Every operation works on rows of zh_result_numbers numbers (which a loaded file may make differ
// from main_count) with the row's extra byte right after them. Each checks everything it needs
// before the first row changes: a refusal shows its message, returns false and leaves the table,
// its page and its flags as they were. Rows whose hit counts are no longer known (added, modified,
// converted, restored or thinned out) get extra byte 0 and the prize column is hidden.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/number_text.h"

// The typed numbers of the edit dialog: the text cut at "-" into n pieces, each trimmed and
// read as a number, kept in the order typed. A missing, empty or non-numeric piece, or one that a
// row cannot hold (above 255), raises convert_error.
std::vector<int32_t> parse_typed_row(std::string_view text, int32_t n);
// The numbers number(1..count) with two digits joined by "-", the text of the masked number edits.
template <class Number> std::string dash_joined(int32_t count, Number number) {
    std::string text;
    for (int32_t i = 1; i <= count; ++i)
        text += (i > 1 ? "-" : "") + format_two_digits(number(i));
    return text;
}
// The dialog text of table row `row`: its numbers with two digits joined by "-".
std::string zh_row_edit_text(int32_t row);

// In the any-n play: the message that the conversions and removal lists are not offered there,
// and true.
bool zh_refuse_in_rx_play();
// Whether table row `row` is chosen for "修改组号"; the message when not.
bool zh_row_chosen_for_edit(int32_t row);

// "添加组号": the numbers as a new last row. Refused when the table is full or the bet cannot be
// played.
bool zh_add_row(const std::vector<int32_t>& numbers);
// "删除组号": removes table row `row`, the rows below move up whole (extra byte included).
// Refused when no row is chosen (row < 1 or past the table).
bool zh_delete_row(int32_t row);
// "修改组号": the numbers into table row `row`. Refused when no row is chosen.
bool zh_modify_row(int32_t row, const std::vector<int32_t>& numbers);

// "直转组": every row sorted ascending; of rows that are then equal the first is kept, in order.
// Refused in the any-n play.
bool zh_direct_to_group();
// "组转直": every row replaced by all its orderings in swap order (1 2 3 gives 1 2 3, 1 3 2,
// 2 1 3, 2 3 1, 3 2 1, 3 1 2; equal numbers are not merged). Refused in the any-n play, above 7
// numbers a row and when the result would pass the table's capacity.
bool zh_group_to_direct();

// The record of bh_map_dm that "恢复到原始投注结果" maps with, from the filter period combo: the
// record numbered as the combo's item index when it shows a period at an index above 0, else
// the last record.
int32_t zh_restore_record(const std::string& period_text, int32_t period_index);
// "恢复到原始投注结果": every number k of every row becomes field k of mapping record `record`,
// and the row is sorted ascending. Refused when the working data are the real numbers or the
// table was restored already, when the record does not exist and when a number has no field
// (outside 1..main_max) or maps to no number.
bool zh_restore_original(int32_t record);

// "对奖": every row's hits (positions holding one of the draw's first-area numbers, each position
// counted once) into its extra byte, the rows sorted by hits, most first, equal hits in their
// order, and the prize column shown. Refused when work_dm does not hold the period.
bool zh_prize_check(int32_t period);
// After zh_prize_check: how many rows hit each count of numbers, most hits first, as one line
// ("第2024030期对奖结果：中5个号码:0注;...;中0个号码:7注").
std::string zh_prize_summary(int32_t period);

// The prize dialog's numbers of a typed period: when the trimmed text has more than six
// characters and names a period of work_dm, its first-area numbers (1..main_count) and its
// second-area numbers, each with two digits, joined by "-". Otherwise false.
bool period_number_texts(std::string_view period_text, std::string& main, std::string& sub);

// The numbers of one removal-list line: its digits in two-character pieces (a last piece of one
// digit is one number), at most `count` of them. Every other character only separates.
std::vector<std::string> removal_line_pieces(std::string_view line, int32_t count);
// The list entries of the removal memo: one per line that holds a digit, its pieces joined by
// single blanks ("01,02,03" gives "01 02 03").
std::vector<std::string> removal_list_entries(const std::vector<std::string>& lines, int32_t count);
// The removal list's files: GBK lines, each trimmed, lines ended by CR LF. Reading raises
// file_error when the file cannot be read; the save is written whole or not at all.
std::vector<std::string> read_removal_list(const std::string& path);
void save_removal_list(const std::string& path, const std::vector<std::string>& lines);
// "滤除组号": removes every row equal, position by position, to a line of the list; the others
// keep their order. Every line is read first: a line with fewer than zh_result_numbers numbers
// refuses the whole list with a message naming it. Refused in the any-n play.
bool zh_remove_listed(const std::vector<std::string>& lines);
