/*
 * Turns number and tail groups into text and back. Reading narrows a view of the line step by
 * step: the marks are cut off the end first, then the separator splits the numbers from the hit
 * counts. The writers put the marks in the order the reader needs, so a written line reads back
 * with its marks. The editor's rewrites work on raw lines and share the separator rule with the
 * reader.
 */
#include "combination/group_conditions.h"

#include "combination/filter_kernel.h"
#include "combination/workbench_state.h"
#include "core/errors.h"
#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "core/text/number_text.h"
#include "core/text/text_list.h"

namespace {

constexpr std::string_view fault_char = "容";
constexpr std::string_view once_char = "不";
constexpr std::string_view no_separator = "没有=或:作为分隔符";

// Blanks are all bytes up to the space except a zero byte, which stops the trimming. The cast
// matters: where char is signed, the bytes of Chinese text are negative and would otherwise
// compare as blanks.
std::string_view trim_end(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ' && s.back() != '\0')
        s.remove_suffix(1);
    return s;
}

std::string_view trim_start(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ' && s.front() != '\0')
        s.remove_prefix(1);
    return s;
}

// Cuts s just before the first mark; true when the mark was there.
bool cut_at(std::string_view& s, std::string_view mark) {
    const size_t at = s.find(mark);
    if (at == std::string_view::npos)
        return false;
    // Everything from the mark on is lost, not just the mark: "05 12=1 容错" becomes "05 12=1". Only
    // the view shrinks; the caller's text is untouched.
    s = trim_end(s.substr(0, at));
    return true;
}

// The first ":" of the line, else the first "=".
size_t separator_of(std::string_view s) {
    // A colon wins even when an equals sign stands before it: "5=1:2" splits into "5=1" and "2".
    const size_t colon = s.find(':');
    return colon != std::string_view::npos ? colon : s.find('=');
}

void append_values(std::string& out, const std::vector<int32_t>& values, const char* after) {
    for (int32_t v : values)
        out += std::to_string(v) + after;
}

std::string list_numbers(const tzh_group_cond& g, bool two_digits, const char* after) {
    std::string out;
    for (int i = 1; i <= g.n; ++i) {
        const int32_t v = g.numbers[static_cast<size_t>(i)];
        out += (two_digits ? format_two_digits(v) : std::to_string(v)) + after;
    }
    return out;
}

// A null once_mark means the count-once flag is never shown, whatever option holds; the
// number-group lines rely on this.
std::string list_line(const tzh_group_cond& g, const char* head, bool two_digits, const char* once_mark,
                      const char* after = " ") {
    std::string out = head + list_numbers(g, two_digits, after) + ";命中个数: ";
    append_values(out, g.values, after);
    if (g.fault_tolerant)
        out += "容错";
    if (once_mark && g.option == 1)
        out += once_mark;
    return out;
}

} // namespace

group_line_read read_group_line(std::string_view line, group_kind kind) {
    group_line_read out;
    std::string_view s = trim_text(line);
    if (s.empty())
        return out;
    // Set ahead of the checks so that every early return below reports an error; only the last
    // step changes it to row.
    out.state = group_line_read::status::error;
    tzh_group_cond& row = out.row;
    // The order of the two cuts matters. "0 5=1 不计相同 容错" loses "容错" first and "不计相同" second,
    // leaving "0 5=1". A count-once mark written after the fault mark would vanish with the first
    // cut and leave option at 0.
    row.fault_tolerant = cut_at(s, fault_char) ? 1 : 0;
    if (kind == group_kind::tail)
        row.option = cut_at(s, once_char) ? 1 : 0;
    const size_t sep = separator_of(s);
    if (sep == std::string_view::npos) {
        out.error = std::string(no_separator);
        return out;
    }
    std::vector<int32_t> numbers;
    try {
        numbers = parse_number_list(trim_end(s.substr(0, sep)));
    } catch (const convert_error&) {
        out.error = std::string(no_separator);
        return out;
    } catch (const range_error&) {
        // Stands in for a list that was too long to parse: 81 zeros are one more than a group
        // holds, so the size check below gives its usual message.
        numbers.assign(group_numbers_capacity + 1, 0);
    }
    if (static_cast<int32_t>(numbers.size()) > group_numbers_capacity) {
        out.error = "号码超过" + std::to_string(group_numbers_capacity) + "个";
        return out;
    }
    // Zero passes here for both kinds, since this is only a range check; whether a number group
    // can be played is asked separately in unplayable_group_message.
    const int32_t top = kind == group_kind::tail ? 9 : group_numbers_capacity;
    for (int32_t v : numbers)
        if (v < 0 || v > top) {
            out.error = kind == group_kind::tail ? "尾号超出0..9" : "号码超出0..80";
            return out;
        }
    try {
        // The allowed counts are not held against a range here; only the length of their list is
        // limited, by the parser.
        row.values = parse_number_list(trim_start(s.substr(sep + 1)));
    } catch (const convert_error&) {
        out.error = std::string(no_separator);
        return out;
    } catch (const range_error&) {
        out.error = "命中个数超过" + std::to_string(number_list_capacity) + "个";
        return out;
    }
    // After the checks above there are at most 80 numbers, each within 0..80, so narrowing to a
    // byte loses nothing. The parsed list starts at 0 and the row at 1, hence the shift by one.
    row.n = static_cast<uint8_t>(numbers.size());
    for (size_t i = 0; i < numbers.size(); ++i)
        row.numbers[i + 1] = static_cast<uint8_t>(numbers[i]);
    out.state = group_line_read::status::row;
    return out;
}

std::string group_line_message(int32_t line_number, const std::string& reason) {
    return "第" + std::to_string(line_number) + "行" + reason;
}

std::string group_separator_message(int32_t line_number) {
    return group_line_message(line_number, std::string(no_separator));
}

// The count-once mark has to come before the fault mark, because read_group_line cuts at the fault
// mark first and drops all that follows it. The space after the last number and the last count is
// trimmed off.
std::string written_group_line(const tzh_group_cond& g, group_kind kind) {
    std::string numbers = list_numbers(g, kind == group_kind::number, " ");
    std::string out = std::string(trim_end(numbers)) + "=";
    std::string counts;
    append_values(counts, g.values, " ");
    out += trim_end(counts);
    if (kind == group_kind::tail && g.option == 1)
        out += " 不计相同";
    if (g.fault_tolerant)
        out += " 容错";
    return out;
}

std::string number_group_list_line(const tzh_group_cond& g) {
    return list_line(g, "号码组: ", true, nullptr);
}

std::string tail_group_list_line(const tzh_group_cond& g) {
    return list_line(g, "尾号组: ", false, "(重复号码不累加)");
}

std::string tail_group_refill_line(const tzh_group_cond& g, bool lotto) {
    return lotto ? list_line(g, "尾号组: ", false, "(重复尾数不累加)")
                 : list_line(g, "号码组: ", false, "(重复号码不累加)");
}

std::string number_group_import_line(const tzh_group_cond& g) {
    return list_line(g, "号码组: ", true, nullptr, "  ");
}

std::string tail_group_import_line(const tzh_group_cond& g) {
    return list_line(g, "尾号组: ", false, "(相同尾数仅计算一次)");
}

int32_t group_hits(const tzh_group_cond& g, group_kind kind, const uint8_t* numbers, int32_t n) {
    return group_test(g, kind == group_kind::tail).hits(numbers, n);
}

// Trimming only decides whether a line is blank; the lines kept are copied with their own spaces.
std::vector<std::string> drop_blank_lines(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const std::string& l : lines)
        if (!trim_text(l).empty())
            out.push_back(l);
    return out;
}

int32_t swap_group_sides(std::vector<std::string>& lines) {
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string_view l = lines[i];
        const size_t sep = separator_of(l);
        if (sep == std::string_view::npos)
            return static_cast<int32_t>(i + 1);
        // The view l points into lines[i], so the new text is built completely before it replaces
        // the old. "05 12=0 1" becomes "0 1=05 12", with the same separator character.
        lines[i] =
            std::string(trim_start(l.substr(sep + 1))) + l[sep] + std::string(trim_end(l.substr(0, sep)));
    }
    return 0;
}

void unify_hit_counts(std::vector<std::string>& lines, std::string_view counts) {
    for (std::string& l : lines) {
        // Has to be noted before the counts are replaced, as the mark normally stands in the part
        // that is thrown away. With counts "2 3", "05 12=0 1 容错" becomes "05 12=2 3 容错"; a line
        // without a separator is taken as numbers alone and gets "=" added.
        const bool tolerant = l.find(fault_char) != std::string::npos;
        const size_t sep = separator_of(l);
        std::string out = sep == std::string::npos
                              ? l + "="
                              : std::string(trim_end(std::string_view(l).substr(0, sep + 1)));
        out += counts;
        // Only the counts are replaced: a fault mark that stood after them stays on the line.
        if (tolerant && out.find(fault_char) == std::string::npos)
            out += " 容错";
        l = std::move(out);
    }
}

void mark_all_tolerant(std::vector<std::string>& lines) {
    for (std::string& l : lines)
        if (l.find(fault_char) == std::string::npos)
            l += " 容错";
}

// Uses the same cut as the reader, so any text behind the mark goes too; lines without the mark
// are left exactly as they were.
void unmark_all_tolerant(std::vector<std::string>& lines) {
    for (std::string& l : lines) {
        std::string_view s = l;
        if (cut_at(s, fault_char))
            l = std::string(s);
    }
}

group_lines_read read_group_lines(const std::vector<std::string>& lines, group_kind kind) {
    group_lines_read out;
    for (size_t i = 0; i < lines.size(); ++i) {
        group_line_read r = read_group_line(lines[i], kind);
        if (r.state == group_line_read::status::error) {
            // Rows read before the bad line are dropped, so a caller never stores half a text.
            out.rows.clear();
            out.error = group_line_message(static_cast<int32_t>(i + 1), r.error);
            return out;
        }
        if (r.state == group_line_read::status::row)
            out.rows.push_back(std::move(r.row));
    }
    return out;
}

std::string unplayable_group_message(const std::vector<tzh_group_cond>& rows) {
    for (size_t i = 0; i < rows.size(); ++i) {
        const tzh_group_cond& g = rows[i];
        // Takes positions 1..n, skipping the unused slot 0. An empty answer from numbers_fault
        // lets the group pass; the first other answer ends the search.
        const std::string fault =
            numbers_fault(std::vector<int32_t>(g.numbers.begin() + 1, g.numbers.begin() + 1 + g.n));
        if (!fault.empty())
            return group_line_message(static_cast<int32_t>(i + 1), "的" + fault);
    }
    return {};
}

std::string group_table_full_message(group_kind kind) {
    return kind == group_kind::number ? "最多可添加" + std::to_string(number_group_capacity) + "个自设条件"
                                      : "最多可添加" + std::to_string(tail_group_capacity) + "个出号条件";
}

std::vector<std::string> read_group_file(const std::string& path) {
    const std::string text = gbk_to_utf8_lenient(read_file_bytes(path));
    std::vector<std::string> out;
    // The lines are views into text, so each is copied out before text goes out of scope.
    for (std::string_view l : text_lines(text))
        out.emplace_back(l);
    return out;
}

void write_group_file(const std::string& path, const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines)
        text += l + "\r\n";
    // The whole text is converted before writing starts, so an error raised by the conversion
    // leaves an existing file as it was. The last line gets its CRLF as well.
    write_file_atomic(path, utf8_to_gbk(text));
}
