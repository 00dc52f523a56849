/*
 * Converts between GBK files and UTF-8 lines: reading decodes the whole file before splitting it,
 * and writing joins the texts with CRLF before one atomic write.
 */
#include "killfix/formula_set_file.h"

#include "core/atomic_file.h"
#include "core/gbk.h"
#include "core/text_list.h"

std::vector<std::string> read_formula_set(const std::string& path, int32_t max_lines) {
    const std::string text = gbk_to_utf8(read_file_bytes(path));
    std::vector<std::string> lines;
    for (std::string_view line : text_lines(text)) {
        // The check precedes the append, so zero or less gives no lines.
        if (static_cast<int32_t>(lines.size()) >= max_lines)
            break;
        lines.emplace_back(line);
    }
    return lines;
}

void write_formula_set(const std::string& path, const std::vector<std::string>& texts) {
    std::string text;
    for (const std::string& t : texts)
        text += single_line(t) + "\r\n";
    write_file_atomic(path, utf8_to_gbk(text));
}
