/*
 * Turns the update list into entries and decides which of them may be taken. select_update_files
 * parses the text, passes over entries that are not newer, and sorts the others into accepted and
 * refused by the name and target checks. update_target_path repeats the target check and then
 * resolves links, so it is the one check here that depends on what is on disk. No state is kept
 * between calls.
 */
#include "core/shell/update_list.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "core/text/text_list.h"

namespace fs = std::filesystem;

std::vector<update_entry> parse_update_manifest(std::string_view manifest) {
    std::vector<update_entry> entries;
    for (const std::string& item : split_delimited(manifest, '|')) {
        std::vector<std::string> fields = split_delimited(item, ',');
        update_entry e;
        // A short item still yields an entry: fields that are absent keep their defaults, and the
        // count tells how many were present.
        e.field_count = static_cast<int>(fields.size());
        if (fields.size() > 0)
            e.file_name = fields[0];
        if (fields.size() > 1)
            e.target = fields[1];
        if (fields.size() > 2)
            e.version = parse_update_version(fields[2]);
        if (fields.size() > 3)
            e.run = fields[3] == "r";
        entries.push_back(std::move(e));
    }
    return entries;
}

double parse_update_version(std::string_view text) {
    double v = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v, std::chars_format::fixed);
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(v))
        return 0;
    return v;
}

bool update_has_newer(std::string_view manifest, double installed) {
    // Starting at 0 makes an empty list count as version 0.
    double largest = 0;
    for (const update_entry& e : parse_update_manifest(manifest))
        largest = std::max(largest, e.version);
    return largest > installed;
}

bool valid_update_name(std::string_view name) {
    if (name.empty() || name == "." || name == "..")
        return false;
    // No separator is in the accepted set, so a name cannot lead into another folder.
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
               c == '_' || c == '-';
    });
}

namespace {
// On POSIX a backslash is an ordinary name character; without this step "a\..\b" would be one
// component and its ".." would go unnoticed.
std::string forward_slashes(std::string_view target) {
    std::string rel(target);
    std::replace(rel.begin(), rel.end(), '\\', '/');
    return rel;
}
} // namespace

bool valid_update_target(std::string_view target) {
    std::string rel = forward_slashes(target);
    // The empty test must come first, since front() and back() need at least one character.
    if (rel.empty() || rel.front() == '/' || rel.find(':') != std::string::npos || rel.back() == '/')
        return false;
    for (char c : rel)
        if (static_cast<unsigned char>(c) < 32)
            return false;
    // Whole components are compared, so a name such as "a..b" passes.
    for (const fs::path& part : fs::path(rel))
        if (part == ".." || part == ".")
            return false;
    return true;
}

std::string update_target_path(const std::string& data_folder, std::string_view target) {
    if (!valid_update_target(target))
        return {};
    fs::path relative(forward_slashes(target));
    std::error_code ec;
    fs::path base = fs::weakly_canonical(fs::path(data_folder), ec);
    if (ec)
        return {};
    // weakly_canonical accepts a path whose last parts do not exist yet, as with a file that is
    // about to be created.
    fs::path full = fs::weakly_canonical(base / relative, ec);
    if (ec)
        return {};
    // A link inside the data folder could still point out of it.
    auto [b, f] = std::mismatch(base.begin(), base.end(), full.begin(), full.end());
    // The comparison goes by component: for base /d/data, the path /d/data/x passes, while
    // /d/data2/x differs at the last base component. A path equal to the base is refused too.
    if (b != base.end() || f == full.end())
        return {};
    return full.string();
}

update_selection select_update_files(std::string_view manifest, double installed) {
    update_selection s;
    for (update_entry& e : parse_update_manifest(manifest)) {
        if (e.version <= installed)
            continue;
        if (!valid_update_name(e.file_name) || !valid_update_target(e.target)) {
            s.refused.push_back(e.file_name.empty() ? std::string("(无名)") : e.file_name);
            continue;
        }
        // The limit counts accepted files only; refused names are still collected once it is
        // reached.
        if (static_cast<int>(s.files.size()) < UPDATE_FILES_MAX)
            s.files.push_back(std::move(e));
    }
    return s;
}

namespace {
std::string joined(const std::vector<std::string>& items) {
    std::string s;
    // The line break stands before each item, so the first one starts below its heading.
    for (const std::string& item : items)
        s += "\n" + item;
    return s;
}
} // namespace

std::string update_install_message(const std::vector<std::string>& failed,
                                   const std::vector<std::string>& refused,
                                   const std::vector<std::string>& to_open) {
    std::string text = "即将退出软件。待退出软件后，用户可使用新下载的文件进行安装。";
    if (!failed.empty())
        text += "\n\n以下文件复制失败：" + joined(failed);
    if (!refused.empty())
        text += "\n\n以下文件的名称或位置不合法，未下载：" + joined(refused);
    if (!to_open.empty())
        text += "\n\n请退出后自行打开以下文件进行安装：" + joined(to_open);
    return text;
}

double largest_update_version(const std::vector<update_entry>& files) {
    double v = 0;
    for (const update_entry& e : files)
        v = std::max(v, e.version);
    return v;
}
