// The plan formula search (智能搜索公式): random plan formulas, each scored by the plan back-test's
// own replay over the item's issue window, kept when its accuracy and streaks lie in the user's
// ranges; and what the search dialog does with the rows it keeps (sorting, statistics, library
// entries).
//
// Formulas are drawn one after another from the program's one random source, as the workers of the
// worker runner ask for them, and each worker compiles and replays its formula on its own table;
// the scored formulas are judged in the order they were drawn, and the search stops once enough
// are kept. So the rows are those of a search that scores one formula at a time, on any number of
// threads.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/plan_formula_library.h"
#include "formula/walks/worker_runner.h"
#include "predict/plan_backtest.h"
#include "predict/plans.h"

// The indicator codes the generator draws from.
const std::vector<std::string>& plan_gs_indicators();
// Terms per section: the value count divided by 10, rounded up (none for an empty range).
int32_t plan_gs_terms(int64_t value_count);
// Sections: 3 for 直选复式, 2 for the three 位复式 types, else 1.
int32_t plan_gs_sections(std::string_view item_type);
// One random plan formula: per section the terms joined by "$", the sections by "~"; each term
// ref((A±B)*/Q,1) with A and B an indicator times or over a real, Q an indicator plus or minus a
// real, the reals at least 1 and below 1000. Empty for a range without values.
std::string make_random_plan_gs(int64_t value_count, int32_t section_count);
// The same in two steps: the random choices, drawn in order from the random source, and the text
// they make (the part that needs no order).
struct plan_gs_draws {
    int32_t terms = 0;
    int32_t sections = 0;
    std::vector<int32_t> picks;
    std::vector<double> reals;
};
plan_gs_draws draw_plan_gs(int64_t value_count, int32_t section_count);
std::string plan_gs_text(const plan_gs_draws& draws);

// An inclusive range a figure must lie in.
struct plan_bounds {
    int32_t from = 0;
    int32_t to = 0;
    bool holds(int32_t v) const { return v >= from && v <= to; }
};

// The user's targets; an unset bound is not checked. Accuracy always is.
struct plan_search_targets {
    double accuracy_from = 90;
    double accuracy_to = 100;
    std::optional<int32_t> max_wrong; // longest failure run at most this
    std::optional<plan_bounds> cur_wrong;
    std::optional<plan_bounds> cur_right;
    std::optional<plan_bounds> left; // issues left in the running plan
};

// A formula's figures as the 搜索计划 tab shows them after 应用.
struct plan_score {
    ssjh_counters counters;
    int32_t issues_left = 0;
    int32_t accuracy_tenths = 0; // per mille of right plans, halves to even; 0 without plans
    std::string current;         // the running plan's values (plan_value_text, numbers only)
};

// Whether the figures meet the targets. A window without a finished plan has no accuracy and
// never does.
bool meets_targets(const plan_score& s, const plan_search_targets& t);

// One kept formula, with the texts of its grid row: formula, 准确率, 计划数, 错误数, 剩余期数,
// 最大连错, 当前连错, 最大连对, 当前连对, 本期结果.
struct plan_search_row {
    std::string formula;
    plan_score score;
    std::vector<std::string> cells() const;
};
constexpr int32_t PLAN_SEARCH_COLUMNS = 10;

// The rows a running search has kept, for the window thread to show while workers go on.
class plan_search_live {
public:
    // Rows kept since the last call, in order.
    std::vector<plan_search_row> take_new();
    int32_t found() const;
    void add(const plan_search_row& row);

private:
    mutable std::mutex lock;
    std::vector<plan_search_row> fresh;
    int32_t count = 0;
};

struct plan_search_request {
    tzhgl_ssjh_item_data item; // type, style, N, cycle and window as the tab holds them
    bool sort = true;          // 将计算结果排序
    bool from001 = false;      // 从001期开始显示
    int32_t wanted = 1;        // 公式数量
    plan_search_targets targets;
    int threads = 1;
    walk_control* control = nullptr;  // cancel: the search stops and keeps the rows found
    walk_wait_hook wait;              // while the workers run
    plan_search_live* live = nullptr; // hears of every kept row as it is kept
};

struct plan_search_result {
    std::vector<plan_search_row> rows;
    std::string error;     // the item cannot be replayed (its message); nothing searched
    bool stopped = false;  // cancelled before enough rows were found
    int64_t generated = 0; // formulas drawn
    int64_t scored = 0;    // formulas judged, in the order they were drawn
};

// The search over work_dm: the issue after the last period is appended for its length (as the
// tab's run does) and taken away again on every way out.
plan_search_result search_plan_formulas(const plan_search_request& request);

// Scores one formula for the item on work_dm as it stands (the caller has appended the issue).
plan_score score_plan_formula(const ssjh_plan_setup& setup, std::string_view formula, int32_t start_record);

// Sorting the grid by a header click: the next direction for a column, updating the last sort
// column (negated after a descending sort), and the sort itself, which walks each row against
// every later one and exchanges them when the later should come first. Column 9 compares texts,
// the others their values as reals.
bool next_sort_descending(int32_t& sort_col, int32_t col);
void sort_grid_by_col(std::vector<std::vector<std::string>>& rows, int32_t col, bool descending);

// 统计结果: how often each value 0..2000 occurs in the rows' 本期结果 texts (pieces between "," that
// read as such an integer), then the texts themselves.
std::vector<std::string> plan_search_statistics(const std::vector<std::string>& current_texts);

// The library entry of a grid row (its cells, 保存…): the plan item's name, the style text, the
// kind's name, N, the cycle and the row's figures after the window's start.
tzhgl_ssjh_gs_library plan_search_library_entry(const std::vector<std::string>& cells,
                                                const tzhgl_ssjh_item_data& item,
                                                const std::string& style_text, const std::string& start_text);

// The issues a search covers, as the opener counts them: from the first issue of the latest day
// (从001期开始显示; the last record when there is none), else from the fixed start period (the
// current record when it is absent), else the issues window. The cursor is left on the record
// counted from.
int32_t search_issue_count(const tzhgl_ssjh_item_data& item, bool from001);
