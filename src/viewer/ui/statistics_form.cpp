#include "viewer/ui/statistics_form.h"

QPointer<Tf_tjq> f_tjq;

Tf_tjq::Tf_tjq(QWidget* parent) : module_form(QStringLiteral("f_tjq"), QStringLiteral("统计区"), parent) {
    set_handled_messages({WM_DATA_CHANGED, WM_KIND_CHANGED});
}

void Tf_tjq::wm_data_changed() {}

void Tf_tjq::wm_kind_changed() {}
