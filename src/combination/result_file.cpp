/*
 * Turns the bet table into text and text back into the table. On the way out, one formatter walks
 * zh_result under a layout; saving, copying and printing differ in the layout they fill in and in
 * where the text goes. On the way in, the parser fills a staging list without touching the table,
 * and the loader copies that list over the table when its error is empty, so a refused text
 * changes nothing. Rows count from 1 in the table and from 0 in the list; a row's numbers start at
 * b[1].
 */
#include "combination/result_file.h"

#include <algorithm>
#include <span>

#include "combination/result_table.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "core/text/number_text.h"
#include "core/text/text_list.h"

namespace {

constexpr int32_t row_number_capacity = 20;

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

void append_number_row(std::string& out, const tzh_result_rec& rec, int32_t n, const std::string& sep) {
    for (int32_t p = 1; p <= n; ++p) {
        if (p > 1)
            out += sep;
        out += format_two_digits(rec.b[static_cast<size_t>(p)]);
    }
}

void append_digit_row(std::string& out, const tzh_result_rec& rec, int32_t n) {
    for (int32_t p = 1; p <= n; ++p)
        out += std::to_string(rec.b[static_cast<size_t>(p)]);
}

std::string line_error(size_t line, const std::string& what) {
    return "第" + std::to_string(line) + "行：" + what + "，未载入，投注结果未改变。";
}

} // namespace

std::string zh_result_text(const zh_text_layout& layout) {
    const int32_t n = std::clamp(zh_result_numbers, 0, row_number_capacity);
    const int32_t count = zh_result_count;
    const int32_t per_row = std::max(layout.per_row, 1);
    std::string out;
    out.reserve(static_cast<size_t>(count) * static_cast<size_t>(n * 3 + 2));
    for (int32_t r = 1; r <= count; ++r) {
        const tzh_result_rec& rec = zh_result[static_cast<size_t>(r)];
        if (layout.lotto) {
            append_number_row(out, rec, n, layout.separator);
        } else {
            append_digit_row(out, rec, n);
            // With per_row 10 and 25 rows, rows 1 to 9 get a blank, rows 10 and 20 a line break.
            // Row 25 is excluded from the blank so that it reaches the test below, where
            // last_line_break decides its ending.
            if (r % per_row != 0 && r != count) {
                out += ' ';
                continue;
            }
        }
        if (r != count || layout.last_line_break)
            out += "\r\n";
    }
    return out;
}

void save_zh_result(const std::string& path, bool lotto, int32_t per_row) {
    zh_text_layout layout;
    layout.lotto = lotto;
    layout.per_row = per_row;
    // Digits, blanks and CR LF are the same bytes in GBK, so this text needs no conversion. A
    // layout with another separator does, which is why printing goes through write_print_note.
    write_file_atomic(path, zh_result_text(layout));
}

std::string zh_copy_text(bool lotto, int32_t per_row) {
    zh_text_layout layout;
    layout.lotto = lotto;
    layout.per_row = per_row;
    layout.last_line_break = lotto;
    return zh_result_text(layout);
}

std::string output_separator(const std::string& item) {
    if (item == "无")
        return "";
    if (item == "空格")
        return " ";
    return item;
}

std::string write_zh_print_file(bool lotto, int32_t per_row, const std::string& separator) {
    zh_text_layout layout;
    layout.lotto = lotto;
    layout.per_row = per_row;
    layout.separator = separator;
    return write_print_note(zh_result_text(layout));
}

std::string write_print_note(const std::string& text) {
    const std::string path = data_path("temppadnote.txt");
    write_file_atomic(path, utf8_to_gbk(text));
    return path;
}

zh_result_list parse_zh_result_text(std::string_view text, bool lotto, int32_t digits,
                                    bool every_line_a_row) {
    zh_result_list list;
    const std::vector<std::string_view> lines = text_lines(text);
    // The returned pointer is good until the next add_row, which may move the vector's storage.
    // Setting the error here also ends both reading loops.
    auto add_row = [&list](size_t line) -> tzh_result_rec* {
        if (list.rows.size() >= static_cast<size_t>(ZH_RESULT_CAPACITY)) {
            list.error = line_error(line, "组号超过" + std::to_string(ZH_RESULT_CAPACITY) + "注");
            return nullptr;
        }
        return &list.rows.emplace_back();
    };
    // How many lines hold each count of numbers: the most frequent count (the longer on a tie) is
    // the row length, so neither a short last line nor one long line changes every row.
    std::vector<int32_t> lengths(static_cast<size_t>(row_number_capacity) + 1);
    for (size_t i = 0; i < lines.size() && list.error.empty(); ++i) {
        const std::string_view line = lines[i];
        const size_t rows_before = list.rows.size();
        if (lotto) {
            std::string kept;
            for (char c : line)
                if (is_digit(c))
                    kept += c;
            // Integer division drops an odd last digit: "01 05 1" keeps five digits and gives k =
            // 2.
            const int32_t k = static_cast<int32_t>(kept.size() / 2);
            // Tested before a row is added, since the numbers are written to b[1]..b[k] without a
            // further bound.
            if (k > row_number_capacity) {
                list.error = line_error(i + 1, "一注超过" + std::to_string(row_number_capacity) + "个号码");
                break;
            }
            tzh_result_rec* rec = k > 0 ? add_row(i + 1) : nullptr;
            if (rec) {
                for (int32_t p = 1; p <= k; ++p)
                    rec->b[static_cast<size_t>(p)] =
                        static_cast<uint8_t>((kept[static_cast<size_t>(p) * 2 - 2] - '0') * 10 +
                                             (kept[static_cast<size_t>(p) * 2 - 1] - '0'));
                // Counted for rows that were really added, so lengths[0] stays 0 and a digit game
                // leaves the whole table at zero.
                ++lengths[static_cast<size_t>(k)];
            }
        } else {
            size_t pos = 0;
            while (pos < line.size() && list.error.empty()) {
                while (pos < line.size() && !is_digit(line[pos]))
                    ++pos;
                const size_t start = pos;
                while (pos < line.size() && is_digit(line[pos]))
                    ++pos;
                // pos is already past the token, so skipping still makes progress. With digits =
                // 3, "305 12 4567" gives the one row 305; pos equals start when the line ends in
                // blanks.
                if (pos == start || static_cast<int32_t>(pos - start) != digits || digits < 1)
                    continue;
                tzh_result_rec* rec = add_row(i + 1);
                if (!rec)
                    break;
                for (int32_t p = 1; p <= digits; ++p)
                    rec->b[static_cast<size_t>(p)] =
                        static_cast<uint8_t>(line[start + static_cast<size_t>(p) - 1] - '0');
            }
        }
        if (every_line_a_row && list.error.empty() && list.rows.size() == rows_before)
            list.error = line_error(i + 1, "没有组号");
    }
    // Walking upwards with >= lets the longer count win a tie: three lines of 5 and three of 6
    // give 6. The first count found always beats the starting value 0, whose entry is 0.
    for (size_t k = 1; k < lengths.size(); ++k)
        if (lengths[k] > 0 && lengths[k] >= lengths[static_cast<size_t>(list.numbers)])
            list.numbers = static_cast<int32_t>(k);
    // Rows read before the error are dropped too, so a refused list never carries part of a text.
    if (!list.error.empty())
        list.rows.clear();
    return list;
}

namespace {

// The list as the new whole table: page 1, no prize column, the row length of the list
// (main_count when no line held a number), continue filter allowed.
void put_zh_result_list(const zh_result_list& list, bool lotto) {
    // Row 1 of the table is at index 1, hence the shift by one. The capacity test in the parser
    // bounds the copy, and the count is set before zh_table_replaced is called.
    std::copy(list.rows.begin(), list.rows.end(), zh_result.begin() + 1);
    zh_result_count = static_cast<int32_t>(list.rows.size());
    zh_table_replaced(lotto && list.numbers > 0 ? list.numbers : main_count);
    zh_zq.b_contfilter_enabled = true;
}

bool load_zh_text(std::string_view text, bool lotto, bool every_line_a_row) {
    const int32_t digits = std::clamp(main_count, 0, row_number_capacity);
    const zh_result_list list = parse_zh_result_text(text, lotto, digits, every_line_a_row);
    // The table is still untouched here; returning before put_zh_result_list is what keeps it as
    // it was.
    if (!list.error.empty()) {
        show_message(list.error);
        return false;
    }
    put_zh_result_list(list, lotto);
    return true;
}

} // namespace

std::string zh_load_doubts(std::span<const tzh_result_rec> rows, int32_t numbers) {
    const auto n = static_cast<size_t>(std::clamp(numbers, 0, row_number_capacity));
    int32_t as_is = 0, padded = 0, cut = 0, doubtful = 0;
    for (const tzh_result_rec& row : rows) {
        // end points at b[n + 1], the place where a prize check stores its hit count. The rows
        // must therefore come straight from reading, or a hit count would be taken for a number
        // too many. With n = 20 the range behind end is empty and no row counts as cut.
        const auto first = row.b.begin() + 1, end = first + static_cast<std::ptrdiff_t>(n);
        // Each row falls in the first class that fits. With n = 5, a sixth number makes it cut, 01
        // 05 12 leaves b[5] at 0 and makes it padded, and 01 05 05 12 30 is doubtful for its
        // repeat.
        if (std::any_of(end, first + row_number_capacity, [](uint8_t v) { return v != 0; }))
            ++cut;
        else if (n > 0 && row.b[n] == 0)
            ++padded;
        else if (std::any_of(first, end, [](uint8_t v) { return v < main_min || v > main_max; }) ||
                 std::any_of(first, end, [&](uint8_t v) { return std::count(first, end, v) > 1; }))
            ++doubtful;
        else
            ++as_is;
    }
    if (padded + cut + doubtful == 0)
        return {};
    return "载入组号" + std::to_string(rows.size()) + "注：" + std::to_string(as_is) + "注按原样读入，" +
           std::to_string(padded) + "注号码不足" + std::to_string(n) + "个已补0，" + std::to_string(cut) +
           "注号码多于" + std::to_string(n) + "个已截去，" + std::to_string(doubtful) +
           "注含超出范围或重复的号码。";
}

bool load_zh_result(const std::string& path, bool lotto) {
    if (!load_zh_text(take_gbk_lenient(read_file_bytes(path)), lotto, false))
        return false;
    // The reading stays tolerant; the user learns which bets were not read as they stand.
    const std::span<const tzh_result_rec> rows(zh_result.data() + 1, static_cast<size_t>(zh_result_count));
    if (lotto)
        if (const std::string doubts = zh_load_doubts(rows, zh_result_numbers); !doubts.empty())
            show_message(doubts);
    return true;
}

bool load_zh_bet_lines(std::string_view text, bool lotto) {
    // Strict about empty lines, unlike a file load: a blank line between bets refuses the whole
    // text.
    return load_zh_text(text, lotto, true);
}
