/*
 * Pages are held twice: as tabs of the QTabWidget, which decides the current one, and as plain
 * pointers in pages_, which the name lookup and the change messages walk. Hiding a tab leaves
 * pages_ alone, so a hidden page still receives the messages.
 */
#include "widgets/module_pages.h"

#include <stdexcept>

module_page::module_page(const QString& object_name, const QString& caption, QWidget* parent)
    : QWidget(parent), caption_(caption) {
    setObjectName(object_name);
}

page_host::page_host(const QString& object_name, QWidget* parent) : QTabWidget(parent) {
    setObjectName(object_name);
    connect(this, &QTabWidget::currentChanged, this, [this] {
        // The first addTab makes its page current and raises this signal; the test keeps pages
        // from computing while the host is not on screen.
        if (isVisible())
            show_current();
    });
}

void page_host::add_page(module_page* page) {
    if (!page || page->objectName().isEmpty() || page->caption().isEmpty())
        throw std::logic_error("a page needs an object name and a caption");
    if (this->page(page->objectName()))
        throw std::logic_error("two pages named " + page->objectName().toStdString());
    pages_.push_back(page);
    addTab(page, page->caption());
}

void page_host::set_page_visible(module_page* page, bool visible) {
    setTabVisible(indexOf(page), visible);
}

module_page* page_host::page(const QString& object_name) const {
    for (module_page* p : pages_)
        if (p->objectName() == object_name)
            return p;
    return nullptr;
}

module_page* page_host::current_page() const {
    // Null while there are no tabs, which show_current takes as nothing to run.
    return qobject_cast<module_page*>(currentWidget());
}

void page_host::show_current() {
    if (module_page* p = current_page())
        p->page_shown();
}

void page_host::data_changed() {
    for (module_page* p : pages_)
        p->data_changed();
}

void page_host::kind_changed() {
    for (module_page* p : pages_)
        p->kind_changed();
}
