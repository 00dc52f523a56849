// The four builders of digit-game conditions ("数据类型", "定位匹配", "自由匹配", "二码过滤"):
// picker states to row texts and formulas and back, the composite condition of a dialog's rows,
// the filter settings file (.fsf), bet-file imports and the filter assistant's formula.
// The builders only write formula text: a candidate's class and counts are those of the formula
// functions e_3zbtz, e_whzh, e_zx2m and combine_cond.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A combine_cond takes at most 2005 arguments, so a dialog holds at most this many rows.
constexpr size_t MAX_DIGIT_ROWS = 2000;

struct digit_row {
    std::string text;
    std::string formula;
    bool operator==(const digit_row&) const = default;
};

// "数据类型": the five form types and the class names of each, numbered from 1 as e_3zbtz does.
const std::vector<std::string>& form_type_names();
const std::vector<std::string>& form_class_names(int32_t type);

// "二码过滤": the four pair types; the pair texts of a type ("组选二码" 55 pairs xy with x <= y,
// the others all 100) and its hit counts ("0".."3" or "0","1").
const std::vector<std::string>& pair_type_names();
std::vector<std::string> pair_texts(int32_t type);
std::vector<std::string> pair_counts(int32_t type);
// combo_ws_sel's entries and the tail digits each checks (none for "选号").
const std::vector<std::string>& tail_class_names();
std::vector<int32_t> tail_class_digits(size_t index);

// The digits 0..9 that occur in the text, ascending, concatenated.
std::string digits_in(std::string_view text);
// The digits 0..9 that do not occur in the text, ascending ("反选").
std::string other_digits(std::string_view text);

struct datastyle_pick {
    bool remove = false;
    int32_t type = 0;
    std::vector<int32_t> classes; // class numbers from 1, ascending
    bool operator==(const datastyle_pick&) const = default;
};
struct dwpp_pick {
    bool remove = false;
    std::string bai, shi, ge; // the edits' texts
    std::vector<int32_t> counts;
    bool operator==(const dwpp_pick&) const = default;
};
struct zypp_pick {
    bool remove = false;
    int32_t mode = 0;            // 0 累加, 1 不累加
    std::vector<int32_t> digits; // ascending
    std::vector<int32_t> counts;
    bool operator==(const zypp_pick&) const = default;
};
struct mgl2_pick {
    int32_t type = 0;
    std::vector<std::string> pairs; // pair texts in list order
    std::vector<int32_t> counts;
    bool operator==(const mgl2_pick&) const = default;
};

digit_row make_row(const datastyle_pick& p);
digit_row make_row(const dwpp_pick& p);
digit_row make_row(const zypp_pick& p);
digit_row make_row(const mgl2_pick& p);
// A "自由匹配" row of the digits as written (an imported bet keeps repeated digits).
digit_row zypp_row(bool remove, int32_t mode, std::string_view digits, const std::vector<int32_t>& counts);

// A row's display text back into picker state (what a click on the row loads).
datastyle_pick read_datastyle_row(std::string_view text);
dwpp_pick read_dwpp_row(std::string_view text);
zypp_pick read_zypp_row(std::string_view text);
mgl2_pick read_mgl2_row(std::string_view text);

// The dialog's own fault range; off means 0..0.
struct digit_range {
    bool on = false;
    int32_t from = 0;
    int32_t to = 0;
    bool operator==(const digit_range&) const = default;
};

// cond_text and cond_formula of the rows; both empty for no rows.
std::string composite_text(const std::vector<digit_row>& rows, const digit_range& range);
std::string composite_formula(const std::vector<digit_row>& rows, const digit_range& range);

struct digit_condition {
    std::vector<digit_row> rows;
    std::optional<digit_range> range; // set when the text carries "E|from-to,"
};
// The rows of a condition as a dialog shows it; nullopt when the text's rows and the formula's
// arguments do not pair up (a condition made elsewhere), or the range is not a number pair.
std::optional<digit_condition> read_composite(std::string_view text, std::string_view formula);

// The .fsf contents (GBK, CRLF) and their reading. from and to are written as the edits show them.
std::string write_fsf(const std::vector<digit_row>& rows, const digit_range& range);
struct fsf_contents {
    std::vector<digit_row> rows;
    digit_range range;
};
// nullopt with the reason in error when the file is malformed.
std::optional<fsf_contents> read_fsf(std::string_view bytes, std::string& error);

// The bets of a bet-result file: every blank-separated token of every line. A token with any
// character other than a digit (or, with min_digits, shorter than that) gives nullopt and the
// message naming its line.
std::optional<std::vector<std::string>> read_bets(std::string_view bytes, size_t min_digits,
                                                  std::string& error);

// The rows a "定位匹配" or "自由匹配" import adds for the bets.
std::vector<digit_row> dwpp_import_rows(const std::vector<std::string>& bets, bool remove,
                                        const std::vector<int32_t>& counts);
std::vector<digit_row> zypp_import_rows(const std::vector<std::string>& bets, bool remove, int32_t mode,
                                        const std::vector<int32_t>& counts);

// "过滤助手": the analysis formula and the viewer caption for the pickers' state.
struct assistant_request {
    std::string formula;
    std::string caption;
};
assistant_request datastyle_assistant(int32_t type);
assistant_request dwpp_assistant(const dwpp_pick& p);
assistant_request zypp_assistant(const zypp_pick& p);
assistant_request mgl2_assistant(const mgl2_pick& p);
