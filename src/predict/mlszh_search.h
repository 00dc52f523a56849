// The scheme optimiser of the magic fix/kill schemes: random formulas until the items meet the
// accuracy and error-run targets over a range of test periods.
//
// Attempts are drawn one after another from the one random source and judged on the worker
// runner, whose workers live for a whole item's search; the first accepted attempt in the order
// they were drawn wins, and the next item's draws start right after it, so any number of threads
// gives the same result for one seed. In magic mode an attempt is four magic formulas:
// what a magic value ranks does not depend on them, so the rankings of every item and test period
// are made once per search and an attempt only evaluates its formulas over the test periods (the
// magic formulas in use are never touched). In formula mode the items are searched one after the
// other, since each item's limits count the items kept before it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/draw/draw_table.h"
#include "formula/walks/worker_runner.h"
#include "predict/predict_schemes.h"

// The pool of indicator texts the full random formula draws from, as the dialog's hidden memo
// holds it: 478 lines, two of them ("e_twyc(0,4,2)", "e_twyc(1,4,2)") twice. The duplicates stay,
// since a uniform draw over the lines depends on them.
const std::vector<std::string>& random_gs_pool();

// A random formula from the one random source. Simple: six terms "(r*ref(z_hw,i))" joined by "+";
// full: "ref(" + 3..8 terms "r*(pool line)" joined by "+" + ",1)"; r in 0..999 for each term.
std::string make_random_gs(bool simple);
// An item formula over from..to: "[q](" + simple + ")%w+from" or "(" + full + ")%w+from".
std::string make_item_gs(bool simple, int32_t from, int32_t to);

// The targets and limits; a limit applies when its flag is on.
struct mlszh_limits {
    double accuracy_from = 75; // per cent, both ends included
    double accuracy_to = 100;
    bool last_wrong_on = false; // 方案中公式最后连错的期数>=
    int32_t last_wrong = 1;
    bool item_run_on = false; // 方案中公式允许最大连错<=
    int32_t item_run = 3;
    bool scheme_run_on = false; // 方案允许最大连错<=
    int32_t scheme_run = 3;
    bool per_period_on = false; // 每一期同时发生错误的公式数<=
    int32_t per_period = 1;
};

// The right/wrong flags of the items over the test periods: wrong[p][i].
struct mlszh_judgement {
    int32_t periods = 0;
    std::vector<std::vector<uint8_t>> wrong; // [period][item]
};
// Magic mode: every item meets the accuracy range and the item run limit; the periods together
// meet the scheme run, per-period and last-run limits (the last run counts periods in which every
// item is wrong).
bool magic_attempt_accepted(const mlszh_judgement& j, const mlszh_limits& limits);
// Formula mode for item s (0-based): the item's accuracy, run and last-run limits, and the scheme
// run and per-period limits over items 0..s.
bool formula_item_accepted(const mlszh_judgement& j, int32_t s, const mlszh_limits& limits);

struct mlszh_search {
    int32_t mode = 0; // 0 the magic formulas, 1 the items' own formulas
    std::vector<tmlszh_fa_data> items;
    int32_t first_rec = 1;    // the first test period's record
    int32_t periods = 1;      // r
    bool random_only = false; // 随机生成: the first attempt is taken untested
    bool simple = true;       // formula mode: simple formulas
    mlszh_limits limits;
};

struct mlszh_search_result {
    std::array<std::string, 4> gs;     // magic mode: the accepted (or last) formulas
    std::vector<tmlszh_fa_data> items; // formula mode: the items with their new formulas
    bool stopped = false;
    std::string error; // formula mode: "公式有误！" or "简易公式有误！"
    int64_t attempts = 0;
};

// Called with the attempts judged so far while the search runs on the calling thread alone (and
// after each item in formula mode); the caller may let its window paint. With more threads the
// wait hook does that.
using search_progress = std::function<void(int64_t attempts)>;

// The search over the thread's work_dm; control.cancel (停止优化) ends it once the attempts under
// way are judged. The working table is left as found.
mlszh_search_result run_mlszh_search(const mlszh_search& search, int threads, walk_control* control = nullptr,
                                     const walk_wait_hook& wait = nullptr,
                                     const search_progress& progress = {});
