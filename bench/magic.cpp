// Cost of the magic back-tests beside the cursor-walking rankings they replace: 魔力胆组 with 20
// schemes over the whole keno history and over the default 100 periods, 魔力断组 over the 3-digit
// history, and the magic values of 100 items over 100 periods. Each case checks its results
// against the walking functions on the rows it times them on. Prints milliseconds.

#include "predict/magic.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "core/globals.h"
#include "formula/interpreter/follow_up_stats.h"
#include "keno_history.h"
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
    return 0;
}
