// Shared state of the draw data and configuration core. Every module reads the current kind,
// the working layout and the draw tables through these names.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/draw/draw_table.h"

// The data folder with a trailing "/"; every data path is app_dir + a relative path.
extern std::string app_dir;
// app_dir + relative. Raises file_error while app_dir is empty: a relative name would read or
// write beside whatever the current directory is.
std::string data_path(std::string_view relative);

// The six draw tables, created at start and kept until exit.
extern t_s_dm* raw_dm;     // stored history of the current kind
extern t_s_dm* spare_dm;   // scratch copy of the working table
extern t_s_dm* bh_map_dm;  // data-transform scratch, backed by database/temp.rec
extern t_s_dm* bh_tmp_dm;  // second data-transform scratch table
extern t_s_dm* gap_src_dm; // copy of the working table read by the gap processing
// The working table every indicator, formula and chart reads. Thread-local so that a worker
// can point it at a private copy; the window thread points it at the shared table.
extern thread_local t_s_dm* work_dm;
// The shared working table itself (what work_dm points at on the window thread).
t_s_dm& main_work_dm();

// Current lottery kind.
extern int32_t cur_cp_index;
extern int32_t cp_main_count;
extern int32_t cp_sub_count;
extern int32_t main_min;
extern int32_t main_max;
extern int32_t sub_min;
extern int32_t sub_max;
extern bool cp_has_sub;

// Working layout: analysed first-area positions and second-area numbers per record.
extern int32_t main_count;
extern int32_t sub_count;

// 1 while a reload comes from a play-mode change, 0 after a change of lottery kind.
extern uint8_t play_change_only;

// Data-transform style of the working data; 0 means the real numbers ("原始数据"). Every reload
// of the draw data resets it.
extern uint8_t bh_style;

// Cold/warm/hot settings: periods, cold threshold, hot threshold for first-area numbers,
// second-area numbers, tails and tails of indicator values.
extern int32_t lwr_red_qs, lwr_red_cold, lwr_red_hot;
extern int32_t lwr_blue_qs, lwr_blue_cold, lwr_blue_hot;
extern int32_t lwr_ws_qs, lwr_ws_cold, lwr_ws_hot;
extern int32_t lwr_zb_qs, lwr_zb_cold, lwr_zb_hot;
