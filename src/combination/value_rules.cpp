/*
 * Turns typed text or a pair of bounds into value lists, and filters a range of values through the
 * rules set in a dialog. Both filters, apply_picker_rules and apply_tile_rules, require a value to
 * pass every rule that is on, and both stop with a message when a checked rule lacks a bound.
 * Refusals the user can correct come back as message texts in the result, while text that is not a
 * number raises an error from the conversion. Counts and differences are taken in 64 bits, so
 * extreme bounds do not overflow.
 */
#include "combination/value_rules.h"

#include <algorithm>
#include <cstdlib>

#include "core/convert.h"
#include "core/text/text_list.h"
#include "formula/compile/compiler.h"
#include "formula/globals.h"
#include "formula/support/number_class.h"

namespace {

// "-" and "." belong to a token wherever they stand, so "4--10" reaches the conversion whole and
// is refused instead of being split into two numbers.
bool token_char(char ch) {
    return (ch >= '0' && ch <= '9') || ch == '-' || ch == '.';
}

// Remainder in 0..n-1 also for a negative value, so every value matches exactly one box.
int32_t remainder_of(int32_t v, int32_t n) {
    // C++ division truncates towards zero, so -1 % 3 is -1; adding n gives 2.
    const int32_t r = v % n;
    return r < 0 ? r + n : r;
}

bool is_odd(int32_t v) {
    // Compared with 0 and not with 1, because -3 % 2 is -1.
    return v % 2 != 0;
}

// A checked rule with an empty bound ends the pass.
bool bounds_missing(const bound_rule& rule) {
    // Blanks alone count as empty. Callers test this before converting the bounds.
    return trim_text(rule.from).empty() || trim_text(rule.to).empty();
}

bool remainders_keep(const remainder_rule& rule, int32_t n, int32_t v) {
    return rule.allowed[static_cast<size_t>(remainder_of(v, n))];
}

} // namespace

// "3, 12;-4" gives 3, 12 and -4. Tokens past the capacity are still converted, so a malformed one
// raises its error even though its value would not be kept.
value_tokens read_value_tokens(std::string_view text) {
    value_tokens out;
    const std::string_view trimmed = trim_text(text);
    size_t i = 0;
    while (i < trimmed.size()) {
        if (!token_char(trimmed[i])) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < trimmed.size() && token_char(trimmed[end]))
            ++end;
        const int32_t v = str_to_int(trimmed.substr(i, end - i));
        if (static_cast<int32_t>(out.values.size()) < value_list_capacity)
            out.values.push_back(v);
        else
            out.too_many = true;
        i = end;
    }
    return out;
}

std::string value_count_message(size_t count) {
    if (count <= static_cast<size_t>(value_list_capacity))
        return {};
    return "取值个数不能大于" + std::to_string(value_list_capacity) + "个";
}

namespace {

quick_values finish_quick_values(std::vector<int32_t> values) {
    quick_values out;
    // Sorting comes before joining, so the text does not depend on the typed order: 12 and 3 give
    // "312". Without a separator the text cannot be split back into values.
    std::sort(values.begin(), values.end());
    for (int32_t v : values)
        out.value_text += std::to_string(v);
    out.values = std::move(values);
    return out;
}

} // namespace

quick_values quick_values_from_text(std::string_view text) {
    const value_tokens tokens = read_value_tokens(text);
    if (tokens.too_many) {
        quick_values out;
        // Reading stops counting at the limit, so one more than the capacity stands in for the
        // real number; the message names only the limit.
        out.message = value_count_message(static_cast<size_t>(value_list_capacity) + 1);
        return out;
    }
    // A typed text that gives no value would quietly make a condition that tests nothing.
    if (tokens.values.empty() && !trim_text(text).empty()) {
        quick_values out;
        out.message = "取值“" + std::string(trim_text(text)) + "”中没有数值，请重新输入！";
        return out;
    }
    // An empty or blank text arrives here too and gives an empty list without a message.
    return finish_quick_values(tokens.values);
}

quick_values quick_values_from_range(std::string_view from_text, std::string_view to_text) {
    const int32_t from = str_to_int(trim_text(from_text));
    const int32_t to = str_to_int(trim_text(to_text));
    quick_values out;
    if (to < from) {
        out.message = "取值范围的上限不能小于下限";
        return out;
    }
    // Both ends count, so 1 to 2001 just fits and 0 to 2001 is refused. The check precedes the
    // loop, so an oversized range is never built.
    const int64_t count = int64_t(to) - from + 1;
    if (count > value_list_capacity) {
        out.message = value_count_message(static_cast<size_t>(count));
        return out;
    }
    std::vector<int32_t> values;
    for (int64_t v = from; v <= to; ++v)
        values.push_back(static_cast<int32_t>(v));
    return finish_quick_values(std::move(values));
}

rule_pass apply_picker_rules(int32_t from, int32_t to, const picker_rules& rules, std::optional<int32_t> c) {
    rule_pass pass;
    // The typed list is read once, before the loop, so a bad token raises its error before any
    // value is tested.
    std::vector<int32_t> typed;
    if (rules.text_on)
        typed = read_value_tokens(rules.text).values;
    for (int64_t wide = from; wide <= to; ++wide) {
        const int32_t v = static_cast<int32_t>(wide);
        bool keep = true;
        if (rules.text_on)
            keep = std::find(typed.begin(), typed.end(), v) != typed.end();
        if (keep && rules.jo_on)
            keep = is_odd(v) == rules.odd;
        // With prime off this keeps every value is_prime rejects, not a separately tested class.
        if (keep && rules.zh_on)
            keep = (is_prime(v) != 0) == rules.prime;
        if (keep && rules.ws_on) {
            // The tail of a negative value is the last digit of its magnitude.
            const char tail = static_cast<char>('0' + std::abs(v % 10));
            keep = rules.ws_text.find(tail) != std::string::npos;
        }
        // Several divisors combine: remainder 1 by 3 together with remainder 2 by 5 keeps 7 and
        // 22. Ends as soon as one rule drops the value.
        for (int32_t n = 3; n <= 9 && keep; ++n)
            if (rules.rem[static_cast<size_t>(n)].on)
                keep = remainders_keep(rules.rem[static_cast<size_t>(n)], n, v);
        // The bounds are checked even for a value already dropped. They are the same for every
        // value, so a missing one stops the pass at the first value, with nothing chosen.
        if (rules.change.on) {
            if (bounds_missing(rules.change)) {
                pass.stop_message = "变化量未输入数据";
                return pass;
            }
            const int32_t lo = str_to_int(trim_text(rules.change.from));
            const int32_t hi = str_to_int(trim_text(rules.change.to));
            if (keep) {
                // Distance from the current value in either direction: with c at 10 and bounds 2
                // and 4, the values 6 to 8 and 12 to 14 stay. The -1 is a filler, as a missing c
                // already fails the test below.
                const int64_t d = c ? std::abs(int64_t(v) - *c) : -1;
                keep = c && lo <= d && d <= hi;
            }
        }
        // A value equal to c counts as 降, since only a strictly greater one is 升.
        if (keep && rules.sj_on)
            keep = c && (rules.up ? v > *c : v <= *c);
        if (rules.qzfw.on) {
            if (bounds_missing(rules.qzfw)) {
                pass.stop_message = "取值范围未输入数据";
                return pass;
            }
            const int32_t lo = str_to_int(trim_text(rules.qzfw.from));
            const int32_t hi = str_to_int(trim_text(rules.qzfw.to));
            if (keep)
                keep = lo <= v && v <= hi;
        }
        if (keep)
            pass.chosen.push_back(v);
    }
    return pass;
}

// Same scheme as apply_picker_rules, but the reference r is always given. v is a 32-bit counter,
// so to must stay below the largest 32-bit value for the loop to end.
rule_pass apply_tile_rules(int32_t from, int32_t to, const tile_rules& rules, int32_t r) {
    rule_pass pass;
    for (int32_t v = from; v <= to; ++v) {
        bool keep = true;
        if (rules.jo_on)
            keep = is_odd(v) == rules.odd;
        if (keep && rules.zh_on)
            keep = (is_prime(v) != 0) == rules.prime;
        for (int32_t n = 3; n <= 5 && keep; ++n)
            if (rules.rem[static_cast<size_t>(n)].on)
                keep = remainders_keep(rules.rem[static_cast<size_t>(n)], n, v);
        if (rules.change.on) {
            if (bounds_missing(rules.change)) {
                pass.stop_message = "变化量未输入数据";
                return pass;
            }
            const int32_t lo = str_to_int(trim_text(rules.change.from));
            const int32_t hi = str_to_int(trim_text(rules.change.to));
            const int64_t d = std::abs(int64_t(v) - r);
            // Bounds are converted whether or not the value is still kept, so a non-numeric bound
            // is reported regardless of the other rules.
            keep = keep && lo <= d && d <= hi;
        }
        if (rules.qzfw.on) {
            if (bounds_missing(rules.qzfw)) {
                pass.stop_message = "取值范围未输入数据";
                return pass;
            }
            const int32_t lo = str_to_int(trim_text(rules.qzfw.from));
            const int32_t hi = str_to_int(trim_text(rules.qzfw.to));
            keep = keep && lo <= v && v <= hi;
        }
        if (rules.twojz.on) {
            if (bounds_missing(rules.twojz)) {
                pass.stop_message = "二期均值未输入数据";
                return pass;
            }
            // These bounds may be decimals because the mean can end in .5. With r at 7 and bounds
            // 5.5 and 6, the values 4 (mean 5.5) and 5 (mean 6) stay.
            const double lo = str_to_float(trim_text(rules.twojz.from));
            const double hi = str_to_float(trim_text(rules.twojz.to));
            // The mean of two whole numbers has at most one decimal, so no rounding is needed.
            const double m = (double(v) + double(r)) / 2.0;
            keep = keep && lo <= m && m <= hi;
        }
        if (keep)
            pass.chosen.push_back(v);
    }
    return pass;
}

std::string value_range_message(int32_t from, int32_t to) {
    // 0 to 49999 is exactly 50000 values and still fits. A reversed range gives a count of zero or
    // less and is not refused here.
    const int64_t count = int64_t(to) - from + 1;
    if (count <= value_list_widest)
        return {};
    return "取值范围太大（共" + std::to_string(count) + "个值），无法列出";
}

std::optional<int32_t> current_formula_value(const std::string& formula) {
    // Must come before the use of gs_compiler on the next line.
    create_formula_engine();
    const tbtree_handle root = gs_compiler->parse(formula);
    // A null root means the text did not parse, which the caller sees as having no value.
    if (!root)
        return std::nullopt;
    return root->evaluate();
}
