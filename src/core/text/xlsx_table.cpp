/*
 * Builds a workbook in a temporary file from rows of text and renames it into place once it is
 * complete. One pass writes the cells and gathers the widest text of each column; the widths are
 * applied afterwards. A single flag carries the first failure to the end, where the temporary file
 * is removed.
 */
#include "core/text/xlsx_table.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <xlsxwriter.h>

namespace {

bool is_whole_number(const std::string& s) {
    // The sign is counted apart, so a lone "-" has no digits and stays text.
    const size_t digits = !s.empty() && s[0] == '-' ? 1 : 0;
    // A double holds every integer of 15 digits exactly; longer ones stay text so that no digit is
    // lost. The limit also keeps std::stoll from overflowing.
    if (s.size() <= digits || s.size() > 15)
        return false;
    return std::all_of(s.begin() + static_cast<std::ptrdiff_t>(digits), s.end(),
                       [](char ch) { return ch >= '0' && ch <= '9'; });
}

// Display width in character cells: a character outside ASCII counts two.
double text_width(const std::string& s) {
    double w = 0;
    for (unsigned char ch : s) {
        if (ch < 0x80)
            w += 1;
        else if ((ch & 0xC0) != 0x80)
            w += 2;
    }
    return w;
}

} // namespace

bool write_xlsx_table(const std::string& path, const std::string& sheet_name,
                      const std::vector<std::vector<std::string>>& rows) {
    const std::string temp = path + ".writing";
    lxw_workbook* book = workbook_new(temp.c_str());
    if (!book)
        return false;
    lxw_worksheet* sheet = workbook_add_worksheet(book, sheet_name.c_str());
    bool ok = sheet != nullptr;
    std::vector<double> widths;
    for (size_t r = 0; ok && r < rows.size(); ++r) {
        for (size_t c = 0; c < rows[r].size(); ++c) {
            const std::string& s = rows[r][c];
            // Rows may differ in length, so the columns grow as longer rows appear.
            if (widths.size() <= c)
                widths.resize(c + 1, 0);
            widths[c] = std::max(widths[c], text_width(s));
            if (s.empty())
                continue;
            const auto row = static_cast<lxw_row_t>(r);
            const auto col = static_cast<lxw_col_t>(c);
            const lxw_error e =
                is_whole_number(s)
                    ? worksheet_write_number(sheet, row, col, static_cast<double>(std::stoll(s)), nullptr)
                    : worksheet_write_string(sheet, row, col, s.c_str(), nullptr);
            ok = ok && e == LXW_NO_ERROR;
        }
    }
    for (size_t c = 0; ok && c < widths.size(); ++c)
        worksheet_set_column(sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), widths[c] + 2,
                             nullptr);
    // The close stands first so that it runs even after an earlier failure: it writes the file and
    // also frees the workbook. The rename has to wait for it.
    ok = workbook_close(book) == LXW_NO_ERROR && ok;
    if (ok)
        ok = std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok)
        std::remove(temp.c_str());
    return ok;
}
