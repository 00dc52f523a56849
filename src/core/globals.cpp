#include "core/globals.h"

#include "core/errors.h"

namespace {
t_s_dm raw_table, work_table, spare_table, bh_map_table, bh_tmp_table, gap_src_table;
}

std::string app_dir;

std::string data_path(std::string_view relative) {
    if (app_dir.empty())
        throw file_error("未设置数据文件夹");
    return app_dir + std::string(relative);
}

t_s_dm* raw_dm = &raw_table;
t_s_dm* spare_dm = &spare_table;
t_s_dm* bh_map_dm = &bh_map_table;
t_s_dm* bh_tmp_dm = &bh_tmp_table;
t_s_dm* gap_src_dm = &gap_src_table;
thread_local t_s_dm* work_dm = &work_table;

t_s_dm& main_work_dm() {
    return work_table;
}

// Until the kind file is read the program stands on the keno draw, 20 of 1..80.
int32_t cur_cp_index = 0;
int32_t cp_main_count = 20;
int32_t cp_sub_count = 0;
int32_t main_min = 1;
int32_t main_max = 80;
int32_t sub_min = 0;
int32_t sub_max = 0;
bool cp_has_sub = false;

int32_t main_count = 20;
int32_t sub_count = 0;

uint8_t play_change_only = 0;
uint8_t bh_style = 0;

int32_t lwr_red_qs = 30, lwr_red_cold = 3, lwr_red_hot = 8;
int32_t lwr_blue_qs = 16, lwr_blue_cold = 0, lwr_blue_hot = 2;
int32_t lwr_ws_qs = 5, lwr_ws_cold = 1, lwr_ws_hot = 3;
int32_t lwr_zb_qs = 8, lwr_zb_cold = 0, lwr_zb_hot = 2;
