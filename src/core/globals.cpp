/*
 * Defines the state shared by the engine's modules: the data folder, six draw tables with the
 * pointers to them, the current kind's ranges, the working layout and the cold/warm/hot settings.
 * Modules reach the tables through pointers that can be redirected, while main_work_dm gives the
 * shared working table whatever work_dm points at. reset_core_state puts this state back to its
 * start values, together with globals defined elsewhere, such as the styles, zone tables and
 * alarms.
 */
#include "core/globals.h"

#include <algorithm>

#include "core/draw/cp_styles.h"
#include "core/draw/datainfo.h"
#include "core/draw/digit_codes.h"
#include "core/draw/property_files.h"
#include "core/draw/zone_tables.h"
#include "core/errors.h"
#include "core/messages.h"
#include "core/plan_formula_library.h"
#include "core/shell/alarm_files.h"
#include "core/shell/online_notice.h"
#include "core/text/unreadable_file.h"
#include "core/zb_collect.h"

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
// Each thread has its own pointer, which starts at the shared table, so a worker that needs a
// private copy must redirect it itself.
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

void reset_core_state() {
    app_dir.clear();
    // The tables are overwritten in place, so pointers and references to them stay valid.
    for (t_s_dm* t : {&raw_table, &work_table, &spare_table, &bh_map_table, &bh_tmp_table, &gap_src_table})
        *t = t_s_dm();
    raw_dm = &raw_table;
    spare_dm = &spare_table;
    bh_map_dm = &bh_map_table;
    bh_tmp_dm = &bh_tmp_table;
    gap_src_dm = &gap_src_table;
    // This resets the calling thread's pointer only; other threads keep theirs.
    work_dm = &work_table;

    // These values repeat the initialisers above, so a default changed there must change here too.
    cur_cp_index = 0;
    cp_main_count = 20;
    cp_sub_count = 0;
    main_min = 1;
    main_max = 80;
    sub_min = 0;
    sub_max = 0;
    cp_has_sub = false;
    main_count = 20;
    sub_count = 0;
    play_change_only = 0;
    bh_style = 0;
    lwr_red_qs = 30, lwr_red_cold = 3, lwr_red_hot = 8;
    lwr_blue_qs = 16, lwr_blue_cold = 0, lwr_blue_hot = 2;
    lwr_ws_qs = 5, lwr_ws_cold = 1, lwr_ws_hot = 3;
    lwr_zb_qs = 8, lwr_zb_cold = 0, lwr_zb_hot = 2;

    std::fill(std::begin(cp_styles), std::end(cp_styles), tcpstyle{});
    cp_start_kind = 0;
    cp_datainfo = tcpdatainfo{};
    proc_version = 1.0;
    int32_t* const zones[] = {zone_bounds_2,  zone_bounds_3,  zone_bounds_4,  zone_bounds_5,  zone_bounds_6,
                              zone_bounds_7,  zone_bounds_8,  zone_bounds_9,  zone_bounds_10, zone_bounds_11,
                              zone_bounds_12, zone_bounds_13, zone_bounds_14, zone_bounds_15};
    // Entry 0 is zone_bounds_2 with 3 entries and entry 13 is zone_bounds_15 with 16, so the list
    // must stay ordered by k.
    for (size_t i = 0; i < std::size(zones); ++i)
        std::fill_n(zones[i], i + 3, 0); // zone_bounds_k holds k + 1 entries
    perm_rows.clear();
    perm_count = 0;
    alarm_infos.clear();
    alarm_calc = talarm_calc{};
    notice_info = tnoticeinfo{};
    notice_info2 = tnoticeinfo{};
    update_manifest.clear();
    update_base_url.clear();
    zhgl_web_url.clear();
    zhgl_gs_library.clear();
    property_wh.clear();
    property_sx.clear();
    zb_collect = tzbcollect{};
    forget_unreadable_files();
    // With the handler empty, later messages go to standard error.
    set_message_handler(nullptr);
}
