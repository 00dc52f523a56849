#include "formula/compile/compile_steps.h"

#include <array>
#include <cstdint>
#include <vector>

#include "core/errors.h"
#include "core/text/ascii.h"
#include "formula/globals.h"
#include "formula/support/containers.h"
#include "formula/tree/tree.h"

namespace compile_steps {

namespace {

// Operator priorities by character (-1: no operator), taken from gs_priority at the start of each
// compile so that the scans of the sub-texts do not search the dictionary for every character.
thread_local std::array<int8_t, 256> operator_priority;

// Finds a text in others with letter case ignored, in time linear in both lengths (a failure table
// as Knuth, Morris and Pratt build it), so a long macro reference costs no more than reading it.
class case_blind_finder {
public:
    explicit case_blind_finder(std::string_view what) : what(what), fallback(what.size(), 0) {
        for (size_t i = 1, k = 0; i < what.size(); ++i) {
            while (k > 0 && ascii_lower(what[i]) != ascii_lower(what[k]))
                k = fallback[k - 1];
            if (ascii_lower(what[i]) == ascii_lower(what[k]))
                ++k;
            fallback[i] = k;
        }
    }

    // First occurrence at or after from; npos when none (or when the sought text is empty).
    size_t find(std::string_view text, size_t from = 0) const {
        if (what.empty())
            return std::string_view::npos;
        for (size_t i = from, k = 0; i < text.size(); ++i) {
            while (k > 0 && ascii_lower(text[i]) != ascii_lower(what[k]))
                k = fallback[k - 1];
            if (ascii_lower(text[i]) == ascii_lower(what[k]))
                ++k;
            if (k == what.size())
                return i + 1 - k;
        }
        return std::string_view::npos;
    }

    size_t size() const { return what.size(); }

private:
    std::string_view what;
    std::vector<size_t> fallback;
};

// Every non-overlapping occurrence, left to right; empty as soon as the result would pass
// MAX_EXPANDED_SIZE, so one pass can never multiply the text beyond it.
std::optional<std::string> replace_all_ignore_case(std::string_view text, const case_blind_finder& what,
                                                   std::string_view by) {
    std::string out;
    size_t from = 0;
    for (size_t at; (at = what.find(text, from)) != std::string_view::npos; from = at + what.size()) {
        if (out.size() + (at - from) + by.size() > MAX_EXPANDED_SIZE)
            return std::nullopt;
        out.append(text.substr(from, at - from));
        out.append(by);
    }
    if (out.size() + (text.size() - from) > MAX_EXPANDED_SIZE)
        return std::nullopt;
    out.append(text.substr(from));
    return out;
}

// How often the parenthesis depth comes back to 0 after a ")".
int top_level_groups(std::string_view text) {
    int depth = 0;
    int groups = 0;
    for (char c : text) {
        if (c == '(') {
            ++depth;
        } else if (c == ')') {
            if (--depth == 0)
                ++groups;
        }
    }
    return groups;
}

} // namespace

std::optional<std::string> expand_macros(std::string_view in) {
    std::string text(in);
    size_t work = 0;
    for (;;) {
        const size_t p = text.find('{');
        if (p == std::string::npos)
            return text;
        const size_t q = text.find('}');
        if (q == std::string::npos || q < p || p < 2)
            return std::nullopt;
        // The opening quote of the name: at least one character before the closing quote that
        // stands right before "{".
        size_t s = p - 2;
        while (text[s] != '\'' && s > 0)
            --s;
        if (text[s] != '\'')
            return std::nullopt;
        work += text.size();
        if (work > MAX_EXPANSION_WORK)
            return std::nullopt;
        const std::string definition = text.substr(s, q - s + 1);
        const case_blind_finder reference(std::string_view(text).substr(s, p - s));
        const std::string value = "(" + text.substr(p + 1, q - p - 1) + ")";
        // A body that names its own macro (directly, or through one already expanded into it)
        // would bring the reference back with every replacement.
        if (reference.find(value) != std::string_view::npos)
            return std::nullopt;
        const size_t at = case_blind_finder(definition).find(text);
        std::string replaced = text;
        replaced.replace(at, definition.size(), value);
        auto next = replace_all_ignore_case(replaced, reference, value);
        if (!next)
            return std::nullopt;
        text = std::move(*next);
    }
}

std::string_view strip_outer_parens(std::string_view text) {
    while (!text.empty() && text.front() == '(' && text.back() == ')' && top_level_groups(text) == 1)
        text = text.substr(1, text.size() - 2);
    return text;
}

bool is_blank(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) > ' ')
            return false;
    return true;
}

bool is_number_text(std::string_view text) {
    if (text.empty())
        return false;
    for (char c : text)
        if (!is_digit(c) && c != '.' && c != '-')
            return false;
    return true;
}

bool is_identifier(std::string_view text) {
    if (text.empty() || !is_letter(text.front()))
        return false;
    for (char c : text.substr(1))
        if (!is_letter(c) && !is_digit(c) && c != '_')
            return false;
    return true;
}

bool split_call(std::string_view text, std::string_view& name, std::vector<std::string_view>& args) {
    if (text.empty() || text.back() != ')' || top_level_groups(text) != 1)
        return false;
    const size_t open = text.find('(');
    if (!is_identifier(text.substr(0, open)))
        return false;
    name = text.substr(0, open);
    const std::string_view arg_text = text.substr(open + 1, text.size() - open - 2);

    args.clear();
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i <= arg_text.size(); ++i) {
        const char c = i < arg_text.size() ? arg_text[i] : ',';
        if (c == '(') {
            ++depth;
        } else if (c == ')') {
            --depth;
        } else if (c == ',' && (depth == 0 || i == arg_text.size())) {
            if (args.size() == MAX_FUNC_ARGS)
                throw range_error();
            args.push_back(arg_text.substr(start, i - start));
            start = i + 1;
        }
    }
    return true;
}

void load_operator_priorities() {
    const tdictionary& priority = *gs_priority;
    for (int c = 0; c < 256; ++c) {
        const char ch = static_cast<char>(c);
        const std::string_view key(&ch, 1);
        operator_priority[c] = static_cast<int8_t>(priority.contains(key) ? priority.value_of(key) : -1);
    }
}

size_t find_split_operator(std::string_view text) {
    size_t chosen = std::string_view::npos;
    int chosen_depth = 0;
    int chosen_priority = 0;
    int depth = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '(') {
            ++depth;
            continue;
        }
        if (c == ')') {
            --depth;
            continue;
        }
        const int p = operator_priority[static_cast<unsigned char>(c)];
        if (p < 0)
            continue;
        if (chosen == std::string_view::npos || depth < chosen_depth ||
            (depth == chosen_depth && p <= chosen_priority)) {
            chosen = i;
            chosen_depth = depth;
            chosen_priority = p;
        }
    }
    return chosen;
}

void failed_texts::start(std::string_view whole) {
    base = whole.data();
    size = whole.size();
    levels.clear();
}

namespace {
// Position and length of a sub-text of the compiled text, in one number; none for a text that
// lies elsewhere.
std::optional<uint64_t> sub_text_key(const char* base, size_t size, std::string_view text) {
    if (text.data() < base || text.data() + text.size() > base + size)
        return std::nullopt;
    return (uint64_t(text.data() - base) << 32) | uint64_t(text.size());
}
} // namespace

int failed_texts::levels_below(std::string_view text) const {
    const auto key = sub_text_key(base, size, text);
    if (!key)
        return -1;
    const auto it = levels.find(*key);
    return it == levels.end() ? -1 : it->second;
}

void failed_texts::remember(std::string_view text, int below) {
    if (const auto key = sub_text_key(base, size, text))
        levels[*key] = below;
}

} // namespace compile_steps
