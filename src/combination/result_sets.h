// Set operations over result files ("交集运算"): the listed files are combined from the top of
// the list down. Number games combine whole lines as texts; digit games split every line into its
// bets first (the tokens of the result-file reader), so a file of ten bets a line is ten bets.
// Two entries are equal when they are equal as texts with A..Z taken as a..z; nothing is trimmed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class zh_set_op {
    intersect, // 交集: the entries of A that B holds, A's order and repeats kept
    unite,     // 并集: A, then each entry of B that A (so far) does not hold
    subtract,  // 差集（从上往下减）: the entries of A that B does not hold
    add,       // 加集: A, then all of B
};

// The entries of a result file's text (UTF-8), as views into it: number games its lines, digit
// games every token of exactly `digits` digits, each a bet of its own.
std::vector<std::string_view> result_file_entries(std::string_view text, bool lotto, int32_t digits);

// Combines b into a.
void combine_entries(std::vector<std::string_view>& a, const std::vector<std::string_view>& b, zh_set_op op);

struct zh_set_result {
    std::string text;  // the entries, one a line, joined by "\n"
    int32_t count = 0; // how many entries
};
// "开始运算" over the files in order. A missing file stops the run with "文件" + name + "不存在！"
// and returns false, result untouched; a file that cannot be read or combined says
// "运算过程中出现错误！" and is skipped. Otherwise result := the combined entries.
bool run_set_operation(const std::vector<std::string>& files, zh_set_op op, bool lotto, int32_t digits,
                       zh_set_result& result);
