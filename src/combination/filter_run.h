// The filter run: compile the conditions, cut the history back to the filter period, build the
// past-draw set, walk the candidates (or pick at random, or walk and keep a random subset), put
// the history back and report count and time; and the continue filter over stored results.
// The run is driven from the window thread; the walk itself may use worker threads.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>

#include "combination/enumeration.h"

// What a run asks of the interface around it. Every hook may be empty.
struct zq_run_hooks {
    std::function<void(const std::string&)> wait_text; // show the wait box with a text; "" hides it
    zq_wait_hook wait_for_workers;                     // keep the window alive while workers run
    std::function<void()> prediction_row_removed;      // tell the charts the table changed
    std::function<void()> chime;                       // the run is done
};

struct zq_run_config {
    int threads = zq_default_threads(); // 0 walks on the calling thread
    std::mt19937* rng = nullptr;        // random picks and subsets; seeded from the clock when empty
};

struct zq_run_report {
    bool ran = false; // false: stopped before anything changed (bad input, compile error, ...)
    zq_walk_result walk;
    // When the walk filled the table: how many candidates pass in all, counted on without storing
    // (a lower bound when that count was stopped).
    int64_t passed_in_all = 0;
    bool passed_in_all_partial = false;
    std::string result_line; // the text of l_zhgl_tzresult
};

constexpr const char* ZH_WAIT_TEXT = "正在过滤中，请稍候...";

// A generator for random picks, seeded from the clock.
std::mt19937 clock_seeded();

// The play of the current kind is the any-n play.
bool zh_is_rx_play();
// The current play keeps its numbers ascending (combination walk).
bool zh_sorted_play();
// The workbench's bet size: in the any-n play the chosen one of rb_rx1..rb_rx8, else main_count.
// It is the workbench's alone: main_count and the working table keep the kind's drawn numbers.
int32_t zh_bet_size(const zq_state& st);

// The trimmed text as a whole number of decimal digits with an optional sign; nothing for anything
// else.
std::optional<int32_t> trimmed_int(const std::string& text);

// Compiles the formula of every node 1..count of table into the node; at the first that does not
// compile shows before + its number + after and returns false (trees compiled so far stay). An
// error the compiler raises is raised on, the table's trees freed.
bool compile_selfzb_table(tselfzb& table, const std::string& before, const std::string& after);
// Releases every compiled formula of the table.
void free_selfzb_table(tselfzb& table);

// Compiles every node of zh_common_zb and zh_selfzb and every checked advanced row into the
// nodes; on the first failure shows that table's message and returns false (trees compiled so
// far stay). On success the checked rows become the advanced run list. An error the compiler
// raises is raised on, every tree freed.
bool compile_zq_conds();
void free_zq_conds();

// Moves the filter period's record and every later one from work_dm to spare_dm ("未开奖期" or
// a period not held: spare_dm just emptied), and back again.
void set_dm_window(const zq_state& st);
void restore_dm_window();

// The past draws: fields 1..main_count of every record of work_dm.
void fill_past_draws(past_draw_set& set);

// "投注结果：共" + count + "注  耗时" + ms + "毫秒".
std::string zq_result_line(int32_t count, uint32_t elapsed_ms);

// Undoes what a run changed of shared state on every way out, also when a formula raises: the
// history window, main_count (set to the workbench's bet size for the run only), the wait box,
// the cursor and the compiled trees.
class zq_run_guard {
public:
    explicit zq_run_guard(const zq_run_hooks& hooks);
    ~zq_run_guard();
    zq_run_guard(const zq_run_guard&) = delete;
    zq_run_guard& operator=(const zq_run_guard&) = delete;
    void cut_window(const zq_state& st);
    void restore_window();
    // main_count := the workbench's bet size until the guard ends.
    void use_bet_size(const zq_state& st);
    int32_t cursor = 0;

private:
    const zq_run_hooks& hooks;
    int32_t kind_main_count;
    bool cut = false;
};

// b_filter (from_xzsgl false) and b_xzsgl (true).
zq_run_report run_zq_filter(zq_state& st, bool from_xzsgl, const zq_run_hooks& hooks = {},
                            const zq_run_config& config = {});
// b_contfilter.
zq_run_report run_zq_contfilter(zq_state& st, const zq_run_hooks& hooks = {},
                                const zq_run_config& config = {});

// Milliseconds of a steady clock, for run_start and run_elapsed.
uint32_t zh_tick_count();
