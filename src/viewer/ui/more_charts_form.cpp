#include "viewer/ui/more_charts_form.h"

QPointer<Tf_moredb> f_moredb;

Tf_moredb::Tf_moredb(QWidget* parent)
    : module_form(QStringLiteral("f_moredb"), QStringLiteral("更多图表"), parent) {
    set_handled_messages({WM_DATA_CHANGED, WM_KIND_CHANGED});
}

void Tf_moredb::wm_data_changed() {}

void Tf_moredb::wm_kind_changed() {}
