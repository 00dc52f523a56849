// The roads out of a tab of the fix/kill workbench: its prediction as conditions of the
// combination workbench, its grid as a spreadsheet or a text file, its formulas as formula sets
// and into the collection window, and the row statistics. Each tab gets its buttons here; the
// grid menus get their items once every page is built.
#pragma once

class Tf_tdsh;
class tdsh_page;

// Connects the result buttons the tab's page built (none on 常用指标荐杀) and enables them.
void connect_result_controls(tdsh_page& page);
// Connects and enables the items of the grid menus pm (every grid but 常用指标荐杀's) and pm1
// (常用指标荐杀's) that run these roads.
void connect_result_menus(Tf_tdsh& form);
// 自定义杀 once an indicator kill file is in use: its export, collect and import buttons.
void enable_selfsh_results(tdsh_page& page);

// 预测转至过滤 (形成条件 on 大底推荐).
void convert_to_conditions(tdsh_page& page);
// 过滤条件 of 常用指标荐杀: values picked by hand.
void xtjs_pick_condition(tdsh_page& page);
// 导出…数据: a spreadsheet, or a text file on 蓝码杀号, 副区定胆 and 红码杀尾.
void export_grid(tdsh_page& page);
void save_formula_group(tdsh_page& page);
void import_formula_file(tdsh_page& page);
void collect_formula(tdsh_page& page);
// 频率统计 / 交集统计 of the grid's current row.
void row_statistic(tdsh_page& page);
// 多期统计: the 统计 window over the 不定位杀号 grid.
void open_tdsh_tj();
