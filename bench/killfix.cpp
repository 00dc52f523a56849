// Cost of the fix/kill back-tests on the shipped keno history (1,705 draws): each number tab's
// default scheme at R = 50 and over every draw, and 1,000 random formulas (half of them the
// interpreter's "[q]") evaluated over every period on one thread and on every core, beside the
// same formulas compiled afresh on every row (measured on a slice and scaled). The floor is one
// compiled "ref(z_hw,1)" evaluated as often (1,000 x 1,705 times) on one thread: what reading the
// history through the formula engine costs at the least. Scheme files go into a temporary data
// folder that is removed at the end. Then the whole-scheme dialogs: 方案组合, the multi-scheme
// statistics and the random deduction, each on one thread and on every core. Prints milliseconds.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <tuple>
#include <unistd.h>
#include <vector>

#include "core/globals.h"
#include "core/random_source.h"
#include "formula/compile/compiler.h"
#include "formula/interpreter/interpreter.h"
#include "formula/walks/formula_columns.h"
#include "formula/walks/worker_runner.h"
#include "keno_history.h"
#include "killfix/backtest.h"
#include "killfix/formula_generators.h"
#include "killfix/multi_scheme_stats.h"
#include "killfix/random_deduction.h"
#include "killfix/scheme_compare.h"
#include "killfix/scheme_files.h"
#include "timing.h"

namespace {

using clock_type = std::chrono::steady_clock;

double ms_since(clock_type::time_point start) {
    return std::chrono::duration<double, std::milli>(clock_type::now() - start).count();
}

// The row-by-row way: every formula compiled (or interpreted) afresh on each row.
double compile_per_row_ms(const std::vector<std::string>& texts, int32_t first, int32_t rows) {
    tgs interp;
    int64_t sum = 0;
    const auto start = clock_type::now();
    for (int32_t r = 0; r < rows; ++r) {
        work_dm->set_rec_no(first + r);
        for (const std::string& t : texts) {
            int32_t v = 1;
            if (t.starts_with("[q]"))
                interp.evaluate(std::string_view(t).substr(3), v);
            else if (tbtree_handle root = compile_or_empty(t))
                v = root->evaluate();
            sum += v;
        }
    }
    const double ms = ms_since(start);
    if (sum == 42)
        std::printf(" ");
    return ms;
}

} // namespace

int main(int argc, char** argv) {
    const int records = use_keno_history(argc, argv);
    if (records < 1)
        return 1;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("rude8zozu_bench_killfix_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "save");
    app_dir = folder.string() + "/";
    seed_random_source(20260101);
    const int cores = default_worker_threads();
    std::printf("keno history: %d draws, %d cores\n", records, cores);

    // Floor: one compiled tree over as many cells as the 1,000-formula run.
    const int32_t first = 2, rows = records - 1;
    {
        const tbtree_handle root = compile_or_empty("ref(z_hw,1)");
        int64_t sum = 0;
        const auto start = clock_type::now();
        for (int f = 0; f < 1000; ++f)
            for (int32_t r = 0; r < rows; ++r) {
                work_dm->set_rec_no(first + r);
                sum += root->evaluate();
            }
        std::printf("floor: 1000 x %d evaluations of ref(z_hw,1), one thread: %.1f ms (%lld)\n", rows,
                    ms_since(start), static_cast<long long>(sum % 7));
    }

    // The number tabs' default schemes.
    for (tdsh_tab tab : {tdsh_tab::hmsh, tdsh_tab::lmsh, tdsh_tab::hmtd, tdsh_tab::fqtd, tdsh_tab::hmsw}) {
        load_number_tab_file(tab, 0);
        for (int32_t periods : {50, records}) {
            tdsh_run r;
            r.formula_count = tab_info(tab).default_count;
            r.start_period = work_dm->record(records - periods + 1).fields[0];
            r.threads = cores;
            const double ms = ms_per_call([&] { analyse_tab(tab, r); });
            std::printf("%-6s default scheme (N = %d), R = %4d: %8.2f ms\n", tab_info(tab).code,
                        r.formula_count, periods, ms);
        }
    }

    // 1,000 random formulas, half "[q]", over every period.
    std::vector<std::string> texts;
    for (int i = 0; i < 1000; ++i)
        texts.push_back((i % 2 ? "[q]" : "") + make_random_gs(1, 80));
    for (int threads : {1, cores}) {
        const auto start = clock_type::now();
        const std::vector<formula_column> columns = evaluate_formula_columns(texts, first, rows, threads);
        std::printf("1000 formulas x %d periods, %d thread(s): %8.1f ms\n", rows, threads, ms_since(start));
    }
    for (int half = 0; half < 2; ++half) {
        std::vector<std::string> part;
        for (size_t i = static_cast<size_t>(half); i < texts.size(); i += 2)
            part.push_back(texts[i]);
        for (int threads : {1, cores}) {
            const auto start = clock_type::now();
            evaluate_formula_columns(part, first, rows, threads);
            std::printf("  of which the 500 %s formulas, %d thread(s): %8.1f ms\n", half ? "\"[q]\"" : "tree",
                        threads, ms_since(start));
        }
    }
    {
        const int slice = 20;
        const std::vector<std::string> part(texts.begin(), texts.begin() + slice);
        const double ms = compile_per_row_ms(part, first, rows);
        std::printf("compiled on every row, one thread: %8.1f ms (from %d formulas, scaled to 1000)\n",
                    ms * 1000 / slice, slice);
    }
    // A whole grid with 80 of them on the 不定位杀号 tab over every draw.
    for (int32_t i = 0; i < 80; ++i)
        hmsh_fa_texts.slot(0, i) = texts[static_cast<size_t>(i)];
    for (int threads : {1, cores}) {
        tdsh_run r;
        r.formula_count = 80;
        r.start_period = work_dm->record(1).fields[0];
        r.threads = threads;
        const auto start = clock_type::now();
        const tdsh_grid g = analyse_tab(tdsh_tab::hmsh, r);
        std::printf("hmsh grid, 80 random formulas, R = %d, %d thread(s): %8.1f ms\n", g.periods, threads,
                    ms_since(start));
    }

    // Whole schemes side by side: 方案组合 of ten random 不定位杀号 schemes of 80 formulas from the
    // first period; the multi-scheme statistics of ten 自定义杀 schemes of 100 formulas on z_hz;
    // the random deduction at its defaults and a large run.
    randomize_all_fa(tdsh_tab::hmsh, true);
    for (int threads : {1, cores}) {
        fazh_request q;
        q.schemes = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        q.formula_count = 80;
        q.threads = threads;
        const auto start = clock_type::now();
        const fazh_grid g = fill_fazh_grid(q, work_dm->record(1).fields[0]);
        std::printf("方案组合, 10 x 80 formulas, %d rows, %d thread(s): %8.1f ms\n", g.rows - 1, threads,
                    ms_since(start));
    }
    randomize_all_fa(tdsh_tab::selfsh, true, 0, 210, 1410);
    for (int32_t t : {5, records})
        for (int threads : {1, cores}) {
            pltj_request q;
            q.formula_count = 100;
            q.periods = t;
            q.value_from = 210;
            q.value_to = 1410;
            q.indicator = "z_hz";
            q.threads = threads;
            const auto start = clock_type::now();
            const pltj_result r = gather_pltj(q);
            std::printf("多方案统计 on z_hz, 10 x 100 formulas, T = %d, %d thread(s): %8.1f ms\n", t, threads,
                        ms_since(start));
        }
    for (auto [schemes, runs, t] : {std::tuple{5, 5, 1}, std::tuple{10, 20, records}})
        for (int threads : {1, cores}) {
            dctj_request q;
            q.scheme_to = schemes;
            q.randomisations = runs;
            q.periods = t;
            q.tab_periods = t == 1 ? 50 : records;
            q.threads = threads;
            const auto start = clock_type::now();
            run_dctj(q);
            std::printf("随机统计演绎, %d schemes x %d, F = 80, T = %d, %d thread(s): %8.1f ms\n", schemes,
                        runs, t, threads, ms_since(start));
        }
    std::filesystem::remove_all(folder);
    return 0;
}
