// Cost of the extreme condition search on the keno history: the first 200 indicators of the keno
// system catalogue, all seventeen features, 遗传极限 and 序列 (lengths 5..15), over 所有期 and
// 近50期, on one thread and on eight, with a check that both give the same list, and the slowest
// lines. A ten-step history verification is about ten searches of 近50期. The floor is the same
// indicators' features evaluated once over every record on one thread, without the scans.
// Prints milliseconds.

#include "predict/extreme_search.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "core/globals.h"
#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "core/zb_collect.h"
#include "formula/walks/formula_columns.h"
#include "keno_history.h"
#include "predict/derived_indicators.h"

namespace {

using clock_type = std::chrono::steady_clock;

double ms_since(clock_type::time_point start) {
    return std::chrono::duration<double, std::milli>(clock_type::now() - start).count();
}

std::vector<std::string> first_catalogue_lines(size_t n) {
    const std::string bytes =
        read_file_bytes(std::string(RUDE8ZOZU_DATA_DIR) + "/database/syszbcollect_p200.zbc");
    tzbcollect collect;
    collect.sys_groups = parse_zb_collect(gbk_to_utf8_lenient(bytes));
    std::vector<std::string> lines =
        zb_group_lines(collect, std::vector<bool>(collect.sys_groups.size(), true));
    lines.resize(std::min(lines.size(), n));
    return lines;
}

extreme_search_result timed(const std::vector<std::string>& lines, extreme_search_options o, int threads,
                            double& ms) {
    o.threads = threads;
    const auto start = clock_type::now();
    extreme_search_result r = search_extreme_conditions(lines, o);
    ms = ms_since(start);
    return r;
}

} // namespace

int main(int argc, char** argv) {
    const int records = use_keno_history(argc, argv);
    if (records < 1)
        return 1;
    const std::vector<std::string> lines = first_catalogue_lines(200);
    extreme_search_options o;
    o.features.fill(true);
    o.sequence = true;
    o.shortest = 5;
    o.longest = 15;
    o.end_period = work_dm->record(records).fields[0];
    std::printf("extreme search: %zu indicators, %d records\n", lines.size(), records);

    // Floor: every feature formula of every line evaluated over every record once, one thread.
    std::vector<std::string> texts;
    for (const std::string& line : lines) {
        const indicator_line il = split_indicator_line(line);
        for (int32_t f = 0; f < EXTREME_FEATURE_COUNT; ++f)
            texts.push_back(wrap_extreme_feature(f, il.caption, il.formula, 0, 0).formula);
    }
    auto start = clock_type::now();
    evaluate_formula_columns(texts, 1, records, 1);
    std::printf("  floor (features evaluated once, 1 thread): %.1f ms\n", ms_since(start));

    for (const auto& [name, first] : {std::pair<const char*, int>{"所有期", 1}, {"近50期", records - 49}}) {
        o.start_period = work_dm->record(first).fields[0];
        double one_ms = 0, eight_ms = 0;
        const extreme_search_result one = timed(lines, o, 1, one_ms);
        const extreme_search_result eight = timed(lines, o, 8, eight_ms);
        std::printf("  %s: 1 thread %.1f ms, 8 threads %.1f ms, %zu conditions%s, same list: %s%s\n", name,
                    one_ms, eight_ms, one.conditions.size(), one.capped ? " (capped)" : "",
                    one.conditions == eight.conditions ? "yes" : "NO",
                    one.failed_line >= 0 ? (" (stopped: " + one.message + ")").c_str() : "");
        if (first != 1)
            std::printf("  10-step 历史验证 on %s (8 threads): about %.1f ms\n", name, 10 * eight_ms);
    }

    // The slowest lines over 所有期, one at a time.
    o.start_period = work_dm->record(1).fields[0];
    std::vector<std::pair<double, std::string>> costs;
    for (const std::string& line : lines) {
        double ms = 0;
        timed({line}, o, 1, ms);
        costs.emplace_back(ms, line);
    }
    std::sort(costs.rbegin(), costs.rend());
    std::printf("  slowest lines (所有期, 1 thread):\n");
    for (size_t i = 0; i < std::min<size_t>(5, costs.size()); ++i)
        std::printf("    %.2f ms  %s\n", costs[i].first, costs[i].second.c_str());
    return 0;
}
