// The number-chasing plan items of the current lottery kind and analysed position count, and
// the plan file save/zhgl_xml_file.xml that holds those of every kind and position count.
//
// File form: root zhgl with regular_set (always empty) and cpstyle; cpstyle holds "cp0" ..
// "cp20", each with ssjh; ssjh holds "p1" .. "p20" with the flags bln_ssjh_sort,
// bln_ssjh_nolong and bln_ssjh_getzh; a "p" element holds "zhgl_ssjh_items" + i per item slot
// with str_ssjh_mm, str_ssjh_item_type, b_ssjh_style, b_ssjh_fa, i_ssjh_qs, b_ssjh_fix_qsq,
// i_ssjh_fix_qsq, i_ssjh_hmgs, i_ssjh_zq and a_str_ssjh_gs (the 20 formulas joined by "\", each
// quoted when it would not come back whole). An item with an empty name is a free slot; slots
// are written up to the last used one, so every item comes back in its slot.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int ZHGL_ITEM_CAPACITY = 150;
constexpr int ZHGL_FORMULA_COUNT = 20;
constexpr int ZHGL_POSITION_COUNT = 20;

struct tzhgl_ssjh_item_data {
    std::string str_ssjh_mm; // name; empty marks a free slot
    std::string str_ssjh_item_type;
    uint8_t b_ssjh_style = 0; // 0 定, 1 杀
    uint8_t b_ssjh_fa = 0;    // scheme 0..19
    uint8_t b_ssjh_fix_qsq = 1;
    int32_t i_ssjh_qs = 20;
    int32_t i_ssjh_hmgs = 3;
    int32_t i_ssjh_zq = 5;
    int32_t i_ssjh_fix_qsq = 1;
    std::vector<std::string> gs = std::vector<std::string>(ZHGL_FORMULA_COUNT);
    bool operator==(const tzhgl_ssjh_item_data&) const = default;
};

struct tzhgl_ssjh_item {
    bool bln_ssjh_sort = true;
    bool bln_ssjh_nolong = true;
    bool bln_ssjh_getzh = true;
    bool bln_ssjh_from001 = false; // not kept in the file
    // Item slots 0.., at most ZHGL_ITEM_CAPACITY; slots past the end are free.
    std::vector<tzhgl_ssjh_item_data> items;
    bool operator==(const tzhgl_ssjh_item&) const = default;
};

extern tzhgl_ssjh_item zhgl_ssjh;
// Full path of the plan file, set at start.
extern std::string zhgl_xml_path;

// app_dir + "save/zhgl_xml_file.xml" into zhgl_xml_path.
void set_zhgl_xml_path();

// The plans of `kind` and `positions` in the file, read over `base` (whose fourth flag is
// kept); the skeleton is written first when the file is missing. A file that cannot be read or
// breaks a capacity raises.
tzhgl_ssjh_item read_plans(const std::string& path, int kind, int positions, const tzhgl_ssjh_item& base);
// Rewrites the plans of `kind` and `positions`, everything else untouched.
void write_plans(const std::string& path, int kind, int positions, const tzhgl_ssjh_item& plans);

void create_zhgl_xml();
// Fills zhgl_ssjh from the element of the current kind and position count; a file that cannot be
// read leaves it as it was and is reported.
void load_zhgl_xml();
// Rewrites that element from zhgl_ssjh.
void save_zhgl_xml();
