// The series the signal chart plots: the viewed value, its amplitude, its omission, the omission's
// amplitude, its tail or its remainder by k, derived from the value column of the working table.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class t_s_dm;

// The "K线图类型" of the signal chart, in the order of its radio buttons.
enum class kline_type { cgd, zfd, yld, ylzfd, wsd, ysd };

// Working-table field the signal chart writes its plotted value into, where the signal grid reads it.
constexpr int FTC_PLOT_COLUMN = 24;

// |v[i] - v[i - 1]| for every record, the value before the first counting as 0.
std::vector<int32_t> zbpxz_value_zf(const std::vector<int32_t>& v);
// Records passed over back to the last earlier record with the same value (0 when the previous
// record has it); when none has it, the number of records before this one.
std::vector<int32_t> zbpxz_value_omission(const std::vector<int32_t>& v);
// Amplitude of the omission series.
std::vector<int32_t> zbpxz_value_omission_zf(const std::vector<int32_t>& v);

// The plotted series of type over the values v; k is the divisor of kline_type::ysd (not 0).
// Remainders keep the sign of the value.
std::vector<int32_t> ftc_series(const std::vector<int32_t>& v, kline_type type, int32_t k);

struct ftc_points {
    std::vector<int32_t> values;  // one plotted value per record, first record first
    std::vector<int32_t> periods; // field 0 of each record
};
// Reads field column of every record of dm, derives the series of type and writes it into field
// FTC_PLOT_COLUMN of every record. The cursor is back on its record afterwards.
ftc_points build_ftc_series(t_s_dm& dm, int column, kline_type type, int32_t k);

// Axis label of a point: its period, or "预测区" for the prediction row.
std::string ftc_point_label(int32_t period);

// The type word of the chart title: "常规图", "振幅图", "遗漏图", "遗漏振幅图", "尾数图", "除k余数图".
std::string ftc_type_word(kline_type type, int32_t k);
// Title of the chart: caption + type word + "的走势图".
std::string ftc_title(const std::string& caption, kline_type type, int32_t k);

// x / 2, rounded up for odd x as x div 2 + 1 (div truncating toward zero, so -3 gives 0).
int32_t half_rounded_up(int64_t x);
// The big-number threshold of "大小图" that choosing a K-line type sets.
int32_t ftc_dxd_threshold(kline_type type, int32_t value_min, int32_t value_max, int32_t k);

// Code and name of the plotted series as an indicator of the user's own, from the viewed formula
// f, the indicator name n and the divisor text k_text of kline_type::ysd.
struct zbcode_pair {
    std::string code;
    std::string name;
};
zbcode_pair ftc_zbcode(kline_type type, const std::string& f, const std::string& n,
                       const std::string& k_text);
