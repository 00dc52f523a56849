// What a back-test grid's prediction row becomes as conditions of the combination workbench: the
// values read from the row, the new number groups and indicator conditions with the list lines
// the workbench shows for them, and the second-area pools and result lists. Everything is decided
// here from the grid; the form asks the fault question and hands the result over.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "combination/globals.h"
#include "killfix/backtest.h"

// The grid column of formula i (1-based): i + 2 on the number tabs, i + 3 where a column of the
// indicator or the draw's code comes first (自定义杀, 大底推荐, 常用指标荐杀).
int32_t tdsh_formula_column(tdsh_tab tab, int32_t i);
// A formula cell's value text: the text before the right mark "正确", blanks cut at both ends.
std::string tdsh_cell_value(const std::string& cell);
// The cell of formula i in row r; an empty text outside the grid.
std::string tdsh_formula_cell(tdsh_tab tab, const tdsh_grid& g, int32_t r, int32_t i);

// The values formulas 1..n give in the prediction row (periods + 1), each once, ascending; values
// outside from..to are dropped. With names (a pattern target) a cell's value is the first index v
// of from..to whose name equals its text, and a text no name equals gives no value; otherwise a
// cell that is not a decimal integer raises convert_error.
std::vector<int32_t> prediction_values(tdsh_tab tab, const tdsh_grid& g, int32_t periods, int32_t n,
                                       int32_t from, int32_t to, const std::vector<std::string>& names = {});

struct number_group_condition {
    tzh_group_cond row;
    std::string line;
    std::string message;
};
// 不定位杀号: a group of the killed numbers that may appear 0 times. sheet is the tab's caption.
number_group_condition kill_number_group(const std::vector<int32_t>& numbers, bool fault,
                                         const std::string& sheet);
// 不定位定胆: a group whose numbers must all appear.
number_group_condition dan_number_group(const std::vector<int32_t>& numbers, bool fault,
                                        const std::string& sheet);

struct selfzb_condition {
    tselfzbnode node;
    std::string line;
    std::string message;
};
// The second-area indicators the 自定义杀 conversion refuses.
bool selfsh_second_area(const std::string& indicator);
constexpr const char* SELFSH_SECOND_AREA_REFUSAL = "暂不提供副区指标的过滤条件转换,请手工设置。";
// 自定义杀 and 常用指标荐杀's 预测转至过滤: every value of from..to that was not killed. name is
// the caption edit's text (自定义杀: the indicator when empty); message_tail follows the name in
// the message.
selfzb_condition kill_value_condition(const std::vector<int32_t>& killed, int32_t from, int32_t to,
                                      const std::string& formula, const std::string& name, bool fault,
                                      const std::string& message_tail);
constexpr const char* SELFSH_MESSAGE_TAIL =
    "预测期的杀号数据转换成过滤条件，可在超强组号中的自定义指标列表中查看。";
constexpr const char* XTJS_MESSAGE_TAIL =
    "预测期的荐杀数据转换成过滤条件，可在超强组号中的自定义指标列表中查看。";

// 大底推荐's 形成条件 from the memo's lines.
struct ddtj_memo_reading {
    enum { nothing, hint, values } outcome = nothing;
    std::vector<int32_t> marked; // 0..999, ascending
};
constexpr const char* DDTJ_HINT_MESSAGE =
    "请先在大底图表的某一期点击一下，在右下角列表里就会显示相应号码数据，"
    "再点击“形成条件”按钮就会将这些号码形成大底条件。";
// A piece that is not a decimal integer raises convert_error.
ddtj_memo_reading read_ddtj_memo(const std::vector<std::string>& lines);
selfzb_condition ddtj_condition(const std::vector<int32_t>& marked, int32_t style, bool fault);

// 常用指标荐杀's refusal of 组选二码, for 预测转至过滤 and 过滤条件 alike.
constexpr const char* XTJS_PAIR_REFUSAL =
    "组选二码暂不支持直接转至过滤，请在超强组号的高级条件中的二码过滤中进行手工设置。";
// 过滤条件's picker items: decimal for an indicator, two digits for 二码, else "v=  name".
std::vector<std::string> xtjs_picker_items(int32_t from, int32_t to, bool indicator, bool pair,
                                           const std::vector<std::string>& names);
// The condition of the ticked items k (0-based, in list order), value from + k.
selfzb_condition picked_value_condition(const std::vector<int32_t>& ticked, int32_t from,
                                        const std::string& formula, const std::string& name, bool fault,
                                        const std::string& caption);

// 蓝码杀号: what the second area keeps after the kills.
struct second_area_kill {
    enum { none, selectable, result } kind = none;
    std::vector<int32_t> remaining; // ascending
    // selectable: fq_selectable for sub_min..sub_max (-1 kept, 0 killed); other numbers untouched.
    std::array<int32_t, 81> flags{};
    std::string memo;               // selectable: m_fqkxhm
    std::vector<std::string> lines; // result: lb_bluefilter, two digits each
    std::string message;
};
// Under the current kind: several second numbers give the selectable pool, one the result list,
// none nothing.
second_area_kill lmsh_second_area(const std::vector<int32_t>& killed, const std::array<int32_t, 81>& flags);

// 副区定胆: fq_fixed for 1..sub_max (-1 dan, 0 not) and m_fqdm's text.
struct second_area_dan {
    std::array<int32_t, 81> flags{};
    std::string memo;
};
second_area_dan fqtd_second_area(const std::vector<int32_t>& dans, const std::array<int32_t, 81>& flags);
