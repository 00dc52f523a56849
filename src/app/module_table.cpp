/*
 * Builds, at compile time, the table that ties each tab and menu item to the form variable behind
 * it. A template turns a form class and its variable into a set of plain function pointers, so the
 * window can create, fetch or look up forms of different classes in the same way. The broadcast
 * order is a second list of pointers into the same table, and the build checks the two against
 * each other.
 */
#include "app/module_table.h"

#include <iterator>
#include <string_view>
#include <utility>

#include "app/main_window.h"
#include "app/video_form.h"
#include "combination/ui/combination_form.h"
#include "core/ui/settings_form.h"
#include "formula/ui/indicator_management_form.h"
#include "killfix/ui/killfix_form.h"
#include "predict/ui/plans_form.h"
#include "predict/ui/predict_form.h"
#include "trend/ui/analysis_form.h"
#include "viewer/ui/more_charts_form.h"
#include "viewer/ui/statistics_form.h"

namespace {
// The variable is a template argument, so the lambdas capture nothing and convert to plain
// function pointers.
template <class Form, module_variable<Form>& variable>
constexpr module_form_slot slot{
    [](QWidget* panel) -> module_form* {
        // Read back with existing(), not get(): the window's maker calls create, and get() is what
        // may run that maker.
        variable = new Form(panel);
        return variable.existing();
    },
    []() -> module_form* { return variable.get(); },
    []() -> module_form* { return variable.existing(); },
    [](std::function<void()> make) { variable.set_maker(std::move(make)); },
};

// Position matters: FormShow passes an entry's index here to setTabVisible as the tab index. Flags
// left out stay false.
constexpr module_entry modules[] = {
    {.tab_name = "ts_zhgl",
     .caption = "追号攻略",
     .item = &Tf_main::n_zhgl,
     .form = &slot<Tf_zhgl, f_zhgl>,
     .closes_history_dialog = true,
     .removes_prediction_row = true},
    {.tab_name = "ts_predict",
     .caption = "预测集锦",
     .item = &Tf_main::n_predict,
     .form = &slot<Tf_predict, f_predict>,
     .closes_history_dialog = true,
     .removes_prediction_row = true,
     .made_at_start = true},
    {.tab_name = "ts_tdsh",
     .caption = "定胆杀号",
     .item = &Tf_main::n_tdsh,
     .form = &slot<Tf_tdsh, f_tdsh>,
     .closes_history_dialog = true,
     .removes_prediction_row = true},
    {.tab_name = "ts_fxd",
     .caption = "综合分析",
     .item = &Tf_main::n_fxd,
     .form = &slot<Tf_fxd, f_fxd>,
     .closes_history_dialog = true,
     .chart = true},
    {.tab_name = "ts_zh",
     .caption = "超强组号",
     .item = &Tf_main::n_zh,
     .form = &slot<Tf_zh, f_zh>,
     .closes_history_dialog = true},
    {.tab_name = "ts_tjq",
     .caption = "统计区",
     .item = &Tf_main::n_tjq,
     .form = &slot<Tf_tjq, f_tjq>,
     .closes_history_dialog = true,
     .chart = true},
    {.tab_name = "ts_moredb",
     .caption = "更多图表",
     .item = &Tf_main::n_moredb,
     .form = &slot<Tf_moredb, f_moredb>,
     .closes_history_dialog = true,
     .chart = true},
    {.tab_name = "ts_set", .caption = "设置", .item = &Tf_main::n_set, .form = &slot<Tf_set, f_set>},
    {.tab_name = "ts_zbpx",
     .caption = "指标管理",
     .item = &Tf_main::n_zbpx,
     .form = &slot<Tf_zbpx, f_zbpx>,
     .closes_history_dialog = true},
    {.tab_name = "ts_vedio",
     .caption = "开奖视频",
     .item = &Tf_main::n_vedio,
     .form = &slot<Tf_vedio, f_vedio>,
     .tab_hidden = true},
};

// A name that is not in the table stops the build.
consteval const module_entry* entry_of(std::string_view tab_name) {
    for (const module_entry& m : modules)
        if (tab_name == m.tab_name)
            return &m;
    // Reaching a throw during constant evaluation is a compile error.
    throw "no module with this tab";
}

// Differs from the tab order: ts_zhgl is the first tab but hears a broadcast seventh.
constexpr const module_entry* broadcasts[] = {
    entry_of("ts_fxd"),    entry_of("ts_zh"),      entry_of("ts_tjq"),  entry_of("ts_tdsh"),
    entry_of("ts_moredb"), entry_of("ts_predict"), entry_of("ts_zhgl"), entry_of("ts_zbpx"),
    entry_of("ts_set"),    entry_of("ts_vedio"),
};

consteval bool every_module_heard_once() {
    for (const module_entry& m : modules) {
        int places = 0;
        // Compares addresses, which works because entry_of returns pointers into modules; a module
        // listed twice gives 2 and fails.
        for (const module_entry* b : broadcasts)
            places += b == &m;
        if (places != 1)
            return false;
    }
    // Catches an extra entry that matches no module, such as a null pointer: ten counts of 1, but
    // eleven places.
    return std::size(broadcasts) == std::size(modules);
}
// A module left out of the broadcasts would silently miss every change.
static_assert(every_module_heard_once());
} // namespace

// The span views a static array, so references to entries, like those the form makers capture,
// stay valid.
std::span<const module_entry> module_table() {
    return modules;
}

std::span<const module_entry* const> broadcast_order() {
    return broadcasts;
}
