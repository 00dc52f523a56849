// Result text files ("保存组号", "载入组号") and the copy and print texts that share their layout.
//
// Number games: one row per line, its numbers with two digits ("01 05 12 30 33"), joined by one
// blank (print: by the chosen separator). Digit games: per_row rows per line, each row its digits
// run together ("305"), the rows of a line joined by one blank; the last line holds the rest.
// Lines end with CR LF; a file is GBK.
//
// Reading is tolerant: every character that is not "0".."9" counts as a blank. Number games drop
// the blanks and read the digits in pairs (an odd last digit is dropped), so numbers must have two
// digits but may be separated by anything or nothing. Digit games split at blanks and take every
// token of exactly as many digits as a row has; other tokens are skipped. A line without a whole
// number adds no row. LF alone ends a line as well.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "combination/globals.h"

struct zh_text_layout {
    bool lotto = true;           // number game (else digit game)
    int32_t per_row = 10;        // digit games: rows per line; below 1 counts as 1
    std::string separator = " "; // number games: between the numbers of a row
    bool last_line_break = true; // the last line ends with CR LF too
};
// Rows 1..zh_result_count of zh_result, zh_result_numbers numbers each, in the layout.
std::string zh_result_text(const zh_text_layout& layout);

// "保存组号": the table as a result file at path (written whole or not at all).
void save_zh_result(const std::string& path, bool lotto, int32_t per_row);
// "复制组号": number games end every line with CR LF, digit games all but the last.
std::string zh_copy_text(bool lotto, int32_t per_row);
// The separator an item of the output dialog stands for: "无" none, "空格" one blank, else itself.
std::string output_separator(const std::string& item);
// "打印组号": the text, written to app_dir + "temppadnote.txt"; returns that path.
std::string write_zh_print_file(bool lotto, int32_t per_row, const std::string& separator);
// A printed list: the text, as GBK, written whole to app_dir + "temppadnote.txt"; returns that path.
std::string write_print_note(const std::string& text);

// A result file read into a staging list.
struct zh_result_list {
    std::vector<tzh_result_rec> rows; // rows[0] is row 1
    int32_t numbers = 0;              // number games: the most frequent count of a line, else 0
    std::string error;                // why the list was refused; empty when it was read
};
// Reads the text of a result file (UTF-8) as the game's reader does; digits: the digits of a
// digit-game row. More than ZH_RESULT_CAPACITY rows, or a number-game line of more than 20
// numbers, refuses the list with a message naming the line; so does, with every_line_a_row, a
// line that gives no row.
zh_result_list parse_zh_result_text(std::string_view text, bool lotto, int32_t digits,
                                    bool every_line_a_row = false);
// The bets of a text of one bet a line (the set operations' result) as the new whole table. A
// line that gives no bet, or too many bets, leaves the table as it was, shows why and returns
// false.
bool load_zh_bet_lines(std::string_view text, bool lotto);

// For rows of a number game read with `numbers` numbers each: one line of how many bets were read
// as they stand and how many were padded, cut, or hold a number out of range or twice; empty when
// every bet was read as it stands.
std::string zh_load_doubts(std::span<const tzh_result_rec> rows, int32_t numbers);

// "载入组号": reads the file (decoded leniently, since a four-byte GB18030 character carries ASCII
// digits in its second and fourth bytes) and replaces the table with it: page 1, no prize column,
// the row length of the file (main_count when no line held a number), continue filter allowed,
// and the zh_load_doubts line when it is not empty. A refused list leaves the table as it was,
// shows why and returns false. An unreadable file raises file_error, also leaving the table.
bool load_zh_result(const std::string& path, bool lotto);
