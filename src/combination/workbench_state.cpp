/*
 * Prepares the number marks, period list and tab choices that the filter's workbench works from.
 * The mark arrays are indexed by the number itself, 0 to 80, and a non-zero entry means marked, so
 * resetting, filling from a list and turning back into text all share one layout. Pool limits and
 * the fault check read main_min and main_max, so the current kind must be applied before either
 * runs.
 */
#include "combination/workbench_state.h"

#include <algorithm>

#include "combination/advanced_panel.h"
#include "combination/common_indicators.h"
#include "core/draw/cp_styles.h"
#include "core/globals.h"
#include "core/text/number_text.h"

void reset_zq_conds(zq_state& st) {
    // With main_min 0 and main_max 9 the pool is 0..9; with 1 and 33 it is 1..33. The loop still
    // runs to 80 so that marks left by a kind with a wider range are zeroed.
    for (int32_t n = 0; n <= 80; ++n) {
        // A digit game's pool starts at 0.
        st.zq_selectable[static_cast<size_t>(n)] = n >= std::min(main_min, 1) && n <= main_max ? -1 : 0;
        st.zq_fixed[static_cast<size_t>(n)] = 0;
    }
    st.cb_rcnumlimit = false;
    st.cb_nothistory = false;
    for (tselfzb* table : {&zh_common_zb, &zh_selfzb}) {
        // The loop is bounded by count, so the nodes are emptied before count drops to 0; the
        // other order would leave their contents in place.
        for (int32_t i = 1; i <= table->count; ++i)
            table->node(i).clear();
        table->count = 0;
    }
    reset_loadzb_entries();
    reset_adv_rows();
    clear_zh_hmset();
    clear_zh_wsset();
}

std::string zq_numbers_text(const std::array<int32_t, 81>& marks) {
    std::string text;
    for (int32_t n = 0; n <= 80; ++n)
        if (marks[static_cast<size_t>(n)] != 0)
            text += format_two_digits(n) + " ";
    return text;
}

void set_zq_marks(std::array<int32_t, 81>& marks, const std::vector<int32_t>& numbers, int32_t value) {
    marks.fill(0);
    for (int32_t n : numbers)
        if (n >= 1 && n <= 80)
            marks[static_cast<size_t>(n)] = value;
}

std::string set_picked_marks(std::array<int32_t, 81>& marks, int32_t from, int32_t to,
                             const std::vector<int32_t>& chosen, int32_t limit,
                             const std::string& area_caption) {
    // Clamping keeps the indexes inside the 81 marks. Chosen numbers outside the clamped range get
    // no mark but still count towards the limit.
    const int32_t lo = std::max(from, 0);
    const int32_t hi = std::min(to, 80);
    for (int32_t n = lo; n <= hi; ++n)
        marks[static_cast<size_t>(n)] = 0;
    if (limit > 0 && static_cast<int32_t>(chosen.size()) > limit)
        return "选择" + area_caption + "胆码不能大于" + std::to_string(limit) + "个";
    for (int32_t n : chosen)
        if (n >= lo && n <= hi)
            marks[static_cast<size_t>(n)] = -1;
    return {};
}

std::vector<std::string> zq_period_items() {
    std::vector<std::string> items;
    const t_s_dm& dm = *work_dm;
    for (int32_t r = 1; r <= dm.record_count(); ++r) {
        const int32_t period = dm.record(r).fields[0];
        if (period <= VIRTUAL_QH - 1)
            items.push_back(std::to_string(period));
    }
    items.push_back(ZH_NO_PERIOD);
    return items;
}

zq_second_zone_tabs second_zone_tabs(int32_t sub_count, const std::string& sub_caption) {
    zq_second_zone_tabs tabs;
    if (sub_count >= 2) {
        tabs.fqgl = tabs.sqzh = true;
    } else if (sub_count == 1) {
        tabs.lhgl = tabs.sqzh = true;
    }
    // Runs after the count has been judged, so it overrides either case: one number under this
    // caption leaves lhgl alone.
    if (sub_caption == "特别号")
        tabs.sqzh = false;
    return tabs;
}

std::string numbers_fault(const std::vector<int32_t>& numbers) {
    const bool lotto = cp_styles[cur_cp_index].lotto_type == 1;
    for (auto at = numbers.begin(); at != numbers.end(); ++at) {
        if (*at < main_min || *at > main_max)
            return "号码" + format_two_digits(*at) + "超出本彩种的号码范围" + format_two_digits(main_min) +
                   "-" + format_two_digits(main_max);
        // Searches only the entries before this one, so in 3, 7, 3 the first 3 passes and the
        // second is reported. Other kinds may repeat a number.
        if (lotto && std::find(numbers.begin(), at, *at) != at)
            return "号码" + format_two_digits(*at) + "重复";
    }
    return {};
}
