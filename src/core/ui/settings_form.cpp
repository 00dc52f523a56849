#include "core/ui/settings_form.h"

QPointer<Tf_set> f_set;

Tf_set::Tf_set(QWidget* parent) : module_form(QStringLiteral("f_set"), QStringLiteral("设置"), parent) {
    set_handled_messages({WM_KIND_CHANGED});
}

void Tf_set::wm_kind_changed() {}
