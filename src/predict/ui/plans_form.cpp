/*
 * Hosts the plan page in a tab widget and brings it up to date through a table of captions and
 * show handlers. Showing the form, changing tabs and new data all end in show_current_page, the
 * last two only while the form is visible. A kind change runs whether or not the form is visible.
 */
#include "predict/ui/plans_form.h"

#include <QTabWidget>
#include <QVBoxLayout>

#include "predict/plans.h"
#include "predict/ui/ssjh_page.h"

module_variable<Tf_zhgl> f_zhgl;

namespace {
// The pages in tab order, each with its caption and its show handler.
struct zhgl_page {
    const char* caption;
    void (*show)(Tf_zhgl&);
};
// Indexed by the tab's position in show_current_page, so entries must stay in the order of the
// addTab calls.
constexpr zhgl_page zhgl_pages[] = {
    {"搜索计划", [](Tf_zhgl& f) { f.ts_ssjh->show_tab(); }},
};
} // namespace

Tf_zhgl::Tf_zhgl(QWidget* parent)
    : module_form(QStringLiteral("f_zhgl"), QStringLiteral("追号攻略"), parent) {
    set_handled_messages({WM_DATA_CHANGED, WM_KIND_CHANGED});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1);
    ts_ssjh = new ssjh_page(PageControl1);
    PageControl1->addTab(ts_ssjh, QString::fromUtf8(zhgl_pages[0].caption));
    ts_ssjh->kind_changed();
    ts_ssjh->refill_items();
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        if (isVisible())
            show_current_page();
    });
}

void Tf_zhgl::show_current_page() {
    const int i = PageControl1->currentIndex();
    if (i >= 0 && i < int(std::size(zhgl_pages)))
        zhgl_pages[i].show(*this);
}

void Tf_zhgl::showEvent(QShowEvent* event) {
    module_form::showEvent(event);
    show_current_page();
}

void Tf_zhgl::wm_data_changed() {
    if (isVisible())
        show_current_page();
}

void Tf_zhgl::wm_kind_changed() {
    ts_ssjh->kind_changed();
    // Loaded between the page's kind change and the refill, so the items are listed after the
    // load.
    load_zhgl_xml();
    ts_ssjh->refill_items();
}
