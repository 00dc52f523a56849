/*
 * Converts field charts between a flat text file and arrays of row texts, and finds the row a
 * value falls in. Parsing and writing walk charts and rows in the same order, so a line's position
 * alone decides which chart and row it fills, and r must be the same both times. Loading first
 * creates a missing file and then reads it back through the parser; saving rewrites the whole
 * file. r indexes arrays of FIELD_ROWS texts and is not checked again here, so it must not exceed
 * that.
 */
#include "viewer/field_rows.h"

#include "core/convert.h"
#include "core/errors.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "core/text/number_text.h"
#include "core/text/text_list.h"
#include "core/text/unreadable_file.h"

const char* const FIELD_ROW_COUNT_ERROR = "总行数必须是2到10之间的整数";

std::optional<int32_t> parse_field_row_count(const std::string& text) {
    const std::optional<int32_t> r = try_str_to_int(trim_text(text));
    if (!r || *r < 2 || *r > FIELD_ROWS)
        return std::nullopt;
    return r;
}

std::string field_file_path(int32_t r) {
    return data_path("database/tyzsd") + std::to_string(r) + ".txt";
}

// Goes through the same writer as a save, so new and saved files share one layout.
std::string default_field_bytes(int32_t r) {
    field_charts charts;
    for (field_chart& c : charts)
        for (int32_t i = 1; i <= r; ++i)
            c[size_t(i - 1)] = format_two_digits(i);
    return field_file_bytes(charts, r);
}

field_charts parse_field_bytes(std::string_view bytes, int32_t r) {
    field_charts charts;
    const std::string text = gbk_to_utf8(bytes);
    const std::vector<std::string_view> lines = text_lines(text);
    // The line index runs on across the charts: with r = 3, chart 2 starts at index 3.
    size_t line = 0;
    for (field_chart& c : charts)
        for (int32_t i = 0; i < r; ++i, ++line)
            if (line < lines.size())
                c[size_t(i)] = std::string(lines[line]);
    return charts;
}

// Each text passes through single_line because a line break inside a row would shift all rows
// after it when the file is read.
std::string field_file_bytes(const field_charts& charts, int32_t r) {
    std::string text;
    for (const field_chart& c : charts)
        for (int32_t i = 0; i < r; ++i)
            text += single_line(c[size_t(i)]) + "\r\n";
    return utf8_to_gbk(text);
}

field_charts load_field_rows(int32_t r) {
    const std::string path = field_file_path(r);
    if (!file_exists(path)) {
        try {
            write_file_atomic(path, default_field_bytes(r));
        } catch (const file_error& e) {
            show_message(e.what());
            return {};
        }
    }
    field_charts charts;
    // charts is assigned only once reading and parsing have both succeeded, so a failure leaves
    // the empty rows.
    load_guarded(path, [&] { charts = parse_field_bytes(read_file_bytes(path), r); });
    return charts;
}

bool save_field_rows(const field_charts& charts, int32_t r) {
    const std::string path = field_file_path(r);
    try {
        // Must come before the write, which would otherwise replace the contents of a file that
        // could not be read.
        keep_unreadable(path);
        write_file_atomic(path, field_file_bytes(charts, r));
    } catch (const engine_error& e) { // a file error, or a row text GBK cannot hold
        show_message(e.what());
        return false;
    }
    return true;
}

// Earlier rows win: with rows "01 02" and "02 03", the value 2 gives row 1.
int32_t field_row_of(const field_chart& rows, int32_t r, int32_t v) {
    const std::string two = format_two_digits(v);
    for (int32_t i = 1; i <= r; ++i)
        if (rows[size_t(i - 1)].find(two) != std::string::npos)
            return i;
    return r + 1;
}

std::string export_values_bytes(const viewer_history& h) {
    std::string out;
    for (size_t i = 0; i < h.size(); ++i)
        out += std::to_string(h.periods[i]) + "    " + std::to_string(h.values[i]) + "\r\n";
    return out;
}
