/*
 * Builds the shell window and leads menu items and tab clicks to the module forms. Both end in
 * open_module, which fetches the form, docks it into the client panel and selects the matching
 * tab; tab_sync keeps that selection from opening the module a second time. The module table ties
 * actions, tabs and forms together, and its order is also the tab order. Change messages go to the
 * window first and then to the module forms that already exist. The constructor builds the menus
 * and the client area before FormCreate runs, and the destructor clears global hooks.
 */
#include "app/main_window.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QResizeEvent>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/application.h"
#include "app/module_table.h"
#include "app/program_services.h"
#include "core/draw/prediction_row.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/text/atomic_file.h"
#include "core/ui/history_editor.h"
#include "predict/ui/recommend_form.h"
#include "trend/ui/analysis_form.h"
#include "viewer/ui/frequency_counter_form.h"
#include "widgets/analysis_link.h"
#include "widgets/module_form.h"
#include "widgets/shell_open.h"
#include "widgets/shell_state.h"
#include "widgets/sound.h"

// A QPointer turns null by itself when the window is destroyed, so the destructor does not reset
// it.
QPointer<Tf_main> f_main;

namespace {
const char* const click_sound = "sound/mousedown.wav";
} // namespace

module_panel::module_panel(QWidget* parent) : QWidget(parent) {}

void module_panel::dock(QWidget* form) {
    // Forms deleted since the last call have left null entries; dropping them keeps the list from
    // growing.
    docked.removeAll(nullptr);
    // Reparenting hides a widget in Qt, so it is done only for a form that comes from elsewhere,
    // and the show further down makes the form visible again.
    if (form->parentWidget() != this)
        form->setParent(this);
    if (!docked.contains(form))
        docked.append(form);
    form->setGeometry(rect());
    form->show();
    form->raise();
    // The front form is the last of the list.
    docked.removeAll(form);
    docked.append(form);
}

// Searches from the end, where dock puts the newest form, and skips deleted ones. With A, B and C
// docked in that order and C deleted since, the result is B; with no living form it is null.
QWidget* module_panel::front() const {
    for (auto it = docked.crbegin(); it != docked.crend(); ++it)
        if (*it)
            return *it;
    return nullptr;
}

// The form must not be null, because the entry of a deleted form compares equal to null.
bool module_panel::is_docked(const QWidget* form) const {
    for (const auto& f : docked)
        if (f == form)
            return true;
    return false;
}

// Forms lying behind the front one are resized too, so they already fit when they are raised.
void module_panel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    for (const auto& form : docked)
        if (form)
            form->setGeometry(rect());
}

Tf_main::Tf_main(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("f_main"));
    setWindowTitle(QStringLiteral("北京快乐8分析工作台"));
    resize(1024, 700);
    set_handled_messages({WM_DATA_CHANGED, WM_KIND_CHANGED, WM_SYSZB_CHANGED, WM_NEW_DRAW});
    // The action pointers have no value before build_menus fills them, so nothing may touch an
    // action ahead of this call. The same holds for the tab row, the panel and the labels until
    // build_client_area has run.
    build_menus();
    build_client_area();
    connect_data_menu();
    connect_condition_search();
    create_alarm_timer();
    // Set before FormCreate, so that code called from there already finds the window through the
    // global.
    f_main = this;
    set_change_broadcaster(this);
    install_services(&program_services());
    // The workbench's links bring comprehensive analysis up on one of its pages.
    set_analysis_page_action([this](const QString& page) {
        // The page is looked up by object name. If there is no form or no such page, the module is
        // still opened below, without a page being chosen.
        if (f_fxd)
            if (auto* tab = f_fxd->pc_redfxd->findChild<QWidget*>(page))
                f_fxd->pc_redfxd->setCurrentWidget(tab);
        // Triggering the action takes the same path as a click in the menu, and does nothing while
        // the action is disabled.
        n_fxd->trigger();
    });
    FormCreate();
}

// These hooks are global and outlive the window. The broadcaster is this object and the page
// action captures it, so leaving either in place would let a later caller reach a destroyed
// window.
Tf_main::~Tf_main() {
    forget_module_makers();
    set_change_broadcaster(nullptr);
    set_analysis_page_action(nullptr);
    restart_new_draw_watch = nullptr;
    fetch_online_notice_now = nullptr;
}

void Tf_main::build_menus() {
    // The action is passed by reference, so one call both adds the entry and fills the member.
    // Items that are not shown are created as well, which keeps the connections below valid for
    // them.
    auto item = [this](QMenu* menu, QAction*& action, const char* name, const QString& caption, bool shown) {
        action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        action->setVisible(shown);
        // Enabled where the action exists; module items are enabled once the modules exist.
        action->setEnabled(false);
    };
    auto separator = [](QMenu* menu, const char* name, bool shown) {
        QAction* s = menu->addSeparator();
        s->setObjectName(QString::fromLatin1(name));
        s->setVisible(shown);
    };

    menu_modules = menuBar()->addMenu(QStringLiteral("功能组件"));
    menu_modules->setObjectName(QStringLiteral("menu_modules"));
    item(menu_modules, n_zh, "n_zh", QStringLiteral("超强组号"), true);
    separator(menu_modules, "N4", true);
    item(menu_modules, n_fxd, "n_fxd", QStringLiteral("综合分析"), true);
    item(menu_modules, n_moredb, "n_moredb", QStringLiteral("更多图表"), true);
    item(menu_modules, n_tjq, "n_tjq", QStringLiteral("统计区"), true);
    separator(menu_modules, "N6", true);
    item(menu_modules, n_tdsh, "n_tdsh", QStringLiteral("定胆杀号"), true);
    item(menu_modules, n_sjbh, "n_sjbh", QStringLiteral("数据变换荐杀"), true);
    item(menu_modules, n_zntj, "n_zntj", QStringLiteral("智能推荐"), true);
    separator(menu_modules, "N11", true);
    item(menu_modules, n_predict, "n_predict", QStringLiteral("预测集锦"), true);
    item(menu_modules, n_zhgl, "n_zhgl", QStringLiteral("追号攻略"), true);
    separator(menu_modules, "N10", true);
    item(menu_modules, n_jzcondsearch, "n_jzcondsearch", QStringLiteral("极限条件搜索"), false);
    item(menu_modules, n_vedio, "n_vedio", QStringLiteral("开奖视频"), false);

    menu_data = menuBar()->addMenu(QStringLiteral("数据维护"));
    menu_data->setObjectName(QStringLiteral("menu_data"));
    item(menu_data, n_cpstyle, "n_cpstyle", QStringLiteral("彩种选择"), true);
    item(menu_data, n_playway, "n_playway", QStringLiteral("old玩法设置"), false);
    item(menu_data, n_playsel, "n_playsel", QStringLiteral("玩法设置"), true);
    separator(menu_data, "N17", true);
    item(menu_data, n_gxsjq, "n_gxsjq", QStringLiteral("数据更新"), true);
    separator(menu_data, "N5", true);
    item(menu_data, n_set, "n_set", QStringLiteral("设置"), true);
    item(menu_data, n_zbpx, "n_zbpx", QStringLiteral("指标管理"), true);
    separator(menu_data, "N13", true);
    item(menu_data, n_gqcl, "n_gqcl", QStringLiteral("隔期处理"), true);
    item(menu_data, n_perm_style, "n_perm_style", QStringLiteral("排列方式"), true);
    separator(menu_data, "N3", true);
    item(menu_data, n_saveset, "n_saveset", QStringLiteral("保存用户配置"), true);
    item(menu_data, n_loadset, "n_loadset", QStringLiteral("载入用户配置"), true);

    menu_tools = menuBar()->addMenu(QStringLiteral("工具"));
    menu_tools->setObjectName(QStringLiteral("menu_tools"));
    item(menu_tools, n_jsq, "n_jsq", QStringLiteral("计算器"), true);
    item(menu_tools, n_jsb, "n_jsb", QStringLiteral("记事本"), true);
    separator(menu_tools, "N8", true);
    item(menu_tools, n_pltjq, "n_pltjq", QStringLiteral("频率统计器"), true);
    separator(menu_tools, "N12", true);
    item(menu_tools, n_ggroll, "n_ggroll", QStringLiteral("允许广告滚动"), true);
    n_ggroll->setCheckable(true);
    n_ggroll->setChecked(true);
    separator(menu_tools, "N14", true);
    item(menu_tools, n_changeskin, "n_changeskin", QStringLiteral("改变皮肤"), true);
    item(menu_tools, N16, "N16", QStringLiteral("载入皮肤"), false);
    separator(menu_tools, "N15", true);
    item(menu_tools, n_forbiddenskin, "n_forbiddenskin", QStringLiteral("精简版皮肤"), true);

    menu_help = menuBar()->addMenu(QStringLiteral("帮助"));
    menu_help->setObjectName(QStringLiteral("menu_help"));
    item(menu_help, n_help, "n_help", QStringLiteral("帮助主题"), true);

    // This popup belongs to the window for its lifetime but is not part of the menu bar.
    pm_cpdatainfo = new QMenu(this);
    pm_cpdatainfo->setObjectName(QStringLiteral("pm_cpdatainfo"));
    item(pm_cpdatainfo, n_cpdatainfo_cpstyle, "n_cpdatainfo_cpstyle", QStringLiteral("彩种选择"), true);
    item(pm_cpdatainfo, n_cpdatainfo_playway, "n_cpdatainfo_playway", QStringLiteral("玩法设置"), true);
    item(pm_cpdatainfo, n_cpdatainfo_gqcl, "n_cpdatainfo_gqcl", QStringLiteral("隔期处理"), true);
    item(pm_cpdatainfo, n_cpdatainfo_perm, "n_cpdatainfo_perm", QStringLiteral("排列方式"), true);
    item(pm_cpdatainfo, n_cpdatainfo_sjbh, "n_cpdatainfo_sjbh", QStringLiteral("数据变换"), false);

    // Each entry names its action by a pointer to member, so the items must exist by now. The
    // lambda keeps a reference to the entry, so the table must outlive the window and must not be
    // a temporary.
    for (const module_entry& module : module_table())
        connect(this->*module.item, &QAction::triggered, this, [this, &module] { open_module(module); });
    connect(n_jsq, &QAction::triggered, this, &Tf_main::n_jsqClick);
    connect(n_zntj, &QAction::triggered, this, &Tf_main::n_zntjClick);
    connect(n_jsb, &QAction::triggered, this, &Tf_main::n_jsbClick);
    connect(n_help, &QAction::triggered, this, &Tf_main::n_helpClick);
    connect(n_changeskin, &QAction::triggered, this, &Tf_main::n_changeskinClick);
    connect(n_forbiddenskin, &QAction::triggered, this, &Tf_main::n_forbiddenskinClick);
    connect(N16, &QAction::triggered, this, &Tf_main::N16Click);
    connect(n_saveset, &QAction::triggered, this, &Tf_main::n_savesetClick);
    connect(n_loadset, &QAction::triggered, this, &Tf_main::n_loadsetClick);
    // The frequency counter is a window of its own: shown without waiting.
    connect(n_pltjq, &QAction::triggered, this, [] {
        if (!f_hmtj)
            return;
        // For a counter that is already open, show changes nothing, and the next two calls bring
        // it forward.
        f_hmtj->show();
        f_hmtj->raise();
        f_hmtj->activateWindow();
    });
    // The tools, the skins and help act without the modules.
    for (QAction* a : {n_jsq, n_jsb, n_pltjq, n_help, n_changeskin, n_forbiddenskin, N16})
        a->setEnabled(true);
}

void Tf_main::build_client_area() {
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("client"));
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    PageControl1 = new QTabBar(central);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setDrawBase(false);
    PageControl1->setExpanding(false);
    PageControl1->setStyleSheet(QStringLiteral(
        "QTabBar::tab { height: 20px; padding: 0 12px; margin: 1px 1px 1px 0; border: 1px solid #9a9a9a;"
        " border-radius: 2px; background: #ededed; }"
        "QTabBar::tab:selected { background: #cfe0f3; border-color: #3a6ea5; }"
        "QTabBar::tab:hover { background: #e0ebf7; }"));
    // The first addTab makes that tab current and emits currentChanged. This flag, and the
    // connection made only after the loop, keep that from opening a module while the window is
    // being built.
    tab_sync = true;
    for (const module_entry& module : module_table()) {
        int index = PageControl1->addTab(QString::fromUtf8(module.caption));
        PageControl1->setTabData(index, QString::fromLatin1(module.tab_name));
        // A hidden tab keeps its index, so tab index and table index agree whichever tabs are
        // visible.
        PageControl1->setTabVisible(index, false);
    }
    tab_sync = false;
    connect(PageControl1, &QTabBar::currentChanged, this, &Tf_main::pagecontrol1Change);
    layout->addWidget(PageControl1);

    Panel1 = new module_panel(central);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    // The stretch gives the panel the height that the tab row and the notice strip leave over.
    layout->addWidget(Panel1, 1);

    p_ad = new QWidget(central);
    p_ad->setObjectName(QStringLiteral("p_ad"));
    p_ad->setFixedHeight(22);
    // The layout installs itself on p_ad through its parent argument; place_status_labels fetches
    // it from there.
    new QVBoxLayout(p_ad);
    p_ad->layout()->setContentsMargins(4, 0, 4, 0);
    layout->addWidget(p_ad);
    setCentralWidget(central);

    StatusBar2 = new QStatusBar(this);
    StatusBar2->setObjectName(QStringLiteral("StatusBar2"));
    setStatusBar(StatusBar2);

    // Laid out on the form, moved into the notice strip and the status bar when it is shown.
    auto make_label = [this](const char* name) {
        auto* label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(name));
        // A visible child outside a layout would be drawn in the window's top left corner.
        label->hide();
        return label;
    };
    l_status_info1 = make_label("l_status_info1");
    l_status2_info1 = make_label("l_status2_info1");
    l_status2_info2 = make_label("l_status2_info2");
}

// Needs the labels and both containers from build_client_area. addWidget moves a label to its new
// parent, and style ends with show because the labels were hidden when they were made. The two
// labels in the status bar have equal stretch and share its width.
void Tf_main::place_status_labels() {
    auto style = [](QLabel* label, const QColor& colour) {
        QFont font = label->font();
        font.setBold(true);
        font.setUnderline(true);
        label->setFont(font);
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, colour);
        label->setPalette(pal);
        label->show();
    };
    p_ad->layout()->addWidget(l_status_info1);
    style(l_status_info1, Qt::blue);
    StatusBar2->addWidget(l_status2_info1, 1);
    style(l_status2_info1, Qt::blue);
    StatusBar2->addWidget(l_status2_info2, 1);
    style(l_status2_info2, QColor(128, 0, 0));
}

// A null target is normal here, since a module that has not been made yet has no receiver. Only
// exceptions derived from std::exception are stopped; another kind would end the whole broadcast.
void Tf_main::send_to(change_receiver* target, int msg) {
    if (!target)
        return;
    try {
        target->deliver(msg);
    } catch (const std::exception& e) {
        show_error_box(QString::fromStdString(e.what()));
    }
}

void Tf_main::broadcast_message(int msg) {
    // The window's own handler finishes before the first module form is told.
    send_to(this, msg);
    // A module not made yet hears the start's messages when it is made.
    for (const module_entry* module : broadcast_order())
        send_to(module->form->existing(), msg);
}

// Unlike broadcast_message, this does not deliver to the window itself.
void Tf_main::broadcast_to_charts(int msg) {
    for (const module_entry* module : broadcast_order())
        if (module->chart)
            send_to(module->form->existing(), msg);
}

void Tf_main::wm_kind_changed() {}

void Tf_main::wm_syszb_changed() {}

// setCurrentIndex emits currentChanged before it returns, so the flag has to be set around it;
// otherwise pagecontrol1Change would call open_module again from inside open_module. The first
// matching tab wins, and an unknown caption changes nothing.
void Tf_main::activate_tab(const QString& caption) {
    for (int i = 0; i < PageControl1->count(); ++i) {
        if (PageControl1->tabText(i) == caption) {
            tab_sync = true;
            PageControl1->setCurrentIndex(i);
            tab_sync = false;
            return;
        }
    }
}

// Qt passes -1 when no tab is current, and the upper bound keeps the lookup inside the table.
void Tf_main::pagecontrol1Change(int index) {
    // The tabs were added in the order of the module table.
    if (tab_sync || index < 0 || index >= int(module_table().size()))
        return;
    open_module(module_table()[index]);
}

void Tf_main::open_module(const module_entry& module) {
    // get is used here and not existing, because opening a module is the moment its form may be
    // made. A null result leaves the panel, the tabs and the working table as they were.
    module_form* form = module.form->get();
    if (!form)
        return;
    // Both flags of the entry are served before docking, so the form comes up after the history
    // dialog has closed and the prediction row has left the working table.
    if (module.closes_history_dialog && f_gxsjq && f_gxsjq->isVisible())
        f_gxsjq->close();
    if (module.removes_prediction_row)
        remove_prediction_row(*work_dm);
    // Read before dock, which shows the form and would make a newly opened one look as if it had
    // been visible before. A form lying behind others counts as visible too; show has no effect on
    // it, so redocked tells it that it was brought forward.
    const bool showing = form->isVisible();
    Panel1->dock(form);
    if (showing)
        form->redocked();
    // The skin lies on the whole application, so the docked form already shows it.
    activate_tab(QString::fromUtf8(module.caption));
    play_sound(click_sound);
}

// The form is run directly: this handler docks nothing into Panel1 and selects no tab.
void Tf_main::n_zntjClick() {
    play_sound(click_sound);
    f_zntj.made().run();
}

void Tf_main::n_jsqClick() {
    play_sound(click_sound);
    if (!open_calculator())
        show_message("没有找到计算器程序，请先安装一个计算器（如 gnome-calculator 或 kcalc）。");
}

void Tf_main::n_jsbClick() {
    play_sound(click_sound);
    if (!open_notepad())
        show_message("没有找到文本编辑器，请先安装一个文本编辑器（如 gedit 或 mousepad）。");
}

void Tf_main::n_helpClick() {
    play_sound(click_sound);
    // The name is appended without a separator, so app_dir must end with one.
    const std::string help = app_dir + "help.htm";
    // A lost file and a missing viewer are told apart, so the message names the actual cause.
    if (!file_exists(help))
        show_message("帮助文件丢失：" + help);
    else if (!open_document(QString::fromStdString(help)))
        show_message("没有可以打开帮助文件 " + help + " 的程序。");
}
