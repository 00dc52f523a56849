#include "killfix/ui/killfix_form.h"

QPointer<Tf_tdsh> f_tdsh;

Tf_tdsh::Tf_tdsh(QWidget* parent)
    : module_form(QStringLiteral("f_tdsh"), QStringLiteral("提胆与杀号"), parent) {
    set_handled_messages({WM_DATA_CHANGED, WM_KIND_CHANGED});
}

void Tf_tdsh::wm_data_changed() {}

void Tf_tdsh::wm_kind_changed() {}
