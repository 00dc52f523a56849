// Cost of the magic back-tests beside the cursor-walking rankings they replace: 魔力胆组 with 20
// schemes over the whole keno history and over the default 100 periods, 魔力断组 over the 3-digit
// history, and the magic values of 100 items over 100 periods. Each case checks its results
// against the walking functions on the rows it times them on. Prints milliseconds. Then the magic
// fix/kill schemes: a 100-item scheme back-tested over 100 keno periods, and the magic optimiser's
// attempts per second on 1 and 8 threads beside attempts as the history walk computes them, with
// what 8 threads give independent work on the machine at the time and the CPU time per attempt.

#include "predict/magic.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "core/globals.h"
#include "core/random_source.h"
#include "formula/interpreter/follow_up_stats.h"
#include "formula/walks/worker_runner.h"
#include "keno_history.h"
#include "predict/mlszh.h"
#include "predict/mlszh_search.h"
#include "timing.h"

namespace {

using clock_type = std::chrono::steady_clock;

double ms_since(clock_type::time_point start) {
    return std::chrono::duration<double, std::milli>(clock_type::now() - start).count();
}

// The groups the walking ranking gives for every row of a run, and the time it took.
bool walked_groups_equal(const magic_run& run, int32_t first_rec, bool any_order, size_t take, double& ms) {
    bool same = true;
    std::vector<int32_t> counts(size_t(main_max) + 1);
    const auto start = clock_type::now();
    for (size_t i = 0; i + 1 < run.rows.size(); ++i) {
        for (size_t b = 0; b < run.schemes.size(); ++b) {
            work_dm->set_rec_no(first_rec + int32_t(i));
            follow_up_stats_positions(counts, "100", run.schemes[b], 1, 1, 0, any_order);
            std::vector<int32_t> g(counts.begin() + main_min, counts.begin() + main_min + int32_t(take));
            std::sort(g.begin(), g.end());
            std::vector<int32_t> mine;
            for (size_t k = 0; k < run.rows[i].groups.size() / run.schemes.size(); ++k) {
                const auto& part =
                    run.rows[i].groups[b * (run.rows[i].groups.size() / run.schemes.size()) + k];
                mine.insert(mine.end(), part.begin(), part.end());
            }
            std::sort(mine.begin(), mine.end());
            same = same && mine == g;
        }
    }
    ms = ms_since(start);
    return same;
}

} // namespace

int main(int argc, char** argv) {
    const int records = use_keno_history(argc, argv);
    if (records < 1)
        return 1;
    std::printf("keno history: %d draws\n", records);
    const std::vector<int32_t> schemes = scheme_range(1, 20);

    for (int32_t periods : {100, records}) {
        const int32_t first = records - periods + 1;
        const int32_t start = work_dm->record(first).fields[0];
        magic_run run;
        const double ms = ms_per_call([&] { run = run_dan_groups(*work_dm, start, 3, schemes, false); });
        double walked = 0;
        const bool same = walked_groups_equal(run, first, true, 3, walked);
        std::printf("魔力胆组, 20 schemes, %4d periods: %8.2f ms (goal %s)   walking: %8.2f ms   equal: %s\n",
                    periods, ms, periods == 100 ? "20 ms" : "500 ms", walked, same ? "yes" : "NO");
    }

    {
        std::vector<std::string> formulas{"z_hz%10", "(z_num1+z_num2)%10", "z_num1", "z_num20%10", "z_hz%7"};
        magic_gs = {"z_hz", "z_num1+z_num2", "z_num3*7", "z_num20"};
        std::vector<std::vector<int32_t>> magic;
        for (const std::string& g : magic_gs)
            magic.push_back(formula_values_per_record(*work_dm, g));
        const int32_t first = records - 99;
        int64_t sum = 0;
        const double ms = ms_per_call([&] {
            for (size_t f = 0; f < formulas.size(); ++f) {
                const std::vector<int32_t> base = formula_values_per_record(*work_dm, formulas[f]);
                for (int item = 0; item < 100 / int(formulas.size()); ++item)
                    for (int32_t rec = first; rec <= records; ++rec)
                        sum += magic_value(base, magic[size_t(item % 4)], rec, 0, 9, item % 4);
            }
        });
        // The walking value on a slice of 5 items x 100 periods, with the equality check.
        bool same = true;
        const auto start = clock_type::now();
        for (size_t f = 0; f < formulas.size(); ++f) {
            const std::vector<int32_t> base = formula_values_per_record(*work_dm, formulas[f]);
            for (int32_t rec = first; rec <= records; ++rec) {
                work_dm->set_rec_no(rec);
                same = same && follow_up_stats_formula(formulas[f], 0, 9, int32_t(f % 4)) ==
                                   magic_value(base, magic[f % 4], rec, 0, 9, int32_t(f % 4));
            }
        }
        const double walked = ms_since(start) * 100.0 / double(formulas.size());
        std::printf("magic values, 100 items x 100 periods: %8.2f ms (goal 50 ms)   walking (scaled from 5 "
                    "items): %8.2f ms   "
                    "equal: %s (%lld)\n",
                    ms, walked, same ? "yes" : "NO", static_cast<long long>(sum % 7));
    }

    {
        // Half magic items, half formula items, half of those interpreted.
        tmlszh_fa fa;
        for (int i = 0; i < 100; ++i) {
            tmlszh_fa_data d;
            d.bln_checked = true;
            d.i_ms_index = i % 4;
            if (i % 2 == 0) {
                d.b_category = uint8_t(i % 4 == 0 ? 0 : 1);
                d.i_from = d.b_category == 0 ? 1 : 0;
                d.i_to = d.b_category == 0 ? 80 : 9;
                d.str_zb = d.b_category == 0 ? "" : "z_hz%10";
            } else {
                d.b_method = 1;
                d.b_category = 2;
                d.i_from = 1;
                d.i_to = 80;
                d.str_gs = i % 4 == 1 ? make_item_gs(true, 1, 80)
                                      : "(z_hz*" + std::to_string(i) + "+ref(z_hz,1))%80+1";
            }
            fa.items.push_back(d);
        }
        const int32_t start = work_dm->record(records - 99).fields[0];
        mlszh_run run;
        const double ms =
            ms_per_call([&] { run = run_mlszh(*work_dm, start, fa, magic_gs, default_worker_threads()); });
        std::printf("魔力定杀组合, 100 items x 100 periods: %8.2f ms (goal < 100 ms)   %s\n", ms,
                    run.error.empty() ? "ok" : run.error.c_str());
    }

    main_count = cp_main_count = 3;
    main_min = 0;
    main_max = 9;
    cp_styles[cur_cp_index].lotto_type = 0;
    const int digits = load_digit_history(RUDE8ZOZU_TEST_DATA_DIR "/fc3d/fc3d2000.txt", main_work_dm());
    if (digits < 1) {
        std::fprintf(stderr, "no 3-digit history\n");
        return 1;
    }
    magic_run run;
    const double ms = ms_per_call(
        [&] { run = run_break_groups(*work_dm, work_dm->record(1).fields[0], scheme_range(1, 5)); });
    double walked = 0;
    const bool same = walked_groups_equal(run, 1, false, 10, walked);
    std::printf("魔力断组, 5 schemes, %d periods: %8.2f ms   walking: %8.2f ms   equal: %s\n", digits, ms,
                walked, same ? "yes" : "NO");

    {
        const int32_t count = work_dm->record_count();
        mlszh_search search;
        for (int i = 0; i < 10; ++i) {
            tmlszh_fa_data d;
            d.bln_checked = true;
            d.i_ms_index = i % 4;
            d.b_category = uint8_t(i % 2);
            d.i_from = 0;
            d.i_to = 9;
            d.str_zb = i % 2 ? "z_hz%10" : "";
            search.items.push_back(d);
        }
        search.first_rec = count - 99;
        search.periods = 100;
        search.limits.accuracy_from = 101; // never met: every attempt is judged
        // Both thread counts judge the same attempts, the first 2048 drawn from one seed.
        constexpr int64_t judged = 2048;
        double rate[2] = {};
        double cpu_ms[2] = {}; // process CPU time per attempt: equal when the threads share nothing
        for (int t = 0; t < 2; ++t) {
            seed_random_source(1);
            walk_control control;
            const std::clock_t cpu_start = std::clock();
            const auto start = clock_type::now();
            const mlszh_search_result r = run_mlszh_search(
                search, t == 0 ? 1 : 8, &control,
                [&](walk_control& inner) {
                    while (!inner.finished.load()) {
                        if (inner.done.load() >= judged)
                            control.cancel = true;
                        std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    }
                },
                [&](int64_t attempts) {
                    if (attempts >= judged)
                        control.cancel = true;
                });
            rate[t] = double(r.attempts) * 1000.0 / ms_since(start);
            cpu_ms[t] = double(std::clock() - cpu_start) * 1000.0 / CLOCKS_PER_SEC / double(r.attempts);
        }
        // What 8 threads give on this machine now: independent work of the same size as an
        // attempt, with nothing shared, on 1 and on 8 threads of the same runner.
        double machine[2] = {};
        for (int t = 0; t < 2; ++t) {
            std::vector<uint64_t> out(judged);
            const auto start = clock_type::now();
            run_ordered_tasks(t == 0 ? 1 : 8, int32_t(judged), [&](int32_t i, int) {
                uint64_t x = uint64_t(i) + 1;
                for (int k = 0; k < 100000; ++k)
                    x ^= x << 13, x ^= x >> 7, x ^= x << 17;
                out[size_t(i)] = x;
            });
            machine[t] = ms_since(start);
        }
        // Attempts as the history walk computes them: every item's magic value at every period,
        // with the attempt's formulas as the magic formulas; every 128th of the attempts judged
        // above, so the floor is taken over the same kind of formulas.
        seed_random_source(1);
        std::vector<std::string> drawn;
        for (int64_t i = 0; i < 4 * judged; ++i)
            drawn.push_back(make_random_gs(false));
        const auto start = clock_type::now();
        int64_t sum = 0;
        int walked_attempts = 0;
        for (int64_t a = 0; a < judged; a += 128, ++walked_attempts) {
            for (size_t k = 0; k < 4; ++k)
                magic_gs[k] = drawn[size_t(4 * a) + k];
            for (const tmlszh_fa_data& d : search.items)
                for (int32_t rec = search.first_rec; rec < search.first_rec + search.periods; ++rec) {
                    work_dm->set_rec_no(rec);
                    try {
                        sum += follow_up_stats_formula(d.b_category == 0 ? MLSZH_WHOLE_NUMBER_BASE : d.str_zb,
                                                       0, 9, d.i_ms_index);
                    } catch (const std::exception&) {
                    }
                }
        }
        const double walked = walked_attempts * 1000.0 / ms_since(start);
        std::printf(
            "magic optimiser, 10 items, 100 periods: %8.1f attempts/s on 1 thread, %8.1f on 8 (x%.1f, goal "
            "5; independent work on this machine now: x%.1f; CPU per attempt %.3f ms and %.3f ms)   "
            "walking (%d attempts): %8.2f attempts/s (x%.0f, goal 100)  (%lld)\n",
            rate[0], rate[1], rate[1] / rate[0], machine[0] / machine[1], cpu_ms[0], cpu_ms[1],
            walked_attempts, walked, rate[0] / walked, static_cast<long long>(sum % 7));
    }
    return 0;
}
