#include "app/program_block.h"

#include "app/alarm_builder_dialog.h"
#include "app/alarm_window.h"
#include "app/main_window.h"
#include "combination/ui/cond_group_dialog.h"
#include "combination/ui/condition_dialogs.h"
#include "combination/ui/digit_builders.h"
#include "combination/ui/group_dialogs.h"
#include "combination/ui/quick_values_dialogs.h"
#include "combination/ui/result_dialogs.h"
#include "combination/ui/value_picker_dialog.h"
#include "combination/ui/value_selection_dialog.h"
#include "core/ui/history_editor.h"
#include "core/ui/kind_dialog.h"
#include "core/ui/play_dialogs.h"
#include "core/ui/system_params_dialog.h"
#include "killfix/ui/fazh_dialogs.h"
#include "killfix/ui/result_dialogs.h"
#include "killfix/ui/scfa_dialog.h"
#include "killfix/ui/searchgs_dialog.h"
#include "killfix/ui/sh_pltj_dialog.h"
#include "killfix/ui/tdsh_dctj_dialog.h"
#include "killfix/ui/zbcollect_dialog.h"
#include "predict/ui/extreme_dialogs.h"
#include "predict/ui/indicator_lists.h"
#include "predict/ui/plan_dialogs.h"
#include "predict/ui/searchcond_form.h"
#include "predict/ui/zbps_dialog.h"
#include "trend/ui/chart_editor_forms.h"
#include "trend/ui/hns_dialogs.h"
#include "trend/ui/style_list_dialogs.h"
#include "trend/ui/xhq_dialogs.h"
#include "trend/ui/zsdset_dialog.h"
#include "viewer/ui/association_dialog.h"
#include "viewer/ui/frequency_counter_form.h"
#include "viewer/ui/indicator_viewer_form.h"
#include "viewer/ui/viewer_dialogs.h"
#include "widgets/bet_output_dialogs.h"
#include "widgets/chart_set_dialog.h"
#include "widgets/choice_dialogs.h"
#include "widgets/indicator_dialogs.h"
#include "widgets/row_edit_dialog.h"
#include "widgets/text_dialogs.h"
#include "widgets/value_dialogs.h"
#include "widgets/wait_box.h"

void create_program_forms() {
    new Tf_main; // sets f_main
    f_memo = new Tf_memo;
    f_zbcode = new Tf_zbcode;
    f_chart_set = new Tf_chart_set;
    // Tf_lcfslh
    alarm_window();
    // tf_inform
    alarm_builder();
    f_tdsh_tj = new Tf_tdsh_tj;
    f_hmtj = new Tf_hmtj;
    f_tdsh_dctj = new Tf_tdsh_dctj;
    f_tjfh = new Tf_tjfh;
    // Tf_zhgl_searchgs
    f_zhgl_ssjh_editor = new Tf_zhgl_ssjh_editor;
    f_zhgl_ssjh_gs_library = new Tf_zhgl_ssjh_gs_library;
    f_jqys = new Tf_jqys;
    f_edit = new Tf_edit;
    f_zh_gs = new Tf_zh_gs;
    f_sh_pltj = new Tf_sh_pltj;
    f_playsel = new Tf_playsel;
    f_sysparamset = new Tf_sysparamset;
    f_gxsjq = new Tf_gxsjq;
    f_selfcond = new Tf_selfcond;
    f_checkreward = new Tf_checkreward;
    f_coldhotset = new Tf_coldhotset;
    f_xgzh = new Tf_xgzh;
    f_getchoiceextend = new Tf_getchoiceextend;
    f_zbpxz = new Tf_zbpxz(QStringLiteral("f_zbpxz"));
    f_fzsr = new Tf_fzsr;
    f_addselfzb = new Tf_addselfzb;
    // Tf_getchoiceextend_plus: every caller makes the value picker when it is first needed.
    f_searchgs = new Tf_searchgs;
    f_selfsh_set = new Tf_selfsh_set;
    f_scfa = new Tf_scfa;
    // Tf_selfhns
    f_addsj = new Tf_addsj;
    f_cpstyle = new Tf_cpstyle;
    f_zj1 = new Tf_zj1;
    f_fqfw = new Tf_fqfw;
    // Tf_zbzh_set
    f_xtqz = new Tf_xtqz;
    f_tyzsd_modify = new Tf_tyzsd_modify;
    f_wsset = new Tf_wsset;
    f_collectgs = new Tf_collectgs;
    f_resultjq = new Tf_resultjq;
    // Tf_filter_zbpxz
    f_condchoice = new Tf_condchoice;
    f_qh = new Tf_qh;
    f_groupfilter = new Tf_groupfilter;
    f_jzset = new Tf_jzset;
    f_hns_save = new Tf_hns_save;
    f_fazh = new Tf_fazh;
    f_fazh_set = new Tf_fazh_set;
    // Tf_largerset
    f_zsdset = new Tf_zsdset;
    f_regularzbzh = new Tf_regularzbzh;
    f_regularzbzhset = new Tf_regularzbzhset;
    // Tf_bh
    f_zq_lczh = new Tf_zq_lczh;
    f_hint = new Tf_hint;
    f_searchcond = new Tf_searchcond;
    f_zbps = new Tf_zbps;
    f_loadsyszb = new Tf_loadsyszb;
    f_zbchoose = new Tf_zbchoose;
    f_quickqz = new Tf_quickqz;
    f_printzh = new Tf_printzh;
    f_grid_editor = new Tf_grid_editor;
    f_zbcook = new Tf_zbcook;
    f_ver_zsd_style_editor = new Tf_ver_zsd_style_editor;
    f_jgcl = new Tf_jgcl;
    // Tf_chset_jsb
    f_addpredict = new Tf_addpredict;
    f_text = new Tf_text;
    f_tjfz = new Tf_tjfz;
    f_yhzl = new Tf_yhzl;
    f_history_param = new Tf_history_param;
    // Tf_zntj, Tf_hmztj_gene, Tf_dztj_yh, Tf_dztj_set, Tf_luckyparam,
    // Tf_history_check_fw, Tf_qqq, Tf_zhfsz_set, Tf_dyz, Tf_bh_search_set
    create_digit_builders(); // Tf_adv_datastyle, Tf_adv_dwpp, Tf_adv_zypp, Tf_adv_2mgl
    f_selectwh = new Tf_selectwh;
    f_wz_replace = new Tf_wz_replace;
    f_zbcollect = new Tf_zbcollect;
    // Tf_sjq_selfcond
    f_gltj = new Tf_gltj;
    // Tf_xhq_to_gl, Tf_fwfs, Tf_mlszh_set, Tf_predict_scfa
    f_playway = new Tf_playway;
    f_perm_style = new Tf_perm_style;
    if (!f_formwait)
        f_formwait = new Tf_formwait;
    // Tf_updatefile
}

void free_program_forms() {
    delete f_history_param;
    delete f_yhzl;
    delete f_loadsyszb;
    delete f_zbps;
    delete f_searchcond;
    delete f_zbcollect;
    delete f_regularzbzhset;
    delete f_regularzbzh;
    delete f_wz_replace;
    delete f_tjfz;
    delete f_ver_zsd_style_editor;
    delete f_zbcook;
    delete f_grid_editor;
    delete f_hns_save;
    delete f_jzset;
    free_digit_builders();
    delete f_formwait;
    delete f_perm_style;
    delete f_playway;
    delete f_gltj;
    delete f_selectwh;
    delete f_groupfilter;
    delete f_qh;
    delete f_condchoice;
    delete f_jgcl;
    delete f_printzh;
    delete f_quickqz;
    delete f_text;
    delete f_addpredict;
    delete f_zbchoose;
    delete f_zq_lczh;
    delete f_zsdset;
    delete f_hint;
    delete f_wsset;
    delete f_selfcond;
    delete f_cpstyle;
    delete f_addsj;
    delete f_xtqz;
    delete f_resultjq;
    delete f_collectgs;
    delete f_fqfw;
    delete f_tyzsd_modify;
    delete f_zj1;
    delete f_getchoiceextend_plus;
    delete f_selfsh_set;
    delete f_scfa;
    delete f_searchgs;
    delete f_addselfzb;
    delete f_fzsr;
    delete f_zbpxz;
    delete f_getchoiceextend;
    delete f_xgzh;
    delete f_coldhotset;
    delete f_checkreward;
    delete f_gxsjq;
    delete f_sysparamset;
    delete f_playsel;
    delete f_zh_gs;
    delete f_zhgl_ssjh_editor;
    delete f_zhgl_ssjh_gs_library;
    delete f_jqys;
    delete f_edit;
    delete f_tjfh;
    delete f_hmtj;
    delete f_tdsh_tj;
    delete f_alarm_set;
    delete f_alarm;
    delete f_chart_set;
    delete f_zbcode;
    delete f_memo;
    delete f_main;
}
