/*
 * Builds display texts from the main numbers of the current record in work_dm, and wraps or names
 * formulas by component type. The number texts read fields 1 to main_count, then group or mark
 * them and write the result to out. Just one of them moves the shared cursor, and it moves it back
 * before returning. Joined groups are separated by " | ", with the last separator cut off at the
 * end.
 */
#include "core/draw/draw_texts.h"

#include <array>
#include <vector>

#include "core/globals.h"
#include "core/text/number_text.h"

namespace {

std::vector<int32_t> current_main_numbers() {
    std::vector<int32_t> x;
    for (int32_t i = 1; i <= main_count; ++i)
        x.push_back(work_dm->field(i));
    return x;
}

// A joined text loses its last " | ".
std::string without_last_separator(std::string s) {
    if (!s.empty())
        s.resize(s.size() >= 3 ? s.size() - 3 : 0);
    return s;
}

struct component {
    const char* caption;
    const char* before;
    const char* after;
};
// The component type is the index into this table, so the order of the rows matters.
const std::array<component, 12> components = {{{"", "", ""},
                                               {"奇偶", "jo(", ")"},
                                               {"质合", "zh(", ")"},
                                               {"尾的大小", "dx(", ")"},
                                               {"尾的阴阳", "yy(", ")"},
                                               {"升降", "sj(", ")"},
                                               {"012路", "(", ")%3"},
                                               {"尾的大中小", "dzx(", ")"},
                                               {"邻孤传", "lgc(", ")"},
                                               {"复隔中", "fgz(", ")"},
                                               {"升平降", "spj(", ")"},
                                               {"冷温热", "lwr(", ")"}}};

} // namespace

// Joins numbers that rise by exactly 1 in field order: 3, 4, 7, 9, 10 gives "03,04 | 09,10". A
// lone number is just two characters long, and the size test drops it.
void consecutive_runs_text(std::string& out) {
    std::vector<int32_t> x = current_main_numbers();
    std::string result;
    if (x.empty()) {
        out.clear();
        return;
    }
    std::string run = format_two_digits(x[0]);
    for (size_t i = 1; i < x.size(); ++i) {
        if (int64_t(x[i]) - x[i - 1] == 1) {
            run += "," + format_two_digits(x[i]);
        } else {
            if (run.size() > 2)
                result += run + " | ";
            run = format_two_digits(x[i]);
        }
    }
    // The loop stores a run only when the next number breaks it, so the last run is added here.
    if (x.size() >= 2 && run.size() > 2)
        result += run + " | ";
    out = without_last_separator(result);
}

void neighbour_numbers_text(std::string& out) {
    std::vector<int32_t> current = current_main_numbers();
    int32_t moved = work_dm->move_by(-1);
    std::vector<int32_t> previous = current_main_numbers();
    // Undoes the step really taken: on the first record move_by returns 0, and a fixed step of 1
    // would end on the second draw.
    work_dm->move_by(-moved);
    // One mark per possible number makes the output ascending and free of repeats. With 5 and 10
    // now and 6 and 20 before, only 5 is marked, giving "05,".
    std::vector<bool> marked(size_t(std::max(main_max - main_min + 1, 0)), false);
    for (int32_t x : current)
        for (int32_t p : previous)
            if ((int64_t(x) - p == 1 || p - int64_t(x) == 1) && x >= main_min && x <= main_max)
                marked[size_t(x - main_min)] = true;
    out.clear();
    for (int32_t v = main_min; v <= main_max; ++v)
        if (marked[size_t(v - main_min)])
            out += format_two_digits(v) + ",";
}

void same_tail_groups_text(std::string& out) {
    std::vector<int32_t> x = current_main_numbers();
    std::vector<bool> taken(x.size(), false);
    std::string result;
    // Groups by last digit: 1, 11, 12, 21, 22 gives "01,11,21 | 12,22". taken keeps a number
    // already grouped from opening a group of its own.
    for (size_t c = 0; c + 1 < x.size(); ++c) {
        if (taken[c])
            continue;
        std::string group = format_two_digits(x[c]);
        for (size_t i = c + 1; i < x.size(); ++i)
            if (x[i] % 10 == x[c] % 10) {
                taken[i] = true;
                group += "," + format_two_digits(x[i]);
            }
        if (group.size() > 2)
            result += group + " | ";
    }
    out = without_last_separator(result);
}

int32_t count_substr(const std::string& needle, const std::string& haystack) {
    // An empty needle would match at the same place forever.
    if (needle.empty())
        return 0;
    int32_t n = 0;
    // Matches do not overlap: "aa" occurs once in "aaa".
    for (size_t at = haystack.find(needle); at != std::string::npos;
         at = haystack.find(needle, at + needle.size()))
        ++n;
    return n;
}

// Type 1 turns X into "jo(X)", type 6 into "(X)%3", and type 0 leaves it bare. An unknown type
// leaves out untouched, as in component_caption.
void wrap_component_formula(const std::string& formula, int32_t type, std::string& out) {
    if (type < 0 || type >= int32_t(components.size()))
        return;
    const component& c = components[size_t(type)];
    out = std::string(c.before) + formula + c.after;
}

void component_caption(int32_t type, std::string& out) {
    if (type >= 0 && type < int32_t(components.size()))
        out = components[size_t(type)].caption;
}
