// Cost of the operations that rewrite the result table, on 1,000,000 rows: the prize check, direct
// to group with half the rows repeated, a removal list of 10,000 lines, group to direct up to
// about a million rows, and the set operations over two files of 1,000,000 lines each (read from
// disk and decoded as the dialog does). Beside them one plain copy of the table, the floor any
// rewrite pays. Two tables: the keno kind's any-five play (5 of 80 against 20 drawn) and 6 of 33.
// Prints milliseconds, the best of three runs.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "combination/globals.h"
#include "combination/result_file.h"
#include "combination/result_ops.h"
#include "combination/result_sets.h"
#include "core/draw/cp_styles.h"
#include "core/draw/datainfo.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/text/atomic_file.h"
#include "core/text/number_text.h"

namespace {

using clock_type = std::chrono::steady_clock;

// One game to measure. draw_count and bet differ for the keno play, where 5 numbers are bet
// against 20 drawn, and are equal for 6 of 33.
struct kind_case {
    const char* name;
    int draw_count; // numbers a draw holds
    int bet;
    int max;
};

// The seed is fixed and every draw and table takes from this one stream, so adding or reordering
// calls to random_bet changes all data generated after it.
std::mt19937 rng(20260101);

// Shuffles the whole range 1..max, keeps the first bet numbers and sorts them, so a bet has no
// duplicates. bet must not exceed max, or resize would pad with zeros, and max must fit in a
// uint8_t.
std::vector<uint8_t> random_bet(int bet, int max) {
    std::vector<uint8_t> pool;
    for (int k = 1; k <= max; ++k)
        pool.push_back(static_cast<uint8_t>(k));
    std::shuffle(pool.begin(), pool.end(), rng);
    pool.resize(static_cast<size_t>(bet));
    std::sort(pool.begin(), pool.end());
    return pool;
}

// rows random bets; with repeat_half, rows 2, 4, ... repeat the row before them reversed.
std::vector<tzh_result_rec> random_table(const kind_case& k, int32_t rows, bool repeat_half) {
    // Rows count from 1, as do the numbers within a row, so element 0 is an unused filler that the
    // other helpers skip.
    std::vector<tzh_result_rec> table(static_cast<size_t>(rows) + 1);
    for (int32_t r = 1; r <= rows; ++r) {
        if (repeat_half && r % 2 == 0) {
            table[static_cast<size_t>(r)] = table[static_cast<size_t>(r) - 1];
            // With a bet of 5, the row 3 9 12 40 71 is followed by 71 40 12 9 3: a different order
            // but the same group, which gives direct to group a duplicate to find.
            std::reverse(table[static_cast<size_t>(r)].b.begin() + 1,
                         table[static_cast<size_t>(r)].b.begin() + 1 + k.bet);
            continue;
        }
        const std::vector<uint8_t> bet = random_bet(k.bet, k.max);
        std::copy(bet.begin(), bet.end(), table[static_cast<size_t>(r)].b.begin() + 1);
    }
    return table;
}

// Loads a table as the current result. The copy does not grow zh_result, which must already have
// room for every row plus the unused element 0. The view state is reset so that nothing from the
// previous operation carries into the next run.
void put_table(const std::vector<tzh_result_rec>& table, int bet) {
    std::copy(table.begin() + 1, table.end(), zh_result.begin() + 1);
    zh_result_count = static_cast<int32_t>(table.size()) - 1;
    zh_result_numbers = bet;
    zh_view = zh_result_view_state{};
}

std::string table_lines(const std::vector<tzh_result_rec>& table, int bet) {
    std::string text;
    for (size_t r = 1; r < table.size(); ++r) {
        for (int p = 1; p <= bet; ++p)
            text += (p > 1 ? " " : "") + format_two_digits(table[r].b[static_cast<size_t>(p)]);
        text += "\r\n";
    }
    return text;
}

// Best of three: prepare (untimed), then the timed step.
double best_ms(const std::function<void()>& prepare, const std::function<void()>& step) {
    double best = 1e18;
    for (int i = 0; i < 3; ++i) {
        prepare();
        const auto start = clock_type::now();
        step();
        best = std::min(best, std::chrono::duration<double, std::milli>(clock_type::now() - start).count());
    }
    return best;
}

// Sets the globals for one game and leaves a single draw, period 2026001, in the main table: field
// 0 holds the period and the drawn numbers follow from field 1. The prize check in main asks for
// that same period.
void set_kind(const kind_case& k) {
    main_min = 1;
    main_max = k.max;
    cp_main_count = k.draw_count;
    main_count = k.bet;
    cp_sub_count = sub_count = 0;
    cp_styles[cur_cp_index].lotto_type = 1;
    cp_datainfo.cp[cur_cp_index].str_playway_name = "任选五";
    t_s_dm& dm = main_work_dm();
    dm.reset();
    dm.append();
    dm.set_field(0, 2026001);
    const std::vector<uint8_t> draw = random_bet(k.draw_count, k.max);
    for (int i = 0; i < k.draw_count; ++i)
        dm.set_field(i + 1, draw[static_cast<size_t>(i)]);
}

} // namespace

int main() {
    set_message_handler([](const std::string& text) { std::fprintf(stderr, "message: %s\n", text.c_str()); });
    const kind_case kinds[] = {{"keno any-five", 20, 5, 80}, {"6 of 33", 6, 6, 33}};
    const int32_t million = 1000000;
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "bench_results";
    std::filesystem::create_directories(dir);

    std::printf("%-34s %16s %16s\n", "operation (1,000,000 rows)", kinds[0].name, kinds[1].name);
    // One entry per operation, each receiving one figure per game in the order of kinds, so the
    // column headings and the final print rely on that order.
    std::vector<std::vector<double>> figures(8);
    for (const kind_case& k : kinds) {
        set_kind(k);
        const std::vector<tzh_result_rec> table = random_table(k, million, false);
        const std::vector<tzh_result_rec> repeated = random_table(k, million, true);
        const auto load = [&table, &k] { put_table(table, k.bet); };
        figures[0].push_back(
            best_ms(load, [&table] { std::copy(table.begin() + 1, table.end(), zh_result.begin() + 1); }));
        figures[1].push_back(best_ms(load, [] { zh_prize_check(2026001); }));
        figures[2].push_back(
            best_ms([&repeated, &k] { put_table(repeated, k.bet); }, [] { zh_direct_to_group(); }));

        std::vector<std::string> listed;
        // Takes every 97th row: 1, 98, 195 and so on up to 9999 * 97 + 1 = 969,904, which stays
        // inside the million. Each listed line therefore matches at least one row of the table.
        for (int32_t i = 0; i < 10000; ++i) {
            std::string line;
            for (int p = 1; p <= k.bet; ++p)
                line +=
                    format_two_digits(table[static_cast<size_t>(i) * 97 + 1].b[static_cast<size_t>(p)]) + ",";
            listed.push_back(line);
        }
        figures[3].push_back(best_ms(load, [&listed] { zh_remove_listed(listed); }));

        // A group of different numbers has bet! orderings: 120 for 5 numbers, 720 for 6. The
        // division leaves 8,333 groups (999,960 rows) or 1,388 groups (999,360 rows), so the
        // expansion stays just under a million.
        int32_t orderings = 1;
        for (int i = 2; i <= k.bet; ++i)
            orderings *= i;
        const std::vector<tzh_result_rec> groups(table.begin(), table.begin() + 1 + million / orderings);
        figures[4].push_back(
            best_ms([&groups, &k] { put_table(groups, k.bet); }, [] { zh_group_to_direct(); }));

        const std::string a = (dir / "a.txt").string(), b = (dir / "b.txt").string();
        write_file_atomic(a, table_lines(table, k.bet));
        // The second file repeats the first 500,000 rows of the first and adds 500,000 new random
        // ones, so the two overlap by at least half. The slice keeps element 0, while the appended
        // part skips its own.
        std::vector<tzh_result_rec> other(table.begin(), table.begin() + 1 + million / 2);
        const std::vector<tzh_result_rec> fresh = random_table(k, million / 2, false);
        other.insert(other.end(), fresh.begin() + 1, fresh.end());
        write_file_atomic(b, table_lines(other, k.bet));
        zh_set_result result;
        const zh_set_op ops[] = {zh_set_op::intersect, zh_set_op::unite, zh_set_op::subtract};
        // Nothing needs preparing here, since each run takes its input from the two files written
        // above.
        for (size_t o = 0; o < 3; ++o)
            figures[5 + o].push_back(best_ms([] {},
                                             [&] {
                                                 run_set_operation({a, b}, ops[o], true, k.bet, result);
                                             }));
    }
    // The order must follow the indexes of figures, from 0 for the floor to 7 for the last set
    // operation.
    const char* names[] = {"one copy of the table (floor)",
                           "对奖",
                           "直转组 (half repeated)",
                           "滤除组号 (10,000 lines)",
                           "组转直 (to ~1,000,000 rows)",
                           "交集 of two files",
                           "并集 of two files",
                           "差集 of two files"};
    for (size_t i = 0; i < figures.size(); ++i)
        std::printf("%-34s %13.1f ms %13.1f ms\n", names[i], figures[i][0], figures[i][1]);
    std::filesystem::remove_all(dir);
    return 0;
}
