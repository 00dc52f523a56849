/*
 * Keeps an ini file in memory line by line, so that comments, blank lines and unedited entries
 * survive a save. parse_text fills the preamble and the sections; reads use the parsed key and
 * value of an entry, while to_text writes its stored line, so an edit must set both. first_section
 * maps a folded name to the first section of that name in secs and has to be kept in step whenever
 * sections are added or erased. Writes change memory only, until save is called.
 */
#include "core/text/ini_file.h"

#include "core/convert.h"
#include "core/errors.h"
#include "core/text/ascii.h"
#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "core/text/text_list.h"

namespace {

// The result is a view into the argument's text and lives no longer than that text.
std::string_view trim(std::string_view s) {
    size_t b = 0;
    while (b < s.size() && (s[b] == ' ' || s[b] == '\t'))
        ++b;
    size_t e = s.size();
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t'))
        --e;
    return s.substr(b, e - b);
}

// Names match as Windows matches them: ASCII letters without case, blanks around ignored.
bool same_name(std::string_view a, std::string_view b) {
    a = trim(a);
    b = trim(b);
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (ascii_lower(a[i]) != ascii_lower(b[i]))
            return false;
    return true;
}

// The key under which a section name is indexed: equal for names that same_name matches.
std::string name_key(std::string_view name) {
    return lower_ascii(trim(name));
}

// Removes one matching pair only: ""a"" becomes "a", and a single quote character stays as it is.
std::string unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return std::string(v.substr(1, v.size() - 2));
    return std::string(v);
}

// The value as its line holds it: on one line, and quoted when the reader would otherwise lose a
// pair of quotes around it (blanks at the ends are trimmed, as Windows readers trim them).
std::string stored_value(std::string_view value) {
    std::string v = single_line(value);
    // A value "a" with its quotes would be read back as a, so it is stored as ""a"" and the
    // reader's unquote restores it.
    if (unquote(trim(v)).size() != trim(v).size())
        v = "\"" + v + "\"";
    return v;
}

} // namespace

// A missing file gives an empty object, which can be filled and then saved under the same path.
ini_file::ini_file(const std::string& file) : path(file) {
    load();
}

void ini_file::clear() {
    preamble.clear();
    secs.clear();
    first_section.clear();
}

ini_file::section_data& ini_file::append_section(std::string_view name) {
    secs.push_back({std::string(trim(name)), {}});
    // try_emplace leaves an existing key alone, so a repeated section name keeps pointing at its
    // first occurrence. The reference returned below is valid only until secs changes again.
    first_section.try_emplace(name_key(name), secs.size() - 1);
    return secs.back();
}

void ini_file::rebuild_index() {
    first_section.clear();
    for (size_t i = 0; i < secs.size(); ++i)
        first_section.try_emplace(name_key(secs[i].name), i);
}

void ini_file::load() {
    clear();
    if (!file_exists(path))
        return;
    std::string bytes = read_file_bytes(path);
    // All bytes are decoded before any line is parsed, so bad text leaves the object empty instead
    // of half filled.
    try {
        parse_bytes(bytes);
    } catch (const convert_error& e) {
        clear();
        throw file_error("文件 " + path + " 不是有效的 GBK 文本：" + e.what());
    }
}

void ini_file::save() const {
    write_file_atomic(path, to_bytes());
}

void ini_file::parse_bytes(std::string_view gbk) {
    parse_text(gbk_to_utf8(gbk));
}

std::string ini_file::to_bytes() const {
    return utf8_to_gbk(to_text());
}

void ini_file::parse_text(std::string_view text) {
    clear();
    size_t pos = 0;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        std::string_view line =
            text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        // The last line counts even without a line break, and a break at the very end does not
        // produce an extra empty line.
        pos = nl == std::string_view::npos ? text.size() : nl + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        std::string_view t = trim(line);
        if (!t.empty() && t.front() == '[') {
            // Without "]" the rest of the line is the name; text after "]" is dropped, so "[a] x"
            // opens section a.
            size_t close = t.find(']');
            std::string_view name = close == std::string_view::npos ? t.substr(1) : t.substr(1, close - 1);
            append_section(name);
            continue;
        }
        entry e;
        size_t eq = t.find('=');
        // Only the first "=" divides, so "a=b=c" has key a and value b=c. Comments, lines without
        // "=" and everything before the first section are kept as plain lines that no lookup
        // finds.
        if (!t.empty() && t.front() != ';' && eq != std::string_view::npos && !secs.empty()) {
            e.is_pair = true;
            e.key = std::string(trim(t.substr(0, eq)));
            e.value = std::string(trim(t.substr(eq + 1)));
        }
        // The line is kept untrimmed, so its indentation is written back.
        e.line = std::string(line);
        if (secs.empty())
            preamble.push_back(e.line);
        else
            secs.back().lines.push_back(std::move(e));
    }
}

std::string ini_file::to_text() const {
    std::string out;
    for (const auto& l : preamble)
        out += l + "\r\n";
    for (const auto& s : secs) {
        // The header is rebuilt from the trimmed name, and every line ends in CR LF whatever the
        // input used.
        out += "[" + s.name + "]\r\n";
        for (const auto& e : s.lines)
            out += e.line + "\r\n";
    }
    return out;
}

// The pointer leads into secs and must not be used after a section is added or erased.
const ini_file::section_data* ini_file::find_section(std::string_view name) const {
    const auto it = first_section.find(name_key(name));
    return it == first_section.end() ? nullptr : &secs[it->second];
}

ini_file::section_data* ini_file::find_section(std::string_view name) {
    const auto it = first_section.find(name_key(name));
    return it == first_section.end() ? nullptr : &secs[it->second];
}

const ini_file::entry* ini_file::find_entry(std::string_view section, std::string_view key) const {
    const section_data* s = find_section(section);
    if (!s)
        return nullptr;
    // If a key is repeated, its first line wins, the same one write_string changes.
    for (const auto& e : s->lines)
        if (e.is_pair && same_name(e.key, key))
            return &e;
    return nullptr;
}

bool ini_file::section_exists(std::string_view section) const {
    return find_section(section) != nullptr;
}

bool ini_file::value_exists(std::string_view section, std::string_view key) const {
    return find_entry(section, key) != nullptr;
}

std::vector<std::string> ini_file::sections() const {
    std::vector<std::string> out;
    // A repeated section is listed once, at its first place: for [A], [b], [a] the index holds 0
    // for "a", so position 2 is skipped.
    for (size_t i = 0; i < secs.size(); ++i)
        if (first_section.at(name_key(secs[i].name)) == i)
            out.push_back(secs[i].name);
    return out;
}

std::vector<std::string> ini_file::keys(std::string_view section) const {
    std::vector<std::string> out;
    if (const section_data* s = find_section(section))
        for (const auto& e : s->lines)
            if (e.is_pair)
                out.push_back(e.key);
    return out;
}

// Entries hold values with their quotes; these are removed here, as in the single reads.
std::vector<std::pair<std::string, std::string>> ini_file::section_values(std::string_view section) const {
    std::vector<std::pair<std::string, std::string>> out;
    if (const section_data* s = find_section(section))
        for (const auto& e : s->lines)
            if (e.is_pair)
                out.emplace_back(e.key, unquote(e.value));
    return out;
}

std::string ini_file::read_string(std::string_view section, std::string_view key,
                                  std::string_view def) const {
    const entry* e = find_entry(section, key);
    // The default stands in for a missing key only; a key with nothing after "=" gives an empty
    // string.
    return e ? unquote(e->value) : std::string(def);
}

int32_t ini_file::read_integer(std::string_view section, std::string_view key, int32_t def) const {
    const entry* e = find_entry(section, key);
    return e ? str_to_int_def(unquote(e->value), def) : def;
}

bool ini_file::read_bool(std::string_view section, std::string_view key, bool def) const {
    // Any nonzero number counts as true.
    return read_integer(section, key, def ? 1 : 0) != 0;
}

double ini_file::read_float(std::string_view section, std::string_view key, double def) const {
    const entry* e = find_entry(section, key);
    if (!e)
        return def;
    return try_str_to_float(unquote(e->value)).value_or(def);
}

void ini_file::write_string(std::string_view section, std::string_view key, std::string_view value) {
    section_data* s = find_section(section);
    if (!s) {
        // Keep a blank line between the last section and the new one.
        if (!secs.empty()) {
            // This reference must be finished with before append_section, which may move the
            // sections in memory.
            auto& lines = secs.back().lines;
            if (lines.empty() || !trim(lines.back().line).empty())
                lines.push_back(entry{});
        }
        s = &append_section(section);
    }
    size_t last_pair = 0;
    bool any_pair = false;
    for (size_t i = 0; i < s->lines.size(); ++i) {
        entry& e = s->lines[i];
        if (!e.is_pair)
            continue;
        // The key keeps the spelling it has in the file, but blanks around "=" go: writing 2 to
        // "Key = 1" gives "Key=2".
        if (same_name(e.key, key)) {
            e.line = e.key + "=" + stored_value(value);
            e.value = std::string(trim(stored_value(value)));
            return;
        }
        // With lines k1, a comment, k2 and a blank, this ends at 2 and the new key is inserted at
        // 3, before the blank.
        last_pair = i;
        any_pair = true;
    }
    // A new key goes after the last key of its section, before the blank lines that end it.
    size_t at = any_pair ? last_pair + 1 : 0;
    if (!any_pair)
        while (at < s->lines.size() && !trim(s->lines[at].line).empty())
            ++at; // comments at the top of the section stay above
    // The value is trimmed just as parse_text would trim it, so a read gives the same result
    // before and after a save and reload.
    entry e{true, std::string(trim(key)), std::string(trim(stored_value(value))), ""};
    e.line = e.key + "=" + stored_value(value);
    s->lines.insert(s->lines.begin() + static_cast<ptrdiff_t>(at), std::move(e));
}

void ini_file::write_integer(std::string_view section, std::string_view key, int64_t value) {
    write_string(section, key, int_to_str(value));
}

void ini_file::write_bool(std::string_view section, std::string_view key, bool value) {
    // Written as numbers because read_bool reads through read_integer.
    write_string(section, key, value ? "1" : "0");
}

void ini_file::write_float(std::string_view section, std::string_view key, double value) {
    write_string(section, key, float_to_str(value));
}

void ini_file::erase_section(std::string_view section) {
    // Every section of that name goes; if only the first did, the next one would take its place in
    // lookups.
    for (auto it = secs.begin(); it != secs.end();)
        it = same_name(it->name, section) ? secs.erase(it) : it + 1;
    // Erasing shifts the positions of later sections, so the stored indexes no longer fit.
    rebuild_index();
}

void ini_file::delete_key(std::string_view section, std::string_view key) {
    section_data* s = find_section(section);
    if (!s)
        return;
    for (auto it = s->lines.begin(); it != s->lines.end(); ++it)
        if (it->is_pair && same_name(it->key, key)) {
            // erase invalidates the iterator, so the loop must end here.
            s->lines.erase(it);
            return;
        }
}
