/*
 * Counts how many of the possible bets each condition rejects on its own, then writes the counts
 * as a report or sorts the custom conditions by them. counted_removals prepares the conditions,
 * cuts the history to the filter period and starts the count; the walk over the bets is split into
 * tasks that run in the calling thread or on workers. The result is one vector numbered by common,
 * custom, number-group and tail-group conditions, and the report and the sort both rely on that
 * order. A cancelled count is discarded, so neither writes anything from it.
 */
#include "combination/custom_conditions.h"

#include <algorithm>
#include <array>
#include <limits>
#include <mutex>
#include <numeric>
#include <optional>

#include "combination/common_indicators.h"
#include "combination/cond_file.h"
#include "combination/filter_kernel.h"
#include "combination/worker_pool.h"
#include "combination/zh_tables.h"
#include "core/draw/cp_styles.h"
#include "core/draw/draw_table.h"
#include "core/draw/prediction_row.h"
#include "core/globals.h"
#include "core/messages.h"

namespace {

constexpr int64_t int32_limit = std::numeric_limits<int32_t>::max();

// With packed_rule a name containing "E|" is returned as it is, because a packed group's name
// already carries its range and tolerant mark. Other entries show the name, or the formula when
// there is no name, and then the values.
std::string list_line(const tselfzbnode& node, bool packed_rule, const char* tolerant_mark) {
    if (packed_rule && node.name.find("E|") != std::string::npos)
        return node.name;
    std::string s = node.name.empty() ? node.formula : node.name;
    if (node.fault_tolerant)
        s += tolerant_mark;
    s += " 取值: ";
    for (int32_t v : node.values)
        s += std::to_string(v) + " ";
    return s;
}

// Decides the shape of a bet: distinct ascending numbers when true, one free digit per position
// when false.
bool lotto_kind() {
    return cp_styles[cur_cp_index].lotto_type == 1;
}

// The walk split into tasks by its first one or two numbers (digits); tasks cover the bets in
// ascending order and each bet exactly once.
struct removal_plan {
    bool lotto = true;
    int32_t bet = 0;
    int32_t prefix_len = 0;
    // With a bet of one number the second element is an unused 0.
    std::vector<std::array<int32_t, 2>> prefixes;

    // Reads the current kind from the globals. A bet size it cannot walk leaves prefixes empty,
    // which means no tasks. Numbers 1 to 5 with at least two per bet give the ten pairs (1,2) to
    // (4,5); digits 0 to 9 give 100 pairs.
    removal_plan() : lotto(lotto_kind()), bet(main_count) {
        if (bet < 1 || (!lotto && bet > 7))
            return;
        prefix_len = std::min(bet, 2);
        for (int32_t a = main_min; a <= main_max; ++a) {
            if (prefix_len == 1) {
                prefixes.push_back({a, 0});
                continue;
            }
            for (int32_t b = lotto ? a + 1 : main_min; b <= main_max; ++b)
                prefixes.push_back({a, b});
        }
    }

    // Calls visit(bet) for every bet of task i; bet[1..bet] holds the numbers. Stops early when
    // stop() says so.
    template <class Visit, class Stop> void run(int32_t i, const Visit& visit, const Stop& stop) const {
        // Slot 0 holds the size of the bet and the numbers start at 1, the layout in which visit
        // receives them.
        std::array<uint8_t, 22> cand{};
        cand[0] = static_cast<uint8_t>(bet);
        const auto& pre = prefixes[static_cast<size_t>(i)];
        for (int32_t p = 0; p < prefix_len; ++p)
            cand[static_cast<size_t>(p) + 1] = static_cast<uint8_t>(pre[static_cast<size_t>(p)]);
        if (lotto)
            run_sets(cand, visit, stop);
        else
            run_tuples(cand, visit, stop);
    }

private:
    // The rest of a set ascending after its prefix, in lexicographic order.
    template <class Visit, class Stop>
    void run_sets(std::array<uint8_t, 22>& cand, const Visit& visit, const Stop& stop) const {
        const int32_t rest = bet - prefix_len;
        const int32_t low = cand[static_cast<size_t>(prefix_len)] + 1;
        // Too few numbers are left above the prefix. With a maximum of 5, four numbers per bet and
        // the prefix (3,4), two more are needed but only 5 remains. When the prefix is the whole
        // bet, rest is 0 and the bet is still visited once.
        if (rest > main_max - low + 1)
            return;
        for (int32_t p = 0; p < rest; ++p)
            cand[static_cast<size_t>(prefix_len + p + 1)] = static_cast<uint8_t>(low + p);
        for (;;) {
            visit(cand.data());
            if (stop())
                return;
            // Finds the last position that can still grow; position p may reach main_max - (bet -
            // p). With a maximum of 5 and the prefix (1,2) the rest runs 3,4 then 3,5 then 4,5.
            // Reaching the prefix ends the task, since other prefixes belong to other tasks.
            int32_t p = bet;
            while (p > prefix_len && cand[static_cast<size_t>(p)] == main_max - (bet - p))
                --p;
            if (p == prefix_len)
                return;
            ++cand[static_cast<size_t>(p)];
            // The positions behind the raised one restart at the smallest ascending values, which
            // keeps the order lexicographic.
            for (int32_t q = p + 1; q <= bet; ++q)
                cand[static_cast<size_t>(q)] = static_cast<uint8_t>(cand[static_cast<size_t>(q) - 1] + 1);
        }
    }

    // Every tuple of the positions after the prefix, the last position fastest.
    template <class Visit, class Stop>
    void run_tuples(std::array<uint8_t, 22>& cand, const Visit& visit, const Stop& stop) const {
        for (int32_t p = prefix_len + 1; p <= bet; ++p)
            cand[static_cast<size_t>(p)] = static_cast<uint8_t>(main_min);
        for (;;) {
            visit(cand.data());
            if (stop())
                return;
            // Counts like an odometer: positions at the maximum fall back to the minimum and the
            // one before them is raised. With digits 0 to 9 and the prefix (1,2), 1209 is followed
            // by 1210.
            int32_t p = bet;
            while (p > prefix_len && cand[static_cast<size_t>(p)] == main_max)
                cand[static_cast<size_t>(p--)] = static_cast<uint8_t>(main_min);
            if (p == prefix_len)
                return;
            ++cand[static_cast<size_t>(p)];
        }
    }
};

// Candidates counted into the shared progress figure in batches.
constexpr int64_t progress_batch = 4096;

// One task: its counts stay local and are added to the totals at the end.
void run_removal_task(const removal_plan& plan, int32_t i, const zq_kernel& kernel, zq_walk_control& control,
                      std::vector<int64_t>& local, bool& stopped) {
    int64_t tested = 0;
    plan.run(
        i,
        [&](const uint8_t* bet) {
            kernel.count_rejections(bet, local);
            if (++tested % progress_batch == 0)
                control.walked.fetch_add(progress_batch, std::memory_order_relaxed);
        },
        [&] {
            // The cancel flag is read once per 256 bets to keep the inner loop cheap. stopped
            // belongs to the caller, which learns from it that the counts are partial.
            if ((tested & 255) == 0 && control.cancel.load(std::memory_order_relaxed))
                stopped = true;
            return stopped;
        });
    // Adds what the full batches left over, so the shared figure matches the bets tested even
    // after a stop.
    control.walked.fetch_add(tested % progress_batch, std::memory_order_relaxed);
}

// Steps the report and the sort share before anything is cut: the conditions compile and no
// prediction row stays in the table. False stops the operation.
bool prepare_counting(const zq_run_hooks& hooks) {
    gather_loadzb_conds("计算时将被忽略");
    if (!compile_zq_conds()) {
        free_zq_conds();
        return false;
    }
    if (remove_prediction_row(*work_dm) && hooks.prediction_row_removed)
        hooks.prediction_row_removed();
    return true;
}

// The common part of the report and the sort: counts every condition of the numbering (the sort:
// only the common and custom indicators) with the history cut to the filter period; nothing when
// the operation stopped (messages shown). The count is taken after the grid is gathered, so the
// checked common indicators are numbered as they stand.
std::optional<std::vector<int64_t>> counted_removals(zq_state& st, bool all_conditions, const char* wait_text,
                                                     const zq_run_hooks& hooks, const zq_run_config& config,
                                                     int64_t& total) {
    // The size is judged before the conditions are compiled or the draw table is touched, so a
    // refusal has no side effects beyond its message.
    total = removal_total(zh_bet_size(st));
    if (const std::string refusal = removal_total_message(total); !refusal.empty()) {
        show_message(refusal);
        return std::nullopt;
    }
    if (!prepare_counting(hooks))
        return std::nullopt;
    const int32_t conditions =
        all_conditions ? removal_condition_count() : zh_common_zb.count + zh_selfzb.count;
    zq_run_guard guard(hooks);
    guard.use_bet_size(st);
    // The position is noted before work_dm->last() moves it.
    guard.cursor = work_dm->rec_no();
    if (hooks.wait_text)
        hooks.wait_text(wait_text);
    st.run_start = zh_tick_count();
    guard.cut_window(st);
    work_dm->last();
    zq_walk_control control;
    zq_removal_counts counts =
        count_all_removals(st, conditions, config.threads, control, hooks.wait_for_workers);
    guard.restore_window();
    st.run_elapsed = zh_tick_count() - st.run_start;
    if (hooks.wait_text)
        hooks.wait_text("");
    // Counts of a cancelled walk cover only part of the bets, so they are dropped and not
    // returned.
    if (counts.cancelled) {
        show_message("计算已取消，没有写入任何结果。");
        return std::nullopt;
    }
    return std::move(counts.removed);
}

} // namespace

std::string selfzb_list_line(const tselfzbnode& node, bool packed_rule) {
    return list_line(node, packed_rule, " 容错");
}

// Differs from selfzb_list_line in applying the packed rule unconditionally and in putting two
// blanks before the tolerant mark.
std::string selfzb_modify_line(const tselfzbnode& node) {
    return list_line(node, true, "  容错");
}

std::vector<std::string> selfzb_list_lines(const tselfzb& table, bool packed_rule) {
    std::vector<std::string> lines;
    for (int32_t i = 1; i <= table.count; ++i)
        lines.push_back(selfzb_list_line(table.node(i), packed_rule));
    return lines;
}

std::string selfzb_table_full_message() {
    return "最多可添加" + std::to_string(tselfzb::capacity) + "个自定义指标条件";
}

// Returns 0 when there is nothing to count and a value above the int32 limit when there is too
// much; removal_total_message turns both into a refusal. Six of 33 numbers give 1107568 bets, and
// three digits of ten values give 1000. The limit of seven digits matches the one in removal_plan.
int64_t removal_total(int32_t bet) {
    const int32_t range = main_max - main_min + 1;
    if (bet < 1 || range < 1)
        return 0;
    if (lotto_kind())
        return combinations_up_to(range, bet, int32_limit);
    if (bet > 7)
        return 0;
    int64_t total = 1;
    for (int32_t p = 0; p < bet; ++p) {
        // total is at most the int32 limit before each step, so the product fits into 64 bits and
        // can be compared afterwards.
        total *= range;
        if (total > int32_limit)
            return int32_limit + 1;
    }
    return total;
}

std::string removal_total_message(int64_t total) {
    if (total < 1)
        return "当前玩法没有可以统计的组合，无法计算滤除注数。";
    if (total > int32_limit)
        return "当前玩法的组合数超过" + std::to_string(int32_limit) + "注，无法计算滤除注数。";
    return {};
}

int32_t removal_condition_count() {
    return zh_common_zb.count + zh_selfzb.count + zh_hmset.count + zh_wsset.count;
}

// conditions sets the length of the result. threads of 0 or less walks the tasks in the calling
// thread; otherwise workers take them. The kernel gets an empty set of past draws in both cases.
zq_removal_counts count_all_removals(const zq_state& st, int32_t conditions, int threads,
                                     zq_walk_control& control, const zq_wait_hook& wait) {
    zq_removal_counts out;
    out.removed.assign(static_cast<size_t>(std::max(conditions, 0)), 0);
    if (conditions <= 0)
        return out;
    const removal_plan plan;
    const int32_t task_count = static_cast<int32_t>(plan.prefixes.size());
    const past_draw_set no_history;
    if (threads <= 0) {
        const zq_cond_trees trees = table_trees();
        const zq_kernel kernel(st, no_history, trees);
        bool stopped = false;
        for (int32_t i = 0; i < task_count && !stopped; ++i)
            run_removal_task(plan, i, kernel, control, out.removed, stopped);
        out.cancelled = stopped;
        return out;
    }
    std::mutex lock;
    // One slot per task, so a failing task stores its exception without taking the lock.
    std::vector<std::exception_ptr> errors(static_cast<size_t>(task_count));
    std::vector<uint8_t> finished(static_cast<size_t>(task_count), 0);
    std::atomic<int32_t> stop_before{task_count};
    auto task = [&](int32_t i, const zq_kernel& kernel) {
        // Counts are gathered locally and added under the lock after the task has run to its end.
        // A stopped or failed task therefore adds nothing to the totals, and the lock is taken
        // just once per task.
        std::vector<int64_t> local(out.removed.size(), 0);
        bool stopped = false;
        try {
            run_removal_task(plan, i, kernel, control, local, stopped);
        } catch (...) {
            errors[static_cast<size_t>(i)] = std::current_exception();
            stop_before = 0;
            return;
        }
        if (stopped)
            return;
        const std::lock_guard guard(lock);
        for (size_t c = 0; c < local.size(); ++c)
            out.removed[c] += local[c];
        finished[static_cast<size_t>(i)] = 1;
    };
    run_zq_workers(threads, task_count, st, no_history, control, stop_before, task, wait);
    // Exceptions come before the cancel check because a failed task is also unfinished and would
    // otherwise pass for a cancelled one. With several failures the one with the lowest task
    // number is raised, whichever came first in time.
    for (const std::exception_ptr& e : errors)
        if (e)
            std::rethrow_exception(e);
    out.cancelled = std::find(finished.begin(), finished.end(), 0) != finished.end();
    return out;
}

// Trailing zeros are left out. 1 of 3 gives (20000 + 3) / 6 = 3333 and "33.33"; 1 of 8 gives 1250
// and "12.5"; 1 of 2000 gives 5 and "0.05".
std::string removal_percent(int64_t removed, int64_t total) {
    if (total <= 0)
        return "0";
    // Hundredths of a percent, rounded half up, from exact integers (removed <= total < 2^31).
    const int64_t hundredths = (removed * 20000 + total) / (2 * total);
    std::string s = std::to_string(hundredths / 100);
    const int64_t frac = hundredths % 100;
    if (frac != 0) {
        s += "." + std::to_string(frac / 10);
        if (frac % 10 != 0)
            s += std::to_string(frac % 10);
    }
    return s;
}

std::vector<std::string> removal_report_lines(const std::vector<int64_t>& removed, int64_t total) {
    std::vector<std::string> lines{"以下是用户设置的每个条件在单个条件过滤的情况下所滤除的注数："};
    size_t n = 0;
    // Each call uses up one count, so it must be called exactly once per condition and in the
    // order of the numbering. A condition beyond the end of removed shows 0.
    const auto ending = [&] {
        const int64_t r = n < removed.size() ? removed[n] : 0;
        ++n;
        return "：滤除注数" + std::to_string(r) + "注，滤除比例" + removal_percent(r, total) + "%";
    };
    const auto values_text = [](const std::vector<int32_t>& values) {
        std::string s;
        for (int32_t v : values)
            s += std::to_string(v) + ",";
        return s;
    };
    // An empty table gets no heading. The blank line separates a section from the text above it.
    const auto head = [&](int32_t count, const char* text, bool first) {
        if (count == 0)
            return;
        if (!first)
            lines.emplace_back();
        lines.emplace_back(text);
    };
    head(zh_common_zb.count, "系统指标过滤设置：", true);
    for (int32_t i = 1; i <= zh_common_zb.count; ++i) {
        const tselfzbnode& node = zh_common_zb.node(i);
        // Taken before the line is put together, because ending() advances n within the same
        // expression and the order in which operands are evaluated is not fixed.
        const std::string number = std::to_string(n + 1);
        lines.push_back("<" + number + ">" + node.name + ":" + values_text(node.values) + ending());
    }
    head(zh_selfzb.count, "自定义指标过滤设置：", false);
    for (int32_t k = 1; k <= zh_selfzb.count; ++k) {
        const tselfzbnode& node = zh_selfzb.node(k);
        lines.push_back("<" + std::to_string(k) + ">" + node.name + ":" + values_text(node.values) +
                        ending());
    }
    // Number and tail groups share one layout and restart their numbering at 1. tails keeps the
    // count-once remark off number groups, whose option is not looked at.
    const auto groups = [&](const auto& table, const char* title, const char* label, bool tails) {
        head(table.count, title, false);
        for (int32_t k = 1; k <= table.count; ++k) {
            const tzh_group_cond& g = table.rows[static_cast<size_t>(k)];
            std::string l = "<" + std::to_string(k) + ">" + label;
            for (int32_t i = 1; i <= g.n; ++i)
                l += std::to_string(g.numbers[static_cast<size_t>(i)]) + ",";
            l += "命中个数:" + values_text(g.values);
            if (tails && g.option == 1)
                l += "(重复号不累加)";
            lines.push_back(l + ending());
        }
    };
    groups(zh_hmset, "出号设置：", "号码组:", false);
    groups(zh_wsset, "尾号设置：", "尾号组:", true);
    return lines;
}

std::string write_removal_report(const std::vector<std::string>& lines) {
    return write_database_report("condlcgs.txt", lines);
}

// Returns indexes from 0. Equal counts keep their present order in both directions: 5, 9, 5 gives
// 1, 0, 2 descending and 0, 2, 1 ascending.
std::vector<int32_t> removal_order(const std::vector<int64_t>& counts, bool descending) {
    std::vector<int32_t> order(counts.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
        const int64_t x = counts[static_cast<size_t>(a)], y = counts[static_cast<size_t>(b)];
        return descending ? x > y : x < y;
    });
    return order;
}

// Returns the path of the written report, or an empty text when the count was refused or stopped.
std::string run_removal_report(zq_state& st, const zq_run_hooks& hooks, const zq_run_config& config) {
    int64_t total = 0;
    const auto removed = counted_removals(st, true, ZH_REPORT_WAIT_TEXT, hooks, config, total);
    if (!removed)
        return {};
    return write_removal_report(removal_report_lines(*removed, total));
}

bool run_removal_sort(zq_state& st, bool descending, const zq_run_hooks& hooks, const zq_run_config& config) {
    int64_t total = 0;
    const auto removed = counted_removals(st, false, ZH_SORT_WAIT_TEXT, hooks, config, total);
    if (!removed)
        return false;
    const int32_t common = zh_common_zb.count;
    // The counts of the common indicators come first and are skipped, so own[0] belongs to custom
    // entry 1.
    const std::vector<int64_t> own(removed->begin() + common, removed->end());
    std::vector<tselfzbnode> nodes;
    // The nodes are moved out in the new order before any is written back; moving them within the
    // table would overwrite entries still waiting for their turn.
    for (int32_t i : removal_order(own, descending))
        nodes.push_back(std::move(zh_selfzb.node(i + 1)));
    for (size_t i = 0; i < nodes.size(); ++i)
        zh_selfzb.node(static_cast<int32_t>(i) + 1) = std::move(nodes[i]);
    return true;
}
