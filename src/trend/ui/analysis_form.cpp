#include "trend/ui/analysis_form.h"

#include <QVBoxLayout>

#include "trend/ui/chart_tree_panel.h"

QPointer<Tf_fxd> f_fxd;

Tf_fxd::Tf_fxd(QWidget* parent) : module_form(QStringLiteral("f_fxd"), QStringLiteral("走势分析"), parent) {
    set_handled_messages({WM_DATA_CHANGED, WM_KIND_CHANGED, WM_SYSZB_CHANGED, WM_SELFZB_CHANGED});
    p_zbpxz = new QWidget(this);
    p_zbpxz->setObjectName(QStringLiteral("p_zbpxz"));
    auto* viewer_layout = new QVBoxLayout(p_zbpxz);
    viewer_layout->setContentsMargins(0, 0, 0, 0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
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
