// Speed of the lag formula search on the shipped keno history (1,705 draws): candidate values per
// second (one candidate at one period) over every draw and over R = 50, on one thread and on every
// core; an optimise run of 自定义杀 on z_hz (100 formulas, R = 50, all four limits) and a 蓝码杀号
// run on the 5+2 history, each to its end; and the time from a stop to the end of a run that never
// succeeds. The floor is one compiled "ref(z_hw,1)" evaluated per period on one thread: reading the
// history through the formula engine. Nothing is written. Prints milliseconds and rates.

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/globals.h"
#include "core/random_source.h"
#include "formula/compile/compiler.h"
#include "formula/tree/tree.h"
#include "formula/walks/worker_runner.h"
#include "keno_history.h"
#include "killfix/formula_search.h"

namespace {

using clock_type = std::chrono::steady_clock;

double ms_since(clock_type::time_point start) {
    return std::chrono::duration<double, std::milli>(clock_type::now() - start).count();
}

int32_t period_at(int32_t rec) {
    return work_dm->record(rec).fields[0];
}

// The smallest and largest value of a formula over the whole table.
void value_range(const std::string& code, int32_t& min, int32_t& max) {
    work_dm->set_rec_no(1);
    const tbtree_handle root = compile_or_empty(code);
    min = INT32_MAX, max = INT32_MIN;
    for (int32_t r = 1; r <= work_dm->record_count(); ++r) {
        work_dm->set_rec_no(r);
        const int32_t v = walk_value(*root);
        min = std::min(min, v), max = std::max(max, v);
    }
}

// Candidate values per second of a search that never succeeds, for about 0.7 s: drawing, testing
// and judging candidates.
double values_per_second(const lag_search& s, int threads) {
    std::optional<searchgs_found> found;
    search_hooks hooks;
    hooks.threads = threads;
    const auto start = clock_type::now();
    hooks.progress = [&](int32_t) { return ms_since(start) < 700; };
    const search_outcome out = run_searchgs(s, 101, 101, false, 0, found, hooks);
    return double(out.candidates) * s.periods() / ms_since(start) * 1000;
}

void optimise_run(const char* what, const lag_search& s, const scfa_limits& lim, int32_t target,
                  int threads) {
    scfa_acceptor acceptor(s.periods(), lim);
    std::vector<std::string> result(size_t(target) + 1);
    search_hooks hooks;
    hooks.threads = threads;
    const auto start = clock_type::now();
    const search_outcome out = run_scfa_search(s, acceptor, target, result, hooks);
    const double ms = ms_since(start);
    std::printf("%s, %d thread(s): %d formulas kept of %lld candidates in %.1f ms (%.0f candidates/s)\n",
                what, threads, acceptor.gs_done, static_cast<long long>(out.candidates), ms,
                out.candidates / ms * 1000);
}

} // namespace

int main(int argc, char** argv) {
    const int records = use_keno_history(argc, argv);
    if (records < 1)
        return 1;
    seed_random_source(20260101);
    const int cores = default_worker_threads();
    std::printf("keno history: %d draws, %d cores\n", records, cores);

    {
        const tbtree_handle root = compile_or_empty("ref(z_hw,1)");
        int64_t sum = 0, values = 0;
        const auto start = clock_type::now();
        double ms = 0;
        do {
            for (int32_t r = 1; r <= records; ++r) {
                work_dm->set_rec_no(r);
                sum += walk_value(*root);
            }
            values += records;
            ms = ms_since(start);
        } while (ms < 500);
        std::printf("floor: compiled ref(z_hw,1), one thread: %.2f million values/s (%lld)\n",
                    values / ms / 1000, static_cast<long long>(sum % 7));
    }

    // What a batch on every core costs before any work: the threads and their table copies.
    {
        const auto start = clock_type::now();
        for (int i = 0; i < 20; ++i)
            run_ordered_tasks(cores, cores * 4, [](int32_t, int) {});
        std::printf("an empty batch on %d threads: %.2f ms (the machine's load decides it)\n", cores,
                    ms_since(start) / 20);
    }

    for (int32_t periods : {records, 50}) {
        lag_search_settings s;
        s.tab = tdsh_tab::hmsh;
        s.indicator = "z_hw";
        s.from = 1, s.to = 80;
        s.start_period = period_at(records - periods + 1);
        s.end_period = period_at(records);
        const lag_search search(s);
        for (int threads : {1, cores}) {
            const double rate = values_per_second(search, threads);
            std::printf(
                "fast values, L = 6, R = %4d, %d thread(s): %.2f million values/s = %.0f candidates/s\n",
                periods, threads, rate / 1e6, rate / periods);
        }
    }

    {
        lag_search_settings s;
        s.tab = tdsh_tab::selfsh;
        s.indicator = "z_hw";
        s.target = "z_hz";
        value_range("z_hz", s.from, s.to);
        s.start_period = period_at(records - 49);
        s.end_period = period_at(records);
        const lag_search search(s);
        scfa_limits lim;
        lim.accuracy_from = 90, lim.accuracy_to = 100;
        lim.contwrong = true, lim.contwrong_max = 3;
        lim.fa_contwrong = true, lim.fa_contwrong_max = 2, lim.fa_contwrong_formulas = 5;
        lim.fags_lastlc = true, lim.lastlc_min = 1, lim.lastlc_formulas = 1;
        lim.wronggs_per_qs = true, lim.per_qs_max = 1, lim.per_qs_formulas = 5;
        for (int threads : {1, cores})
            optimise_run("自定义杀 z_hz, 100 formulas, R = 50, four limits", search, lim, 100, threads);

        // A run that never succeeds, stopped from another thread after 300 ms.
        scfa_limits never;
        never.accuracy_from = 101;
        scfa_acceptor acceptor(search.periods(), never);
        std::vector<std::string> result(101);
        walk_control control;
        search_hooks hooks;
        hooks.threads = cores;
        hooks.control = &control;
        clock_type::time_point stopped_at;
        std::jthread stopper([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            stopped_at = clock_type::now();
            control.cancel = true;
        });
        run_scfa_search(search, acceptor, 100, result, hooks);
        const double ms = ms_since(stopped_at);
        stopper.join();
        std::printf("stop to idle, %d threads: %.1f ms (goal under 200 ms)\n", cores, ms);
    }

    {
        const std::string path = std::string(RUDE8ZOZU_TEST_DATA_DIR) + "/dlt/daletou.csv";
        main_count = cp_main_count = 5;
        sub_count = cp_sub_count = 2;
        main_max = 35, sub_min = 1, sub_max = 12;
        const int dlt = load_csv_history(path, main_work_dm(), 7);
        if (dlt < 50) {
            std::fprintf(stderr, "no 5+2 history\n");
            return 1;
        }
        lag_search_settings s;
        s.tab = tdsh_tab::lmsh;
        s.indicator = "z_hw";
        s.from = 1, s.to = 12;
        s.start_period = period_at(dlt - 49);
        s.end_period = period_at(dlt);
        const lag_search search(s);
        scfa_limits lim;
        lim.accuracy_from = 90, lim.accuracy_to = 100;
        lim.contwrong = true, lim.contwrong_max = 3;
        char what[80];
        std::snprintf(what, sizeof what, "蓝码杀号 on %d 5+2 draws, 60 formulas, R = 50", dlt);
        for (int threads : {1, cores})
            optimise_run(what, search, lim, 60, threads);
    }
    return 0;
}
