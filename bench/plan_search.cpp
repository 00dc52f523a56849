// Cost of the plan formula search on the shipped keno history: a 不定位胆码 item (1..80, so 8 terms
// a formula), 10 numbers a plan, cycle 3, the last 20 issues, kept at 90..100 per cent. The same
// seed on one thread and on eight must keep the same rows. The floor is compiling the formulas
// alone on one thread, the part of the search no scheduling can avoid. Then the combination pane
// of a 5-of-15 sorted game (3,003 candidates), beside the same walk with a constant condition.
// Prints formulas per second and milliseconds.

#include "predict/plan_search.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "core/globals.h"
#include "core/random_source.h"
#include "keno_history.h"
#include "predict/plan_backtest.h"
#include "predict/plan_combinations.h"
#include "timing.h"

namespace {

using clock_type = std::chrono::steady_clock;

double seconds_since(clock_type::time_point start) {
    return std::chrono::duration<double>(clock_type::now() - start).count();
}

struct measured {
    plan_search_result result;
    double seconds = 0;
};

measured search_on(int threads, int32_t wanted) {
    tzhgl_ssjh_item_data item;
    item.str_ssjh_mm = "胆码";
    item.str_ssjh_item_type = "不定位胆码";
    item.i_ssjh_hmgs = 10;
    item.i_ssjh_zq = 3;
    item.i_ssjh_qs = 20;
    item.b_ssjh_fix_qsq = 0;
    plan_search_request q;
    q.item = item;
    q.wanted = wanted;
    q.threads = threads;
    seed_random_source(20261218);
    const auto start = clock_type::now();
    measured m;
    m.result = search_plan_formulas(q);
    m.seconds = seconds_since(start);
    return m;
}

void print(const char* label, const measured& m) {
    std::printf("%-10s generated %9.0f/s  scored %9.0f/s  kept %9.0f/s  (%zu rows, %.2f s)\n", label,
                double(m.result.generated) / m.seconds, double(m.result.scored) / m.seconds,
                double(m.result.rows.size()) / m.seconds, m.result.rows.size(), m.seconds);
}

bool same_rows(const plan_search_result& a, const plan_search_result& b) {
    if (a.rows.size() != b.rows.size())
        return false;
    for (size_t i = 0; i < a.rows.size(); ++i)
        if (a.rows[i].cells() != b.rows[i].cells())
            return false;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    const int records = use_keno_history(argc, argv);
    if (records < 1)
        return 1;
    std::printf("keno history: %d draws\n", records);

    // Floor: compiling 2,000 formulas of 8 terms on one thread.
    seed_random_source(1);
    std::vector<std::string> formulas;
    for (int i = 0; i < 2000; ++i)
        formulas.push_back(make_random_plan_gs(80, 1));
    const auto start = clock_type::now();
    size_t terms = 0;
    for (const std::string& f : formulas)
        terms += compile_ssjh_formula(f).sections[0].size();
    const double floor_per_second = double(formulas.size()) / seconds_since(start);
    std::printf("floor      compiled  %9.0f/s  (%zu terms)\n", floor_per_second, terms);

    constexpr int32_t WANTED = 10000;
    const measured one = search_on(1, WANTED);
    print("1 thread", one);
    const measured eight = search_on(8, WANTED);
    print("8 threads", eight);
    const double speedup =
        (double(eight.result.scored) / eight.seconds) / (double(one.result.scored) / one.seconds);
    std::printf("speed-up  %.2f x; same rows on 1 and 8 threads: %s\n", speedup,
                same_rows(one.result, eight.result) ? "yes" : "NO");

    // The pane of a 5-of-15 sorted game: every candidate passes an empty kill.
    main_count = cp_main_count = 5;
    main_min = 1;
    main_max = 15;
    const ssjh_plan_values none{std::vector<int32_t>{}, std::vector<int32_t>{-1}, std::vector<int32_t>{-1}};
    const plan_zh_condition kill = build_zh_condition("不定位杀码", 1, 0, none);
    const plan_zh_condition constant{"1", {}, {}};
    size_t listed = 0;
    const double pane_ms =
        ms_per_call([&] { listed = gen_prediction_zh(kill, true, true).combinations.size(); });
    const double pane_floor_ms = ms_per_call([&] { gen_prediction_zh(constant, true, true); });
    std::printf("pane       %zu candidates in %.2f ms (floor, a constant condition: %.2f ms)\n", listed,
                pane_ms, pane_floor_ms);
    return same_rows(one.result, eight.result) ? 0 : 1;
}
