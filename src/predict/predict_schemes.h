// The magic fix/kill combination schemes of the current lottery kind and their file
// save/predict_xml_file_<main><sub>.xml (one per play layout, holding every kind).
//
// File form: root predict with regular_set (always empty) and cpstyle; cpstyle holds "cp0" ..
// "cp20", each with one mls; mls holds "mlszh_fa" + i per scheme (str_fa_name), each with
// "data" + j per item: str_zb, str_caption, str_gs, str_gs_caption and str_num_param, the nine
// numbers of the item joined by "\" (category, method, range from, range to, magic formula,
// ticked, fixed digits, match mode, digit count; booleans 1 or 0). Values missing from
// str_num_param read 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr int MLSZH_ITEM_CAPACITY = 100;
// The schemes one kind's element may hold in the file: far more than any list kept by hand, and
// a file from elsewhere cannot make every start read without end.
constexpr size_t MLSZH_SCHEME_CAPACITY = 1000;

struct tmlszh_fa_data {
    std::string str_zb;         // indicator code
    std::string str_caption;    // indicator caption
    std::string str_gs;         // formula code
    std::string str_gs_caption; // formula caption
    int32_t i_from = 0;         // value range
    int32_t i_to = 0;
    int32_t i_ms_index = 0;   // 0 妙算, 1 巧算, 2 智算, 3 慧算
    uint8_t b_category = 0;   // 0 杀全码, 1 指标杀值, 2 定全码, 3 指标定值
    uint8_t b_method = 0;     // 0 魔力算法, 1 公式算法
    bool bln_checked = false; // the item is in use
    bool bln_show_ws = false; // 指定显示位数
    uint8_t b_match_mode = 0; // 0 相等, 1 包含
    uint8_t b_ws = 0;         // digits shown, 1..9
    bool operator==(const tmlszh_fa_data&) const = default;
};

struct tmlszh_fa {
    std::vector<tmlszh_fa_data> items; // at most MLSZH_ITEM_CAPACITY
    std::string str_fa_name;
    bool operator==(const tmlszh_fa&) const = default;
};

extern std::vector<tmlszh_fa> mlszh_fa_list;

// The scheme file of the current layout.
std::string predict_xml_path();

// The schemes of kind `kind` in the file; the skeleton is written first when the file is
// missing. A file that cannot be read, or an element over a capacity, raises.
std::vector<tmlszh_fa> read_predict_schemes(const std::string& path, int kind);
// Rewrites the schemes of `kind` in the file, other kinds untouched.
void write_predict_schemes(const std::string& path, int kind, const std::vector<tmlszh_fa>& schemes);

void create_predict_xml(const std::string& path);
// Fills mlszh_fa_list from the current kind's element; a file that cannot be read leaves the list
// as it was and is reported.
void load_predict_xml(const std::string& path);
// Rewrites the current kind's schemes from mlszh_fa_list.
void save_predict_xml(const std::string& path);
// Writes the current kind's schemes into every kind element of the file.
void clone_predict_schemes(const std::string& path);
