/*
 * Runs the two second-area filters: one builds number pairs from a pool, the other tries each
 * single number on a temporary prediction row. Both first read the range texts, then compile the
 * custom conditions, then set up an area_run_guard that undoes the run's side effects on every
 * exit. A candidate passes when it misses no strict condition and its count of tolerated misses is
 * acceptable. Both leave their survivors in zh_fq_result, so a completed run of one replaces the
 * results of the other. A run refused during these preparations leaves the earlier results in
 * place.
 */
#include "combination/second_area_filters.h"

#include <algorithm>

#include "combination/filter_kernel.h"
#include "combination/filter_run.h"
#include "core/convert.h"
#include "core/draw/draw_table.h"
#include "core/draw/prediction_row.h"
#include "core/globals.h"
#include "core/messages.h"
#include "formula/compile/compiler.h"
#include "formula/globals.h"
#include "formula/interpreter/interpreter.h"
#include "formula/support/number_class.h"

namespace {

constexpr const char* custom_fault_after = "条自定义指标有误,请修正好";
constexpr const char* range_not_integer = "总容错的范围必须是整数，请修正好再过滤！";

bool listed(const std::vector<int32_t>& values, int32_t v) {
    return std::find(values.begin(), values.end(), v) != values.end();
}

// Frees the compiled formulas and puts the cursor back on every way out of a run; the blue run's
// prediction row goes with it, and the charts hear of it.
class area_run_guard {
public:
    // Remembers the cursor as it is now, so the guard has to be created before the run moves it.
    // Only a reference to the hooks is kept, so they must outlive the guard.
    area_run_guard(void (*free_trees)(), const second_area_hooks& hooks)
        : free_trees(free_trees), hooks(hooks), cursor(work_dm->rec_no()) {}
    ~area_run_guard() {
        // The added row is removed first, so that the bounds test on the cursor sees the final
        // record count. If the cursor stood on a prediction row that is gone, it is not restored.
        if (row_added && remove_prediction_row(*work_dm) && hooks.prediction_row_changed)
            hooks.prediction_row_changed();
        if (cursor >= 1 && cursor <= work_dm->record_count())
            work_dm->set_rec_no(cursor);
        free_trees();
    }
    area_run_guard(const area_run_guard&) = delete;
    area_run_guard& operator=(const area_run_guard&) = delete;
    // Set by the blue run after it has appended its row. While it is false the destructor leaves
    // prediction rows alone.
    bool row_added = false;

private:
    void (*free_trees)();
    const second_area_hooks& hooks;
    int32_t cursor;
};

// A prediction row left from before would change what the conditions see: it is removed, the
// charts hear of it, and the run stops with the message.
bool prediction_row_cleared(const second_area_hooks& hooks, const char* message) {
    // False means there was nothing to remove and the run may go on.
    if (!remove_prediction_row(*work_dm))
        return false;
    if (hooks.prediction_row_changed)
        hooks.prediction_row_changed();
    show_message(message);
    return true;
}

} // namespace

bool compile_fq_selfzb() {
    if (compile_selfzb_table(zh_fq_selfzb, "第", custom_fault_after))
        return true;
    // The table may be partly compiled when an entry fails. It is freed here because callers
    // create their guard only after a successful compile.
    free_fq_selfzb();
    return false;
}

void free_fq_selfzb() {
    free_selfzb_table(zh_fq_selfzb);
}

bool compile_blue_selfzb() {
    if (compile_selfzb_table(zh_blue_selfzb, "第", custom_fault_after))
        return true;
    free_blue_selfzb();
    return false;
}

void free_blue_selfzb() {
    free_selfzb_table(zh_blue_selfzb);
}

// ---- the second zone ---------------------------------------------------------------------------

fq_filter::fq_filter(const fq_conds& st, const zq_state& marks, int32_t rc_from, int32_t rc_to)
    : st(st), marks(marks), rc_from(rc_from), rc_to(rc_to) {
    for (int32_t r = 1; r <= FQ_ROW_COUNT; ++r) {
        const size_t i = static_cast<size_t>(r);
        // A checked row without values has nothing to match against. Its slot in standard stays
        // empty, and fq_passes skips it.
        if (!st.checked[i] || zh_fq_cond_values[i].empty())
            continue;
        standard[i] = gs_compiler->parse(fq_rows[i].formula);
        if (!standard[i])
            throw range_error();
    }
}

// Walks the pool by taking or leaving each number in turn. fq_stack[0] holds how many numbers are
// chosen and the slots after it hold the numbers. With pool 3, 5, 8 and nothing fixed it tests
// (3,5), (3,8), (5,8).
void fq_filter::enum_fq_combos(int32_t depth, int32_t limit) {
    if (capped)
        return;
    const int32_t k = fq_stack[0];
    // Reached when more numbers are fixed than there are places: with three fixed the count starts
    // at 3, so no pair is built.
    if (k > sub_count)
        return;
    // Stands before the end-of-pool test so that a pair completed by the last pool number is still
    // tested.
    if (k == sub_count) {
        // Fixed numbers occupy the first slots whatever their size, so the pair may need swapping:
        // with 5 fixed and 3 taken from the pool it becomes (3,5).
        fq_pair = fq_stack[2] < fq_stack[1] ? std::array<uint8_t, 2>{fq_stack[2], fq_stack[1]}
                                            : std::array<uint8_t, 2>{fq_stack[1], fq_stack[2]};
        if (!fq_passes())
            return;
        // Asked only for a pair that has passed, so a run that exactly fills the table does not
        // count as capped.
        if (zh_fq_result_count >= ZH_FQ_RESULT_CAPACITY) {
            capped = true;
            return;
        }
        zh_fq_result[static_cast<size_t>(++zh_fq_result_count)] = fq_pair;
        return;
    }
    if (depth == limit)
        return;
    const int32_t n = zh_fq_pool_list.get(depth + 1);
    const size_t at = static_cast<size_t>(std::clamp(n, 0, 80));
    // A fixed number is already on the stack. Taking it from the pool again would pair it with
    // itself, so it is only stepped over.
    if (marks.fq_selectable[at] != 0 && marks.fq_fixed[at] == 0) {
        fq_stack[static_cast<size_t>(k) + 1] = static_cast<uint8_t>(n);
        fq_stack[0] = static_cast<uint8_t>(k + 1);
        enum_fq_combos(depth + 1, limit);
        // Restores the count, which frees the slot just filled for the next candidate; the old
        // number in it is simply overwritten.
        fq_stack[0] = static_cast<uint8_t>(k);
        enum_fq_combos(depth + 1, limit);
    } else {
        enum_fq_combos(depth + 1, limit);
    }
}

bool fq_filter::fq_passes() {
    // The pair in the second-area fields; the first area and every other field 0.
    std::array<uint8_t, 24> numbers{};
    numbers[static_cast<size_t>(main_count) + 1] = fq_pair[0];
    numbers[static_cast<size_t>(main_count) + 2] = fq_pair[1];
    // A named local, so that both it and the array it was given live until the evaluations below
    // are done.
    const virtual_row row(numbers.data(), main_count + 2);
    int32_t faults = 0;
    for (int32_t r = 1; r <= FQ_ROW_COUNT; ++r) {
        const size_t i = static_cast<size_t>(r);
        if (!standard[i])
            continue;
        if (listed(zh_fq_cond_values[i], standard[i]->evaluate()))
            continue;
        if (!st.tolerant[i])
            return false;
        ++faults;
    }
    for (int32_t e = 1; e <= zh_fq_selfzb.count; ++e) {
        const tselfzbnode& node = zh_fq_selfzb.node(e);
        const int32_t v = node.compiled->evaluate();
        // A custom entry with an empty value list accepts every result and adds no fault.
        if (node.values.empty() || listed(node.values, v))
            continue;
        if (!node.fault_tolerant)
            return false;
        ++faults;
    }
    // Without the total-fault switch even a tolerated miss rejects the pair. With it the lower
    // bound counts too: for a range of 1 to 2, a pair with no faults is rejected.
    return st.cb_fqgl_rcnum ? rc_from <= faults && faults <= rc_to : faults <= 0;
}

fq_run_report run_fq_filter(const fq_conds& st, const zq_state& marks, const second_area_hooks& hooks) {
    fq_run_report report;
    if (sub_count > 2) {
        show_message("本彩种的副区号码多于两个，副区过滤只能组合两个副区号码，不能过滤");
        return report;
    }
    if (sub_count < 2)
        return report;
    const std::optional<int32_t> from = trimmed_int(st.combo_fqgl_rcnum_from);
    const std::optional<int32_t> to = trimmed_int(st.combo_fqgl_rcnum_to);
    // Both texts must be integers even when the range is switched off; only their order is left
    // unchecked then.
    if (!from || !to) {
        show_message(range_not_integer);
        return report;
    }
    if (st.cb_fqgl_rcnum && !range_in_order("总容错", *from, *to))
        return report;
    if (!compile_fq_selfzb())
        return report;
    const area_run_guard guard(free_fq_selfzb, hooks);
    if (prediction_row_cleared(hooks, "在过滤前，如果预测区存在，必须先清除预测区，否则条件设置可能存在错误。"
                                      "预测区已清除，请你重新设置条件。"))
        return report;
    fq_filter filter(st, marks, *from, *to);
    int32_t fixed = 0;
    for (int32_t n = 1; n <= sub_max && n <= 80; ++n)
        if (marks.fq_fixed[static_cast<size_t>(n)] != 0 && ++fixed <= 2)
            filter.fq_stack[static_cast<size_t>(fixed)] = static_cast<uint8_t>(n);
    filter.fq_stack[0] = static_cast<uint8_t>(std::min(fixed, 3));
    // Cleared only now, after everything that can refuse the run, including the parsing in the
    // constructor of fq_filter.
    clear_fq_results();
    work_dm->last();
    zh_fq_pool_list.clear();
    for (int32_t n = 1; n <= sub_max && n <= 80; ++n)
        if (marks.fq_selectable[static_cast<size_t>(n)] != 0)
            zh_fq_pool_list.add(n);
    filter.enum_fq_combos(0, zh_fq_pool_list.count());
    report.ran = true;
    report.capped = filter.capped;
    report.caption = "超强组号  已得到符合条件的副号组有" + std::to_string(zh_fq_result_count) + "个";
    if (filter.capped)
        show_message("符合条件的副号组多于" + std::to_string(ZH_FQ_RESULT_CAPACITY) +
                     "组，过滤已停止，保留前" + std::to_string(ZH_FQ_RESULT_CAPACITY) + "组");
    return report;
}

// ---- the blue number ---------------------------------------------------------------------------

int32_t blue_mean_tenths(int32_t periods) {
    // Averages the blue number over the records that end at the current one, in tenths, and leaves
    // the cursor where it is. Four records with a sum of 21 give 210 / 4 = 52.5, which rounds to
    // the even 52, so a mean of 5.2.
    const t_s_dm& dm = *work_dm;
    const int32_t last = dm.rec_no();
    const int32_t first = std::max(1, last - (periods - 1));
    int64_t sum = 0;
    for (int32_t r = first; r <= last; ++r)
        sum += dm.record(r).fields[main_count + 1];
    return static_cast<int32_t>(div_round_half_even(sum * 10, periods));
}

namespace {

struct blue_ranges {
    int32_t rc_from = 0, rc_to = 0;
    std::array<double, BLUE_ROW_COUNT + 1> from{}, to{};
};

// Reads every text the run needs before anything changes; false after telling the user.
bool read_blue_ranges(const blue_conds& st, blue_ranges& out) {
    const std::optional<int32_t> from = trimmed_int(st.combo_bluercnum_from);
    const std::optional<int32_t> to = trimmed_int(st.combo_bluercnum_to);
    if (!from || !to) {
        show_message(range_not_integer);
        return false;
    }
    if (st.cb_bluercnum && !range_in_order("总容错", *from, *to))
        return false;
    out.rc_from = *from;
    out.rc_to = *to;
    for (int32_t r = BLUE_FIRST_MEAN_ROW; r <= BLUE_ROW_COUNT; ++r) {
        const size_t i = static_cast<size_t>(r);
        // Only checked mean rows are read, so a bad text in an unchecked row does not stop the
        // run.
        if (!st.checked[i])
            continue;
        const std::optional<double> a = try_str_to_float(st.mean_from[i]);
        const std::optional<double> b = try_str_to_float(st.mean_to[i]);
        if (!a || !b) {
            show_message(std::string(blue_rows[i].check_caption) + "的范围必须是数字，请修正好再过滤！");
            return false;
        }
        if (!range_in_order(blue_rows[i].check_caption, *a, *b))
            return false;
        out.from[i] = *a;
        out.to[i] = *b;
    }
    return true;
}

// Whether the number on the prediction row (the current record) misses standard row r.
bool blue_row_missed(const blue_conds& st, const blue_ranges& ranges, int32_t r, int32_t b) {
    const size_t i = static_cast<size_t>(r);
    const blue_row_def& def = blue_rows[i];
    if (def.kind == blue_row_kind::choice) {
        // Choice 0 asks for odd, prime or the lower half, choice 1 for even, not prime or the
        // upper half. The expressions below state the miss, so they look reversed. With sub_max 15
        // the lower half ends at 7 and the upper half starts at 8.
        const bool second = st.choice[i] == 1;
        switch (r) {
        case 1:
            return second ? b % 2 != 0 : b % 2 == 0;
        case 2:
            return second ? is_prime(b) != 0 : is_prime(b) == 0;
        default:
            return second ? b <= sub_max / 2 : b > sub_max / 2;
        }
    }
    if (def.kind == blue_row_kind::list) {
        const std::vector<int32_t>& values = zh_blue_cond_values[i - BLUE_FIRST_LIST_ROW + 1];
        if (values.empty())
            return false;
        int32_t v = 0;
        switch (r) {
        case 4:
            v = b % 3;
            break;
        case 5:
            v = b % 4;
            break;
        case 6:
            v = b % 5;
            break;
        case 7:
            // This row and the next one do not use b directly. They work from the candidate
            // record, so the caller must have written b into it first.
            v = gs_text_zf(tgs_use_candidate, "f_num1");
            break;
        default:
            v = gs_text_ylz(tgs_use_candidate, "f_num1");
            break;
        }
        return !listed(values, v);
    }
    // The window includes the prediction row, so the candidate counts toward its own mean. Both
    // bounds are inclusive: 73 tenths is 7.3 and passes a range of 7.3 to 8.
    const double mean = blue_mean_tenths(def.periods) / 10.0;
    return mean < ranges.from[i] || mean > ranges.to[i];
}

} // namespace

blue_run_report run_blue_filter(const blue_conds& st, const second_area_hooks& hooks) {
    blue_run_report report;
    blue_ranges ranges;
    if (sub_count < 1 || !read_blue_ranges(st, ranges))
        return report;
    if (!compile_blue_selfzb())
        return report;
    area_run_guard guard(free_blue_selfzb, hooks);
    if (prediction_row_cleared(hooks,
                               "由于你未清除预测区，可能导至条件设置不对，现已将预测区清除，请重新设置条件，"
                               "然后开始筛选。"))
        return report;
    t_s_dm& dm = *work_dm;
    append_placeholder_row(dm, main_count);
    // Set right after the append, so that an exception from a later evaluation still gets the row
    // removed.
    guard.row_added = true;
    // Verdicts are gathered here and not in zh_fq_result, which keeps its old contents until every
    // number has been tested. Index 0 is unused.
    std::vector<uint8_t> passed(static_cast<size_t>(std::max<int32_t>(sub_max, 0)) + 1, 0);
    for (int32_t b = 1; b <= sub_max; ++b) {
        // The field is set on the current record, so the cursor is put back on the appended row
        // for each number.
        dm.last();
        dm.set_field(main_count + 1, b);
        int32_t faults = 0;
        bool failed = false;
        for (int32_t r = 1; r <= BLUE_ROW_COUNT && !failed; ++r) {
            if (!st.checked[static_cast<size_t>(r)] || !blue_row_missed(st, ranges, r, b))
                continue;
            if (st.tolerant[static_cast<size_t>(r)])
                ++faults;
            else
                failed = true;
        }
        // A strict miss in the standard rows settles the number, and the custom formulas are not
        // evaluated for it.
        if (failed)
            continue;
        for (int32_t e = 1; e <= zh_blue_selfzb.count; ++e) {
            const tselfzbnode& node = zh_blue_selfzb.node(e);
            const int32_t v = node.compiled->evaluate();
            if (node.values.empty() || listed(node.values, v))
                continue;
            if (node.fault_tolerant)
                ++faults;
            else
                failed = true;
        }
        if (st.cb_bluercnum)
            failed = failed || faults > ranges.rc_to || faults < ranges.rc_from;
        else
            failed = failed || faults > 0;
        passed[static_cast<size_t>(b)] = failed ? 0 : 1;
    }
    clear_fq_results();
    // A single number takes the first place of the pair and leaves 0 in the second. Numbers beyond
    // the table's capacity are dropped.
    for (int32_t b = 1; b <= sub_max; ++b)
        if (passed[static_cast<size_t>(b)] && zh_fq_result_count < ZH_FQ_RESULT_CAPACITY)
            zh_fq_result[static_cast<size_t>(++zh_fq_result_count)] = {static_cast<uint8_t>(b), 0};
    report.ran = true;
    report.result_line = "过滤结果：共" + std::to_string(zh_fq_result_count) + "个";
    return report;
}

// ---- the prediction row ------------------------------------------------------------------------

bool fq_result_to_prediction_row(int32_t r) {
    if (zh_fq_result_count < 1) {
        show_message(AREA_NO_ROW_MESSAGE);
        return false;
    }
    // With results present, a missing or outdated selection falls back to the first row instead of
    // raising the message.
    if (r < 1 || r > zh_fq_result_count)
        r = 1;
    const auto& pair = zh_fq_result[static_cast<size_t>(r)];
    put_prediction_second_area(*work_dm, main_count, {pair[0], pair[1]});
    return true;
}

// Only the blue number matters here, so the main area is filled with 1 to main_count. With
// main_count 6 and number 9 the row is 1, 2, 3, 4, 5, 6, 9.
void blue_to_prediction_row(int32_t number) {
    std::vector<int32_t> numbers;
    for (int32_t i = 1; i <= main_count; ++i)
        numbers.push_back(i);
    numbers.push_back(number);
    put_prediction_row(*work_dm, numbers, 0);
}
