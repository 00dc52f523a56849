// Shared state of the formula engine and indicator library. The rest of its state lives beside
// the code that owns it:
//   formula/interpreter/interpreter.cpp          the instance gs_interp points at
//   formula/indicators/indicator_catalogue.h     zb_info: the latest catalogue lookup
//   formula/support/value_groups.h               value_groups
//   formula/interpreter/follow_up_stats.h        magic_gs: the four magic scheme formulas
//   formula/alarms/alarms.h                      the alarm conditions already reported as failing
//   formula/tree/walk_cache.h                    the walk store, per thread, empty whenever a walk ends
//   formula/walks/worker_runner.h                the worker threads, kept for the life of the process
//   formula/ui/indicator_management_form.h       f_zbpx
#pragma once

#include <array>
#include <cstdint>
#include <string>

class tdictionary;
class tmycompiler;
class tgs;
class tseqlist;

// Operator priorities of the formula compilers, filled once at start.
extern tdictionary* gs_priority;
// The one formula compiler, created at start right after gs_priority.
extern tmycompiler* gs_compiler;
// Creates and fills gs_priority, then gs_compiler (once; later calls keep them). Neither holds
// anything from one compile to the next.
void create_formula_engine();

// The character-level interpreter shared by the modules; others make their own for one computation.
extern tgs* gs_interp;
// Record source the interpreter hands to the getters and to evaluation by code; always 0.
extern thread_local uint8_t tgs_use_candidate;

// The indicator being viewed or filtered: its formula, and the same indicator in the
// interpreter's language (used when the formula is empty).
extern std::string cur_zb_gs;
extern std::string cur_zb_tgs_gs;

// Cold, warm and hot numbers of the first area (red) and the second area (blue), ascending, as
// classify_numbers_lwr last left them.
extern tseqlist* red_cold_list;
extern tseqlist* red_warm_list;
extern tseqlist* red_hot_list;
extern tseqlist* blue_cold_list;
extern tseqlist* blue_warm_list;
extern tseqlist* blue_hot_list;

// Context of the distribution functions (fbd_), set by the vertical trend chart before it
// evaluates a column's mark formula; thread-local like work_dm.
// fbd_cur_value: the value being classified. fbd_active: 0 while drawn records are evaluated, 1
// for the cells picked for the coming period. fbd_cur_index and fbd_range_max: the column's lowest
// and highest value. fbd_selected: one flag per value 0..2000, set for the picked values.
constexpr int32_t FBD_VALUE_SLOTS = 2001;
extern thread_local int32_t fbd_cur_value;
extern thread_local uint8_t fbd_active;
extern thread_local int32_t fbd_cur_index;
extern thread_local int32_t fbd_range_max;
extern thread_local bool fbd_selected[FBD_VALUE_SLOTS];

// The thread-local formula state above, as a worker thread takes it over from the thread that
// starts it: made on the starting thread, bound on the worker before its first evaluation of each
// run. The interpreter's record source is the working table on every worker. (work_dm is the
// worker's own table and is bound by the runner; the walk store and the compiler's counters are
// empty again whenever a walk or a compile ends, so a worker kept between runs starts each one
// as a new thread would.)
struct formula_thread_state {
    formula_thread_state();
    void bind() const;

    int32_t cur_value;
    uint8_t active;
    int32_t cur_index;
    int32_t range_max;
    std::array<bool, FBD_VALUE_SLOTS> selected;
};

// Puts the variables above and in the headers named at the top back to what a new process holds,
// on the calling thread (tests). gs_priority and gs_compiler stay made: they are built once per
// process and keep nothing between compiles.
void reset_formula_state();
