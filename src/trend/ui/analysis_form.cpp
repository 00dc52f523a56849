// A step that waits for a feature not built yet is marked LATER(<feature>) where it belongs.
#include "trend/ui/analysis_form.h"

#include <QApplication>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cstdlib>

#include "core/globals.h"
#include "core/paint/grid.h"
#include "core/zb_collect.h"
#include "formula/indicators/zb_groups.h"
#include "formula/interpreter/indicator_analysis.h"
#include "trend/ui/chart_tree_panel.h"
#include "trend/ui/fbd_page.h"
#include "trend/ui/hns_view.h"
#include "trend/ui/omission_views.h"
#include "trend/ui/ver_zsd_page.h"
#include "trend/ui/zbzhfx_page.h"
#include "trend/ui/zbzhxt_page.h"
#include "trend/ui/zbzs_page.h"
#include "trend/ui/zhxtdb_page.h"
#include "widgets/after_paint.h"
#include "widgets/indicator_dialogs.h"
#include "widgets/module_services.h"
#include "widgets/shell_state.h"

module_variable<Tf_fxd> f_fxd;

Tf_fxd::Tf_fxd(QWidget* parent)
    : module_form(QStringLiteral("f_fxd"), QStringLiteral("走势分析"), parent), services(&::services()) {
    set_handled_messages({WM_DATA_CHANGED, WM_KIND_CHANGED, WM_SYSZB_CHANGED, WM_SELFZB_CHANGED});
    pc_redfxd = new page_host(QStringLiteral("pc_redfxd"), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pc_redfxd);
    auto tab = [this](const char* name, const char* caption) { return new_page(pc_redfxd, name, caption); };
    ts_zbzs = tab("ts_zbzs", "指标走势");
    ts_ver_zsd = tab("ts_ver_zsd", "纵向走势");
    ts_zbpxz = tab("ts_zbpxz", "指标剖析");
    ts_hns = tab("ts_hns", "行列式");
    ts_cgd = tab("ts_cgd", "常规数据表");
    ts_fbd = tab("ts_fbd", "分布图");
    ts_zhyltb = tab("ts_zhyltb", "遗漏图表");
    ts_ws_zqyltb = tab("ts_ws_zqyltb", "尾号遗漏图表");
    ts_extend = tab("ts_extend", "扩展系列一");
    ts_extend2 = tab("ts_extend2", "扩展系列二");
    ts_zbzhfx = tab("ts_zbzhfx", "指标组合");
    ts_zbzhxt = tab("ts_zbzhxt", "形态走势");
    ts_zhxtdb = tab("ts_zhxtdb", "形态图表");
    ts_dgqzylzs = tab("ts_dgqzylzs", "号码遗漏走势");
    // Reached only through the combination workbench's links, which make them the current page.
    for (fxd_page* hidden : {ts_zbzhfx, ts_zbzhxt, ts_zhxtdb})
        pc_redfxd->set_page_visible(hidden, false);

    build_zbzs_page();
    build_ver_zsd_page();
    build_zbpxz_page();
    build_hns_page();
    build_cgd_page();
    build_fbd_page();
    build_pattern_pages();
    build_extend_page();
    build_dgqzylzs_page();
    build_extend2_page();
    bind_page_hooks();
    p_yltb = new omission_views(*this);
    p_yltb->fbd_target = p_fbd_page;
    FormCreate();
    // Wheel events go to the widget under the pointer; the form sees them all on their way.
    qApp->installEventFilter(this);
}

Tf_fxd::~Tf_fxd() = default;

void fxd_page::page_shown() {
    // A copy: a handler may replace its own hook.
    if (const std::function<void()> run = show)
        run();
    if (inner)
        inner->show_current();
}

fxd_page* Tf_fxd::new_page(page_host* host, const char* name, const char* caption) {
    auto* tab = new fxd_page(QString::fromLatin1(name), QString::fromUtf8(caption));
    host->add_page(tab);
    return tab;
}

void Tf_fxd::show_page(const fxd_page* tab) {
    if (const std::function<void()> run = tab->show)
        run();
}

void Tf_fxd::bind_page_hooks() {
    ts_zbzs->show = [this] { p_zbzs_page->ts_zbzsShow(); };
    ts_zbzs->scroll = [this](int step) { p_zbzs_page->wheel_step(step); };
    ts_ver_zsd->show = [this] { p_ver_zsd_page->ts_ver_zsdShow(); };
    ts_ver_zsd->scroll = [this](int step) { p_ver_zsd_page->wheel_step(step); };
    ts_fbd->scroll = [this](int step) { p_fbd_page->scroll_step(step); };
    ts_zbpxz->show = [this] { ts_zbpxzShow(); };
    ts_hns->show = [this] { p_hns_view->ts_hnsShow(); };
    ts_hns_filter2->show = [this] { p_hns_view->ts_hns_filter2Show(); };
    ts_hns_filter3->show = [this] { p_hns_view->ts_hns_filter3Show(); };
    ts_zbzhfx->show = [this] { p_zbzhfx_page->ts_zbzhfxShow(); };
}

void Tf_fxd::FormCreate() {
    chart_crosshair_x = chart_crosshair_y = -1;
    tz_labels = default_tz_labels();
    fbd_grid = std::make_unique<t_s_grid>(83, 40);
    pc_hns->setCurrentWidget(ts_hns_oper);
    pc_redfxd->setCurrentWidget(ts_zbzs);
    dgqzylzs_pointer = -1;
    hns_size_rows = 6;
    hns_size_cols = 6;
}

void Tf_fxd::FormShow() {
    fill_tv_grid();
    marks.clear();
}

void Tf_fxd::showEvent(QShowEvent* event) {
    module_form::showEvent(event);
    // A spontaneous show is the window system's (the main window restored), not a docking.
    if (event->spontaneous())
        return;
    FormShow();
    pc_redfxd->show_current();
}

void Tf_fxd::redocked() {
    FormShow();
}

fxd_page* Tf_fxd::active_view() const {
    module_page* tab = pc_redfxd->current_page();
    return static_cast<fxd_page*>(tab == ts_cgd ? pc_sjb->current_page() : tab);
}

void Tf_fxd::fill_tv_grid() {
    p_ver_zsd_page->tree_panel->fill_tv_grid();
}

void Tf_fxd::fill_tv_zbpxz() {
    // Every system group, then every custom group.
    fill_indicator_tree(tv_zbpxz, zb_groups_for_choose_mode(0));
}

void Tf_fxd::wm_data_changed() {
    p_ver_zsd_page->fill_period_lists();
    p_zbzs_page->zbzs_chart.first_index = 0;
    if (!isVisible())
        return;
    if (pc_redfxd->currentWidget() == ts_zbzs)
        p_zbzs_page->b_zbzs_refreshClick();
    else
        show_page(active_view());
}

void Tf_fxd::wm_kind_changed() {
    // Picks of numbers of another kind mean nothing.
    marks.xhq_marks.cover(main_min, main_max);
    marks.xhq_marks.clear();
    if (main_count == 1)
        for (fxd_page* hidden : {ts_zbzhxt, ts_zbzhfx, ts_zhxtdb})
            pc_redfxd->set_page_visible(hidden, false);
    p_zhxtdb_page->kind_changed();
    p_zbzhxt_page->kind_changed();
    // The style lists of the pattern views for the current numbers per draw.
    p_zbzhfx_page->load_styles();
    const std::vector<std::string> styles = load_zbzhxt_styles(main_count);
    p_zbzhxt_page->set_styles(styles, 0);
    p_zhxtdb_page->set_styles(styles, 0);
}

void Tf_fxd::wm_syszb_changed() {
    if (!isVisible())
        return;
    p_zbzs_page->fill_tv_zbzs();
    fill_tv_zbpxz();
    fill_tv_grid();
    fxd_page* tab = active_view();
    if (tab == ts_zbzs || tab == ts_zbpxz || tab == ts_ver_zsd)
        show_page(tab);
}

void Tf_fxd::wm_selfzb_changed() {
    if (!isVisible())
        return;
    p_zbzs_page->fill_tv_zbzs();
    fill_tv_zbpxz();
    fxd_page* tab = active_view();
    if (tab == ts_zbzs || tab == ts_zbpxz)
        show_page(tab);
}

bool Tf_fxd::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        auto* wheel = static_cast<QWheelEvent*>(event);
        // Qt hands an event that a widget leaves to its parents, the first delivery spontaneous
        // and the others not; scroll areas pass the same event on to their scroll bars.
        const wheel_key key{wheel->timestamp(), wheel->globalPosition(), wheel->angleDelta()};
        if ((widget == this || isAncestorOf(widget)) && (wheel->spontaneous() || !(key == last_wheel))) {
            last_wheel = key;
            FormMouseWheel(wheel->angleDelta().y());
        }
    }
    // Counted, never consumed: the widget under the pointer still gets the event.
    return module_form::eventFilter(watched, event);
}

void Tf_fxd::FormMouseWheel(int angle_delta) {
    const int steps = wheel_notch_steps(angle_delta);
    const std::function<void(int)> scroll = static_cast<fxd_page*>(pc_redfxd->current_page())->scroll;
    if (!scroll)
        return;
    // The wheel turned up (a positive delta) goes back.
    for (int i = 0; i < std::abs(steps); ++i)
        scroll(steps > 0 ? -1 : 1);
}

void Tf_fxd::ts_zbpxzShow() {
    if (tv_zbpxz->topLevelItemCount() == 0)
        fill_tv_zbpxz();
    choose_first_zbpxz_node();
    // The viewer takes a while to fill over a long history: the page shows first.
    after_next_paint(tv_zbpxz->viewport(), [this] { tv_zbpxzClick(); });
}

bool Tf_fxd::choose_first_zbpxz_node() {
    if (tv_zbpxz->currentItem())
        return true;
    // The second node in tree order: the first indicator of the first group.
    QTreeWidgetItemIterator it(tv_zbpxz);
    if (!*it || !*++it)
        return false;
    tv_zbpxz->setCurrentItem(*it);
    return true;
}

void Tf_fxd::tv_zbpxzClick() {
    if (!choose_first_zbpxz_node())
        return;
    QTreeWidgetItem* node = tv_zbpxz->currentItem();
    const QString formula = node_code(node);
    if (formula.isEmpty())
        return;
    // Evaluated over every record before anything is written, so a formula that fails leaves the
    // column and the viewer as they were.
    const std::optional<value_range> range =
        analyse_indicator(formula.toStdString(), "", "", DOCKED_VIEWER_COLUMN);
    if (!range)
        return;
    services->show_docked_viewer(*range, node->text(0), node->text(0));
}

void Tf_fxd::tv_zbpxz_selection_changed() {
    b_zbpxz_filter->setEnabled(!node_code(tv_zbpxz->currentItem()).isEmpty());
}

void Tf_fxd::b_zbpxz_filterClick() {
    QTreeWidgetItem* node = tv_zbpxz->currentItem();
    const std::string formula = node_code(node).toStdString();
    if (formula.empty())
        return;
    const std::string name = node->text(0).toStdString();
    if (is_main_area_zb(formula))
        services->addforselfzb(formula, name);
    else
        services->addforfqselfzb(formula, name);
}
