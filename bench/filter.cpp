// Candidates per second of the workbench's filter run: keno 5 of 80 over the real history and
// 6 of 33 over a history from a fixed seed, each with no conditions, with number and tail groups
// only, and with 20 mixed conditions (formulas included), on one thread and on every core,
// beside a plain enumeration loop that does nothing but count; for the 20 conditions beside a
// hand-written loop over the same conditions (the floor the kernel is measured against), and the
// removal counts of every condition alone over every bet (the removal report).
//
// Usage: filter [history.csv]   (default: the project's keno history under tests/data)
#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <numeric>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "combination/custom_conditions.h"
#include "combination/filter_run.h"
#include "combination/globals.h"
#include "combination/workbench_state.h"
#include "core/draw/cp_styles.h"
#include "core/draw/datainfo.h"
#include "core/draw/zone_tables.h"
#include "core/globals.h"
#include "core/messages.h"
#include "formula/globals.h"
#include "keno_history.h"

namespace {

double seconds_of(const std::function<void()>& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The next k-set of 1..n after c in lexicographic order, positions before `kept` unchanged;
// false after the last.
bool next_set(std::vector<int>& c, int n, int kept) {
    const int k = static_cast<int>(c.size());
    int i = k - 1;
    while (i >= kept && c[static_cast<size_t>(i)] == n - k + i + 1)
        --i;
    if (i < kept)
        return false;
    ++c[static_cast<size_t>(i)];
    for (int j = i + 1; j < k; ++j)
        c[static_cast<size_t>(j)] = c[static_cast<size_t>(j) - 1] + 1;
    return true;
}

// Every k-set of 1..n in lexicographic order, counted with a checksum so the loop is not dropped.
double floor_loop(int n, int k, int64_t& count) {
    int64_t sum = 0;
    count = 0;
    const double s = seconds_of([&] {
        std::vector<int> c(static_cast<size_t>(k));
        std::iota(c.begin(), c.end(), 1);
        do {
            ++count;
            sum += c[0] ^ c[static_cast<size_t>(k) - 1];
        } while (next_set(c, n, 0));
    });
    if (sum == 42)
        std::printf(" ");
    return s;
}

// The 20 conditions of set_conditions('c') written out by hand for a set c[0..bet-1] ascending,
// the first rejection final; prev holds the last draw's first bet numbers (z_cmgs). The floor of
// the filter: the kernel's generality is measured against it.
class hand_conditions {
public:
    hand_conditions(int max, int bet, const std::vector<int>& prev) : max(max), bet(bet) {
        for (int x : prev)
            in_prev[x] = true;
        for (int x = 2; x <= max; ++x) {
            prime[x] = true;
            for (int d = 2; d * d <= x; ++d)
                prime[x] = prime[x] && x % d != 0;
        }
        prime[1] = true; // the indicator counts 1 with the primes
    }

    bool passes(const int* c) const {
        const int third = max / 3;
        int low = 0, mid = 0, high = 0, tails05 = 0, tails1379 = 0, half = 0, tails2468 = 0;
        for (int i = 0; i < bet; ++i) {
            const int x = c[i], t = x % 10;
            low += x <= third;
            mid += x > third && x <= 2 * third;
            high += x > 2 * third;
            tails05 |= (t == 0) | (t == 5) << 1;
            tails1379 += t == 1 || t == 3 || t == 7 || t == 9;
            half += x <= max / 2;
            tails2468 += t == 2 || t == 4 || t == 6 || t == 8;
        }
        int faults = 0;
        const auto missed = [&faults](bool tolerant) { return !tolerant || ++faults > 2; };
        if ((low < 1 || low > 2) || (mid < 1 || mid > 2) || (high < 1 || high > 3))
            return false;
        if (std::popcount(static_cast<unsigned>(tails05)) > 1 || tails1379 < 1 || tails1379 > 3)
            return false;
        if ((half < 1 || half > 4) && missed(true))
            return false;
        if (tails2468 > 2)
            return false;
        int sum = 0, odd = 0, big = 0, primes = 0, repeats = 0, runs = 0, widest = 1, longest = 1, run = 1;
        int small = 0;
        unsigned tails = 0;
        for (int i = 0; i < bet; ++i) {
            const int x = c[i];
            sum += x;
            odd += x & 1;
            big += x > (max / 2);
            primes += prime[x];
            repeats += in_prev[x];
            tails |= 1u << (x % 10);
            small += x <= 10;
            if (i > 0) {
                const int gap = x - c[i - 1];
                runs += gap == 1;
                widest = std::max(widest, gap);
                run = gap == 1 ? run + 1 : 1;
                longest = std::max(longest, run);
            }
        }
        if (sum < bet * max * 2 / 5 || sum > bet * max * 3 / 5)
            return false;
        if (odd < 2 || odd > 3 || big < 2 || big > 3)
            return false;
        if (primes > 3 && missed(true))
            return false;
        uint8_t seen[256] = {};
        int distinct = 0;
        for (int i = 0; i < bet; ++i)
            for (int j = i + 1; j < bet; ++j)
                distinct += !seen[c[j] - c[i]]++;
        const int ac = distinct - bet + 1;
        if (ac < 2 || ac > 15 || repeats > 3)
            return false;
        if (runs > 1 && missed(true))
            return false;
        if (widest < max / 8 || widest > max / 2 || longest != 1)
            return false;
        if (std::popcount(tails) < 1 || (c[0] + c[1]) % 3 != 0)
            return false;
        if (sum % 10 > 4 && missed(true))
            return false;
        return small <= 2;
    }

private:
    int max, bet;
    bool in_prev[256] = {};
    bool prime[256] = {};
};

// Every k-set of 1..n through the hand-written conditions, split by the first number over threads.
double hand_loop(int n, int k, int threads, const std::vector<int>& prev, int64_t& passed) {
    const hand_conditions conds(n, k, prev);
    std::atomic<int> next_first{1};
    std::atomic<int64_t> total{0};
    const auto worker = [&] {
        int64_t own = 0;
        for (int first; (first = next_first.fetch_add(1)) <= n - k + 1;) {
            std::vector<int> c(static_cast<size_t>(k));
            std::iota(c.begin(), c.end(), first);
            do
                own += conds.passes(c.data());
            while (next_set(c, n, 1));
        }
        total += own;
    };
    const double s = seconds_of([&] {
        std::vector<std::jthread> pool;
        for (int t = 1; t < threads; ++t)
            pool.emplace_back(worker);
        worker();
    });
    passed = total;
    return s;
}

void set_kind(int bet, int max, const char* play) {
    main_min = 1;
    main_max = max;
    cp_main_count = main_count = bet;
    cp_sub_count = sub_count = 0;
    build_zone_tables();
    cp_styles[cur_cp_index].lotto_type = 1;
    cp_datainfo.cp[cur_cp_index].b_permstyle = 1;
    cp_datainfo.cp[cur_cp_index].str_playway_name = play;
    zh_zq = zq_state{};
    reset_zq_conds(zh_zq);
    zh_zq.rx_bet_size = 5;
}

void add_group(tzh_group_table<1000>& table, int from, int to, std::vector<int32_t> hits,
               bool tolerant = false) {
    tzh_group_cond& g = table.row(++table.count);
    g.n = 0;
    for (int x = from; x <= to; ++x)
        g.numbers[++g.n] = static_cast<uint8_t>(x);
    g.values = std::move(hits);
    g.fault_tolerant = tolerant;
}

void add_tails(std::vector<int> tails, std::vector<int32_t> hits, uint8_t option) {
    tzh_group_cond& g = zh_wsset.row(++zh_wsset.count);
    g.n = 0;
    for (int t : tails)
        g.numbers[++g.n] = static_cast<uint8_t>(t);
    g.values = std::move(hits);
    g.option = option;
}

void add_formula(const std::string& formula, int32_t from, int32_t to, bool tolerant = false) {
    tselfzbnode& node = zh_selfzb.node(++zh_selfzb.count);
    node.name = node.formula = formula;
    node.values.clear();
    for (int32_t v = from; v <= to; ++v)
        node.values.push_back(v);
    node.fault_tolerant = tolerant;
}

// The three condition sets; the values suit bets of five or six numbers.
void set_conditions(char set, int max, int bet) {
    reset_zq_conds(zh_zq);
    if (set == 'a')
        return;
    const int third = max / 3;
    add_group(zh_hmset, 1, third, {1, 2});
    add_group(zh_hmset, third + 1, 2 * third, {1, 2});
    add_group(zh_hmset, 2 * third + 1, max, {1, 2, 3});
    add_tails({0, 5}, {0, 1}, 1);
    add_tails({1, 3, 7, 9}, {1, 2, 3}, 0);
    if (set == 'b')
        return;
    add_group(zh_hmset, 1, max / 2, {1, 2, 3, 4}, true);
    add_tails({2, 4, 6, 8}, {0, 1, 2}, 0);
    add_formula("z_hz", bet * max * 2 / 5, bet * max * 3 / 5);
    add_formula("z_jsgs", 2, 3);
    add_formula("z_dsgs", 2, 3);
    add_formula("z_zsgs", 0, 3, true);
    add_formula("z_ac", 2, 15);
    add_formula("z_cmgs", 0, 3);
    add_formula("z_lmzs", 0, 1, true);
    add_formula("z_zdjj", max / 8, max / 2);
    add_formula("z_maxlh", 1, 1);
    add_formula("z_wzgs", 1, bet);
    add_formula("(z_num1+z_num2)%3", 0, 0);
    add_formula("z_hw", 0, 4, true);
    add_formula("e_hmzh(0,1,2,3,4,5,6,7,8,9,10)", 0, 2);
    zh_zq.cb_rcnumlimit = true;
    zh_zq.combo_rcnum_from = "0";
    zh_zq.combo_rcnum_to = "2";
}

struct figures {
    double seconds = 0;
    int64_t walked = 0;
    int32_t rows = 0;
};

figures timed_run(int threads) {
    zq_run_config config;
    config.threads = threads;
    figures f;
    zq_run_report report;
    f.seconds = seconds_of([&] { report = run_zq_filter(zh_zq, false, {}, config); });
    f.walked = report.walk.walked;
    f.rows = zh_result_count;
    return f;
}

// The whole walk into a counting sink (no rows stored, so no cap).
figures timed_count(int threads, int bet) {
    figures f;
    f.seconds = seconds_of([&] {
        compile_zq_conds();
        const int32_t saved = main_count;
        main_count = bet;
        zh_enum_stack[0] = 0;
        zh_pool_list.clear();
        for (int n = 1; n <= main_max; ++n)
            zh_pool_list.add(n);
        past_draw_set none;
        zq_walk_control control;
        zq_walk_options opt;
        opt.threads = threads;
        opt.count_only = true;
        const zq_walk_result r = walk_zq_candidates(zh_zq, none, opt, control);
        f.walked = r.walked;
        f.rows = static_cast<int32_t>(r.passed);
        main_count = saved;
        free_zq_conds();
    });
    return f;
}

// What each condition alone removes over every bet of the bet size, in one walk; rows holds the
// number of conditions counted.
figures timed_removals(int threads, int bet) {
    figures f;
    const int32_t saved = main_count;
    main_count = bet;
    f.seconds = seconds_of([&] {
        compile_zq_conds();
        zq_walk_control control;
        const zq_removal_counts r = count_all_removals(zh_zq, removal_condition_count(), threads, control);
        f.rows = static_cast<int32_t>(r.removed.size());
        free_zq_conds();
    });
    f.walked = removal_total(bet);
    main_count = saved;
    return f;
}

std::vector<uint8_t> snapshot(int bet) {
    std::vector<uint8_t> bytes;
    for (int32_t r = 1; r <= zh_result_count; ++r)
        bytes.insert(bytes.end(), zh_result[static_cast<size_t>(r)].b.begin() + 1,
                     zh_result[static_cast<size_t>(r)].b.begin() + 1 + bet);
    return bytes;
}

void print_row(const char* what, const char* mode, int threads, const figures& f) {
    std::printf("%-28s %-14s %3d  %9.3f s  %12lld cand  %8.2f M/s  %8d rows\n", what, mode, threads,
                f.seconds, static_cast<long long>(f.walked), f.walked / f.seconds / 1e6, f.rows);
}

// The kernel's time beside the hand-written loop's on as many threads.
void print_hand_row(const char* what, int threads, const figures& hand, const figures& kernel) {
    char mode[32];
    std::snprintf(mode, sizeof mode, "hand loop%s", hand.rows == kernel.rows ? "" : " (DIFFERS)");
    print_row(what, mode, threads, hand);
    std::printf("%-28s %-14s %3d  kernel / hand loop = %.2f\n", what, "ratio", threads,
                kernel.seconds / hand.seconds);
}

struct summary {
    double many = 0, one = 0, hand = 0, removals = 0;
    int threads = 0;
    int32_t rows = 0;
};

void bench_kind(const char* name, int bet, int max, const char* play, summary* keep) {
    const int all = zq_default_threads();
    int64_t floor_count = 0;
    const double floor_s = floor_loop(max, bet, floor_count);
    print_row(name, "floor loop", 1, {floor_s, floor_count, 0});
    for (char set : {'a', 'b', 'c'}) {
        set_kind(main_count, max, play);
        set_conditions(set, max, bet);
        const std::string what = std::string(name) + (set == 'a'   ? ", no conditions"
                                                      : set == 'b' ? ", groups"
                                                                   : ", 20 conditions");
        const figures one = timed_run(1);
        const std::vector<uint8_t> rows_one = snapshot(bet);
        const figures many = timed_run(all);
        const bool same = snapshot(bet) == rows_one;
        print_row(what.c_str(), "run", 1, one);
        print_row(what.c_str(), same ? "run (same)" : "run (DIFFERS)", all, many);
        if (set == 'a') {
            print_row(what.c_str(), "count walk", 1, timed_count(1, bet));
            print_row(what.c_str(), "count walk", all, timed_count(all, bet));
        }
        if (set == 'c') {
            std::vector<int> prev;
            const t_s_dm& dm = *work_dm;
            for (int i = 1; i <= bet && dm.record_count() > 0; ++i)
                prev.push_back(dm.record(dm.record_count()).fields[i]);
            figures hand_one{0, removal_total(bet), 0}, hand_many = hand_one;
            int64_t passed = 0;
            hand_one.seconds = hand_loop(max, bet, 1, prev, passed);
            hand_one.rows = static_cast<int32_t>(passed);
            hand_many.seconds = hand_loop(max, bet, all, prev, passed);
            hand_many.rows = static_cast<int32_t>(passed);
            print_hand_row(what.c_str(), 1, hand_one, one);
            print_hand_row(what.c_str(), all, hand_many, many);
            print_row(what.c_str(), "removals", 1, timed_removals(1, bet));
            const figures removals = timed_removals(all, bet);
            print_row(what.c_str(), "removals", all, removals);
            if (keep)
                *keep = {many.seconds, one.seconds, hand_many.seconds, removals.seconds, all, many.rows};
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    std::string path = argc > 1 ? argv[1] : std::string(RUDE8ZOZU_KENO_HISTORY);
    create_formula_engine();
    set_message_handler([](const std::string&) {}); // the cap's message is expected in (a)
    // A run keeps its conditions in the data folder's ring of condition files: a temporary folder,
    // removed at the end, so the bench writes nothing where it is started.
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("bench_filter_" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(data);
    app_dir = data.string() + "/";
    struct remove_at_exit {
        std::filesystem::path dir;
        ~remove_at_exit() {
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
        }
    } cleanup{data};
    if (load_keno_history(path, main_work_dm()) < 0) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        return 1;
    }
    std::printf("%-28s %-14s %3s  %11s  %17s  %10s  %13s\n", "case", "mode", "thr", "time", "candidates",
                "speed", "result");
    // Keno: the any-n play, bet size five, over the real history of twenty numbers a draw.
    main_count = 20;
    summary keno;
    bench_kind("keno 5 of 80", 5, 80, "任选玩法", &keno);

    std::mt19937 rng(20260101);
    t_s_dm& dm = main_work_dm();
    dm.reset();
    std::vector<int> all(33);
    std::iota(all.begin(), all.end(), 1);
    for (int i = 0; i < 2000; ++i) {
        std::shuffle(all.begin(), all.end(), rng);
        std::sort(all.begin(), all.begin() + 6);
        dm.append();
        for (int c = 0; c < DM_FIELD_COUNT; ++c)
            dm.set_field(c, c == 0 ? 2010001 + i : c <= 6 ? all[static_cast<size_t>(c) - 1] : 0);
    }
    dm.last();
    main_count = 6;
    bench_kind("6 of 33", 6, 33, "原始玩法", nullptr);

    std::printf(
        "summary: keno 5 of 80, 20 conditions: %.3f s on %d threads, %.3f s on 1 thread, hand-written "
        "loop %.3f s on %d threads (ratio %.2f), %d rows; removal counts %.3f s on %d threads\n",
        keno.many, keno.threads, keno.one, keno.hand, keno.threads, keno.many / keno.hand, keno.rows,
        keno.removals, keno.threads);
    return 0;
}
