/*
 * Splits texts into items or lines and builds delimited lists that the splitter can read back.
 * split_delimited and quote_delimited_item are two halves of one format, so a change to the blank
 * or quote rule in one needs the same change in the other. read_number_list and the join functions
 * build on these and on the integer conversions. The trimming and line functions return views into
 * the caller's text, which must outlive them.
 */
#include "core/text/text_list.h"

#include "core/convert.h"

namespace {

// NUL is not a blank here: the splitter cuts the text at the first NUL beforehand, and the writer
// tests for it separately.
bool is_blank(unsigned char c) {
    return c >= 1 && c <= ' ';
}

// The quoted item starting at text[pos] (a double quote); pos ends after the closing quote.
std::string read_quoted(std::string_view text, size_t& pos) {
    std::string item;
    ++pos;
    while (pos < text.size()) {
        const char c = text[pos++];
        if (c != '"') {
            item += c;
        } else if (pos < text.size() && text[pos] == '"') {
            // Two quotes in a row stand for one and the item goes on, so "a""b" in quotes reads as
            // a"b; a single quote ends it.
            item += '"';
            ++pos;
        } else {
            break;
        }
    }
    return item;
}

} // namespace

std::vector<std::string> split_delimited(std::string_view text, char delimiter) {
    // Without a NUL, find returns npos and substr keeps the whole text.
    text = text.substr(0, text.find('\0'));
    std::vector<std::string> items;
    size_t pos = 0;
    auto skip_blanks = [&] {
        while (pos < text.size() && is_blank(static_cast<unsigned char>(text[pos])))
            ++pos;
    };
    skip_blanks();
    while (pos < text.size()) {
        if (text[pos] == '"') {
            items.push_back(read_quoted(text, pos));
        } else {
            // When the text stands at a delimiter, this loop takes no bytes and an empty item
            // results. The delimiter is consumed further down, so ",a" gives "" and "a".
            const size_t start = pos;
            while (pos < text.size() && !is_blank(static_cast<unsigned char>(text[pos])) &&
                   text[pos] != delimiter)
                ++pos;
            items.emplace_back(text.substr(start, pos - start));
        }
        skip_blanks();
        if (pos < text.size() && text[pos] == delimiter) {
            // A delimiter in last place ends the outer loop, so its empty item has to be added
            // here.
            if (pos + 1 == text.size())
                items.emplace_back();
            ++pos;
            skip_blanks();
        }
    }
    return items;
}

std::string quote_delimited_item(std::string_view item, char delimiter) {
    bool plain = true;
    // An empty item counts as plain and is written as nothing between its delimiters.
    for (const char c : item)
        if (is_blank(static_cast<unsigned char>(c)) || c == '\0' || c == delimiter || c == '"')
            plain = false;
    if (plain)
        return std::string(item);
    std::string out = "\"";
    for (const char c : item) {
        out += c;
        if (c == '"')
            out += '"';
    }
    out += '"';
    return out;
}

std::string join_delimited(const std::vector<std::string>& items, char delimiter) {
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) {
        // The index decides, not whether out is empty: the items "" and "a" must give ",a", or the
        // leading empty item would be lost.
        if (i > 0)
            out += delimiter;
        out += quote_delimited_item(items[i], delimiter);
    }
    return out;
}

std::string_view trim_text(std::string_view text) {
    size_t b = 0;
    while (b < text.size() && static_cast<unsigned char>(text[b]) <= ' ')
        ++b;
    size_t e = text.size();
    // Stopping at b makes an all-blank text end as an empty view instead of running past its
    // start.
    while (e > b && static_cast<unsigned char>(text[e - 1]) <= ' ')
        --e;
    return text.substr(b, e - b);
}

std::vector<std::string_view> text_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        // The case without a break needs its own branch: npos + 1 wraps to 0, so substr would
        // return the same text and the loop would not end.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return lines;
}

std::vector<std::string_view> text_lines_any_break(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const size_t end = text.find_first_of("\r\n");
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos)
            break;
        // CR LF is stepped over as one break. In "a\r\nb" the break is at 1 and reading resumes at
        // 3, so no empty line appears between a and b.
        const size_t next =
            text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? end + 2 : end + 1;
        text = text.substr(next);
    }
    return lines;
}

std::string single_line(std::string_view text) {
    std::string s(text);
    // Only LF ends a line for the readers (text_lines, the INI reader); a bare CR stays, so a
    // value that holds one reads back as it was.
    for (char& c : s)
        if (c == '\n')
            c = ' ';
    return s;
}

std::vector<int32_t> read_number_list(std::string_view text, char delimiter, size_t count) {
    const std::vector<std::string> items = split_delimited(text, delimiter);
    // The values start at zero, which fills the places of missing items. Items beyond count are
    // not converted, so bad text there raises nothing.
    std::vector<int32_t> values(count);
    for (size_t i = 0; i < count && i < items.size(); ++i)
        values[i] = str_to_int(items[i]);
    return values;
}

std::string join_numbers(std::initializer_list<int64_t> values, char delimiter) {
    std::string text;
    for (const int64_t v : values) {
        // Testing for empty text is enough here, since each number adds at least one digit.
        if (!text.empty())
            text += delimiter;
        text += int_to_str(v);
    }
    return text;
}

std::string lower_ascii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}
