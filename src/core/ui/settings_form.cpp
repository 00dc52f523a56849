#include "core/ui/settings_form.h"

#include <QTabWidget>
#include <QVBoxLayout>
#include <exception>

QPointer<Tf_set> f_set;

void settings_sheet::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    sheet_show();
}

Tf_set::Tf_set(QWidget* parent) : module_form(QStringLiteral("f_set"), QStringLiteral("设置"), parent) {
    set_handled_messages({WM_KIND_CHANGED});
    pc_set = new QTabWidget(this);
    pc_set->setObjectName(QStringLiteral("pc_set"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pc_set);
}

void Tf_set::wm_kind_changed() {
    if (!isVisible())
        return;
    // The sheet showing refreshes itself for the new kind; a failure there must not stop the
    // other receivers of the broadcast.
    auto* sheet = dynamic_cast<settings_sheet*>(pc_set->currentWidget());
    if (!sheet || !sheet->isVisible())
        return;
    try {
        sheet->sheet_show();
    } catch (const std::exception&) {
    }
}
