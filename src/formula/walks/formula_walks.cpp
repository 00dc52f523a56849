/*
 * Fits sets of compiled formulas to the walks of hit_walks: formula_hit packs the value, the set
 * and n into a test of the record under the cursor, and the walk moves the cursor of work_dm
 * before each test. The text range function stands apart, compiling its own text and leaving the
 * evaluation to formula_min_max.
 */
#include "formula/walks/formula_walks.h"

#include "core/errors.h"
#include "core/globals.h"
#include "formula/compile/compiler.h"
#include "formula/globals.h"
#include "formula/tree/cursor.h"
#include "formula/tree/tree_routines.h"
#include "formula/walks/hit_walks.h"

namespace {

bool any_gives(formula_set formulas, int32_t n, int32_t v) {
    for (int32_t i = 0; i < n; ++i)
        if (formulas[size_t(i)]->evaluate() == v)
            return true;
    return false;
}

// n is checked while the test is built, before a walk starts. The test copies the span, not the
// trees, which must outlive the walk. With n 0 no record hits.
record_hit formula_hit(int32_t value, formula_set formulas, int32_t n) {
    if (n < 0 || size_t(n) > formulas.size())
        throw range_error();
    return [=] { return any_gives(formulas, n, value); };
}

} // namespace

int32_t count_formula_hits_back(int32_t value, formula_set formulas, int32_t n, int32_t stop) {
    return count_hits_back(*work_dm, stop, formula_hit(value, formulas, n));
}

int32_t formula_omission_back(int32_t value, formula_set formulas, int32_t n, int32_t stop) {
    return omission_back(*work_dm, stop, formula_hit(value, formulas, n));
}

int32_t max_formula_hit_run_back(int32_t value, formula_set formulas, int32_t n, int32_t stop) {
    return longest_hit_run_back(*work_dm, stop, formula_hit(value, formulas, n));
}

void formula_omission_stats_back(int32_t value, formula_set formulas, int32_t n, int32_t stop,
                                 int32_t& longest, int32_t& mean) {
    omission_stats_back(*work_dm, stop, formula_hit(value, formulas, n), longest, mean);
}

void formula_last_hit_recnos(std::span<int32_t> out, int32_t start, formula_set formulas, int32_t n,
                             int32_t from, int32_t to) {
    if (n < 0 || size_t(n) > formulas.size())
        throw range_error();
    last_hit_recnos(*work_dm, out, start, from, to, [=](int32_t v) { return any_gives(formulas, n, v); });
}

void formula_text_min_max(const std::string& text, int32_t first, int32_t last, int32_t& minimum,
                          int32_t& maximum) {
    // Crossed bounds, minimum above maximum, tell the caller that no value was found.
    minimum = 999999999;
    maximum = -999999999;
    // Taken before the cursor moves, so the early return restores it too.
    cursor_guard g;
    g.table().set_rec_no(first);
    tbtree_handle root = compile_or_empty(text);
    if (!root)
        return;
    formula_range r = formula_min_max(*root, first, last);
    minimum = r.min;
    maximum = r.max;
}
