// A step that waits for a feature not built yet is marked LATER(<feature>) where it belongs.
#include "trend/ui/analysis_form.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cstdlib>

#include "core/errors.h"
#include "core/globals.h"
#include "core/paint/grid.h"
#include "core/text/number_text.h"
#include "core/zb_collect.h"
#include "formula/indicators/zb_groups.h"
#include "formula/interpreter/indicator_analysis.h"
#include "trend/ui/chart_tree_panel.h"
#include "trend/ui/hns_view.h"
#include "trend/ui/omission_views.h"
#include "trend/ui/ver_zsd_page.h"
#include "trend/ui/zbzhfx_page.h"
#include "trend/ui/zbzhxt_page.h"
#include "trend/ui/zbzs_page.h"
#include "widgets/after_paint.h"
#include "widgets/combo_items.h"
#include "widgets/indicator_dialogs.h"
#include "widgets/module_services.h"
#include "widgets/shell_state.h"

module_variable<Tf_fxd> f_fxd;

namespace {
QStringList number_texts(int first, int last, bool two_digits) {
    QStringList texts;
    for (int i = first; i <= last; ++i)
        texts << (two_digits ? QString::fromStdString(format_two_digits(i)) : QString::number(i));
    return texts;
}

void step_bar(QScrollBar* bar, int step) {
    bar->setValue(bar->value() + step);
}

// Every system group, then every custom group.
void fill_zb_tree(QTreeWidget* tree) {
    fill_indicator_tree(tree, zb_groups_for_choose_mode(0));
}
} // namespace

Tf_fxd::Tf_fxd(QWidget* parent)
    : module_form(QStringLiteral("f_fxd"), QStringLiteral("走势分析"), parent), services(&::services()) {
    set_handled_messages({WM_DATA_CHANGED, WM_KIND_CHANGED, WM_SYSZB_CHANGED, WM_SELFZB_CHANGED});
    pc_redfxd = new QTabWidget(this);
    pc_redfxd->setObjectName(QStringLiteral("pc_redfxd"));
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
    for (QWidget* hidden : {ts_zbzhfx, ts_zbzhxt, ts_zhxtdb})
        pc_redfxd->setTabVisible(pc_redfxd->indexOf(hidden), false);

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
    fill_page_table();
    p_yltb = new omission_views(*this);
    FormCreate();

    for (QTabWidget* control : {pc_redfxd, pc_hns, pc_sjb})
        connect(control, &QTabWidget::currentChanged, this, [this, control] { page_chosen(control); });
    // Wheel events go to the widget under the pointer; the form sees them all on their way.
    qApp->installEventFilter(this);
}

Tf_fxd::~Tf_fxd() = default;

QWidget* Tf_fxd::new_page(QTabWidget* control, const char* name, const char* caption) {
    auto* tab = new QWidget;
    tab->setObjectName(QString::fromLatin1(name));
    control->addTab(tab, QString::fromUtf8(caption));
    pages.push_back({tab, {}, {}});
    return tab;
}

fxd_page& Tf_fxd::page(const QWidget* tab) {
    for (fxd_page& p : pages)
        if (p.tab == tab)
            return p;
    throw range_error();
}

void Tf_fxd::show_page(const QWidget* tab) {
    // A copy: a handler may replace its own row.
    const std::function<void()> show = page(tab).show;
    if (show)
        show();
}

void Tf_fxd::fill_page_table() {
    page(ts_zbzs).show = [this] { p_zbzs_page->ts_zbzsShow(); };
    page(ts_zbzs).scroll = [this](int step) {
        if (!tv_zbzs->hasFocus())
            step_bar(sb_zbzs_h, step);
    };
    page(ts_ver_zsd).show = [this] { p_ver_zsd_page->ts_ver_zsdShow(); };
    page(ts_ver_zsd).scroll = [this](int step) {
        if (!p_ver_zsd->tv_grid->hasFocus())
            step_bar(sb_ver_zsd_v, step);
    };
    page(ts_fbd).scroll = [this](int step) { step_bar(sb_fbd_v, step); };
    page(ts_zbpxz).show = [this] { ts_zbpxzShow(); };
    page(ts_hns).show = [this] { p_hns_view->ts_hnsShow(); };
    page(ts_hns_filter2).show = [this] { p_hns_view->ts_hns_filter2Show(); };
    page(ts_hns_filter3).show = [this] { p_hns_view->ts_hns_filter3Show(); };
    page(ts_zbzhfx).show = [this] { p_zbzhfx_page->ts_zbzhfxShow(); };
}

void Tf_fxd::FormCreate() {
    cb_dgqzylzs->addItems(number_texts(1, 80, true));
    cb_dgqzylzs->setCurrentText(QStringLiteral("01"));
    chart_crosshair_x = chart_crosshair_y = -1;
    const QStringList param_items = number_texts(0, 2000, false);
    for (QComboBox* box : cb_zbzh_param) {
        box->clear();
        box->addItems(param_items);
    }
    tz_labels = default_tz_labels();
    fill_combo_quietly(cb_sort, load_hns_sort_list(), 0);
    cb_zbzs_zjz->addItems(number_texts(1, 1000, false));
    cb_zbzs_zjz->setCurrentText(QStringLiteral("17"));
    cb_zbzs_tz->setCurrentIndex(0);
    cb_zbzs_showzbtz->setCurrentIndex(0);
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
    page_chosen(pc_redfxd);
}

void Tf_fxd::redocked() {
    FormShow();
}

QWidget* Tf_fxd::active_view() const {
    QWidget* tab = pc_redfxd->currentWidget();
    return tab == ts_cgd ? pc_sjb->currentWidget() : tab;
}

void Tf_fxd::page_chosen(QTabWidget* control) {
    if (!isVisible())
        return;
    QWidget* tab = pc_redfxd->currentWidget();
    if (control == pc_redfxd)
        show_page(tab);
    // An inner page shows with its tab.
    if ((control == pc_hns || control == pc_redfxd) && tab == ts_hns)
        show_page(pc_hns->currentWidget());
    if ((control == pc_sjb || control == pc_redfxd) && tab == ts_cgd)
        show_page(pc_sjb->currentWidget());
}

void Tf_fxd::fill_tv_grid() {
    p_ver_zsd->fill_tv_grid();
}

void Tf_fxd::fill_tv_zbzs() {
    fill_zb_tree(tv_zbzs);
}

void Tf_fxd::fill_tv_zbpxz() {
    fill_zb_tree(tv_zbpxz);
}

void Tf_fxd::wm_data_changed() {
    p_ver_zsd_page->fill_period_lists();
    p_zbzs_page->zbzs_chart.first_index = 0;
    if (!isVisible())
        return;
    if (pc_redfxd->currentWidget() == ts_zbzs)
        b_zbzs_refresh->click();
    else
        show_page(active_view());
}

void Tf_fxd::wm_kind_changed() {
    // Picks of numbers of another kind mean nothing.
    marks.xhq_marks.cover(main_min, main_max);
    marks.xhq_marks.clear();
    if (main_count == 1)
        for (QWidget* hidden : {ts_zbzhxt, ts_zbzhfx, ts_zhxtdb})
            pc_redfxd->setTabVisible(pc_redfxd->indexOf(hidden), false);
    // A kind change sets the pattern views' choice without running their click handlers.
    const QSignalBlocker b1(rb_zhxtdb_2zb), b2(rb_zbzhxt_2), b3(rb_zhxtdb_3zb), b4(rb_zbzhxt_3);
    if (main_count == 2) {
        rb_zhxtdb_2zb->setChecked(true);
        rb_zbzhxt_2->setChecked(true);
    } else if (main_count >= 3) {
        rb_zhxtdb_3zb->setChecked(true);
        rb_zbzhxt_3->setChecked(true);
    }
    if (main_count >= 2)
        p_zbzhxt_page->set_indicator_count(main_count == 2 ? 2 : 3);
    load_style_lists();
}

void Tf_fxd::load_style_lists() {
    const QSignalBlocker quiet(lb_zbzhfx_style);
    lb_zbzhfx_style->clear();
    for (const std::string& line : load_style_list(zbzhfx_style_path(main_count)))
        lb_zbzhfx_style->addItem(QString::fromStdString(line));
    lb_zbzhfx_style->setCurrentRow(lb_zbzhfx_style->count() > 0 ? 0 : -1);
    const std::vector<std::string> styles = load_zbzhxt_styles(main_count);
    for (QComboBox* box : {cb_zbzhxt_style, cb_zhxtdb_style})
        fill_combo_quietly(box, styles, 0);
}

void Tf_fxd::wm_syszb_changed() {
    if (!isVisible())
        return;
    fill_tv_zbzs();
    fill_tv_zbpxz();
    fill_tv_grid();
    QWidget* tab = pc_redfxd->currentWidget();
    if (tab == ts_zbzs || tab == ts_zbpxz || tab == ts_ver_zsd)
        show_page(tab);
}

void Tf_fxd::wm_selfzb_changed() {
    if (!isVisible())
        return;
    fill_tv_zbzs();
    fill_tv_zbpxz();
    QWidget* tab = pc_redfxd->currentWidget();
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
    const std::function<void(int)> scroll = page(pc_redfxd->currentWidget()).scroll;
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
