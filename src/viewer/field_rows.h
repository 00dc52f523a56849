// The rows of the viewer's field charts (田野走势图): ten charts of up to ten row texts each, kept
// per row count R in database/tyzsd<R>.txt (GBK, CRLF, 10 x R lines, chart 1 first), and the
// export of the indicator values.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "viewer/value_statistics.h"

constexpr int32_t FIELD_CHARTS = 10;
constexpr int32_t FIELD_ROWS = 10;
using field_chart = std::array<std::string, FIELD_ROWS>;
using field_charts = std::array<field_chart, FIELD_CHARTS>;

// The row count typed into "总行数": a whole number 2..10 (the rows a chart holds).
std::optional<int32_t> parse_field_row_count(const std::string& text);
extern const char* const FIELD_ROW_COUNT_ERROR;
// File of row count r; the name is built from the number only.
std::string field_file_path(int32_t r);
// Rows 1..r of every chart ("01", "02", ... for row i), as a new file holds them.
std::string default_field_bytes(int32_t r);
// Rows 1..r of every chart from the file's bytes (CRLF or LF; missing lines empty); rows above r
// empty.
field_charts parse_field_bytes(std::string_view bytes, int32_t r);
std::string field_file_bytes(const field_charts& charts, int32_t r);
// Reads the file of row count r, creating it with the default rows when missing. A file that
// cannot be read or created is reported and gives empty rows; an unreadable one is kept aside
// before anything is written over it.
field_charts load_field_rows(int32_t r);
// Rewrites the file of row count r; false (reported) when it cannot be written, the old file
// staying.
bool save_field_rows(const field_charts& charts, int32_t r);
// 1-based row of v: the first of rows 1..r whose text holds v's two-digit text; r + 1 when none.
int32_t field_row_of(const field_chart& rows, int32_t r, int32_t v);

// "导出指标值": one line per record, the period, four blanks, the value, CRLF.
std::string export_values_bytes(const viewer_history& h);
