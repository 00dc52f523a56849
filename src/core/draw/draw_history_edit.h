// Editing the stored draw history of the current kind: the checks of a typed or picked draw, the
// text import and export, and the texts of the history grid. Every change keeps the history
// sorted by period with each period once (see draw_insert.h), and a change that fails leaves the
// history as it was.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/draw/draw_table.h"

// The record layout of a kind: main numbers in fields 1..main_count, second-area numbers after
// them, field 0 the period, the record text the draw date.
struct draw_layout {
    int32_t main_count = 0;
    int32_t sub_count = 0;
    int32_t main_min = 0;
    int32_t main_max = 0;
    int32_t sub_min = 0;
    int32_t sub_max = 0;
    bool has_sub = false;
    bool lotto = true; // false for a digit-type kind
    std::string main_caption;
    std::string sub_caption;
};

// The layout of the current kind (cur_cp_index and its globals).
draw_layout current_draw_layout();

// Edit mask for n two-digit numbers: "!" + n groups "99" joined by "-" + ";1;_"; ";1;_" alone
// for n = 0.
std::string number_edit_mask(int32_t n);
// The mask of the main-number edit of a digit-type kind.
constexpr const char* digit_edit_mask = "!99999;1;_";
// The mask of a seven-digit period.
constexpr const char* period_edit_mask = "!9999999;1;_";

// The one check of a draw, wherever it comes from (typed, picked on the board, imported, or a bet
// of main numbers alone): the period has seven digits, each area holds its count of numbers, each
// inside its area's range, and a lotto-type kind draws no number twice in an area. numbers holds
// the main numbers, then the second-area numbers. Returns the fault as the user reads it
// ("号码81超出范围1至80"), empty for a sound draw.
std::string check_draw(int32_t period, const std::vector<int32_t>& numbers, const draw_layout& layout);

// The n numbers typed into an edit: a lotto-type text is cut at "-" (each piece trimmed); a
// digit-type text gives one digit per position. Returns the fault ("号码个数不足",
// "“x”不是有效的整数", "“12345”的位数过多"), empty when numbers holds the n numbers.
std::string parse_typed_numbers(std::string_view text, int32_t n, bool lotto, std::vector<int32_t>& numbers);

// A draw typed into the editor: period, main numbers and second-area numbers as edit texts.
struct typed_draw {
    std::string period;
    std::string main;
    std::string sub;
};

// Modifies record rec_no of dm to the typed draw, whose main numbers are cut at "-" for every kind;
// its text is kept. Returns the message to show, empty on success (the cursor then stands on the
// modified draw, in its sorted place).
std::string modify_draw(t_s_dm& dm, int32_t rec_no, const typed_draw& typed, const draw_layout& layout);
// Adds the typed draw with the given record text. Returns the message to show, empty on success.
std::string add_typed_draw(t_s_dm& dm, const typed_draw& typed, const std::string& text,
                           const draw_layout& layout);
// Adds a draw picked on the number board: numbers holds the filled slots in order (main, then
// second area), an empty text where a slot is still empty. Returns the message, empty on success.
std::string add_picked_draw(t_s_dm& dm, std::string_view period, const std::vector<std::string>& slot_texts,
                            const draw_layout& layout);

// The record text of a draw entered by hand: "yyyy-mm-dd hh:mm:ss".
std::string draw_date_text(int year, int month, int day, int hour, int minute, int second);

// An import file's bytes as text: UTF-8 after a UTF-8 byte-order mark, GBK otherwise.
std::string import_file_text(std::string bytes);

// An import file read whole: the draws in file order, or the first fault with its line.
struct import_result {
    std::vector<tdm_rec> draws;
    std::string error; // empty when the whole file is good
    // Where an empty line with more text after it, or a period 0, ended the file early (0: the
    // file was read to its end).
    int32_t end_line = 0;
    bool ended_by_zero_period = false;
};
// Reads draws from the text of an import file (UTF-8; CR LF, LF or CR end a line). A draw is a
// period and the main numbers (blanks and tabs separate them, and a draw may go on on the next
// lines), then the second-area numbers on the line of its last main number; the rest of that line
// is the draw's date when it starts like one ("2020-10-28 20:30"), else skipped. An empty line or
// a period 0 ends the file. For a digit-type kind a token of several digits gives one digit per
// position. A token that is not a number, a draw cut short and a draw that fails check_draw are
// faults, named with their line.
import_result parse_import_text(std::string_view text, const draw_layout& layout);
// Puts the imported draws into dm, sorted: overwrite replaces the history, otherwise periods
// already stored are skipped; a period repeated in the file keeps its first draw. Returns how
// many draws were added.
int32_t merge_imported_draws(t_s_dm& dm, const std::vector<tdm_rec>& draws, bool overwrite);
// The line that closes an import: draws read, written and skipped as already present, and the
// line that ended the file early.
std::string import_summary(const import_result& read, int32_t written);
// The line that closes an export.
std::string export_summary(int32_t written, const std::string& path);

// The export text, one CRLF line per record: the period and a blank, then each number: two digits
// and a blank for a lotto-type kind, plain decimal with no separator otherwise; then the record's
// date text when it has one (a blank before it for a digit-type kind). with_sub adds the
// second-area numbers.
std::string export_history_text(const t_s_dm& dm, const draw_layout& layout, bool with_sub);

// The history grid: column 0 the row number, 1 the period, the numbers, last the date.
int32_t history_grid_columns(const draw_layout& layout);
std::vector<std::string> history_grid_header(const draw_layout& layout);
// Text of column col for record row (1-based).
std::string history_grid_cell(const t_s_dm& dm, int32_t row, int32_t col, const draw_layout& layout);

// The number board of the graphical add: numbers 1..40 to pick, one slot per number of a draw.
// Main numbers are picked first; once their slots are full the picks go to the second area.
// Chosen numbers fill their slots in ascending order.
class number_board {
public:
    static constexpr int32_t numbers = 40;
    number_board(int32_t main_count, int32_t sub_count, int32_t main_max, int32_t sub_max);
    void reset();
    // True when v is (now) chosen; false when it is refused (above the area's largest number, or
    // every slot full).
    bool pick(int32_t v);
    // The slot captions, main slots first; empty where a slot is still free.
    const std::vector<std::string>& slot_captions() const { return slot_texts; }
    int32_t next_slot() const { return next; }

private:
    void fill(const std::vector<bool>& chosen, int32_t first_slot, int32_t count);
    int32_t main_count, sub_count, main_max, sub_max;
    std::vector<bool> main_chosen, sub_chosen;
    std::vector<std::string> slot_texts;
    int32_t next = 1;
};

// Where label i (0-based) of a board with the given columns lies: 35 pixels apart, from (2, 2).
struct board_point {
    int left, top;
};
board_point board_position(int32_t i, int32_t columns);
