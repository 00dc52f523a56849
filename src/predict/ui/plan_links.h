// The plan page's only roads to other modules: the combination workbench, the indicator chooser
// and the period chooser. Kept in this one file so they can move behind a shared door at once.
#pragma once

#include <QString>
#include <string>
#include <vector>

struct plan_condition;

// Appends the condition to its workbench table (a full table refuses with a message), adds its
// list line on the workbench, brings that list's page to the front and shows the message. False
// when nothing was appended.
bool plan_link_add_condition(const plan_condition& c, bool fault_tolerant);
// 选择指标: the indicator chooser with empty code and name, every indicator offered; on OK the
// chosen name and code (trimmed).
bool plan_link_choose_indicator(std::string& name, std::string& code);
// The period chooser; on OK its chosen period text.
bool plan_link_choose_period(QString& period);
// 滤除组号: the removal dialog (its hint for numbers of the current count); on OK its lines.
bool plan_link_removal_lines(std::vector<std::string>& lines);
// 交集运算: the set-operation dialog over result files; on OK the lines of its result.
bool plan_link_intersection_lines(std::vector<std::string>& lines);
// 计划群发设置: the settings form's group-send page, as its own button opens it.
void plan_link_deliver_settings();
