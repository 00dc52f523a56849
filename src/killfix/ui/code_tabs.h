// What the 大底推荐 and 常用指标荐杀 pages add to a workbench page: the 大底类型 and the indicator
// choice with their reloads, their back-tests and scheme files, the formula sets of 大底推荐,
// 转至投注, and the indicator list's editor.
#pragma once

#include "killfix/backtest.h"
#include "killfix/xtjs_target.h"

class tdsh_page;

// Builds the page's own controls of the two tabs (nothing on the others) and connects them.
void add_code_tab_controls(tdsh_page& p);

// The 常用指标荐杀 choice the page's radio buttons and lists make.
xtjs_choice xtjs_choice_of(const tdsh_page& p);

// The back-test of the two tabs with the page's 大底类型 or choice.
tdsh_grid analyse_code_tab(const tdsh_page& p, const tdsh_run& run);

// 确认修改's file of the two tabs: the style's file, or the choice's. False when the choice has no
// target (the formula stays stored, nothing is written and nothing runs).
bool save_code_tab_file(const tdsh_page& p);

// After a back-test of any tab: the buttons a run enables (更多操作; on 大底推荐 形成条件, 转至投注 and
// 频率统计) and, on the two tabs, column 2 of the last row selected.
void after_backtest(tdsh_page& p);
