/*
 * Supplies the analysis views with value labels, period items and their default window, and reads
 * and writes their list files. Loading goes through one local helper that creates a missing file
 * from defaults and then reads it back, so a first run and later runs take the same path. Style
 * lines travel as plain text: style_line joins a name and codes, and split_style_line and
 * style_line_codes take them apart again at blanks.
 */
#include "trend/analysis_frame.h"

#include <initializer_list>

#include "core/draw/draw_table.h"
#include "core/errors.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/paint/grid.h"
#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "core/text/number_text.h"
#include "core/text/text_list.h"
#include "core/text/unreadable_file.h"

namespace {
// The position of a text is the value it labels, and max_index is the last one used: three texts
// give labels[0] to labels[2] and max_index 2. At most 21 texts fit, and the index is not checked.
ttz_admin labels_of(std::initializer_list<const char*> texts) {
    ttz_admin t;
    int32_t i = 0;
    for (const char* text : texts)
        t.labels[static_cast<size_t>(i++)] = text;
    t.max_index = i - 1;
    return t;
}

// The last item gets a CRLF too, and an empty list gives empty text.
std::string lines_text(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += single_line(line) + "\r\n";
    return text;
}

// Creates the file with default_lines when it is missing, then reads it. Any failure is reported
// with the file's name and gives no lines; an existing file is never written.
std::vector<std::string> load_list_file(const std::string& path,
                                        const std::vector<std::string>& default_lines) {
    // Declared outside the lambda so that a failure inside still returns a list. It is filled only
    // after the whole file has been decoded, so a bad byte does not leave half a list.
    std::vector<std::string> lines;
    load_guarded(path, [&] {
        if (!file_exists(path))
            write_file_atomic(path, utf8_to_gbk(lines_text(default_lines)));
        const std::string text = gbk_to_utf8(read_file_bytes(path));
        for (std::string_view line : text_lines(text))
            lines.emplace_back(line);
    });
    return lines;
}
} // namespace

// Reordering the texts of an entry changes which value each one names. Entries 11 to 29 keep their
// defaults, an empty label and max_index 0.
tz_label_tables default_tz_labels() {
    tz_label_tables t;
    t[0] = labels_of({"奇", "偶"});
    t[1] = labels_of({"质", "合"});
    t[2] = labels_of({"大", "小"});
    t[3] = labels_of({"阴", "阳"});
    t[4] = labels_of({"升", "降"});
    t[5] = labels_of({"0", "1", "2"});
    t[6] = labels_of({"大", "中", "小"});
    t[7] = labels_of({"邻", "孤", "传"});
    t[8] = labels_of({"复", "隔", "中"});
    t[9] = labels_of({"升", "平", "降"});
    t[10] = labels_of({"冷", "温", "热"});
    return t;
}

void fxd_selection_marks::clear() {
    hns_sel.fill(0);
    xhq_marks.clear();
    ws_xhq_marks.fill(0);
}

// Records count from 1 and items from 0, so item i belongs to record i + 1.
std::vector<std::string> period_items() {
    std::vector<std::string> items;
    const t_s_dm& dm = *work_dm;
    for (int32_t r = 1; r <= dm.record_count(); ++r)
        items.push_back(format_two_digits(dm.record(r).fields[0]));
    return items;
}

// Both ends are inclusive: 250 periods give 150 to 249, and 100 or fewer start at 0.
period_combo_window default_period_window(int count) {
    if (count <= 0)
        return {};
    return {count > 100 ? count - 100 : 0, count - 1};
}

std::string hns_sort_path() {
    return data_path("save/hnssort.txt");
}

std::string zbzhfx_style_path(int32_t numbers_per_draw) {
    return data_path("save/zbzhfx_") + std::to_string(numbers_per_draw) + ".txt";
}

std::string zbzhxt_style_path(int32_t numbers_per_draw) {
    return data_path("save/zbzhxt_") + std::to_string(numbers_per_draw) + ".txt";
}

std::vector<std::string> load_hns_sort_list() {
    std::vector<std::string> defaults{"常规行列式"};
    for (int k = 1; k <= 10; ++k)
        defaults.push_back("内置行列式" + std::to_string(k));
    return load_list_file(hns_sort_path(), defaults);
}

std::vector<std::string> load_style_list(const std::string& path) {
    return load_list_file(path, {});
}

// In each default line the first blank ends the name, so the names themselves contain none.
std::vector<std::string> load_zbzhxt_styles(int32_t numbers_per_draw) {
    return load_list_file(zbzhxt_style_path(numbers_per_draw),
                          {"奇数大数质数个数 z_jsgs z_dsgs z_zsgs", "和值和尾尾和 z_hz z_hw z_wh",
                           "冷温热码个数 z_lwr_lmgs z_lwr_wmgs z_lwr_rmgs",
                           "除三余数个数 z_c3y0 z_c3y1 z_c3y2"});
}

bool save_style_list(const std::string& path, const std::vector<std::string>& lines) {
    try {
        // Has to come before the write, which replaces the old content.
        keep_unreadable(path);
        // The text is converted before the file is touched, so a line that GBK cannot hold leaves
        // the old list intact.
        write_file_atomic(path, utf8_to_gbk(lines_text(lines)));
    } catch (const engine_error& e) { // a file error, or a line GBK cannot hold
        show_message(e.what());
        return false;
    }
    return true;
}

// A blank inside the name would not survive splitting: "a b" with code "c" comes back as name "a"
// and codes "b        c".
std::string style_line(std::string_view name, std::string_view codes) {
    return std::string(trim_text(name)) + "        " + std::string(trim_text(codes));
}

// A line that starts with a blank gives an empty name; one with nothing but blanks after the name
// gives empty codes.
style_line_parts split_style_line(std::string_view line) {
    const size_t blank = line.find(' ');
    if (blank == std::string_view::npos)
        return {std::string(line), {}};
    const size_t start = line.find_first_not_of(' ', blank);
    return {std::string(line.substr(0, blank)),
            start == std::string_view::npos ? std::string() : std::string(line.substr(start))};
}

std::vector<std::string> style_line_codes(std::string_view line) {
    const size_t blank = line.find(' ');
    // Without a blank the line is taken as a single code, so a bare code works without a name.
    std::string_view rest = trim_text(blank == std::string_view::npos ? line : line.substr(blank));
    std::vector<std::string> codes;
    while (!rest.empty() && codes.size() < 10) {
        const size_t end = rest.find(' ');
        codes.emplace_back(rest.substr(0, end));
        // Trimming after each code swallows the whole run of blanks, so no empty code is produced.
        rest = end == std::string_view::npos ? std::string_view() : trim_text(rest.substr(end));
    }
    return codes;
}
