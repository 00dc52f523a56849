// Random formulas of the fix/kill workbench, all drawn from the one random source
// (core/random_source.h): a weighted sum of z_hw over the six previous periods and a constant,
// reduced into a value range.
#pragma once

#include <cstdint>
#include <string>

#include "killfix/tdsh_tabs.h"

// "((w1*ref(z_hw,1))+...+(w6*ref(z_hw,6))+c)%" + (to - from + 1) + "+" + from, weights and c in
// 0..99; its value lies in from..to.
std::string make_random_gs(int32_t from, int32_t to);

// The value range of a tab's random formulas (the 常用指标荐杀 tab has none: false). ddtj_style
// picks the 大底类型's range, custom_from..custom_to is the 自定义杀 tab's own.
bool random_range(tdsh_tab tab, int32_t ddtj_style, int32_t custom_from, int32_t custom_to, int32_t& from,
                  int32_t& to);
// Replaces every formula in use of the ten schemes of tab with a random one, each behind "[q]"
// when quick; the 常用指标荐杀 tab is left alone (false). Slots in use: the tab's capacity, on
// 大底推荐 the lines of the 大底类型.
bool randomize_all_fa(tdsh_tab tab, bool quick, int32_t ddtj_style = 0, int32_t custom_from = 0,
                      int32_t custom_to = 9);
