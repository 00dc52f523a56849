#include "formula/ui/indicator_management_form.h"

QPointer<Tf_zbpx> f_zbpx;

Tf_zbpx::Tf_zbpx(QWidget* parent)
    : module_form(QStringLiteral("f_zbpx"), QStringLiteral("指标管理"), parent) {
    set_handled_messages({WM_KIND_CHANGED, WM_SYSZB_CHANGED, WM_SELFZB_CHANGED});
}

void Tf_zbpx::wm_kind_changed() {}

void Tf_zbpx::wm_syszb_changed() {}

void Tf_zbpx::wm_selfzb_changed() {}
