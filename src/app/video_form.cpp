#include "app/video_form.h"

QPointer<Tf_vedio> f_vedio;

Tf_vedio::Tf_vedio(QWidget* parent) : module_form(QStringLiteral("f_vedio"), QStringLiteral(""), parent) {
    set_handled_messages({WM_KIND_CHANGED});
}

void Tf_vedio::wm_kind_changed() {}
