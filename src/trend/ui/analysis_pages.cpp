// The controls of the form's pages that the frame itself fills or reads; each view adds the rest
// of its page when it is built.
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "trend/ui/analysis_form.h"
#include "trend/ui/cgd_page.h"
#include "trend/ui/chart_tree_panel.h"
#include "trend/ui/dgqzylzs_page.h"
#include "trend/ui/extend2_page.h"
#include "trend/ui/extend_page.h"
#include "trend/ui/fbd_page.h"
#include "trend/ui/hns_view.h"
#include "trend/ui/ver_zsd_page.h"
#include "trend/ui/zbzhfx_page.h"
#include "trend/ui/zbzhxt_page.h"
#include "trend/ui/zbzs_page.h"
#include "trend/ui/zhxtdb_page.h"
#include "widgets/form_builder.h"

namespace {
QTreeWidget* indicator_tree(QWidget* parent, const char* name) {
    auto* tree = named<QTreeWidget>(parent, name);
    tree->setHeaderHidden(true);
    return tree;
}

// The host of a page's inner pages, which show with the page.
page_host* inner_pages(fxd_page* tab, const char* name) {
    // The host fills the tab through a layout installed on it, so this may run once per tab and
    // only while the tab has no layout.
    auto* control = new page_host(QString::fromLatin1(name), tab);
    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(control);
    // page_shown follows this pointer to show the current inner page; without it, choosing the
    // outer tab would leave the inner view unfilled.
    tab->inner = control;
    return control;
}
} // namespace

void Tf_fxd::build_zbzs_page() {
    // The first view built: services and the outer tabs exist, but the other view pointers are not
    // set yet, so its constructor must not follow them. Its hooks are bound in bind_page_hooks,
    // after all views are built.
    p_zbzs_page = new zbzs_page(*this);
}

void Tf_fxd::build_ver_zsd_page() {
    p_ver_zsd_page = new ver_zsd_page(ts_ver_zsd);
    // Hands over a getter rather than the pointer, so a services object put into the form later is
    // the one the page gets.
    p_ver_zsd_page->services = [this] { return services; };
    auto* layout = new QVBoxLayout(ts_ver_zsd);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(p_ver_zsd_page);
}

void Tf_fxd::build_zbpxz_page() {
    auto* left = named<QWidget>(ts_zbpxz, "p_zbpxz_tree");
    tv_zbpxz = indicator_tree(left, "tv_zbpxz");
    b_zbpxz_filter = named<QPushButton>(left, "b_zbpxz_filter", QStringLiteral("设置过滤条件"));
    // Stays disabled until a node with a formula becomes current; tv_zbpxz_selection_changed then
    // switches it on, and off again for group nodes without a code.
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
    // Extra width goes to index 1, the viewer panel, while the tree keeps its width.
    splitter->setStretchFactor(1, 1);
    // The indicator names stay readable however wide the docked viewer wants to be.
    left->setMinimumWidth(160);
    // By default a splitter lets a drag collapse a child to nothing in spite of its minimum width.
    splitter->setChildrenCollapsible(false);
    // Works as a proportion of 1 to 4 when the splitter is not 1000 pixels wide.
    splitter->setSizes({200, 800});
    auto* layout = new QVBoxLayout(ts_zbpxz);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);

    // Only a click starts the evaluation over all records. Moving the current node just updates
    // the button, so the setCurrentItem call in choose_first_zbpxz_node does not start a second
    // evaluation.
    connect(tv_zbpxz, &QTreeWidget::itemClicked, this, [this] { tv_zbpxzClick(); });
    connect(tv_zbpxz, &QTreeWidget::currentItemChanged, this, [this] { tv_zbpxz_selection_changed(); });
    connect(b_zbpxz_filter, &QPushButton::clicked, this, [this] { b_zbpxz_filterClick(); });
}

void Tf_fxd::build_hns_page() {
    // The inner pages must exist before bind_page_hooks sets the hooks of two of them and
    // FormCreate makes ts_hns_oper current.
    pc_hns = inner_pages(ts_hns, "pc_hns");
    auto page = [this](const char* name, const char* caption) { return new_page(pc_hns, name, caption); };
    ts_hns_oper = page("ts_hns_oper", "行列式操作");
    ts_hns_filter1 = page("ts_hns_filter1", "行列式出号个数过滤设置");
    ts_hns_filter2 = page("ts_hns_filter2", "空行空列过滤设置");
    ts_hns_filter3 = page("ts_hns_filter3", "行列形态过滤设置");
    p_hns_view = new hns_view(*this);
}

void Tf_fxd::build_cgd_page() {
    pc_sjb = inner_pages(ts_cgd, "pc_sjb");
    ts_sjb3 = new_page(pc_sjb, "ts_sjb3", "冷温热数据表");
    ts_sjb2 = new_page(pc_sjb, "ts_sjb2", "分区及余数比表");
    auto* grids = new cgd_page(ts_cgd, pc_sjb, ts_sjb3, ts_sjb2);
    // grids is a local variable, so the hooks copy the pointer; a capture by reference would
    // dangle once this method returns.
    ts_sjb3->show = [grids] { grids->fill_cgsjb3(); };
    ts_sjb2->show = [grids] { grids->fill_cgsjb2(); };
}

void Tf_fxd::build_fbd_page() {
    // fbd_grid is still null here, as FormCreate makes it after all the build steps, so the
    // constructor must not use it.
    p_fbd_page = new fbd_page(*this, ts_fbd);
    auto* layout = new QVBoxLayout(ts_fbd);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(p_fbd_page);
    // Only show is bound here; the wheel hook of this page is set in bind_page_hooks.
    ts_fbd->show = [this] { p_fbd_page->ts_fbdShow(); };
}

// The mirroring comes last because it needs the fields of both pages. It pairs them by index and
// takes the count from p_zbzhxt_page, so p_zhxtdb_page must have at least as many.
void Tf_fxd::build_pattern_pages() {
    p_zbzhfx_page = new zbzhfx_page(*this);
    p_zbzhxt_page = new zbzhxt_page(*this);
    ts_zbzhxt->show = [this] { p_zbzhxt_page->ts_zbzhxtShow(); };
    p_zhxtdb_page = new zhxtdb_page(*this);
    ts_zhxtdb->show = [this] { p_zhxtdb_page->ts_zhxtdbShow(); };

    // Both pages built: each field copies its partner's changes.
    for (size_t i = 0; i < p_zbzhxt_page->e_zbzhxt_zb.size(); ++i)
        mirror_line_edits(p_zbzhxt_page->e_zbzhxt_zb[i], p_zhxtdb_page->e_zhxtdb_zb[i]);
}

void Tf_fxd::build_extend_page() {
    p_extend_page = new extend_page(*this);
    ts_extend->show = [this] { p_extend_page->ts_extendShow(); };
}

void Tf_fxd::build_dgqzylzs_page() {
    p_dgqzylzs_page = new dgqzylzs_page(*this);
    ts_dgqzylzs->show = [this] { p_dgqzylzs_page->ts_dgqzylzsShow(); };
}

// The last build step: the other view pointers are set by now, except p_yltb, which the
// constructor creates after the hooks are bound.
void Tf_fxd::build_extend2_page() {
    p_extend2_page = new extend2_page(*this);
    ts_extend2->show = [this] { p_extend2_page->ts_extend2Show(); };
}
