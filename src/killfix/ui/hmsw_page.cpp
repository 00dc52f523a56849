/*
 * Sets up a page that kills tail digits, with formula buttons that open the formula dialog and
 * result buttons under this tab's names.
 */
#include "killfix/ui/hmsw_page.h"

#include <QPushButton>

#include "killfix/ui/formula_openers.h"
#include "widgets/module_services.h"

hmsw_page::hmsw_page(QWidget* parent) : tdsh_page(tab, parent) {
    connect_formula_buttons(this);
    set_memo_hint("杀尾");
    add_result_buttons({.dcsj = "b_hmsw_dcshsj",
                        .dcsj_caption = "导出杀号数据",
                        .collect = "b_hmsw_collectgs",
                        .dr = "b_hmsw_dr",
                        .savegsz = "b_hmsw_savegsz",
                        .more = "b_hmsw_sort_1",
                        .jq = "b_hmsw_jq",
                        .jq_caption = "交集统计",
                        .filter = "b_hmsw_filter"});
    // Tail digits go through the _ws service, while 不定位杀号 and 不定位定胆 use addforselfcond().
    connect_filter([] { services().addforselfcond_ws(); });
}
