/*
 * Moves formula texts between the shared in-memory tables and their text files on disk. The loads
 * all end in read_scheme_file, which creates a missing file from a line generator, decodes it and
 * only then moves the texts into the table. The loaders above it differ in path, line count and
 * generator. Writing runs the other way and encodes everything before it touches the disk.
 */
#include "killfix/scheme_files.h"

#include <filesystem>
#include <string_view>
#include <vector>

#include "core/errors.h"
#include "core/globals.h"
#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "core/text/text_list.h"
#include "core/text/unreadable_file.h"
#include "killfix/formula_generators.h"

namespace {

// The position in this array is the style number callers pass, so a reordering changes which file
// each number opens. Style 1 has 120 lines per scheme, which makes a file of 1200 lines.
constexpr std::array<ddtj_style_info, DDTJ_STYLE_COUNT> ddtj_styles = {{
    {"单选", "ddtj_dx", 1000, 0, 999},
    {"组六", "ddtj_z6", 120, 1, 120},
    {"组三", "ddtj_z3", 90, 1, 90},
    {"组选", "ddtj_zx", 220, 1, 220},
}};

// new_line is called anew for each of the 10 x lines lines, so a random generator fills the file
// with separate draws while a constant one repeats its text.
void create_scheme_file(const std::string& path, int32_t lines,
                        const std::function<std::string()>& new_line) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::string text;
    for (int32_t k = 0; k < TDSH_SCHEMES * lines; ++k)
        text += new_line() + "\r\n";
    write_file_atomic(path, utf8_to_gbk(text));
}

} // namespace

std::string tdsh_folder() {
    return data_path("save/tdsh/");
}

std::string scheme_file_path(const std::string& stem, int32_t kind) {
    // The stem becomes part of a path: it may name nothing but a file of the folder itself.
    if (stem.find_first_of("/\\") != std::string::npos || stem == "." || stem == ".." ||
        stem.find('\0') != std::string::npos)
        throw range_error("方案文件名无效：" + stem);
    return tdsh_folder() + stem + std::to_string(kind) + ".txt";
}

bool read_scheme_file(const std::string& path, ttdsh_fa_table& table, int32_t lines,
                      const std::function<std::string()>& new_line) {
    // Checked outside load_guarded, so a wrong count reaches the caller as an exception instead of
    // being reported as a failed file.
    if (lines < 0 || lines > table.capacity())
        throw range_error();
    return load_guarded(path, [&] {
        if (!file_exists(path))
            create_scheme_file(path, lines, new_line);
        // file_lines holds views without characters of their own, so the decoded text has to stay
        // alive until the lines are copied.
        const std::string text = gbk_to_utf8(read_file_bytes(path));
        const std::vector<std::string_view> file_lines = text_lines(text);
        // Read aside first: a file that fails leaves every slot as it was.
        std::vector<std::string> read(size_t(TDSH_SCHEMES) * lines);
        // A longer file has its surplus ignored; a shorter one leaves the remaining entries empty.
        // With 80 lines per scheme, k = 80 is the first text of the second scheme.
        for (size_t k = 0; k < read.size() && k < file_lines.size(); ++k)
            read[k] = file_lines[k];
        for (int32_t s = 0; s < TDSH_SCHEMES; ++s)
            for (int32_t i = 0; i < lines; ++i)
                table.slot(s, i) = std::move(read[size_t(s) * lines + i]);
    });
}

void write_scheme_file(const std::string& path, const ttdsh_fa_table& table, int32_t lines) {
    std::string text;
    for (int32_t s = 0; s < TDSH_SCHEMES; ++s)
        for (int32_t i = 0; i < lines; ++i)
            text += single_line(table.slot(s, i)) + "\r\n";
    // Encoded before any disk step, so a failure here leaves the present file in place.
    const std::string bytes = utf8_to_gbk(text);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // Has to come before the write, which would otherwise replace the file that is to be kept.
    keep_unreadable(path);
    write_file_atomic(path, bytes);
}

const ddtj_style_info& ddtj_style(int32_t style) {
    if (style < 0 || style >= DDTJ_STYLE_COUNT)
        throw range_error();
    return ddtj_styles[static_cast<size_t>(style)];
}

std::string number_tab_path(tdsh_tab tab, int32_t kind) {
    return scheme_file_path(tab_info(tab).file_stem, kind);
}

bool load_number_tab_file(tdsh_tab tab, int32_t kind) {
    const tdsh_tab_info& t = tab_info(tab);
    // One fixed text for the whole new file: for hmsh that is 800 lines of "ref(z_hw,1)".
    const std::string line = t.default_line;
    return read_scheme_file(number_tab_path(tab, kind), *t.table, t.capacity, [&] { return line; });
}

std::string ddtj_path(int32_t style, int32_t kind) {
    return scheme_file_path(ddtj_style(style).stem, kind);
}

bool load_ddtj_fa_file(int32_t style, int32_t kind) {
    const std::string line = tab_info(tdsh_tab::ddtj).default_line;
    return read_scheme_file(ddtj_path(style, kind), ddtj_fa_texts, ddtj_style(style).lines,
                            [&] { return line; });
}

bool load_xtjs_fa_file(const std::optional<xtjs_target>& target) {
    if (!target)
        return false;
    // The generator runs per line, so every line draws its own formula between min and max.
    return read_scheme_file(target->path, xtjs_fa_texts, xtjs_fa_texts.capacity(),
                            [&] { return make_random_gs(target->min, target->max); });
}

// The results are dropped on purpose of continuing: a false from one load does not stop the next.
// A style outside 0..3 raises only after the five number tabs have been loaded.
void load_all_fa_files(int32_t kind, int32_t ddtj_style_index, const xtjs_choice& choice) {
    for (tdsh_tab tab : {tdsh_tab::hmsh, tdsh_tab::hmsw, tdsh_tab::lmsh, tdsh_tab::hmtd, tdsh_tab::fqtd})
        load_number_tab_file(tab, kind);
    load_ddtj_fa_file(ddtj_style_index, kind);
    load_xtjs_fa_file(get_xtjs_target(choice, kind));
}
