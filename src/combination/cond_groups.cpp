/*
 * Turns several indicator conditions into one custom entry and back, and reads and writes the same
 * groups as file text. Number and tail groups first become members like custom conditions; packing
 * then writes members, range and settings into a formula and a name. Unpacking parses both and
 * packs the parsed members again to compare the formula, so a change to the spelling on one side
 * has to be made on the other side too. When custom entries are packed, one function splits the
 * table into taken and kept rows and another rebuilds it from the kept ones plus the new group.
 */
#include "combination/cond_groups.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/convert.h"
#include "core/errors.h"
#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "core/text/number_text.h"
#include "core/text/text_list.h"

namespace {

constexpr std::string_view packed_prefix = "combine_cond(";
constexpr std::string_view retain_mark = "K-";
constexpr std::string_view exclude_mark = "D-";
// Inclusive upper bound for both ends of the range, applied to a packed entry as well as to a
// group file.
constexpr int32_t range_limit = 2000; // the spin boxes of the range

// Names go in without escaping. read_member_names counts nested brackets, so a name such as "a[1]"
// comes back whole from "[a[1]]".
std::string bracketed_names(const std::vector<cond_group_member>& members) {
    std::string out;
    for (size_t i = 0; i < members.size(); ++i)
        out += (i ? ",[" : "[") + members[i].name + "]";
    return out;
}

// The comma after the last term is wanted: the callers append the two range numbers directly
// behind it.
std::string terms_followed_by_comma(const std::vector<cond_group_member>& members) {
    std::string out;
    for (const cond_group_member& m : members)
        out += cond_group_in_term(m) + ",";
    return out;
}

std::string range_head(int32_t from, int32_t to) {
    return "E|" + std::to_string(from) + "-" + std::to_string(to) + ",";
}

// substr cuts the text to the length of the head, so a text shorter than the head simply compares
// unequal.
bool starts_with(std::string_view text, std::string_view head) {
    return text.substr(0, head.size()) == head;
}

// A decimal integer as packing writes it; the repacked formula is compared afterwards, so any
// other spelling is refused there.
std::optional<int32_t> read_int(std::string_view text) {
    if (text.empty() || text.find_first_of(" \t$xX") != std::string_view::npos)
        return std::nullopt;
    return try_str_to_int(text);
}

// The members' terms of a packed formula and the text after them; nothing when a term is broken.
struct packed_terms {
    std::vector<cond_group_member> members;
    std::string_view rest;
};
// Reads "in(...)," terms until the text no longer starts with "in(". For "in(MA(1,2),0,3),0,1)"
// the member gets the formula "MA(1,2)" and the values 0 and 3, and rest is "0,1)". rest is a view
// into f, so the string behind f must outlive the result.
std::optional<packed_terms> read_terms(std::string_view f) {
    packed_terms out;
    size_t pos = 0;
    while (starts_with(f.substr(pos), "in(")) {
        pos += 3;
        const size_t start = pos;
        int depth = 0;
        // The member's formula runs to the first "," or ")" outside its own parentheses.
        for (; pos < f.size(); ++pos) {
            const char c = f[pos];
            if (depth == 0 && (c == ',' || c == ')'))
                break;
            if (c == '(')
                ++depth;
            else if (c == ')')
                --depth;
        }
        // Reaching the end means that the term was never closed; pos == start means that it holds
        // no formula.
        if (pos >= f.size() || pos == start)
            return std::nullopt;
        cond_group_member m;
        m.formula = std::string(f.substr(start, pos - start));
        // f[pos] is "," or ")" here. Each round reads one value and stops on the next separator,
        // so a term without values skips the loop and ")" ends it.
        while (f[pos] == ',') {
            const size_t from = ++pos;
            pos = f.find_first_of(",)", from);
            if (pos == std::string_view::npos)
                return std::nullopt;
            const std::optional<int32_t> v = read_int(f.substr(from, pos - from));
            if (!v)
                return std::nullopt;
            m.values.push_back(*v);
        }
        // The closing ")" must be followed by a comma, because the range comes after the last
        // term. Both characters are skipped so that pos stands on the next term or on the range.
        if (pos + 1 >= f.size() || f[pos + 1] != ',')
            return std::nullopt;
        pos += 2;
        out.members.push_back(std::move(m));
    }
    out.rest = f.substr(pos);
    return out;
}

// The bracketed names after the first "{" up to the matching "}"; nothing when they are not a
// plain list of brackets.
std::optional<std::vector<std::string>> read_member_names(std::string_view name, size_t open) {
    // Commas between brackets are skipped and any other character at depth 0 refuses the list. A
    // "}" inside a bracket belongs to the name: "{[a}b],[c]}" gives "a}b" and "c".
    std::vector<std::string> names;
    int depth = 0;
    size_t start = 0;
    for (size_t i = open + 1; i < name.size(); ++i) {
        const char c = name[i];
        if (depth == 0) {
            if (c == '}')
                return names;
            if (c == '[') {
                depth = 1;
                start = i + 1;
            } else if (c != ',') {
                return std::nullopt;
            }
        } else if (c == '[') {
            ++depth;
        } else if (c == ']' && --depth == 0) {
            names.emplace_back(name.substr(start, i - start));
        }
    }
    // The text ended before the closing "}". The caller then falls back to the formulas as names.
    return std::nullopt;
}

// line counts from 1, while the parser's indexes count from 0; callers add the difference.
std::string group_error(size_t line, const std::string& reason) {
    return "条件分组文件第" + std::to_string(line) + "行有误：" + reason;
}

} // namespace

cond_group_member member_of(const tselfzbnode& node) {
    return {node.name, node.formula, node.values};
}

std::string cond_group_member_line(const std::string& name, const std::vector<int32_t>& values) {
    std::string out = name + " 取值: ";
    for (int32_t v : values)
        out += std::to_string(v) + " ";
    return out;
}

std::string cond_group_in_term(const cond_group_member& member) {
    std::string out = "in(" + member.formula;
    for (int32_t v : member.values)
        out += "," + std::to_string(v);
    return out + ")";
}

// One member F with the values 1 and 2 and the range 0 to 1 gives "combine_cond(in(F,1,2),0,1)".
// Unpacking compares against this exact text.
std::string cond_group_formula(const std::vector<cond_group_member>& members, int32_t from, int32_t to) {
    return std::string(packed_prefix) + terms_followed_by_comma(members) + std::to_string(from) + "," +
           std::to_string(to) + ")";
}

// For the range 0 to 1, retain, the caption "A" and the members x and y the name is
// "E|0-1,K-A{[x],[y]}". The tolerant mark goes behind the "}", outside the part that unpacking
// reads.
std::string cond_group_entry_name(const std::vector<cond_group_member>& members,
                                  const cond_group_settings& s) {
    return range_head(s.from, s.to) + std::string(s.retain ? retain_mark : exclude_mark) + s.caption + "{" +
           bracketed_names(members) + "}" + (s.tolerant ? ",容错" : "");
}

// The packed formula gives 1 when the number of failing members lies in the range. The single
// value 1 therefore keeps the draws in the range, and 0 keeps those outside it.
tselfzbnode pack_cond_group(const cond_group& group) {
    tselfzbnode node;
    node.formula = cond_group_formula(group.members, group.settings.from, group.settings.to);
    node.name = cond_group_entry_name(group.members, group.settings);
    node.values = {group.settings.retain ? 1 : 0};
    node.fault_tolerant = group.settings.tolerant ? 1 : 0;
    return node;
}

// Works from the formula to the name: the members and the range come from the formula, and the
// name must then begin with that same range. The views used here point into entry, which must stay
// unchanged until the group is built.
std::optional<cond_group> unpack_cond_group(const tselfzbnode& entry) {
    const std::string_view f = entry.formula;
    if (!starts_with(f, packed_prefix))
        return std::nullopt;
    std::optional<packed_terms> terms = read_terms(f.substr(packed_prefix.size()));
    if (!terms || terms->members.empty())
        return std::nullopt;
    const std::string_view rest = terms->rest;
    const size_t comma = rest.find(',');
    // With ")" as the last character the comma stands at least one place before it, so the length
    // computed for the second number cannot drop below zero. For "0,1)" the comma is at 1 and the
    // second number has the length 4 - 1 - 2 = 1.
    if (comma == std::string_view::npos || rest.empty() || rest.back() != ')')
        return std::nullopt;
    const std::optional<int32_t> from = read_int(rest.substr(0, comma));
    const std::optional<int32_t> to = read_int(rest.substr(comma + 1, rest.size() - comma - 2));
    if (!from || !to || *from < 0 || *to < 0 || *from > range_limit || *to > range_limit)
        return std::nullopt;

    // The mark stands right after the range, where packing writes it; a caption or a member name
    // holding "D-" or "K-" does not move it.
    const std::string_view name = entry.name;
    const std::string head = range_head(*from, *to);
    if (!starts_with(name, head))
        return std::nullopt;
    // The name is known to be at least as long as head, so substr cannot throw. A name that ends
    // right there gives a shorter mark, which matches neither.
    const std::string_view mark = name.substr(head.size(), 2);
    if (mark != retain_mark && mark != exclude_mark)
        return std::nullopt;
    // The first "{" after the mark ends the caption, which is why cond_group_caption_message
    // refuses that character in a caption.
    const size_t open = name.find('{', head.size() + 2);
    if (open == std::string_view::npos)
        return std::nullopt;

    cond_group g;
    g.members = std::move(terms->members);
    // Only blanks at its end are stripped from the caption.
    const std::string_view caption = name.substr(head.size() + 2, open - head.size() - 2);
    const size_t last = caption.find_last_not_of(' ');
    g.settings.caption =
        last == std::string_view::npos ? std::string() : std::string(caption.substr(0, last + 1));
    // Retain is taken from the mark in the name and tolerance from the entry's flag; neither the
    // entry's values nor the text after the "}" is consulted.
    g.settings.retain = mark == retain_mark;
    g.settings.tolerant = entry.fault_tolerant != 0;
    g.settings.from = *from;
    g.settings.to = *to;
    // Packing again catches spellings that parse but are not what packing writes. In
    // "combine_cond(in(F,01),0,1)" a value read as 1 is written back as "1", so the texts differ
    // and the entry is refused.
    if (cond_group_formula(g.members, *from, *to) != entry.formula)
        return std::nullopt;

    // Names are display text, so a list that is broken or has the wrong length does not refuse the
    // group. The names are then dropped together, since a partial pairing could label the wrong
    // member.
    const std::optional<std::vector<std::string>> names = read_member_names(name, open);
    const bool paired = names && names->size() == g.members.size();
    for (size_t i = 0; i < g.members.size(); ++i)
        g.members[i].name = paired ? (*names)[i] : g.members[i].formula;
    return g;
}

std::string cond_group_caption_message(const std::string& caption) {
    if (caption.find('{') == std::string::npos)
        return {};
    return "条件分组命名中不能含有“{”";
}

// g.numbers is filled from index 1 to g.n. The two-digit form affects the name alone; the formula
// takes plain integers, so 3 and 12 give "e_hmzh(0,3,12)" either way.
cond_group_member number_group_member(const tzh_group_cond& g, bool two_digits) {
    cond_group_member m;
    std::string listed;
    m.formula = "e_hmzh(0";
    for (int i = 1; i <= g.n; ++i) {
        const int32_t n = g.numbers[static_cast<size_t>(i)];
        listed += (i > 1 ? "," : "") + (two_digits ? format_two_digits(n) : std::to_string(n));
        m.formula += "," + std::to_string(n);
    }
    m.formula += ")";
    m.name = "号码组" + listed + "的命中个数";
    m.values = g.values;
    return m;
}

// Numbers are reduced to their last digit. 13, 3 and 25 give "e_whzh(0,1,3,5)" when counted once
// and "e_whzh(0,0,3,3,5)" otherwise, while the name lists 3,3,5 in both cases.
cond_group_member tail_group_member(const tzh_group_cond& g) {
    cond_group_member m;
    const bool once = g.option == 1;
    std::string listed;
    m.formula = "e_whzh(0," + std::string(once ? "1" : "0");
    std::array<bool, 10> written{};
    for (int i = 1; i <= g.n; ++i) {
        const int32_t d = g.numbers[static_cast<size_t>(i)] % 10;
        listed += (i > 1 ? "," : "") + std::to_string(d);
        // Counted once, a digit listed twice would still count twice in the formula.
        if (once && written[static_cast<size_t>(d)])
            continue;
        written[static_cast<size_t>(d)] = true;
        m.formula += "," + std::to_string(d);
    }
    m.formula += ")";
    m.name = "尾号组" + listed + "的命中个数" + (once ? "(重复号码不累加)" : "");
    m.values = g.values;
    return m;
}

// The row numbers are joined as given, for example "2、5"; kind only selects the wording of the
// table.
std::string unpackable_group_rows_message(const std::vector<int32_t>& rows, group_kind kind) {
    if (rows.empty())
        return {};
    std::string listed;
    for (size_t i = 0; i < rows.size(); ++i)
        listed += (i ? "、" : "") + std::to_string(rows[i]);
    return std::string(kind == group_kind::number ? "出号设置" : "尾号设置") + "条件第" + listed +
           "行没有设置命中个数，不能打包到条件分组，仍保留在原列表中。";
}

// The test leaves out the "(" of packed_prefix, so it is wider than what unpack_cond_group
// accepts: a typed formula that merely begins with combine_cond also counts as a group and stays
// out of a pack.
bool is_packed_group_entry(const tselfzbnode& node) {
    return starts_with(node.formula, "combine_cond");
}

// With three entries, rows {1,3} and a group at 3, taken is {1} and kept is {2,3}. Every entry
// lands in exactly one list, and both lists ascend.
selfzb_pack_split split_selfzb_for_pack(const tselfzb& table, const std::set<int32_t>& rows, bool all) {
    selfzb_pack_split split;
    for (int32_t i = 1; i <= table.count; ++i) {
        const bool chosen = all || rows.count(i);
        (chosen && !is_packed_group_entry(table.node(i)) ? split.taken : split.kept).push_back(i);
    }
    return split;
}

// kept must hold distinct, valid row numbers, since each named node is moved out of the table.
// Room is checked before the first move, so a refusal leaves the table as it was.
bool store_selfzb_pack(tselfzb& table, const std::vector<int32_t>& kept, tselfzbnode group) {
    if (static_cast<int64_t>(kept.size()) + 1 > tselfzb::capacity)
        return false;
    // The nodes are collected aside first, because the rebuilt rows reuse the same slots.
    std::vector<tselfzbnode> nodes;
    nodes.reserve(kept.size() + 1);
    for (int32_t i : kept)
        nodes.push_back(std::move(table.node(i)));
    nodes.push_back(std::move(group));
    // Clears the slots up to the old count, so no remains of earlier entries lie behind the new,
    // possibly smaller count.
    for (int32_t i = 1; i <= table.count; ++i)
        table.node(i).clear();
    table.count = 0;
    for (tselfzbnode& n : nodes)
        table.node(++table.count) = std::move(n);
    return true;
}

cond_group_chart member_assistant_chart(const cond_group_member& member) {
    return {member.formula, member.name + "(过滤助手)"};
}

// Shares the term text with the packed formula, under another function name and with 0,0 in the
// place of the range: "combine_count(in(F1,1),in(F2,0),0,0)".
cond_group_chart fault_count_chart(const std::vector<cond_group_member>& members) {
    return {"combine_count(" + terms_followed_by_comma(members) + "0,0)",
            bracketed_names(members) + " 共" + std::to_string(members.size()) +
                "个条件的容错助手(即错误个数))"};
}

cond_group_chart group_history_chart(const std::vector<cond_group_member>& members, int32_t from,
                                     int32_t to) {
    return {cond_group_formula(members, from, to), bracketed_names(members) + " " + std::to_string(from) +
                                                       "<=组内容错<=" + std::to_string(to) +
                                                       " 历史对错(0代表错误,1代表正确)"};
}

std::vector<std::string> cond_group_file_lines(const cond_group_file& f) {
    const cond_group_settings& s = f.group.settings;
    std::vector<std::string> out = {s.caption, s.tolerant ? "1" : "0", s.retain ? "1" : "0",
                                    std::to_string(s.from), std::to_string(s.to)};
    for (size_t i = 0; i < f.group.members.size(); ++i) {
        const cond_group_member& m = f.group.members[i];
        // A group without stored list lines, or with too few, gets the line built from the member
        // instead.
        out.push_back(i < f.lines.size() ? f.lines[i] : cond_group_member_line(m.name, m.values));
        std::string values;
        for (size_t v = 0; v < m.values.size(); ++v)
            values += (v ? "," : "") + std::to_string(m.values[v]);
        // The parser splits at the last two "\", so a backslash is kept in the name but has no
        // place in the formula.
        out.push_back(m.name + "\\" + m.formula + "\\" + values);
    }
    return out;
}

// The whole text is built and converted before the file is written. The last line ends with CRLF
// too.
void write_cond_group_file(const std::string& path, const cond_group_file& f) {
    std::string text;
    for (const std::string& l : cond_group_file_lines(f))
        text += l + "\r\n";
    write_file_atomic(path, utf8_to_gbk(text));
}

// Builds the result in a local object and raises file_error at the first bad line, so the caller
// gets either a complete group or nothing.
cond_group_file parse_cond_group_lines(const std::vector<std::string>& lines) {
    size_t count = lines.size();
    // Blank lines at the end are dropped, but not below the five setting lines, so an empty
    // setting is still judged at its own place.
    while (count > 5 && trim_text(lines[count - 1]).empty())
        --count;
    if (count < 5)
        throw file_error(group_error(count + 1, "缺少条件分组的设置行"));
    cond_group_file f;
    cond_group_settings& s = f.group.settings;
    s.caption = lines[0];
    // Any text other than "1" reads as false, for this flag and the next.
    s.tolerant = trim_text(lines[1]) == "1";
    s.retain = trim_text(lines[2]) == "1";
    for (size_t i : {size_t{3}, size_t{4}}) {
        const std::optional<int32_t> v = try_str_to_int(trim_text(lines[i]));
        if (!v || *v < 0 || *v > range_limit)
            throw file_error(group_error(i + 1, "本级容错应为0到2000的整数"));
        (i == 3 ? s.from : s.to) = *v;
    }
    // Checked before any member is read. The number reported is that of the first line too many, 5
    // + 2 * 2000 + 1 = 4006. A single leftover line is rounded away here and caught in the loop.
    if ((count - 5) / 2 > static_cast<size_t>(cond_group_capacity))
        throw file_error(group_error(5 + 2 * cond_group_capacity + 1, "条件分组最多可有2000个条件"));
    for (size_t i = 5; i < count; i += 2) {
        if (i + 1 >= count)
            throw file_error(group_error(i + 2, "缺少该条件的名称、公式和取值行"));
        // Names may hold blanks and "\": the formula and the values follow the last two "\".
        const std::string& l = lines[i + 1];
        // The check for position 0 is needed because values_at - 1 would wrap around and make
        // rfind search the whole line. For "a\b\F1\1,2" the name is "a\b", the formula "F1" and
        // the values "1,2".
        const size_t values_at = l.rfind('\\');
        const size_t formula_at = values_at == std::string::npos || values_at == 0
                                      ? std::string::npos
                                      : l.rfind('\\', values_at - 1);
        if (formula_at == std::string::npos)
            throw file_error(group_error(i + 2, "应为“名称\\公式\\取值”"));
        cond_group_member m;
        m.name = l.substr(0, formula_at);
        m.formula = l.substr(formula_at + 1, values_at - formula_at - 1);
        const std::string_view values = trim_text(std::string_view(l).substr(values_at + 1));
        // The "<=" lets a trailing comma produce one more, empty item, which goes through the same
        // integer check. Empty value text skips the loop and gives a member without values.
        for (size_t at = 0; !values.empty() && at <= values.size();) {
            const size_t end = std::min(values.find(',', at), values.size());
            const std::string_view item = trim_text(values.substr(at, end - at));
            const std::optional<int32_t> v = try_str_to_int(item);
            if (!v)
                throw file_error(group_error(i + 2, "取值“" + std::string(item) + "”不是整数"));
            m.values.push_back(*v);
            at = end + 1;
        }
        // The list line is stored as read and not compared with the member, because the two may
        // differ after a rename.
        f.lines.push_back(lines[i]);
        f.group.members.push_back(std::move(m));
    }
    return f;
}

cond_group_file read_cond_group_file(const std::string& path) {
    const std::string text = gbk_to_utf8_lenient(read_file_bytes(path));
    std::vector<std::string> lines;
    for (std::string_view l : text_lines(text))
        lines.emplace_back(l);
    return parse_cond_group_lines(lines);
}
