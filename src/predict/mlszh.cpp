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

const char* const MLSZH_WHOLE_NUMBER_BASE = "(z_num1+z_num2)%10";
const char* const MLSZH_FULL_MESSAGE = "每个方案最多只能有100个项目！";
const char* const MLSZH_RANGE_MISMATCH = "号码或指标的取值范围与公式算法中所用公式的取值范围不一致（但仍可使"
                                         "用），该算法已经产生，用户在产生后可以自行修改"
                                         "。";

namespace {

std::string kind_name(int32_t index) {
    return index >= 0 && index <= 3 ? magic_kind_names[size_t(index)] : std::string();
}

std::string target_text(const tmlszh_fa_data& item) {
    return is_whole_number_category(item.b_category) ? "全码" : item.str_caption;
}

} // namespace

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

int32_t delete_scheme(std::vector<tmlszh_fa>& list, int32_t cur) {
    if (cur < 0 || size_t(cur) >= list.size())
        return list.empty() ? -1 : cur;
    list.erase(list.begin() + cur);
    if (size_t(cur) >= list.size())
        --cur;
    return cur;
}

int32_t move_scheme(std::vector<tmlszh_fa>& list, int32_t cur, int32_t delta) {
    const int32_t to = cur + delta;
    if (cur < 0 || size_t(cur) >= list.size() || to < 0 || size_t(to) >= list.size())
        return cur;
    std::swap(list[size_t(cur)], list[size_t(to)]);
    return to;
}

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

bool copy_item(tmlszh_fa& fa, int32_t index) {
    if (index < 0 || size_t(index) >= fa.items.size())
        return false;
    return add_item(fa, tmlszh_fa_data(fa.items[size_t(index)]));
}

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

std::optional<formula_range> mlszh_formula_range(const std::string& code) {
    if (!work_dm || work_dm->record_count() < 1)
        return std::nullopt;
    const int32_t count = work_dm->record_count();
    if (is_interpreted_text(code)) {
        tgs interp;
        int32_t v = 0;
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

// What the items computed on one worker share: the values per record of base and magic formulas
// and the columns of formula texts, each made once on the worker's table. Every worker's table
// holds the same records, so every worker makes the same arrays.
struct mlszh_worker_arrays {
    std::map<std::string, std::vector<int32_t>> values;
    std::map<std::string, formula_column> columns;

    const std::vector<int32_t>& values_of(const std::string& formula) {
        auto at = values.find(formula);
        if (at == values.end())
            at = values.emplace(formula, formula_values_per_record(*work_dm, formula)).first;
        return at->second;
    }
    // Each interpreted text with an interpreter of its own.
    const formula_column& column_of(const std::string& text, int32_t first_rec, int32_t rows) {
        auto at = columns.find(text);
        if (at == columns.end()) {
            tgs interp;
            at = columns.emplace(text, evaluate_formula_column(text, first_rec, rows, interp)).first;
        }
        return at->second;
    }
};

// One item over the rows of a run, up to the row where it failed or was stopped.
struct mlszh_item_rows {
    std::vector<int32_t> values, actual;
    std::vector<uint8_t> right;
    int32_t reached = 0; // rows computed
    bool failed = false; // it stopped on row `reached` with error
    std::string error;
};

// Item i (place i among the enabled items) of a run over the thread's work_dm, with the
// prediction row appended for it; its arrays come from (and go to) arrays.
mlszh_item_rows run_mlszh_item(int32_t start_period, const tmlszh_fa_data& d, size_t i,
                               const std::array<std::string, 4>& formulas, mlszh_worker_arrays& arrays,
                               const walk_control& control, std::atomic<int32_t>& rows_done) {
    t_s_dm& dm = *work_dm;
    period_walk walk(dm, start_period);
    dm.set_rec_no(walk.appended_rec());
    {
        int32_t* fields = dm.current_fields();
        std::fill(fields + 1, fields + DM_FIELD_COUNT, 0);
    }
    const int32_t first = walk.first_rec();
    const int32_t total = walk.rows();
    const std::string place = "第" + std::to_string(i + 1) + "个";
    const std::vector<int32_t>* base = nullptr;
    const std::vector<int32_t>* magic = nullptr;
    const formula_column* own = nullptr;
    const formula_column* indicator = nullptr;
    if (d.b_method == 0) {
        base = &arrays.values_of(is_whole_number_category(d.b_category) ? MLSZH_WHOLE_NUMBER_BASE : d.str_zb);
        if (d.i_ms_index >= 0 && d.i_ms_index <= 3)
            magic = &arrays.values_of(formulas[size_t(d.i_ms_index)]);
    } else {
        own = &arrays.column_of(d.str_gs, first, total);
    }
    if (!is_whole_number_category(d.b_category))
        indicator = &arrays.column_of(d.str_zb, first, total);

    mlszh_item_rows out;
    std::vector<int32_t> draw;
    for (int32_t r = 0; r < total; ++r) {
        if (control.cancel.load(std::memory_order_relaxed))
            break;
        const int32_t rec = first + r;
        const bool prediction = rec == walk.appended_rec();
        int32_t value = 0, actual = 0;
        if (base) {
            try {
                if (!magic)
                    throw range_error();
                value = magic_value(*base, *magic, rec, d.i_from, d.i_to, d.i_ms_index);
            } catch (const engine_error&) {
                out.error = place + "魔力算法有误！";
            }
        } else if (own->first_failed_row >= 0 && own->first_failed_row <= r) {
            out.error = place + (is_interpreted_text(d.str_gs) ? "简易公式有误！" : "公式有误！");
        } else {
            value = own->values[size_t(r)];
        }
        if (out.error.empty() && !prediction && indicator) {
            if (indicator->first_failed_row >= 0 && indicator->first_failed_row <= r)
                out.error = place + "指标有误！";
            else
                actual = indicator->values[size_t(r)];
        }
        if (!out.error.empty()) {
            out.failed = true;
            break;
        }
        out.values.push_back(value);
        out.actual.push_back(actual);
        if (!prediction) {
            const tdm_rec& record = dm.record(rec);
            draw.assign(record.fields + 1, record.fields + 1 + main_count);
            out.right.push_back(mlszh_item_right(d, value, draw, actual) ? 1 : 0);
        }
        out.reached = r + 1;
        rows_done.fetch_add(1, std::memory_order_relaxed);
    }
    return out;
}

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

    // The rows, from a walk of their own: each item walks its worker's copy of the table, so the
    // working table holds no prediction row while the items are computed.
    {
        period_walk walk(dm, start_period);
        for (int32_t rec = walk.first_rec(); rec <= walk.appended_rec(); ++rec) {
            mlszh_row& row = run.rows.emplace_back();
            row.period = dm.record(rec).fields[0];
            if (rec != walk.appended_rec())
                for (int32_t c = 1; c <= main_count; ++c)
                    row.draw.push_back(dm.record(rec).fields[c]);
        }
    }
    const int32_t total = int32_t(run.rows.size());

    // One task per item; the error of the first item whose arrays cannot be made is raised.
    walk_control own_control;
    walk_control& ctl = control ? *control : own_control;
    std::atomic<int32_t> own_done{0};
    std::atomic<int32_t>& done = rows_done ? *rows_done : own_done;
    threads = std::max(1, std::min<int>(threads, int(m)));
    std::vector<mlszh_worker_arrays> arrays(static_cast<size_t>(threads));
    std::vector<mlszh_item_rows> items(m);
    run_ordered_tasks(
        threads, int32_t(m),
        [&](int32_t i, int worker) {
            items[size_t(i)] = run_mlszh_item(start_period, item(size_t(i)), size_t(i), formulas,
                                              arrays[size_t(worker)], ctl, done);
        },
        &ctl, wait);

    // The rows every item reached; a failure there is the first failing item's.
    run.rows_done = total;
    for (const mlszh_item_rows& r : items)
        run.rows_done = std::min(run.rows_done, r.reached);
    for (const mlszh_item_rows& r : items)
        if (r.failed && r.reached == run.rows_done) {
            run.error = r.error;
            break;
        }
    run.stopped = run.error.empty() && run.rows_done < total;
    for (int32_t r = 0; r < run.rows_done; ++r) {
        mlszh_row& row = run.rows[size_t(r)];
        for (const mlszh_item_rows& it : items) {
            row.values.push_back(it.values[size_t(r)]);
            row.actual.push_back(it.actual[size_t(r)]);
            if (!row.is_prediction())
                row.right.push_back(it.right[size_t(r)] != 0);
        }
    }
    for (size_t i = 0; i < m; ++i) {
        std::vector<bool> right;
        for (int32_t r = 0; r < run.rows_done; ++r)
            if (!run.rows[size_t(r)].is_prediction())
                right.push_back(run.rows[size_t(r)].right[i]);
        run.stats.push_back(stats_of(right));
    }
    return run;
}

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

tselfzbnode mlszh_single_condition(const tmlszh_fa_data& item, int32_t v) {
    tselfzbnode node;
    switch (item.b_category) {
    case 0:
        node.values = {0};
        break;
    case 2:
        // A digit game's bet may hold the fixed number more than once.
        for (int32_t k = 1; k <= main_count; ++k)
            node.values.push_back(k);
        break;
    case 1:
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

std::string mlszh_history_caption(const mlszh_run& run) {
    std::string numbers;
    for (int32_t i : run.items)
        numbers += (numbers.empty() ? "" : ",") + std::to_string(i + 1);
    return "魔力杀组合（方案：" + numbers + "）历史容错情况（即错误个数）";
}

std::vector<int32_t> mlszh_wrong_per_row(const mlszh_run& run) {
    std::vector<int32_t> wrong;
    for (int32_t r = 0; r < run.rows_done; ++r)
        if (!run.rows[size_t(r)].is_prediction())
            wrong.push_back(int32_t(
                std::count(run.rows[size_t(r)].right.begin(), run.rows[size_t(r)].right.end(), false)));
    return wrong;
}
