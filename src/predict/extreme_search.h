// The extreme condition search over a list of indicator lines: every line is compiled, each
// enabled feature of it evaluated once per record it needs, and the two theories turn features
// at an extreme into conditions for the draw after the window's end. Lines run in parallel on
// the ordered worker runner and their conditions are merged in line order, so any thread count
// gives the list a single thread gives. A line that fails stops the search there: the
// conditions of the lines before it are kept and its message is given.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "formula/walks/worker_runner.h"
#include "predict/extreme_features.h"

struct extreme_search_options {
    std::array<bool, EXTREME_FEATURE_COUNT> features{true, true}; // 指标本身 and 升降
    int32_t divisor = EXTREME_DEFAULT_DIVISOR;
    bool repeat_limit = true; // 遗传极限
    bool sequence = false;    // 序列
    int32_t shortest = 5;
    int32_t longest = 15;
    int32_t start_period = 0; // S
    int32_t end_period = 0;   // E
    int threads = 1;
};

// A found condition: the feature's caption and formula, the values it allows, its result line.
struct extreme_condition {
    std::string name;
    std::string formula;
    std::vector<int32_t> values;
    std::string line;
    bool operator==(const extreme_condition&) const = default;
};

// The found-condition table holds at most this many.
constexpr int32_t EXTREME_CONDITION_CAPACITY = 2000;

struct extreme_search_result {
    std::vector<extreme_condition> conditions;
    bool capped = false;      // more were found than the table holds; the first ones are kept
    bool cancelled = false;   // stopped through the control; no conditions are given
    int32_t failed_line = -1; // 0-based line of the list that stopped the search
    std::string message;      // its message
};

// The lines a search works on: those not empty after trimming.
std::vector<std::string> extreme_search_lines(const std::vector<std::string>& list);

// Searches the lines over the window S..E of work_dm (both must be periods of it, S not after E:
// otherwise range_error). The cursor is left where it was. Progress counts lines.
extreme_search_result search_extreme_conditions(const std::vector<std::string>& lines,
                                                const extreme_search_options& options,
                                                walk_control* control = nullptr,
                                                const walk_wait_hook& wait = nullptr);
