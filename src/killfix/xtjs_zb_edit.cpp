/*
 * Keeps the indicator list file and the scheme files of its entries in step after an edit. An
 * entry's path is rebuilt from its caption by the same stem rule that get_xtjs_target uses, and is
 * checked against the folder before deletion. The list itself is rewritten as a whole in GBK.
 */
#include "killfix/xtjs_zb_edit.h"

#include <filesystem>
#include <system_error>

#include "core/errors.h"
#include "core/globals.h"
#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "core/text/unreadable_file.h"
#include "killfix/scheme_files.h"
#include "killfix/xtjs_target.h"

namespace fs = std::filesystem;

std::optional<std::string> xtjs_entry_scheme_path(const std::string& line, int32_t kind) {
    std::string path;
    try {
        path = scheme_file_path(xtjs_file_stem(split_xtjs_zb_line(line).caption), kind);
    } catch (const engine_error&) {
        return std::nullopt;
    }
    // Only a file of the folder itself may be deleted, whatever the caption holds.
    std::error_code ec;
    // tdsh_folder() ends in a separator, so parent_path only strips that and leaves the folder
    // itself for the comparison.
    const fs::path folder = fs::weakly_canonical(fs::path(tdsh_folder()).parent_path(), ec);
    const fs::path file = fs::weakly_canonical(fs::path(path), ec);
    if (ec || file.parent_path() != folder)
        return std::nullopt;
    return path;
}

void delete_entry_scheme_files(const std::vector<std::string>& lines, int32_t kind) {
    for (const std::string& line : lines) {
        const std::optional<std::string> path = xtjs_entry_scheme_path(line, kind);
        if (!path)
            continue;
        std::error_code ec;
        // A file that does not exist sets no error, so entries never saved pass quietly and a
        // repeated call is harmless.
        fs::remove(fs::path(*path), ec);
        if (ec)
            throw file_error("无法删除文件 " + *path + "：" + ec.message());
    }
}

void save_xtjs_zb_list(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    fs::create_directories(tdsh_folder());
    // Must come before the write, which replaces whatever the list file holds.
    keep_unreadable(xtjs_zb_path());
    write_file_atomic(xtjs_zb_path(), utf8_to_gbk(text));
}

int32_t choice_after_edit(const std::vector<std::string>& lines, const std::string& chosen) {
    // With duplicate lines the first match wins.
    for (size_t k = 0; k < lines.size(); ++k)
        if (lines[k] == chosen)
            return static_cast<int32_t>(k);
    return lines.empty() ? -1 : 0;
}
