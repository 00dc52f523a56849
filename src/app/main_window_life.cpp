// The life of the main window: what its creation loads, what its first showing sets up, and what
// closing it saves and releases, each in its fixed order (later steps read what earlier ones made).
// A step that waits for a feature not built yet is marked LATER(<feature>) where it belongs; the
// mark goes when that feature lands.

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <cstdio>
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/alarm_tab.h"
#include "app/application.h"
#include "app/main_window.h"
#include "app/module_table.h"
#include "app/update_dialog.h"
#include "app/video_form.h"
#include "app/web_requests.h"
#include "combination/ui/combination_form.h"
#include "core/draw/cp_styles.h"
#include "core/draw/datainfo.h"
#include "core/draw/lwr_settings.h"
#include "core/draw/prediction_row.h"
#include "core/draw/property_files.h"
#include "core/draw/working_table.h"
#include "core/draw/zone_tables.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/plan_formula_library.h"
#include "core/shell/alarm_files.h"
#include "core/shell/online_notice.h"
#include "core/text/atomic_file.h"
#include "core/text/unreadable_file.h"
#include "core/zb_collect.h"
#include "formula/globals.h"
#include "formula/support/containers.h"
#include "formula/support/omission_stats.h"
#include "formula/ui/indicator_management_form.h"
#include "killfix/tdsh_control.h"
#include "killfix/ui/killfix_form.h"
#include "predict/plans.h"
#include "predict/predict_schemes.h"
#include "predict/ui/plans_form.h"
#include "predict/ui/predict_form.h"
#include "trend/chart_system.h"
#include "trend/ui/analysis_form.h"
#include "viewer/ui/indicator_viewer_form.h"
#include "widgets/module_services.h"
#include "widgets/pictures.h"
#include "widgets/questions.h"
#include "widgets/shell_state.h"
#include "widgets/skins.h"
#include "widgets/wait_box.h"

void Tf_main::FormCreate() {
    play_change_only = 0;
    fill_predict_grid_colors();
    init_data_folder(); // app_dir
    set_zhgl_xml_path();
    // Each step that reads a file runs guarded: a bad value is reported with its file and the
    // window still comes up whole.
    run_start_step(datainfo_path(), load_datainfo);
    run_start_step(procinfo_path(), load_procinfo);
    run_start_step(app_dir + "save", [] {
        load_property_wh();
        load_property_sx();
    });
    create_formula_engine(); // gs_priority, then gs_compiler; gs_interp is a static instance
    bh_style = 0;
    fill_default_zj1_list();
    run_start_step(app_dir + "pic", load_pictures);
    run_start_step(cp_styles_path(), load_cp_styles); // cur_cp_index from the settings, apply_cur_cp
    open_draw_tables();
    // A draw file that cannot be read leaves an empty history: the working table is built all the same.
    run_start_step(raw_history_path(cur_cp_index), load_raw_history);
    run_start_step(raw_history_path(cur_cp_index), [] {
        prepare_working_data();
        const std::vector<int32_t> periods = out_of_range_periods();
        if (!periods.empty())
            show_message(out_of_range_message(raw_history_path(cur_cp_index), periods));
    });
    run_start_step(default_alarm_set_path(), [this] { load_alarm_set(std::string()); });
    run_start_step(alarm_calc_xml_path(), [this] { load_alarm_calc_xml(); });
    run_start_step(ssjh_gs_library_path(), load_ssjh_gs_library);
    run_start_step(raw_history_path(cur_cp_index), build_zone_tables);
    run_start_step(lwrset_path(), load_lwrset);
    run_start_step(vergrid_path(), [this] { load_vergrid(); });
    move(0, 0);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        screen_width = screen->geometry().width();
        screen_height = screen->geometry().height();
    }
}

void Tf_main::create_module_forms() {
    // A module's form is made when it is first opened or called on, not here: start-up pays only
    // for the modules the user sees.
    for (const module_entry& module : module_table())
        module.form->set_maker([this, &module] { make_module_form(module); });
    f_zbpxz_fxd.set_maker([] { f_fxd.get(); });
    for (const module_entry& module : module_table())
        if (module.made_at_start)
            module.form->get();
}

void Tf_main::make_module_form(const module_entry& module) {
    // Created as a page of the client panel but not docked: a page appears when it is opened.
    module_form* form = module.form->create(Panel1);
    form->hide();
    if (form == f_fxd.existing()) {
        f_zbpxz_fxd = new Tf_zbpxz(QStringLiteral("f_zbpxz_fxd"), f_fxd->p_zbpxz);
        f_zbpxz_fxd->value_column = DOCKED_VIEWER_COLUMN;
    }
    if (form == f_set.existing()) {
        // The settings page cannot see the shell's alarm sheet, so the shell puts it in front.
        f_set->pc_set->insertTab(0, new ts_alarm_sheet(f_set->pc_set), QStringLiteral("警报设置"));
        f_set->pc_set->setCurrentIndex(0);
    }
    // What the start did to every module reaches a module made later, in the start's order.
    if (start_step_done >= start_chart_look)
        run_start_step(vergrid_path(), [this] { apply_chart_set(); });
    if (form == f_tdsh.existing())
        apply_waiting_tdsh_control();
    if (start_step_done >= start_announced)
        for (int message : {WM_KIND_CHANGED, WM_DATA_CHANGED, WM_SYSZB_CHANGED})
            send_to(form, message);
}

void Tf_main::forget_module_makers() {
    for (const module_entry& module : module_table())
        module.form->set_maker({});
    f_zbpxz_fxd.set_maker({});
}

void Tf_main::FormShow() {
    create_draw_watcher(); // watcher_idle
    place_status_labels();
    create_status_lines(); // notice_pause_ticks, notice_horizontal
    // Without a window manager (a bare X server) the maximised state is not honoured, so the
    // window is also given the screen's size.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
    run_start_step("功能组件", [this] { create_module_forms(); });
    run_start_step("界面风格", [this] { apply_stored_skin(); });
    // The feed comes in the background: a server that accepts but never answers must not hold
    // the window for the whole time-out.
    update_manifest.clear();
    fetch_online_notice_async(15000, this, [this] {
        if (!update_manifest.empty() && Tf_updatefile::has_newer()) {
            Tf_updatefile dialog(this);
            dialog.exec();
        }
    });

    for (tseqlist* list :
         {red_cold_list, red_hot_list, red_warm_list, blue_cold_list, blue_hot_list, blue_warm_list})
        list->clear();
    run_start_step(lwrset_path(), [] {
        work_dm->last();
        if (!work_dm->is_empty())
            classify_numbers_lwr(work_dm->field(0));
    });

    // Every module's item works from now on. Qt reports a hidden item (开奖视频) as
    // disabled; their handlers run all the same.
    tab_sync = true;
    for (int i = 0; i < int(module_table().size()); ++i) {
        const module_entry& module = module_table()[i];
        (this->*module.item)->setEnabled(true);
        if (!module.tab_hidden)
            PageControl1->setTabVisible(i, true);
    }
    tab_sync = false;
    // The user configuration saves and reloads the modules' files too.
    n_saveset->setEnabled(true);
    n_loadset->setEnabled(true);
    n_zntj->setEnabled(true); // its dialog is made when it is first opened
    // The row had no visible tab when it was first laid out.
    PageControl1->updateGeometry();

    show_kind_status();
    run_start_step(vergrid_path(), [this] { apply_chart_set(); });
    start_step_done = start_chart_look;
    run_start_step(tdsh_control_path(), [this] { load_tdsh_control(); });
    work_dm->last();
    work_dm->move_by(-12);
    if (screen_width < 1024)
        show_message("请将分辨率调至1024*768以上，否则某些页面不能完全显示");
    run_start_step(sys_zb_collect_path(), load_sys_zb_collect);
    run_start_step(self_zb_collect_path(), load_self_zb_collect);
    const std::string draws = raw_history_path(cur_cp_index);
    for (int message : {WM_KIND_CHANGED, WM_DATA_CHANGED, WM_SYSZB_CHANGED})
        run_start_step(draws, [this, message] { broadcast_message(message); });
    start_step_done = start_announced;
    run_start_step("追号攻略", [this] { n_zhgl->trigger(); });
    start_draw_watcher();
}

void Tf_main::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (shown_once)
        return;
    shown_once = true;
    FormShow();
}

void Tf_main::closeEvent(QCloseEvent* event) {
    bool can_close = false;
    FormCloseQuery(can_close);
    if (can_close)
        event->accept();
    else
        event->ignore();
}

void Tf_main::FormCloseQuery(bool& CanClose) {
    if (!ask_yes_no(this, QStringLiteral("关闭软件确认"), QStringLiteral("是否退出本软件？"), false)) {
        CanClose = false;
        return;
    }
    CanClose = true;
    show_wait_box(QStringLiteral("正在保存配置，稍后即将退出软件。"));
    if (!raw_dm) {
        terminate_application();
        return;
    }
    // Every save is tried, so one file that cannot be written costs only its own changes; when
    // any fails the user chooses between staying (everything is still in memory) and quitting
    // without it. Files that hold their contents already are not written at all.
    if (raw_dm->is_empty())
        append_placeholder_row(*raw_dm, cp_main_count);
    // Each save with the file it writes, so a failure names its file whatever the reason.
    const std::vector<std::pair<std::string, std::function<void()>>> saves = {
        {raw_dm->get_file_name(), [] { raw_dm->save_to_file(); }},
        {tdsh_control_path(), [this] { save_tdsh_control(); }},
        {datainfo_path(), save_datainfo},
        {predict_xml_path(), [this] { save_predict_xml(predict_xml_path()); }},
        {zhgl_xml_path, [this] { save_zhgl_xml(); }},
        {ssjh_gs_library_path(), save_ssjh_gs_library},
        {default_alarm_set_path(), [this] { save_alarm_set(std::string()); }},
        {alarm_calc_xml_path(), [this] { save_alarm_calc_xml(); }},
        {self_zb_collect_path(), save_self_zb_collect},
        {vergrid_path(), [this] { save_vergrid(); }},
    };
    std::string failures;
    for (const auto& [path, save] : saves) {
        try {
            save();
        } catch (const std::exception& e) {
            const std::string reason = e.what();
            failures += "\n" + (reason.find(path) == std::string::npos ? path + "：" + reason : reason);
        }
    }
    if (!failures.empty()) {
        show_wait_box(QString());
        const QString text = QString::fromStdString(unsaved_on_close_message(failures));
        if (!ask_yes_no(this, QStringLiteral("关闭软件确认"), text, false)) {
            CanClose = false;
            return;
        }
    }
    release_zb_collect();
    property_wh.clear();
    property_sx.clear();
    if (f_zh) {
        try {
            f_zh->save_cond_file(app_dir + "exitset.zh");
        } catch (const std::exception& e) {
            show_message(std::string("退出前的过滤条件未能保存：") + e.what());
        }
    }
    for (int k = 0; k <= 4; ++k) {
        std::string undo_file = app_dir + "hfset" + std::to_string(k) + ".zh";
        if (file_exists(undo_file))
            std::remove(undo_file.c_str());
    }
    free_pictures();
    if (f_zh)
        free_module_forms();
    mlszh_fa_list.clear();
    alarm_infos.clear();
    zhgl_gs_library.clear();
    alarm_calc = talarm_calc{};
    terminate_application();
}

void Tf_main::free_module_forms() {
    forget_module_makers();
    // Comprehensive analysis takes the viewer docked in it along.
    for (const module_entry& module : module_table())
        delete module.form->existing();
}

void Tf_main::terminate_application() {
    show_wait_box(QString());
    QCoreApplication::quit();
}
