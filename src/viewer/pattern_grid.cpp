/*
 * Reduces drawn numbers to small class indices under a chosen pattern and lays records out as rows
 * of text. Headers and rows must keep the same column order: period, numbers, first-area columns,
 * then second-area columns when tail is on. The column counts come from globals, so both must be
 * built under the same settings.
 */
#include "viewer/pattern_grid.h"

#include "core/draw/draw_table.h"
#include "core/draw/zone_tables.h"
#include "core/globals.h"
#include "core/text/number_text.h"
#include "formula/support/number_class.h"

const t_color pattern_colors[10] = {rgb(166, 202, 240), rgb(255, 255, 0), rgb(255, 0, 0),   rgb(0, 128, 0),
                                    rgb(255, 255, 255), rgb(0, 255, 0),   rgb(125, 3, 171), rgb(255, 142, 98),
                                    rgb(173, 122, 201), rgb(0, 151, 151)};

int32_t zhxt_value(zhxt_pattern pattern, int32_t v, bool tail, int32_t divisor) {
    const int32_t t = v % 10;
    // With tail on, the last digit is classified instead of the number: under divisor 7, 18 gives
    // 8 % 7 = 1 rather than 18 % 7 = 4.
    const int32_t x = tail ? t : v;
    switch (pattern) {
    case zhxt_pattern::dx:
        return tail ? (t > 4 ? 1 : 0) : (v > zone_bounds_2[1] ? 1 : 0);
    case zhxt_pattern::dzx:
        // Digits split into 0-2, 3-5 and 6-9, so 17 gives 2.
        if (tail)
            return t <= 2 ? 0 : t <= 5 ? 1 : 2;
        // Each bound belongs to the lower zone, as a value equal to it passes the <= test.
        return v <= zone_bounds_3[1] ? 0 : v <= zone_bounds_3[2] ? 1 : 2;
    case zhxt_pattern::jo:
        // Uses v in both modes because a number and its last digit have the same parity.
        return v % 2 != 0 ? 0 : 1;
    case zhxt_pattern::zh:
        return is_prime(x) ? 0 : 1;
    case zhxt_pattern::c3ys:
        return x % 3;
    case zhxt_pattern::c4ys:
        return x % 4;
    case zhxt_pattern::c5ys:
        return x % 5;
    case zhxt_pattern::cnys:
        // divisor is read for this pattern alone and must not be 0 here, as the remainder would be
        // undefined.
        return x % divisor;
    }
    return 0;
}

int32_t zhxt_number_columns(bool tail) {
    return main_count + (tail ? sub_count : 0);
}

std::vector<std::string> zhxt_headers(bool tail, const std::string& main_caption,
                                      const std::string& sub_caption) {
    std::vector<std::string> h{"期号", "开奖号码"};
    for (int32_t k = 1; k <= main_count; ++k)
        h.push_back(main_caption + std::to_string(k) + (tail ? "尾" : ""));
    // A single second-area number gets no index: caption "X" gives "X尾", while two give "X1尾" and
    // "X2尾".
    if (tail)
        for (int32_t k = 1; k <= sub_count; ++k)
            h.push_back(sub_caption + (sub_count == 1 ? "" : std::to_string(k)) + "尾");
    return h;
}

std::vector<std::string> zhxt_row(const tdm_rec& rec, zhxt_pattern pattern, bool tail, int32_t divisor) {
    std::vector<std::string> row;
    row.push_back(rec.fields[0] == PREDICT_QH ? "预测区" : std::to_string(rec.fields[0]));
    std::string numbers;
    // Field 0 is the period, so the numbers start at 1; six are shown whatever main_count is.
    for (int i = 1; i <= 6; ++i)
        numbers += format_two_digits(rec.fields[i]) + " ";
    row.push_back(numbers + "...");
    // Taking the count from zhxt_number_columns keeps the cells level with the headers.
    for (int32_t k = 1; k <= zhxt_number_columns(tail); ++k)
        row.push_back(std::to_string(zhxt_value(pattern, rec.fields[k], tail, divisor)));
    return row;
}

std::vector<std::string> tyzsd_style_lines() {
    std::vector<std::string> lines;
    for (int i = 1; i <= 10; ++i)
        lines.push_back("田野走势图" + std::to_string(i));
    return lines;
}
