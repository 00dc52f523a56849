// The controls of the form's pages that the frame itself fills or reads; each view adds the rest
// of its page when it is built.
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "trend/ui/analysis_form.h"
#include "trend/ui/cgd_page.h"
#include "trend/ui/chart_tree_panel.h"
#include "trend/ui/extend2_page.h"
#include "trend/ui/fbd_page.h"
#include "trend/ui/hns_view.h"
#include "trend/ui/ver_zsd_page.h"
#include "trend/ui/zbzs_page.h"
#include "trend/ui/zbzhfx_page.h"
#include "widgets/named_widgets.h"

namespace {
QTreeWidget* indicator_tree(QWidget* parent, const char* name) {
    auto* tree = named<QTreeWidget>(parent, name);
    tree->setHeaderHidden(true);
    return tree;
}

// A panel that a view paints into.
QWidget* picture_panel(QWidget* parent, const char* name) {
    auto* panel = named<QWidget>(parent, name);
    panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return panel;
}

// The page's inner page control with its pages; fills pages in the order of captions.
QTabWidget* inner_pages(QWidget* tab, const char* name) {
    auto* control = named<QTabWidget>(tab, name);
    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(control);
    return control;
}
} // namespace

void Tf_fxd::build_zbzs_page() {
    p_zbzs_page = new zbzs_page(*this);
    tv_zbzs = p_zbzs_page->tv_zbzs;
    b_zbzs_refresh = p_zbzs_page->b_zbzs_refresh;
    cb_zbzs_showzbtz = p_zbzs_page->cb_zbzs_showzbtz;
    cb_zbzs_tz = p_zbzs_page->cb_zbzs_tz;
    cb_zbzs_zjz = p_zbzs_page->cb_zbzs_zjz;
    p_zbzs_main = p_zbzs_page->p_zbzs_main;
    sb_zbzs_h = p_zbzs_page->sb_zbzs_h;

    // Refilling the tree is what the button adds to showing the tab.
    connect(b_zbzs_refresh, &QPushButton::clicked, this, [this] {
        fill_tv_zbzs();
        show_page(ts_zbzs);
    });
}

void Tf_fxd::build_ver_zsd_page() {
    p_ver_zsd_page = new ver_zsd_page(ts_ver_zsd);
    p_ver_zsd_page->services = [this] { return services; };
    p_ver_zsd = p_ver_zsd_page->tree_panel;
    cb_ver_zsd_from = p_ver_zsd_page->cb_ver_zsd_from;
    cb_ver_zsd_to = p_ver_zsd_page->cb_ver_zsd_to;
    sb_ver_zsd_v = p_ver_zsd_page->sb_ver_zsd_v;
    auto* layout = new QVBoxLayout(ts_ver_zsd);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(p_ver_zsd_page);
}

void Tf_fxd::build_zbpxz_page() {
    auto* left = named<QWidget>(ts_zbpxz, "p_zbpxz_tree");
    tv_zbpxz = indicator_tree(left, "tv_zbpxz");
    b_zbpxz_filter = named<QPushButton>(left, "b_zbpxz_filter", QStringLiteral("设置过滤条件"));
    b_zbpxz_filter->setEnabled(false);
    auto* tree = new QVBoxLayout(left);
    tree->setContentsMargins(0, 0, 0, 0);
    tree->addWidget(tv_zbpxz, 1);
    tree->addWidget(b_zbpxz_filter);
    p_zbpxz = named<QWidget>(ts_zbpxz, "p_zbpxz");
    auto* viewer = new QVBoxLayout(p_zbpxz);
    viewer->setContentsMargins(0, 0, 0, 0);
    auto* splitter = new QSplitter(ts_zbpxz);
    splitter->addWidget(left);
    splitter->addWidget(p_zbpxz);
    splitter->setStretchFactor(1, 1);
    // The indicator names stay readable however wide the docked viewer wants to be.
    left->setMinimumWidth(160);
    splitter->setChildrenCollapsible(false);
    splitter->setSizes({200, 800});
    auto* layout = new QVBoxLayout(ts_zbpxz);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);

    connect(tv_zbpxz, &QTreeWidget::itemClicked, this, [this] { tv_zbpxzClick(); });
    connect(tv_zbpxz, &QTreeWidget::currentItemChanged, this, [this] { tv_zbpxz_selection_changed(); });
    connect(b_zbpxz_filter, &QPushButton::clicked, this, [this] { b_zbpxz_filterClick(); });
}

void Tf_fxd::build_hns_page() {
    pc_hns = inner_pages(ts_hns, "pc_hns");
    auto page = [this](const char* name, const char* caption) { return new_page(pc_hns, name, caption); };
    ts_hns_oper = page("ts_hns_oper", "行列式操作");
    ts_hns_filter1 = page("ts_hns_filter1", "行列式出号个数过滤设置");
    ts_hns_filter2 = page("ts_hns_filter2", "空行空列过滤设置");
    ts_hns_filter3 = page("ts_hns_filter3", "行列形态过滤设置");
    cb_sort = named<QComboBox>(ts_hns_oper, "cb_sort");
    p_hns_view = new hns_view(*this);
}

void Tf_fxd::build_cgd_page() {
    pc_sjb = inner_pages(ts_cgd, "pc_sjb");
    ts_sjb3 = new_page(pc_sjb, "ts_sjb3", "冷温热数据表");
    ts_sjb2 = new_page(pc_sjb, "ts_sjb2", "分区及余数比表");
    auto* grids = new cgd_page(ts_cgd, pc_sjb, ts_sjb3, ts_sjb2);
    page(ts_sjb3).show = [grids] { grids->fill_cgsjb3(); };
    page(ts_sjb2).show = [grids] { grids->fill_cgsjb2(); };
}

void Tf_fxd::build_fbd_page() {
    p_fbd_page = new fbd_page(*this, ts_fbd);
    p_fbd = p_fbd_page;
    sb_fbd_v = p_fbd_page->sb_fbd_v;
    fbd_target = p_fbd_page;
    auto* layout = new QVBoxLayout(ts_fbd);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(p_fbd_page);
    page(ts_fbd).show = [this] { p_fbd_page->ts_fbdShow(); };
}

void Tf_fxd::build_pattern_pages() {
    p_zbzhfx_page = new zbzhfx_page(*this);
    cb_zbzh_param = p_zbzhfx_page->cb_zbzh_param;
    lb_zbzhfx_style = p_zbzhfx_page->lb_zbzhfx_style;

    auto pattern_page = [](QWidget* tab, QRadioButton*& two, const char* two_name, QRadioButton*& three,
                           const char* three_name, QComboBox*& style, const char* style_name) {
        two = named<QRadioButton>(tab, two_name, QStringLiteral("两个指标组合"));
        three = named<QRadioButton>(tab, three_name, QStringLiteral("三个指标组合"));
        style = named<QComboBox>(tab, style_name);
        three->setChecked(true);
        auto* row = new QHBoxLayout;
        row->addWidget(two);
        row->addWidget(three);
        row->addWidget(style);
        row->addStretch(1);
        auto* layout = new QVBoxLayout(tab);
        layout->addLayout(row);
        layout->addStretch(1);
    };
    pattern_page(ts_zbzhxt, rb_zbzhxt_2, "rb_zbzhxt_2", rb_zbzhxt_3, "rb_zbzhxt_3", cb_zbzhxt_style,
                 "cb_zbzhxt_style");
    pattern_page(ts_zhxtdb, rb_zhxtdb_2zb, "rb_zhxtdb_2zb", rb_zhxtdb_3zb, "rb_zhxtdb_3zb", cb_zhxtdb_style,
                 "cb_zhxtdb_style");
}

void Tf_fxd::build_dgqzylzs_page() {
    cb_dgqzylzs = named<QComboBox>(ts_dgqzylzs, "cb_dgqzylzs");
    cb_dgqzylzs->setEditable(true);
    p_dgqzylzs = picture_panel(ts_dgqzylzs, "p_dgqzylzs");
    auto* top = new QHBoxLayout;
    top->addWidget(cb_dgqzylzs);
    top->addStretch(1);
    auto* layout = new QVBoxLayout(ts_dgqzylzs);
    layout->addLayout(top);
    layout->addWidget(p_dgqzylzs, 1);
}

void Tf_fxd::build_extend2_page() {
    p_extend2_page = new extend2_page(*this);
    page(ts_extend2).show = [this] { p_extend2_page->ts_extend2Show(); };
}
