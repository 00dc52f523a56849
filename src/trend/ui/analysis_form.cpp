#include "trend/ui/analysis_form.h"

#include <QTabWidget>
#include <QVBoxLayout>

#include "trend/ui/chart_tree_panel.h"

QPointer<Tf_fxd> f_fxd;

Tf_fxd::Tf_fxd(QWidget* parent) : module_form(QStringLiteral("f_fxd"), QStringLiteral("走势分析"), parent) {
    set_handled_messages({WM_DATA_CHANGED, WM_KIND_CHANGED, WM_SYSZB_CHANGED, WM_SELFZB_CHANGED});
    pc_redfxd = new QTabWidget(this);
    pc_redfxd->setObjectName(QStringLiteral("pc_redfxd"));
    const std::pair<const char*, QString> pages[] = {
        {"ts_zbzhxt", QStringLiteral("形态走势")},    {"ts_zhxtdb", QStringLiteral("形态图表")},
        {"ts_zbzhfx", QStringLiteral("指标组合")},    {"ts_extend", QStringLiteral("扩展系列一")},
        {"ts_extend2", QStringLiteral("扩展系列二")}, {"ts_ver_zsd", QStringLiteral("纵向走势")},
        {"ts_hns", QStringLiteral("行列式")}};
    for (const auto& [name, caption] : pages) {
        auto* page = new QWidget;
        page->setObjectName(QString::fromLatin1(name));
        pc_redfxd->addTab(page, caption);
    }
    p_zbpxz = new QWidget(this);
    p_zbpxz->setObjectName(QStringLiteral("p_zbpxz"));
    auto* viewer_layout = new QVBoxLayout(p_zbpxz);
    viewer_layout->setContentsMargins(0, 0, 0, 0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pc_redfxd);
    layout->addWidget(p_zbpxz);
    p_ver_zsd = new Tf_ver_zsd_panel(this);
    layout->addWidget(p_ver_zsd);
}

void Tf_fxd::fill_tv_grid() {
    p_ver_zsd->fill_tv_grid();
}

void Tf_fxd::showEvent(QShowEvent* event) {
    module_form::showEvent(event);
    fill_tv_grid();
}

void Tf_fxd::wm_data_changed() {}

void Tf_fxd::wm_kind_changed() {}

void Tf_fxd::wm_syszb_changed() {
    fill_tv_grid();
}

void Tf_fxd::wm_selfzb_changed() {}
