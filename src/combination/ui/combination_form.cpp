#include "combination/ui/combination_form.h"

QPointer<Tf_zh> f_zh;

Tf_zh::Tf_zh(QWidget* parent) : module_form(QStringLiteral("f_zh"), QStringLiteral("超强组号"), parent) {
    set_handled_messages({WM_DATA_CHANGED, WM_KIND_CHANGED, WM_SYSZB_CHANGED});
}

void Tf_zh::wm_data_changed() {}

void Tf_zh::wm_kind_changed() {}

void Tf_zh::wm_syszb_changed() {}
