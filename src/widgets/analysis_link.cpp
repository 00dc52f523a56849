/*
 * Holds one program-wide action, which set_analysis_page_action replaces and open_analysis_page
 * calls with the page name.
 */
#include "widgets/analysis_link.h"

namespace {
std::function<void(const QString&)>& action() {
    static std::function<void(const QString&)> registered;
    return registered;
}
} // namespace

void set_analysis_page_action(std::function<void(const QString& page)> a) {
    action() = std::move(a);
}

void open_analysis_page(const QString& page) {
    if (action())
        action()(page);
}
