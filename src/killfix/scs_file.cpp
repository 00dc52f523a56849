/*
 * Converts a custom kill file to and from scs_content and prepares the values a new one needs.
 * Reading checks both range ends of each group before anything is returned, while writing uses
 * only the texts. The placeholder builder and the indicator range work without a file: one fills
 * all formulas from a given range, the other finds such a range by evaluating an indicator.
 */
#include "killfix/scs_file.h"

#include <cstdlib>

#include "core/convert.h"
#include "core/errors.h"
#include "core/globals.h"
#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "core/text/text_list.h"
#include "formula/compile/compiler.h"
#include "formula/tree/tree_routines.h"

namespace {

int32_t range_end(const std::vector<std::string_view>& lines, size_t at) {
    const std::string_view line = at < lines.size() ? lines[at] : std::string_view();
    if (const std::optional<int32_t> v = try_str_to_int(trim_text(line)))
        return *v;
    throw engine_error("自定义杀号文件第" + std::to_string(at + 1) + "行“" + std::string(line) +
                       "”不是有效的整数");
}

} // namespace

scs_content read_scs_file(const std::string& path) {
    const std::string text = gbk_to_utf8(read_file_bytes(path));
    std::vector<std::string_view> lines = text_lines(text);
    // Without this, one blank line after the 1004 of a full group would start a second group,
    // whose range ends are missing.
    while (!lines.empty() && trim_text(lines.back()).empty())
        lines.pop_back();
    scs_content c;
    c.formulas.assign(SCS_FORMULAS, std::string());
    // start == 0 lets even an empty file through once, so it meets the range check instead of
    // coming back as empty content. Each pass overwrites all fields, yet earlier groups must have
    // valid range ends too.
    for (size_t start = 0; start == 0 || start < lines.size(); start += SCS_LINES) {
        auto line = [&](size_t k) {
            return start + k < lines.size() ? std::string(lines[start + k]) : std::string();
        };
        c.indicator = line(0);
        c.name = line(1);
        c.from_text = line(2);
        c.to_text = line(3);
        c.from = range_end(lines, start + 2);
        c.to = range_end(lines, start + 3);
        for (size_t k = 0; k < SCS_FORMULAS; ++k)
            c.formulas[k] = line(4 + k);
    }
    return c;
}

// from and to are not written: a changed range lasts only if from_text and to_text change with it.
// A short formula list is filled up with empty lines, keeping the group at SCS_LINES.
void write_scs_file(const std::string& path, const scs_content& c) {
    std::string text;
    for (const std::string* line : {&c.indicator, &c.name, &c.from_text, &c.to_text})
        text += *line + "\r\n";
    for (size_t k = 0; k < SCS_FORMULAS; ++k)
        text += (k < c.formulas.size() ? c.formulas[k] : std::string()) + "\r\n";
    write_file_atomic(path, utf8_to_gbk(text));
}

scs_content scs_placeholder(const std::string& indicator, const std::string& name,
                            const std::string& from_text, const std::string& to_text) {
    scs_content c;
    c.indicator = indicator;
    c.name = name;
    c.from_text = from_text;
    c.to_text = to_text;
    c.from = str_to_int(trim_text(from_text));
    c.to = str_to_int(trim_text(to_text));
    // Widened to 64 bits because the difference of two int32_t values can overflow. For 10 and 20
    // the modulus is 11 and each formula reads "ref(z_hz,1)%11+10": remainders 0..10 become
    // 10..20.
    const int64_t modulus = std::abs(int64_t(c.to) - c.from) + 1;
    c.formulas.assign(SCS_FORMULAS, "ref(z_hz,1)%" + std::to_string(modulus) + "+" + from_text);
    return c;
}

bool scs_indicator_range(const std::string& code, int32_t& min, int32_t& max) {
    tbtree_handle tree = compile_or_empty(code);
    if (!tree)
        return false;
    try {
        // Held in r first, so min and max keep their former values whenever the result is false.
        const formula_range r = formula_min_max(*tree, 1, work_dm->record_count());
        min = r.min;
        max = r.max;
    } catch (const engine_error&) {
        return false;
    }
    return true;
}
