// Where the workbench's tabs open the formula dialogs: 单个公式搜索 and 优化当前方案 open the
// formula dialog with each tab's settings, the grid menu's "公式搜索" opens the search dialog, and
// what the user applies comes back into the tab's edit box or scheme through 确认修改.
#pragma once

class tdsh_page;
class xtjs_page;

// Connects and enables the tab's two buttons (on 自定义杀 they stay disabled until a file is in).
void connect_formula_buttons(tdsh_page* page);
// The same two operations in 常用指标荐杀's grid menu pm1.
void connect_formula_items(xtjs_page* page);
// Whether the grid menu's "公式搜索" works on the tab: the four number tabs with a hit rule and
// 自定义杀 once an indicator is loaded.
bool formula_search_offered(const tdsh_page* page);
// "公式搜索" of the grid menu on the tab; nothing where it is not offered.
void open_formula_search(tdsh_page* page);
// 精简算法 of the formula dialog: whether generated formulas carry "[q]".
bool quick_formulas();
