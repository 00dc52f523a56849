// The frequency counter: how often each number occurs in pasted number groups, and for every
// occurrence count the numbers of a chosen range that occur exactly that often.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The counters cover the numbers 0..1000.
constexpr int32_t HMTJ_NUMBER_MAX = 1000;

struct hmtj_result {
    std::vector<std::string> input_lines;  // the input with every non-digit character a blank
    std::vector<std::string> result_lines; // what the result memo shows
    std::string error;                     // non-empty: the count was refused with this message
};

// Counts the numbers of lines (UTF-8) and lists lo..hi (the range edits' texts) by count. A range
// that is not two whole numbers inside 0..1000, an empty or reversed range, or a number above 1000
// in the input refuses the count: only error is set. lotto_type writes the numbers with two digits.
hmtj_result count_hmtj(const std::vector<std::string>& lines, const std::string& lo_text,
                       const std::string& hi_text, bool lotto_type);
