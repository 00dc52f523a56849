// A step that waits for a feature not built yet is marked LATER(<feature>) where it belongs; the
// mark goes when that feature lands.

#include "combination/filter_run.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <vector>

#include "combination/advanced_panel.h"
#include "combination/common_indicators.h"
#include "combination/cond_file.h"
#include "combination/result_table.h"
#include "combination/zh_tables.h"
#include "core/convert.h"
#include "core/draw/cp_styles.h"
#include "core/draw/datainfo.h"
#include "core/draw/prediction_row.h"
#include "core/globals.h"
#include "core/messages.h"
#include "formula/compile/compiler.h"
#include "formula/globals.h"

// Gives nothing for a blank text, a lone sign or any character besides digits after the optional
// sign. " -3 " is cut to "-3" and accepted; "1 2" is refused because only the ends are trimmed.
std::optional<int32_t> trimmed_int(const std::string& text) {
    const size_t a = text.find_first_not_of(" \t");
    if (a == std::string::npos)
        return std::nullopt;
    const size_t b = text.find_last_not_of(" \t");
    const std::string t = text.substr(a, b - a + 1);
    // The ranges are signed: "-1" and "+2" are numbers.
    const size_t digits = t[0] == '-' || t[0] == '+' ? 1 : 0;
    // A lone "-" has digits equal to its length, 1. Without the first test all_of would accept the
    // empty rest.
    if (digits == t.size() ||
        !std::all_of(t.begin() + digits, t.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return try_str_to_int(t);
}

namespace {

// The number of picks: the trimmed text, 10 when it is empty; nothing when it is no number.
std::optional<int32_t> pick_count(const std::string& text) {
    // An underscore counts as blank only when nothing else is in the text: "__" gives 10, while
    // "5_" goes on to trimmed_int and is refused.
    if (text.find_first_not_of(" \t_") == std::string::npos)
        return 10;
    return trimmed_int(text);
}

// The texts the run reads as numbers must be numbers before anything changes.
bool inputs_valid(const zq_state& st, bool uses_pick_count) {
    // Both bounds are checked even with cb_rcnumlimit off, because the runs dereference them
    // without a further test.
    if (!trimmed_int(st.combo_rcnum_from) || !trimmed_int(st.combo_rcnum_to)) {
        show_message("总容错的范围必须是整数，请修正好再过滤！");
        return false;
    }
    // The order of the bounds matters only when the limit is on; range_in_order shows the message
    // itself.
    if (st.cb_rcnumlimit &&
        !range_in_order("总容错", *trimmed_int(st.combo_rcnum_from), *trimmed_int(st.combo_rcnum_to)))
        return false;
    if (uses_pick_count && !pick_count(st.me_jxzh)) {
        show_message("机选注数必须是整数，请修正好再过滤！");
        return false;
    }
    return true;
}

// Appends record n of one table to another. The text is handed over as its length byte followed by
// the full DM_TEXT_MAX bytes, the short-string form set_text_short is given here.
void copy_record(const t_s_dm& from, int32_t n, t_s_dm& to) {
    const tdm_rec& r = from.record(n);
    to.append();
    for (int i = 0; i < DM_FIELD_COUNT; ++i)
        to.set_field(i, r.fields[i]);
    to.set_text_short(std::string(1, static_cast<char>(r.text_len)) + std::string(r.text, DM_TEXT_MAX));
}

// Sorts b[1..n] ascending; b[0] is not touched. Each pass runs from the end and carries the
// smallest remaining number forward, and a pass without a swap ends the work: 5 3 9 becomes 3 5 9
// in the first pass and the second finds nothing to do.
void bubble_sort_row(tzh_result_rec& row, int32_t n) {
    for (int32_t i = 1; i < n; ++i) {
        bool swapped = false;
        for (int32_t j = n - 1; j >= i; --j)
            if (row.b[static_cast<size_t>(j)] > row.b[static_cast<size_t>(j) + 1]) {
                std::swap(row.b[static_cast<size_t>(j)], row.b[static_cast<size_t>(j) + 1]);
                swapped = true;
            }
        if (!swapped)
            break;
    }
}

// rb_jxzh with b_filter: picks drawn from 1..main_max, ignoring pool, fixed numbers and conditions.
void random_picks(int32_t count, std::mt19937& rng) {
    const int32_t n = main_count;
    zh_result_count = 0;
    // With n above main_max the read at main_max - n + p would start below the first number. The
    // count is already 0 here, so leaving means an empty result.
    if (n < 1 || n > main_max || main_max > 80)
        return;
    std::vector<uint8_t> list(static_cast<size_t>(main_max) + 1);
    for (int32_t i = 1; i <= main_max; ++i)
        list[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    std::uniform_int_distribution<int32_t> pick(1, main_max);
    count = std::clamp(count, 0, ZH_RESULT_CAPACITY);
    for (int32_t i = 1; i <= count; ++i) {
        // The list is not refilled between picks. Swaps only reorder it, so it stays a permutation
        // of 1..main_max and the last n places hold distinct numbers. With main_max 35 and n 5 the
        // bet is list[31..35].
        for (int32_t j = 1; j <= main_max; ++j)
            std::swap(list[static_cast<size_t>(j)], list[static_cast<size_t>(pick(rng))]);
        tzh_result_rec& row = zh_result[static_cast<size_t>(i)];
        row = {}; // no byte of an earlier table stays behind the numbers
        for (int32_t p = 1; p <= n; ++p)
            row.b[static_cast<size_t>(p)] = list[static_cast<size_t>(main_max - n + p)];
        bubble_sort_row(row, n);
    }
    zh_result_count = count;
}

// rb_jxzh with b_xzsgl, after the walk: shuffle the rows, keep the first count.
void random_subset(int32_t count, std::mt19937& rng) {
    // Shuffles the whole table before cutting it, so the rows kept can come from anywhere in the
    // walk's order. A count at or above the total keeps every row, but in shuffled order; a
    // negative count keeps none.
    const int32_t total = zh_result_count;
    if (total < 1)
        return;
    std::uniform_int_distribution<int32_t> pick(1, total);
    for (int32_t i = 1; i <= total; ++i) {
        const int32_t r = pick(rng);
        // Only the bet's own places 1..main_count change rows, so main_count must still be the
        // size the rows were written with.
        for (int32_t p = 1; p <= main_count; ++p)
            std::swap(zh_result[static_cast<size_t>(i)].b[static_cast<size_t>(p)],
                      zh_result[static_cast<size_t>(r)].b[static_cast<size_t>(p)]);
    }
    if (count < zh_result_count)
        zh_result_count = std::max(count, 0);
}

// Steps shared by both buttons before any state changes: the conditions compile and no
// prediction row is in the table. False stops the run.
bool prepare_conditions(const zq_run_hooks& hooks) {
    // The gathered conditions must be in the tables before they are compiled.
    gather_loadzb_conds("过滤时将被忽略");
    // A failed compile can leave trees in the nodes before the bad one. run_zq_filter has no guard
    // yet at this point, so they are freed here.
    if (!compile_zq_conds()) {
        free_zq_conds();
        return false;
    }
    zh_view.show_prize = 0;
    // The field set between set_key and goto_key is the key searched for, here the period
    // PREDICT_QH; the order of these calls matters.
    work_dm->set_key();
    work_dm->set_field(0, PREDICT_QH);
    const bool has_prediction = work_dm->goto_key();
    work_dm->edit();
    // The formulas were compiled with the prediction row in the table, so their trees are dropped
    // and the run stops. The row is removed after the message, and the next press of the button
    // can go on.
    if (has_prediction) {
        free_zq_conds();
        show_message(
            "在过滤前，如果预测区存在，必须先清除预测区，否则条件设置可能存在错误。预测区已清除，请你"
            "重新设置条件。");
        remove_prediction_row(*work_dm);
        if (hooks.prediction_row_removed)
            hooks.prediction_row_removed();
        return false;
    }
    return true;
}

// Without any condition or option the kernel keeps every candidate.
bool nothing_filters(const zq_state& st) {
    // The four condition tables and the four options must all be off; one checked advanced row
    // already makes this false.
    return zh_hmset.count == 0 && zh_wsset.count == 0 && zh_common_zb.count == 0 && zh_selfzb.count == 0 &&
           zh_funcpart_run.empty() && !st.cb_nothistory && !st.cb_notequaldist && !st.cb_specnext &&
           !st.cb_rcnumlimit;
}

// After the walk filled the table: how many candidates pass in all. The counting walk stores
// nothing; when nothing filters, the number of candidates is the count.
void count_passed_in_all(const zq_state& st, const past_draw_set& history, zq_walk_options opt,
                         const zq_run_hooks& hooks, zq_run_report& report) {
    // Without filters the count is the number of ways to fill the places the fixed numbers leave.
    // With 33 pool numbers, one of them fixed, and bets of six, items is 32 and the count is 32
    // over 5 = 201376.
    if (opt.sorted_play && nothing_filters(st)) {
        int32_t items = 0;
        for (int32_t i = 1; i <= zh_pool_list.count(); ++i) {
            const int32_t x = zh_pool_list.get(i);
            // A fixed number is already in every bet, so it is no longer free to choose. The range
            // test comes first because it protects the index into zq_fixed.
            items += x >= 1 && x <= 80 && st.zq_fixed[static_cast<size_t>(x)] == 0;
        }
        report.passed_in_all = combinations_up_to(items, main_count - zh_enum_stack[0], INT64_MAX - 1);
        return;
    }
    // opt is a copy, so the caller's options keep storing rows. The fresh control below gives this
    // second walk its own cancel flag and progress.
    opt.count_only = true;
    zq_walk_control control;
    const zq_walk_result counted = walk_zq_candidates(st, history, opt, control, hooks.wait_for_workers);
    report.passed_in_all = counted.passed;
    // A cancelled count is a lower bound, which report_walk_end words as "at least".
    report.passed_in_all_partial = counted.cancelled;
}

// Shows at most one message. A capped walk comes first, since its message also covers a count that
// was stopped.
void report_walk_end(const zq_run_report& report) {
    const zq_walk_result& walk = report.walk;
    if (walk.capped)
        show_message("通过条件的组合" + std::string(report.passed_in_all_partial ? "至少" : "共") +
                     std::to_string(report.passed_in_all) + "注" +
                     (report.passed_in_all_partial ? "（计数已停止）" : "") + "，超过投注结果" +
                     std::to_string(ZH_RESULT_CAPACITY) + "注的上限；投注结果保留了按号码顺序排在最前的" +
                     std::to_string(ZH_RESULT_CAPACITY) + "注。");
    else if (walk.cancelled)
        show_message("过滤已取消：已检查" + std::to_string(walk.walked) + "个组合，得到" +
                     std::to_string(zh_result_count) + "注。");
}

} // namespace

std::mt19937 clock_seeded() {
    return std::mt19937(static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
}

// The value is cut to 32 bits and wraps after about 49.7 days. Differences are taken unsigned and
// stay right across one wrap: from 4294967290 to 10 is 16 ms.
uint32_t zh_tick_count() {
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count());
}

// Saves main_count as it is now, so the guard must be built before use_bet_size changes it.
zq_run_guard::zq_run_guard(const zq_run_hooks& hooks) : hooks(hooks), kind_main_count(main_count) {}

// Writes the global main_count, which the picks, the kernel and the result table read as the bet
// size. The destructor puts the old value back.
void zq_run_guard::use_bet_size(const zq_state& st) {
    main_count = zh_bet_size(st);
}

// Runs on every exit, also when a run raises. The cut rows return before the cursor is set,
// because the saved record may be one of them. A cursor of 0 or less leaves the table's position
// alone.
zq_run_guard::~zq_run_guard() {
    restore_window();
    if (hooks.wait_text)
        hooks.wait_text("");
    if (cursor > 0)
        work_dm->set_rec_no(cursor);
    free_zq_conds();
    main_count = kind_main_count;
}

// cut is set even when no row was moved; spare_dm was reset first, so restoring then has nothing
// to append.
void zq_run_guard::cut_window(const zq_state& st) {
    set_dm_window(st);
    cut = true;
}

// Can be called again without effect. The runs call it on their normal path and the destructor
// calls it once more; without the flag the second call would append the rows twice, since
// restoring does not empty spare_dm.
void zq_run_guard::restore_window() {
    if (cut)
        restore_dm_window();
    cut = false;
}

bool zh_is_rx_play() {
    return cp_datainfo.cp[cur_cp_index].str_playway_name == "任选玩法";
}

bool zh_sorted_play() {
    return cp_datainfo.cp[cur_cp_index].b_permstyle != 0;
}

// A size outside 1..8 falls back to the current main_count, as does any other play: in this play 3
// gives 3 and 9 gives main_count.
int32_t zh_bet_size(const zq_state& st) {
    return zh_is_rx_play() && st.rx_bet_size >= 1 && st.rx_bet_size <= 8 ? st.rx_bet_size : main_count;
}

// Compiles nodes 1..count and stops at the first that gives no tree, naming its position in the
// message. On false the earlier trees stay for the caller to free; on an exception this table is
// freed here.
bool compile_selfzb_table(tselfzb& table, const std::string& before, const std::string& after) {
    for (int32_t i = 1; i <= table.count; ++i) {
        tselfzbnode& node = table.node(i);
        try {
            node.compiled = gs_compiler->parse(node.formula);
        } catch (...) {
            // A raised error (an overflow while the compiler reads a name's value) is reported as
            // raised, not as a formula that does not compile.
            free_selfzb_table(table);
            throw;
        }
        if (!node.compiled) {
            show_message(before + std::to_string(i) + after);
            return false;
        }
    }
    return true;
}

// Goes over the full capacity and not just count, so trees in nodes beyond a lowered count are
// released too.
void free_selfzb_table(tselfzb& table) {
    for (int32_t i = 1; i <= tselfzb::capacity; ++i)
        table.nodes[static_cast<size_t>(i)].compiled.reset();
}

// Compiles common, custom and then checked advanced conditions, and stops at the first failure so
// that one message appears. False leaves freeing to the caller; an exception frees all three
// tables before it goes on.
bool compile_zq_conds() {
    const auto compile_table = compile_selfzb_table;
    try {
        if (!compile_table(zh_common_zb, "选中的第", "条指标你无权限使用，或者指标有误,请修正好") ||
            !compile_table(zh_selfzb, "第", "条自定义指标有误,请修正好"))
            return false;
        for (size_t r = 0; r < zh_funcparts.size(); ++r) {
            tfuncpart& row = zh_funcparts[r];
            if (!row.checked)
                continue;
            row.compiled = gs_compiler->parse(row.formula);
            if (!row.compiled) {
                // zh_funcparts counts from 0, the message from 1.
                show_message("第" + std::to_string(r + 1) + "个高级条件<" + row.name +
                             ">条件设置有误或者条件为空,请修正好再过滤！");
                return false;
            }
        }
    } catch (...) {
        free_zq_conds();
        throw;
    }
    // Runs last, when each checked row has its tree.
    collect_adv_conds();
    return true;
}

// Works after a partial compile and can be repeated, since resetting an empty handle does nothing.
void free_zq_conds() {
    free_selfzb_table(zh_common_zb);
    free_selfzb_table(zh_selfzb);
    for (tfuncpart& row : zh_funcparts)
        row.compiled.reset();
}

// Moves the chosen period and all records after it from work_dm to spare_dm, so formulas and past
// draws see only what came before. With 100 records and the period at record 90, rows 90..100 move
// and 89 stay. An unknown period or a text that is no number leaves the table whole.
void set_dm_window(const zq_state& st) {
    // Emptied before any early return; otherwise a later restore would append the rows of an
    // earlier run.
    spare_dm->reset();
    if (st.cb_glqh == ZH_NO_PERIOD)
        return;
    const std::optional<int32_t> period = try_str_to_int(st.cb_glqh);
    if (!period)
        return;
    t_s_dm& dm = *work_dm;
    dm.set_key();
    dm.set_field(0, *period);
    const bool found = dm.goto_key();
    dm.edit();
    if (!found)
        return;
    const int32_t from = dm.rec_no();
    for (int32_t n = from; n <= dm.record_count(); ++n)
        copy_record(dm, n, *spare_dm);
    // Shortened only after the copy, which still reads these records.
    dm.set_record_count(from - 1);
}

// Appends the moved rows in their old order. The table is whole again only if its end is where the
// cut left it, so rows added meanwhile must be gone.
void restore_dm_window() {
    if (spare_dm->is_empty())
        return;
    for (int32_t n = 1; n <= spare_dm->record_count(); ++n)
        copy_record(*spare_dm, n, *work_dm);
}

// Takes fields 1..n of each record, as field 0 is the period, from the last record back to the
// first. Call it after the window is cut, or draws from the chosen period on would count as past.
void fill_past_draws(past_draw_set& set) {
    const t_s_dm& dm = *work_dm;
    const size_t n = static_cast<size_t>(std::clamp(main_count, 0, DM_FIELD_COUNT - 1));
    for (int32_t r = dm.record_count(); r >= 1; --r)
        set.add(std::span<const int32_t>(dm.record(r).fields + 1, n));
}

// Equal bounds are in order. The caller stops on false without a message of its own.
bool range_in_order(const std::string& caption, double from, double to) {
    if (from <= to)
        return true;
    show_message(caption + "的范围有误：起始值大于终止值，请修正好再过滤！");
    return false;
}

std::string zq_result_line(int32_t count, uint32_t elapsed_ms) {
    return "投注结果：共" + std::to_string(count) + "注  耗时" + std::to_string(elapsed_ms) + "毫秒";
}

// Checks and compiles first, and an early return there leaves ran false with the earlier results
// in place. After that the guard undoes the temporary changes on every way out.
zq_run_report run_zq_filter(zq_state& st, bool from_xzsgl, const zq_run_hooks& hooks,
                            const zq_run_config& config) {
    zq_run_report report;
    if (!inputs_valid(st, st.rb_jxzh))
        return report;
    if (!prepare_conditions(hooks))
        return report;
    const bool rx_play = zh_is_rx_play();
    zq_run_guard guard(hooks);
    // Taken before cut_window searches and shortens the table.
    guard.cursor = work_dm->rec_no();
    past_draw_set history;
    if (hooks.wait_text)
        hooks.wait_text(ZH_WAIT_TEXT);
    st.rc_from = *trimmed_int(st.combo_rcnum_from);
    st.rc_to = *trimmed_int(st.combo_rcnum_to);
    st.b_contfilter_enabled = true;
    st.run_start = zh_tick_count();

    // Entry 0 is the number of fixed numbers and the entries after it hold them ascending: fixed 3
    // and 7 give 2, 3, 7. At most 20 are taken.
    zh_enum_stack[0] = 0;
    guard.cut_window(st);
    for (int32_t n = 1; n <= main_max && n <= 80; ++n)
        if (st.zq_fixed[static_cast<size_t>(n)] != 0 && zh_enum_stack[0] < 20) {
            ++zh_enum_stack[0];
            zh_enum_stack[zh_enum_stack[0]] = static_cast<uint8_t>(n);
        }
    zh_pool_list.clear();
    for (int32_t n = 1; n <= main_max && n <= 80; ++n)
        if (st.zq_selectable[static_cast<size_t>(n)] != 0)
            zh_pool_list.add(n);
    // Filled after the cut but before use_bet_size, so the draws are stored with the kind's own
    // main_count and not with the shorter or longer bet.
    if (st.cb_nothistory)
        fill_past_draws(history);
    if (rx_play) {
        guard.use_bet_size(st);
        if (zh_selfzb.count > 0 && st.rx_bet_size != 5) {
            // The nodes are cleared before count drops to 0, because count bounds this loop. The
            // conditions do not come back after the run.
            for (int32_t i = 1; i <= zh_selfzb.count; ++i)
                zh_selfzb.node(i).clear();
            zh_selfzb.count = 0;
            // The time the message waits for its OK is the user's, not the run's.
            const uint32_t asked = zh_tick_count();
            show_message(
                "在除任选五之外的其他任选玩法中，不支持自定义指标条件。过滤时，系统将自动清除所有的自定义指标"
                "条件!");
            st.run_start += zh_tick_count() - asked;
        }
    }
    // Declared out here because rng may refer to it until the run ends; a generator in config
    // makes the picks repeatable.
    std::mt19937 own_rng = clock_seeded();
    std::mt19937& rng = config.rng ? *config.rng : own_rng;
    const int32_t earlier_rows = zh_result_count;
    zh_result_count = 0;
    try {
        // Plain random picks skip the walk and thus all conditions. With from_xzsgl the walk runs
        // first and the picks are drawn from the bets that passed.
        if (st.rb_jxzh && !from_xzsgl) {
            random_picks(*pick_count(st.me_jxzh), rng);
        } else {
            zq_walk_control control;
            zq_walk_options opt;
            opt.sorted_play = zh_sorted_play();
            opt.threads = config.threads;
            report.walk = walk_zq_candidates(st, history, opt, control, hooks.wait_for_workers);
            if (report.walk.capped)
                count_passed_in_all(st, history, opt, hooks, report);
            if (st.rb_jxzh)
                random_subset(*pick_count(st.me_jxzh), rng);
        }
    } catch (...) {
        // Rows are written from row 1 on: a run that fails before its first row leaves the
        // earlier results whole.
        if (zh_result_count == 0)
            zh_result_count = earlier_rows;
        else
            zh_table_replaced(main_count);
        throw;
    }
    // The rows written hold the bet size of this run.
    zh_table_replaced(main_count);

    // The full table is back before the step is saved and the hooks run; the guard's own call then
    // does nothing.
    guard.restore_window();
    st.run_elapsed = zh_tick_count() - st.run_start;
    save_ring_step(st);
    // The form shows page 1 when the run returns.
    zh_view.result_page = 1;
    if (hooks.chime)
        hooks.chime();
    report.result_line = zq_result_line(zh_result_count, st.run_elapsed);
    report.ran = true;
    if (hooks.wait_text)
        hooks.wait_text("");
    // Comes last, so the time the message stays open is not in run_elapsed and the wait text is
    // already gone.
    report_walk_end(report);
    return report;
}

// Filters the stored rows in place instead of walking new candidates. The guard is built before
// the remaining checks, so their early returns also restore main_count.
zq_run_report run_zq_contfilter(zq_state& st, const zq_run_hooks& hooks, const zq_run_config& config) {
    zq_run_report report;
    if (zh_is_rx_play() && st.rx_bet_size != 5) {
        show_message("任选玩法中只有任选五才能使用继续过滤功能！");
        return report;
    }
    if (!inputs_valid(st, false))
        return report;
    zq_run_guard guard(hooks);
    guard.use_bet_size(st);
    // A loaded list may have another length or numbers the kernel cannot place.
    if (!zh_rows_fit_current_play())
        return report;
    if (!prepare_conditions(hooks))
        return report;
    if (hooks.wait_text)
        hooks.wait_text(ZH_WAIT_TEXT);
    st.run_start = zh_tick_count();
    // No fixed numbers apply here: the rows are tested as they stand.
    zh_enum_stack[0] = 0;
    st.rc_from = *trimmed_int(st.combo_rcnum_from);
    st.rc_to = *trimmed_int(st.combo_rcnum_to);
    guard.cut_window(st);
    past_draw_set history;
    if (st.cb_nothistory)
        fill_past_draws(history);

    // Test every stored row first, then compact: an error or a cancel leaves the rows as they were.
    const int32_t total = zh_result_count;
    // One byte per row, indexed from 1. Workers write different elements at the same time, which a
    // packed vector<bool> would not allow.
    std::vector<uint8_t> keep(static_cast<size_t>(total) + 1, 0);
    zq_walk_control control;
    // Runs on the calling thread with the trees stored in the tables, which belong to the window
    // thread.
    if (config.threads <= 0) {
        const zq_cond_trees trees = table_trees();
        const zq_kernel kernel(st, history, trees);
        for (int32_t r = 1; r <= total; ++r)
            keep[static_cast<size_t>(r)] = kernel.zq_passes(zh_result[static_cast<size_t>(r)].b.data());
    } else {
        constexpr int32_t chunk = 4096;
        // Rounds up: 10000 rows give 3 chunks, the last one rows 8193..10000. No rows give no
        // chunks.
        const int32_t chunks = (total + chunk - 1) / chunk;
        // Each chunk writes only its own slot here and in finished, so no lock is needed.
        std::vector<std::exception_ptr> errors(static_cast<size_t>(chunks));
        std::vector<uint8_t> finished(static_cast<size_t>(chunks), 0);
        std::atomic<int32_t> stop_before{chunks};
        auto task = [&](int32_t c, const zq_kernel& kernel) {
            try {
                const int32_t last = std::min(total, (c + 1) * chunk);
                for (int32_t r = c * chunk + 1; r <= last; ++r) {
                    // Leaving here keeps finished at 0, which marks the whole run as cancelled
                    // below.
                    if (control.cancel.load(std::memory_order_relaxed))
                        return;
                    keep[static_cast<size_t>(r)] =
                        kernel.zq_passes(zh_result[static_cast<size_t>(r)].b.data());
                }
                control.walked.fetch_add(last - c * chunk, std::memory_order_relaxed);
                finished[static_cast<size_t>(c)] = 1;
            } catch (...) {
                // Kept per chunk, because an exception that leaves a thread's function ends the
                // program.
                errors[static_cast<size_t>(c)] = std::current_exception();
            }
        };
        run_zq_workers(config.threads, chunks, st, history, control, stop_before, task,
                       hooks.wait_for_workers);
        // The first error in row order is the one a walk on one thread would meet.
        for (const std::exception_ptr& e : errors)
            if (e)
                std::rethrow_exception(e);
        // Rows not tested still have keep 0, so compacting after a cancel would drop them; one
        // unfinished chunk is enough to prevent it.
        report.walk.cancelled = std::find(finished.begin(), finished.end(), 0) != finished.end();
    }
    if (!report.walk.cancelled) {
        // w never passes r, so a row is written only over one already read. If rows 2 and 5 are
        // kept, they move to 1 and 2 and the count becomes 2.
        int32_t w = 0;
        for (int32_t r = 1; r <= total; ++r)
            if (keep[static_cast<size_t>(r)])
                zh_result[static_cast<size_t>(++w)] = zh_result[static_cast<size_t>(r)];
        zh_result_count = w;
        report.walk.walked = total;
    }

    st.run_elapsed = zh_tick_count() - st.run_start;
    report.result_line = zq_result_line(zh_result_count, st.run_elapsed);
    save_ring_step(st);
    zh_view.result_page = 1;
    if (hooks.chime)
        hooks.chime();
    guard.restore_window();
    // Also true after a cancel; walk.cancelled tells the two apart.
    report.ran = true;
    if (hooks.wait_text)
        hooks.wait_text("");
    if (report.walk.cancelled)
        show_message("继续过滤已取消，投注结果未改变。");
    return report;
}
