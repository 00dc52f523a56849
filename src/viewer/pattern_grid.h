// The composite-pattern grid of the more-charts module: one row per draw, one pattern digit per
// number (or per tail digit), with the headers of the current kind.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/paint/color.h"

struct tdm_rec;

// The patterns, in the order of their radio buttons.
enum class zhxt_pattern { dx, dzx, jo, zh, c3ys, c4ys, c5ys, cnys };

// Fill colours of the pattern digits 0..9.
extern const t_color pattern_colors[10];

// The divisors "除 … 余数" offers.
constexpr int32_t ZHXT_DIVISOR_MIN = 6;
constexpr int32_t ZHXT_DIVISOR_MAX = 10;

// The pattern digit of a drawn number v (not negative), or with tail of its tail digit; divisor
// (not 0) serves cnys only.
int32_t zhxt_value(zhxt_pattern pattern, int32_t v, bool tail, int32_t divisor);

// Pattern columns: main_count, plus sub_count with tail digits.
int32_t zhxt_number_columns(bool tail);
// The header row: "期号", "开奖号码", then one header per pattern column.
std::vector<std::string> zhxt_headers(bool tail, const std::string& main_caption,
                                      const std::string& sub_caption);
// The cells of one draw's row, as the header row lays them out.
std::vector<std::string> zhxt_row(const tdm_rec& rec, zhxt_pattern pattern, bool tail, int32_t divisor);

// The style-name file written when missing: "田野走势图1" .. "田野走势图10".
std::vector<std::string> tyzsd_style_lines();
