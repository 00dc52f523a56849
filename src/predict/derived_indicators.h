// The derived-indicator generator: new formula texts made from source indicator lines by three
// methods. It only writes texts and never evaluates them. Every random choice comes from the one
// random source (core/random_source.h), so a fixed seed gives the same lines.
//
// An indicator line is a caption, blanks, then a formula; a line without a blank is a bare
// formula that is its own caption. Generated lines put four blanks between the two.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct tzbcollect;

struct indicator_line {
    std::string caption;
    std::string formula;
    bool operator==(const indicator_line&) const = default;
};

// The trimmed line up to its first blank is the caption, the rest without leading blanks the
// formula; a line without a blank is both.
indicator_line split_indicator_line(std::string_view line);
// The source lines split, lines that are empty after trimming dropped.
std::vector<indicator_line> split_source_lines(const std::vector<std::string>& lines);

// The system-indicator picker: the captions of all system groups, then of all custom groups; and
// for the ticked ones (same positions) every entry as the line name + four blanks + code, in
// group order.
std::vector<std::string> zb_group_captions(const tzbcollect& collect);
std::vector<std::string> zb_group_lines(const tzbcollect& collect, const std::vector<bool>& ticked);

// The wrappings of 常规法, in the order their boxes are applied to each source line.
enum class zbps_wrap : uint8_t {
    zf,     // 振幅
    yl,     // 遗漏
    ylzf,   // 遗漏振幅
    zfyl,   // 振幅遗漏
    ws,     // 尾数
    zfws,   // 振幅的尾数
    ylws,   // 遗漏的尾数
    ylzfws, // 遗漏振幅的尾数
    zfylws, // 振幅遗漏的尾数
    wszf,   // 尾数的振幅
    wsyl,   // 尾数的遗漏
    wsylzf, // 尾数的遗漏振幅
    wszfyl, // 尾数的振幅遗漏
    codepc, // 代码拼凑
};
constexpr int32_t ZBPS_WRAP_COUNT = 14;

struct zbps_regular_options {
    std::array<bool, ZBPS_WRAP_COUNT> ticked{};
    int32_t limit = 0;      // N, the omission cap in periods
    std::string code_front; // 代码拼凑: put before the formula (trimmed)
    std::string code_back;  // and after it (trimmed)
};
// 常规法: for every source line, one line per ticked box in box order.
std::vector<std::string> zbps_regular(const std::vector<std::string>& source,
                                      const zbps_regular_options& options);

struct zbps_combine_options {
    int32_t indicator_count = 3; // k, source lines per combination
    int32_t line_count = 1;
    bool random_feature = false; // 特征随机; otherwise `feature` (指定特征)
    int32_t feature = 0;         // an index of combine_feature_captions
    bool tail = false;           // 指标取尾数
};
// 指标组合法: line_count lines "name    combine(f1,...,fk,t)". Raises engine_error
// "组合中设定的指标个数不能大于可用指标个数。" when the source has fewer than k lines.
std::vector<std::string> zbps_combine(const std::vector<std::string>& source,
                                      const zbps_combine_options& options);

// 号码组法: count lines "e_hmzh(0,n1,...,nk)", k drawn afresh per line from from..to (bounds in
// either order), the numbers the first k of a shuffle of main_min..main_max, all different.
std::vector<std::string> zbps_number_groups(int32_t count, int32_t from, int32_t to, int32_t main_min,
                                            int32_t main_max);
