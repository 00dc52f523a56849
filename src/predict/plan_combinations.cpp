/*
 * Turns a running plan into the number combinations that satisfy it, and converts such lists for
 * display. A plan item becomes a formula plus its allowed results; the formula is compiled, and
 * candidates built recursively in one byte stack are kept when its result on them is allowed. The
 * resulting texts can then be laid out in lines, read back, sorted, permuted or subtracted.
 * Generation relies on the global main_min, main_max and main_count, and the permutation step
 * works through the shared perm_rows and perm_count.
 */
#include "predict/plan_combinations.h"

#include <algorithm>
#include <array>
#include <unordered_set>

#include "combination/filter_kernel.h"
#include "combination/result_ops.h"
#include "core/convert.h"
#include "core/draw/digit_codes.h"
#include "core/globals.h"
#include "core/text/number_text.h"
#include "core/text/text_list.h"
#include "formula/compile/compiler.h"
#include "formula/tree/tree_routines.h"
#include "predict/plan_conditions.h"
#include "predict/plan_items.h"

namespace {

const char* const CODE_ERROR = "指标代码有误！";

// ",v" for each of the first n entries of a present section.
std::string value_list(const std::vector<int32_t>& section, int32_t n) {
    std::string s;
    if (section.empty() || section[0] < 0)
        return s;
    for (int64_t i = 0; i < n && i < std::ssize(section); ++i)
        s += "," + std::to_string(section[size_t(i)]);
    return s;
}

// The list brings its own leading comma, so "z_num1" with ",3,5" gives "(in(z_num1,3,5)=1)".
std::string in_list(const std::string& what, const std::string& list) {
    return "(in(" + what + list + ")=1)";
}

// The candidate numbers in bytes 1..main_count, byte 0 their count, as the virtual row takes them.
using enum_stack = std::array<uint8_t, 21>;

// Decides whether a candidate meets the condition. It keeps a reference to the tree, so the tree
// must outlive the test; an empty allowed list sets all, which passes a candidate without
// evaluating the formula.
class candidate_test {
public:
    candidate_test(tbtreenode& tree, const std::vector<int32_t>& allowed)
        : tree(tree), all(allowed.empty()), allowed(allowed) {}
    bool passes(const enum_stack& stack) const {
        // evaluate() takes no argument, so the candidate reaches the tree through this row: it has
        // to be built first and stay alive until the result is there, although nothing names it
        // again.
        const virtual_row row(stack.data(), main_count);
        return all || allowed.contains(tree.evaluate());
    }

private:
    tbtreenode& tree;
    bool all;
    value_set allowed;
};

// Decides whether depth + 1 joins the set, trying with it before without it, which yields the
// lexicographic order: for 0..9 and three numbers, 012 comes first, then 013. Numbers are taken in
// rising order, so no set appears twice.
void list_sorted(const candidate_test& test, enum_stack& stack, int32_t depth, int32_t top, bool lotto,
                 std::vector<std::string>& out) {
    const int32_t c = stack[0];
    // Gives up when even taking all remaining numbers could not fill the set: top 9, depth 8 and
    // one number chosen reach at most 2 of 3.
    if ((top - depth) + c < main_count)
        return;
    if (c == main_count) {
        if (test.passes(stack))
            out.push_back(zh_text({stack.begin() + 1, stack.begin() + 1 + c}, lotto));
        return;
    }
    if (depth == top)
        return;
    stack[0] = static_cast<uint8_t>(c + 1);
    stack[size_t(c) + 1] = static_cast<uint8_t>(depth + 1);
    list_sorted(test, stack, depth + 1, top, lotto, out);
    // Undoes the choice by lowering the count; the byte left behind lies outside the counted part
    // and is overwritten by the next number taken.
    stack[0] = static_cast<uint8_t>(c);
    list_sorted(test, stack, depth + 1, top, lotto, out);
}

// Fills the positions from 1 on with the unused numbers in rising order, so 0..9 over three
// positions makes 10 * 9 * 8 = 720 candidates. The caller limits main_count because the work
// multiplies with each position.
void list_ordered(const candidate_test& test, enum_stack& stack, int32_t position, bool lotto,
                  std::vector<std::string>& out) {
    if (position > main_count) {
        if (test.passes(stack))
            out.push_back(zh_text({stack.begin() + 1, stack.begin() + 1 + main_count}, lotto));
        return;
    }
    for (int32_t v = main_min; v <= main_max; ++v) {
        if (std::find(stack.begin() + 1, stack.begin() + position, v) != stack.begin() + position)
            continue;
        stack[size_t(position)] = static_cast<uint8_t>(v);
        list_ordered(test, stack, position + 1, lotto, out);
    }
}

} // namespace

bool plan_pane_applies(bool lotto, int32_t count, int32_t max, bool sorted_play, bool getzh) {
    if (lotto)
        return getzh && count <= 5 && max <= 15 && (sorted_play || count <= 3);
    return count <= 3;
}

// The order of the tests matters: the 任选 test searches the whole type, so it also catches an
// indicator item holding that word before the blank is looked for.
plan_zh_condition build_zh_condition(std::string_view type, int32_t style, int32_t n,
                                     const ssjh_plan_values& values) {
    const bool keep = style == 0;
    const std::string l1 = value_list(values[0], n);
    const std::string l2 = value_list(values[1], n);
    const std::string l3 = value_list(values[2], n);
    // Style picks the accepted result, 1 to keep and 0 to drop. With 3 and 7 in section 1, keeping
    // gives "e_hmzh(0,3,7)>0" with 1 allowed, dropping gives "e_hmzh(0,3,7)" with 0 allowed.
    const std::vector<int32_t> met{keep ? 1 : 0};
    plan_zh_condition c;
    if (type == "不定位胆码" || type == "不定位杀码") {
        c = {"e_hmzh(0" + l1 + ")" + (keep ? ">0" : ""), met, {}};
    } else if (type == "尾胆" || type == "杀尾") {
        c = {"e_whzh(0,0" + l1 + ")" + (keep ? ">0" : ""), met, {}};
    } else if (type == "组选复式" || type.find("任选") != std::string_view::npos) {
        // The target cannot exceed the size of a combination: with main_count 3, N = 2 asks for
        // "=2" and N = 5 for "=3".
        c = {"e_hmzh(0" + l1 + ")=" + std::to_string(std::min(n, main_count)), met, {}};
    } else if (type == "直选复式") {
        c = {in_list("z_num1", l1) + "&" + in_list("z_num2", l2) + "&" + in_list("z_num3", l3), met, {}};
    } else if (type == "百十位复式" || type == "十个位复式" || type == "百个位复式") {
        const std::string p = type == "十个位复式" ? "z_num2" : "z_num1";
        const std::string q = type == "百十位复式" ? "z_num2" : "z_num3";
        c = {in_list(p, l1) + "&" + in_list(q, l2), met, {}};
    } else if (type == "不定位两码合值" || type == "不定位两码差值" || type == "不定位两码合差") {
        const std::string sums = in_list("(z_num1+z_num2)%10", l1) + "#" + in_list("(z_num2+z_num3)%10", l1) +
                                 "#" + in_list("(z_num1+z_num3)%10", l1);
        const std::string diffs = in_list("abs(z_num1-z_num2)", l1) + "#" +
                                  in_list("abs(z_num2-z_num3)", l1) + "#" + in_list("abs(z_num1-z_num3)", l1);
        c = {type == "不定位两码合值"   ? sums
             : type == "不定位两码差值" ? diffs
                                        : sums + "#" + diffs,
             met,
             {}};
    } else if (type == "单选大底" || type == "组选大底") {
        // Section 1 holds the whole range, so 杀码 keeps the rest of it whatever the digit count.
        c.formula = type == "单选大底" ? "z_dxhm" : "z_zxhm";
        c.allowed = keep ? plan_section_entries(values[0], 0, n - 1)
                         : plan_section_entries(values[0], n, std::ssize(values[0]) - 1);
    } else {
        const size_t blank = type.find(' ');
        if (blank == std::string_view::npos)
            return {{}, {}, CODE_ERROR};
        c.formula = std::string(trim_text(type.substr(blank + 1)));
        // Compiled here to reject bad code and to measure its range; the condition carries the
        // formula as text, and gen_prediction_zh compiles it again.
        tbtree_handle code = compile_or_empty(c.formula);
        if (!code)
            return {{}, {}, CODE_ERROR};
        if (keep) {
            c.allowed = plan_section_entries(values[0], 0, n - 1);
        } else {
            const formula_range r = formula_min_max(*code, 1, work_dm->record_count());
            // Results from min to max are max - min + 1 values, so the last index is max - min: 3
            // to 10 ends at index 7. Widening before the subtraction keeps a large span from
            // overflowing.
            c.allowed = plan_section_entries(values[0], n, int64_t(r.max) - r.min);
        }
    }
    return c;
}

plan_zh_list gen_prediction_zh(const plan_zh_condition& condition, bool sorted_play, bool lotto) {
    plan_zh_list out;
    const tbtree_handle tree = compile_or_empty(condition.formula);
    if (!tree) {
        out.error = CODE_ERROR;
        return out;
    }
    const candidate_test test(*tree, condition.allowed);
    enum_stack stack{};
    // list_sorted considers depth + 1 next, so starting at main_min - 1 makes main_min the first
    // number tried.
    if (sorted_play)
        list_sorted(test, stack, main_min - 1, main_max, lotto, out.combinations);
    else if (main_count >= 1 && main_count <= 5)
        list_ordered(test, stack, 1, lotto, out.combinations);
    return out;
}

std::string zh_text(const std::vector<int32_t>& numbers, bool lotto) {
    std::string s;
    for (int32_t v : numbers) {
        if (lotto && !s.empty())
            s += ' ';
        s += lotto ? format_two_digits(v) : std::to_string(v);
    }
    return s;
}

std::vector<int32_t> zh_numbers(std::string_view text, bool lotto) {
    std::vector<int32_t> v;
    if (!lotto) {
        for (char c : text)
            if (c >= '0' && c <= '9')
                v.push_back(c - '0');
        return v;
    }
    for (const std::string& piece : split_delimited(text, ' '))
        if (const std::optional<int32_t> x = try_str_to_int(piece))
            v.push_back(*x);
    return v;
}

plan_pane_text show_zh_list(const std::vector<std::string>& combinations, bool lotto, int32_t per_row) {
    plan_pane_text pane;
    per_row = std::max(per_row, 1);
    std::string line;
    for (const std::string& text : combinations) {
        if (lotto) {
            if (!text.empty()) {
                pane.lines.push_back(text);
                ++pane.count;
            }
            continue;
        }
        // A full line is closed when the next combination arrives, so the last line is left to the
        // code after the loop and an exact multiple leaves no empty line. With per_row 2, five
        // combinations give lines of 2, 2 and 1.
        if (pane.count > 0 && pane.count % per_row == 0) {
            pane.lines.emplace_back(trim_text(line));
            line.clear();
        }
        line += text + " ";
        ++pane.count;
    }
    if (!lotto && pane.count > 0)
        pane.lines.emplace_back(trim_text(line));
    return pane;
}

std::string zh_count_caption(int32_t count) {
    return "计划组号：" + std::to_string(count) + "注";
}

std::vector<std::string> parse_zh_list(const std::vector<std::string>& lines, bool lotto) {
    if (lotto)
        return removal_list_entries(lines, main_count);
    std::vector<std::string> out;
    // At least 1, since a step of 0 would keep the cutting loop from advancing.
    const size_t width = static_cast<size_t>(std::max(main_count, 1));
    for (const std::string& line : lines) {
        std::string piece;
        // With width 3, "1234567" gives "123" and "456" and loses the 7; clearing the piece keeps
        // that rest from joining the next one.
        const auto flush = [&] {
            for (size_t at = 0; at + width <= piece.size(); at += width)
                out.push_back(piece.substr(at, width));
            piece.clear();
        };
        for (char c : line) {
            if (c >= '0' && c <= '9')
                piece += c;
            else if (c == ' ' || c == '\t')
                flush();
        }
        flush();
    }
    return out;
}

std::vector<std::string> zh_direct_to_group(const std::vector<std::string>& combinations, bool lotto) {
    std::vector<std::string> out;
    std::unordered_set<std::string> seen;
    for (const std::string& text : combinations) {
        std::vector<int32_t> v = zh_numbers(text, lotto);
        std::sort(v.begin(), v.end());
        std::string sorted = zh_text(v, lotto);
        // Insertion fails for a set already seen, so the first copy fixes the place in the list:
        // "530", "112", "305" give "035", "112".
        if (seen.insert(sorted).second)
            out.push_back(std::move(sorted));
    }
    return out;
}

std::vector<std::string> zh_group_to_direct(const std::vector<std::string>& combinations, bool lotto) {
    std::vector<std::string> out;
    // The permutations are exchanged through shared storage, so room is made first; the guard
    // below releases it on every way out, an exception included.
    perm_rows.assign(5040, perm_row{});
    struct emptied {
        ~emptied() {
            perm_rows.clear();
            perm_rows.shrink_to_fit();
        }
    } guard;
    for (const std::string& text : combinations) {
        std::vector<int32_t> v = zh_numbers(text, lotto);
        // Result rows are read as main_count numbers wide, so a text with another number of
        // entries is passed on unchanged.
        if (std::ssize(v) != main_count) {
            out.push_back(text);
            continue;
        }
        v.insert(v.begin(), 0);
        list_permutations(v);
        for (int32_t r = 0; r < perm_count; ++r) {
            const perm_row& row = perm_rows[size_t(r)];
            out.push_back(zh_text({row.begin() + 1, row.begin() + 1 + main_count}, lotto));
        }
    }
    return out;
}

std::vector<std::string> zh_remove(const std::vector<std::string>& combinations,
                                   const std::vector<std::string>& removed) {
    // Texts are compared exactly, so both lists need the same form: "3 11" does not remove "03
    // 11".
    const std::unordered_set<std::string> gone(removed.begin(), removed.end());
    std::vector<std::string> out;
    for (const std::string& text : combinations)
        if (!gone.contains(text))
            out.push_back(text);
    return out;
}
