// What the 常用指标荐杀 tab kills: an indicator of its list (save/tdsh/xtjs_zb.txt), one of 24
// three-position patterns or a two-digit value. Each choice gives a caption, a scheme file, a
// target expression, a value range and, for the patterns, the names of the values.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The indicator list: one entry per line, a caption, blanks (four when written) and a formula.
std::string xtjs_zb_path();
// The list's lines in file order; a missing file is first created with "百位    z_num1",
// "十位    z_num2", "个位    z_num3". An unreadable file gives no lines (and is kept).
std::vector<std::string> load_xtjs_zb_list();
struct xtjs_zb_entry {
    std::string caption;
    std::string formula;
};
// The caption is the text before the first blank, the formula the rest trimmed; a line without a
// blank is both.
xtjs_zb_entry split_xtjs_zb_line(std::string_view line);

enum class xtjs_mode : uint8_t { indicator, pattern, two_digit };
constexpr int32_t XTJS_PATTERN_COUNT = 24; // 12 单选 then 12 组选
constexpr int32_t XTJS_TWO_DIGIT_COUNT = 4;

struct xtjs_choice {
    xtjs_mode mode = xtjs_mode::indicator;
    std::string item; // indicator mode: the list's line
    int32_t pattern = 0; // pattern mode: 0..23 (单选奇偶 .. 单选冷温热, 组选奇偶 .. 组选冷温热)
    int32_t two_digit = 0; // two-digit mode: "组选二码", "百十二码", "十个二码", "百个二码"
};

struct xtjs_target {
    std::string path;
    std::string caption;
    int32_t max = 0;
    int32_t min = 0;
    std::string expression; // empty for "组选二码"
};

// The choice's target for kind. An indicator that does not compile shows "无权限使用该指标，或指标
// 有误" and gives nothing; its range is the formula's over the whole working table.
std::optional<xtjs_target> get_xtjs_target(const xtjs_choice& choice, int32_t kind);
// Names of the values 0.. of a pattern choice ("奇奇奇", "两奇一偶", ...); nothing for the other modes.
std::vector<std::string> get_xtjs_value_names(const xtjs_choice& choice);

// The file stem of an indicator caption: "杀" + the caption with every character other than a CJK
// ideograph, an ASCII letter or digit, "_" and "-" turned into "_", cut to 30 GBK bytes on a
// character boundary. One rule for the loader, the tab's save and the list editor.
std::string xtjs_file_stem(std::string_view caption);
