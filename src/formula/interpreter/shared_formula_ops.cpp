/*
 * Answers three questions about the draws in work_dm: which current numbers belong to a class,
 * whether a formula's values are evenly spread, and which extremes an interpreter formula reaches.
 * The first reads only the current record. The other two step the cursor through the records,
 * evaluating at each one, and hold a cursor_guard meanwhile.
 */
#include "formula/interpreter/shared_formula_ops.h"

#include <array>

#include "core/convert.h"
#include "core/errors.h"
#include "core/globals.h"
#include "formula/compile/compiler.h"
#include "formula/globals.h"
#include "formula/interpreter/interpreter.h"
#include "formula/support/number_class.h"
#include "formula/tree/cursor.h"

std::string class_numbers_text(const std::string& kind) {
    // With main_min 1 and main_max 33 the "ds" limit is 16, so 17 is the first big number.
    bool (*in_class)(int32_t) = nullptr;
    if (kind == "js")
        in_class = [](int32_t n) { return n % 2 != 0; };
    else if (kind == "zs")
        in_class = [](int32_t n) { return is_prime(n) != 0; };
    else if (kind == "ds")
        in_class = [](int32_t n) { return n > (main_max - main_min) / 2; };
    else
        return {};
    std::string text;
    for (int32_t i = 1; i <= main_count; ++i) {
        int32_t n = work_dm->field(i);
        if (in_class(n))
            text += (text.empty() ? "" : ",") + int_to_str(n);
    }
    return text;
}

bool formula_spread_ok(const std::string& formula, int32_t tolerance) {
    tbtree_handle root = compile_or_empty(formula);
    if (!root)
        return false;
    cursor_guard g;
    t_s_dm& dm = g.table();
    const int32_t n = dm.record_count();
    if (n == 0)
        return true;
    std::array<int32_t, 2001> count{};
    int32_t lo = 2000, hi = 0;
    for (int32_t r = 1; r <= n; ++r) {
        dm.set_rec_no(r);
        int32_t v = root->evaluate();
        // The value becomes an index into count, so it must be checked first.
        if (v < 0 || v > 2000)
            throw range_error();
        ++count[size_t(v)];
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // Values between lo and hi that never occur also take a share. If 10 records give 1 six times
    // and 2 four times, even is 0.5 and value 1 exceeds it by about 10 points, so tolerance 5
    // fails.
    const double even = 1.0 / (hi - lo + 1);
    for (int32_t v = lo; v <= hi; ++v)
        if (tolerance < (double(count[size_t(v)]) / n - even) * 100)
            return false;
    return true;
}

void tgs_min_max(const std::string& formula, int32_t from, int32_t to, int32_t& maximum, int32_t& minimum) {
    std::string text = formula.find("[q]") != std::string::npos
                           ? formula.substr(std::min<size_t>(3, formula.size()))
                           : formula;
    maximum = -999999999;
    minimum = 999999999;
    cursor_guard g;
    t_s_dm& dm = g.table();
    dm.set_rec_no(from);
    tgs interp;
    while (dm.rec_no() <= to && !dm.eof() && !dm.is_empty()) {
        int32_t v = 0;
        // Extremes gathered before a failed read are kept.
        if (!interp.evaluate(text, v))
            break;
        maximum = std::max(maximum, v);
        minimum = std::min(minimum, v);
        dm.next();
    }
}
