/*
 * Sets up a keep-number page for the first area, with result buttons under its own names and a
 * filter transfer through the same service as 不定位杀号.
 */
#include "killfix/ui/hmtd_page.h"

#include <QPushButton>

#include "widgets/module_services.h"

hmtd_page::hmtd_page(QWidget* parent) : tdsh_page(tab, parent) {
    set_memo_hint("定胆");
    // The formula dialog has no preset for this tab, so connect_formula_buttons() is not used
    // here.
    search_without_dialog();
    add_result_buttons({.convtocond = "b_hmtd_convtocond",
                        .dcsj = "b_hmtd_dcshsj",
                        .dcsj_caption = "导出定胆数据",
                        .collect = "b_hmtd_collectgs",
                        .dr = "b_hmtd_dr",
                        .savegsz = "b_hmtd_savegsz",
                        .more = "b_hmtd_more",
                        .more_by_run = true,
                        .jq = "b_hmtd_jq",
                        .jq_caption = "频率统计",
                        .filter = "b_hmtd_filter"});
    connect_filter([] { services().addforselfcond(); });
}
