// Where the workbench's tabs open the formula dialogs: 单个公式搜索 and 优化当前方案 open the
// formula dialog with each tab's settings, the grid menu's "公式搜索" opens the search dialog, and
// what the user applies comes back into the tab's edit box or scheme through 确认修改.
#pragma once

class tdsh_page;

// Connects the tab's two buttons (or, on 常用指标荐杀, its grid menu items) and adds "公式搜索" to
// the grid menu.
void connect_formula_openers(tdsh_page* page);
// 精简算法 of the formula dialog: whether generated formulas carry "[q]".
bool quick_formulas();
