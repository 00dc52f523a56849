// The plan formula library save/zhgl_ssjh_gs_library.txt: formulas the number-chasing plans
// found good, kept across runs.
//
// File form (GBK, CRLF): one line per entry, eight fields joined by "\" in the order formula,
// extra_value, plan_type, plan_style, cp_name, hm_count, plan_cycle, history_info; integers in
// decimal. Lines are split by split_delimited, so a field ends at a blank unless it is quoted:
// the writer quotes every field that would not come back whole (join_delimited).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct tzhgl_ssjh_gs_library {
    std::string formula;
    int32_t extra_value = 0;
    std::string plan_type;
    std::string plan_style;
    std::string cp_name;
    std::string history_info;
    int32_t hm_count = 0;
    int32_t plan_cycle = 0;
    bool operator==(const tzhgl_ssjh_gs_library&) const = default;
};

extern std::vector<tzhgl_ssjh_gs_library> zhgl_gs_library;

std::string ssjh_gs_library_path();

// Replaces zhgl_gs_library with the file's entries; a missing file gives an empty list. A line
// with a missing field or a field that is not an integer stops the loading with
// "搜索计划公式库文件有误！": the entries before it stay, the failing line's entry too with the
// fields read before the failure, and the file is kept by the next save. A file that cannot be
// read at all leaves the list as it was.
void load_ssjh_gs_library();
// Rewrites the file from zhgl_gs_library.
void save_ssjh_gs_library();
