/*
 * Sets up a keep-number page on the shared tab page: its formula buttons open the formula dialog,
 * and its result buttons get this tab's object names and captions.
 */
#include "killfix/ui/fqtd_page.h"

#include <QPushButton>

#include "killfix/ui/formula_openers.h"

fqtd_page::fqtd_page(QWidget* parent) : tdsh_page(tab, parent) {
    connect_formula_buttons(this);
    set_memo_hint("定胆");
    // Fields left out here keep the defaults of the result button description.
    add_result_buttons({.convtocond = "b_fqtd_convtocond",
                        .convtocond_shown = true,
                        .dcsj = "b_fqtd_dcshsj",
                        .dcsj_caption = "导出定胆数据",
                        .collect = "b_fqtd_collectgs",
                        .dr = "b_fqtd_dr",
                        .savegsz = "b_fqtd_savegsz",
                        .more = "b_fqtd_sort_1",
                        .jq = "b_fqtd_jq",
                        .jq_caption = "交集统计",
                        .filter = "b_fqtd_filter"});
}
