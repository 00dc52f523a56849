// The formula of the 指标组合 page: up to seven indicators combined by one of seven functions of
// the formula language, built from the page's texts.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "formula/functions/combine_features.h"

// The functions in the order of the page's radio buttons.
enum class combine_function : uint8_t {
    feature,
    omission,
    counts,
    cold_hot,
    range_count,
    tail_pattern,
    value_count
};
inline constexpr int COMBINE_FUNCTION_COUNT = 7;

// Captions of the radio buttons; the list "要分析的特征" shows combine_feature_captions.
extern const std::array<const char*, COMBINE_FUNCTION_COUNT> combine_function_captions;

// What a function choice shows: the feature group or the parameter group (or neither), and per
// parameter box its default text and label caption (nullptr: box and label hidden).
struct combine_param_default {
    const char* text;
    const char* caption;
};
struct combine_function_layout {
    bool features_shown;
    bool params_shown;
    std::array<combine_param_default, 5> params;
};
const combine_function_layout& combine_layout(combine_function f);

struct combine_page_texts {
    std::array<std::string, 7> slot_texts; // "name code", a bare code, or empty
    combine_function function = combine_function::feature;
    int32_t feature = 0;
    std::array<std::string, 5> params;
    std::string values; // the picked values of 值统计, comma-separated
};

// The code of a slot: the trimmed text after its first blank; a text without a blank is itself
// the code.
std::string combine_slot_code(const std::string& slot);
// The codes of the filled slots joined by ",", then the function's call: for the defaults
// combine(z_num1,z_num2,z_num3,0). Parameters are trimmed and taken as they stand.
std::string build_combine_formula(const combine_page_texts& page);
