/*
 * Sets up one workbench tab on top of the shared page: the base class gets the tab's identity
 * first, then the formula buttons are connected and the result buttons described by object name
 * and caption.
 */
#include "killfix/ui/lmsh_page.h"

#include <QPushButton>

#include "killfix/ui/formula_openers.h"

lmsh_page::lmsh_page(QWidget* parent) : tdsh_page(tab, parent) {
    connect_formula_buttons(this);
    set_memo_hint("杀号");
    add_result_buttons({.convtocond = "b_lmsh_convtocond",
                        .convtocond_shown = true,
                        .dcsj = "b_lmsh_dcshsj",
                        .dcsj_caption = "导出杀号数据",
                        .collect = "b_lmsh_collectgs",
                        .dr = "b_lmsh_dr",
                        .savegsz = "b_lmsh_savegsz",
                        .more = "b_lmsh_sort_1",
                        .jq = "b_lmsh_jq",
                        .jq_caption = "交集统计"});
}
