// The alarm condition builder's texts: from the builder's choices to the formula, the caption and
// the parameter text of each condition, and back from a parameter text to the choices.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/shell/alarm_files.h"

enum alarm_kind : int {
    ALARM_DM = 0,  // one number
    ALARM_FS = 1,  // a number group
    ALARM_WHZ = 2, // a tail group
    ALARM_XT = 3,  // a tail shape
    ALARM_ZB = 4,  // an indicator
    ALARM_DD = 5,  // a big base (a list of bets)
};

// Type, periods, comparison and count: the controls kinds 0, 1 and 2 share (type 0 遗漏,
// 1 出现次数).
struct alarm_count_choice {
    int style = 0;
    std::string qs = "5";
    std::string compare = ">";
    std::string cs = "3";
};

// What the builder's controls hold. Texts are as the user typed them.
struct alarm_builder_choices {
    int kind = ALARM_DM;
    // 0: list index of the number (0 = 任意码, i = the i-th number of the kind).
    int dm_index = 0;
    alarm_count_choice dm;
    bool dm_onlyone = false;
    // 1
    std::string fs_hm = "01,02,03";
    alarm_count_choice fs;
    // 2
    std::string whz_hm = "012";
    alarm_count_choice whz;
    // 3: position index (尾1..尾7) and shape index (大 小 奇 偶 质 合 阴 阳).
    int xt_w = 0;
    int xt_xt = 0;
    std::string xt_qs = "6";
    // 4: "name code"; sub-kind 0 值遗漏, 1 遗传, 2 值出现次数.
    std::string zb_sel;
    int zb_sub = 0;
    std::string zb_yl_z = "1,2";
    std::string zb_yl_qs = "5";
    std::string zb_yc_qs = "2";
    std::string zb_cs_z = "1,2";
    std::string zb_cs_qs = "5";
    std::string zb_cs_compare = ">";
    std::string zb_cs_cs = "3";
    // 5: the memo's lines, number type 0 单选 / 1 组选.
    std::vector<std::string> dd_lines;
    int dd_style = 0;
    std::string dd_qs = "5";
    std::string dd_compare = "=";
    std::string dd_cs = "0";
};

// The numbers the single-number list offers after "任意码": the kind's numbers as two-digit texts.
std::vector<std::string> alarm_number_texts(int32_t main_min, int32_t main_max);

struct alarm_build_result {
    std::vector<talarminfodata> conditions; // empty when error is set
    std::string error;                      // the message that keeps the dialog open
};

// Builds the conditions the choices stand for, P positions and the kind's main numbers
// main_min..main_max. The texts the builder writes back trimmed are trimmed in choices; blanks are
// taken out of codes, tails and values, since results are split back at blanks. A periods text
// that is not an integer raises convert_error.
alarm_build_result build_alarm_conditions(alarm_builder_choices& choices, int32_t positions, int32_t main_min,
                                          int32_t main_max);

// Refills the choices of the parameter text's kind from its "@" fields; a field that is missing
// or not a number leaves its control as it was. False for an unknown kind.
bool refill_alarm_choices(alarm_builder_choices& choices, const std::string& param);

// The bets of a big-base memo: its lines joined, every run of digits one bet, padded with "0" on
// the left to P characters.
std::vector<std::string> big_base_tokens(const std::vector<std::string>& lines, int32_t positions);

// The indicator text "name code" split at its first blank, each part trimmed; a text without a
// blank is both name and code.
std::pair<std::string, std::string> split_zb_sel(const std::string& text);

// The builder's three result lists ("\"-joined formulas, captions and parameter texts) back into
// conditions, as the alarm tab reads them.
struct alarm_result_lists {
    std::string str_zb_list;
    std::string str_caption_list;
    std::string str_param_list;
};
alarm_result_lists join_alarm_results(const std::vector<talarminfodata>& conditions);
std::vector<talarminfodata> split_alarm_results(const alarm_result_lists& lists, bool addition);
