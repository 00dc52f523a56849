// Shared state of the trend analysis workbench. It lives beside the code that owns it:
//   trend/chart_system.h                grid_admin: the vertical trend charts of the current layout
//   trend/chart_model.h                 cur_chart_index: the chart the vertical trend tab shows
//   trend/ui/analysis_form.h            f_fxd
//   trend/ui/chart_editor_forms.h       f_ver_zsd_style_editor, f_wz_replace, f_zbcook, f_grid_editor
//   trend/ui/hns_dialogs.h              f_hns_save, f_jzset
//   trend/ui/style_list_dialogs.h       f_regularzbzhset, f_regularzbzh
//   trend/ui/xhq_dialogs.h              f_addpredict
//   trend/ui/zsdset_dialog.h            f_zsdset
#pragma once

// Puts the engine state named above back to what a new process holds (tests).
void reset_trend_state();
