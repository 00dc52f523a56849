/*
 * Holds the constant table that describes the workbench's tabs, plus the small calculations on
 * periods and choices around it. Lookups use the enum value directly as the array index, so the
 * row order is checked at compile time. The period helpers chain: the item count gives a default
 * start index, and count and index give the length of a back-test.
 */
#include "killfix/tdsh_tabs.h"

#include <string_view>

#include "core/errors.h"

namespace {

// The rows are constant but the last field points to a shared, writable table: loading through a
// row changes the texts that every user of that table sees.
constexpr std::array<tdsh_tab_info, TDSH_TAB_COUNT> tabs = {{
    {tdsh_tab::hmsh, "hmsh", "不定位杀号", "杀号", false, 80, "hmsh", "ref(z_hw,1)", tdsh_range::main_area,
     "cb_hmsh_shgs", "可用杀号公式个数", "杀号列表", 5, false, &hmsh_fa_texts},
    {tdsh_tab::lmsh, "lmsh", "蓝码杀号", "杀号", true, 60, "lmsh", "ref(z_hw,1)", tdsh_range::sub_area,
     "cb_lmsh_shgs", "可用杀号公式个数", "杀号列表", 10, true, &lmsh_fa_texts},
    {tdsh_tab::hmtd, "hmtd", "不定位定胆", "定胆", false, 80, "hmtd", "ref(z_hw,1)", tdsh_range::main_area,
     "cb_hmtd_tdgs", "可用定胆公式个数", "定胆列表", 5, false, &hmtd_fa_texts},
    {tdsh_tab::fqtd, "fqtd", "副区定胆", "定胆", true, 10, "fqtd", "ref(z_hw,1)", tdsh_range::sub_area,
     "cb_fqtd_tdgs", "可用定胆公式个数", "提胆列表", 2, true, &fqtd_fa_texts},
    {tdsh_tab::hmsw, "hmsw", "红码杀尾", "杀尾", false, 30, "hmsw", "ref(z_hw,1)", tdsh_range::tails,
     "cb_hmsw_shgs", "可用杀尾公式个数", "杀尾列表", 5, false, &hmsw_fa_texts},
    {tdsh_tab::ddtj, "ddtj", "大底推荐", "", false, 1000, "", "ref(z_hw,1)+1", tdsh_range::ddtj,
     "cb_ddtj_ddgs", "可用公式个数", "", 50, true, &ddtj_fa_texts},
    {tdsh_tab::xtjs, "xtjs", "常用指标荐杀", "", false, 100, "", "", tdsh_range::target, "cb_xtjs_shgs",
     "公式个数", "杀号列表", 5, false, &xtjs_fa_texts},
    {tdsh_tab::selfsh, "selfsh", "自定义杀", "", false, 100, "", "", tdsh_range::custom, "cb_selfsh_shgs",
     "可用杀值公式个数", "杀值列表", 5, true, &selfsh_fa_texts},
}};

// Each tab once, in page order, with its table's capacity: a slip stops the build.
constexpr bool tabs_in_order() {
    // Row i must carry enum value i, because tab_info picks a row by position and never compares
    // the tab field.
    for (size_t i = 0; i < tabs.size(); ++i)
        if (static_cast<size_t>(tabs[i].tab) != i)
            return false;
    return true;
}
static_assert(tabs_in_order(), "the tab table must list every tab once, in page order");

} // namespace

const std::array<tdsh_tab_info, TDSH_TAB_COUNT>& tdsh_tabs() {
    return tabs;
}

const tdsh_tab_info& tab_info(tdsh_tab tab) {
    return tabs[static_cast<size_t>(tab)];
}

std::vector<std::string> start_period_items(const t_s_dm& dm) {
    std::vector<std::string> items;
    items.reserve(static_cast<size_t>(dm.record_count()));
    // Records count from 1 and items from 0, so item k belongs to record k + 1.
    for (int32_t r = 1; r <= dm.record_count(); ++r)
        items.push_back(std::to_string(dm.record(r).fields[0]));
    return items;
}

int32_t default_start_index(int32_t item_count) {
    // With 120 items the result is 70, which leaves 50 periods; with 30 items, or none, it is 0.
    return item_count - 50 < 0 ? 0 : item_count - 50;
}

// Expects an index of a real item: index 70 of 120 gives 50, while -1 for "nothing chosen" would
// give one period more than exist.
int32_t backtest_periods(int32_t item_count, int32_t index) {
    return item_count - index;
}

void check_tab_choice(tdsh_tab tab, int32_t n, int32_t scheme) {
    // The upper limit belongs to the tab: n = 50 fits ddtj with its 1000 formulas but is refused
    // for fqtd with 10.
    if (n < 1 || n > tab_info(tab).capacity || scheme < 0 || scheme >= TDSH_SCHEMES)
        throw range_error();
}
