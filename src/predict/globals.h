// Shared state of the prediction pages, the plans and the recommendations. It lives beside the
// code that owns it:
//   predict/plans.h                     zhgl_ssjh: the plans of the current kind; zhgl_xml_path
//   predict/predict_schemes.h           mlszh_fa_list: the magic schemes of the current kind
//   predict/ui/predict_form.h           f_predict
//   predict/ui/plans_form.h             f_zhgl
//   predict/ui/plan_dialogs.h           f_zhgl_ssjh_editor, f_zhgl_ssjh_gs_library
//   predict/ui/plan_search_dialog.h     f_zhgl_searchgs
//   predict/ui/recommend_form.h         f_zntj
//   predict/ui/recommend_dialogs.h      f_dztj_yh, f_history_check_fw, f_qqq, f_luckyparam; the range
//                                       Tf_dztj_set keeps between its openings
//   predict/ui/searchcond_form.h        f_searchcond
//   predict/ui/extreme_dialogs.h        f_history_param, f_yhzl
//   predict/ui/indicator_lists.h        f_loadsyszb
//   predict/ui/interval_view.h          f_jgcl
//   predict/ui/transform_view.h         f_bh
//   predict/ui/zbps_dialog.h            f_zbps
#pragma once

// Puts the engine state named above back to what a new process holds (tests).
void reset_predict_state();
