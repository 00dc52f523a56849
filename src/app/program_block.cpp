/*
 * Sets up and tears down the program's shared forms. create_program_forms makes the main window at
 * once and gives most of the dialog variables a maker, a closure that builds the dialog on demand.
 * For each maker, make_on_first_use also stores a closure in dialog_makers_forgetters that can
 * take the maker away again. free_program_forms depends on that list: it must run the forgetters
 * before its first delete, because merely reading a variable that still has a maker could build
 * the dialog that is about to be freed. The main window is the first form made and the last one
 * deleted.
 */
#include "app/program_block.h"

#include <functional>
#include <vector>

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
#include "predict/ui/interval_view.h"
#include "predict/ui/plan_dialogs.h"
#include "predict/ui/recommend_form.h"
#include "predict/ui/searchcond_form.h"
#include "predict/ui/transform_view.h"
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

namespace {
// Clears the makers of the dialogs, so that freeing them makes none.
std::vector<std::function<void()>> dialog_makers_forgetters;

// The dialog is made the first time anything asks for it, not at start: most sessions open few
// of them, and making them all was most of the start's time.
template <class Form, class Make> void make_on_first_use(module_variable<Form>& form, Make make) {
    // The maker outlives this call, so make is copied into it, while form is held by reference
    // because the result has to be stored in the shared variable itself. The variable must
    // therefore live at least as long as its maker. The variables passed in this file are not
    // locals of create_program_forms, so they are still there when a maker runs later.
    form.set_maker([&form, make] { form = make(); });
    // An empty function replaces the maker when this closure runs. The closure frees nothing and
    // does not touch a dialog that already exists; deleting is left to the list in
    // free_program_forms. Both closures refer to the same variable, so a form registered here is
    // covered without a second list of names.
    dialog_makers_forgetters.push_back([&form] { form.set_maker({}); });
}
} // namespace

void create_program_forms() {
    // The pointer is not kept here because the new window stores itself in f_main, which
    // free_program_forms later deletes. It is built outright instead of through a maker, so its
    // constructor has finished before the first dialog maker is registered.
    new Tf_main; // sets f_main
    make_on_first_use(f_memo, [] { return new Tf_memo; });
    make_on_first_use(f_zbcode, [] { return new Tf_zbcode; });
    make_on_first_use(f_chart_set, [] { return new Tf_chart_set; });
    // Tf_lcfslh
    alarm_window();
    // tf_inform
    alarm_builder();
    make_on_first_use(f_tdsh_tj, [] { return new Tf_tdsh_tj; });
    make_on_first_use(f_hmtj, [] { return new Tf_hmtj; });
    make_on_first_use(f_tdsh_dctj, [] { return new Tf_tdsh_dctj; });
    make_on_first_use(f_tjfh, [] { return new Tf_tjfh; });
    // Tf_zhgl_searchgs
    make_on_first_use(f_zhgl_ssjh_editor, [] { return new Tf_zhgl_ssjh_editor; });
    make_on_first_use(f_zhgl_ssjh_gs_library, [] { return new Tf_zhgl_ssjh_gs_library; });
    make_on_first_use(f_jqys, [] { return new Tf_jqys; });
    make_on_first_use(f_edit, [] { return new Tf_edit; });
    make_on_first_use(f_zh_gs, [] { return new Tf_zh_gs; });
    make_on_first_use(f_sh_pltj, [] { return new Tf_sh_pltj; });
    make_on_first_use(f_playsel, [] { return new Tf_playsel; });
    make_on_first_use(f_sysparamset, [] { return new Tf_sysparamset; });
    make_on_first_use(f_gxsjq, [] { return new Tf_gxsjq; });
    make_on_first_use(f_selfcond, [] { return new Tf_selfcond; });
    make_on_first_use(f_checkreward, [] { return new Tf_checkreward; });
    make_on_first_use(f_coldhotset, [] { return new Tf_coldhotset; });
    make_on_first_use(f_xgzh, [] { return new Tf_xgzh; });
    make_on_first_use(f_getchoiceextend, [] { return new Tf_getchoiceextend; });
    // This maker does more than call new: the viewer needs its name and a starting column. Both
    // are in place before the maker stores the pointer in f_zbpxz, so the first caller already
    // finds value_column at 23. The column can be changed later through
    // set_standalone_viewer_column in the program's services, and since it is set in the maker and
    // not on each showing, such a change stays.
    make_on_first_use(f_zbpxz, [] {
        auto* viewer = new Tf_zbpxz(QStringLiteral("f_zbpxz"));
        viewer->value_column = 23;
        return viewer;
    });
    make_on_first_use(f_fzsr, [] { return new Tf_fzsr; });
    make_on_first_use(f_addselfzb, [] { return new Tf_addselfzb; });
    // Tf_getchoiceextend_plus: every caller makes the value picker when it is first needed.
    make_on_first_use(f_searchgs, [] { return new Tf_searchgs; });
    make_on_first_use(f_selfsh_set, [] { return new Tf_selfsh_set; });
    make_on_first_use(f_scfa, [] { return new Tf_scfa; });
    // Tf_selfhns
    make_on_first_use(f_addsj, [] { return new Tf_addsj; });
    make_on_first_use(f_cpstyle, [] { return new Tf_cpstyle; });
    make_on_first_use(f_zj1, [] { return new Tf_zj1; });
    make_on_first_use(f_fqfw, [] { return new Tf_fqfw; });
    // Tf_zbzh_set
    make_on_first_use(f_xtqz, [] { return new Tf_xtqz; });
    make_on_first_use(f_tyzsd_modify, [] { return new Tf_tyzsd_modify; });
    make_on_first_use(f_wsset, [] { return new Tf_wsset; });
    make_on_first_use(f_collectgs, [] { return new Tf_collectgs; });
    make_on_first_use(f_resultjq, [] { return new Tf_resultjq; });
    // Tf_filter_zbpxz
    make_on_first_use(f_condchoice, [] { return new Tf_condchoice; });
    make_on_first_use(f_qh, [] { return new Tf_qh; });
    make_on_first_use(f_groupfilter, [] { return new Tf_groupfilter; });
    make_on_first_use(f_jzset, [] { return new Tf_jzset; });
    make_on_first_use(f_hns_save, [] { return new Tf_hns_save; });
    make_on_first_use(f_fazh, [] { return new Tf_fazh; });
    make_on_first_use(f_fazh_set, [] { return new Tf_fazh_set; });
    // Tf_largerset
    make_on_first_use(f_zsdset, [] { return new Tf_zsdset; });
    make_on_first_use(f_regularzbzh, [] { return new Tf_regularzbzh; });
    make_on_first_use(f_regularzbzhset, [] { return new Tf_regularzbzhset; });
    make_on_first_use(f_bh, [] { return new Tf_bh; });
    make_on_first_use(f_zq_lczh, [] { return new Tf_zq_lczh; });
    make_on_first_use(f_hint, [] { return new Tf_hint; });
    make_on_first_use(f_searchcond, [] { return new Tf_searchcond; });
    make_on_first_use(f_zbps, [] { return new Tf_zbps; });
    make_on_first_use(f_loadsyszb, [] { return new Tf_loadsyszb; });
    make_on_first_use(f_zbchoose, [] { return new Tf_zbchoose; });
    make_on_first_use(f_quickqz, [] { return new Tf_quickqz; });
    make_on_first_use(f_printzh, [] { return new Tf_printzh; });
    make_on_first_use(f_grid_editor, [] { return new Tf_grid_editor; });
    make_on_first_use(f_zbcook, [] { return new Tf_zbcook; });
    make_on_first_use(f_ver_zsd_style_editor, [] { return new Tf_ver_zsd_style_editor; });
    make_on_first_use(f_jgcl, [] { return new Tf_jgcl; });
    // Tf_chset_jsb
    make_on_first_use(f_addpredict, [] { return new Tf_addpredict; });
    make_on_first_use(f_text, [] { return new Tf_text; });
    make_on_first_use(f_tjfz, [] { return new Tf_tjfz; });
    make_on_first_use(f_yhzl, [] { return new Tf_yhzl; });
    make_on_first_use(f_history_param, [] { return new Tf_history_param; });
    make_on_first_use(f_zntj, [] { return new Tf_zntj; }); // it makes its own dialogs when it opens them
    // Tf_hmztj_gene, Tf_dztj_yh, Tf_dztj_set, Tf_luckyparam, Tf_history_check_fw, Tf_qqq, Tf_zhfsz_set,
    // Tf_dyz (made by Tf_bh), Tf_bh_search_set (made by Tf_bh)
    create_digit_builders(); // Tf_adv_datastyle, Tf_adv_dwpp, Tf_adv_zypp, Tf_adv_2mgl
    make_on_first_use(f_selectwh, [] { return new Tf_selectwh; });
    make_on_first_use(f_wz_replace, [] { return new Tf_wz_replace; });
    make_on_first_use(f_zbcollect, [] { return new Tf_zbcollect; });
    // Tf_sjq_selfcond
    make_on_first_use(f_gltj, [] { return new Tf_gltj; });
    // Tf_xhq_to_gl, Tf_fwfs, Tf_mlszh_set, Tf_predict_scfa
    make_on_first_use(f_playway, [] { return new Tf_playway; });
    make_on_first_use(f_perm_style, [] { return new Tf_perm_style; });
    // The wait box is built here and not on first use, unless something has already made one.
    // Without the test a second box would replace the pointer to the first, which could then no
    // longer be freed through f_formwait.
    if (!f_formwait)
        f_formwait = new Tf_formwait;
    // Tf_updatefile
}

// Runs in two passes: first all registered makers are dropped, then the forms are deleted one by
// one. After the first pass a dialog that was never opened is simply a null pointer, and delete
// does nothing with null. The order is roughly the reverse of the creation, with the main window
// at the end.
void free_program_forms() {
    for (const std::function<void()>& forget : dialog_makers_forgetters)
        forget();
    // The closures hold references to the dialog variables and have done their work. With the list
    // empty, another create_program_forms would start its registrations afresh instead of adding
    // to old ones.
    dialog_makers_forgetters.clear();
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
    // Counterpart of create_digit_builders. Those dialogs are made and freed by their own module,
    // so they have no separate lines here.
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
    delete f_bh;
    delete f_zntj;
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
    // The value picker gets no maker in create_program_forms. It is built by the first caller that
    // needs it, for example pick_values in the program's services, but it is shared like the
    // others and so is freed here.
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
    // The window goes last, so the dialogs above are destroyed while it still exists. In Qt a
    // widget deleted before its parent takes itself off the parent's child list, so a dialog that
    // has the main window as its parent is not deleted a second time here.
    delete f_main;
}
