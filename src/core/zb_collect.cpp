/*
 * Loads, saves and searches the system and custom indicator sets kept in the global zb_collect.
 * Loading turns a file's GBK bytes into UTF-8, parses them and replaces one set; saving formats
 * the custom set and goes the opposite way. The two lookups share one search over both sets and
 * read the global directly, so they find nothing until a set has been loaded.
 */
#include "core/zb_collect.h"

#include "core/errors.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "core/text/text_list.h"
#include "core/text/unreadable_file.h"

tzbcollect zb_collect;

namespace {

void load_set(const std::string& path, std::vector<tzbcollect_node>& groups, const char* missing) {
    if (!file_exists(path)) {
        groups.clear();
        // Named, so the user knows which layout's file to supply.
        show_message(std::string(missing) + "\n" + path);
        return;
    }
    // The groups are assigned only after the whole text has been parsed, so an exception on a bad
    // line leaves the former set in place.
    load_guarded(path, [&] { groups = parse_zb_collect(gbk_to_utf8(read_file_bytes(path))); });
}

// Search by one field, giving the other; the name found must not be empty.
bool find_zb(const std::string& key, bool by_code, std::string& other, std::string& caption) {
    other.clear();
    caption.clear();
    for (const auto* groups : {&zb_collect.sys_groups, &zb_collect.self_groups})
        for (const tzbcollect_node& group : *groups)
            for (const tzbcollect_node_data_type& item : group.items) {
                // Exact comparison, upper and lower case included. A match with an empty name ends
                // the search of this group, and the next group is tried.
                if ((by_code ? item.code : item.name) != key)
                    continue;
                if (!item.name.empty()) {
                    other = by_code ? item.name : item.code;
                    caption = group.caption;
                    return true;
                }
                break; // only the first match of a group counts
            }
    return false;
}

} // namespace

// With main_count 5 and sub_count 2 the file is database/syszbcollect_p52.zbc.
std::string sys_zb_collect_path() {
    return data_path("database/syszbcollect_p") + std::to_string(main_count) + std::to_string(sub_count) +
           ".zbc";
}

std::string self_zb_collect_path() {
    return data_path("save/selfzbcollect.zbc");
}

std::vector<tzbcollect_node> parse_zb_collect(std::string_view text) {
    std::vector<tzbcollect_node> groups;
    int line_no = 0;
    for (std::string_view raw : text_lines(text)) {
        ++line_no;
        const std::string_view line = trim_text(raw);
        if (line.empty())
            continue;
        // The mark may stand anywhere in the line, and what precedes it is dropped: "x<<<A" gives
        // the caption "A". Blanks right after the mark stay in the caption.
        const size_t mark = line.find("<<<");
        if (mark != std::string_view::npos) {
            groups.push_back({{}, std::string(line.substr(mark + 3))});
            continue;
        }
        if (groups.empty())
            throw range_error("第 " + std::to_string(line_no) + " 行的指标不属于任何分组");
        // Tested before the push, so the 200th indicator is still taken and the 201st raises.
        if (groups.back().items.size() >= ZB_GROUP_CAPACITY)
            throw range_error("第 " + std::to_string(line_no) + " 行：一个分组最多 " +
                              std::to_string(ZB_GROUP_CAPACITY) + " 个指标");
        // Compared as unsigned because the bytes of Chinese characters in UTF-8 are above 127; as
        // signed chars they would be negative and end the name at once.
        size_t blank = 0;
        while (blank < line.size() && static_cast<unsigned char>(line[blank]) > ' ')
            ++blank;
        tzbcollect_node_data_type item;
        item.name = std::string(line.substr(0, blank));
        // "abc    f(1, 2)" gives the name "abc" and the code "f(1, 2)", whose inner blank stays.
        item.code = blank < line.size() ? std::string(trim_text(line.substr(blank))) : item.name;
        groups.back().items.push_back(std::move(item));
    }
    return groups;
}

std::string format_zb_collect(const std::vector<tzbcollect_node>& groups) {
    std::string text;
    for (const tzbcollect_node& group : groups) {
        text += "<<<" + group.caption + "\r\n";
        for (const tzbcollect_node_data_type& item : group.items)
            text += item.name + "    " + item.code + "\r\n";
    }
    return text;
}

void load_sys_zb_collect() {
    load_set(sys_zb_collect_path(), zb_collect.sys_groups, "缺少系统指标集的相关文件。");
}

void load_self_zb_collect() {
    load_set(self_zb_collect_path(), zb_collect.self_groups, "缺少自定义指标集的相关文件。");
}

void save_self_zb_collect() {
    const std::string path = self_zb_collect_path();
    // The bytes are complete before the disk is touched, so a failing conversion leaves the old
    // file alone. keep_unreadable has to precede the write, which replaces the old content.
    const std::string bytes = utf8_to_gbk(format_zb_collect(zb_collect.self_groups));
    keep_unreadable(path);
    write_file_atomic(path, bytes);
}

void release_zb_collect() {
    zb_collect.sys_groups.clear();
    zb_collect.self_groups.clear();
}

bool find_zb_by_code(const std::string& code, std::string& name, std::string& caption) {
    return find_zb(code, true, name, caption);
}

bool find_zb_by_name(const std::string& name, std::string& code, std::string& caption) {
    return find_zb(name, false, code, caption);
}

bool is_main_area_zb(const std::string& code) {
    return code.find("f_num") == std::string::npos;
}

// " ab " passes and "a b" does not; an empty name passes as well.
bool zb_name_fits_file(const std::string& name) {
    for (char c : trim_text(name))
        if (static_cast<unsigned char>(c) <= ' ')
            return false;
    return true;
}
