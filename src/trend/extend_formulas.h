// 扩展系列一 and 扩展系列二: the formula text of the checked option with its parameter boxes, the
// enabling rule of the second page's controls and the zone texts of "指标分区：".
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

enum class extend1_option { lwr, same, ylz, gqch, fq, ys, cz, hz, xw_cz, xw_hz };

// The boxes of 扩展系列一 as the user left them: style combos by their text, number boxes as typed.
struct extend1_params {
    extend1_option checked = extend1_option::fq;
    std::string fq_style = "求奖号个数", fq_1 = "4", fq_2 = "1";
    std::string ys_style = "求奖号个数", ys_1 = "6", ys_2 = "0";
    std::string cz = "2", hz = "9", xw_cz = "2", xw_hz = "9";
    std::string ylz_style = "求奖号个数", ylz_1 = "1", ylz_2 = "1";
    std::string same_1 = "10", same_2 = "2";
    std::string lwr_1 = "5", lwr_2 = "0", lwr_3 = "2";
    std::string gqch_style = "求奖号个数", gqch_1 = "1", gqch_2 = "1";
};

// e_fq(s,a,b) and the others: s is 0 for the style text "求奖号个数", else 1; the boxes trimmed.
std::string build_extend_formula(const extend1_params& p);

enum class extend2_option { twyc, selffq, hmzh, hmzh2, zbfq };

// The boxes of 扩展系列二; combos by item index.
struct extend2_params {
    extend2_option checked = extend2_option::twyc;
    int32_t twyc_style = 0, twyc_kind = 0;
    std::string twyc_gap = "0";
    int32_t selffq_style = 0;
    std::string selffq_from = "0", selffq_to = "3"; // passed as typed
    int32_t tail_style = 0;
    bool tail_once = false;           // "重复尾不累加"
    std::string tail_group = "0,1,2"; // the edit e_hmzh, read by e_whzh
    int32_t number_style = 0;
    std::string number_group = "01,02,03"; // the edit e_hmzh2, read by e_hmzh
    std::string zbfq_zb = "主号一      z_num1";
    int32_t zbfq_style = 0; // 0 "按值分区", 1 "按尾值分区"
    std::string zbfq_fq = "0,1\\2,3\\4,5,6\\7,8,9";
};

std::string build_extend2_formula(const extend2_params& p);

// The indicator code of an "指标分区：" text: from its first blank on, trimmed; the whole text
// without a blank.
std::string zbfq_code(const std::string& zb_text);

// The pieces of a zone text, split at "\" (empty pieces kept, blanks also separate).
std::vector<std::string> zone_pieces(const std::string& zone_text);

// The controls each option of 扩展系列二 enables while it is checked and disables otherwise.
struct extend2_controls {
    extend2_option option;
    std::vector<const char*> names;
};
const std::vector<extend2_controls>& extend2_option_controls();

// Zone texts: min..max cut into k zones, equal or at random, values ascending in each zone,
// zones joined by "\" (an empty zone an empty piece). A zone count text that is not a whole
// number in 1..100, or a range too long for one formula call, gives the message to show instead.
struct zone_text_result {
    std::string text;    // the zone text when message is empty
    std::string message; // why nothing changes
};
zone_text_result equal_zone_text(int32_t min, int32_t max, const std::string& count_text);
zone_text_result random_zone_text(int32_t min, int32_t max, const std::string& count_text,
                                  std::mt19937& random);

// The most arguments one formula call takes; the zone list of e_zbfq must fit with its code, its
// style and one separator between zones.
inline constexpr int32_t MAX_CALL_ARGUMENTS = 2005;
