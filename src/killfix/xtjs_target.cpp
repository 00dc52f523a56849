/*
 * Turns a choice of the tab into what a kill run needs: path, caption, range and expression. For
 * an indicator the list line is split, its formula compiled and its range measured over work_dm;
 * patterns and two-digit values come from the fixed tables below. All three modes end in
 * scheme_file_path with a stem, which for indicators is the sanitised caption. work_dm must
 * therefore hold the working table before get_xtjs_target is called for an indicator.
 */
#include "killfix/xtjs_target.h"

#include <array>
#include <filesystem>

#include "combination/value_labels.h"
#include "core/errors.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "core/text/text_list.h"
#include "core/text/unreadable_file.h"
#include "formula/compile/compiler.h"
#include "formula/tree/tree_routines.h"
#include "killfix/scheme_files.h"

namespace {

// three_symbols tells whether a position has three possible classes or two, which sets the value
// range in get_xtjs_target.
struct pattern_info {
    const char* key;  // the pattern's name after 单选 / 组选
    const char* stem; // file stem after "dx" / "zx"
    const char* function;
    bool three_symbols;
};

// The order is part of the interface: a pattern number modulo 12 indexes this table, so reordering
// rows changes what existing numbers mean.
constexpr std::array<pattern_info, 12> patterns = {{
    {"奇偶", "jo", "e_jo", false},
    {"质合", "zh", "e_zh", false},
    {"大小", "dx", "e_dx", false},
    {"阴阳", "yy", "e_yy", false},
    {"升降", "sj", "e_sj", false},
    {"大中小", "dzx", "e_dzx", true},
    {"012路", "012l", "e_012l", true},
    {"复隔中", "fgz", "e_fgz", true},
    {"邻孤传", "lgc", "e_lgc", true},
    {"升平降", "spj", "e_spj", true},
    {"上下平", "sxp", "e_sxp", true},
    {"冷温热", "lwr", "e_lwr", true},
}};

constexpr std::array<const char*, XTJS_TWO_DIGIT_COUNT> two_digit_names = {"组选二码", "百十二码", "十个二码",
                                                                           "百个二码"};
// Same order as two_digit_names. The first entry has no expression, so its target carries an empty
// one.
constexpr std::array<const char*, XTJS_TWO_DIGIT_COUNT> two_digit_expressions = {
    "", "z_num1*10+z_num2", "z_num2*10+z_num3", "z_num1*10+z_num3"};

bool grouped(int32_t pattern) {
    return pattern >= 12;
}

const pattern_info& pattern_of(int32_t pattern) {
    if (pattern < 0 || pattern >= XTJS_PATTERN_COUNT)
        throw range_error();
    // Patterns 12 to 23 reuse the rows of 0 to 11; for example 17 gives row 5, 大中小, and grouped()
    // supplies the 组选 part.
    return patterns[static_cast<size_t>(pattern % 12)];
}

std::string pattern_caption(int32_t pattern) {
    return std::string(grouped(pattern) ? "组选" : "单选") + pattern_of(pattern).key;
}

// A character a file name may keep: an ASCII letter or digit, "_", "-", or a CJK ideograph that
// GBK holds.
bool stem_character(std::string_view ch) {
    if (ch.size() == 1) {
        const char c = ch[0];
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
               c == '-';
    }
    if (ch.size() != 3)
        return false;
    // Joins the payload bits of a three-byte sequence: 百 is E7 99 BE, giving 0x7000 + 0x640 + 0x3E
    // = 0x767E.
    const uint32_t cp = (uint32_t(uint8_t(ch[0])) & 0x0F) << 12 | (uint32_t(uint8_t(ch[1])) & 0x3F) << 6 |
                        (uint32_t(uint8_t(ch[2])) & 0x3F);
    const bool cjk =
        (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0x3400 && cp <= 0x4DBF) || (cp >= 0xF900 && cp <= 0xFAFF);
    if (!cjk)
        return false;
    // The ranges above include ideographs that GBK lacks, so a trial conversion decides. It also
    // ensures that the whole stem can be converted later in xtjs_file_stem.
    try {
        utf8_to_gbk(ch);
        return true;
    } catch (const convert_error&) {
        return false;
    }
}

// The length of the UTF-8 sequence that starts with byte b (1 for a stray byte).
size_t utf8_length(unsigned char b) {
    if (b >= 0xF0 && b <= 0xF7)
        return 4;
    if (b >= 0xE0)
        return b <= 0xEF ? 3 : 1;
    if (b >= 0xC0)
        return 2;
    return 1;
}

} // namespace

std::string xtjs_zb_path() {
    return tdsh_folder() + "xtjs_zb.txt";
}

std::vector<std::string> load_xtjs_zb_list() {
    const std::string path = xtjs_zb_path();
    if (!file_exists(path)) {
        std::filesystem::create_directories(tdsh_folder());
        write_file_atomic(path, utf8_to_gbk("百位    z_num1\r\n十位    z_num2\r\n个位    z_num3\r\n"));
    }
    std::vector<std::string> lines;
    load_guarded(path, [&] {
        const std::string text = gbk_to_utf8(read_file_bytes(path));
        // Lines are gathered in a local and moved out at the end, so a failure midway leaves the
        // result empty rather than partial.
        std::vector<std::string> read;
        for (std::string_view line : text_lines(text))
            read.emplace_back(line);
        lines = std::move(read);
    });
    return lines;
}

// Splits at the first blank only, so a formula may contain blanks but a caption may not. "百位
// z_num1" gives "百位" and, after trimming the other three blanks, "z_num1".
xtjs_zb_entry split_xtjs_zb_line(std::string_view line) {
    const size_t blank = line.find(' ');
    if (blank == std::string_view::npos)
        return {std::string(line), std::string(line)};
    return {std::string(line.substr(0, blank)), std::string(trim_text(line.substr(blank + 1)))};
}

std::string xtjs_file_stem(std::string_view caption) {
    std::string kept;
    for (size_t i = 0; i < caption.size();) {
        // Clamped to the bytes left, so a sequence cut off at the end of the caption does not read
        // past it.
        const size_t n = std::min(utf8_length(static_cast<unsigned char>(caption[i])), caption.size() - i);
        const std::string_view ch = caption.substr(i, n);
        kept += stem_character(ch) ? std::string(ch) : std::string("_");
        i += n;
    }
    const std::string gbk = utf8_to_gbk(kept);
    // The limit applies to the caption alone, 杀 comes on top: 30 GBK bytes hold 15 ideographs.
    // "A+B" becomes "杀A_B".
    return "杀" + gbk_to_utf8(gbk.substr(0, gbk_prefix_length(gbk, 30)));
}

std::optional<xtjs_target> get_xtjs_target(const xtjs_choice& choice, int32_t kind) {
    xtjs_target t;
    std::string stem;
    switch (choice.mode) {
    case xtjs_mode::indicator: {
        const xtjs_zb_entry entry = split_xtjs_zb_line(choice.item);
        const tbtree_handle root = compile_or_empty(entry.formula);
        // A formula that does not compile, or a table without a period to take a range from.
        const formula_range range =
            root ? formula_min_max(*root, 1, work_dm->record_count()) : formula_range{-999999999, 999999999};
        // One test covers both failures, because the placeholder range for a missing tree is
        // reversed on purpose.
        if (range.max < range.min) {
            show_message("无权限使用该指标，或指标有误");
            return std::nullopt;
        }
        t.caption = entry.caption;
        t.max = range.max;
        t.min = range.min;
        t.expression = entry.formula;
        stem = xtjs_file_stem(entry.caption);
        break;
    }
    case xtjs_mode::pattern: {
        const pattern_info& p = pattern_of(choice.pattern);
        const bool zx = grouped(choice.pattern);
        t.caption = pattern_caption(choice.pattern);
        stem = std::string(zx ? "zx" : "dx") + p.stem;
        // Pattern 0 yields "e_jo(z_num1%10,z_num2%10,z_num3%10,0,0)"; pattern 12 differs only in
        // the fourth argument, which is 1.
        t.expression = std::string(p.function) + "(z_num1%10,z_num2%10,z_num3%10," + (zx ? "1" : "0") + ",0";
        // This pattern's function takes four more arguments, three of them globals read now, so a
        // later change of those settings needs a new target.
        if (std::string_view(p.key) == "冷温热")
            t.expression += ",0," + std::to_string(lwr_ws_qs) + "," + std::to_string(lwr_ws_cold) + "," +
                            std::to_string(lwr_ws_hot);
        t.expression += ")";
        t.min = 0;
        // Highest value is the number of outcomes less one. Ordered positions give 2*2*2 = 8 or
        // 3*3*3 = 27; without order, three positions give 4 or 10 combinations.
        t.max = zx ? (p.three_symbols ? 9 : 3) : (p.three_symbols ? 26 : 7);
        break;
    }
    case xtjs_mode::two_digit: {
        // A bad index throws, as in pattern_of; the empty result is kept for an unusable
        // indicator.
        if (choice.two_digit < 0 || choice.two_digit >= XTJS_TWO_DIGIT_COUNT)
            throw range_error();
        const std::string name = two_digit_names[static_cast<size_t>(choice.two_digit)];
        t.caption = name + "值";
        stem = "杀" + name;
        t.expression = two_digit_expressions[static_cast<size_t>(choice.two_digit)];
        t.min = 0;
        t.max = 99;
        break;
    }
    }
    t.path = scheme_file_path(stem, kind);
    return t;
}

std::vector<std::string> get_xtjs_value_names(const xtjs_choice& choice) {
    std::vector<std::string> names;
    if (choice.mode != xtjs_mode::pattern)
        return names;
    const std::string caption = pattern_caption(choice.pattern);
    // The count is not taken from the range in get_xtjs_target: the loop relies on pattern_text
    // returning an empty text past the last value.
    for (int32_t v = 0;; ++v) {
        std::string name = pattern_text(caption, v, 3);
        if (name.empty())
            break;
        names.push_back(std::move(name));
    }
    return names;
}
