// The integer compiler: any text compiles to a tree or to none, and a tree evaluates at the last
// record and at the first, giving a value or the engine's raised error.

#include "core/errors.h"
#include "core/globals.h"
#include "formula/compile/compiler.h"
#include "formula/globals.h"
#include "fuzz_support.h"
#include "fuzz_target.h"

FUZZ_TARGET(formula) {
    fuzz_session();
    tbtree_handle tree;
    try {
        tree = gs_compiler->parse(input);
    } catch (const engine_error&) {
        return;
    }
    if (!tree)
        return;
    for (int32_t rec : {work_dm->record_count(), 1}) {
        work_dm->set_rec_no(rec);
        try {
            tree->evaluate();
        } catch (const engine_error&) {
        }
        fuzz_check(work_dm->rec_no() == rec, "an evaluation moved the cursor");
    }
}
