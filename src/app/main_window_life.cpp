// The life of the main window: what its creation loads, what its first showing sets up, and what
// closing it saves and releases, each in its fixed order (later steps read what earlier ones made).

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTabBar>
#include <cstdio>
#include <exception>

#include "app/application.h"
#include "app/main_window.h"
#include "app/update_dialog.h"
#include "app/video_form.h"
#include "app/web_requests.h"
#include "combination/ui/combination_form.h"
#include "core/atomic_file.h"
#include "core/cp_styles.h"
#include "core/datainfo.h"
#include "core/globals.h"
#include "core/lwr_settings.h"
#include "core/messages.h"
#include "core/online_notice.h"
#include "core/prediction_row.h"
#include "core/property_files.h"
#include "core/ui/settings_form.h"
#include "core/working_table.h"
#include "core/zone_tables.h"
#include "formula/globals.h"
#include "formula/support/containers.h"
#include "formula/support/omission_stats.h"
#include "formula/ui/indicator_management_form.h"
#include "killfix/ui/killfix_form.h"
#include "predict/ui/plans_form.h"
#include "predict/ui/predict_form.h"
#include "trend/ui/analysis_form.h"
#include "viewer/ui/indicator_viewer_form.h"
#include "viewer/ui/more_charts_form.h"
#include "viewer/ui/statistics_form.h"
#include "widgets/pictures.h"
#include "widgets/questions.h"
#include "widgets/shell_state.h"
#include "widgets/wait_box.h"

void Tf_main::FormCreate() {
    play_change_only = 0;
    fill_predict_grid_colors();
    init_data_folder(); // app_dir
    // zhgl_xml_path := app_dir + "save/zhgl_xml_file.xml" comes with the plan files.
    load_datainfo();
    load_procinfo();
    load_property_wh();
    load_property_sx();
    create_formula_engine(); // gs_priority, then gs_compiler; gs_interp is a static instance
    bh_style = 0;
    fill_default_zj1_list();
    load_pictures();
    load_cp_styles(); // the kind file, cur_cp_index from the settings, apply_cur_cp
    open_draw_tables();
    load_raw_history();
    prepare_working_data();
    // Tf_main.load_alarm_set and load_alarm_calc_xml come with the alarms.
    // load_ssjh_gs_library comes with the plan formula library.
    build_zone_tables();
    load_lwrset();
    // Tf_main.load_vergrid comes with the chart-class files.
    move(0, 0);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        screen_width = screen->geometry().width();
        screen_height = screen->geometry().height();
    }
}

void Tf_main::create_module_forms() {
    f_set = new Tf_set(Panel1);
    f_vedio = new Tf_vedio(Panel1);
    f_zbpx = new Tf_zbpx(Panel1);
    f_fxd = new Tf_fxd(Panel1);
    f_zbpxz_fxd = new Tf_zbpxz(QStringLiteral("f_zbpxz_fxd"), f_fxd->p_zbpxz);
    if (f_zbpxz)
        f_zbpxz->value_column = 23;
    f_zbpxz_fxd->value_column = 22;
    f_moredb = new Tf_moredb(Panel1);
    f_tjq = new Tf_tjq(Panel1);
    f_zh = new Tf_zh(Panel1);
    f_tdsh = new Tf_tdsh(Panel1);
    f_predict = new Tf_predict(Panel1);
    f_zhgl = new Tf_zhgl(Panel1);
    // Created as pages of the client panel but not docked: a page appears when it is opened.
    for (QWidget* form : std::initializer_list<QWidget*>{f_set, f_vedio, f_zbpx, f_fxd, f_moredb, f_tjq, f_zh,
                                                         f_tdsh, f_predict, f_zhgl})
        form->hide();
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
    create_module_forms();
    // The stored skin is applied here with the skins.
    show_wait_box(QStringLiteral("请稍候，正在配置中..."));
    update_manifest.clear();
    fetch_online_notice(15000);
    if (!update_manifest.empty() && Tf_updatefile::has_newer()) {
        Tf_updatefile dialog(this);
        dialog.exec();
    }
    show_wait_box(QString());

    for (tseqlist* list :
         {red_cold_list, red_hot_list, red_warm_list, blue_cold_list, blue_hot_list, blue_warm_list})
        list->clear();
    work_dm->last();
    if (!work_dm->is_empty())
        classify_numbers_lwr(work_dm->field(0));

    // Qt reports the hidden items (超强组号, 开奖视频) as disabled; their handlers run all the same.
    for (QAction* item : {n_zh, n_fxd, n_moredb, n_tjq, n_tdsh, n_predict, n_zhgl, n_vedio, n_set, n_zbpx})
        item->setEnabled(true);
    tab_sync = true;
    for (int i = 0; i < PageControl1->count(); ++i) {
        static const QStringList shown = {QStringLiteral("ts_zhgl"),   QStringLiteral("ts_predict"),
                                          QStringLiteral("ts_tdsh"),   QStringLiteral("ts_fxd"),
                                          QStringLiteral("ts_set"),    QStringLiteral("ts_zbpx"),
                                          QStringLiteral("ts_moredb"), QStringLiteral("ts_tjq")};
        if (shown.contains(PageControl1->tabData(i).toString()))
            PageControl1->setTabVisible(i, true);
    }
    tab_sync = false;
    // The row had no visible tab when it was first laid out.
    PageControl1->updateGeometry();

    show_kind_status();
    // apply_chart_set and load_tdsh_control come with the chart look and the fix/kill control file.
    work_dm->last();
    work_dm->move_by(-12);
    if (screen_width < 1024)
        show_message("请将分辨率调至1024*768以上，否则某些页面不能完全显示");
    // load_sys_zb_collect and load_self_zb_collect come with the indicator sets.
    broadcast_message(WM_KIND_CHANGED);
    broadcast_message(WM_DATA_CHANGED);
    broadcast_message(WM_SYSZB_CHANGED);
    n_zhglClick();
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
    // A save that fails keeps the program open with everything in memory, so the user loses
    // nothing and can close again.
    try {
        if (raw_dm->is_empty())
            append_placeholder_row(*raw_dm, cp_main_count);
        raw_dm->save_to_file();
        // Tf_main.save_tdsh_control comes with the fix/kill control file.
        save_datainfo();
        // save_predict_xml and save_zhgl_xml come with the scheme and plan files,
        // save_ssjh_gs_library with the plan formula library, save_alarm_set and
        // save_alarm_calc_xml with the alarms, save_self_zb_collect with the indicator sets and
        // save_vergrid with the chart-class files.
    } catch (const std::exception& e) {
        show_wait_box(QString());
        show_error_box(QString::fromStdString(e.what()));
        CanClose = false;
        return;
    }
    // The indicator sets of zb_collect are released here with the indicator sets.
    property_wh.clear();
    property_sx.clear();
    // Tf_zh.save_cond_file (app_dir + "exitset.zh") comes with the combination workbench's conditions.
    for (int k = 0; k <= 4; ++k) {
        std::string undo_file = app_dir + "hfset" + std::to_string(k) + ".zh";
        if (file_exists(undo_file))
            std::remove(undo_file.c_str());
    }
    free_pictures();
    if (f_zh)
        free_module_forms();
    // mlszh_fa_list, alarm_infos, zhgl_gs_library and alarm_calc are released here with their Parts.
    terminate_application();
}

void Tf_main::free_module_forms() {
    delete f_zbpx;
    delete f_fxd; // and the viewer docked in it
    delete f_moredb;
    delete f_tjq;
    delete f_zh;
    delete f_tdsh;
    delete f_set;
    delete f_predict;
    delete f_zhgl;
    delete f_vedio;
}

void Tf_main::terminate_application() {
    show_wait_box(QString());
    QCoreApplication::quit();
}
