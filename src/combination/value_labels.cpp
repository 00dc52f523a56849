/*
 * Produces the texts a value list shows beside its numbers, and the list's font size and column
 * count. value_list_labels picks one labelling style from the condition's name and then labels the
 * range value by value. For pattern names it asks pattern_text, which builds the table of all
 * words or multisets for that pattern and uses the value as a zero-based index into it. The order
 * of the attribute words and of the enumeration therefore defines what each number means.
 */
#include "combination/value_labels.h"

#include <array>
#include <string_view>

#include "core/text/number_text.h"

namespace {

struct attribute_list {
    std::string_view key;
    std::vector<std::string> words;
};

// The attribute words of each pattern, in the order the tables enumerate them.
const std::array<attribute_list, 12>& attribute_lists() {
    // Built once and kept for the whole run, so the pointers find_attributes hands out stay valid.
    // Reordering the words of an entry would change the text of existing values.
    static const std::array<attribute_list, 12> lists{{
        {"奇偶", {"奇", "偶"}},
        {"质合", {"质", "合"}},
        {"大小", {"大", "小"}},
        {"大中小", {"大", "中", "小"}},
        {"012路", {"0", "1", "2"}},
        {"复隔中", {"复", "隔", "中"}},
        {"邻孤传", {"邻", "孤", "传"}},
        {"阴阳", {"阴", "阳"}},
        {"升降", {"升", "降"}},
        {"升平降", {"升", "平", "降"}},
        {"上下平", {"上", "下", "平"}},
        {"冷温热", {"冷", "温", "热"}},
    }};
    return lists;
}

// The pattern names in the order they are tested: every 单选 name, then every 组选 name.
std::vector<std::string> pattern_names() {
    std::vector<std::string> names;
    for (const char* kind : {"单选", "组选"})
        for (const attribute_list& list : attribute_lists())
            names.push_back(kind + std::string(list.key));
    return names;
}

const attribute_list* find_attributes(std::string_view key) {
    for (const attribute_list& list : attribute_lists())
        if (list.key == key)
            return &list;
    return nullptr;
}

// Every word of the given length over the words, first position slowest.
std::vector<std::string> ordered_words(const std::vector<std::string>& words, int32_t positions) {
    // Starts from one empty word, and each round appends every attribute to every prefix. Two
    // attributes over three positions give 8 words, numbered like binary digits: for 奇偶, value 5
    // (101) is 偶奇偶.
    std::vector<std::string> out{""};
    for (int32_t p = 0; p < positions; ++p) {
        std::vector<std::string> longer;
        for (const std::string& prefix : out)
            for (const std::string& w : words)
                longer.push_back(prefix + w);
        out = std::move(longer);
    }
    return out;
}

// Every multiset of the given size as counts per attribute, the first attribute's count
// falling slowest: (2,0), (1,1), (0,2) for two of two attributes.
void multisets(size_t index, int32_t left, std::vector<int32_t>& counts,
               std::vector<std::vector<int32_t>>& out) {
    // The last attribute takes whatever is left, so the counts always add up to the requested
    // size. counts is shared scratch space for the recursion, and push_back stores a copy of it.
    if (index + 1 == counts.size()) {
        counts[index] = left;
        out.push_back(counts);
        return;
    }
    for (int32_t k = left; k >= 0; --k) {
        counts[index] = k;
        multisets(index + 1, left - k, counts, out);
    }
}

std::vector<std::string> unordered_words(const std::vector<std::string>& words, bool route_digits,
                                         int32_t positions) {
    std::vector<int32_t> counts(words.size(), 0);
    std::vector<std::vector<int32_t>> sets;
    multisets(0, positions, counts, sets);
    // Indexed by a count, so positions must not exceed 3.
    static const char* const count_words[] = {"", "一", "两", "三"};
    std::vector<std::string> out;
    for (const std::vector<int32_t>& set : sets) {
        std::string text;
        // Attributes that do not occur are left out. For 大中小 over three positions, value 2 has the
        // counts (2,0,1) and reads 两大一小.
        for (size_t i = 0; i < set.size(); ++i)
            if (set[i] > 0)
                text += count_words[set[i]] + words[i] + (route_digits ? "路" : "");
        out.push_back(text);
    }
    return out;
}

std::string padded_label(int32_t v, int32_t width) {
    return pad_text(std::to_string(v), "0", width, false);
}

// "组选号码" marks the items whose three digits are not in non-decreasing order.
bool non_decreasing_digits(int32_t i) {
    // 112 passes and 121 does not. Each group of three digits has exactly one non-decreasing
    // order, so one number stands for all its arrangements.
    const int32_t h = i / 100, t = i / 10 % 10, u = i % 10;
    return h <= t && t <= u;
}

} // namespace

std::string pattern_text(const std::string& pattern, int32_t v, int32_t positions) {
    const bool ordered = pattern.rfind("单选", 0) == 0;
    if (!ordered && pattern.rfind("组选", 0) != 0)
        return {};
    // Both prefixes have the same byte length, so cutting off the length of 单选 also fits 组选.
    const attribute_list* list =
        find_attributes(std::string_view(pattern).substr(std::string_view("单选").size()));
    if (!list)
        return {};
    const std::vector<std::string> table =
        ordered ? ordered_words(list->words, positions)
                : unordered_words(list->words, list->key == "012路", positions);
    if (v < 0 || v >= static_cast<int32_t>(table.size()))
        return {};
    return table[static_cast<size_t>(v)];
}

int value_list_font_size(int32_t from, int32_t to) {
    // Taken in 64 bits, since the difference of two 32-bit values can overflow. The range 0 to 27
    // gives 27 and so size 18.
    const int64_t d = int64_t(to) - from;
    if (d <= 9)
        return 20;
    if (d <= 49)
        return 18;
    if (d <= 99)
        return 16;
    if (d <= 149)
        return 14;
    // Must come before the final return, which serves the widths from 150 to 999.
    if (d >= 1000)
        return 8;
    return 12;
}

value_list_look value_list_labels(int32_t from, int32_t to, const std::string& name, int32_t main_count) {
    value_list_look look;
    look.font_size = value_list_font_size(from, to);
    const int32_t positions = main_count == 2 ? 2 : 3;
    const bool padded = name == "单选号码" || name == "组选号码";
    // The length test comes first because for a shorter name the subtraction would wrap round and
    // compare would throw.
    const bool two_digit =
        name.size() >= std::string_view("二码").size() &&
        name.compare(name.size() - std::string_view("二码").size(), std::string::npos, "二码") == 0;
    // The pattern name may stand anywhere in the condition's name, and the first match ends the
    // search. Padded and two-digit names skip it, so the styles never mix.
    std::string pattern;
    if (!padded && !two_digit)
        for (const std::string& candidate : pattern_names())
            if (name.find(candidate) != std::string::npos) {
                pattern = candidate;
                break;
            }
    if (!pattern.empty()) {
        look.font_size = 12;
        look.columns = name.find("组选") != std::string::npos ? 1 : 2;
    }
    // The 64-bit counter lets the loop end even when to is the largest 32-bit value. A range with
    // to below from yields no labels.
    for (int64_t wide = from; wide <= to; ++wide) {
        const int32_t v = static_cast<int32_t>(wide);
        std::string label = std::to_string(v);
        if (padded) {
            label = padded_label(v, main_count);
        } else if (two_digit) {
            label = format_two_digits(v);
        } else if (!pattern.empty()) {
            // A value beyond the pattern's table gets an empty text and keeps its plain number.
            // With 单选大小 and three positions, 5 becomes "5=  小大小" and 8 stays "8".
            const std::string text = pattern_text(pattern, v, positions);
            if (!text.empty())
                label += "=  " + text;
        }
        look.labels.push_back(std::move(label));
    }
    // The list position is taken as the number itself, which holds for a range starting at 0. The
    // limit of 1000 keeps to numbers of three digits, all that the digit test looks at.
    if (name == "组选号码")
        for (size_t i = 0; i < look.labels.size() && i < 1000; ++i)
            if (!non_decreasing_digits(static_cast<int32_t>(i)))
                look.labels[i] = "X";
    return look;
}
