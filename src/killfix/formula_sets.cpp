/*
 * Moves formula texts between files and the slots of a scheme, and lays out a result grid as lines
 * or table rows for export. For import, the lines read from a file are filtered and then copied
 * into the slots; for saving, slots are collected into lines that the writer encodes as GBK. The
 * export functions only build text and leave the grid as it was.
 */
#include "killfix/formula_sets.h"

#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "core/text/text_list.h"
#include "killfix/prediction_conditions.h"

namespace {

// The first count characters of a UTF-8 text.
std::string first_chars(const std::string& text, size_t count) {
    size_t at = 0;
    for (size_t k = 0; k < count && at < text.size(); ++k) {
        ++at;
        // UTF-8 continuation bytes have the form 10xxxxxx, so skipping them keeps a character
        // whole: for "期" at moves from 0 to 3 and counts once.
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
            ++at;
    }
    return text.substr(0, at);
}

} // namespace

std::vector<std::string> read_formula_set(const std::string& path, int32_t max_lines) {
    const std::string text = gbk_to_utf8(read_file_bytes(path));
    std::vector<std::string> lines;
    for (std::string_view line : text_lines(text)) {
        // A negative max_lines means no limit, while zero gives no lines.
        if (max_lines >= 0 && static_cast<int32_t>(lines.size()) >= max_lines)
            break;
        lines.emplace_back(line);
    }
    return lines;
}

void write_text_lines(const std::string& path, const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += single_line(line) + "\r\n";
    write_file_atomic(path, utf8_to_gbk(text));
}

std::vector<std::string> formula_group_lines(const ttdsh_fa_table& table, int32_t scheme, int32_t count) {
    std::vector<std::string> lines;
    for (int32_t i = 0; i < count && i < table.capacity(); ++i)
        lines.push_back(table.slot(scheme, i));
    return lines;
}

// Returns the number of slots filled from slot 0 on, or nothing, with the table untouched, when no
// line is kept. Slots after the last filled one keep their old texts.
std::optional<int32_t> import_formula_set(tdsh_tab tab, ttdsh_fa_table& table, int32_t scheme,
                                          const std::vector<std::string>& lines) {
    std::vector<const std::string*> kept;
    for (const std::string& line : lines) {
        // Counts kept lines, not lines read, so skipped blanks use up no capacity: with three
        // slots on the hmsh tab, "a", "", "b", "c" fills all three.
        if (static_cast<int32_t>(kept.size()) >= table.capacity())
            break;
        if (tab != tdsh_tab::hmsh || !trim_text(line).empty())
            kept.push_back(&line);
    }
    if (kept.empty())
        return std::nullopt;
    table.slot(scheme, 0); // range_error for a bad scheme before any slot changes
    for (size_t k = 0; k < kept.size(); ++k)
        table.slot(scheme, static_cast<int32_t>(k)) = *kept[k];
    return static_cast<int32_t>(kept.size());
}

std::vector<std::string> text_export_lines(tdsh_tab tab, const tdsh_grid& g, int32_t periods, int32_t n) {
    const bool tails = tab == tdsh_tab::hmsw;
    std::vector<std::string> lines;
    std::string head = " 期 数 ";
    for (int32_t i = 1; i <= n; ++i)
        head += "公式" + std::to_string(i) + " ";
    lines.push_back(std::move(head));
    // Row periods + 1 is the prediction row after the last period.
    for (int32_t r = 1; r <= periods + 1; ++r) {
        std::string line = (r < g.rows && g.cols > 1 ? g.at(r, 1) : std::string()) + "  ";
        // "预测期" is three characters where a period has seven digits.
        if (r == periods + 1)
            line += " ";
        for (int32_t i = 1; i <= n; ++i) {
            const std::string cell(trim_text(tdsh_formula_cell(tab, g, r, i)));
            // A full cell takes seven columns either way: 1 + 6 for hmsw, 2 + 5 otherwise.
            line += first_chars(cell, tails ? 1 : 2) + (tails ? "      " : "     ");
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<std::vector<std::string>> grid_export_table(const tdsh_grid& g) {
    std::vector<std::vector<std::string>> rows(static_cast<size_t>(g.rows));
    for (int32_t r = 0; r < g.rows; ++r) {
        auto& row = rows[static_cast<size_t>(r)];
        row.reserve(static_cast<size_t>(g.cols));
        for (int32_t c = 0; c < g.cols; ++c) {
            const std::string& cell = g.at(r, c);
            // Cuts from the mark on, so "05 正确" becomes "05"; cells without it are copied
            // untrimmed.
            const size_t mark = cell.find(" 正确");
            row.push_back(mark == std::string::npos ? cell : std::string(trim_text(cell.substr(0, mark))));
        }
    }
    return rows;
}
