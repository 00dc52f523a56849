/*
 * Converts a list file between GBK bytes and UTF-8 lines, with guarded loading and atomic saving.
 */
#include "predict/indicator_list_file.h"

#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "core/text/text_list.h"
#include "core/text/unreadable_file.h"

std::optional<std::vector<std::string>> read_indicator_list(const std::string& path) {
    std::vector<std::string> lines;
    const bool read = load_guarded(path, [&] {
        std::vector<std::string> read_lines;
        const std::string text = gbk_to_utf8(read_file_bytes(path));
        for (std::string_view line : text_lines(text))
            read_lines.emplace_back(line);
        // Handed over only once everything is decoded, so a failed read leaves no partial list
        // behind.
        lines = std::move(read_lines);
    });
    if (!read)
        return std::nullopt;
    return lines;
}

void write_indicator_list(const std::string& path, const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += single_line(line) + "\r\n";
    // Must come before the write, which replaces the bytes to be kept.
    keep_unreadable(path);
    write_file_atomic(path, utf8_to_gbk(text));
}
