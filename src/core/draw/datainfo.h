// The settings file save/datainfo.ini with its in-memory image cp_datainfo, and the version file
// database/procinfo.ini with proc_version.
//
// Keys carry their width in a prefix: "b_" and "bln_" bytes (0..255), "i_" 32-bit integers,
// "c_" colours (Windows RGB, red in the low byte), "str_" texts; the gap keys b_jgcl_style and
// b_jgcl_qwh are 32-bit despite their prefix. A missing key, or one that is not a whole number,
// reads as its default. A byte key outside 0..255 keeps its default, the rest of the file is
// read and the user is told which key was wrong.
#pragma once

#include <cstdint>
#include <string>

#include "core/draw/cp_styles.h"

// One kind's play settings, section "cp" + kind index.
struct tcpdatainfotype {
    std::string str_playway_name = "原始玩法";
    std::string str_playway_site = "12345"; // digits of the analysed positions
    uint8_t b_playsel = 0;                  // play type 0..9
    int32_t b_jgcl_style = 0; // gap mode: 0 none, 1 every (i_jgcl_qs + 1)-th period, 2 tail digit
    int32_t i_jgcl_qs = 0;
    int32_t i_jgcl_offset = 0;
    int32_t b_jgcl_qwh = 1;
    uint8_t b_permstyle = 0; // 1: numbers of a draw sorted ascending in the working table
    struct {
        uint8_t b_gxsjq_limit = 1;
        int32_t i_gxsjq_over_qs = 5000;
        int32_t i_gxsjq_retain_qs = 500;
        uint8_t b_gxsjq_overjq = 0;
    } gxsjq;
};

struct tcpdatainfo {
    tcpdatainfotype cp[CP_KIND_COUNT];
    int32_t i_skin_index = 0;
    uint8_t b_cur_cpindex = 0;
    uint8_t b_alarm_active = 1;
    int32_t i_alarm_delay = 5000;
    uint8_t bln_show3d = 1;
    uint8_t bln_shownet = 1;
    uint8_t bln_showmark = 1;
    uint8_t bln_showpoint = 1;
    uint8_t bln_showpointborder = 1;
    uint8_t b_point_width = 4;
    uint8_t b_point_height = 4;
    uint8_t b_pointborder_width = 1;
    uint8_t b_line_width = 1;
    int32_t c_point = 255;
    int32_t c_pointborder = 0;
    int32_t c_line = 255;
    int32_t c_mark_font = 0;
    uint8_t b_point_style = 1;
    uint8_t b_mark_font_size = 10;
    uint8_t b_allow = 1;
    int32_t i_interval = 60000;
    uint8_t b_auto_gxsjq = 0;
    uint8_t b_check_site = 0;
    uint8_t b_update_site = 0;
    // Base address (scheme, host, port) of the notice feed and the draw-video pages; empty: no
    // request is made.
    std::string str_server_url;
    uint8_t b_deliver_auto = 0;
    uint8_t b_deliver_button_set = 0;
    std::string str_deliver_qqlist;
    int32_t i_zh_count_per_row = 10;
    int32_t i_zhgl_zh_count_per_row = 5;
};

extern tcpdatainfo cp_datainfo;
// The installed program version, from database/procinfo.ini.
extern double proc_version;

// app_dir + "save/datainfo.ini".
std::string datainfo_path();
// Reads the settings file into cp_datainfo; a missing file gives all defaults. A file that cannot
// be read as GBK text is reported and gives all defaults.
void load_datainfo();
// Writes cp_datainfo (b_cur_cpindex from cur_cp_index) keeping any other keys of the file.
void save_datainfo();

// app_dir + "database/procinfo.ini".
std::string procinfo_path();
// Creates the version file with i_proc_bbh=1 when it is missing, then reads f_proc_bbh
// (default 1.0) into proc_version.
void load_procinfo();
// Writes proc_version as f_proc_bbh.
void save_procinfo();
