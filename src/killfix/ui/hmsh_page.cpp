/*
 * Sets up a kill-number page on the shared tab page, with result buttons under its own names, a
 * filter transfer through the module services, and two extra buttons for statistics.
 */
#include "killfix/ui/hmsh_page.h"

#include <QComboBox>
#include <QPushButton>

#include "killfix/backtest.h"
#include "killfix/ui/tdsh_dctj_dialog.h"
#include "widgets/module_services.h"

hmsh_page::hmsh_page(QWidget* parent) : tdsh_page(tab, parent) {
    set_memo_hint("杀号");
    // Takes the place of connect_formula_buttons(), since the formula dialog has no preset for
    // this tab.
    search_without_dialog();
    add_result_buttons({.convtocond = "b_hmsh_convtocond",
                        .convtocond_caption = "预测转至过滤   ",
                        .dcsj = "b_hmsh_dcshsj",
                        .dcsj_caption = "导出杀号数据",
                        .collect = "b_hmsh_collect",
                        .dr = "b_hmsh_dr",
                        .savegsz = "b_hmsh_savegsz",
                        .more = "b_hmsh_more",
                        .more_by_run = true,
                        .jq = "b_hmsh_jq",
                        .jq_caption = "频率统计",
                        .filter = "b_hmsh_filter"});
    connect_filter([] { services().addforselfcond(); });
    // 多期统计 is connected with the other result buttons.
    b_hmsh_tj = add_extra_button("b_hmsh_tj", "多期统计");
    b_hmsh_dctj = add_extra_button("b_hmsh_dctj", "随机统计演绎");
    b_hmsh_dctj->setEnabled(true);
    // The period chooser is read at the click, so the dialog gets the periods as selected then,
    // not as they stood at construction.
    connect(b_hmsh_dctj, &QPushButton::clicked, this,
            [this] { show_tdsh_dctj(backtest_periods(cb_qsq->count(), cb_qsq->currentIndex())); });
}
