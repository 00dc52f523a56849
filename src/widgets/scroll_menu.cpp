/*
 * Builds groups of menu items that exclude one another and connects the scroll items to a timer.
 * The timer is looked up through `active` at each click, not when wiring, so the items follow a
 * change of tab.
 */
#include "widgets/scroll_menu.h"

#include <QActionGroup>

std::vector<QAction*> add_exclusive_items(QMenu* menu, std::initializer_list<const char*> captions,
                                          int checked) {
    // The menu owns the group, which is exclusive by default.
    auto* group = new QActionGroup(menu);
    std::vector<QAction*> items;
    for (const char* caption : captions) {
        QAction* a = menu->addAction(QString::fromUtf8(caption));
        a->setCheckable(true);
        group->addAction(a);
        items.push_back(a);
    }
    // `checked` must be a valid index into captions.
    items[size_t(checked)]->setChecked(true);
    return items;
}

void wire_scroll_items(QAction* start, QAction* stop, const std::vector<QAction*>& speeds,
                       const std::vector<int>& intervals, const std::function<QTimer*()>& active) {
    QObject::connect(start, &QAction::triggered, start, [active] {
        if (QTimer* t = active())
            t->start();
    });
    QObject::connect(stop, &QAction::triggered, stop, [active] {
        if (QTimer* t = active())
            t->stop();
    });
    // Speeds and intervals pair up by position; a surplus on either side stays unconnected.
    // Setting an interval does not start a stopped timer.
    for (size_t i = 0; i < speeds.size() && i < intervals.size(); ++i)
        QObject::connect(speeds[i], &QAction::triggered, speeds[i], [active, ms = intervals[i]] {
            if (QTimer* t = active())
                t->setInterval(ms);
        });
}
