// Lists kept inside one text (formula lists, parameter lists, property groups, alarm parameter
// texts) split at a one-character delimiter, by the same rule everywhere:
// - blanks and control characters (bytes 1..32) before the first item and around a delimiter are
//   skipped; outside quotes they also end an item, so "1 2,3" split at "\" gives "1" and "2,3";
// - two delimiters with only blanks between them give an empty item;
// - an item that starts with a double quote runs to its closing quote, keeps its blanks and loses
//   the quotes; a doubled quote inside stands for one quote; without a closing quote the item runs
//   to the end of the text;
// - a delimiter that is the very last character adds one empty item ("a\" gives "a" and "");
//   a delimiter followed only by blanks adds nothing;
// - an empty or all-blank text gives no items; a NUL byte ends the text.
// Bytes above 127 (GBK or UTF-8) are ordinary characters.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

std::vector<std::string> split_delimited(std::string_view text, char delimiter);

// The item as the writer puts it into such a list: quoted (inner quotes doubled) when it holds a
// blank, a control character, the delimiter or a double quote, so split_delimited gives it back
// whole; otherwise as it stands, which keeps lists of plain items in their old form.
std::string quote_delimited_item(std::string_view item, char delimiter);
// The items joined by the delimiter, each through quote_delimited_item.
std::string join_delimited(const std::vector<std::string>& items, char delimiter);

// The text without blanks and control characters (bytes 1..32) at either end.
std::string_view trim_text(std::string_view text);
// The text with the letters A..Z in lower case; other bytes (GBK or UTF-8 text) unchanged.
std::string lower_ascii(std::string_view text);
// The lines of a text file's contents, split at CRLF or LF; a final line break adds no line.
std::vector<std::string_view> text_lines(std::string_view text);
// The lines of a text from anywhere (another system's export): CR LF, LF and a lone CR each end a
// line; a final line break adds no line.
std::vector<std::string_view> text_lines_any_break(std::string_view text);
// The text with every LF turned into a blank, for values that must stay on one line of a
// line-based file (a break would end the line and start a forged one). The readers split at LF
// only, so a CR is kept: a value holding one survives a save and a load.
std::string single_line(std::string_view text);

// Number lists ("1\0\5\9"): the first `count` values of a list split at the delimiter, values
// missing from the text read 0; a value that is not an integer raises convert_error.
std::vector<int32_t> read_number_list(std::string_view text, char delimiter, size_t count);
// The values in decimal joined by the delimiter.
std::string join_numbers(std::initializer_list<int64_t> values, char delimiter);
