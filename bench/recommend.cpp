// The recommendation optimiser over every offset of the 5 + 2 play (5 of 35: 324,632 offsets) on
// the shipped history, 100 bets per forecast issue, with a condition list no offset satisfies so
// every offset is judged; then the compound search the same way. Prints offsets per second on
// one thread and on eight, beside the floor: one pass of the same number of table lookups.
// Usage: recommend [daletou.csv]
#include "predict/recommend.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "core/draw/working_table.h"
#include "core/globals.h"

namespace {

// period,date,"n1,...,n5","s1,s2" rows after a header line.
std::vector<recommend_draw> read_history(const std::string& path) {
    std::ifstream in(path);
    std::vector<recommend_draw> draws;
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        for (char& c : line)
            if (c == '"' || c == ',')
                c = ' ';
        std::istringstream f(line);
        recommend_draw d;
        std::string date;
        d.main.resize(5);
        d.sub.resize(2);
        f >> d.period >> date;
        for (auto& v : d.main)
            f >> v;
        for (auto& v : d.sub)
            f >> v;
        if (f)
            draws.push_back(d);
    }
    return draws;
}

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv) {
    const std::string path = argc > 1 ? argv[1] : RUDE8ZOZU_TEST_DATA_DIR "/dlt/daletou.csv";
    offset_search s;
    s.layout.sub_min = 1;
    s.layout.sub_max = 12;
    s.layout.sub_count = 2;
    s.draws = read_history(path);
    if (s.draws.size() < 10) {
        std::fprintf(stderr, "no 5+2 history at %s\n", path.c_str());
        return 1;
    }
    // The runner copies the working table into each worker; give it one.
    open_draw_tables();
    work_dm = &main_work_dm();
    s.lucky = 8;
    s.bets_per_issue = 100;
    const size_t last = s.draws.size() - 1;
    const int32_t a = s.draws[last - 4].period;
    const int32_t e = s.draws[last].period;
    s.conds = {{a, e, 5, 3, -1, 0, 2, 0}, {a, e, 5, -1, -1, 1, -1, 0}};
    const int64_t n = main_rows(s.layout);
    std::printf("history %zu draws, %lld offsets, conditions over %d..%d\n", s.draws.size(),
                static_cast<long long>(n), a, e);

    // Floor: the table lookups one pass over every offset needs, without the rest of the judging.
    {
        std::vector<uint8_t> table(static_cast<size_t>(n), 1);
        const auto start = std::chrono::steady_clock::now();
        uint64_t sum = 0;
        for (int64_t o = 0; o < n; ++o)
            for (int64_t j = 0; j < 500; ++j)
                sum += table[static_cast<size_t>((o * 7919 + j * 104729) % n)];
        std::printf("floor: %lld x 500 lookups in %.3f s (%llu)\n", static_cast<long long>(n),
                    seconds_since(start), static_cast<unsigned long long>(sum));
    }
    for (const int mode : {0, 1}) {
        s.mode = mode;
        int64_t answers[2] = {0, 0};
        int k = 0;
        for (const int threads : {1, 8}) {
            const auto start = std::chrono::steady_clock::now();
            const offset_search_result r = search_offset(s, 1, threads);
            const double t = seconds_since(start);
            answers[k++] = r.found;
            std::printf("%s, %d thread(s): %lld offsets in %.3f s, %.0f offsets/s, found %lld\n",
                        mode == 0 ? "single" : "compound", threads, static_cast<long long>(r.tried), t,
                        static_cast<double>(r.tried) / t, static_cast<long long>(r.found));
        }
        std::printf("%s: same answer on 1 and 8 threads: %s\n", mode == 0 ? "single" : "compound",
                    answers[0] == answers[1] ? "yes" : "NO");
    }
    return 0;
}
