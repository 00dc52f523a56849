// The formula subsystem's shared variables, defined in one place (declared in globals.h).
#include "formula/globals.h"

#include <algorithm>

#include "formula/alarms/alarms.h"
#include "formula/indicators/indicator_catalogue.h"
#include "formula/interpreter/follow_up_stats.h"
#include "formula/support/containers.h"
#include "formula/support/value_groups.h"

tdictionary* gs_priority = nullptr;
tmycompiler* gs_compiler = nullptr;

namespace {
// The six lists live in static storage for the whole process; the public pointers below only refer
// to them, so nothing may delete through those pointers.
tseqlist red_cold, red_warm, red_hot, blue_cold, blue_warm, blue_hot;
} // namespace

thread_local uint8_t tgs_use_candidate = 0;

std::string cur_zb_gs;
std::string cur_zb_tgs_gs;

tseqlist* red_cold_list = &red_cold;
tseqlist* red_warm_list = &red_warm;
tseqlist* red_hot_list = &red_hot;
tseqlist* blue_cold_list = &blue_cold;
tseqlist* blue_warm_list = &blue_warm;
tseqlist* blue_hot_list = &blue_hot;

thread_local int32_t fbd_cur_value = 0;
thread_local uint8_t fbd_active = 0;
thread_local int32_t fbd_cur_index = 0;
thread_local int32_t fbd_range_max = 0;
thread_local bool fbd_selected[FBD_VALUE_SLOTS] = {};

// The initializers read the constructing thread's copies; the object then holds plain values, so
// later changes on that thread do not reach a worker that binds it.
formula_thread_state::formula_thread_state()
    : cur_value(fbd_cur_value), active(fbd_active), cur_index(fbd_cur_index), range_max(fbd_range_max) {
    std::copy(std::begin(fbd_selected), std::end(fbd_selected), selected.begin());
}

void formula_thread_state::bind() const {
    fbd_cur_value = cur_value;
    fbd_active = active;
    fbd_cur_index = cur_index;
    fbd_range_max = range_max;
    std::copy(selected.begin(), selected.end(), std::begin(fbd_selected));
    // Not part of the captured state: it is set outright, so a value left by an earlier run on
    // this thread cannot carry over.
    tgs_use_candidate = 0;
}

void reset_formula_state() {
    tgs_use_candidate = 0;
    cur_zb_gs.clear();
    cur_zb_tgs_gs.clear();
    // Assigns a fresh list to each object instead of replacing the objects, so addresses taken
    // before the reset still point at the live lists.
    for (tseqlist* l : {&red_cold, &red_warm, &red_hot, &blue_cold, &blue_warm, &blue_hot})
        *l = tseqlist{};
    // Aims the pointers at their own lists again, in case one was redirected since start.
    red_cold_list = &red_cold;
    red_warm_list = &red_warm;
    red_hot_list = &red_hot;
    blue_cold_list = &blue_cold;
    blue_warm_list = &blue_warm;
    blue_hot_list = &blue_hot;
    fbd_cur_value = 0;
    fbd_active = 0;
    fbd_cur_index = 0;
    fbd_range_max = 0;
    std::fill(std::begin(fbd_selected), std::end(fbd_selected), false);
    zb_info = tsetaccostr{};
    value_groups = tvalue_groups{};
    magic_gs = {};
    forget_alarm_failures();
}
