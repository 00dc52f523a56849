#include "engine_state.h"

#include "combination/globals.h"
#include "core/globals.h"
#include "formula/globals.h"
#include "killfix/globals.h"
#include "predict/globals.h"
#include "trend/globals.h"
#include "viewer/globals.h"

void reset_engine_state() {
    // The modules above the core first: none of their resets reads the core's state, but a later
    // one could, and the core's comes back last either way.
    reset_predict_state();
    reset_killfix_state();
    reset_trend_state();
    reset_viewer_state();
    reset_combination_state();
    reset_formula_state();
    reset_core_state();
}
