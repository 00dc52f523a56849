// The main window: hosts the module forms, routes the menus and the tab row, and keeps every
// module in step with the change broadcasts. Its creation loads the program's state, its first
// showing creates the modules, and closing it saves everything.
#pragma once

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>

#include "core/shell/notice_scroller.h"
#include "widgets/change_messages.h"

class QAction;
class QLabel;
class QMenu;
class QStatusBar;
class QTabBar;
class QTimer;
struct module_entry;
class new_draw_watcher;
class tf_inform;

// The borderless client panel that the module forms are docked into. Every docked form fills
// it; the one docked last lies in front and the others stay docked behind it.
class module_panel : public QWidget {
    Q_OBJECT
public:
    explicit module_panel(QWidget* parent = nullptr);
    void dock(QWidget* form);
    QWidget* front() const;
    bool is_docked(const QWidget* form) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QList<QPointer<QWidget>> docked;
};

class Tf_main : public QMainWindow, public change_receiver, public change_broadcaster {
    Q_OBJECT
public:
    // Builds the window's components and runs FormCreate.
    explicit Tf_main(QWidget* parent = nullptr);
    ~Tf_main() override;

    // Sends msg to every form in the fixed order; each handler has finished when this returns.
    // An error in one handler is reported and the others still receive the message.
    void broadcast_message(int msg) override;
    // Sends msg to the chart modules only, in the same order.
    void broadcast_to_charts(int msg) override;
    // Selects the tab whose caption is exactly caption; its visibility is not changed.
    void activate_tab(const QString& caption);
    // Styles the registered trend and viewer charts with the stored chart look.
    void apply_chart_set();

    std::string receiver_name() const override { return "f_main"; }

    QMenu* menu_modules; // "功能组件"
    QMenu* menu_data;    // "数据维护"
    QMenu* menu_tools;   // "工具"
    QMenu* menu_help;

    QAction* n_zh;
    QAction* n_fxd;
    QAction* n_moredb;
    QAction* n_tjq;
    QAction* n_tdsh;
    QAction* n_sjbh;
    QAction* n_zntj;
    QAction* n_predict;
    QAction* n_zhgl;
    QAction* n_jzcondsearch;
    QAction* n_vedio;
    QAction* n_cpstyle;
    QAction* n_playway;
    QAction* n_playsel;
    QAction* n_gxsjq;
    QAction* n_set;
    QAction* n_zbpx;
    QAction* n_gqcl;
    QAction* n_perm_style;
    QAction* n_saveset;
    QAction* n_loadset;
    QAction* n_jsq;
    QAction* n_jsb;
    QAction* n_pltjq;
    QAction* n_ggroll;
    QAction* n_changeskin;
    QAction* N16;
    QAction* n_forbiddenskin;
    QAction* n_help;

    QMenu* pm_cpdatainfo;
    QAction* n_cpdatainfo_cpstyle;
    QAction* n_cpdatainfo_playway;
    QAction* n_cpdatainfo_gqcl;
    QAction* n_cpdatainfo_perm;
    QAction* n_cpdatainfo_sjbh;

    // The tab row: one tab per module, in the order of the module table.
    QTabBar* PageControl1;
    module_panel* Panel1;

    QWidget* p_ad;
    QLabel* l_status_info1;
    QStatusBar* StatusBar2;
    QLabel* l_status2_info1;
    QLabel* l_status2_info2;

    // Status lines, notice scroller, quick update and the new-draw watcher (status_lines.cpp,
    // draw_watch.cpp).
    QLabel* l_status_info2 = nullptr;
    QTimer* Timer1 = nullptr;      // the notice scroller
    QTimer* timer_dirup = nullptr; // the new-draw check
    new_draw_watcher* watcher = nullptr;
    tf_inform* f_inform = nullptr;
    void show_kind_status();
    void quick_update();
    void timer_dirupTimer();

public slots:
    void n_jsqClick();
    void n_zntjClick();
    void n_jsbClick();
    void n_helpClick();
    void n_changeskinClick();
    void n_forbiddenskinClick();
    void N16Click();
    // Pack the save folder into a user-configuration file, and restore one (main_window_config.cpp).
    void n_savesetClick();
    void n_loadsetClick();
    void pagecontrol1Change(int index);
    // The play, kind and draw-history handlers (main_window_play.cpp).
    void n_playselClick();
    void n_playwayClick();
    void n_perm_styleClick();
    void n_gqclClick();
    void n_sjbhClick();
    void n_cpstyleClick();
    void n_gxsjqClick();
    // 极限条件搜索 (main_window_search.cpp).
    void n_jzcondsearchClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    void FormCreate();
    void FormShow();
    void FormCloseQuery(bool& CanClose);

    void wm_data_changed() override;
    void wm_kind_changed() override;
    void wm_syszb_changed() override;
    void wm_new_draw() override;

public:
    // The modules' files the main window reads and writes for them (main_window_files.cpp).
    void load_alarm_set(const std::string& path);
    void save_alarm_set(const std::string& path);
    void create_alarm_calc_xml();
    void load_alarm_calc_xml();
    void save_alarm_calc_xml();
    void create_predict_xml(const std::string& path);
    void load_predict_xml(const std::string& path);
    void save_predict_xml(const std::string& path);
    void clone_predict_schemes(const std::string& path);
    void create_zhgl_xml();
    void load_zhgl_xml();
    void save_zhgl_xml();
    void create_vergrid_xml(const std::string& path);
    void load_vergrid_file(const std::string& path);
    void save_vergrid_file(const std::string& path);
    void export_vergrid_class(const std::string& path, int class_index);
    void import_vergrid_class(const std::string& path);
    void load_vergrid();
    void save_vergrid();
    // The fix/kill workbench's 23 choosers and save/control.ini.
    void load_tdsh_control();
    void save_tdsh_control();

    // The two halves of a play change: the layout's files saved before the dialog, and the
    // rebuild after it with store_settings storing the new choice.
    // then runs while the wait box still shows.
    void save_before_play_change(const std::function<void()>& then = {});
    void reload_after_play_change(const std::function<void()>& store_settings);
    // Loads the current kind's history and files, rebuilds and tells every module.
    void reload_current_kind();
    // The area captions of the current kind and the masks and labels of the row-edit dialog.
    void apply_kind_captions();
    // The formula alarms (main_window_alarms.cpp): one evaluation into the history ring and the
    // alarm window, and the one-shot timer that shows the window after the configured delay.
    void calc_alarms();
    // Arms Timer_alarm with i_alarm_delay; a countdown that runs with the same delay goes on.
    void arm_alarm_timer();
    QTimer* Timer_alarm;

public slots:
    void Timer_alarmTimer();

private:
    void build_menus();
    void connect_data_menu();
    void connect_condition_search();
    void build_client_area();
    void create_alarm_timer();
    void place_status_labels();
    // Lets the module forms be made on first use, each by make_module_form.
    void create_module_forms();
    void make_module_form(const module_entry& module);
    void forget_module_makers();
    void free_module_forms();
    // The fix/kill choices read at start before its form was made, applied when it is made.
    void apply_waiting_tdsh_control();
    // Docks the module's form into Panel1, brings it to the front and selects its tab.
    void open_module(const module_entry& module);
    void terminate_application();
    void send_to(change_receiver* target, int msg);
    void create_status_lines();
    void create_draw_watcher();
    void start_draw_watcher();
    void Timer1Timer();
    void StatusBar2Resize();
    void p_adResize();
    void place_marquee();
    bool take_reported_draw(const std::string& text, int32_t kind_index);

    std::unique_ptr<notice_scroller> scroller;

    bool shown_once = false;
    // How far the first showing has come, for a module made later.
    enum start_step { start_begun, start_chart_look, start_announced };
    start_step start_step_done = start_begun;
    // Set while the program itself changes the tab row, so only the user's changes open modules.
    bool tab_sync = false;
};

extern QPointer<Tf_main> f_main;
