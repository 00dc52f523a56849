#include "predict/ui/plans_form.h"

#include "predict/plans.h"

QPointer<Tf_zhgl> f_zhgl;

Tf_zhgl::Tf_zhgl(QWidget* parent)
    : module_form(QStringLiteral("f_zhgl"), QStringLiteral("追号攻略"), parent) {
    set_handled_messages({WM_DATA_CHANGED, WM_KIND_CHANGED});
}

void Tf_zhgl::wm_data_changed() {}

void Tf_zhgl::wm_kind_changed() {
    load_zhgl_xml();
}
