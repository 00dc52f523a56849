/*
 * Moves the list zhgl_gs_library between memory and its text file, one delimited line per entry.
 * Loading decodes the whole file before it touches the list, then fills entries field by field;
 * saving builds the whole text first and replaces the file last. The field order is written down
 * in both functions and must be changed in both together.
 */
#include "core/plan_formula_library.h"

#include "core/convert.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "core/text/text_list.h"
#include "core/text/unreadable_file.h"

std::vector<tzhgl_ssjh_gs_library> zhgl_gs_library;

namespace {

constexpr char library_delimiter = '\\';

} // namespace

std::string ssjh_gs_library_path() {
    return data_path("save/zhgl_ssjh_gs_library.txt");
}

void load_ssjh_gs_library() {
    const std::string path = ssjh_gs_library_path();
    if (!file_exists(path)) {
        zhgl_gs_library.clear();
        return;
    }
    std::string text;
    if (!load_guarded(path, [&] { text = gbk_to_utf8(read_file_bytes(path)); }))
        return;
    zhgl_gs_library.clear();
    for (std::string_view line : text_lines(text)) {
        const std::vector<std::string> items = split_delimited(line, library_delimiter);
        tzhgl_ssjh_gs_library& entry = zhgl_gs_library.emplace_back();
        // Fields in file order; the entry keeps those filled before a failing one.
        std::string* texts[] = {&entry.formula, nullptr, &entry.plan_type, &entry.plan_style,
                                &entry.cp_name, nullptr, nullptr,          &entry.history_info};
        int32_t* numbers[] = {nullptr, &entry.extra_value, nullptr,           nullptr,
                              nullptr, &entry.hm_count,    &entry.plan_cycle, nullptr};
        for (size_t i = 0; i < 8; ++i) {
            const std::optional<int32_t> value =
                i < items.size() && numbers[i] ? try_str_to_int(items[i]) : std::nullopt;
            if (i >= items.size() || (numbers[i] && !value)) {
                mark_unreadable(path);
                show_message("搜索计划公式库文件有误！");
                return;
            }
            if (numbers[i])
                *numbers[i] = *value;
            else
                *texts[i] = items[i];
        }
    }
}

void save_ssjh_gs_library() {
    std::string text;
    // One entry is one line: a line break inside a field would cut the entry in two.
    for (const tzhgl_ssjh_gs_library& e : zhgl_gs_library)
        text += single_line(join_delimited({e.formula, int_to_str(e.extra_value), e.plan_type, e.plan_style,
                                            e.cp_name, int_to_str(e.hm_count), int_to_str(e.plan_cycle),
                                            e.history_info},
                                           library_delimiter)) +
                "\r\n";
    const std::string path = ssjh_gs_library_path();
    const std::string bytes = utf8_to_gbk(text);
    // Has to come before the write, which replaces the file that a failed load marked.
    keep_unreadable(path);
    write_file_atomic(path, bytes);
}
