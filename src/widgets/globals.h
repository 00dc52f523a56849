// Shared state of the shared widgets. All of it belongs to the running window (screen, skin,
// hooks, form pointers), so no reset puts it back; the test fixtures install and remove the hooks.
// It lives beside the code that owns it:
//   widgets/shell_state.h           screen_width, screen_height, wheel_count, ylgrid_colors_ready,
//                                   restart_new_draw_watch, fetch_online_notice_now
//   widgets/module_services.h       the installed services door
//   widgets/change_messages.h       the broadcaster of the change messages
//   widgets/analysis_link.h         the action that brings up an analysis page
//   widgets/questions.h             the question hook
//   widgets/file_dialogs.h          the folder the last file dialog left; the dialog hook
//   widgets/skins.h                 the skin on screen
//   widgets/chart_look.h            the charts registered for the chart look
//   widgets/pictures.h              num_pic_bitmaps, zbzs_bg_bitmap, hns_bg_bitmap (loaded once)
//   widgets/paint_support.h         the fonts made so far
//   widgets/indicator_dialogs.h     f_zbcode, f_addselfzb, f_zbchoose, f_fzsr
//   widgets/text_dialogs.h          f_text, f_edit, f_memo, f_hint
//   widgets/value_dialogs.h         f_selfsh_set, f_coldhotset
//   widgets/choice_dialogs.h        f_selectwh, f_tjfh
//   widgets/bet_output_dialogs.h    f_zh_gs, f_printzh
//   widgets/chart_set_dialog.h      f_chart_set
//   widgets/row_edit_dialog.h       f_xgzh
//   widgets/splash.h                f_runpic
//   widgets/wait_box.h              f_formwait
#pragma once
