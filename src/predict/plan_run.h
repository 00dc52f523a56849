// One plan back-test of the selected item, as the 搜索计划 tab shows it: the plan text (header, a
// line per finished plan, the running plan, accuracy and streaks), the counters and the running
// plan's values.
//
// The run appends the issue after the last period (a record with every other column 0; a
// prediction row at the end is dropped first), starts at the first issue of the latest day
// ("从001期开始显示": the last record whose period text reads 1 at positions 7..9, or 5..7 when it is
// shorter than seven characters), else at the fixed start period (the first record when there is
// none), else i_ssjh_qs records before the appended one, and replays the item's current formula up
// to it. The appended record is removed on every way out and the cursor is left on the last record.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "combination/filter_kernel.h"
#include "formula/tree/tree.h"
#include "predict/plan_backtest.h"
#include "predict/plans.h"

struct ssjh_run_options {
    bool sort = true;     // 将计算结果排序
    bool nolong = true;   // 省略显示超长结果
    bool from001 = false; // 从001期开始显示
};

struct ssjh_run_result {
    std::vector<std::string> lines; // the plan text
    ssjh_counters counters;
    ssjh_plan_values ssjh_values{std::vector<int32_t>{-1}, std::vector<int32_t>{-1},
                                 std::vector<int32_t>{-1}};
    int32_t issues_left = 0;
    // The message a run that stopped on an error showed; its ssjh_values are then no plan.
    std::string error;
};

// What a replay of the item needs besides its formula: its setup (the indicator tree, when it is
// one, owned here) or the message that ends a run before any plan ("指标代码有误！", a range of no
// value or of more than SSJH_VALUE_CAPACITY values).
struct ssjh_item_setup {
    ssjh_plan_setup setup;
    tbtree_handle indicator;
    std::string error;
};
ssjh_item_setup ssjh_setup_of(const tzhgl_ssjh_item_data& item, bool sort);

// For its scope: drops a prediction row at the end of work_dm and appends the issue after the
// last period (every other column 0); takes it away again, with the cursor on the last record.
class ssjh_issue_scope {
public:
    ssjh_issue_scope();
    ~ssjh_issue_scope();
    ssjh_issue_scope(const ssjh_issue_scope&) = delete;
    ssjh_issue_scope& operator=(const ssjh_issue_scope&) = delete;

private:
    std::optional<virtual_row> row;
};

// Runs the item's formula of its current scheme. The item carries the tab's values (style, scheme,
// window, numbers per plan, cycle, fixed start). An empty formula ("公式栏不能为空!"), an indicator
// code that does not compile ("指标代码有误！") or a range of no value or of more than
// SSJH_VALUE_CAPACITY values ends the run after the header, with the message; a term that does not
// compile shows "公式有误或无权使用该公式，请核对！" at the first plan and the statistics cover the
// plans before it.
ssjh_run_result run_ssjh(const tzhgl_ssjh_item_data& item, const ssjh_run_options& options);

// The record a run starts at, for a table whose last record is the appended issue.
int32_t ssjh_start_record(const tzhgl_ssjh_item_data& item, bool from001);

// "从001期开始显示": whether the period is the first issue of its day.
bool is_first_issue_of_day(int64_t period);
