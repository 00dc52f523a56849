// The 形态图表 page as a pure model: per period the draw, the two or three indicator values and the
// 单选 label of every pattern rule, and the letter colours the pattern cells are painted with.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/paint/color.h"

// One letter of a pattern label (one character) and its colour.
struct zbxt_piece {
    std::string text;
    t_color color;
};
// The colour of a class letter: blue for 孤 隔 大 热 1 质 降 下, green for 邻 复 小 温 2 偶 升 上 阳, red
// for 传 中 冷 0 奇 合 平 阴; any other text blue.
t_color zbxt_letter_color(const std::string& letter);
// A pattern label split into its letters, each with its colour.
std::vector<zbxt_piece> zbxt_label_pieces(const std::string& label);

inline constexpr t_color zbxt_header_background = rgb(255, 203, 179);

struct zbxt_table_input {
    std::array<std::string, 3> fields; // the indicator fields, "name code" or a code
    bool three = true;
    std::string start_text; // the start list's text: the period the rows begin at
    int32_t from = 0;       // item indexes of the two period lists
    int32_t to = 0;
};

struct zbxt_table {
    int32_t fixed = 5;                          // fixed columns: 4 with two indicators, 5 with three
    std::vector<std::string> headers;           // fixed + 11 headers
    std::vector<std::vector<std::string>> rows; // data rows, each fixed + 11 cells; empty when not filled
    int32_t current_row = 0;                    // the data row (from 1) made current, 0 for none
    std::string error; // "第一个公式有误" ... when an indicator does not compile
    int32_t column_count() const { return fixed + 11; }
};

// The draw of the current record as column 1 shows it: each number two-digit and followed by a
// blank, a second area after "-".
std::string zbxt_draw_text();

// Fills the table over work_dm as the page does; the cursor of work_dm is put back. Rows past the
// last record, and every row when an indicator fails, stay empty.
zbxt_table fill_zbxt_table(const zbxt_table_input& in);
