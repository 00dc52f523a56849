// A pattern of two or three indicators handed to the combination workbench as a condition of its
// custom indicator list (超强组号).
#pragma once

#include "trend/pattern_kinds.h"

class module_services;

inline constexpr const char* zbxt_export_message = "指标组合形态设置条件现已成功导出到超强组号，可在超强组号"
                                                   "中的自定义指标列表中查看。点击过滤即可得到投注结果。";

// The pattern formula of `in` becomes a condition. A full indicator-condition table is refused
// first. The more statistics (codes 22 on) go to the workbench's own import, which picks the
// values itself. A pattern kind is compiled first (a failure is shown and nothing appended); the
// value dialog "取值" then offers its values "v=  label", and on OK the checked values, the name
// and 容错 go to the workbench through `services`, even with no value checked.
void export_zbxt_condition(module_services& services, const zbxt_formula_input& in);
