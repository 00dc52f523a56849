// The float engine: any text gives a tree or none, and a tree evaluates at the last record.

#include "core/errors.h"
#include "core/globals.h"
#include "formula/compile/float_engine.h"
#include "fuzz_support.h"
#include "fuzz_target.h"

FUZZ_TARGET(float_formula) {
    fuzz_session();
    tbfloat_handle tree;
    try {
        tree = parse_float_formula(input);
    } catch (const engine_error&) {
        return;
    }
    if (!tree)
        return;
    work_dm->last();
    const int32_t rec = work_dm->rec_no();
    try {
        tree->evaluate();
    } catch (const engine_error&) {
    }
    fuzz_check(work_dm->rec_no() == rec, "an evaluation moved the cursor");
}
