/*
 * Compiles a plan formula into float terms, ranks a value range by the digits those terms give,
 * and scores the resulting plans issue by issue. replay_ssjh drives the work: it moves the cursor
 * of work_dm, has shuffle_by_gs_terms rebuild the sections when a plan is due, and hands them to
 * check_plan_hit for each record but the last. Term evaluation and the hit check both read the
 * record under the cursor, so it must be set before either. An empty handle from
 * compile_ssjh_formula is what later ends a replay with formula_ok false. get_shape_value_names
 * and plan_value_text only turn values into text.
 */
#include "predict/plan_backtest.h"

#include <algorithm>

#include "combination/value_labels.h"
#include "core/convert.h"
#include "core/draw/digit_codes.h"
#include "core/errors.h"
#include "core/globals.h"
#include "core/text/number_text.h"
#include "core/text/text_list.h"
#include "predict/plan_items.h"

namespace {

// The shapes named by a plain table, in the order they are tested after the 单选 and 组选 words.
struct shape_table {
    // Looked for anywhere inside the item type, not compared with the whole of it.
    const char* word;
    std::vector<std::string> names;
    int32_t first_value; // the value of names[0]
};

// A longer word must stand before the words it contains, because the first match wins: "大小单双" also
// contains "单双" and "大小", and "奇偶盘" contains "奇偶".
const std::vector<shape_table>& plain_shapes() {
    static const std::vector<shape_table> tables{
        {"上下盘", {"上盘", "中盘", "下盘"}, 0},
        {"大小单双", {"小单", "小双", "大单", "大双"}, 1},
        {"奇偶盘", {"奇盘", "和盘", "偶盘"}, 0},
        {"奇偶", {"奇", "偶"}, 0},
        {"单双", {"单", "双"}, 0},
        {"质合", {"质", "合"}, 0},
        {"大小", {"大", "小"}, 0},
        {"龙虎", {"龙", "虎", "和"}, 0},
    };
    return tables;
}

// The 单选 and 组选 shape words in their test order.
const std::vector<std::string>& pattern_words() {
    static const std::vector<std::string> words = [] {
        std::vector<std::string> w;
        for (const char* kind : {"单选", "组选"})
            for (const char* shape : {"奇偶", "质合", "大小", "大中小", "012路", "复隔中", "邻孤传", "阴阳",
                                      "升降", "升平降", "上下平", "冷温热"})
                w.push_back(std::string(kind) + shape);
        return w;
    }();
    return words;
}

// The sign does not count, and 0 has one digit; 80 gives 2.
int32_t decimal_digits(int64_t v) {
    int32_t n = 1;
    for (v = v < 0 ? -v : v; v >= 10; v /= 10)
        ++n;
    return n;
}

// The first n entries of a section, n clamped to the section.
size_t plan_size(const std::vector<int32_t>& section, int32_t n) {
    return static_cast<size_t>(std::clamp<int64_t>(n, 0, static_cast<int64_t>(section.size())));
}

// Marks a further section that has no terms. Callers test this before in_plan, which would
// otherwise treat the -1 as an ordinary plan value.
bool absent(const std::vector<int32_t>& section) {
    return section.empty() || section[0] == -1;
}

// A linear search, since the plan need not be sorted; entries ranked after the first n are
// ignored.
bool in_plan(const std::vector<int32_t>& section, int32_t n, int64_t v) {
    const size_t k = plan_size(section, n);
    return std::find(section.begin(), section.begin() + static_cast<ptrdiff_t>(k), v) !=
           section.begin() + static_cast<ptrdiff_t>(k);
}

// The drawn numbers read as the code of a group bet: sorted ascending, one digit each.
int64_t sorted_draw_code(const std::vector<int32_t>& draw) {
    // Sorting makes draws that differ only in order share one code: 7,0,3 becomes 0,3,7 and gives
    // 37, the leading zero being lost in the number.
    std::vector<int32_t> d = draw;
    std::sort(d.begin(), d.end());
    int64_t v = 0;
    for (int32_t x : d)
        v = v * 10 + x;
    return v;
}

// The hit of "任选" 定码 by how many of the N plan numbers were drawn.
bool pick_n_hit(int32_t n, int32_t m) {
    // A complete match hits for every N, so N of 1 or 2, which have no case below, need all their
    // numbers drawn. N = 7 hits with 4 or more drawn, or with none, but not with 1 to 3.
    if (m == n)
        return true;
    switch (n) {
    case 3:
    case 4:
        return m >= 2;
    case 5:
    case 6:
        return m >= 3;
    case 7:
    case 8:
        return m >= 4 || m == 0;
    case 9:
        return m >= 5 || m == 0;
    case 10:
        return m == 0;
    default:
        return false;
    }
}

// "任选一" .. "任选十" as K, else 0.
int32_t pick_k(std::string_view type) {
    static const char* const words[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};
    for (int32_t k = 1; k <= 10; ++k)
        if (type == std::string("任选") + words[k - 1])
            return k;
    return 0;
}

} // namespace

ssjh_terms compile_ssjh_formula(std::string_view text) {
    ssjh_terms t;
    const std::vector<std::string> sections = split_delimited(text, '~');
    t.section_count = static_cast<int32_t>(sections.size());
    for (size_t s = 0; s < sections.size() && s < t.sections.size(); ++s) {
        int32_t i = 0;
        for (const std::string& term : split_delimited(sections[s], '$')) {
            tbfloat_handle tree;
            if (i++ < SSJH_TERM_CAPACITY) {
                // A term that fails to convert leaves its handle empty and is still pushed, so the
                // failure keeps its place in the section and is noticed when the ranking reaches
                // it. Other exceptions pass through to the caller.
                try {
                    tree = parse_float_formula(term);
                } catch (const convert_error&) {
                } catch (const range_error&) {
                }
            }
            t.sections[s].push_back(std::move(tree));
        }
    }
    return t;
}

std::string float_text_digits(double v) {
    std::string g;
    for (char c : float_to_str(v))
        if (c >= '0' && c <= '9')
            g += c;
    return g;
}

bool shuffle_by_gs_terms(const std::vector<tbfloat_handle>& terms, int32_t from, int32_t to,
                         std::vector<int32_t>& result) {
    const int64_t n = int64_t(to) - from + 1;
    // The result may still hold the previous plan's ranking, so the identity is rebuilt in full;
    // each ranking then depends only on the terms and the range.
    result.resize(static_cast<size_t>(std::max<int64_t>(n, 0)));
    for (int64_t k = 0; k < n; ++k)
        result[static_cast<size_t>(k)] = static_cast<int32_t>(from + k);
    // An empty range has nothing to exchange and would make the modulo below divide by zero; the
    // answer then only tells whether all terms compiled.
    if (n <= 0)
        return std::all_of(terms.begin(), terms.end(), [](const tbfloat_handle& t) { return bool(t); });
    const size_t w = static_cast<size_t>(decimal_digits(to));
    // Runs on across the terms and wraps at n, so a later term continues where the one before it
    // stopped.
    int64_t i = 0;
    for (const tbfloat_handle& term : terms) {
        if (!term)
            return false;
        const std::string g = float_text_digits(term->evaluate());
        // With the range 0..9 (w = 1) and the digits 0583, the chunks are 0, 5 and 8. Entry 0
        // swaps with itself, entry 5 with entry 1 and entry 8 with entry 2, giving
        // 0,5,8,3,4,1,6,7,2,9. A final chunk may be shorter than w.
        for (size_t start = 0; start + 1 < g.size(); start += w) {
            int64_t chunk = 0;
            for (size_t c = start; c < start + w && c < g.size(); ++c)
                chunk = chunk * 10 + (g[c] - '0');
            std::swap(result[static_cast<size_t>(chunk % n)], result[static_cast<size_t>(i)]);
            i = (i + 1) % n;
        }
    }
    return true;
}

plan_hit check_plan_hit(const ssjh_plan_setup& setup, const ssjh_plan_values& values) {
    const t_s_dm& dm = *work_dm;
    std::vector<int32_t> draw;
    for (int32_t i = 1; i <= main_count; ++i)
        draw.push_back(dm.field(i));
    const int32_t n = setup.hmgs;
    const std::vector<int32_t>&p1 = values[0], &p2 = values[1], &p3 = values[2];
    // Counts drawn positions, not distinct values: a draw of 3,3,5 against a plan holding 3 and 5
    // gives 3.
    int32_t m = 0;
    for (int32_t d : draw)
        m += in_plan(p1, n, d) ? 1 : 0;
    const bool keep = setup.style == 0;
    const std::string& type = setup.item_type;
    // Tests the plan against a value derived from each drawn number; for the tail types 17 counts
    // as 7.
    const auto any_drawn = [&](auto value_of) {
        return std::any_of(draw.begin(), draw.end(), [&](int32_t d) { return in_plan(p1, n, value_of(d)); });
    };
    const auto position = [&](int32_t p) { return dm.field(p); };
    if (type == "不定位胆码")
        return {m > 0, 0};
    if (type == "不定位杀码")
        return {m == 0, 0};
    if (type == "尾胆")
        return {any_drawn([](int32_t d) { return d % 10; }), 0};
    if (type == "杀尾")
        return {!any_drawn([](int32_t d) { return d % 10; }), 0};
    if (type == "任选")
        return keep ? plan_hit{pick_n_hit(n, m), m} : plan_hit{m == 0, 0};
    // The kill style ignores k and needs none of the plan's numbers drawn.
    if (const int32_t k = pick_k(type))
        return {keep ? m >= k : m == 0, 0};
    if (type == "组选复式") {
        if (!keep)
            return {m == 0, 0};
        // With five drawn numbers, a plan of 3 hits when all 3 are drawn, while a plan of 8 must
        // contain all 5.
        if (setup.lotto_type)
            return {(n < main_count && m == n) || m == main_count, 0};
        return {m == static_cast<int32_t>(draw.size()), 0};
    }
    if (type == "直选复式") {
        const bool first = in_plan(p1, n, position(1));
        if (keep)
            return {first && !absent(p2) && in_plan(p2, n, position(2)) && !absent(p3) &&
                        in_plan(p3, n, position(3)),
                    0};
        return {!(first && (absent(p2) || in_plan(p2, n, position(2))) && !absent(p3) &&
                  in_plan(p3, n, position(3))),
                0};
    }
    struct pair_type {
        const char* word;
        int32_t a, b; // the two positions
    };
    static constexpr pair_type pair_types[] = {
        {"百十位复式", 1, 2}, {"十个位复式", 2, 3}, {"百个位复式", 1, 3}};
    for (const auto& [word, a, b] : pair_types)
        if (type == word) {
            const bool both = in_plan(p1, n, position(a)) && !absent(p2) && in_plan(p2, n, position(b));
            return {keep ? both : !both, 0};
        }
    // "不定位两码合差" sets both flags, so a pair may match by either rule: 7 and 8 match a plan holding
    // 5 (the last digit of 15) or 1 (the difference).
    const bool sums = type == "不定位两码合差" || type == "不定位两码合值";
    const bool differences = type == "不定位两码合差" || type == "不定位两码差值";
    if (sums || differences) {
        bool found = false;
        for (size_t i = 0; i < draw.size() && !found; ++i)
            for (size_t j = i + 1; j < draw.size() && !found; ++j)
                found = (sums && in_plan(p1, n, (int64_t(draw[i]) + draw[j]) % 10)) ||
                        (differences && in_plan(p1, n, std::abs(int64_t(draw[i]) - draw[j])));
        return {keep ? found : !found, 0};
    }
    std::optional<int64_t> value;
    // The draw in its own order as one decimal number: 3,0,7 gives 307.
    if (type == "单选大底") {
        int64_t v = 0;
        for (int32_t d : draw)
            v = v * 10 + d;
        value = v;
    } else if (type == "组选大底")
        value = sorted_draw_code(draw);
    else if (is_indicator_item(type)) {
        // Returns before the style is applied below; going on without a value would let a kill
        // plan count as right on every issue. An unknown type ends the same way.
        if (!setup.indicator)
            return {false, 0};
        value = setup.indicator->evaluate();
    } else
        return {false, 0};
    const bool found = in_plan(p1, n, *value);
    return {keep ? found : !found, 0};
}

std::optional<std::vector<std::string>> get_shape_value_names(std::string_view item_type, int32_t from,
                                                              int32_t to) {
    std::function<std::string(int32_t)> name_of;
    // These words are tried before the plain tables because they contain them: "单选大小" would
    // otherwise match the plain "大小".
    for (const std::string& word : pattern_words())
        if (item_type.find(word) != std::string_view::npos) {
            const int32_t positions = main_count == 2 ? 2 : 3;
            name_of = [word, positions](int32_t v) { return pattern_text(word, v, positions); };
            break;
        }
    if (!name_of)
        for (const shape_table& t : plain_shapes())
            if (item_type.find(t.word) != std::string_view::npos) {
                // The reference stays valid after the loop because the tables are static.
                name_of = [&t](int32_t v) {
                    // For "大小单双" the values start at 1, so 3 is index 2, "大单"; 0 falls outside and
                    // yields an empty string, which is later replaced by the number.
                    const int64_t i = int64_t(v) - t.first_value;
                    return i >= 0 && i < static_cast<int64_t>(t.names.size())
                               ? t.names[static_cast<size_t>(i)]
                               : std::string();
                };
                break;
            }
    if (!name_of)
        return std::nullopt;
    std::vector<std::string> names;
    // The 64-bit counter lets the loop end even when to is the largest int32_t.
    for (int64_t v = from; v <= to; ++v) {
        std::string name = name_of(static_cast<int32_t>(v));
        names.push_back(name.empty() ? std::to_string(v) : std::move(name));
    }
    return names;
}

std::string plan_value_text(const ssjh_plan_setup& setup, const ssjh_plan_values& values,
                            const std::optional<std::vector<std::string>>& names) {
    const bool indicator = is_indicator_item(setup.item_type);
    // For "组选大底" the range bound applies before the entries become codes, so its digits do not
    // give the code width. With three drawn numbers the code 37 is shown as 037.
    const int32_t width = setup.item_type == "组选大底" ? main_count : decimal_digits(setup.to);
    std::string text;
    for (size_t s = 0; s < values.size(); ++s) {
        const std::vector<int32_t>& section = values[s];
        if (s > 0) {
            if (absent(section))
                continue;
            text += "-";
        }
        const size_t k = plan_size(section, setup.hmgs);
        for (size_t i = 0; i < k; ++i) {
            const int32_t v = section[i];
            if (i > 0)
                text += ",";
            // Names are indexed from setup.from, so they must have been made for the same range; a
            // value beyond the list falls back to its number.
            if (!indicator)
                text += pad_text(std::to_string(v), "0", width, false);
            else if (s == 0 && names && v >= setup.from &&
                     int64_t(v) - setup.from < static_cast<int64_t>(names->size()))
                text += (*names)[static_cast<size_t>(v - setup.from)];
            else
                text += std::to_string(v);
        }
    }
    return text;
}

ssjh_replay replay_ssjh(const ssjh_plan_setup& setup, const ssjh_terms& terms, int32_t start_record,
                        const std::function<void(const ssjh_plan_event&, const ssjh_plan_values&)>& on_plan) {
    t_s_dm& dm = *work_dm;
    ssjh_replay r;
    ssjh_counters& c = r.counters;
    const int32_t last = dm.record_count();
    // Set at the start and after each finished plan, so the next plan is formed at the following
    // record and plans never overlap.
    bool due = true;
    int32_t k = 0;
    int64_t start_period = 0;
    for (int32_t rec = std::max(start_record, 1); rec <= last; ++rec, ++k) {
        dm.set_rec_no(rec);
        if (due) {
            due = false;
            k = 1;
            start_period = dm.field(0);
            for (size_t s = 0; s < terms.sections.size(); ++s) {
                std::vector<int32_t>& section = r.values[s];
                if (s > 0 && terms.sections[s].empty()) {
                    section.assign(1, -1);
                    continue;
                }
                // On failure the counters of the plans finished so far are kept, while the values
                // may be only partly rebuilt.
                if (!shuffle_by_gs_terms(terms.sections[s], setup.from, setup.to, section)) {
                    r.formula_ok = false;
                    return r;
                }
                // The conversion comes before the sort so that the codes themselves are put in
                // order, and check_plan_hit compares codes with codes.
                if (s == 0 && setup.item_type == "组选大底")
                    list_sorted_digit_codes(section);
                // Only the first N entries are sorted; sorting the whole section would change
                // which values belong to the plan.
                if (setup.sort)
                    std::sort(section.begin(),
                              section.begin() + static_cast<ptrdiff_t>(plan_size(section, setup.hmgs)));
            }
        }
        const int64_t planned_end = start_period + setup.cycle - 1;
        // The last record is not scored: it only reports the running plan. At issue 2 of a cycle
        // of 5, four issues are left, this one included.
        if (rec == last) {
            r.issues_left = setup.cycle - k + 1;
            if (on_plan)
                on_plan({plan_outcome::running, start_period, planned_end, k, 0, rec}, r.values);
            return r;
        }
        const plan_hit h = check_plan_hit(setup, r.values);
        if (h.hit) {
            // The record at which the cycle would have ended: a hit at record 100 on issue 2 of 5
            // gives 103. If the table reaches that far, its period number is reported, otherwise
            // the one computed from the start period.
            const int64_t ahead = int64_t(rec) + setup.cycle - k;
            const int64_t end =
                ahead <= last && ahead >= 1 ? dm.record(static_cast<int32_t>(ahead)).fields[0] : planned_end;
            if (on_plan)
                on_plan({plan_outcome::hit, start_period, end, k, h.count, rec}, r.values);
            ++c.plans;
            // The run is incremented before the comparison, so this plan counts towards the
            // longest.
            c.longest_right = std::max(c.longest_right, ++c.right_run);
            c.error_run = 0;
            due = true;
        } else if (k >= setup.cycle) {
            if (on_plan)
                on_plan({plan_outcome::miss, start_period, dm.field(0), k, h.count, rec}, r.values);
            ++c.plans;
            ++c.errors;
            c.longest_error = std::max(c.longest_error, ++c.error_run);
            c.right_run = 0;
            due = true;
        }
    }
    return r;
}
