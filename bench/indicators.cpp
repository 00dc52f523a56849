// Time per evaluation of every indicator getter over the working table of the real keno history,
// and heap allocations per evaluation (current-draw getters must make none).
//
// Usage: indicators [history.csv]   (default: the copy under tests/data/kl8)
#include "formula/indicators/indicators.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "core/draw/zone_tables.h"
#include "core/errors.h"
#include "core/globals.h"
#include "formula/indicators/zb_getters.h"
#include "keno_history.h"

namespace {

// Shared by the replaced operator new, which counts up, and time_sweeps, which reads it before and
// after a call. Relaxed order is enough because only the number matters and no other data is
// published through it.
std::atomic<long> allocations{0};

} // namespace

void* operator new(std::size_t n) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like exhausted memory, so a zero-size request
    // asks for one byte.
    if (void* p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
// Both delete forms must end in free, since the memory came from malloc.
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

struct row {
    std::string name;
    double ns_per_call = 0;
    double allocations_per_call = 0;
    bool raises = false;
};

// Evaluates fn on every record in sweeps of at least 10 ms; the best of five rounds is kept, as
// other work on the machine only ever makes a round slower.
template <class Fn> row time_sweeps(const std::string& name, Fn fn) {
    row out{name};
    t_s_dm& dm = *work_dm;
    const int32_t n = dm.record_count();
    try {
        // A trial call on the last record: an engine_error here returns the row marked as raising,
        // its figures still zero. The sweeps below run outside this try, so a getter that passes
        // must not raise on earlier records either.
        dm.set_rec_no(n);
        fn();
    } catch (const engine_error&) {
        out.raises = true;
        return out;
    }
    using clock = std::chrono::steady_clock;
    // Volatile, so the compiler has to keep the results and cannot drop the calls being timed.
    volatile int64_t sink = 0;
    long calls_all = 0, allocs = 0;
    out.ns_per_call = 1e300;
    for (int round = 0; round < 5; ++round) {
        long calls = 0;
        const auto start = clock::now();
        auto elapsed = clock::duration::zero();
        // The clock is read once per sweep to spread its cost. With 1,705 records and 4 ms a
        // sweep, the loop stops after three: 12 ms over 5,115 calls, about 2,346 ns each.
        do {
            for (int32_t r = 1; r <= n; ++r) {
                dm.set_rec_no(r);
                // Only allocations inside fn are counted; the time, however, includes moving the
                // cursor and this bookkeeping.
                const long before = allocations.load(std::memory_order_relaxed);
                sink = sink + fn();
                allocs += allocations.load(std::memory_order_relaxed) - before;
            }
            calls += n;
            elapsed = clock::now() - start;
        } while (elapsed < std::chrono::milliseconds(10));
        out.ns_per_call =
            std::min(out.ns_per_call, std::chrono::duration<double, std::nano>(elapsed).count() / calls);
        calls_all += calls;
    }
    // Averaged over all five rounds, unlike the time, which comes from the fastest one.
    out.allocations_per_call = double(allocs) / calls_all;
    return out;
}

} // namespace

int main(int argc, char** argv) {
    const std::string path = find_keno_history(argc, argv);
    main_count = cp_main_count = 20;
    sub_count = cp_sub_count = 0;
    main_min = 1, main_max = 80;
    build_zone_tables();
    const int n = load_keno_history(path, *work_dm);
    // Catches -1 for an unreadable file and 0 for one without usable rows; time_sweeps divides by
    // call counts and needs at least one record.
    if (n <= 0) {
        std::fprintf(stderr, "cannot read a keno history from %s\n", path.c_str());
        return 1;
    }

    const zb_name_entry by_code[] = {{"f_hz", f_hz},
                                     {"f_cz", f_cz},
                                     {"f_aver", f_aver},
                                     {"z_3fq_1qgs", z_3fq_1qgs},
                                     {"z_3fq_2qgs", z_3fq_2qgs},
                                     {"z_3fq_3qgs", z_3fq_3qgs},
                                     {"f_pd", f_pd}};
    std::vector<row> rows;
    for (const zb_name_entry& e : zb_names)
        rows.push_back(time_sweeps(e.name, [g = e.getter] { return g(0); }));
    for (const zb_name_entry& e : by_code)
        rows.push_back(time_sweeps(std::string(e.name) + " (by code)", [g = e.getter] { return g(0); }));
    rows.push_back(time_sweeps("zb_ylz(z_hz)", [] { return zb_ylz(0, z_hz); }));
    rows.push_back(time_sweeps("zb_ylz_zf(z_hz)", [] { return zb_ylz_zf(0, z_hz); }));
    rows.push_back(time_sweeps("zb_zf(z_hz)", [] { return zb_zf(0, z_hz); }));

    std::printf("indicator getters over %d keno draws (%s)\n\n", n, path.c_str());
    std::printf("%-24s %14s %14s\n", "getter", "ns per call", "allocs/call");
    for (const row& r : rows) {
        // A raising getter was never timed, so its zeros are not printed as results.
        if (r.raises)
            std::printf("%-24s %14s %14s\n", r.name.c_str(), "raises", "-");
        else
            std::printf("%-24s %14.1f %14.2f\n", r.name.c_str(), r.ns_per_call, r.allocations_per_call);
    }
    return 0;
}
