/*
 * Edits lists of kill/fix schemes and their items, back-tests one scheme over the draw history,
 * and turns results into captions and filter conditions. The back-test lays out a row per period
 * plus the prediction row, evaluates each distinct formula once into a shared array, then has
 * tasks of consecutive rows read those arrays and write their own rows. Joining keeps the rows up
 * to the first one not done, in row order. The frame, caption and wrong-count functions work on
 * the joined run. The list functions leave the list as it is when an index is out of range.
 */
#include "predict/mlszh.h"

#include <algorithm>
#include <map>
#include <memory>

#include "core/errors.h"
#include "core/globals.h"
#include "formula/compile/compiler.h"
#include "formula/interpreter/interpreter.h"
#include "formula/interpreter/shared_formula_ops.h"
#include "formula/tree/tree_routines.h"
#include "formula/walks/formula_columns.h"
#include "formula/walks/period_walk.h"

// Base formula for whole-number items, which have no indicator formula of their own to rank by.
// Operands of 7 and 8 give 15 % 10 = 5.
const char* const MLSZH_WHOLE_NUMBER_BASE = "(z_num1+z_num2)%10";
// The limit is spelled out in this text, while add_item enforces MLSZH_ITEM_CAPACITY; change the
// two together.
const char* const MLSZH_FULL_MESSAGE = "每个方案最多只能有100个项目！";
const char* const MLSZH_RANGE_MISMATCH = "号码或指标的取值范围与公式算法中所用公式的取值范围不一致（但仍可使"
                                         "用），该算法已经产生，用户在产生后可以自行修改"
                                         "。";

namespace {

// A kind outside 0..3 gives an empty name instead of indexing past the four names, so an item with
// a bad kind can still be described.
std::string kind_name(int32_t index) {
    return index >= 0 && index <= 3 ? magic_kind_names[size_t(index)] : std::string();
}

std::string target_text(const tmlszh_fa_data& item) {
    return is_whole_number_category(item.b_category) ? "全码" : item.str_caption;
}

} // namespace

// Categories 0 and 2 concern whole numbers and show no indicator; 1 and 3 add the indicator's name
// and code. A category other than 0..2 is described as 3, the same fallback that mlszh_item_right
// and mlszh_single_condition use.
std::string describe_item(const tmlszh_fa_data& item) {
    std::string t;
    const std::string indicator = " 指标名：" + item.str_caption + "（指标代码：" + item.str_zb + "） ";
    switch (item.b_category) {
    case 0:
        t = "类别：杀全码";
        break;
    case 1:
        t = "类别：指标杀值" + indicator;
        break;
    case 2:
        t = "类别：定全码";
        break;
    default:
        t = "类别：指标定值" + indicator;
        break;
    }
    if (item.b_method == 1)
        t += " 方式：公式算法（" + item.str_gs_caption + "，公式代码：" + item.str_gs + "）";
    else
        t += " 方式：魔力算法（" + kind_name(item.i_ms_index) + "）";
    t += " 值范围：" + std::to_string(item.i_from) + "-" + std::to_string(item.i_to);
    t += item.bln_checked ? "，状态：可用" : "，状态：禁用";
    if (item.bln_show_ws)
        t += " 显示" + std::to_string(item.b_ws) + "位";
    return t;
}

std::string mlszh_item_header(int32_t number, const tmlszh_fa_data& item) {
    return std::to_string(number) + "：" + (is_kill_category(item.b_category) ? "杀" : "定") +
           target_text(item);
}

// Pads on the left with zeros to b_ws characters when the item asks for it: 7 with b_ws 3 gives
// "007". A longer value is not cut.
std::string mlszh_value_text(const tmlszh_fa_data& item, int32_t value) {
    std::string t = std::to_string(value);
    if (item.bln_show_ws && t.size() < size_t(item.b_ws))
        t.insert(0, size_t(item.b_ws) - t.size(), '0');
    return t;
}

std::string mlszh_status_text(const tmlszh_fa_data& item, bool right, int32_t actual, bool show_values) {
    std::string t = right ? "正确" : "错误";
    if (show_values && !is_whole_number_category(item.b_category))
        t += " <值: " + std::to_string(actual) + ">";
    return t;
}

// Whole-number categories look for v in the draw and ignore actual; indicator categories compare v
// with actual and ignore the draw. With a draw of 3, 5, 5 and v = 5, category 0 is wrong and
// category 2 right, and the repeat makes no difference.
bool mlszh_item_right(const tmlszh_fa_data& item, int32_t v, const std::vector<int32_t>& draw,
                      int32_t actual) {
    switch (item.b_category) {
    case 0:
        return std::find(draw.begin(), draw.end(), v) == draw.end();
    case 1:
        return actual != v;
    case 2:
        return std::find(draw.begin(), draw.end(), v) != draw.end();
    default:
        return actual == v;
    }
}

// Returns the index to select afterwards. The scheme that slides into the gap keeps the selection,
// unless the last one was removed: deleting index 2 of three gives 1, and deleting the sole scheme
// gives -1, meaning no selection.
int32_t delete_scheme(std::vector<tmlszh_fa>& list, int32_t cur) {
    if (cur < 0 || size_t(cur) >= list.size())
        return list.empty() ? -1 : cur;
    list.erase(list.begin() + cur);
    if (size_t(cur) >= list.size())
        --cur;
    return cur;
}

// Swaps with the scheme delta places away, so a delta beyond ±1 exchanges two schemes and does not
// shift those between. A move past either end changes nothing and returns cur, which lets the
// caller use the result as the selection in both cases.
int32_t move_scheme(std::vector<tmlszh_fa>& list, int32_t cur, int32_t delta) {
    const int32_t to = cur + delta;
    if (cur < 0 || size_t(cur) >= list.size() || to < 0 || size_t(to) >= list.size())
        return cur;
    std::swap(list[size_t(cur)], list[size_t(to)]);
    return to;
}

// The copy goes to the end of the list, not next to its source, and its index is returned; for a
// bad cur, nothing is added and cur comes back.
int32_t clone_scheme(std::vector<tmlszh_fa>& list, int32_t cur) {
    if (cur < 0 || size_t(cur) >= list.size())
        return cur;
    list.push_back(tmlszh_fa(list[size_t(cur)]));
    return int32_t(list.size()) - 1;
}

bool add_item(tmlszh_fa& fa, const tmlszh_fa_data& item) {
    if (fa.items.size() >= size_t(MLSZH_ITEM_CAPACITY))
        return false;
    fa.items.push_back(item);
    return true;
}

// Goes through add_item so that a copy obeys the same capacity limit; false means either a bad
// index or a full scheme.
bool copy_item(tmlszh_fa& fa, int32_t index) {
    if (index < 0 || size_t(index) >= fa.items.size())
        return false;
    return add_item(fa, tmlszh_fa_data(fa.items[size_t(index)]));
}

// Erases from the highest index down, because each erase shifts the items after it. Repeats are
// dropped first, or the second erase would hit the item that moved into place: {1, 3, 1} becomes
// 3, 1. Indexes out of range are skipped.
void delete_items(tmlszh_fa& fa, std::vector<int32_t> indexes) {
    std::sort(indexes.begin(), indexes.end(), std::greater<>());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    for (int32_t i : indexes)
        if (i >= 0 && size_t(i) < fa.items.size())
            fa.items.erase(fa.items.begin() + i);
}

int32_t move_item(tmlszh_fa& fa, int32_t index, int32_t delta) {
    const int32_t to = index + delta;
    if (index < 0 || size_t(index) >= fa.items.size() || to < 0 || size_t(to) >= fa.items.size())
        return index;
    std::swap(fa.items[size_t(index)], fa.items[size_t(to)]);
    return to;
}

// Range of a formula's values over all the records of the working table. An empty result means
// there are no records or the formula cannot be evaluated, so callers must test it before reading
// min and max.
std::optional<formula_range> mlszh_formula_range(const std::string& code) {
    if (!work_dm || work_dm->record_count() < 1)
        return std::nullopt;
    const int32_t count = work_dm->record_count();
    if (is_interpreted_text(code)) {
        tgs interp;
        int32_t v = 0;
        // A trial evaluation of the text after its three-character prefix; the value is discarded,
        // and just success matters before the walk over all records.
        if (!interp.evaluate(std::string_view(code).substr(3), v))
            return std::nullopt;
        formula_range r{};
        tgs_min_max(code, 1, count, r.max, r.min);
        return r;
    }
    tbtree_handle root = compile_or_empty(code);
    if (!root)
        return std::nullopt;
    return formula_min_max(*root, 1, count);
}

namespace {

// Rows of one task of a run's second half.
constexpr int32_t MLSZH_ROWS_PER_TASK = 32;

// An array a run reads: the values per record of a base or magic formula, or the column of a
// formula text over the run's rows.
struct mlszh_array {
    // Decides which member is filled: values, indexed by record number from 1, or column, indexed
    // by run row from 0. Reading one with the other's index gives a different period.
    bool per_record = true;
    std::string text;
    std::vector<int32_t> values; // per record
    formula_column column;       // per row
};

} // namespace

mlszh_run run_mlszh(t_s_dm& dm, int32_t start_period, const tmlszh_fa& fa,
                    const std::array<std::string, 4>& formulas, int threads, walk_control* control,
                    const walk_wait_hook& wait, std::atomic<int32_t>* rows_done) {
    mlszh_run run;
    for (size_t i = 0; i < fa.items.size(); ++i)
        if (fa.items[i].bln_checked)
            run.items.push_back(int32_t(i));
    const size_t m = run.items.size();
    const auto item = [&](size_t i) -> const tmlszh_fa_data& { return fa.items[size_t(run.items[i])]; };

    // The walk lives in its own block so that its appended prediction row is gone before the tasks
    // start; the first record number is kept because every later row index is relative to it.
    int32_t first = 0;
    {
        period_walk walk(dm, start_period);
        first = walk.first_rec();
        for (int32_t rec = first; rec <= walk.appended_rec(); ++rec) {
            mlszh_row& row = run.rows.emplace_back();
            row.period = dm.record(rec).fields[0];
            // The appended record has no draw yet, so its row's draw stays empty.
            if (rec != walk.appended_rec())
                for (int32_t c = 1; c <= main_count; ++c)
                    row.draw.push_back(dm.record(rec).fields[c]);
        }
    }
    const int32_t total = int32_t(run.rows.size());

    // The arrays, once each: the base and magic formulas of the magic items in item order (the
    // first that does not compile is raised), then the items' own formulas and indicators.
    std::vector<mlszh_array> arrays;
    // Returns the index of the array for a text, adding it on first use, so items sharing a
    // formula share one evaluation. The same text needed both per record and per row gets two
    // arrays. Indexes are handed out, not references, since arrays may reallocate while it grows.
    const auto array_of = [&](const std::string& text, bool per_record) {
        for (size_t k = 0; k < arrays.size(); ++k)
            if (arrays[k].text == text && arrays[k].per_record == per_record)
                return int32_t(k);
        arrays.push_back({per_record, text, {}, {}});
        return int32_t(arrays.size()) - 1;
    };
    // Per checked item, its place in arrays; -1 marks an array the item does not use.
    std::vector<int32_t> base(m, -1), magic(m, -1), own(m, -1), indicator(m, -1);
    for (size_t i = 0; i < m; ++i) {
        const tmlszh_fa_data& d = item(i);
        if (d.b_method != 0)
            continue;
        base[i] = array_of(is_whole_number_category(d.b_category) ? MLSZH_WHOLE_NUMBER_BASE : d.str_zb, true);
        if (d.i_ms_index >= 0 && d.i_ms_index <= 3)
            magic[i] = array_of(formulas[size_t(d.i_ms_index)], true);
    }
    for (size_t i = 0; i < m; ++i) {
        if (item(i).b_method != 0)
            own[i] = array_of(item(i).str_gs, false);
        if (!is_whole_number_category(item(i).b_category))
            indicator[i] = array_of(item(i).str_zb, false);
    }
    walk_control own_control;
    walk_control& ctl = control ? *control : own_control;
    std::atomic<int32_t> own_done{0};
    std::atomic<int32_t>& done = rows_done ? *rows_done : own_done;
    // Each on a worker's copy of the table with the prediction row appended there, so the working
    // table holds none while the wait hook runs.
    bool complete = run_ordered_tasks(
        std::max(1, std::min(threads, int(arrays.size()))), int32_t(arrays.size()),
        [&](int32_t k, int) {
            mlszh_array& a = arrays[size_t(k)];
            period_walk walk(*work_dm, start_period);
            // Clears all fields of the prediction record except field 0, its period, so formulas
            // that read this record see zeros and not leftover values.
            work_dm->set_rec_no(walk.appended_rec());
            int32_t* fields = work_dm->current_fields();
            std::fill(fields + 1, fields + DM_FIELD_COUNT, 0);
            if (a.per_record) {
                a.values = formula_values_per_record(*work_dm, a.text);
            } else {
                // Each interpreted text with an interpreter of its own.
                tgs interp;
                // Row 0 of the column is record first, which is why the row loop reads it with r
                // and not with rec.
                a.column = evaluate_formula_column(a.text, first, total, interp);
            }
        },
        &ctl, wait);

    // The rows in tasks of consecutive rows, each row's items in order; a row where an item fails
    // ends the run there with the first such item's message.
    struct rows_part {
        int32_t reached = 0; // rows of the part done
        std::string error;   // the part stopped on its row `reached`
    };
    // Rounds up so the last task takes the remainder: 70 rows make (70 + 31) / 32 = 3 parts of 32,
    // 32 and 6. If the arrays were not completed there are no parts, so no row is read from a
    // half-filled array and the run counts as stopped.
    const int32_t parts = complete ? (total + MLSZH_ROWS_PER_TASK - 1) / MLSZH_ROWS_PER_TASK : 0;
    std::vector<rows_part> done_parts(static_cast<size_t>(parts));
    // The lowest part that met an error; the starting value parts lies above every part number and
    // so means none.
    std::atomic<int32_t> failed_part{parts};
    if (parts > 0)
        run_ordered_tasks(
            std::max(1, std::min(threads, int(parts))), parts,
            [&](int32_t t, int) {
                // Just the parts after a failed one are skipped. Earlier parts must still run,
                // since an error in one of them comes first in row order and replaces this one.
                if (t > failed_part.load())
                    return;
                rows_part& part = done_parts[size_t(t)];
                std::vector<int32_t> values(m), actual(m);
                std::vector<bool> right;
                for (int32_t r = t * MLSZH_ROWS_PER_TASK; r < std::min(total, (t + 1) * MLSZH_ROWS_PER_TASK);
                     ++r) {
                    // Checked between rows, so a row is either written in full or not counted in
                    // reached.
                    if (ctl.cancel.load(std::memory_order_relaxed))
                        return;
                    const int32_t rec = first + r;
                    mlszh_row& row = run.rows[size_t(r)];
                    right.clear();
                    for (size_t i = 0; i < m && part.error.empty(); ++i) {
                        const tmlszh_fa_data& d = item(i);
                        // The number in the message counts the checked items, not the scheme's
                        // items: with items 1 and 3 checked, a failure of item 3 reads "第2个".
                        const std::string place = "第" + std::to_string(i + 1) + "个";
                        // The two vectors are reused from row to row, so they are reset; actual
                        // stays 0 for whole-number items and on the prediction row.
                        values[i] = actual[i] = 0;
                        if (d.b_method == 0) {
                            try {
                                // A kind outside 0..3 left this at -1, which must not be used as
                                // an index into arrays.
                                if (magic[i] < 0)
                                    throw range_error();
                                values[i] = magic_value(arrays[size_t(base[i])].values,
                                                        arrays[size_t(magic[i])].values, rec, d.i_from,
                                                        d.i_to, d.i_ms_index);
                            } catch (const engine_error&) {
                                part.error = place + "魔力算法有误！";
                                break;
                            }
                        } else {
                            const formula_column& c = arrays[size_t(own[i])].column;
                            // A column is good up to its first failed row: with a failure at row
                            // 5, rows 0..4 still use their values and row 5 ends the run. A
                            // negative first_failed_row means no failure.
                            if (c.first_failed_row >= 0 && c.first_failed_row <= r) {
                                part.error =
                                    place + (is_interpreted_text(d.str_gs) ? "简易公式有误！" : "公式有误！");
                                break;
                            }
                            values[i] = c.values[size_t(r)];
                        }
                        // The indicator's real value is needed to judge a past period; the
                        // prediction row has no result to compare with, so an indicator failing
                        // there does not end the run.
                        if (!row.is_prediction() && indicator[i] >= 0) {
                            const formula_column& c = arrays[size_t(indicator[i])].column;
                            if (c.first_failed_row >= 0 && c.first_failed_row <= r) {
                                part.error = place + "指标有误！";
                                break;
                            }
                            actual[i] = c.values[size_t(r)];
                        }
                        if (!row.is_prediction())
                            right.push_back(mlszh_item_right(d, values[i], row.draw, actual[i]));
                    }
                    if (!part.error.empty()) {
                        // No part after this one matters.
                        for (int32_t f = failed_part.load();
                             t < f && !failed_part.compare_exchange_weak(f, t);)
                            ;
                        return;
                    }
                    // Written once every item of the row has succeeded. Each row belongs to
                    // exactly one part, so these writes need no lock.
                    row.values = values;
                    row.actual = actual;
                    row.right = right;
                    ++part.reached;
                    // Progress advances by the number of checked items per row, so the full count
                    // is rows times items. It also includes rows of later parts that the joining
                    // below may drop.
                    done.fetch_add(int32_t(m), std::memory_order_relaxed);
                }
            },
            &ctl, wait);

    // The rows done: whole parts, then what the first unfinished one reached.
    run.rows_done = 0;
    // Adds parts in order and stops at the first that failed or fell short. If part 0 did 32 rows
    // and part 1 stopped after 10, rows_done is 42, even when part 2 finished.
    for (int32_t t = 0; t < parts; ++t) {
        const rows_part& part = done_parts[size_t(t)];
        run.rows_done += part.reached;
        if (!part.error.empty())
            run.error = part.error;
        if (!part.error.empty() ||
            part.reached < std::min(total, (t + 1) * MLSZH_ROWS_PER_TASK) - t * MLSZH_ROWS_PER_TASK)
            break;
    }
    run.stopped = run.error.empty() && run.rows_done < total;
    // Later parts may have filled rows beyond the stopping point; clearing them keeps results on
    // exactly the first rows_done rows.
    for (int32_t r = run.rows_done; r < total; ++r) {
        run.rows[size_t(r)].values.clear();
        run.rows[size_t(r)].actual.clear();
        run.rows[size_t(r)].right.clear();
    }
    // Each period row done holds one flag per checked item in item order, so index i follows one
    // item down the rows.
    for (size_t i = 0; i < m; ++i) {
        std::vector<bool> right;
        for (int32_t r = 0; r < run.rows_done; ++r)
            if (!run.rows[size_t(r)].is_prediction())
                right.push_back(run.rows[size_t(r)].right[i]);
        run.stats.push_back(stats_of(right));
    }
    return run;
}

// Carries over the periods, draws and verdicts in the shape of a magic_run. All rows are copied;
// those past rows_done have an empty right, and groups and hits stay empty because these items
// have none.
magic_run mlszh_frame(const mlszh_run& run) {
    magic_run frame;
    for (const mlszh_row& r : run.rows) {
        magic_row& f = frame.rows.emplace_back();
        f.period = r.period;
        f.draw = r.draw;
        f.right = r.right;
    }
    frame.stats = run.stats;
    frame.error = run.error;
    return frame;
}

// Builds the condition that keeps what agrees with the item's prediction v; values lists the
// formula results to accept.
tselfzbnode mlszh_single_condition(const tmlszh_fa_data& item, int32_t v) {
    tselfzbnode node;
    switch (item.b_category) {
    case 0:
        // A killed number must occur zero times.
        node.values = {0};
        break;
    case 2:
        // A digit game's bet may hold the fixed number more than once.
        for (int32_t k = 1; k <= main_count; ++k)
            node.values.push_back(k);
        break;
    case 1:
        // A killed indicator value leaves the rest of the item's range: 0..9 with v = 4 accepts
        // the nine others. If v lies outside the range, the whole range is accepted.
        for (int32_t x = item.i_from; x <= item.i_to; ++x)
            if (x != v)
                node.values.push_back(x);
        break;
    default:
        node.values = {v};
        break;
    }
    if (is_whole_number_category(item.b_category)) {
        node.formula = "e_hmzh(0," + std::to_string(v) + ")";
        node.name = "号码<" + std::to_string(v) + ">是否滤除(结果:0代表滤除,1代表保留)";
    } else {
        node.formula = item.str_zb;
        node.name = item.str_caption;
    }
    return node;
}

std::string mlszh_single_condition_line(const tselfzbnode& node) {
    return cond_group_member_line(node.name + (node.fault_tolerant ? " 容错" : ""), node.values);
}

std::string mlszh_condition_message(const std::string& header) {
    return "已将“" + header + "”预测期的推荐数据转换成过滤条件，可在超强组号中的自定义指标列表中查看。";
}

cond_group_member mlszh_group_member(const tmlszh_fa_data& item, int32_t v) {
    return member_of(mlszh_single_condition(item, v));
}

// Lists the checked items by their 1-based place in the scheme: run.items of 0 and 2 gives "1,3".
std::string mlszh_history_caption(const mlszh_run& run) {
    std::string numbers;
    for (int32_t i : run.items)
        numbers += (numbers.empty() ? "" : ",") + std::to_string(i + 1);
    return "魔力杀组合（方案：" + numbers + "）历史容错情况（即错误个数）";
}

// One count per period row done, in row order. The prediction row is left out because it has no
// verdicts and would otherwise count as zero errors.
std::vector<int32_t> mlszh_wrong_per_row(const mlszh_run& run) {
    std::vector<int32_t> wrong;
    for (int32_t r = 0; r < run.rows_done; ++r)
        if (!run.rows[size_t(r)].is_prediction())
            wrong.push_back(int32_t(
                std::count(run.rows[size_t(r)].right.begin(), run.rows[size_t(r)].right.end(), false)));
    return wrong;
}
