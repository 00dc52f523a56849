/*
 * Cuts a text into items at a delimiter, dropping blanks around them; a double-quoted item may
 * hold blanks and delimiters. A blank between two unquoted words ends an item just as the
 * delimiter does, so "a b,c" gives three items, and a NUL ends the text.
 */
#include "core/text_list.h"

namespace {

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
            const size_t start = pos;
            while (pos < text.size() && !is_blank(static_cast<unsigned char>(text[pos])) &&
                   text[pos] != delimiter)
                ++pos;
            items.emplace_back(text.substr(start, pos - start));
        }
        skip_blanks();
        if (pos < text.size() && text[pos] == delimiter) {
            // A delimiter as the very last character has one more, empty item after it that the
            // loop would not reach: "a," gives "a" and an empty string.
            if (pos + 1 == text.size())
                items.emplace_back();
            ++pos;
            skip_blanks();
        }
    }
    return items;
}
