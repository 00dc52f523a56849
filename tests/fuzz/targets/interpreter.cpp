// The character-level interpreter: any text gives a value or a failure at the last record, and
// the custom-formula check answers for it; the omission of the text walks the history.

#include "formula/interpreter/interpreter.h"

#include "core/errors.h"
#include "core/globals.h"
#include "fuzz_support.h"
#include "fuzz_target.h"

FUZZ_TARGET(interpreter) {
    fuzz_session();
    work_dm->last();
    const int32_t rec = work_dm->rec_no();
    try {
        tgs interp;
        int32_t value = 0;
        interp.evaluate(input, value);
        check_custom_formula_text(input);
        gs_text_ylz(0, input);
    } catch (const engine_error&) {
    }
    fuzz_check(work_dm->rec_no() == rec, "an evaluation moved the cursor");
}
