/*
 * Turns indicator lines into new caption-and-formula texts, either by wrapping one formula in a
 * table of prefixes and suffixes or by joining randomly picked formulas into one combine call, and
 * separately writes random number-group calls that need no source. Picked group entries come out
 * in the same caption, four blanks, formula layout that the splitter reads, so they can be fed
 * back in as source lines. The wrapping and combining methods both split their source first, so
 * blank lines neither yield output nor count as available indicators. Nothing is kept between
 * calls except the state of the shared random source, so the order of draws decides the result for
 * a given seed.
 */
#include "predict/derived_indicators.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "core/errors.h"
#include "core/random_source.h"
#include "core/text/text_list.h"
#include "core/zb_collect.h"
#include "formula/functions/combine_features.h"

namespace {

constexpr const char* FOUR_BLANKS = "    ";

// A null infix is what marks a rule without N, and it switches the caption as well as the formula.
// With N = 30, caption A and formula f, the yl row gives "A的30期遗漏" and "ylz_limit(f,30)", while
// the ws row gives "A的尾数" and "f%10".
struct wrap_rule {
    zbps_wrap box;
    // Formula: prefix + f + infix + N + suffix when the rule uses N, else prefix + f + suffix.
    const char* prefix;
    const char* infix; // nullptr: no N
    const char* suffix;
    // Caption: c + before + N + after when the rule uses N, else c + before.
    const char* before;
    const char* after;
};

// One row per box of 常规法, in box order.
constexpr std::array<wrap_rule, ZBPS_WRAP_COUNT - 1> wrap_rules{{
    {zbps_wrap::zf, "zf(", nullptr, ")", "的振幅", ""},
    {zbps_wrap::yl, "ylz_limit(", ",", ")", "的", "期遗漏"},
    {zbps_wrap::ylzf, "zf(ylz_limit(", ",", "))", "的", "期遗漏振幅"},
    {zbps_wrap::zfyl, "ylz_limit(zf(", "),", ")", "的振幅的", "期遗漏"},
    {zbps_wrap::ws, "", nullptr, "%10", "的尾数", ""},
    {zbps_wrap::zfws, "zf(", nullptr, ")%10", "的振幅尾数", ""},
    {zbps_wrap::ylws, "ylz_limit(", ",", ")%10", "的", "期遗漏的尾数"},
    {zbps_wrap::ylzfws, "zf(ylz_limit(", ",", "))%10", "的", "期遗漏振幅的尾数"},
    {zbps_wrap::zfylws, "ylz_limit(zf(", "),", ")%10", "的振幅的", "期遗漏的尾数"},
    {zbps_wrap::wszf, "zf(", nullptr, "%10)", "的尾数振幅", ""},
    {zbps_wrap::wsyl, "ylz_limit(", "%10,", ")", "的尾数的", "期遗漏"},
    {zbps_wrap::wsylzf, "zf(ylz_limit(", "%10,", "))", "的尾数的", "期遗漏振幅"},
    {zbps_wrap::wszfyl, "ylz_limit(zf(", "%10),", ")", "的尾数振幅的", "期遗漏"},
}};

// Ticks are looked up by the box value while output follows table order, so a row inserted in the
// wrong place would break the promised box order. The check fails the build in that case, and also
// when codepc, which has no row, stops being the last box.
constexpr bool rules_in_box_order() {
    for (size_t i = 0; i < wrap_rules.size(); ++i)
        if (static_cast<size_t>(wrap_rules[i].box) != i)
            return false;
    return static_cast<int32_t>(zbps_wrap::codepc) == ZBPS_WRAP_COUNT - 1;
}
static_assert(rules_in_box_order(), "one wrapping rule per box, in box order, 代码拼凑 last");

} // namespace

indicator_line split_indicator_line(std::string_view line) {
    const std::string_view text = trim_text(line);
    // Only the first blank separates, so blanks inside the formula survive: "A    f + 1" becomes
    // caption "A" and formula "f + 1". The second trim drops the rest of the separating blanks.
    const size_t blank = text.find(' ');
    if (blank == std::string_view::npos)
        return {std::string(text), std::string(text)};
    return {std::string(text.substr(0, blank)), std::string(trim_text(text.substr(blank + 1)))};
}

std::vector<indicator_line> split_source_lines(const std::vector<std::string>& lines) {
    std::vector<indicator_line> out;
    for (const std::string& line : lines)
        if (!trim_text(line).empty())
            out.push_back(split_indicator_line(line));
    return out;
}

namespace {

// System groups first, then custom ones: the picker's positions.
template <typename Visit> void each_group(const tzbcollect& collect, Visit visit) {
    for (const tzbcollect_node& group : collect.sys_groups)
        visit(group);
    for (const tzbcollect_node& group : collect.self_groups)
        visit(group);
}

} // namespace

std::vector<std::string> zb_group_captions(const tzbcollect& collect) {
    std::vector<std::string> out;
    each_group(collect, [&](const tzbcollect_node& group) { out.push_back(group.caption); });
    return out;
}

std::vector<std::string> zb_group_lines(const tzbcollect& collect, const std::vector<bool>& ticked) {
    std::vector<std::string> out;
    // One position runs on across system and custom groups, matching the order of
    // zb_group_captions: with 5 system groups, tick 5 is the first custom group. Groups beyond the
    // end of a shorter tick list count as unticked.
    size_t position = 0;
    each_group(collect, [&](const tzbcollect_node& group) {
        if (position < ticked.size() && ticked[position])
            for (const tzbcollect_node_data_type& entry : group.items)
                out.push_back(entry.name + FOUR_BLANKS + entry.code);
        ++position;
    });
    return out;
}

std::vector<std::string> zbps_regular(const std::vector<std::string>& source,
                                      const zbps_regular_options& options) {
    const std::string n = std::to_string(options.limit);
    const std::string front(trim_text(options.code_front));
    const std::string back(trim_text(options.code_back));
    std::vector<std::string> out;
    for (const indicator_line& line : split_source_lines(source)) {
        for (const wrap_rule& rule : wrap_rules) {
            if (!options.ticked[static_cast<size_t>(rule.box)])
                continue;
            std::string g = rule.prefix + line.formula;
            std::string name = line.caption + rule.before;
            if (rule.infix != nullptr) {
                g += rule.infix + n;
                name += n + rule.after;
            }
            g += rule.suffix;
            out.push_back(name + FOUR_BLANKS + g);
        }
        // This box has no table row because its text comes from the options. It is handled after
        // the loop, which keeps it last for each source line, and the assembled formula serves as
        // its own caption.
        if (options.ticked[static_cast<size_t>(zbps_wrap::codepc)]) {
            const std::string g = front + line.formula + back;
            out.push_back("拼凑指标:" + g + FOUR_BLANKS + g);
        }
    }
    return out;
}

std::vector<std::string> zbps_combine(const std::vector<std::string>& source,
                                      const zbps_combine_options& options) {
    const std::vector<indicator_line> lines = split_source_lines(source);
    const int32_t available = static_cast<int32_t>(lines.size());
    // This has to be checked before any picking: the loop below rejects repeats, so asking for
    // more distinct lines than exist would never end.
    if (available < options.indicator_count)
        throw engine_error("组合中设定的指标个数不能大于可用指标个数。");
    // A negative count acts as zero. Nothing is then picked, so an empty source never reaches the
    // index draw with its upper bound of -1.
    const int32_t k = std::max(options.indicator_count, 0);
    std::vector<std::string> out;
    for (int32_t made = 0; made < options.line_count; ++made) {
        std::vector<int32_t> picked;
        // Draws again on a repeat, so the k indexes differ and stay in the order drawn. The number
        // of random values used per line therefore varies.
        while (static_cast<int32_t>(picked.size()) < k) {
            const int32_t index = random_between(0, available - 1);
            if (std::find(picked.begin(), picked.end(), index) == picked.end())
                picked.push_back(index);
        }
        // A random feature is drawn once per output line, after its indexes. A fixed one is
        // clamped because it indexes the caption array and is also written into the formula as its
        // last argument.
        const int32_t t = options.random_feature ? random_between(0, COMBINE_FEATURE_COUNT - 1)
                                                 : std::clamp(options.feature, 0, COMBINE_FEATURE_COUNT - 1);
        std::string formulas;
        std::string names;
        for (const int32_t index : picked) {
            std::string f = lines[static_cast<size_t>(index)].formula;
            std::string c = lines[static_cast<size_t>(index)].caption;
            if (options.tail) {
                // The parentheses make the remainder apply to the whole formula: "a+b" becomes
                // "(a+b)%10", not a plus the last digit of b.
                f = "(" + f + ")%10";
                c += "的尾";
            }
            formulas += f + ",";
            names += c + ",";
        }
        // The formula list keeps its trailing comma because the feature number follows it, as in
        // "combine(f1,f2,5)". The caption list has nothing after it and drops the comma, unless no
        // line was picked and there is none to drop.
        if (!names.empty())
            names.pop_back();
        out.push_back(names + "的组合的" + combine_feature_captions[static_cast<size_t>(t)] + FOUR_BLANKS +
                      "combine(" + formulas + std::to_string(t) + ")");
    }
    return out;
}

std::vector<std::string> zbps_number_groups(int32_t count, int32_t from, int32_t to, int32_t main_min,
                                            int32_t main_max) {
    if (from > to)
        std::swap(from, to);
    // An inverted range gives size 0 instead of a negative vector length, and each line then
    // becomes "e_hmzh(0)".
    const int32_t size = std::max(main_max - main_min + 1, 0);
    std::vector<std::string> out;
    for (int32_t made = 0; made < count; ++made) {
        // Swapped bounds keep to - from at zero or above. The clamp keeps the first k entries
        // within the shuffled list: with from 30, to 40 and 33 numbers, a draw of 38 gives 33.
        const int32_t k = std::clamp(from + random_between(0, to - from), 0, size);
        std::vector<int32_t> numbers(static_cast<size_t>(size));
        std::iota(numbers.begin(), numbers.end(), main_min);
        // Position s trades with one of main_min..s, itself included, so a number may stay put.
        for (int32_t s = 0; s < size; ++s)
            std::swap(numbers[static_cast<size_t>(s)], numbers[static_cast<size_t>(random_between(0, s))]);
        // The leading 0 is a fixed first argument, so each number can bring its own comma. Taking
        // a prefix of a permutation guarantees that the numbers differ.
        std::string line = "e_hmzh(0";
        for (int32_t i = 0; i < k; ++i)
            line += "," + std::to_string(numbers[static_cast<size_t>(i)]);
        out.push_back(line + ")");
    }
    return out;
}
