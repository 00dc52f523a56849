/*
 * Builds the display texts of the settings page from the zone bounds and from one table of class
 * sets. The position of a letter in its set is the class code, and the position of a name in a
 * result list is the value code, so the order of both carries meaning. shape_value_lines asks
 * shape_value_names for each class set in turn and prints those positions in front of the names.
 */
#include "core/draw/settings_texts.h"

#include <array>

#include "core/draw/zone_tables.h"

namespace {
// Entry 0 is a filler, so that numerals[k] is the numeral for k from 1 to 10.
constexpr std::array<const char*, 11> numerals{"",   "一", "二", "三", "四", "五",
                                               "六", "七", "八", "九", "十"};

struct class_set {
    const char* title;
    std::vector<std::string> letters;
};

// Reordering the letters of a set would attach the names to other codes; reordering the sets
// changes the lines of the settings page.
const std::vector<class_set>& class_table() {
    static const std::vector<class_set> table{
        {"奇偶", {"奇", "偶"}},         {"质合", {"质", "合"}},         {"大小", {"大", "小"}},
        {"大中小", {"大", "中", "小"}}, {"012路", {"0", "1", "2"}},     {"复隔中", {"复", "隔", "中"}},
        {"邻孤传", {"邻", "孤", "传"}}, {"阴阳", {"阴", "阳"}},         {"升降", {"升", "降"}},
        {"升平降", {"升", "平", "降"}}, {"冷温热", {"冷", "温", "热"}},
    };
    return table;
}

// The pointer leads into the static table and so stays valid until the program ends; nullptr means
// the title is unknown.
const class_set* find_set(std::string_view title) {
    for (const class_set& s : class_table())
        if (title == s.title)
            return &s;
    return nullptr;
}

// Group names count the members of each class: 两大一中. The remainder classes read 0路, 1路, 2路
// there, while single names keep the bare digits (21).
std::string group_name(const class_set& s, const std::vector<int>& classes) {
    const bool route = std::string_view(s.title) == "012路";
    std::string name;
    for (size_t i = 0; i < classes.size();) {
        size_t j = i;
        while (j < classes.size() && classes[j] == classes[i])
            ++j;
        static constexpr std::array<const char*, 4> counts{"", "一", "两", "三"};
        name += counts[j - i];
        name += s.letters[classes[i]];
        if (route)
            name += "路";
        i = j;
    }
    return name;
}
} // namespace

std::vector<std::string> zone_text_lines() {
    std::vector<std::string> lines;
    for (int k = 2; k <= 10; ++k) {
        lines.push_back(std::string("(") + numerals[k] + "区的分区设定)");
        // Read up to index k, so the span must hold at least k + 1 bounds. b[i] is the inclusive
        // end of zone i and the next zone starts one higher: ends 11 and 22 give <0..11> and
        // <12..22>. b[0] is not used, as the first zone prints a fixed 0.
        std::span<const int32_t> b = zone_bounds_of(k);
        std::string line = std::string(k == 2 ? "小区" : "一区") + "<0.." + std::to_string(b[1]) + ">";
        for (int i = 2; i <= k; ++i) {
            line += std::string(i <= 5 ? 10 : 9, ' ');
            line += k == 2 ? std::string("大区") : std::string(numerals[i]) + "区";
            line += "<" + std::to_string(b[i - 1] + 1) + ".." + std::to_string(b[i]) + ">";
        }
        lines.push_back(line);
        if (k < 10)
            lines.emplace_back();
    }
    return lines;
}

const std::vector<std::string>& shape_class_sets() {
    static const std::vector<std::string> titles = [] {
        std::vector<std::string> t;
        for (const class_set& s : class_table())
            t.emplace_back(s.title);
        return t;
    }();
    return titles;
}

std::vector<std::string> shape_value_names(std::string_view set, int indicators, bool group) {
    const class_set* s = find_set(set);
    // The upper limit of three matches the longest run group_name can count.
    if (!s || indicators < 2 || indicators > 3)
        return {};
    const int m = static_cast<int>(s->letters.size());
    std::vector<std::string> names;
    std::vector<int> classes(indicators, 0);
    // Walk every class tuple in code order; a group takes the ascending tuples only, which come in
    // lexicographic order.
    for (;;) {
        // Keeping only ascending tuples names an unordered combination once: for 奇偶 with two
        // indicators {0, 1} is taken and {1, 0} is skipped, which leaves 两奇, 一奇一偶 and 两偶.
        bool ascending = true;
        for (int i = 1; i < indicators; ++i)
            ascending = ascending && classes[i - 1] <= classes[i];
        if (!group) {
            std::string name;
            for (int c : classes)
                name += s->letters[c];
            names.push_back(name);
        } else if (ascending) {
            names.push_back(group_name(*s, classes));
        }
        // Counts up like an odometer with m values per place, the rightmost moving fastest. With m
        // = 3, {0, 2} resets its last place and carries to {1, 0}, which is code 3 and also lands
        // at index 3 of the single names. After {2, 2} every place resets, i reaches -1 and the
        // walk ends.
        int i = indicators - 1;
        while (i >= 0 && ++classes[i] == m)
            classes[i--] = 0;
        if (i < 0)
            break;
    }
    return names;
}

std::vector<std::string> shape_value_lines() {
    struct block {
        const char* header;
        int indicators;
        bool group;
    };
    static constexpr std::array<block, 4> blocks{{{"两个指标组合的单选形态", 2, false},
                                                  {"两个指标组合的组选形态", 2, true},
                                                  {"三个指标组合的单选形态", 3, false},
                                                  {"三个指标组合的组选形态", 3, true}}};
    std::vector<std::string> lines;
    for (const block& b : blocks) {
        if (!lines.empty())
            lines.emplace_back();
        lines.emplace_back(b.header);
        for (const std::string& set : shape_class_sets()) {
            std::vector<std::string> names = shape_value_names(set, b.indicators, b.group);
            std::string line;
            // n is the index in names and therefore the value code shown to the user.
            for (size_t n = 0; n < names.size(); ++n)
                line += "      " + std::to_string(n) + "=  " + names[n];
            lines.push_back(line);
        }
    }
    return lines;
}

// Both limits are inclusive: with 30, 3, 8 a number drawn up to 3 times in 30 periods is cold, one
// drawn 8 times or more is hot, and 4 to 7 lie between.
std::string lwr_description(int32_t periods, int32_t cold, int32_t hot) {
    return "统计期数:" + std::to_string(periods) + "期;    冷号定义:出现次数<=" + std::to_string(cold) +
           ";    热号定义:出现次数>=" + std::to_string(hot) + ";    温号出现次数介于冷号与热号之间";
}
